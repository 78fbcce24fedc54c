#pragma once
// A CT-e states its ICMS once for the whole service; the mapping screens
// make one row of each freight component, and each row takes its share of
// that ICMS by the component's value.
#include <string>
#include <vector>

#include "oraemu/Decimal.h"

namespace xmlimport_detail {

// Where one component stands among the CT-e's components: the values before
// it and through it, of their total. A part without a total stands for the
// whole service.
struct ParteFrete {
    oraemu::Decimal Antes, Ate, Total;
};

// The parts of the components of these values (the XML's texts), in order;
// a value that is empty or no number counts as 0, its own row reporting it.
std::vector<ParteFrete> PartesFrete(const std::vector<std::string>& Valores);

// The part's share of an amount of the CT-e (the XML's text): the
// difference of the shares through it and before it, each rounded to the
// cent, so the rows add up to the CT-e's amount to the cent. The whole
// amount for a part without a total.
oraemu::Decimal ParteDoCTe(const std::string& Texto, const ParteFrete& Parte);

}  // namespace xmlimport_detail
