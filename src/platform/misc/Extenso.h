#pragma once
// Amounts in Portuguese words ("mil e duzentos reais e cinco centavos"), in
// Spanish words ("mil doscientos guaraníes") and in English words, for the
// forms of the plants that bill abroad.
#include <cstdint>
#include <string>

#include "vcl/Classes.h"

namespace misc {

// The words of 0 to 999 999 999 999 999 (no currency words); "zero" for 0.
std::string NumeroPorExtenso(int64_t n);

// An amount (rounded to cents, sign ignored) in words with the currency
// words given; "zero" and the plural for 0.
std::string ValorPorExtenso(double Valor, const std::string& MoedaSingular, const std::string& MoedaPlural,
                            const std::string& CentavoSingular, const std::string& CentavoPlural);

// The Spanish words of 0 to 999 999 999 999 999 (no currency words);
// "cero" for 0. A final one stays "uno" ("veintiuno"); before a noun the
// amount words shorten it ("veintiún mil", "un millón").
std::string NumeroPorExtensoEspanhol(int64_t n);

// An amount (rounded to cents, sign ignored) in Spanish words with the
// currency words given: "un millón de dólares con cinco centavos"; "cero"
// and the plural for 0.
std::string ValorPorExtensoEspanhol(double Valor, const std::string& MoedaSingular, const std::string& MoedaPlural,
                                    const std::string& CentavoSingular, const std::string& CentavoPlural);

// The English words of 0 to 999 999 999 999 999 (short scale, no "and"
// inside the number: "one hundred twenty-one"); "zero" for 0.
std::string NumeroPorExtensoIngles(int64_t n);

// An amount (rounded to cents, sign ignored) in English words with the
// currency words given: "one million dollars and five cents".
std::string ValorPorExtensoIngles(double Valor, const std::string& MoedaSingular, const std::string& MoedaPlural,
                                  const std::string& CentavoSingular, const std::string& CentavoPlural);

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
    // The text is worked out when the value changes, with the currency
    // words in force then: a new component given 0 keeps its empty text.
    // One trillion and more have no words (empty).
    void SetValue(double v);
    // The amount (rounded to cents, sign ignored) in words.
    const std::string& Text() const { return text_; }

private:
    double value_ = 0;
    std::string text_;
};

}  // namespace misc
