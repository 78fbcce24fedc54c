#pragma once
// The Holvar firm's invoice form takes the customer's address and
// registrations from the note's rural property when it has one; its print
// query is made here.
#include <string>
#include <string_view>

namespace U_Impressao_Nota_Saida_Holvar {

// The screen's print query with the eight customer items of the same alias
// taken from the rural property (the customer's where the note has none),
// KORVA_COOP.PROPRIEDADE_RURAL after the customer in the FROM list and its
// outer join before the carrier's. Derived from the screen's text, so the
// two never drift; a text without the customer or carrier it expects raises
// instead of giving a query that silently loses the property.
std::string SqlImpressao(std::string_view Base);

}  // namespace U_Impressao_Nota_Saida_Holvar
