#pragma once
// The base of the thin edit base TCF_DetailGrid7.
#include "vcl/Forms.h"

namespace vcl {
class TBevel;
class TPanel;
class TToolBar;
class TToolButton;
}  // namespace vcl

class TCF_Global_Form7 : public vcl::TForm {
    VCL_CLASS(TCF_Global_Form7, vcl::TForm)
public:
    explicit TCF_Global_Form7(rtl::TComponent* AOwner);

    vcl::TPanel* Panel_ToolBar = nullptr;
    vcl::TPanel* Panel_TopToolBar = nullptr;
    vcl::TToolBar* ToolBar1 = nullptr;
    vcl::TToolButton* Template_Separator1 = nullptr;
    vcl::TPanel* Panel_Separator_1 = nullptr;
    vcl::TBevel* Bevel_Panel = nullptr;

    void FormKeyPress(rtl::TObject* Sender, char32_t& Key);
};
