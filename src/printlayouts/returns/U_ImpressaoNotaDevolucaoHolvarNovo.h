#pragma once
// The new return invoice of Holvar: the Holvar layout with an item line
// that also prints the returned item's IPI rate and value.
namespace rdprint {
class TRDprint;
}
namespace rtl {
class TComponent;
}

namespace U_ImpressaoNotaDevolucaoHolvarNovo {

void ImpressaoNotaDevolucaoHolvarNovo(rtl::TComponent* Tela, rdprint::TRDprint* RDprint);
}  // namespace U_ImpressaoNotaDevolucaoHolvarNovo
