#pragma once
// Outbound invoices on the Zendor firm's form (100 x 165): four
// instalments side by side, a body of 20 lines at most, the ICMS summary
// on the right of the fiscal block, the classifications on lines 85 and 86.
class TF_Nota_Faturada;

namespace U_Impressao_Nota_Saida_Zendor {

void ImpressaoNotaSaidaZendor(TF_Nota_Faturada** F_Nota_Faturada);

}  // namespace U_Impressao_Nota_Saida_Zendor
