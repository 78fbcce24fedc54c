#include "foundation/U_Preview.h"

#include <algorithm>

#include "foundation/NumEdit.h"
#include "report/Report.h"
#include "report/Viewer.h"
#include "rtl/Strings.h"
#include "vcl/Builder.h"
#include "vcl/ComCtrls.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Menus.h"
#include "vcl/StdCtrls.h"

using vcl::Make;

TF_Preview* F_Preview = nullptr;

TF_Preview::TF_Preview(rtl::TComponent* AOwner) : vcl::TForm(AOwner) {
    using namespace vcl;
    SetName("F_Preview");
    SetCaption("Visualização");
    Position = poScreenCenter;
    SetWindowState(wsMaximized);

    ToolBar1 = Make<TToolBar>(this, this, "ToolBar1").Align(alTop).Height(55);
    ToolBar1->ButtonHeight = 50;
    B_Sair = Make<TSpeedButton>(this, ToolBar1, "B_Sair").Caption("&Sair").Hint("Fechar a janela").Size(50, 50);
    // As wide as its caption with a button's margins (eight pixels a side).
    B_Imprime = Make<TSpeedButton>(this, ToolBar1, "B_Imprime").Caption("&Imprime").Hint("Imprimir o relatório")
                    .Size(std::max(50, ScreenTextWidth(ToolBar1, "Imprime") + 16), 50);
    GroupBox1 = Make<TGroupBox>(this, ToolBar1, "GroupBox1").Caption("Paginação").Size(230, 50);
    SpeedButton3 = Make<TSpeedButton>(this, GroupBox1, "SpeedButton3").Hint("Primeira página").Bounds(4, 16, 26, 26);
    SpeedButton3->StandardGlyph = sgFirst;
    SpeedButton4 = Make<TSpeedButton>(this, GroupBox1, "SpeedButton4").Hint("Página anterior").Bounds(30, 16, 26, 26);
    SpeedButton4->StandardGlyph = sgPrior;
    NumEdit1 = Make<TNumEdit>(this, GroupBox1, "NumEdit1").Hint("Ir para a página ...").Bounds(60, 18, 60, 21)
                   .TabOrder(0);
    NumEdit1->SetAlignment(taCenter);
    NumEdit1->SetDecimals(0);
    NumEdit1->SetShowSeparator(true);
    NumEdit1->SetValue(1);
    SpeedButton5 = Make<TSpeedButton>(this, GroupBox1, "SpeedButton5").Hint("Próxima página").Bounds(124, 16, 26, 26);
    SpeedButton5->StandardGlyph = sgNext;
    SpeedButton6 = Make<TSpeedButton>(this, GroupBox1, "SpeedButton6").Hint("Última página").Bounds(150, 16, 26, 26);
    SpeedButton6->StandardGlyph = sgLast;
    GroupBox2 = Make<TGroupBox>(this, ToolBar1, "GroupBox2").Caption("Zoom").Size(150, 50);
    DedureComboBox1 = Make<TComboBox>(this, GroupBox2, "DedureComboBox1").Hint("Zoom").Bounds(4, 18, 140, 21)
                          .Set(&TComboBox::Style, csDropDownList)
                          .TabOrder(1);
    for (const char* z : {"Largura da Página", "Página Inteira", "Tamanho Normal", "10%", "25%", "50%", "75%", "100%",
                          "150%"})
        DedureComboBox1->Items.Add(z);
    Panel1 = Make<TPanel>(this, this, "Panel1").Align(alBottom).Height(15);
    L_Status = Make<TLabel>(this, Panel1, "L_Status").Caption("...");
    ppViewer1 = Make<rpt::TppViewer>(this, this, "ppViewer1").Align(alClient);
    ppViewer1->SetZoomSetting(rpt::zsPageWidth);
    ppViewer1->DeadSpace = 30;
    ppViewer1->PageColor = clWindow;

    PopupMenu1 = Make<TPopupMenu>(this, "PopupMenu1");
    Imprime1 = Make<TMenuItem>(this, PopupMenu1, "Imprime1").Caption("Imprime").ShortCut("Ctrl+P");
    N1 = Make<TMenuItem>(this, PopupMenu1, "N1").Caption("-");
    Irparapgina1 = Make<TMenuItem>(this, PopupMenu1, "Irparapgina1").Caption("Ir para página ...").ShortCut("Ctrl+G");
    Zoom1 = Make<TMenuItem>(this, PopupMenu1, "Zoom1").Caption("Zoom").ShortCut("Ctrl+Z");
    N2 = Make<TMenuItem>(this, PopupMenu1, "N2").Caption("-");
    Sair1 = Make<TMenuItem>(this, PopupMenu1, "Sair1").Caption("Sair").ShortCut("Esc");
    PopupMenu = PopupMenu1;

    OnShow = rtl::Bind(this, &TF_Preview::FormShow);
    B_Sair->OnClick = rtl::Bind(this, &TF_Preview::B_SairClick);
    B_Imprime->OnClick = rtl::Bind(this, &TF_Preview::B_ImprimeClick);
    SpeedButton3->OnClick = [this](rtl::TObject*) { ppViewer1->FirstPage(); };
    SpeedButton4->OnClick = [this](rtl::TObject*) { ppViewer1->PriorPage(); };
    SpeedButton5->OnClick = [this](rtl::TObject*) { ppViewer1->NextPage(); };
    SpeedButton6->OnClick = [this](rtl::TObject*) { ppViewer1->LastPage(); };
    ppViewer1->OnPageChange = rtl::Bind(this, &TF_Preview::ppViewer1PageChange);
    ppViewer1->OnStatusChange = rtl::Bind(this, &TF_Preview::ppViewer1StatusChange);
    NumEdit1->OnEnter = rtl::Bind(this, &TF_Preview::NumEdit1Enter);
    NumEdit1->OnExit = rtl::Bind(this, &TF_Preview::NumEdit1Exit);
    NumEdit1->OnKeyDown = rtl::Bind(this, &TF_Preview::NumEdit1KeyDown);
    DedureComboBox1->OnChange = rtl::Bind(this, &TF_Preview::DedureComboBox1Change);
    Imprime1->OnClick = [this](rtl::TObject*) { B_Imprime->Click(); };
    Irparapgina1->OnClick = [this](rtl::TObject*) { NumEdit1->SetFocus(); };
    Zoom1->OnClick = [this](rtl::TObject*) { DedureComboBox1->SetFocus(); };
    Sair1->OnClick = [this](rtl::TObject*) { B_Sair->Click(); };
    ClearOnFree(F_Preview);
}

