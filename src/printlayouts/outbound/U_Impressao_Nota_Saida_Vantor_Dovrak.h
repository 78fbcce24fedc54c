#pragma once
// Outbound invoices on the form of the Vantor plant Dovrak (company 5,
// 96 x 150): four instalments and a one-line stub.
class TF_Nota_Faturada;

namespace U_Impressao_Nota_Saida_Vantor_Dovrak {

void ImpressaoNotaSaidaVantorDovrak(TF_Nota_Faturada** F_Nota_Faturada);

}  // namespace U_Impressao_Nota_Saida_Vantor_Dovrak
