#pragma once
// Banco Finaxis.
// The slip-number digit, the bar-code free field and the printed texts;
// the bank takes no collection files.
#include <string>

#include "finance/slips/gbCob.h"

class TgbBanco094 : public RegraBanco {
    VCL_CLASS(TgbBanco094, RegraBanco)
public:
    GBCOB_OPERACOES_REGRA_BANCO
};
