#pragma once
// The manual invoice on the Sarvik firm's form (96 x 175 at eight lines per
// inch, after the print dialog): the Parvel form's products and services
// areas at Sarvik's places, the ICMS observations as empty rows among the
// products and then in full after the body observation, two instalments a
// line, the stub on every page.
namespace rdprint {
class TRDprint;
}
namespace rtl {
class TComponent;
}

namespace U_Impressao_Nota_Avulsa_Sarvik {

// AOwner: the calling manual-invoice screen; RDprint: the host's
// text-printing component.
void ImpressaoNotaAvulsaSarvik(rtl::TComponent* AOwner, rdprint::TRDprint* RDprint);

}  // namespace U_Impressao_Nota_Avulsa_Sarvik
