/*
 * Adds OK and Cancela buttons to the toolbar inherited from TF_Global_Form and routes key presses
 * to the shared Enter handling. Both buttons do the same thing, so the caller cannot tell them
 * apart by the modal result.
 */
#include "foundation/C_Filter.h"

#include "foundation/detail/BaseForms.h"
#include "vcl/Builder.h"
#include "vcl/ComCtrls.h"
#include "vcl/StdCtrls.h"

using vcl::Make;

TFilter::TFilter(rtl::TComponent* AOwner) : TF_Global_Form(AOwner) {
    SetCaption("Filter");
    BorderStyle = vcl::bsSingle;
    // The form must see a key before the focused control does; otherwise FormKeyPress would miss
    // keys typed into the fields.
    KeyPreview = true;
    B_OK = Make<vcl::TSpeedButton>(this, ToolBar1, "B_OK").Caption("&OK").Size(70, 26);
    foundation_detail::ToolButtonLook(B_OK);
    B_Cancela = Make<vcl::TSpeedButton>(this, ToolBar1, "B_Cancela").Caption("&Cancela").Size(70, 26);
    foundation_detail::ToolButtonLook(B_Cancela);
    B_OK->OnClick = rtl::Bind(this, &TFilter::B_OKClick);
    B_Cancela->OnClick = rtl::Bind(this, &TFilter::B_CancelaClick);
    OnKeyPress = rtl::Bind(this, &TFilter::FormKeyPress);
}

// Neither button sets an OK result: a modal dialog closes with Cancel.
void TFilter::B_OKClick(rtl::TObject*) { Close(); }
void TFilter::B_CancelaClick(rtl::TObject*) { Close(); }

void TFilter::FormKeyPress(rtl::TObject*, char32_t& Key) {
    foundation_detail::EnterAsTab(this, Key, {.Grid = true, .Memo = true});
}
