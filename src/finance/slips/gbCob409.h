#pragma once
// Unibanco.
// The slip-number digit, the bar-code free field and the printed texts;
// the bank refuses collection files.
#include <string>

#include "finance/slips/gbCob.h"

class TgbBanco409 : public RegraBanco {
    VCL_CLASS(TgbBanco409, RegraBanco)
public:
    GBCOB_OPERACOES_REGRA_BANCO
};
