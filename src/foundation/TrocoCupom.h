#pragma once
// A point-of-sale coupon has one change, the coupon's VALOR_TROCO, not one
// per receipt: the first cash receipt alone adds it to what it took, so the
// receipts less the change give the coupon's total. The NFC-e and the CF-e
// write their payments through this one query shape.
#include <initializer_list>
#include <string>

namespace rtl {
class TStringList;
}

namespace TrocoCupom {

// What a receipt row declares: what it took, with the change when it is the
// receipt that carries it.
inline constexpr const char* kValor = "CASE WHEN ORDEM_TROCO = 1 THEN VALOR_RECEBIDO + TROCO ELSE VALOR_RECEBIDO END";
// The receipt row that carries the coupon's change.
inline constexpr const char* kCarregaTroco = "ORDEM_TROCO = 1";

// Adds "SELECT <colunas>" over the receipt parts joined by UNION ALL. Each
// part's rows carry VALOR_RECEBIDO, TROCO (the coupon's change on a cash
// receipt, null on the others), PARTE and ID_CUPOM_RECEBIMENTO; the columns
// may read them and ORDEM_TROCO, 1 on the first cash receipt by part and
// receipt. The rows come in that order.
void Recebimentos(rtl::TStringList& sql, const std::string& colunas, std::initializer_list<std::string> partes);

}  // namespace TrocoCupom
