#pragma once
// The duplicatas of the invoiced-notes screen on Brastel's pre-printed form.
class TF_Nota_Faturada;

namespace U_Impressao_Duplicata_Brastel {

// F_Nota_Faturada: the screen's form variable, its key lists filled.
void ImpressaoDuplicataBrastel(TF_Nota_Faturada** F_Nota_Faturada);

}  // namespace U_Impressao_Duplicata_Brastel
