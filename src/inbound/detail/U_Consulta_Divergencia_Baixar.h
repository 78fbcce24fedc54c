#pragma once
// "Informe uma Justificativa...": the justification of settling an inbound
// note's divergences; OK only with a text.
#include "foundation/C_Filter.h"

namespace vcl {
class TMemo;
class TMenuItem;
class TPopupMenu;
}  // namespace vcl

class TF_Consulta_Divergencia_Baixar : public TFilter {
    VCL_CLASS(TF_Consulta_Divergencia_Baixar, TFilter)
public:
    explicit TF_Consulta_Divergencia_Baixar(rtl::TComponent* AOwner);

    vcl::TMemo* Memo1 = nullptr;  // at most 250 characters
    vcl::TPopupMenu* PopupMenu1 = nullptr;
    vcl::TMenuItem* Cancela1 = nullptr;  // Esc

    void B_OKClick(rtl::TObject* Sender);
    void B_CancelaClick(rtl::TObject* Sender);
};
