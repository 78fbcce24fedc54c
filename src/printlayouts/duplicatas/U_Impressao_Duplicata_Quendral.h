#pragma once
// The duplicatas of the invoiced-notes screen on Quendral's pre-printed form.
class TF_Nota_Faturada;

namespace U_Impressao_Duplicata_Quendral {

// F_Nota_Faturada: the screen's form variable, its key lists filled.
void ImpressaoDuplicataQuendral(TF_Nota_Faturada** F_Nota_Faturada);

}  // namespace U_Impressao_Duplicata_Quendral
