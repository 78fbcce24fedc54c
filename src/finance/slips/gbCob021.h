#pragma once
// Banestes, with the two-digit ASBACE key.
// The slip-number digit, the bar-code free field and the printed texts;
// the bank refuses collection files.
#include <string>

#include "finance/slips/gbCob.h"

namespace gbCob021 {
// The two digits that close the bank's free field (its first 23 digits).
std::string CalcularDuploDigitoASBACE(std::string_view Valor);
}  // namespace gbCob021

class TgbBanco021 : public RegraBanco {
    VCL_CLASS(TgbBanco021, RegraBanco)
public:
    GBCOB_OPERACOES_REGRA_BANCO
};
