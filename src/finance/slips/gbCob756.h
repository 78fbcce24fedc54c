#pragma once
// Sicoob.
// The slip-number digit, the bar-code free field and the printed texts;
// the bank takes no collection files.
#include <string>

#include "finance/slips/gbCob.h"

class TgbBanco756 : public RegraBanco {
    VCL_CLASS(TgbBanco756, RegraBanco)
public:
    GBCOB_OPERACOES_REGRA_BANCO

private:
    // Weights 3, 1, 9, 7 from the left over agency, agreement and slip number.
    std::string Modulo11Pesos3197(const std::string& Agencia, const std::string& Convenio,
                                  const std::string& NossoNumero);
};
