/*
 * Builds short-lived queries on "Data_Base" from statement lines and name/value pairs, and runs
 * them for a value, a row check or an execution. Every binding, also that of a query the caller
 * keeps and reopens, goes through one helper, so empty values become Null everywhere. The
 * remaining functions run work as a unit, ask the user and turn variants into plain values.
 */
#include "billing/detail/Devolucao.h"

#include "db/Database.h"
#include "db/Fields.h"
#include "db/Query.h"
#include "rtl/Strings.h"
#include "vcl/Dialogs.h"

namespace devolucao_detail {

namespace {

void Liga(db::TQuery& q, Valores valores) {
    for (const auto& [nome, valor] : valores) {
        db::TParam& p = q.ParamByName(nome);
        // No value binds Null: an empty one would leave the parameter unbound.
        if (valor.IsNullOrEmpty()) {
            // Null still needs a type; one already set is kept.
            if (p.DataType == db::ftUnknown) p.DataType = db::ftFloat;
            p.Clear();
        } else {
            p.SetValue(valor);
        }
    }
}

}  // namespace

std::unique_ptr<db::TQuery> Consulta(std::initializer_list<std::string> linhas, Valores valores) {
    auto q = std::make_unique<db::TQuery>();
    q->SetDatabaseName("Data_Base");
    for (const auto& l : linhas) q->SQL().Add(l);
    Liga(*q, valores);
    return q;
}

rtl::Variant Valor(std::initializer_list<std::string> linhas, Valores valores) {
    auto q = Consulta(linhas, valores);
    q->Open();
    if (q->IsEmpty()) return rtl::Variant();
    return q->Fields(0).Value();
}

bool Existe(std::initializer_list<std::string> linhas, Valores valores) {
    auto q = Consulta(linhas, valores);
    q->Open();
    return !q->IsEmpty();
}

// The temporary query lives until the end of the full expression, so ExecSQL finishes before it is
// freed.
void Executa(std::initializer_list<std::string> linhas, Valores valores) { Consulta(linhas, valores)->ExecSQL(); }

void Reabre(db::TQuery& q, Valores valores) {
    q.Close();
    Liga(q, valores);
    q.Open();
}

void EmTransacaoPropria(const std::function<void()>& trabalho) {
    db::TDatabase* banco = db::TDatabase::Find("Data_Base");
    // Without a registered database the work still runs, but with no transaction around it.
    if (!banco) return trabalho();
    db::RunAsUnit(*banco, "DEVOLUCAO", trabalho);
}

bool Pergunta(const std::string& texto) {
    return vcl::MessageDlg(texto, vcl::mtConfirmation, {vcl::mbYes, vcl::mbNo}) == vcl::mrYes;
}

double Num(const rtl::Variant& v) {
    if (v.IsNullOrEmpty()) return 0;
    // Text of blanks such as "  " gives 0 here; other text goes on to the conversion.
    if (!v.IsNumeric() && rtl::Trim(rtl::VarToStr(v)).empty()) return 0;
    return v.AsFloat();
}

std::string CodigoEquipe(const rtl::Variant& v) {
    const std::string codigo = v.IsNullOrEmpty() ? std::string() : rtl::VarToStr(v);
    // "05" keeps its leading zero.
    return codigo.empty() ? "0" : codigo;
}

}  // namespace devolucao_detail
