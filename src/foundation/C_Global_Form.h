#pragma once
// The oldest base form: a white tool strip across the top and nothing else.
#include "vcl/Forms.h"

namespace vcl {
class TBevel;
class TPanel;
class TToolBar;
}  // namespace vcl

class TF_Global_Form : public vcl::TForm {
    VCL_CLASS(TF_Global_Form, vcl::TForm)
public:
    explicit TF_Global_Form(rtl::TComponent* AOwner);

    vcl::TPanel* Panel_ToolBar = nullptr;
    vcl::TPanel* Panel_TopToolBar = nullptr;
    vcl::TToolBar* ToolBar1 = nullptr;
    vcl::TBevel* Bevel_Panel = nullptr;

    void B_SairClick(rtl::TObject* Sender);
};
