#pragma once
// The manual invoice on the Lomeva firm's form, in condensed type, without
// dialog or set-up: every selected note whatever its origin, the
// customer's own address, the titles two a line, the items and the ICMS
// groups' observations of one query carried over at 14 lines a page; each
// note marked printed (with form control also series "U"), also when
// printed before.
namespace rdprint {
class TRDprint;
}
namespace rtl {
class TComponent;
}

namespace U_Impressao_Nota_Avulsa_Lomeva {

// AOwner: the calling manual-invoice screen; RDprint: the host's
// text-printing component.
void ImpressaoNotaAvulsaLomeva(rtl::TComponent* AOwner, rdprint::TRDprint* RDprint);

}  // namespace U_Impressao_Nota_Avulsa_Lomeva
