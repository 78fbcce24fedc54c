#pragma once
// The manual invoice on the Holvar firm's narrow form, in condensed type,
// without confirmation: the recipient's address from the rural property
// chosen on the screen (when there is one), the note numbered and written
// back in a transaction before its page, its items and ICMS-group
// observations from one query, carried over to further pages. The Holvar
// new form is the same routine with its own item line.
#include "printlayouts/manualinvoices/ImpressaoNotaAvulsa.h"

namespace rdprint {
class TRDprint;
}
namespace rtl {
class TComponent;
}

namespace U_Impressao_Nota_Avulsa_Holvar {

// AOwner: the calling manual-invoice screen (its rural property);
// RDprint: the host's text-printing component.
void ImpressaoNotaAvulsaHolvar(rtl::TComponent* AOwner, rdprint::TRDprint* RDprint);

// The design with a form's item line (the description apart, at 33); IPI:
// the item query reads the items' IPI rate and amount too.
ImpressaoNotaAvulsa::Layout Monta(ImpressaoComum::Tabela Item, bool IPI);

}  // namespace U_Impressao_Nota_Avulsa_Holvar
