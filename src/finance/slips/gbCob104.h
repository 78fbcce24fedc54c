#pragma once
// Caixa Econômica Federal.
// The slip-number digit, the bar-code free field and the printed texts;
// its CNAB 400 and CNAB 240 files stand in collection/gbCob104_Arquivos.cpp.
#include <string>

#include "finance/slips/gbCob.h"

class TgbBanco104 : public RegraBanco {
    VCL_CLASS(TgbBanco104, RegraBanco)
public:
    GBCOB_OPERACOES_REGRA_BANCO

private:
    bool GerarRemessaCNAB400(TgbCobranca& ACobranca, rtl::TStringList& Remessa);
    bool LerRetornoCNAB400(TgbCobranca& ACobranca, const rtl::TStringList& Retorno);
    bool GerarRemessaCNAB240(TgbCobranca& ACobranca, rtl::TStringList& Remessa);
    bool LerRetornoCNAB240(TgbCobranca& ACobranca, const rtl::TStringList& Retorno);
};
