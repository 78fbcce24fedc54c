#pragma once
// The manual invoice on the Saphen firm's form: the product items from line
// 26 and the service items from line 42, each with the note's discounts and
// carried over to further pages with its own sum; six instalments in three
// pairs of columns; the ICMS groups' observations (or the additional
// observation) and the tax observations at the foot. Printed once the user
// confirms the print dialog, proposed as a preview.
#include <string>

namespace rdprint {
class TRDprint;
}
namespace rtl {
class TComponent;
}

namespace U_Impressao_Nota_Avulsa_Saphen {

// AOwner: the calling manual-invoice screen; RDprint: the host's
// text-printing component.
void ImpressaoNotaAvulsaSaphen(rtl::TComponent* AOwner, rdprint::TRDprint* RDprint);

// Texto with blanks up to Tamanho, in front for Lado "D", behind for any
// other; neither trimmed nor cut.
std::string CompletaEspacos(const std::string& Texto, int Tamanho, const std::string& Lado);

}  // namespace U_Impressao_Nota_Avulsa_Saphen
