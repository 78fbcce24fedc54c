#pragma once
// Amounts in Portuguese words ("mil e duzentos reais e cinco centavos").
#include <cstdint>
#include <string>

#include "vcl/Classes.h"

namespace misc {

// The words of 0 to 999 999 999 999 999 (no currency words); "zero" for 0.
std::string NumeroPorExtenso(int64_t n);

class TExtenso : public vcl::TComponent {
    VCL_CLASS(TExtenso, vcl::TComponent)
public:
    using vcl::TComponent::TComponent;

    // Currency words; blanks spell plain numbers (days, years).
    std::string MoedaSingular = "real";
    std::string MoedaPlural = "reais";
    std::string CentavoSingular = "centavo";
    std::string CentavoPlural = "centavos";

    double Value() const { return value_; }
    void SetValue(double v) { value_ = v; }
    // The amount (rounded to cents, sign ignored) in words.
    std::string Text() const;

private:
    double value_ = 0;
};

}  // namespace misc
