#pragma once
// Banco Itaú.
// The slip-number digit, the bar-code free field and the printed texts;
// its CNAB 400 files stand in collection/gbCob341_Arquivos.cpp.
#include <string>

#include "finance/slips/gbCob.h"

class TgbBanco341 : public RegraBanco {
    VCL_CLASS(TgbBanco341, RegraBanco)
public:
    GBCOB_OPERACOES_REGRA_BANCO
};
