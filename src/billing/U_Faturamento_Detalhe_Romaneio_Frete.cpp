/*
 * Edits the freight values and the justification directly on the load row held by the billing
 * form, so there is no copy of the values and no saving step here. The constructor builds the
 * controls and binds them to that form's DS_Romaneio. At each showing the freight label and the
 * write permissions are taken from the loading-list detail, and leaving the freight value hands
 * over to that form's container check. Both forms are reached through global pointers that may be
 * null: fields then stay unbound, or the expenses read-only.
 */
#include "billing/U_Faturamento_Detalhe_Romaneio_Frete.h"

#include "billing/U_Faturamento.h"
#include "billing/U_Faturamento_Detalhe_Romaneio.h"
#include "db/Query.h"
#include "vcl/Builder.h"
#include "vcl/DBCtrls.h"
#include "vcl/Menus.h"
#include "vcl/StdCtrls.h"

TF_Faturamento_Detalhe_Romaneio_Frete* F_Faturamento_Detalhe_Romaneio_Frete = nullptr;

using vcl::Make;

TF_Faturamento_Detalhe_Romaneio_Frete::TF_Faturamento_Detalhe_Romaneio_Frete(rtl::TComponent* AOwner)
    : TF_DetailGrid2(AOwner) {
    using namespace vcl;
    SetName("F_Faturamento_Detalhe_Romaneio_Frete");
    SetCaption("Valor Frete");
    Width = 520;
    Height = 300;
    ClearOnFree(F_Faturamento_Detalhe_Romaneio_Frete);
    B_Novo->SetVisible(false);
    Novo1->SetVisible(false);
    // Read once, so the billing form must exist before this one is created for the fields to be
    // bound.
    db::TDataSource* fonte = F_Faturamento ? F_Faturamento->DS_Romaneio : nullptr;
    // The label's name is "lbl" plus the edit's name. The lookup of "lbledtValorFrete" below
    // depends on it, and FormShow writes to the label found there.
    auto campo = [&](TDBEdit*& e, const char* nome, const char* rotulo, const char* coluna, int x, int y) {
        Make<TLabel>(this, this, (std::string("lbl") + nome).c_str()).Caption(rotulo).Pos(x, y);
        e = Make<TDBEdit>(this, this, nome).Bounds(x, y + 16, 110, 21).TabStop(true);
        e->SetDataSource(fonte);
        e->SetDataField(coluna);
    };
    campo(edtValorFrete, "edtValorFrete", "Valor Frete (KG)", "VALOR_FRETE_TABELA", 8, 40);
    lblValorFrete = dynamic_cast<TLabel*>(FindComponent("lbledtValorFrete"));
    campo(edtValorDescarga, "edtValorDescarga", "Descarga", "VALOR_DESCARGA", 130, 40);
    campo(edtValorPedagio, "edtValorPedagio", "Pedágio", "VALOR_PEDAGIO", 252, 40);
    campo(edtValorSeguro, "edtValorSeguro", "Seguro", "VALOR_SEGURO", 374, 40);
    campo(edtDespesaAdicional, "edtDespesaAdicional", "Despesas Adicionais", "DESPESA_ADICIONAL_FRETE", 8, 84);
    Make<TLabel>(this, this, "lblJustificativa").Caption("Justificativa").Pos(8, 128);
    mmoJustificativa = Make<TDBMemo>(this, this, "mmoJustificativa").Bounds(8, 144, 480, 80).TabStop(true);
    mmoJustificativa->SetDataSource(fonte);
    mmoJustificativa->SetDataField("JUSTIFICATIVA_ALTERACAO_FRETE");
    FirstTabField = edtValorFrete;
    OnShow = rtl::Bind(this, &TF_Faturamento_Detalhe_Romaneio_Frete::FormShow);
    edtValorFrete->OnExit = rtl::Bind(this, &TF_Faturamento_Detalhe_Romaneio_Frete::edtValorFreteExit);
}

void TF_Faturamento_Detalhe_Romaneio_Frete::FormShow(rtl::TObject* Sender) {
    TF_DetailGrid2::FormShow(Sender);
    // SetFocus raises an error on a control that cannot take the focus, hence the test.
    if (edtValorFrete->CanFocus()) edtValorFrete->SetFocus();
    // Without an open query holding a row, the label keeps its present caption, at first "Valor
    // Frete (KG)".
    if (auto* d = F_Faturamento_Detalhe_Romaneio; d && d->Q_ValoresTelaAutomatico->Active() &&
                                                   !d->Q_ValoresTelaAutomatico->IsEmpty())
        lblValorFrete->SetCaption(d->Q_ValoresTelaAutomatico->FieldByName("LABEL_FRETE").AsString());
    habilitaCamposDespesas();
}

void TF_Faturamento_Detalhe_Romaneio_Frete::edtValorFreteExit(rtl::TObject*) {
    // With false, an accepted container freight goes to the load without spreading it over the
    // orders again.
    if (F_Faturamento_Detalhe_Romaneio) F_Faturamento_Detalhe_Romaneio->validarFreteContainer(false);
}

// Each expense is writable only where the carrier's settings allow it.
void TF_Faturamento_Detalhe_Romaneio_Frete::habilitaCamposDespesas() {
    // No detail form means no permission, so the four expenses are locked.
    auto* d = F_Faturamento_Detalhe_Romaneio;
    auto aplica = [](vcl::TDBEdit* e, bool permite) {
        e->ReadOnly = !permite;
        e->Color = permite ? vcl::clWindow : vcl::clBtnFace;
    };
    aplica(edtValorPedagio, d && d->vPermiteAlterarPedagio);
    aplica(edtValorSeguro, d && d->vPermiteAlterarSeguro);
    aplica(edtValorDescarga, d && d->vPermiteAlterarDescarga);
    aplica(edtDespesaAdicional, d && d->vPermiteAlterarDespAdic);
}
