#pragma once
// The return invoice of Vantor's Bexlun plant: the Selvor or Dovrak form for
// companies 4 and 5; for the others its own form, continued over as many
// pages as the rows need.
namespace rdprint {
class TRDprint;
}
namespace rtl {
class TComponent;
}

namespace U_Impressao_Nota_Devolucao_Vantor_Bexlun {

// Tela: the calling return screen (the owner of the queries); RDprint: the
// host's text-printing component.
void ImpressaoNotaDevolucaoVantorBexlun(rtl::TComponent* Tela, rdprint::TRDprint* RDprint);

}  // namespace U_Impressao_Nota_Devolucao_Vantor_Bexlun
