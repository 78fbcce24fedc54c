#pragma once
// Base of the older plain screens: exit button, Escape through Sair1 and
// Enter as Tab.
#include "foundation/C_Global_Form.h"

namespace vcl {
class TMenuItem;
class TPopupMenu;
class TSpeedButton;
}  // namespace vcl

class TF_Single_Form : public TF_Global_Form {
    VCL_CLASS(TF_Single_Form, TF_Global_Form)
public:
    explicit TF_Single_Form(rtl::TComponent* AOwner);

    vcl::TPopupMenu* PopupMenu3 = nullptr;
    vcl::TMenuItem* Sair1 = nullptr;
    vcl::TSpeedButton* B_Sair = nullptr;

    void B_SairClick(rtl::TObject* Sender);
    void Sair1Click(rtl::TObject* Sender);
    void FormCreate(rtl::TObject* Sender);
    void FormKeyPress(rtl::TObject* Sender, char32_t& Key);
    void FormShow(rtl::TObject* Sender);
    void FormDestroy(rtl::TObject* Sender);
};
