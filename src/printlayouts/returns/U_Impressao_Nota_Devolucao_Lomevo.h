#pragma once
// The return invoice of Lomevo: a form of 66 lines by 140 columns printed at
// once, the items continued on further pages, the inbound invoice's number
// in its last six characters.
namespace rdprint {
class TRDprint;
}
namespace rtl {
class TComponent;
}

namespace U_Impressao_Nota_Devolucao_Lomevo {

// Tela: the calling return screen (the owner of the queries); RDprint: the
// host's text-printing component.
void ImpressaoNotaDevolucaoLomevo(rtl::TComponent* Tela, rdprint::TRDprint* RDprint);

}  // namespace U_Impressao_Nota_Devolucao_Lomevo
