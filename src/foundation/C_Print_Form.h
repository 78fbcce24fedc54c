#pragma once
// Base of the report dialogs: preview, print and exit buttons, with a guard
// that runs one report action at a time.
#include <string>

#include "vcl/Forms.h"

namespace db {
class TQuery;
}
namespace rpt {
class TppReport;
}
namespace vcl {
class TMenuItem;
class TPopupMenu;
class TPrintDialog;
class TSpeedButton;
class TToolBar;
class TToolButton;
}  // namespace vcl

class TF_Print_Form : public vcl::TForm {
    VCL_CLASS(TF_Print_Form, vcl::TForm)
public:
    explicit TF_Print_Form(rtl::TComponent* AOwner);

    vcl::TToolBar* ToolBar1 = nullptr;
    vcl::TSpeedButton* B_Visualiza = nullptr;
    vcl::TSpeedButton* B_Imprime = nullptr;
    vcl::TToolButton* ToolButton1 = nullptr;  // divider before B_Sair
    vcl::TSpeedButton* B_Sair = nullptr;
    vcl::TPrintDialog* PrintDialog1 = nullptr;
    vcl::TPopupMenu* PopupMenu1 = nullptr;
    vcl::TMenuItem* Visualiza1 = nullptr;
    vcl::TMenuItem* Imprime1 = nullptr;
    vcl::TMenuItem* N1 = nullptr;
    vcl::TMenuItem* Sair1 = nullptr;

    void FormCreate(rtl::TObject* Sender);
    void FormShow(rtl::TObject* Sender);
    void FormKeyPress(rtl::TObject* Sender, char32_t& Key);
    void B_SairClick(rtl::TObject* Sender);
    void B_VisualizaClick(rtl::TObject* Sender);
    void B_ImprimeClick(rtl::TObject* Sender);

private:
    bool BotaoClicado = false;
};
