#pragma once
// The duplicatas of the invoiced-notes screen on Corvane's pre-printed form.
class TF_Nota_Faturada;

namespace U_Impressao_Duplicata_Corvane {

// F_Nota_Faturada: the screen's form variable, its key lists filled.
void ImpressaoDuplicataCorvane(TF_Nota_Faturada** F_Nota_Faturada);

}  // namespace U_Impressao_Duplicata_Corvane
