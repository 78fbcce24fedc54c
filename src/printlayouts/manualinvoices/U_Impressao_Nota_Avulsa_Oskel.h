#pragma once
// The manual invoice on the Oskel firm's form: the Grevik items area with 10
// item lines a first page and 9 a further one, the step after each item,
// no set-up dialog; the body observation on two fixed lines.
namespace rdprint {
class TRDprint;
}
namespace rtl {
class TComponent;
}

namespace U_Impressao_Nota_Avulsa_Oskel {

// AOwner: the calling manual-invoice screen (the owner of the queries);
// RDprint: the host's text-printing component.
void ImpressaoNotaAvulsaOskel(rtl::TComponent* AOwner, rdprint::TRDprint* RDprint);

}  // namespace U_Impressao_Nota_Avulsa_Oskel
