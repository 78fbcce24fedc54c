#pragma once
// The manual invoice on the Parvel firm's form: the product items in their
// area from line 25, the service items in theirs from line 39, each carried
// over to further pages with its own sum; the job proposed as a preview
// whose print button is inactive, and a note marked printed only when the
// user switched the preview off in the set-up.
namespace rdprint {
class TRDprint;
}
namespace rtl {
class TComponent;
}

namespace U_Impressao_Nota_Avulsa_Parvel {

// AOwner: the calling manual-invoice screen; RDprint: the host's
// text-printing component.
void ImpressaoNotaAvulsaParvel(rtl::TComponent* AOwner, rdprint::TRDprint* RDprint);

}  // namespace U_Impressao_Nota_Avulsa_Parvel
