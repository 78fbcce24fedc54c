#pragma once
// Outbound invoices on the Nemtra Norte plant's form: the Nemtra form laid
// out 166 columns wide in the default pitch, after the component's set-up;
// numbers always with six places; the instalments' due dates for orders
// paid by a species of type "CO".
class TF_Nota_Faturada;

namespace U_Impressao_Nota_Saida_NemtraNorte {

void ImpressaoNotaSaidaNemtraNorte(TF_Nota_Faturada** F_Nota_Faturada);

}  // namespace U_Impressao_Nota_Saida_NemtraNorte
