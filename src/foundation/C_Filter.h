#pragma once
// Base of the older OK/Cancel parameter dialogs: both buttons only close the
// dialog; a descendant does its work in its own OK handler and reports
// success by its own means.
#include "foundation/C_Global_Form.h"

namespace vcl {
class TSpeedButton;
}

class TFilter : public TF_Global_Form {
    VCL_CLASS(TFilter, TF_Global_Form)
public:
    explicit TFilter(rtl::TComponent* AOwner);

    vcl::TSpeedButton* B_OK = nullptr;
    vcl::TSpeedButton* B_Cancela = nullptr;

    void B_OKClick(rtl::TObject* Sender);
    void B_CancelaClick(rtl::TObject* Sender);
    void FormKeyPress(rtl::TObject* Sender, char32_t& Key);
};
