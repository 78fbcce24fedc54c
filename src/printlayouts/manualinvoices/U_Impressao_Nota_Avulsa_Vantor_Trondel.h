#pragma once
// The manual invoice on the pre-printed form of Vantor's Trondel plant: the
// continuous form's carry-over on that plant's positions.
namespace rdprint {
class TRDprint;
}
namespace rtl {
class TComponent;
}

namespace U_Impressao_Nota_Avulsa_Vantor_Trondel {

// AOwner: the calling manual-invoice screen (the owner of the queries);
// RDprint: the host's text-printing component.
void ImpressaoNotaAvulsaVantorTrondel(rtl::TComponent* AOwner, rdprint::TRDprint* RDprint);

}  // namespace U_Impressao_Nota_Avulsa_Vantor_Trondel
