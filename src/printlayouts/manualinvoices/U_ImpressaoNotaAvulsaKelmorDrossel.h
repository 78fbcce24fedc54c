#pragma once
// The manual invoice on the Kelmor Drossel firm's long form: the amount in
// words, seven titles, and the items carried over to further pages.
namespace rdprint {
class TRDprint;
}
namespace rtl {
class TComponent;
}

namespace U_ImpressaoNotaAvulsaKelmorDrossel {

// AOwner: the calling manual-invoice screen (the owner of the queries);
// RDprint: the host's text-printing component.
void ImpressaoNotaAvulsaKelmorDrossel(rtl::TComponent* AOwner, rdprint::TRDprint* RDprint);

}  // namespace U_ImpressaoNotaAvulsaKelmorDrossel
