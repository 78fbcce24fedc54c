#pragma once
// The return invoice of Fentira: no print dialog but the printer set-up,
// the inbound invoice's own number, the returned invoices' discounts among
// the items and at most 13 rows on the form.
namespace rdprint {
class TRDprint;
}
namespace rtl {
class TComponent;
}

namespace ImpressaoNotaDevolucao {
struct Layout;
}

namespace U_ImpressaoNotaDevolucaoFentira {

void ImpressaoNotaDevolucaoFentira(rtl::TComponent* Tela, rdprint::TRDprint* RDprint);

// The layout, which Grevik's starts from.
const ImpressaoNotaDevolucao::Layout& LayoutFentira();

}  // namespace U_ImpressaoNotaDevolucaoFentira
