/*
 * Asks for the destination company of a single invoice and runs the report for it. The invoice
 * number and the origin company are copied from the current record when the dialog shows and can't
 * be edited. Leaving the destination edit, or choosing from the lookup, searches for the company
 * and records the outcome in EmpresaDestinoOK. Preview and print share one handler, which relies
 * on that flag and creates a new report for each run.
 */
#include "inbound/print/U_Rel_Nota_Entrada_Unica.h"

#include <memory>
#include <string>

#include "db/DataSet.h"
#include "db/Fields.h"
#include "db/Query.h"
#include "inbound/print/Comum.h"
#include "inbound/print/U_Relatorio_Nota_Entrada_Unica.h"
#include "rtl/Finally.h"
#include "rtl/Strings.h"
#include "vcl/Builder.h"
#include "vcl/ComCtrls.h"
#include "vcl/Dialogs.h"
#include "vcl/StdCtrls.h"

using vcl::Make;
namespace ip = inbound_print;

TF_Rel_Nota_Entrada_Unica* F_Rel_Nota_Entrada_Unica = nullptr;

TF_Rel_Nota_Entrada_Unica::TF_Rel_Nota_Entrada_Unica(rtl::TComponent* AOwner, db::TDataSet* Nota_)
    : TF_Print_Form(AOwner), Nota(Nota_) {
    using namespace vcl;
    using Self = TF_Rel_Nota_Entrada_Unica;
    SetName("F_Rel_Nota_Entrada_Unica");
    ClearOnFree(F_Rel_Nota_Entrada_Unica);
    SetCaption("Nota de Entrada");
    Width = 470;
    Height = 190;
    Label1 = Make<TLabel>(this, this, "Label1").Caption("Nota").Bounds(8, 43, 60, 13);
    NotaEntradaID = Make<TEdit>(this, this, "NotaEntradaID").Bounds(70, 40, 100, 21).Enabled(false);
    GroupBox1 = Make<TGroupBox>(this, this, "GroupBox1").Caption("Empresa").Bounds(8, 68, 446, 80);
    Label2 = Make<TLabel>(this, GroupBox1, "Label2").Caption("&Origem").Bounds(8, 21, 50, 13);
    EmpresaOrigemID = Make<TEdit>(this, GroupBox1, "EmpresaOrigemID").Bounds(62, 18, 50, 21).Enabled(false);
    EmpresaOrigemRazaoSocial =
        Make<TEdit>(this, GroupBox1, "EmpresaOrigemRazaoSocial").Bounds(140, 18, 296, 21).Enabled(false);
    Label3 = Make<TLabel>(this, GroupBox1, "Label3").Caption("&Destino").Bounds(8, 49, 50, 13);
    EmpresaDestinoID = Make<TEdit>(this, GroupBox1, "EmpresaDestinoID").Bounds(62, 46, 50, 21);
    BtnPesquisaEmpresaDestino =
        Make<TSpeedButton>(this, GroupBox1, "BtnPesquisaEmpresaDestino").Caption("...").Bounds(114, 46, 22, 21);
    EmpresaDestinoRazaoSocial =
        Make<TEdit>(this, GroupBox1, "EmpresaDestinoRazaoSocial").Bounds(140, 46, 296, 21).Enabled(false);
    // Created closed; EmpresaDestinoIDExit binds the code and opens it for each check.
    BuscaEmpresa = ip::Consulta(this, "BuscaEmpresa",
                                {"SELECT CODIGO_EMPRESA, RAZAO_SOCIAL", "  FROM KORVA_FIS.EMPRESA",
                                 " WHERE CODIGO_EMPRESA = :CodEmpresa"});

    // An event holds a single handler, so these assignments replace an inherited one. That is why
    // FormShow and FormKeyPress call the base class's version themselves.
    OnShow = rtl::Bind(this, &Self::FormShow);
    OnKeyPress = rtl::Bind(this, &Self::FormKeyPress);
    EmpresaDestinoID->OnExit = rtl::Bind(this, &Self::EmpresaDestinoIDExit);
    BtnPesquisaEmpresaDestino->OnClick = rtl::Bind(this, &Self::BtnPesquisaEmpresaDestinoClick);
    B_Visualiza->OnClick = rtl::Bind(this, &Self::B_VisualizaClick);
    B_Imprime->OnClick = rtl::Bind(this, &Self::B_VisualizaClick);
    B_Sair->OnClick = rtl::Bind(this, &Self::BtnCloseClick);
}

