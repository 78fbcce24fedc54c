#pragma once
// The customers' registry check before a loading list is billed.
#include "expedition/C_ConsultaClienteSefaz.h"

class TF_FaturamentoConsultaClienteSefaz : public TF_ConsultaClienteSefaz {
    VCL_CLASS(TF_FaturamentoConsultaClienteSefaz, TF_ConsultaClienteSefaz)
public:
    explicit TF_FaturamentoConsultaClienteSefaz(rtl::TComponent* AOwner)
        : TF_ConsultaClienteSefaz(AOwner, TModo::Faturamento) {}
};

extern TF_FaturamentoConsultaClienteSefaz* F_FaturamentoConsultaClienteSefaz;