void TF_Preview::Execute(rpt::TCustomReport* Report) {
    ppViewer1->SetReport(Report);
    ShowModal();
}

void U_Preview::MostraRelatorio(rtl::TComponent* Dono, rpt::TCustomReport* Relatorio,
                                const std::function<void()>& AoFechar) {
    Relatorio->DeviceType = "Screen";
    auto* preview = vcl::CreateForm<TF_Preview>(Dono);
    try {
        preview->Execute(Relatorio);
    } catch (...) {
        preview->Release();
        if (AoFechar) AoFechar();
        throw;
    }
    preview->Release();
    if (AoFechar) AoFechar();
}

void TF_Preview::FormShow(rtl::TObject*) {
    Executed = false;
    DedureComboBox1->SetItemIndex(0);
}

void TF_Preview::B_SairClick(rtl::TObject*) { Close(); }
void TF_Preview::B_ImprimeClick(rtl::TObject*) { ppViewer1->Print(); }

void TF_Preview::ppViewer1PageChange(rtl::TObject*) { NumEdit1->SetValue(ppViewer1->AbsolutePageNo()); }
void TF_Preview::ppViewer1StatusChange(rtl::TObject*) { L_Status->SetCaption(ppViewer1->Status()); }

// The first visit of the page box generates every page, so any number can be typed.
void TF_Preview::NumEdit1Enter(rtl::TObject*) {
    if (Executed) return;
    ppViewer1->PrintToDevices();
    Executed = true;
}

void TF_Preview::VaiParaPagina() { ppViewer1->GotoPage(int(NumEdit1->Value())); }

void TF_Preview::NumEdit1Exit(rtl::TObject*) { VaiParaPagina(); }

void TF_Preview::NumEdit1KeyDown(rtl::TObject*, vcl::Word& Key, vcl::TShiftState Shift) {
    using namespace vcl;
    const bool soCtrl = Shift == TShiftState{ssCtrl};
    const int passos = 10;
    switch (Key) {
        case VK_RETURN:
            VaiParaPagina();
            break;
        case VK_PRIOR:
            if (!ppViewer1->AtTop()) {
                ppViewer1->ScrollVert(-passos);
            } else if (ppViewer1->AbsolutePageNo() > 1) {
                ppViewer1->PriorPage();
                ppViewer1->ScrollToBottom();
            }
            break;
        case VK_NEXT:
            if (!ppViewer1->AtBottom()) {
                ppViewer1->ScrollVert(passos);
            } else if (ppViewer1->AbsolutePageNo() < ppViewer1->PageCount()) {
                ppViewer1->NextPage();
                ppViewer1->ScrollToTop();
            }
            break;
        case VK_END:
            if (soCtrl) ppViewer1->LastPage();
            else ppViewer1->ScrollToBottom();
            break;
        case VK_HOME:
            if (soCtrl) ppViewer1->FirstPage();
            else ppViewer1->ScrollToTop();
            break;
        case VK_LEFT:
            ppViewer1->ScrollHorz(-1);
            break;
        case VK_RIGHT:
            ppViewer1->ScrollHorz(1);
            break;
        case VK_UP:
            ppViewer1->ScrollVert(-1);
            break;
        case VK_DOWN:
            ppViewer1->ScrollVert(1);
            break;
        default:
            return;
    }
    Key = 0;
}

void TF_Preview::DedureComboBox1Change(rtl::TObject*) {
    std::string z = DedureComboBox1->Text();
    if (z == "Largura da Página") ppViewer1->SetZoomSetting(rpt::zsPageWidth);
    else if (z == "Página Inteira") ppViewer1->SetZoomSetting(rpt::zsWholePage);
    else if (z == "Tamanho Normal") ppViewer1->SetZoomSetting(rpt::zs100Percent);
    else if (!z.empty()) ppViewer1->SetZoomPercentage(rtl::StrToIntDef(rtl::StringReplace(z, "%", "", rtl::rfReplaceAll), 100));
    if (NumEdit1->CanFocus()) NumEdit1->SetFocus();
}
