#pragma once
// A complement typed as a number: whether the text will read as one and the
// refusal when it will not, alike on every screen that records one.
#include <string>
#include <string_view>

namespace foundation_detail {

// Whether the session's TO_NUMBER reads the text, under the decimal and
// group characters the connection set: what a query converting the stored
// text will meet ("12,50" under ",.", not "12.50" nor "1.234,56").
bool NumeroDaSessao(std::string_view Texto);

// "'12 reais' não é um valor numérico válido."
std::string ValorNumericoInvalido(std::string_view Texto);

}  // namespace foundation_detail
