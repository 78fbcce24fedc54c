#pragma once
// Small helpers the loading-list screens share: statements written a line
// per text, display formats and the reading of possibly empty fields.
#include <initializer_list>
#include <string>

#include "db/DataSource.h"
#include "db/Query.h"
#include "rtl/Strings.h"

namespace billing_detail {

// The query on "Data_Base" with the statement's lines.
inline db::TQuery* Linhas(db::TQuery* q, std::initializer_list<const char*> linhas) {
    q->SetDatabaseName("Data_Base");
    for (const char* l : linhas) q->SQL().Add(l);
    return q;
}

inline void Formato(db::TDataSet& ds, std::initializer_list<const char*> campos, const char* formato) {
    for (const char* c : campos)
        if (auto* f = dynamic_cast<db::TNumericField*>(ds.FindField(c))) f->DisplayFormat = formato;
}

// A query of the screen on "Data_Base", owned and named, with its lines.
inline db::TQuery* ConsultaNomeada(rtl::TComponent* dono, const char* nome, std::initializer_list<const char*> linhas) {
    auto* q = new db::TQuery(dono);
    q->SetName(nome);
    return Linhas(q, linhas);
}

// A tab's list of a period whose row marks live in the cache only: dated
// parameters data_inicial and data_final, an update object that writes
// nothing back, and the data source of its grid.
inline void ListaDoPeriodo(rtl::TComponent* dono, db::TQuery* q, const char* nomeUpd, db::TUpdateSQL*& upd,
                           const char* nomeFonte, db::TDataSource*& fonte) {
    q->SetCachedUpdates(true);
    q->ParamByName("data_inicial").DataType = db::ftDateTime;
    q->ParamByName("data_final").DataType = db::ftDateTime;
    upd = new db::TUpdateSQL(dono);
    upd->SetName(nomeUpd);
    q->SetUpdateObject(upd);
    fonte = new db::TDataSource(dono);
    fonte->SetName(nomeFonte);
    fonte->SetDataSet(q);
}

// An item's value `v` (an SQL expression) rounded to the cent with a tie to
// the even cent, as an item's value is rounded when the item is made, so
// that the lists and prints that value the item again agree with its stored
// value and the note adds up to its items (ROUND alone takes a tie away
// from zero).
inline std::string CentavoPar(const std::string& v) {
    return "CASE WHEN ABS((" + v + ") * 100 - TRUNC((" + v + ") * 100)) = 0.5 AND MOD(TRUNC((" + v +
           ") * 100), 2) = 0\n"
           "             THEN TRUNC(" + v + ", 2) ELSE ROUND(" + v + ", 2) END";
}

// A note's number of volumes (an SQL expression of :sequencial_nota_saida):
// its items' own quantities, their boxes or pieces, whatever a list shows
// as a weighed item's quantity.
inline constexpr const char* kVolumesDaNota =
    "(SELECT NVL(SUM(I.QUANTIDADE), 0) FROM KORVA_VEN.ITEM_SAIDA_PRODUTO I"
    "  WHERE I.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida)";

// Null and blank text are empty; their number is 0.
inline bool Vazio(const db::TField& f) { return f.IsNull() || rtl::Trim(f.AsString()).empty(); }
inline double Numero(const db::TField& f) { return Vazio(f) ? 0.0 : f.AsFloat(); }

}  // namespace billing_detail
