#pragma once
// The return invoice of Holvar: the form number drawn and written back
// before the page, the rural property of the inbound invoice, continued
// pages of 19 rows (18 after the carried total).
#include <string>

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
// The plant's fiscal-post line of its forms (this one and the manual
// invoice's): "CODIGO DO POSTO FISCAL: " and the plant's code, set as
// CodigoPostoFiscal of section Holvar in impressao.ini, PadraoPostoFiscal
// while the plant has not set it. Read at each print.
std::string PostoFiscal();
inline constexpr const char* PadraoPostoFiscal = "0000";

}  // namespace U_Impressao_Nota_Devolucao_Holvar
