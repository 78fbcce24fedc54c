#pragma once
// The manual invoice on the pre-printed form of the Vantor firm; a
// selection whose highest company is 4 or 5 prints on that plant's form.
namespace rdprint {
class TRDprint;
}
namespace rtl {
class TComponent;
}

namespace U_Impressao_Nota_Avulsa_Vantor {

// AOwner: the calling manual-invoice screen (the owner of the queries);
// RDprint: the host's text-printing component.
void ImpressaoNotaAvulsaVantor(rtl::TComponent* AOwner, rdprint::TRDprint* RDprint);

}  // namespace U_Impressao_Nota_Avulsa_Vantor
