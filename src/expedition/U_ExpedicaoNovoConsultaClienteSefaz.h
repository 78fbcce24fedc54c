#pragma once
// The customers' registry check before a loading list is released for
// expedition.
#include "expedition/C_ConsultaClienteSefaz.h"

class TF_ExpedicaoNovoConsultaClienteSefaz : public TF_ConsultaClienteSefaz {
    VCL_CLASS(TF_ExpedicaoNovoConsultaClienteSefaz, TF_ConsultaClienteSefaz)
public:
    explicit TF_ExpedicaoNovoConsultaClienteSefaz(rtl::TComponent* AOwner)
        : TF_ConsultaClienteSefaz(AOwner, TModo::Expedicao) {}
};

extern TF_ExpedicaoNovoConsultaClienteSefaz* F_ExpedicaoNovoConsultaClienteSefaz;
