/*
 * Adds OK and Cancela buttons to the toolbar inherited from TF_Global_Form5; each ends a modal
 * dialog with its own result, which the caller reads from ShowModal.
 */
#include "foundation/C_Filter5.h"

#include "foundation/detail/BaseForms.h"
#include "vcl/Builder.h"
#include "vcl/ComCtrls.h"
#include "vcl/StdCtrls.h"

using vcl::Make;

TFilter5::TFilter5(rtl::TComponent* AOwner) : TF_Global_Form5(AOwner) {
    SetCaption("Filter5");
    // Gives the form the key before the focused control, which FormKeyPress depends on.
    KeyPreview = true;
    SpeedButton2 = Make<vcl::TSpeedButton>(this, ToolBar1, "SpeedButton2").Caption("&OK").Size(65, 26);
    foundation_detail::ToolButtonLook(SpeedButton2);
    SpeedButton1 = Make<vcl::TSpeedButton>(this, ToolBar1, "SpeedButton1").Caption("&Cancela").Size(65, 26);
    foundation_detail::ToolButtonLook(SpeedButton1);
    SpeedButton2->OnClick = rtl::Bind(this, &TFilter5::SpeedButton2Click);
    SpeedButton1->OnClick = rtl::Bind(this, &TFilter5::SpeedButton1Click);
    OnKeyPress = rtl::Bind(this, &TFilter5::FormKeyPress);
}

// Taking the focus off the current control posts a pending edit first.
void TFilter5::SpeedButton2Click(rtl::TObject*) {
    SetActiveControl(nullptr);
    SetModalResult(vcl::mrOk);
}

// Moves the focus away just as OK does, so a pending edit is completed here too; Cancela differs
// only in the result it returns.
void TFilter5::SpeedButton1Click(rtl::TObject*) {
    SetActiveControl(nullptr);
    SetModalResult(vcl::mrCancel);
}

void TFilter5::FormKeyPress(rtl::TObject*, char32_t& Key) {
    foundation_detail::EnterAsTab(this, Key, {.Grid = true, .NoFocusNothing = true, .QuietMove = true});
}
