#pragma once
// The slip form of HSBC (bank 399) outside registered collection: the older
// wording ("Cedente", "Sacado"), the instalment, the beneficiary's address
// and "CNR - COBRANÇA NÃO REGISTRADA".
#include "finance/slips/detail/FormBoleto.h"

class TBoletoSemRegistro : public slips_detail::TFormBoleto {
    VCL_CLASS(TBoletoSemRegistro, slips_detail::TFormBoleto)
public:
    TBoletoSemRegistro();
};
