#pragma once
// The Oskel firm's invoice form: 66 x 96 at six lines per inch on the
// printer port of each note's billing type, the number the note carries,
// 13 rows a sheet, the notice of its service category in place of the
// fiscal prices, the stub on every sheet.
class TF_Nota_Faturada;

namespace U_Impressao_Nota_Saida_Oskel {

void ImpressaoNotaSaidaOskel(TF_Nota_Faturada** F);

}  // namespace U_Impressao_Nota_Saida_Oskel
