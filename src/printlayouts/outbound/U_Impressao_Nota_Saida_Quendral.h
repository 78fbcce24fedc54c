#pragma once
// Outbound invoices on the Quendral firm's form (66 x 166, after the print
// dialog): the observations word-wrapped to 61 characters below the items,
// and a tax area with either the ICMS summary by operation nature or the
// freight-service block; the whole selection in one job, every note
// recorded as printed.
class TF_Nota_Faturada;

namespace U_Impressao_Nota_Saida_Quendral {

void ImpressaoNotaSaidaQuendral(TF_Nota_Faturada** F_Nota_Faturada);

}  // namespace U_Impressao_Nota_Saida_Quendral
