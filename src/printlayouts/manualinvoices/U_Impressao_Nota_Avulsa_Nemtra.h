#pragma once
// The manual invoice on the Nemtra firm's short form (66 by 96): the Nemtra
// Norte design with 14 item lines a page in comp12 and six-digit numbers.
namespace rdprint {
class TRDprint;
}
namespace rtl {
class TComponent;
}

namespace U_Impressao_Nota_Avulsa_Nemtra {

// AOwner: the calling manual-invoice screen (the owner of the queries);
// RDprint: the host's text-printing component.
void ImpressaoNotaAvulsaNemtra(rtl::TComponent* AOwner, rdprint::TRDprint* RDprint);

}  // namespace U_Impressao_Nota_Avulsa_Nemtra
