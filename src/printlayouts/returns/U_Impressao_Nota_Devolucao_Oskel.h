#pragma once
// The return invoice of Oskel: its own form number (the company's greatest
// series-6 invoice number plus one), the items continued over further pages.
namespace rdprint {
class TRDprint;
}
namespace rtl {
class TComponent;
}

namespace U_Impressao_Nota_Devolucao_Oskel {

// Tela: the calling return screen (the owner of the queries); RDprint: the
// host's text-printing component.
void ImpressaoNotaDevolucaoOskel(rtl::TComponent* Tela, rdprint::TRDprint* RDprint);

}  // namespace U_Impressao_Nota_Devolucao_Oskel
