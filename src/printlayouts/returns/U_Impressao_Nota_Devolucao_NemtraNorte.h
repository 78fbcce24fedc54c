#pragma once
// The return invoice of Nemtra Norte: the reference layout on a form of 66
// lines by 166 columns, the items led by their product code.
namespace rdprint {
class TRDprint;
}
namespace rtl {
class TComponent;
}

namespace U_Impressao_Nota_Devolucao_NemtraNorte {

void ImpressaoNotaDevolucaoNemtraNorte(rtl::TComponent* Tela, rdprint::TRDprint* RDprint);
}  // namespace U_Impressao_Nota_Devolucao_NemtraNorte
