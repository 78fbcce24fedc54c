#pragma once
// The Mirvak firm's invoice forms: its own (66 x 96 at six lines per inch,
// the printer port by billing type, 14 rows on the first sheet) and its
// company 6's (66 x 166 through the print manager after the print dialog,
// 15 rows, IPI columns and the due dates). Both keep the number the note
// carries and continue a long note on further sheets.
class TF_Nota_Faturada;

namespace U_Impressao_Nota_Saida_Mirvak {

// A selection whose current note is of company 6 goes whole to that
// company's form and the call ends in the silent abort.
void ImpressaoNotaSaidaMirvak(TF_Nota_Faturada** F);
void ImpressaoNotaSaidaMirvakEmpresa6(TF_Nota_Faturada** F);

}  // namespace U_Impressao_Nota_Saida_Mirvak
