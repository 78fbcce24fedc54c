#include "billing/edoc/U_eDocCancelamento.h"

#include "db/DataSource.h"
#include "db/Fields.h"
#include "db/Query.h"
#include "rtl/Exception.h"
#include "rtl/Strings.h"
#include "vcl/Dialogs.h"
#include "vcl/ExtCtrls.h"
#include "vcl/StdCtrls.h"
#include "vcl/cxControls.h"
#include "vcl/cxGrid.h"

TF_eDocCancelamento* F_eDocCancelamento = nullptr;

TF_eDocCancelamento::TF_eDocCancelamento(rtl::TComponent* AOwner, TDadosCancelamentoTela dadosCancelamento,
                                         bool pNotaFaturamento, db::TQuery* Q_ParametrosVendas,
                                         db::TQuery* Q_NFeSelecionada)
    : TF_eDocNFeCancelamento(AOwner, nullptr, pNotaFaturamento, Q_ParametrosVendas, Q_NFeSelecionada),
      FDadosCancelamento(std::move(dadosCancelamento)) {
    SetName("F_eDocCancelamento");
    ClearOnFree(F_eDocCancelamento);
    rbDesistenciaVenda->SetName("rdbDesistenciaVenda");
    rbNovoFaturamento->SetName("rdbNovoFaturamento");
    btnPesquisaRecepcao->SetName("spBtnPesquisaRecepFisica");
    btnPesquisaPedido->SetName("spBtnPesquisaPedidoDestino");
    btnTransferirExpedicao->SetName("btnTranferenciaExpedicao");
    chkRealizouTransferencia->SetName("ckbRealizaTransferencia");
    cxGridDocumentosDBTableView1->SetName("cxGrid2Level1NotasFat");
    DS_NFeSelecionada->SetName("dtsDocumentosComLeitor");
    if (auto* marca = colTransferencia->PropertiesAs<vcl::TcxCheckBoxProperties>()) {
        marca->DisplayChecked = "Marcado";
        marca->DisplayUnchecked = "Desmarcado";
    }
    // The order lookup of the grid searches by client first, as the box's does.
    FColunaPedidoGrade = 2;
    if (B_Sair) B_Sair->OnClick = rtl::Bind(this, &TF_eDocCancelamento::B_SairClick);
}

TF_eDocCancelamento::~TF_eDocCancelamento() = default;

void TF_eDocCancelamento::edtPedidoDestinoExit(rtl::TObject*) {
    ValidaPedidoDestino();
    newPedido = ValorCaixa(edtPedidoDestino);
    // A refused order keeps what was typed; the answers keep the order the
    // boxes were transferred to.
    if (newPedido > 0 && !ValidaPedido(oldPedido, newPedido, ValorLinha("SEQUENCIAL_PEDIDO"))) newPedido = oldPedido;
    if (oldPedido > 0 && oldPedido != newPedido && !desfazerTransferencias()) {
        edtPedidoDestino->SetText(rtl::FloatToStr(oldPedido));
        newPedido = oldPedido;
    }
    oldPedido = newPedido;
}

void TF_eDocCancelamento::btnTransferirExpedicaoClick(rtl::TObject*) {
    calcularRespostas();
    // The order typed into the box, not the one an earlier transfer left in force.
    const int destino = PedidoDigitado();
    if (destino < 1 || !vQ_NFeSelecionada || !vQ_NFeSelecionada->Active()) return;
    chkRealizouTransferencia->SetChecked(TransferirExpedicao(destino, ValorLinha("SEQUENCIAL_PEDIDO")));
    oldPedido = destino;
    if (chkRealizouTransferencia->Checked())
        vcl::MessageDlg("Transferência Concluída", vcl::mtInformation, {vcl::mbOK});
    else
        vcl::MessageDlg("Não é possível prosseguir com o Cancelamento porque restaram itens da expedição pra serem "
                        "transferidos para o Pedido de Destino! Por favor, clique novamente em \"Transferência "
                        "Expedição\"",
                        vcl::mtWarning, {vcl::mbOK});
}

bool TF_eDocCancelamento::validarTransferenciaConcluida() {
    if (pnlRealizouTransferencia->Visible() && vNotaFaturamento) return chkRealizouTransferencia->Checked();
    if (!rbNovoFaturamento->Checked() || !ModoGrade() || !vQ_NFeSelecionada->Active()) return true;
    try {
        for (vQ_NFeSelecionada->First(); !vQ_NFeSelecionada->Eof(); vQ_NFeSelecionada->Next())
            if (ValorLinha("FINALIZADA_TRANFERENCIA_PEDIDO") != 1) return false;
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

void TF_eDocCancelamento::entregarRespostas(bool confirmado) {
    if (FDadosCancelamento)
        FDadosCancelamento(Justificativa(), vMotivoCancelamento, confirmado ? imprime : 0,
                           vRecepcaoFisica, vPedidoDestino, confirmado);
}

void TF_eDocCancelamento::B_SairClick(rtl::TObject*) {
    calcularRespostas();
    entregarRespostas(false);
    RemoveFiltro();
    Close();
}
