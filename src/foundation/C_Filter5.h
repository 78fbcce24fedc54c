#pragma once
// Base of the newer OK/Cancel parameter dialogs: OK posts the pending edit
// and closes with the OK result, Cancel with the Cancel result.
#include "foundation/C_Global_Form5.h"

namespace vcl {
class TSpeedButton;
}

class TFilter5 : public TF_Global_Form5 {
    VCL_CLASS(TFilter5, TF_Global_Form5)
public:
    explicit TFilter5(rtl::TComponent* AOwner);

    vcl::TSpeedButton* SpeedButton2 = nullptr;  // OK
    vcl::TSpeedButton* SpeedButton1 = nullptr;  // Cancel

    void SpeedButton2Click(rtl::TObject* Sender);
    void SpeedButton1Click(rtl::TObject* Sender);
    void FormKeyPress(rtl::TObject* Sender, char32_t& Key);
};
