/*
 * Helpers for the payables screens, in two groups. The calls for one statement go through Monta,
 * which builds the query and binds it; Abre and Executa then run it, and Valor reads one value
 * through Abre. The other functions make components that belong to a screen (queries, data
 * sources, menus) or act on them. Erro, Advertencia and Informacao do not return: they end in
 * Abort, so code after them is not reached.
 */
#include "finance/payables/detail/Consultas.h"

#include "db/DataSource.h"
#include "db/Fields.h"
#include "db/Params.h"
#include "db/Query.h"
#include "foundation/C_PesquisaGlobal.h"
#include "foundation/U_KORVA.h"
#include "rtl/Exception.h"
#include "vcl/Builder.h"
#include "vcl/Controls.h"
#include "vcl/Dialogs.h"
#include "vcl/Menus.h"
#include "vcl/StdCtrls.h"

namespace payables_detail {

namespace {
// The lines go in before the binding: Vincula skips names that the query lacks, so on an empty
// statement it would bind nothing and raise no error.
std::unique_ptr<foundation_detail::Consulta> Monta(std::initializer_list<std::string_view> linhas,
                                                   Parametros parametros) {
    auto q = std::make_unique<foundation_detail::Consulta>();
    for (std::string_view l : linhas) q->Linha(l);
    Vincula(*q, parametros);
    return q;
}
}  // namespace

// Goes in a FROM list as the source CCE. With accounts 4 (inactive), 7 and 9 (both active) the
// entity's row is account 7. An entity without an active account has no row, so a plain join drops
// it.
const char* const kContaAtivaEntidade =
    "       (SELECT * FROM KORVA_FIN.CONTA_CORRENTE_ENTIDADE C1 WHERE C1.ATIVA = 1"
    " AND C1.ID_CONTA_CORRENTE_ENTIDADE = (SELECT MIN(C2.ID_CONTA_CORRENTE_ENTIDADE)"
    " FROM KORVA_FIN.CONTA_CORRENTE_ENTIDADE C2 WHERE C2.ID_ENTIDADE = C1.ID_ENTIDADE AND C2.ATIVA = 1)) CCE";

// Selects a single column, so it can stand inside an IN (...). USER is Oracle's name of the
// connected user.
const char* const kObjetosDoUsuario =
    "SELECT OCF.CODIGO_OBJETO_CUSTO FROM KORVA_GER.OBJETO_CUSTO_FUNCIONARIO OCF, KORVA_RH.FUNCIONARIO FU"
    " WHERE FU.CODIGO_FUNCIONARIO = OCF.CODIGO_FUNCIONARIO AND FU.USERNAME = USER";

// `linhas` may be empty; the caller then adds the text through SQL() before opening.
db::TQuery* NovaConsulta(rtl::TComponent* dono, const char* nome, std::initializer_list<const char*> linhas) {
    db::TQuery* q = vcl::Make<db::TQuery>(dono, nome);
    q->SetDatabaseName("Data_Base");
    for (const char* l : linhas) q->SQL().Add(l);
    return q;
}

db::TDataSource* NovaFonte(rtl::TComponent* dono, const char* nome, db::TDataSet* ds) {
    db::TDataSource* f = vcl::Make<db::TDataSource>(dono, nome);
    f->SetDataSet(ds);
    return f;
}

// `update` and `fonte` are outputs and are overwritten. The update object gets no statements here;
// the caller has to supply them before applying the cache.
db::TQuery* NovaConsultaGravavel(rtl::TComponent* dono, const char* nome, const char* nomeUpdate, const char* nomeFonte,
                                 db::TUpdateSQL*& update, db::TDataSource*& fonte) {
    db::TQuery* q = NovaConsulta(dono, nome);
    q->SetCachedUpdates(true);
    update = vcl::Make<db::TUpdateSQL>(dono, nomeUpdate);
    q->SetUpdateObject(update);
    fonte = NovaFonte(dono, nomeFonte, q);
    return q;
}

// Names that the statement lacks are skipped, so one parameter list can serve statements that use
// only part of it. A misspelt name is therefore passed over silently too.
void Vincula(db::TQuery& q, Parametros parametros) {
    for (const auto& [nome, valor] : parametros)
        if (q.Params().FindParam(nome)) q.ParamByName(nome).SetValue(valor);
}

std::unique_ptr<foundation_detail::Consulta> Abre(std::initializer_list<std::string_view> linhas,
                                                  Parametros parametros) {
    auto q = Monta(linhas, parametros);
    q->Open();
    return q;
}

rtl::Variant Valor(std::initializer_list<std::string_view> linhas, Parametros parametros) {
    auto q = Abre(linhas, parametros);
    // A row whose first column is null also gives Null. A caller that must tell the two apart uses
    // NVL in the statement, as TamanhoBlobAnexo does.
    if (q->IsEmpty()) return rtl::Variant();
    return q->Fields(0).Value();
}

int64_t Executa(std::initializer_list<std::string_view> linhas, Parametros parametros) {
    auto q = Monta(linhas, parametros);
    q->ExecSQL();
    return q->RowsAffected();
}

void Erro(std::string_view texto) {
    vcl::MessageDlg(texto, vcl::mtError, {vcl::mbOK});
    // Abort raises the silent exception, which unwinds the caller without a second message.
    rtl::Abort();
}

void Advertencia(std::string_view texto) {
    vcl::MessageDlg(texto, vcl::mtWarning, {vcl::mbOK});
    rtl::Abort();
}

void Informacao(std::string_view texto) {
    vcl::MessageDlg(texto, vcl::mtInformation, {vcl::mbOK});
    rtl::Abort();
}

// The cast gives null both for a missing field and for one that is not numeric, and both are
// skipped. The dataset must already have its fields, hence the call from an AfterOpen handler.
void Formata(db::TDataSet& ds, std::initializer_list<const char*> campos, const std::string& formato) {
    for (const char* c : campos)
        if (auto* f = dynamic_cast<db::TNumericField*>(ds.FindField(c))) f->DisplayFormat = formato;
}

std::string FormatoDe(db::TDataSet& ds, const char* campo) {
    auto* f = dynamic_cast<db::TNumericField*>(ds.FindField(campo));
    return f ? f->DisplayFormat : std::string();
}

double Num(const rtl::Variant& v) { return v.IsNullOrEmpty() ? 0.0 : v.AsFloat(); }

std::string Configuracao(std::string_view campo) {
    rtl::Variant v = U_KORVA::RetornaConfiguracao(campo);
    return v.IsNullOrEmpty() ? std::string() : rtl::VarToStr(v);
}

// The dialog's query is shared, so each call replaces the statement and both settings before
// opening it. Nothing is restored afterwards.
rtl::Variant PesquisaGlobal(const std::string& sql, int resultado, bool palavra) {
    db::TQuery* q = F_PesquisaGlobal->Query;
    q->Close();
    q->SQL().Clear();
    q->SQL().Add(sql);
    F_PesquisaGlobal->ResultField = resultado;
    F_PesquisaGlobal->WordSearch = palavra;
    return F_PesquisaGlobal->Open();
}

// Enabled is tested at the click, so the item follows the button's current state. The button is
// held by pointer and must live as long as the item.
void ClicaBotao(vcl::TMenuItem* item, vcl::TSpeedButton* botao) {
    item->OnClick = [botao](rtl::TObject*) {
        if (botao->Enabled()) botao->Click();
    };
}

// Each created item is also stored through `i.item`, so that pointer must be valid. The menu keeps
// the order of the list.
vcl::TPopupMenu* MenuDosBotoes(rtl::TComponent* owner, const char* nome, std::initializer_list<ItemDoBotao> itens) {
    auto* menu = vcl::Make<vcl::TPopupMenu>(owner, nome).Get();
    for (const ItemDoBotao& i : itens) {
        *i.item = vcl::Make<vcl::TMenuItem>(owner, i.nome).Caption(i.legenda);
        (*i.item)->ShortCut = i.atalho;
        menu->Items()->Add(*i.item);
        ClicaBotao(*i.item, i.botao);
    }
    return menu;
}

// Null is accepted, and an rtl::Exception from SetFocus is swallowed, so failing to take the focus
// does not interrupt the caller.
void Foca(vcl::TWinControl* c) {
    try {
        if (c && c->CanFocus()) c->SetFocus();
    } catch (const rtl::Exception&) {
        // the screen is not shown: nothing to focus
    }
}

}  // namespace payables_detail
