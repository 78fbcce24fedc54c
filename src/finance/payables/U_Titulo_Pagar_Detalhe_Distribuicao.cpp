// The financial distribution of the payable title.
#include "finance/payables/U_Titulo_Pagar_Detalhe.h"

void TF_Titulo_Pagar_Detalhe::Verifica_Rateio() {}
void TF_Titulo_Pagar_Detalhe::GeraCustoTituloPagar() {}
void TF_Titulo_Pagar_Detalhe::LayoutDistribuicao() {}
