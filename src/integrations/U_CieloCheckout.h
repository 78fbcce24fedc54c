#pragma once
// The card-checkout client the fiscal-document managers use around sending:
// the payment of an order read back from the card operator and its capture.
// Each operation answers "OK" (also when the service resource is switched
// off) or the error text, and leaves the service's JSON answer in the
// out-argument.
#include <functional>
#include <memory>
#include <string>

namespace rtl {
class TComponent;
}

namespace U_CieloCheckout {

class TCieloCheckout {
public:
    virtual ~TCieloCheckout() = default;
    // Reads the order's payment by its checkout order number and records its
    // situation in the order's card history.
    virtual std::string ConsultarPagamentoCheckoutOrderNumber(const std::string& AIdPedido,
                                                              std::string& AJsonRetorno) = 0;
    // Captures the order's payment (for the invoice's total when it differs)
    // and records the answer.
    virtual std::string CapturarTransacao(const std::string& AIdPedido, std::string& AJsonRetorno) = 0;
};

// The card checkout's own client (integrations/checkout), owned by the caller.
std::unique_ptr<TCieloCheckout> NovoCieloCheckout(rtl::TComponent* AOwner);

// Makes the client for one run, owned by the caller: NovoCieloCheckout;
// empty, the managers check and capture nothing.
using TCriaCieloCheckout = std::function<std::unique_ptr<TCieloCheckout>(rtl::TComponent* AOwner)>;
extern TCriaCieloCheckout CriaCieloCheckout;

}  // namespace U_CieloCheckout
