#include "printlayouts/returns/U_Impressao_Nota_Devolucao_Vantor_Continuo.h"

#include "printlayouts/returns/EsqueletoVantor.h"

namespace U_Impressao_Nota_Devolucao_Vantor_Continuo {

void ImpressaoNotaDevolucaoVantorContinuo(rtl::TComponent* Tela, rdprint::TRDprint* RDprint) {
    EsqueletoVantor::Despacha(EsqueletoVantor::Chamador::Continuo, Tela, RDprint);
}

}  // namespace U_Impressao_Nota_Devolucao_Vantor_Continuo
