#pragma once
// C6 Bank.
// The slip-number digit, the bar-code free field and the printed texts;
// the bank takes no collection files.
#include <string>

#include "finance/slips/gbCob.h"

class TgbBanco336 : public RegraBanco {
    VCL_CLASS(TgbBanco336, RegraBanco)
public:
    GBCOB_OPERACOES_REGRA_BANCO
};
