#pragma once
// Holvar's newer invoice form: the older form's frame with the print
// manager on, the property's own tax number and IPI columns in the rows.
class TF_Nota_Faturada;

namespace U_ImpressaoNotaSaidaHolvarNovo {

void ImpressaoNotaSaidaHolvarNovo(TF_Nota_Faturada** F);

}  // namespace U_ImpressaoNotaSaidaHolvarNovo
