#pragma once
// The price release edit base: the record edit base captioned for releases.
#include "foundation/C_DetailGrid5.h"

class TCF_LiberacaoPrecoDetalhe : public TF_DetailGrid5 {
    VCL_CLASS(TCF_LiberacaoPrecoDetalhe, TF_DetailGrid5)
public:
    explicit TCF_LiberacaoPrecoDetalhe(rtl::TComponent* AOwner);
};
