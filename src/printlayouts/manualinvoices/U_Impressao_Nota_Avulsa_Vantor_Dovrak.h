#pragma once
// The manual invoice on the pre-printed form of Vantor's Dovrak plant, also
// the form the firm's other layouts hand a selection of company 5 to.
namespace rdprint {
class TRDprint;
}
namespace rtl {
class TComponent;
}

namespace U_Impressao_Nota_Avulsa_Vantor_Dovrak {

// AOwner: the calling manual-invoice screen (the owner of the queries);
// RDprint: the host's text-printing component.
void ImpressaoNotaAvulsaVantorDovrak(rtl::TComponent* AOwner, rdprint::TRDprint* RDprint);

}  // namespace U_Impressao_Nota_Avulsa_Vantor_Dovrak
