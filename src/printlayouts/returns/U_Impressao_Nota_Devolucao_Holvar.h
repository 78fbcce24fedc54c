#pragma once
// The return invoice of Holvar: the form number drawn and written back
// before the page, the rural property of the inbound invoice, continued
// pages of 19 rows (18 after the carried total).
namespace rdprint {
class TRDprint;
}
namespace rtl {
class TComponent;
}
namespace ImpressaoNotaDevolucao {
struct Layout;
}

namespace U_Impressao_Nota_Devolucao_Holvar {

void ImpressaoNotaDevolucaoHolvar(rtl::TComponent* Tela, rdprint::TRDprint* RDprint);

// The layout, which the new layout changes in its item line only.
const ImpressaoNotaDevolucao::Layout& LayoutHolvar();
// The plant's fiscal-post code printed at the foot of every page.
extern const char* const CodigoPostoFiscal;

}  // namespace U_Impressao_Nota_Devolucao_Holvar
