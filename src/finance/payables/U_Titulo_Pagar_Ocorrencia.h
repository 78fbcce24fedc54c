/*
 * Declares the form that shows an observation; the memo is public so that callers can fill it.
 */
#pragma once
// "Observação": an occurrence's observation, read only.
#include "foundation/C_Form.h"

namespace vcl {
class TMemo;
}

class TF_Titulo_Pagar_Ocorrencia : public TF_Single_Form {
    VCL_CLASS(TF_Titulo_Pagar_Ocorrencia, TF_Single_Form)
public:
    explicit TF_Titulo_Pagar_Ocorrencia(rtl::TComponent* AOwner);

    vcl::TMemo* mObservacao = nullptr;
};
