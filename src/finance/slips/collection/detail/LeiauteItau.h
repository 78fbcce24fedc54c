#pragma once
// The CNAB 400 layout that banks 341 and 653 share: the code and the name
// tell them apart.
#include <string_view>

#include "finance/slips/gbCob.h"

namespace cnab {

bool GerarRemessaItau(TgbCobranca& ACobranca, rtl::TStringList& Remessa, std::string_view Codigo,
                      std::string_view Nome);
bool LerRetornoItau(TgbCobranca& ACobranca, const rtl::TStringList& Retorno, std::string_view Codigo,
                    std::string_view Nome);

}  // namespace cnab