void TF_Rel_Nota_Entrada_Unica::FormShow(rtl::TObject* Sender) {
    TF_Print_Form::FormShow(Sender);
    // These edits are not bound to data: they hold what the record had when the dialog was shown,
    // while the report reads the record again when it prints.
    NotaEntradaID->SetText(Nota->FieldByName("NOTA_ENTRADA").AsString());
    EmpresaOrigemID->SetText(Nota->FieldByName("CODIGO_EMPRESA").AsString());
    EmpresaOrigemRazaoSocial->SetText(Nota->FieldByName("RAZAO_SOCIAL_EMPRESA").AsString());
}

void TF_Rel_Nota_Entrada_Unica::FormKeyPress(rtl::TObject* Sender, char32_t& Key) {
    TF_Print_Form::FormKeyPress(Sender, Key);
}

void TF_Rel_Nota_Entrada_Unica::EmpresaDestinoIDExit(rtl::TObject*) {
    // Cleared before anything else, so that an empty box, a text that is no number or a failing
    // query leaves the destination unconfirmed.
    EmpresaDestinoOK = false;
    const std::string texto = rtl::Trim(EmpresaDestinoID->Text());
    if (texto.empty()) return;
    db::TQuery& q = *BuscaEmpresa;
    // Closes the query on every way out, errors included, so the next check can bind a new code
    // and open it again. The statement stays prepared between checks.
    rtl::TFinally fecha([&q] { q.Close(); });
    if (!q.Prepared()) q.Prepare();
    q.ParamByName("CodEmpresa").SetAsInteger(rtl::StrToInt(texto));
    q.Open();
    EmpresaDestinoRazaoSocial->SetText(q.FieldByName("RAZAO_SOCIAL").AsString());
    // Has to be read before fecha closes the query. An unknown code opens normally but brings no
    // row, so the flag stays false.
    EmpresaDestinoOK = !q.IsEmpty();
}

void TF_Rel_Nota_Entrada_Unica::BtnPesquisaEmpresaDestinoClick(rtl::TObject*) {
    if (EmpresaDestinoID->Enabled()) EmpresaDestinoID->SetFocus();
    // Here the code is the first column, hence result 1, and the search runs over the code too.
    const rtl::Variant v = ip::Pesquisa(
        this, "SELECT CODIGO_EMPRESA \"Código Empresa\", RAZAO_SOCIAL \"Razão Social\" FROM KORVA_FIS.EMPRESA", 1);
    if (v.IsNull()) return;
    EmpresaDestinoID->SetText(rtl::VarToStr(v));
    // Text set in code fires no exit event, so without this call the chosen company would have no
    // name and the flag would keep its earlier value.
    EmpresaDestinoIDExit(EmpresaDestinoID);
}

void TF_Rel_Nota_Entrada_Unica::B_VisualizaClick(rtl::TObject* Sender) {
    const std::string destino = EmpresaDestinoID->Text();
    if (rtl::Trim(destino).empty()) {
        vcl::MessageDlg("A empresa destino deve ser informada!", vcl::mtError, {vcl::mbOK});
        EmpresaDestinoID->SetFocus();
        return;
    }
    // Uses the outcome of the last check and doesn't query again. An empty box is handled before
    // it, because the flag is false then as well and the message would name no company.
    if (!EmpresaDestinoOK) {
        vcl::MessageDlg(rtl::Format("A empresa %s não existe.", {destino}), vcl::mtWarning, {vcl::mbOK});
        EmpresaDestinoID->SetFocus();
        return;
    }
    auto* r = new TF_Relatorio_Nota_Entrada_Unica(this, Nota);
    // Frees the report when the handler ends, also after an exception; otherwise each run would
    // leave one more report owned by the dialog until the dialog itself is destroyed.
    std::unique_ptr<TF_Relatorio_Nota_Entrada_Unica, void (*)(TF_Relatorio_Nota_Entrada_Unica*)> guarda(
        r, [](TF_Relatorio_Nota_Entrada_Unica* p) { p->Free(); });
    // Must come before the preview or print, since the report copies the destination into its
    // caption as printing begins.
    r->SetEmpresaDestino(destino);
    // Only the preview button previews; a call from another sender prints.
    if (Sender == B_Visualiza)
        r->Preview();
    else
        r->PrintWithDialog();
}

void TF_Rel_Nota_Entrada_Unica::BtnCloseClick(rtl::TObject*) { Close(); }
