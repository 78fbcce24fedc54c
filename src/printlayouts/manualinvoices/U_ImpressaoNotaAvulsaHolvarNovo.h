#pragma once
// The manual invoice on the Holvar firm's new form: the Holvar routine with
// an item line that carries the IPI rate and amount.
namespace rdprint {
class TRDprint;
}
namespace rtl {
class TComponent;
}

namespace U_ImpressaoNotaAvulsaHolvarNovo {

// AOwner: the calling manual-invoice screen (its rural property);
// RDprint: the host's text-printing component.
void ImpressaoNotaAvulsaHolvarNovo(rtl::TComponent* AOwner, rdprint::TRDprint* RDprint);

}  // namespace U_ImpressaoNotaAvulsaHolvarNovo
