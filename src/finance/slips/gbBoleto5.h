#pragma once
// The slip form of every bank without a form of its own: the only one with
// the PIX QR code, and with the logos of many banks.
#include <array>
#include <string>

#include "finance/slips/detail/FormBoleto.h"

class TBoleto : public slips_detail::TFormBoleto {
    VCL_CLASS(TBoleto, slips_detail::TFormBoleto)
public:
    TBoleto();
    // The names of a bank's logo controls in the delivery receipt, the
    // payer's receipt, the registration and the compensation slip (empty
    // where the bank has none); all empty for a bank without logos.
    static std::array<std::string, 4> NomesLogo(const std::string& Banco);
};
