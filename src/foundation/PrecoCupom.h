#pragma once
// The unit price of a point-of-sale coupon's item as its NFC-e and its CF-e
// write it: with two decimals when it has no more, else with the further
// decimals the layout takes (up to `casas`), since the quantity times a price
// cut to two no longer gives the item's value the coupon records. A price
// that `casas` decimals would round back to two goes with two.
#define PRECO_UNITARIO_CUPOM(coluna, casas)                                                            \
    "CASE WHEN ROUND(" coluna ", " #casas ") = ROUND(" coluna ", 2) THEN KORVA_PDV.FORMAT_VALOR_NFCE(" \
    coluna ", 2) ELSE RTRIM(KORVA_PDV.FORMAT_VALOR_NFCE(" coluna ", " #casas "), '0') END"
