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
}  // namespace vcl

class TF_Print_Form5 : public vcl::TForm {
    VCL_CLASS(TF_Print_Form5, vcl::TForm)
public:
    explicit TF_Print_Form5(rtl::TComponent* AOwner);

    vcl::TToolBar* ToolBar1 = nullptr;
    vcl::TSpeedButton* B_Visualiza = nullptr;
    vcl::TSpeedButton* B_Imprime = nullptr;
    vcl::TSpeedButton* B_Exportar = nullptr;
    vcl::TSpeedButton* B_Envia = nullptr;
    vcl::TSpeedButton* B_Sair = nullptr;
    vcl::TPrintDialog* PrintDialog1 = nullptr;

    // For descendants.
    db::TQuery* MainTable = nullptr;
    rpt::TppReport* ppRelatorio = nullptr;
    int QuantidadeColunas = 0;
    int forma_exportar = 0;
    std::string caminho;

    void FormCreate(rtl::TObject* Sender);
    void FormShow(rtl::TObject* Sender);
    void FormKeyPress(rtl::TObject* Sender, char32_t& Key);
    void B_SairClick(rtl::TObject* Sender);
    void B_VisualizaClick(rtl::TObject* Sender);
    void B_ImprimeClick(rtl::TObject* Sender);

private:
    bool BotaoClicado = false;
};
