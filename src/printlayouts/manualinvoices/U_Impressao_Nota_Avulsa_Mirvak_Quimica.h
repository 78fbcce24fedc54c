#pragma once
// The manual invoice on the form of Mirvak's company 6 (Mirvak Quimica),
// reached only through the Mirvak form's company dispatch: the Mirvak items
// area with 13 item lines a first page and 12 a further one, every item
// priced, the ICMS observations by the customer's decree regime, and the
// due dates on a line of their own.
namespace rdprint {
class TRDprint;
}
namespace rtl {
class TComponent;
}

namespace U_Impressao_Nota_Avulsa_Mirvak_Quimica {

// AOwner: the calling manual-invoice screen (the owner of the queries);
// RDprint: the host's text-printing component.
void ImpressaoNotaAvulsaMirvakQuimica(rtl::TComponent* AOwner, rdprint::TRDprint* RDprint);

}  // namespace U_Impressao_Nota_Avulsa_Mirvak_Quimica
