#pragma once
// Banco Industrial do Brasil.
// The slip-number digit, the bar-code free field and the printed texts;
// the bank refuses collection files.
#include <string>

#include "finance/slips/gbCob.h"

class TgbBanco604 : public RegraBanco {
    VCL_CLASS(TgbBanco604, RegraBanco)
public:
    GBCOB_OPERACOES_REGRA_BANCO
};
