#pragma once
// The base form of the 5-series: the white tool strip with a bottom separator.
#include "vcl/Forms.h"

namespace vcl {
class TBevel;
class TPanel;
class TToolBar;
}  // namespace vcl

class TF_Global_Form5 : public vcl::TForm {
    VCL_CLASS(TF_Global_Form5, vcl::TForm)
public:
    explicit TF_Global_Form5(rtl::TComponent* AOwner);

    vcl::TPanel* Panel_ToolBar = nullptr;
    vcl::TPanel* Panel_TopToolBar = nullptr;
    vcl::TToolBar* ToolBar1 = nullptr;
    vcl::TPanel* Panel_Separator_1 = nullptr;
    vcl::TBevel* Bevel_Panel = nullptr;
};
