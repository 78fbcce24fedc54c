#pragma once
// The card payment links of the orders through the acquirer's checkout:
// create, update, query and delete an order's link, read the payment made
// through it (by link or by checkout order number), capture or void the
// transaction; every step stored on the order and in its card history.
#include <string>

#include "vcl/Forms.h"

namespace db {
class TQuery;
}

namespace QuivelorCheckout_API_Conn {
class TQuivelorCheckoutConn;
}

namespace Cielo_API_Checkout {

// The text of the first pair whose trimmed key equals AValue ignoring case,
// depth first in pair order (an object value searched inside, an array in
// its first element), as ASCII with "?" for other characters; "" when none
// or when AJson is not a JSON object.
std::string getCamposJsonString(const std::string& AJson, const std::string& AValue);

// 1 pending, 2 paid, 3 denied, 4 expired, 5 cancelled or voided, 6 not
// finished, 7 authorised, 8 chargeback (Portuguese or English words, any
// case); any other word 0.
int StatusPagamento(const std::string& AStatus);

// "OK" while the API's token is valid; once VALIDADE_TOKEN is reached (or
// null) a new one from the API's resource "Token" (basic authentication,
// no log entry) goes into TOKEN and VALIDADE_TOKEN in one update. Any
// failure: "Falha ao gerar novo token.", and the caller sends nothing.
std::string VerificaToken(QuivelorCheckout_API_Conn::TQuivelorCheckoutConn& AConexao, const std::string& AIdAPI,
                          const std::string& AIdPedido);

// What CancelarTransacao answers for an order whose card situation is
// cancelled already: nothing is sent to the acquirer.
extern const char* const kTransacaoJaCancelada;

// One per call: each method takes the order's sequential number as text,
// leaves the acquirer's answer in AJsonRetorno and answers "OK" or the
// message; nothing raises.
class TCieloCheckout : public vcl::TDataModule {
    VCL_CLASS(TCieloCheckout, vcl::TDataModule)
public:
    explicit TCieloCheckout(rtl::TComponent* AOwner);

    // The order with its charge species, amounts in cents and weight in
    // grams as integer texts; TItens the segments of its description.
    db::TQuery* TPedido = nullptr;
    db::TQuery* TItens = nullptr;

    std::string CriarLinkPagamento(const std::string& AIdPedido, std::string& AJsonRetorno);
    std::string AtualizarLinkPagamento(const std::string& AIdPedido, std::string& AJsonRetorno);
    std::string ConsultarLinkPagamento(const std::string& AIdPedido, std::string& AJsonRetorno);
    std::string ExcluirLinkPagamento(const std::string& AIdPedido, std::string& AJsonRetorno);
    std::string ConsultarPagamentoIDLink(const std::string& AIdPedido, std::string& AJsonRetorno);
    std::string ConsultarPagamentoCheckoutOrderNumber(const std::string& AIdPedido, std::string& AJsonRetorno);
    std::string CapturarTransacao(const std::string& AIdPedido, std::string& AJsonRetorno);
    std::string CancelarTransacao(const std::string& AIdPedido, std::string& AJsonRetorno);

    // The HTTP status the acquirer answered the last call with; 0 when
    // nothing reached it.
    int StatusHttp() const { return FStatusHttp; }

    struct TMetodo;

private:
    int FStatusHttp = 0;
    std::string Executa(const TMetodo& AMetodo, const std::string& AIdPedido, std::string& AJsonRetorno);
};

}  // namespace Cielo_API_Checkout
