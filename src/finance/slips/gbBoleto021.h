#pragma once
// The slip form of Banestes (bank 021): its logo alone in the bank boxes and
// the "CHAVE ASBACE" line.
#include "finance/slips/detail/FormBoleto.h"

class TBoleto021 : public slips_detail::TFormBoleto {
    VCL_CLASS(TBoleto021, slips_detail::TFormBoleto)
public:
    TBoleto021();
};
