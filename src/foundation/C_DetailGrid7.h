#pragma once
// The thin edit base: the edit buttons and menus, no data handling.
#include "foundation/C_Global_Form7.h"

namespace vcl {
class TMenuItem;
class TPopupMenu;
class TSpeedButton;
}  // namespace vcl

class TCF_DetailGrid7 : public TCF_Global_Form7 {
    VCL_CLASS(TCF_DetailGrid7, TCF_Global_Form7)
public:
    explicit TCF_DetailGrid7(rtl::TComponent* AOwner);

    vcl::TSpeedButton* B_Novo = nullptr;
    vcl::TSpeedButton* B_Grava = nullptr;
    vcl::TToolButton* Template_Separator2 = nullptr;
    vcl::TSpeedButton* B_Sair = nullptr;
    vcl::TPopupMenu* Detail_PopupMenu = nullptr;
    vcl::TMenuItem* Novo1 = nullptr;
    vcl::TMenuItem* Grava1 = nullptr;
    vcl::TMenuItem* N1 = nullptr;
    vcl::TMenuItem* Sair1 = nullptr;
    vcl::TPopupMenu* Child_PopupMenu = nullptr;
    vcl::TMenuItem* Adiciona1 = nullptr;
    vcl::TMenuItem* Modifica1 = nullptr;
    vcl::TMenuItem* Exclui1 = nullptr;

    void B_NovoClick(rtl::TObject* Sender);
    void B_SairClick(rtl::TObject* Sender);
    void Novo1Click(rtl::TObject* Sender);
    void Grava1Click(rtl::TObject* Sender);
};
