#include "billing/U_Faturamento_Impressao_Parametros.h"

#include "billing/detail/Dialogos.h"
#include "db/Query.h"
#include "foundation/NumEdit.h"
#include "foundation/U_KORVA.h"
#include "rtl/DateTime.h"
#include "rtl/Exception.h"
#include "vcl/Builder.h"
#include "vcl/Dialogs.h"
#include "vcl/ExtCtrls.h"
#include "vcl/StdCtrls.h"
#include "vcl/cxControls.h"

using vcl::Make;

TF_Faturamento_Impressao_Parametros* F_Faturamento_Impressao_Parametros = nullptr;

namespace {

TNumEdit* EditNumerico(rtl::TComponent* dono, vcl::TWinControl* pai, const char* nome, int left, int top, bool separador) {
    return billing_detail::EditInteiro(dono, pai, nome, left, top, 110, separador);
}

[[noreturn]] void RecusaImpressao(const char* texto, vcl::TMsgDlgType tipo, vcl::TWinControl* foco) {
    vcl::MessageDlg(texto, tipo, {vcl::mbOK}, 0);
    if (foco && foco->CanFocus()) foco->SetFocus();
    rtl::Abort();
}

}  // namespace

TF_Faturamento_Impressao_Parametros::TF_Faturamento_Impressao_Parametros(rtl::TComponent* AOwner) : TFilter(AOwner) {
    using namespace vcl;
    SetName("F_Faturamento_Impressao_Parametros");
    SetCaption("Impressão");
    Width = 420;
    Height = 290;
    Position = poScreenCenter;
    ClearOnFree(F_Faturamento_Impressao_Parametros);

    Label1 = Make<TLabel>(this, this, "Label1").Caption("Romaneio Inicial").Pos(16, 52);
    Romaneio_Inicial = EditNumerico(this, this, "Romaneio_Inicial", 170, 48, false);
    Label2 = Make<TLabel>(this, this, "Label2").Caption("Romaneio Final").Pos(16, 80);
    Romaneio_Final = EditNumerico(this, this, "Romaneio_Final", 170, 76, false);
    Label6 = Make<TLabel>(this, this, "Label6").Caption("Nro. 1º Boleto").Pos(16, 108);
    boleto_1 = EditNumerico(this, this, "boleto_1", 170, 104, true);
    Label3 = Make<TLabel>(this, this, "Label3").Caption("Confirma Nro. 1º Boleto").Pos(16, 136);
    boleto_2 = EditNumerico(this, this, "boleto_2", 170, 132, true);
    Label4 = Make<TLabel>(this, this, "Label4").Caption("Banco").Pos(16, 164);
    CurrencyEdit1 = EditNumerico(this, this, "CurrencyEdit1", 170, 160, false);
    CurrencyEdit1->Width = 60;
    b_banco = Make<TSpeedButton>(this, this, "b_banco").Hint("Pesquisa Bancos").ShowHint(true).Caption("...").Bounds(
        232, 160, 22, 21);
    Label5 = Make<TLabel>(this, this, "Label5").Caption("<Todos>").Pos(260, 164);
    rgTipoImpressao = Make<TRadioGroup>(this, this, "rgTipoImpressao").Caption("Tipo de Impressão").Bounds(16, 188, 238, 40);
    rgTipoImpressao->Columns = 2;
    rgTipoImpressao->Items.Add("&Matricial");
    rgTipoImpressao->Items.Add("&Laser");
    rgTipoImpressao->SetItemIndex(0);
    Label7 = Make<TLabel>(this, this, "Label7").Caption("Data Base").Pos(270, 192);
    DedureDateTimeEdit1 = Make<TcxDateEdit>(this, this, "DedureDateTimeEdit1").Bounds(270, 206, 120, 21).TabStop(true);
    DedureDateTimeEdit1->SetEnabled(false);
    Metodo_Impressao = "M";

    OnShow = rtl::Bind(this, &TF_Faturamento_Impressao_Parametros::FormShow);
    rgTipoImpressao->OnClick = rtl::Bind(this, &TF_Faturamento_Impressao_Parametros::rgTipoImpressaoClick);
    Romaneio_Final->OnExit = rtl::Bind(this, &TF_Faturamento_Impressao_Parametros::Romaneio_FinalExit);
    CurrencyEdit1->OnExit = rtl::Bind(this, &TF_Faturamento_Impressao_Parametros::CurrencyEdit1Exit);
    CurrencyEdit1->OnKeyDown = rtl::Bind(this, &TF_Faturamento_Impressao_Parametros::CurrencyEdit1KeyDown);
    b_banco->OnClick = rtl::Bind(this, &TF_Faturamento_Impressao_Parametros::b_bancoClick);
    B_OK->OnClick = rtl::Bind(this, &TF_Faturamento_Impressao_Parametros::B_OKClick);
}

