#pragma once
// Bradesco, alone or through the correspondent banks 320, 422, 229 and 707.
// The slip-number digit, the bar-code free field and the printed texts;
// the bank takes no collection files.
#include <string>

#include "finance/slips/gbCob.h"

class TgbBanco237 : public RegraBanco {
    VCL_CLASS(TgbBanco237, RegraBanco)
public:
    GBCOB_OPERACOES_REGRA_BANCO
};
