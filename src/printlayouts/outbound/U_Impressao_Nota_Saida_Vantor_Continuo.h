#pragma once
// Outbound invoices on the Vantor firm's continuous form (88 x 165 at
// eight lines per inch): a note continues on further pages; the amount in
// words, four instalments, the freight line (its ICMS when the issuing
// company is in "MS"), the fiscal prices. Companies 4 and 5 print on their
// plants' forms.
class TF_Nota_Faturada;

namespace U_Impressao_Nota_Saida_Vantor_Continuo {

void ImpressaoNotaSaidaVantorContinuo(TF_Nota_Faturada** F_Nota_Faturada);

}  // namespace U_Impressao_Nota_Saida_Vantor_Continuo
