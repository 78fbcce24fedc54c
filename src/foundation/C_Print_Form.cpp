#include "foundation/C_Print_Form.h"

#include "foundation/U_KORVA.h"
#include "foundation/detail/BaseForms.h"
#include "foundation/detail/GuardaRelatorio.h"
#include "vcl/Builder.h"
#include "vcl/ComCtrls.h"
#include "vcl/Dialogs.h"
#include "vcl/Menus.h"
#include "vcl/StdCtrls.h"

using vcl::Make;
namespace fd = foundation_detail;

TF_Print_Form::TF_Print_Form(rtl::TComponent* AOwner) : vcl::TForm(AOwner) {
    using namespace vcl;
    SetCaption("Relatorio");
    BorderStyle = bsSingle;
    BorderIcons = {biSystemMenu};
    KeyPreview = true;
    Position = poScreenCenter;
    ToolBar1 = Make<TToolBar>(this, this, "ToolBar1").Align(alTop).Height(30);
    B_Visualiza = Make<TSpeedButton>(this, ToolBar1, "B_Visualiza").Caption("&Visualiza").Hint("Exibe o relatório no vídeo").Size(87, 26);
    B_Imprime = Make<TSpeedButton>(this, ToolBar1, "B_Imprime").Caption("&Imprime").Hint("Imprime o relatório").Size(87, 26);
    ToolButton1 = Make<TToolButton>(this, ToolBar1, "ToolButton1").Width(8).Set(&TToolButton::Style, tbsDivider);
    B_Sair = Make<TSpeedButton>(this, ToolBar1, "B_Sair").Caption("&Sair").Hint("Fecha a tela").Size(87, 26);
    for (TSpeedButton* b : {B_Visualiza, B_Imprime, B_Sair}) fd::ToolButtonLook(b);
    PrintDialog1 = Make<TPrintDialog>(this, "PrintDialog1");
    PopupMenu1 = Make<TPopupMenu>(this, "PopupMenu1");
    Visualiza1 = Make<TMenuItem>(this, PopupMenu1, "Visualiza1").Caption("&Visualiza").ShortCut("Ctrl+L");
    Imprime1 = Make<TMenuItem>(this, PopupMenu1, "Imprime1").Caption("&Imprime").ShortCut("Ctrl+P");
    N1 = Make<TMenuItem>(this, PopupMenu1, "N1").Caption("-");
    Sair1 = Make<TMenuItem>(this, PopupMenu1, "Sair1").Caption("&Sair").ShortCut("Esc");
    PopupMenu = PopupMenu1;
    B_Visualiza->OnClick = rtl::Bind(this, &TF_Print_Form::B_VisualizaClick);
    B_Imprime->OnClick = rtl::Bind(this, &TF_Print_Form::B_ImprimeClick);
    B_Sair->OnClick = rtl::Bind(this, &TF_Print_Form::B_SairClick);
    OnCreate = rtl::Bind(this, &TF_Print_Form::FormCreate);
    OnShow = rtl::Bind(this, &TF_Print_Form::FormShow);
    OnKeyPress = rtl::Bind(this, &TF_Print_Form::FormKeyPress);
}

// Runs after the descendant bound its own handlers to the two buttons.
void TF_Print_Form::FormCreate(rtl::TObject*) {
    vcl::Application->ProcessMessages();
    fd::InstalaGuarda(this, {B_Visualiza, B_Imprime}, BotaoClicado);
}

void TF_Print_Form::B_SairClick(rtl::TObject*) { Close(); }
void TF_Print_Form::B_VisualizaClick(rtl::TObject*) {}
void TF_Print_Form::B_ImprimeClick(rtl::TObject*) {}

void TF_Print_Form::FormShow(rtl::TObject*) {
    bool pode = U_KORVA::PermiteAcao("print", Name());
    B_Imprime->SetEnabled(pode);
    B_Visualiza->SetEnabled(pode);
}

void TF_Print_Form::FormKeyPress(rtl::TObject*, char32_t& Key) { fd::EnterAsTab(this, Key, {.Grid = true}); }
