#pragma once
// The manual invoice on the Bromvik form of the Brastel group: no titles,
// codes or number printed, 19 item lines a page under the full header, the
// ISS base and tax; every note printed for the first time is numbered.
// Reached through the Brastel layout's company dispatch.
namespace rdprint {
class TRDprint;
}
namespace rtl {
class TComponent;
}

namespace U_Impressao_Nota_Avulsa_Bromvik {

void ImpressaoNotaAvulsaBromvik(rtl::TComponent* AOwner, rdprint::TRDprint* RDprint);

}  // namespace U_Impressao_Nota_Avulsa_Bromvik
