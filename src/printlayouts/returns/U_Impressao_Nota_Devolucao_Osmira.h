#pragma once
// The return invoice of Osmira: the family's reference layout, a page of
// 72 lines by 170 columns, the tax summary at the foot; a return of more
// items than the form's 13 item lines continues on further pages.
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

// The layout, which the members of the family start from: its steps on
// one page, each member stating its own continued pages.
const ImpressaoNotaDevolucao::Layout& LayoutOsmira();

}  // namespace U_Impressao_Nota_Devolucao_Osmira
