#pragma once
// The manual invoice on the Wolmek firm's form: its products and its
// services in two areas of the page, both carried over to further pages,
// the services' ISS and the income tax withheld on them; the Zendor, Tebrin
// and Velquin forms hand the firm's company 3 to it.
namespace rdprint {
class TRDprint;
}
namespace rtl {
class TComponent;
}

namespace U_Impressao_Nota_Avulsa_Wolmek {

// AOwner: the calling manual-invoice screen (the owner of the queries);
// RDprint: the host's text-printing component.
void ImpressaoNotaAvulsaWolmek(rtl::TComponent* AOwner, rdprint::TRDprint* RDprint);

}  // namespace U_Impressao_Nota_Avulsa_Wolmek
