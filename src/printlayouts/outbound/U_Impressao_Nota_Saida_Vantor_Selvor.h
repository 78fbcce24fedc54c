#pragma once
// Outbound invoices on the form of the Vantor plant Selvor (company 4,
// 96 x 150): two columns of instalments, a delivery stub with the note's
// products.
class TF_Nota_Faturada;

namespace U_Impressao_Nota_Saida_Vantor_Selvor {

void ImpressaoNotaSaidaVantorSelvor(TF_Nota_Faturada** F_Nota_Faturada);

}  // namespace U_Impressao_Nota_Saida_Vantor_Selvor
