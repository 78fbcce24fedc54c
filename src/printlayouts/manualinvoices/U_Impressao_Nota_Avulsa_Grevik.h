#pragma once
// The manual invoice on the Grevik firm's form, confirmed through the
// manual-invoice screen's print dialog: the items and the body observation
// in one area of 17 lines that carries over to further pages (16 after
// "DE TRANSPORTE"), the header and the stub on every page.
namespace rdprint {
class TRDprint;
}
namespace rtl {
class TComponent;
}

namespace U_Impressao_Nota_Avulsa_Grevik {

// AOwner: the calling manual-invoice screen (the owner of the queries);
// RDprint: the host's text-printing component.
void ImpressaoNotaAvulsaGrevik(rtl::TComponent* AOwner, rdprint::TRDprint* RDprint);

}  // namespace U_Impressao_Nota_Avulsa_Grevik
