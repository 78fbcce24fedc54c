#pragma once
// The preview window of the banded reports: pages, page box, zoom, print.
#include <functional>

#include "vcl/Forms.h"

class TNumEdit;
namespace rpt {
class TCustomReport;
class TppViewer;
}  // namespace rpt
namespace vcl {
class TComboBox;
class TGroupBox;
class TLabel;
class TMenuItem;
class TPanel;
class TPopupMenu;
class TSpeedButton;
class TToolBar;
}  // namespace vcl

class TF_Preview : public vcl::TForm {
    VCL_CLASS(TF_Preview, vcl::TForm)
public:
    explicit TF_Preview(rtl::TComponent* AOwner);

    rpt::TppViewer* ppViewer1 = nullptr;
    vcl::TPanel* Panel1 = nullptr;
    vcl::TLabel* L_Status = nullptr;
    vcl::TToolBar* ToolBar1 = nullptr;
    vcl::TSpeedButton* B_Sair = nullptr;
    vcl::TSpeedButton* B_Imprime = nullptr;
    vcl::TGroupBox* GroupBox1 = nullptr;  // "Paginação"
    vcl::TSpeedButton* SpeedButton3 = nullptr;
    vcl::TSpeedButton* SpeedButton4 = nullptr;
    vcl::TSpeedButton* SpeedButton5 = nullptr;
    vcl::TSpeedButton* SpeedButton6 = nullptr;
    TNumEdit* NumEdit1 = nullptr;
    vcl::TGroupBox* GroupBox2 = nullptr;  // "Zoom"
    vcl::TComboBox* DedureComboBox1 = nullptr;
    vcl::TPopupMenu* PopupMenu1 = nullptr;
    vcl::TMenuItem* Imprime1 = nullptr;
    vcl::TMenuItem* N1 = nullptr;
    vcl::TMenuItem* Irparapgina1 = nullptr;
    vcl::TMenuItem* Zoom1 = nullptr;
    vcl::TMenuItem* N2 = nullptr;
    vcl::TMenuItem* Sair1 = nullptr;

    // Binds the report to the viewer and shows the window modally.
    void Execute(rpt::TCustomReport* Report);

    void FormShow(rtl::TObject* Sender);
    void B_SairClick(rtl::TObject* Sender);
    void B_ImprimeClick(rtl::TObject* Sender);
    void ppViewer1PageChange(rtl::TObject* Sender);
    void ppViewer1StatusChange(rtl::TObject* Sender);
    void NumEdit1Enter(rtl::TObject* Sender);
    void NumEdit1Exit(rtl::TObject* Sender);
    void NumEdit1KeyDown(rtl::TObject* Sender, vcl::Word& Key, vcl::TShiftState Shift);
    void DedureComboBox1Change(rtl::TObject* Sender);

private:
    void VaiParaPagina();
    bool Executed = false;
};

extern TF_Preview* F_Preview;

namespace U_Preview {
// Previews the report on screen in a preview window of `Dono`'s, released
// when it closes, also when the preview fails; `AoFechar` runs afterwards
// either way (the caller closes the report's datasets there).
void MostraRelatorio(rtl::TComponent* Dono, rpt::TCustomReport* Relatorio, const std::function<void()>& AoFechar = {});
}  // namespace U_Preview
