#pragma once
// The slip form of Caixa Econômica Federal (bank 104): Caixa logo and
// wording, the digitable line always on the payer's receipt and the
// customer-service lines at its foot.
#include "finance/slips/detail/FormBoleto.h"

class TBoleto104 : public slips_detail::TFormBoleto {
    VCL_CLASS(TBoleto104, slips_detail::TFormBoleto)
public:
    TBoleto104();
};
