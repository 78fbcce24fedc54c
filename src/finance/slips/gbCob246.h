#pragma once
// ABC do Brasil.
// The slip-number digit, the bar-code free field and the printed texts;
// the bank refuses collection files.
#include <string>

#include "finance/slips/gbCob.h"

class TgbBanco246 : public RegraBanco {
    VCL_CLASS(TgbBanco246, RegraBanco)
public:
    GBCOB_OPERACOES_REGRA_BANCO
};
