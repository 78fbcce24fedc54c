// Indusval's CNAB 400 remittance and return, in Itaú's layout.
#include "finance/slips/collection/detail/LeiauteItau.h"
#include "finance/slips/gbCob653.h"

bool TgbBanco653::GerarRemessa(TgbCobranca& ACobranca, rtl::TStringList& Remessa) {
    return cnab::GerarRemessaItau(ACobranca, Remessa, "653", "Banco Indusval S. A. - Voiter");
}

bool TgbBanco653::LerRetorno(TgbCobranca& ACobranca, const rtl::TStringList& Retorno) {
    return cnab::LerRetornoItau(ACobranca, Retorno, "653", "Banco Indusval S. A. - Voiter");
}
