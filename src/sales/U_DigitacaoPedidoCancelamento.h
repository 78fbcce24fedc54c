#pragma once
// "Motivo Cancelamento Pedido": the reason an order is cancelled for; on
// confirmation the order's card payment is voided and its link deleted when
// it has one, and the database cancels the order.
#include <memory>
#include <string>

#include "foundation/C_Form5.h"

namespace db {
class TDataSource;
class TQuery;
}  // namespace db
namespace vcl {
class TDBLookupComboBox;
class TLabel;
}  // namespace vcl

namespace U_DigitacaoPedidoCancelamento {

// The card checkout client's operations the cancellation uses; each answers
// "OK" or the error text and leaves the service's JSON answer in the
// out-argument.
class TCheckout {
public:
    virtual ~TCheckout() = default;
    virtual std::string ConsultarPagamentoIDLink(const std::string& AIdPedido, std::string& AJsonRetorno) = 0;
    virtual std::string CancelarTransacao(const std::string& AIdPedido, std::string& AJsonRetorno) = 0;
    virtual std::string ExcluirLinkPagamento(const std::string& AIdPedido, std::string& AJsonRetorno) = 0;
    virtual std::string getCamposJsonString(const std::string& json, const std::string& value) = 0;
};
// What ConsultarPagamentoIDLink answers when the acquirer knows no payment
// made through the link (its 404): nothing to void.
extern const char* const kLinkSemPagamento;
// Makes one client for one call: the card checkout's. Emptied, an order with
// a payment link is not cancelled, with the checkout error of the step that
// needed it.
using TCriaCheckout = std::unique_ptr<TCheckout> (*)();
extern TCriaCheckout CriaCheckout;

// An order with an invoice that is not cancelled is not cancelled itself:
// true, after the warning, when `q` (its text filled on first use) counts
// such an invoice of the order.
bool AvisaNotaNaoCancelada(db::TQuery& q, double pedido);

}  // namespace U_DigitacaoPedidoCancelamento

class TF_DigitacaoPedidoCancelamento : public TF_Single_Form5 {
    VCL_CLASS(TF_DigitacaoPedidoCancelamento, TF_Single_Form5)
public:
    explicit TF_DigitacaoPedidoCancelamento(rtl::TComponent* AOwner);

    vcl::TSpeedButton* btnConfirmar = nullptr;
    vcl::TLabel* lblMotivo = nullptr;
    vcl::TDBLookupComboBox* cmbMotivo = nullptr;
    db::TQuery* Q_Motivo = nullptr;
    db::TDataSource* DS_Motivo = nullptr;
    db::TQuery* Q_Pedido = nullptr;

    double pedido = 0;  // SEQUENCIAL_PEDIDO of the order to cancel

    void FormShow(rtl::TObject* Sender);
    void btnConfirmarClick(rtl::TObject* Sender);
    // True when the order may be cancelled.
    bool cancelaPagamentoCartao(const std::string& Pedido);
};

extern TF_DigitacaoPedidoCancelamento* F_DigitacaoPedidoCancelamento;
