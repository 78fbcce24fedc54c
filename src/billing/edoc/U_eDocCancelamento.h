#pragma once
// The cancellation dialog of the manager-server screen: the native dialog's
// questions and checks, with this screen's answer hand-over (the screen's
// dadosCancelamento on OK and on "&Sair"), its own reading of a transfer
// still owed, the data-change check of the reception and the undo rules of
// the destination field.
#include <functional>
#include <string>

#include "billing/edoc/U_eDocNFeCancelamento.h"

// The screen's answer routine: justification, motive, reprint, physical
// reception, destination order, whether the cancellation goes on.
using TDadosCancelamentoTela =
    std::function<void(const std::string& justificativa, const std::string& motivo, int reimprime,
                       int id_recepcao_produto, int sequencial_pedido_destino, bool cancelamento_nota)>;

class TF_eDocCancelamento : public TF_eDocNFeCancelamento {
    VCL_CLASS(TF_eDocCancelamento, TF_eDocNFeCancelamento)
public:
    // `pNotaFaturamento`: the screen shows its loading-list tab.
    TF_eDocCancelamento(rtl::TComponent* AOwner, TDadosCancelamentoTela dadosCancelamento, bool pNotaFaturamento,
                        db::TQuery* Q_ParametrosVendas, db::TQuery* Q_NFeSelecionada);
    ~TF_eDocCancelamento() override;

    // The controls under this dialog's names.
    vcl::TRadioButton*& rdbDesistenciaVenda = rbDesistenciaVenda;
    vcl::TRadioButton*& rdbNovoFaturamento = rbNovoFaturamento;
    vcl::TSpeedButton*& spBtnPesquisaRecepFisica = btnPesquisaRecepcao;
    vcl::TSpeedButton*& spBtnPesquisaPedidoDestino = btnPesquisaPedido;
    vcl::TcxButton*& btnTranferenciaExpedicao = btnTransferirExpedicao;
    vcl::TCheckBox*& ckbRealizaTransferencia = chkRealizouTransferencia;
    vcl::TcxGridDBTableView*& cxGrid2Level1NotasFat = cxGridDocumentosDBTableView1;
    db::TDataSource*& dtsDocumentosComLeitor = DS_NFeSelecionada;

    void edtPedidoDestinoExit(rtl::TObject* Sender) override;
    void btnTranferenciaExpedicaoClick(rtl::TObject* Sender) { btnTransferirExpedicaoClick(Sender); }
    void btnTransferirExpedicaoClick(rtl::TObject* Sender) override;
    void B_SairClick(rtl::TObject* Sender);
    bool validarTransferenciaConcluida() override;
    void entregarRespostas(bool confirmado) override;
    void carregarRespostas() { calcularRespostas(); }

private:
    TDadosCancelamentoTela FDadosCancelamento;
};

extern TF_eDocCancelamento* F_eDocCancelamento;
