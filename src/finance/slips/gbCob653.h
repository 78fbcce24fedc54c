#pragma once
// Banco Indusval.
// The slip-number digit, the bar-code free field and the printed texts;
// its CNAB 400 files stand in collection/gbCob653_Arquivos.cpp.
#include <string>

#include "finance/slips/gbCob.h"

class TgbBanco653 : public RegraBanco {
    VCL_CLASS(TgbBanco653, RegraBanco)
public:
    GBCOB_OPERACOES_REGRA_BANCO
};
