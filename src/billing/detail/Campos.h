#pragma once
// Small helpers the loading-list screens share: statements written a line
// per text, display formats and the reading of possibly empty fields.
#include <initializer_list>
#include <string>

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

// Null and blank text are empty; their number is 0.
inline bool Vazio(const db::TField& f) { return f.IsNull() || rtl::Trim(f.AsString()).empty(); }
inline double Numero(const db::TField& f) { return Vazio(f) ? 0.0 : f.AsFloat(); }

}  // namespace billing_detail
