// The payment modalities and the payee of the payable title.
#include "finance/payables/U_Titulo_Pagar_Detalhe.h"

void TF_Titulo_Pagar_Detalhe::ExibeTipoFavorecido(const std::string&) {}
