#pragma once
// Pieces of the card payment links through the acquirer's checkout: the
// reading of one text member out of an answer, the payment status number
// of the acquirer's status word, and the token check every request makes
// first.
#include <string>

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

}  // namespace Cielo_API_Checkout
