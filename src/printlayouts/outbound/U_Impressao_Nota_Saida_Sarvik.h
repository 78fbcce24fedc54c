#pragma once
// The Sarvik firm's invoice form: 96 x 175 at eight lines per inch after
// the printer set-up, the number the note carries, two instalments a line,
// 20 rows a page, the NCM list one a line, the footer on every page.
#include "printlayouts/common/ImpressaoComum.h"

class TF_Nota_Faturada;

namespace U_Impressao_Nota_Saida_Sarvik {

void ImpressaoNotaSaidaSarvik(TF_Nota_Faturada** F);

// What its manual invoices print on the same form: the header but the tax
// number and the time, and the stub (trade name, plate, number).
ImpressaoComum::Tabela CabecalhoSarvik();
ImpressaoComum::Tabela CanhotoSarvik();

}  // namespace U_Impressao_Nota_Saida_Sarvik
