#pragma once
// Outbound invoices on the form of the Vantor firm's Bexlun plant (88 x
// 165 at eight lines per inch): a note continues on further pages; the
// amount in words, six instalments, the freight sentence, the number a
// third time on the last page. Companies 4 and 5 print on their plants'
// forms.
class TF_Nota_Faturada;

namespace U_Impressao_Nota_Saida_Vantor_Bexlun {

void ImpressaoNotaSaidaVantorBexlun(TF_Nota_Faturada** F_Nota_Faturada);

}  // namespace U_Impressao_Nota_Saida_Vantor_Bexlun
