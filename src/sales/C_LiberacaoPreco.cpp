#include "sales/C_LiberacaoPreco.h"

TCF_LiberacaoPreco::TCF_LiberacaoPreco(rtl::TComponent* AOwner) : TF_EntryGrid5(AOwner) {
    SetCaption("Liberação de Preço");
}
