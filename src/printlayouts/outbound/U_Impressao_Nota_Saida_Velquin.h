#pragma once
// Outbound invoices on the Velquin firm's form (100 x 165): four
// instalments side by side, a body of 20 lines at most, the loading list's
// driver in the carrier box, the fiscal-price list under the footer.
class TF_Nota_Faturada;

namespace U_Impressao_Nota_Saida_Velquin {

void ImpressaoNotaSaidaVelquin(TF_Nota_Faturada** F_Nota_Faturada);

}  // namespace U_Impressao_Nota_Saida_Velquin
