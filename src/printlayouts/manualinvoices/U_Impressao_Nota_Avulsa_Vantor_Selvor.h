#pragma once
// The manual invoice on the pre-printed form of Vantor's Selvor plant, also
// the form the firm's other layouts hand a selection of company 4 to.
namespace rdprint {
class TRDprint;
}
namespace rtl {
class TComponent;
}
namespace ImpressaoNotaAvulsa {
struct Layout;
}

namespace U_Impressao_Nota_Avulsa_Vantor_Selvor {

// AOwner: the calling manual-invoice screen (the owner of the queries);
// RDprint: the host's text-printing component.
void ImpressaoNotaAvulsaVantorSelvor(rtl::TComponent* AOwner, rdprint::TRDprint* RDprint);

// The form's layout, which its sister plants' forms start from.
const ImpressaoNotaAvulsa::Layout& Formulario();

}  // namespace U_Impressao_Nota_Avulsa_Vantor_Selvor
