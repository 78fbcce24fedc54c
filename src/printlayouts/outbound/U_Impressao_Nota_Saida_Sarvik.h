#pragma once
// The Sarvik firm's invoice form: 96 x 175 at eight lines per inch after
// the printer set-up, the number the note carries, two instalments a line,
// 20 rows a page, the NCM list one a line, the footer on every page.
class TF_Nota_Faturada;

namespace U_Impressao_Nota_Saida_Sarvik {

void ImpressaoNotaSaidaSarvik(TF_Nota_Faturada** F);

}  // namespace U_Impressao_Nota_Saida_Sarvik
