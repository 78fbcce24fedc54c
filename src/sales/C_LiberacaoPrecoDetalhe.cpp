#include "sales/C_LiberacaoPrecoDetalhe.h"

TCF_LiberacaoPrecoDetalhe::TCF_LiberacaoPrecoDetalhe(rtl::TComponent* AOwner) : TF_DetailGrid5(AOwner) {
    SetCaption("Detalhes da Liberação de Preço");
}
