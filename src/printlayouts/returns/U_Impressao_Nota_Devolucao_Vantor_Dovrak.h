#pragma once
// The return invoice on the pre-printed form of Vantor's Dovrak plant.
namespace rdprint {
class TRDprint;
}
namespace rtl {
class TComponent;
}

namespace U_Impressao_Nota_Devolucao_Vantor_Dovrak {

// Tela: the calling return screen (the owner of the queries); RDprint: the
// host's text-printing component. Also the plant form the firm's general
// layouts hand their run to.
void ImpressaoNotaDevolucaoVantorDovrak(rtl::TComponent* Tela, rdprint::TRDprint* RDprint);

}  // namespace U_Impressao_Nota_Devolucao_Vantor_Dovrak
