#pragma once
// UY3.
// The slip-number digit, the bar-code free field and the printed texts;
// the bank takes no collection files.
#include <string>

#include "finance/slips/gbCob.h"

class TgbBanco457 : public RegraBanco {
    VCL_CLASS(TgbBanco457, RegraBanco)
public:
    GBCOB_OPERACOES_REGRA_BANCO
};
