#pragma once
// The manual invoice on the pre-printed form of the Fentira firm.
namespace rdprint {
class TRDprint;
}
namespace rtl {
class TComponent;
}

namespace U_ImpressaoNotaAvulsaFentira {

// AOwner: the calling manual-invoice screen (the owner of the queries);
// RDprint: the host's text-printing component.
void ImpressaoNotaAvulsaFentira(rtl::TComponent* AOwner, rdprint::TRDprint* RDprint);

}  // namespace U_ImpressaoNotaAvulsaFentira
