#include "inbound/detail/U_Nota_Entrada_Detalhe_Anexos_Novo.h"

#include "inbound/detail/U_Nota_Entrada_Detalhe_Novo.h"

TF_Nota_Entrada_Detalhe_Anexos_Novo* F_Nota_Entrada_Detalhe_Anexos_Novo = nullptr;

TF_Nota_Entrada_Detalhe_Anexos_Novo::TF_Nota_Entrada_Detalhe_Anexos_Novo(rtl::TComponent* AOwner,
                                                                         TF_Nota_Entrada_Detalhe_Novo* nota)
    : TF_Titulo_Pagar_Detalhe_Anexos(AOwner, nota->DS_NotaEntradaAnexos, "F_Nota_Entrada_Detalhe_Anexos_Novo",
                                     "Detalhes Anexos") {
    F_Nota_Entrada_Detalhe_Anexos_Novo = this;
    ClearOnFree(F_Nota_Entrada_Detalhe_Anexos_Novo);
}
