#pragma once
// "Opções": editing the freight bills of the loading list's notes, or
// generating them.
#include "foundation/C_Filter5.h"

namespace db {
class TQuery;
}
namespace vcl {
class TRadioGroup;
}

class TF_Nota_Faturada_CTRC : public TFilter5 {
    VCL_CLASS(TF_Nota_Faturada_CTRC, TFilter5)
public:
    explicit TF_Nota_Faturada_CTRC(rtl::TComponent* AOwner);

    vcl::TRadioGroup* RadioGroup1 = nullptr;  // "Editar CTRC" / "Gerar CTRC"
    db::TQuery* Q_FreteCTRC = nullptr;

    void SpeedButton2Click(rtl::TObject* Sender);
};

extern TF_Nota_Faturada_CTRC* F_Nota_Faturada_CTRC;
