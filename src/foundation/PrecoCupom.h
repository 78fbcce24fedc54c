#pragma once
// The unit price of a point-of-sale coupon's item as its NFC-e and its CF-e
// write it: with two decimals when it has no more, else with the further
// decimals the layout takes (up to `casas`), since the quantity times a price
// cut to two no longer gives the item's value the coupon records. A price
// that `casas` decimals would round back to two goes with two.
#define PRECO_UNITARIO_CUPOM(coluna, casas)                                                            \
    "CASE WHEN ROUND(" coluna ", " #casas ") = ROUND(" coluna ", 2) THEN KORVA_PDV.FORMAT_VALOR_NFCE(" \
    coluna ", 2) ELSE RTRIM(KORVA_PDV.FORMAT_VALOR_NFCE(" coluna ", " #casas "), '0') END"

// An amount in cents rounded to the cent and given in reais, by ABNT NBR 5891:
// a 5 followed by nothing goes to the even cent, the rest to the nearer.
#define ABNT_CENTAVOS(centavos)                                                                          \
    "(CASE WHEN " centavos " - TRUNC(" centavos ") = 0.5 THEN TRUNC(" centavos ") + MOD(TRUNC(" centavos \
    "), 2) ELSE ROUND(" centavos ") END / 100)"
// What the SAT values such an item at under indRegra A: the quantity as sent
// (four decimals) times the price as sent (`casas` decimals), rounded by
// ABNT. The product in cents has no more decimals than the ROUND keeps.
#define VALOR_SAT_CUPOM(quantidade, preco, casas) \
    ABNT_CENTAVOS("ROUND(ROUND(" quantidade ", 4) * ROUND(" preco ", " #casas ") * 100, 5)")