// Every show starts from empty numbers; the print type stays as it was.
void TF_Faturamento_Impressao_Parametros::FormShow(rtl::TObject* Sender) {
    for (TNumEdit* e : {Romaneio_Inicial, Romaneio_Final, boleto_1, boleto_2, CurrencyEdit1}) e->SetValue(0);
    Label5->SetCaption("<Todos>");
    if (Romaneio_Inicial->CanFocus()) Romaneio_Inicial->SetFocus();
    rgTipoImpressaoClick(Sender);
}

// The laser print numbers its slips itself.
void TF_Faturamento_Impressao_Parametros::rgTipoImpressaoClick(rtl::TObject*) {
    const bool laser = rgTipoImpressao->ItemIndex() == 1;
    Metodo_Impressao = laser ? "L" : "M";
    for (TNumEdit* e : {boleto_1, boleto_2}) {
        e->SetEnabled(!laser);
        e->Color = laser ? vcl::clMenu : vcl::clWindow;
    }
}

// Orders priced in an index other than the real need the base date of the
// conversion.
void TF_Faturamento_Impressao_Parametros::Romaneio_FinalExit(rtl::TObject*) {
    rtl::TFreeOnExit<db::TQuery> q(new db::TQuery(nullptr));
    q->SetDatabaseName("Data_Base");
    q->SQL().Add("SELECT /*PRG# 4405*/ COUNT(*) QUANTIDADE");
    q->SQL().Add("  FROM KORVA_VEN.PEDIDO P, KORVA_VEN.TABELA_PRECO T");
    q->SQL().Add(" WHERE T.SEQUENCIAL_TABELA_PRECO = P.SEQUENCIAL_TABELA_PRECO");
    q->SQL().Add("   AND T.CODIGO_INDICE <> 1");
    q->SQL().Add("   AND P.SEQUENCIAL_ROMANEIO BETWEEN :romaneio_inicial AND :romaneio_final");
    q->ParamByName("romaneio_inicial").SetAsFloat(double(Romaneio_Inicial->Value()));
    q->ParamByName("romaneio_final").SetAsFloat(double(Romaneio_Final->Value()));
    q->Open();
    const bool indexado = q->FieldByName("QUANTIDADE").AsFloat() > 0;
    DedureDateTimeEdit1->SetEnabled(indexado);
    if (indexado) DedureDateTimeEdit1->SetDate(rtl::DateOf(U_KORVA::RetornaDataServidor()));
}

void TF_Faturamento_Impressao_Parametros::CurrencyEdit1Exit(rtl::TObject*) {
    billing_detail::MostraNomeBanco(*CurrencyEdit1, *Label5);
}

void TF_Faturamento_Impressao_Parametros::CurrencyEdit1KeyDown(rtl::TObject*, vcl::Word& Key, vcl::TShiftState) {
    if (Key == vcl::VK_F3 && b_banco->Enabled()) b_banco->Click();
}

void TF_Faturamento_Impressao_Parametros::b_bancoClick(rtl::TObject*) {
    billing_detail::PesquisaBanco(*CurrencyEdit1, *Label5);
}

void TF_Faturamento_Impressao_Parametros::B_OKClick(rtl::TObject*) {
    if (Romaneio_Inicial->Value() == 0 || Romaneio_Final->Value() == 0)
        RecusaImpressao("Romaneio inicial e/ou final deve ser maior que ZERO !", vcl::mtError, Romaneio_Inicial);
    if (Romaneio_Inicial->Value() > Romaneio_Final->Value())
        RecusaImpressao("Romaneio inicial não pode ser maior que o final !", vcl::mtError, Romaneio_Inicial);
    if (boleto_1->Visible() && boleto_1->Value() == 0 && Metodo_Impressao == "M")
        RecusaImpressao("Digite o número do primeiro boleto!", vcl::mtError, boleto_1);
    if (boleto_1->Visible() && boleto_1->Value() != boleto_2->Value()) {
        vcl::MessageDlg("Número do boleto não confere! Digite novamente!", vcl::mtWarning, {vcl::mbOK}, 0);
        boleto_1->SetValue(0);
        boleto_2->SetValue(0);
        if (boleto_1->CanFocus()) boleto_1->SetFocus();
        rtl::Abort();
    }
    if (CurrencyEdit1->Value() == 0 && Metodo_Impressao == "L")
        RecusaImpressao("Na Impressão a Laser não é permitido o banco 0!", vcl::mtError, CurrencyEdit1);
    Banco = double(CurrencyEdit1->Value());
    SetModalResult(vcl::mrOk);
}
