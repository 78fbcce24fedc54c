#pragma once
// "Detalhes Anexos": one file attached to an inbound note, the payable
// title's attachment dialog over the note's attachment list.
#include "finance/payables/U_Titulo_Pagar_Detalhe_Anexos.h"

class TF_Nota_Entrada_Detalhe_Novo;

class TF_Nota_Entrada_Detalhe_Anexos_Novo : public TF_Titulo_Pagar_Detalhe_Anexos {
    VCL_CLASS(TF_Nota_Entrada_Detalhe_Anexos_Novo, TF_Titulo_Pagar_Detalhe_Anexos)
public:
    TF_Nota_Entrada_Detalhe_Anexos_Novo(rtl::TComponent* AOwner, TF_Nota_Entrada_Detalhe_Novo* nota);
};

extern TF_Nota_Entrada_Detalhe_Anexos_Novo* F_Nota_Entrada_Detalhe_Anexos_Novo;
