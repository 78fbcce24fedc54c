#pragma once
// "Histórico Transação Pagamento": the card-transaction history of one
// sales order, read only (what was done with its payment link or card
// transaction, when, until when the pre-authorisation holds, the value,
// the payment status and the provider's reason).
#include "foundation/C_Form5.h"

namespace db {
class TDataSet;
class TDataSource;
class TQuery;
}  // namespace db
namespace vcl {
class TcxGrid;
class TcxGridDBTableView;
}  // namespace vcl

class TF_HistoricoTransacaoPagamento : public TF_Single_Form5 {
    VCL_CLASS(TF_HistoricoTransacaoPagamento, TF_Single_Form5)
public:
    explicit TF_HistoricoTransacaoPagamento(rtl::TComponent* AOwner);

    db::TQuery* Q_HistoricoTransacaoPagamento = nullptr;
    db::TDataSource* DS_HistoricoTransacaoPagamento = nullptr;
    vcl::TcxGrid* cxGridTransacao = nullptr;
    vcl::TcxGridDBTableView* cxGridTransacaoDBTableView1 = nullptr;

    double VSequencialPedido = 0;

    // The order shown; called before the screen is shown.
    void SetSequencialPedido(double ASequencialPedido);
    void FormShow(rtl::TObject* Sender);
    void Q_HistoricoTransacaoPagamentoAfterOpen(db::TDataSet& DataSet);
};

extern TF_HistoricoTransacaoPagamento* F_HistoricoTransacaoPagamento;
