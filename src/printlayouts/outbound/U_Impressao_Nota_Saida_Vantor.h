#pragma once
// Outbound invoices on the Vantor firm's form (86 x 160). A call whose
// current note belongs to the plant Selvor (company 4) or Dovrak (5) goes
// whole to the plant's layout, then ends with the silent abort.
class TF_Nota_Faturada;

namespace U_Impressao_Nota_Saida_Vantor {

void ImpressaoNotaSaidaVantor(TF_Nota_Faturada** F_Nota_Faturada);

}  // namespace U_Impressao_Nota_Saida_Vantor
