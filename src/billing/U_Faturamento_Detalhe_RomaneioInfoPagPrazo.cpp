/*
 * Builds the dialog that edits the due date and value of one instalment, bound to the payment
 * dialog's DS_InformacoesPagPrazo. It has no handlers of its own: the defaults and checks for the
 * row run in the payment dialog's dataset events.
 */
#include "billing/U_Faturamento_Detalhe_RomaneioInfoPagPrazo.h"

#include "billing/U_Faturamento_Detalhe_RomaneioPagamentoFrete.h"
#include "db/DataSource.h"
#include "vcl/Builder.h"
#include "vcl/DBCtrls.h"
#include "vcl/Menus.h"
#include "vcl/StdCtrls.h"
#include "vcl/cxDBEdit.h"

TF_Faturamento_Detalhe_RomaneioInfoPagPrazo* F_Faturamento_Detalhe_RomaneioInfoPagPrazo = nullptr;

using vcl::Make;

TF_Faturamento_Detalhe_RomaneioInfoPagPrazo::TF_Faturamento_Detalhe_RomaneioInfoPagPrazo(rtl::TComponent* AOwner)
    : TF_DetailGrid5(AOwner) {
    using namespace vcl;
    SetName("F_Faturamento_Detalhe_RomaneioInfoPagPrazo");
    SetCaption("Detalhes Informações do Pagamento a Prazo");
    Position = poScreenCenter;
    ClientWidth = 300;
    ClientHeight = 120;
    ClearOnFree(F_Faturamento_Detalhe_RomaneioInfoPagPrazo);
    B_Novo->SetVisible(false);
    Novo1->SetVisible(false);
    auto* pagamento = F_Faturamento_Detalhe_RomaneioPagamentoFrete;
    // Read once at construction, so the payment dialog has to exist by then; otherwise both edits
    // are left without a data source.
    db::TDataSource* fonte = pagamento ? pagamento->DS_InformacoesPagPrazo : nullptr;
    Make<TLabel>(this, this, "lblVencimento").Caption("Vencimento").Pos(8, 44);
    edtVencimento = Make<TcxDBDateEdit>(this, this, "edtVencimento").Bounds(8, 60, 120, 21).TabStop(true);
    // The editor works on whole days. The payment dialog's Q_InformacoesPagPrazoBeforePost also
    // cuts off any time, because it compares due dates by day.
    edtVencimento->Properties.Kind = ckDate;
    edtVencimento->Properties.SaveTime = false;
    edtVencimento->DataBinding.SetDataSource(fonte);
    edtVencimento->DataBinding.SetDataField("DATA_VENCIMENTO");
    Make<TLabel>(this, this, "lblValorParcela").Caption("Valor Parcela").Pos(140, 44);
    edtValorParcela = Make<TDBEdit>(this, this, "edtValorParcela").Bounds(140, 60, 120, 21).TabStop(true);
    edtValorParcela->SetDataSource(fonte);
    edtValorParcela->SetDataField("VALOR_PARCELA");
    FirstTabField = edtVencimento;
}
