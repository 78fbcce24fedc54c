#pragma once
// The return invoice of Osmira: the family's reference layout, a page of
// 72 lines by 170 columns, every item on the one page, the tax summary at
// the foot.
namespace rdprint {
class TRDprint;
}
namespace rtl {
class TComponent;
}
namespace ImpressaoNotaDevolucao {
struct Layout;
}

namespace U_Impressao_Nota_Devolucao_Osmira {

// Tela: the calling return screen (the owner of the queries); RDprint: the
// host's text-printing component.
void ImpressaoNotaDevolucaoOsmira(rtl::TComponent* Tela, rdprint::TRDprint* RDprint);

// The layout, which the members of the family start from.
const ImpressaoNotaDevolucao::Layout& LayoutOsmira();

}  // namespace U_Impressao_Nota_Devolucao_Osmira
