#pragma once
// The Vantor firm's continuous-form entry: the Selvor form for company 4, the
// Dovrak form for every other company.
namespace rdprint {
class TRDprint;
}
namespace rtl {
class TComponent;
}

namespace U_Impressao_Nota_Devolucao_Vantor_Continuo {

// Tela: the calling return screen (the owner of the queries); RDprint: the
// host's text-printing component.
void ImpressaoNotaDevolucaoVantorContinuo(rtl::TComponent* Tela, rdprint::TRDprint* RDprint);

}  // namespace U_Impressao_Nota_Devolucao_Vantor_Continuo
