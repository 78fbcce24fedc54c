#include "foundation/C_DetailGrid7.h"

#include "foundation/detail/BaseForms.h"
#include "vcl/Builder.h"
#include "vcl/ComCtrls.h"
#include "vcl/Menus.h"
#include "vcl/StdCtrls.h"

TCF_DetailGrid7::TCF_DetailGrid7(rtl::TComponent* AOwner) : TCF_Global_Form7(AOwner) {
    using namespace vcl;
    SetCaption("CF_DetailGrid7");
    BorderIcons = {biSystemMenu, biMinimize};
    B_Novo = Make<TSpeedButton>(this, ToolBar1, "B_Novo")
                 .Caption("&Novo").Size(65, 26).Hint("Gravar e inserir um registro")
                 .Set(&TSpeedButton::Layout, blGlyphTop);
    B_Grava = Make<TSpeedButton>(this, ToolBar1, "B_Grava")
                  .Caption("&Grava").Size(65, 26).Hint("Gravar e fechar a tela")
                  .Set(&TSpeedButton::Layout, blGlyphTop);
    Template_Separator2 = Make<TToolButton>(this, ToolBar1, "Template_Separator2")
                              .Width(8).Set(&TToolButton::Style, tbsDivider);
    B_Sair = Make<TSpeedButton>(this, ToolBar1, "B_Sair")
                 .Caption("&Sair").Size(65, 26).Hint("Fechar a janela").Set(&TSpeedButton::Layout, blGlyphTop);
    Detail_PopupMenu = Make<TPopupMenu>(this, "Detail_PopupMenu");
    Novo1 = Make<TMenuItem>(this, Detail_PopupMenu, "Novo1").Caption("&Novo").ShortCut("Ins");
    Grava1 = Make<TMenuItem>(this, Detail_PopupMenu, "Grava1").Caption("&Grava").ShortCut("Ctrl+S");
    N1 = Make<TMenuItem>(this, Detail_PopupMenu, "N1").Caption("-");
    Sair1 = Make<TMenuItem>(this, Detail_PopupMenu, "Sair1").Caption("&Sair").ShortCut("Ctrl+F4");
    PopupMenu = Detail_PopupMenu;
    Child_PopupMenu = Make<TPopupMenu>(this, "Child_PopupMenu");
    Adiciona1 = Make<TMenuItem>(this, Child_PopupMenu, "Adiciona1").Caption("&Adiciona").ShortCut("Ctrl+Ins");
    Modifica1 = Make<TMenuItem>(this, Child_PopupMenu, "Modifica1").Caption("&Modifica").ShortCut("Ctrl+Enter");
    Exclui1 = Make<TMenuItem>(this, Child_PopupMenu, "Exclui1").Caption("&Exclui").ShortCut("Ctrl+Del");
    for (TSpeedButton* b : {B_Novo, B_Grava, B_Sair}) foundation_detail::ToolButtonLook(b);

    B_Novo->OnClick = rtl::Bind(this, &TCF_DetailGrid7::B_NovoClick);
    B_Sair->OnClick = rtl::Bind(this, &TCF_DetailGrid7::B_SairClick);
    Novo1->OnClick = rtl::Bind(this, &TCF_DetailGrid7::Novo1Click);
    Grava1->OnClick = rtl::Bind(this, &TCF_DetailGrid7::Grava1Click);
}

void TCF_DetailGrid7::B_NovoClick(rtl::TObject* Sender) {
    if (OnShow) OnShow(Sender);
}

void TCF_DetailGrid7::B_SairClick(rtl::TObject*) { Close(); }
void TCF_DetailGrid7::Novo1Click(rtl::TObject*) { B_Novo->Click(); }
void TCF_DetailGrid7::Grava1Click(rtl::TObject*) { B_Grava->Click(); }
