#pragma once
// The Grevik firm's invoice form: after the print dialog, 66 x 160 at six
// lines per inch, the number the note carries, 17 rows a sheet (the lines
// of a body observation each a row), the ICMS summary or, for a customer
// without a state, the contract and the order's note, the stub on every
// sheet, every note recorded as printed.
class TF_Nota_Faturada;

namespace U_Impressao_Nota_Saida_Grevik {

void ImpressaoNotaSaidaGrevik(TF_Nota_Faturada** F);

}  // namespace U_Impressao_Nota_Saida_Grevik
