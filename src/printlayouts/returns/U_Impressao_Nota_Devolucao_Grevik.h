#pragma once
// The return invoice of Grevik: Fentira's rows on a form that continues
// long returns on further pages (17 rows, then 16 after the carried total),
// and names the returned invoices at the foot of the last page.
namespace rdprint {
class TRDprint;
}
namespace rtl {
class TComponent;
}

namespace U_Impressao_Nota_Devolucao_Grevik {

void ImpressaoNotaDevolucaoGrevik(rtl::TComponent* Tela, rdprint::TRDprint* RDprint);
}  // namespace U_Impressao_Nota_Devolucao_Grevik
