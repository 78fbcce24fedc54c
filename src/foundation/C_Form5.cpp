/*
 * Sets up the exit button, the Esc shortcut and the form events for screens built on
 * TF_Global_Form5, with button and shortcut ending in the same Close call.
 */
#include "foundation/C_Form5.h"

#include "foundation/detail/BaseForms.h"
#include "vcl/Builder.h"
#include "vcl/ComCtrls.h"
#include "vcl/Menus.h"
#include "vcl/StdCtrls.h"

TF_Single_Form5::TF_Single_Form5(rtl::TComponent* AOwner) : TF_Global_Form5(AOwner) {
    using namespace vcl;
    BorderStyle = bsSizeable;
    BorderIcons = {biSystemMenu, biMinimize};
    // Needed for FormKeyPress to receive keys typed in child controls.
    KeyPreview = true;
    PopupMenu3 = Make<TPopupMenu>(this, "PopupMenu3");
    Sair1 = Make<TMenuItem>(this, PopupMenu3, "Sair1").Caption("&Sair").ShortCut("Esc");
    PopupMenu = PopupMenu3;
    B_Sair = Make<TSpeedButton>(this, ToolBar1, "B_Sair")
                 .Caption("&Sair").Size(65, 26).Hint("Fechar a tela").Set(&TSpeedButton::Layout, blGlyphTop);
    foundation_detail::ToolButtonLook(B_Sair);

    B_Sair->OnClick = rtl::Bind(this, &TF_Single_Form5::B_SairClick);
    Sair1->OnClick = rtl::Bind(this, &TF_Single_Form5::Sair1Click);
    OnCreate = rtl::Bind(this, &TF_Single_Form5::FormCreate);
    OnKeyPress = rtl::Bind(this, &TF_Single_Form5::FormKeyPress);
    OnShow = rtl::Bind(this, &TF_Single_Form5::FormShow);
    OnDestroy = rtl::Bind(this, &TF_Single_Form5::FormDestroy);
}

// Closes the form directly rather than handing over to a handler of the base class.
void TF_Single_Form5::B_SairClick(rtl::TObject*) { Close(); }

// Going through the button keeps Esc and the mouse on the same OnClick handler.
void TF_Single_Form5::Sair1Click(rtl::TObject*) { B_Sair->Click(); }

// The screen that opens this one repaints before the descendant's creation code runs.
void TF_Single_Form5::FormCreate(rtl::TObject*) {
    vcl::Application->ProcessMessages();
    foundation_detail::MarcaFormBaseCriado();
}

void TF_Single_Form5::FormKeyPress(rtl::TObject*, char32_t& Key) {
    // Key is passed by reference, so the helper can alter it. The options are designated
    // initializers, which C++ requires in the order the members are declared; those not named keep
    // their defaults.
    foundation_detail::EnterAsTab(this, Key, {.Grid = true, .Memo = true, .GridSite = true});
}

void TF_Single_Form5::FormShow(rtl::TObject*) { foundation_detail::LembraFormAtual(this); }

// Undoes for this form what FormShow recorded.
void TF_Single_Form5::FormDestroy(rtl::TObject*) { foundation_detail::EsqueceFormAtual(this); }
