#include "foundation/C_Print_Form5.h"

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

TF_Print_Form5::TF_Print_Form5(rtl::TComponent* AOwner) : vcl::TForm(AOwner) {
    using namespace vcl;
    SetCaption("Relatorio");
    BorderStyle = bsSingle;
    BorderIcons = {biSystemMenu};
    KeyPreview = true;
    Position = poScreenCenter;
    ToolBar1 = Make<TToolBar>(this, this, "ToolBar1").Align(alTop).Height(30);
    B_Visualiza = Make<TSpeedButton>(this, ToolBar1, "B_Visualiza").Caption("&Visualiza").Hint("Exibir o relatório em vídeo").Size(70, 26);
    B_Imprime = Make<TSpeedButton>(this, ToolBar1, "B_Imprime").Caption("&Imprime").Hint("Imprimir o relatório").Size(70, 26);
    B_Exportar = Make<TSpeedButton>(this, ToolBar1, "B_Exportar").Caption("E&xportar").Hint("Exportar").Size(70, 26)
                     .Visible(false);
    B_Envia = Make<TSpeedButton>(this, ToolBar1, "B_Envia").Caption("&Envia").Hint("Enviar E-mail").Size(70, 26)
                  .Visible(false);
    B_Sair = Make<TSpeedButton>(this, ToolBar1, "B_Sair").Caption("&Sair").Hint("Fechar a janela").Size(70, 26);
    for (TSpeedButton* b : {B_Visualiza, B_Imprime, B_Exportar, B_Envia, B_Sair}) fd::ToolButtonLook(b);
    PrintDialog1 = Make<TPrintDialog>(this, "PrintDialog1");
    B_Visualiza->OnClick = rtl::Bind(this, &TF_Print_Form5::B_VisualizaClick);
    B_Imprime->OnClick = rtl::Bind(this, &TF_Print_Form5::B_ImprimeClick);
    B_Sair->OnClick = rtl::Bind(this, &TF_Print_Form5::B_SairClick);
    OnCreate = rtl::Bind(this, &TF_Print_Form5::FormCreate);
    OnShow = rtl::Bind(this, &TF_Print_Form5::FormShow);
    OnKeyPress = rtl::Bind(this, &TF_Print_Form5::FormKeyPress);
}

// Runs after the descendant bound its own handlers to the two buttons.
void TF_Print_Form5::FormCreate(rtl::TObject*) {
    vcl::Application->ProcessMessages();
    fd::InstalaGuarda(this, {B_Visualiza, B_Imprime}, BotaoClicado);
}

void TF_Print_Form5::B_SairClick(rtl::TObject*) { Close(); }
void TF_Print_Form5::B_VisualizaClick(rtl::TObject*) {}
void TF_Print_Form5::B_ImprimeClick(rtl::TObject*) {}

void TF_Print_Form5::FormShow(rtl::TObject*) {}

void TF_Print_Form5::FormKeyPress(rtl::TObject*, char32_t& Key) {
    fd::EnterAsTab(this, Key, {.Grid = true, .Memo = true});
}
