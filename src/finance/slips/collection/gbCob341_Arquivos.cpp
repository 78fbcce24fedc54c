// Itaú's CNAB 400 remittance and return.
#include "finance/slips/collection/detail/LeiauteItau.h"
#include "finance/slips/gbCob341.h"

bool TgbBanco341::GerarRemessa(TgbCobranca& ACobranca, rtl::TStringList& Remessa) {
    return cnab::GerarRemessaItau(ACobranca, Remessa, "341", "Banco Itaú S.A.");
}

bool TgbBanco341::LerRetorno(TgbCobranca& ACobranca, const rtl::TStringList& Retorno) {
    return cnab::LerRetornoItau(ACobranca, Retorno, "341", "Banco Itaú S.A.");
}
