#pragma once
// The Parvel firm's invoice form: 72 x 83 at six lines per inch on the
// printer port of each note's billing type, the number the note carries,
// three instalments a line, 11 rows a sheet, the ICMS line of a public-body
// sale or of the reduced bases, the stub at line 69 on every sheet.
class TF_Nota_Faturada;

namespace U_Impressao_Nota_Saida_Parvel {

void ImpressaoNotaSaidaParvel(TF_Nota_Faturada** F);

}  // namespace U_Impressao_Nota_Saida_Parvel
