#pragma once
// Outbound invoices on the Tebrin firm's form (100 x 165): four
// instalments side by side, a body of 20 lines at most, the fiscal-price
// list whatever the base reduction, the NCM list on lines 82 and 83.
class TF_Nota_Faturada;

namespace U_ImpressaoNotaSaidaTebrin {

void ImpressaoNotaSaidaTebrin(TF_Nota_Faturada** F_Nota_Faturada);

}  // namespace U_ImpressaoNotaSaidaTebrin
