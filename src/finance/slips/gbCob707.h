#pragma once
// Daycoval.
// The slip-number digit, the bar-code free field and the printed texts;
// the bank takes no collection files.
#include <string>

#include "finance/slips/gbCob.h"

class TgbBanco707 : public RegraBanco {
    VCL_CLASS(TgbBanco707, RegraBanco)
public:
    GBCOB_OPERACOES_REGRA_BANCO
};
