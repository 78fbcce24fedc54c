#pragma once
// HSBC, registered and unregistered collection.
// The slip-number digit, the bar-code free field and the printed texts;
// the bank refuses collection files.
#include <string>

#include "finance/slips/gbCob.h"

class TgbBanco399 : public RegraBanco {
    VCL_CLASS(TgbBanco399, RegraBanco)
public:
    GBCOB_OPERACOES_REGRA_BANCO
    // The due date in the bank's Julian form; the free field reads DataJuliana instead.
    int DataJuliano(rtl::TDateTime DT);
};
