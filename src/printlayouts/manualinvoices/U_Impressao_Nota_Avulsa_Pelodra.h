#pragma once
// The manual invoice on the Pelodra form of the Brastel group: products
// from line 21, services in their own area from line 33, the services' ISS
// and total, and the retentions table; every note printed for the first
// time is numbered. Reached through the Brastel layout's company dispatch.
namespace rdprint {
class TRDprint;
}
namespace rtl {
class TComponent;
}

namespace U_Impressao_Nota_Avulsa_Pelodra {

void ImpressaoNotaAvulsaPelodra(rtl::TComponent* AOwner, rdprint::TRDprint* RDprint);

}  // namespace U_Impressao_Nota_Avulsa_Pelodra
