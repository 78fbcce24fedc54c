#pragma once
// Outbound invoices on the form of the Vantor firm's Trondel plant (88 x
// 165 at eight lines per inch): a note continues on further pages after 24
// body lines; nine instalments in two columns, no amount in words and no
// freight line. Companies 4 and 5 print on their plants' forms.
class TF_Nota_Faturada;

namespace U_Impressao_Nota_Saida_Vantor_Trondel {

void ImpressaoNotaSaidaVantorTrondel(TF_Nota_Faturada** F_Nota_Faturada);

}  // namespace U_Impressao_Nota_Saida_Vantor_Trondel
