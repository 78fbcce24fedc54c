/*
 * Gives a screen one way out, shared by a toolbar button and the Esc shortcut, and ties the form's
 * create, show, key and destroy events to the shared helpers in foundation_detail.
 */
#include "foundation/C_Form.h"

#include "foundation/detail/BaseForms.h"
#include "vcl/Builder.h"
#include "vcl/ComCtrls.h"
#include "vcl/Menus.h"
#include "vcl/StdCtrls.h"

TF_Single_Form::TF_Single_Form(rtl::TComponent* AOwner) : TF_Global_Form(AOwner) {
    using namespace vcl;
    BorderStyle = bsSizeable;
    BorderIcons = {biSystemMenu, biMinimize};
    // The form must see keys before the focused control does, or FormKeyPress would miss them.
    KeyPreview = true;
    PopupMenu3 = Make<TPopupMenu>(this, "PopupMenu3");
    Sair1 = Make<TMenuItem>(this, PopupMenu3, "Sair1").Caption("&Salir").ShortCut("Esc");
    PopupMenu = PopupMenu3;
    B_Sair = Make<TSpeedButton>(this, ToolBar1, "B_Sair").Caption("&Sair").Size(80, 26).Hint("Cerra la pantalla");
    foundation_detail::ToolButtonLook(B_Sair);

    B_Sair->OnClick = rtl::Bind(this, &TF_Single_Form::B_SairClick);
    Sair1->OnClick = rtl::Bind(this, &TF_Single_Form::Sair1Click);
    OnCreate = rtl::Bind(this, &TF_Single_Form::FormCreate);
    OnKeyPress = rtl::Bind(this, &TF_Single_Form::FormKeyPress);
    OnShow = rtl::Bind(this, &TF_Single_Form::FormShow);
    OnDestroy = rtl::Bind(this, &TF_Single_Form::FormDestroy);
}

void TF_Single_Form::B_SairClick(rtl::TObject* Sender) { TF_Global_Form::B_SairClick(Sender); }

// Clicks the button instead of closing, so Esc runs whatever handler B_Sair has at that moment.
void TF_Single_Form::Sair1Click(rtl::TObject*) { B_Sair->Click(); }

// The screen that opens this one repaints before the descendant's creation code runs.
void TF_Single_Form::FormCreate(rtl::TObject*) {
    // Other pending events are handled inside this call, before the form is marked as created.
    vcl::Application->ProcessMessages();
    foundation_detail::MarcaFormBaseCriado();
}

void TF_Single_Form::FormKeyPress(rtl::TObject*, char32_t& Key) {
    // The empty braces leave the helper's options at their defaults.
    foundation_detail::EnterAsTab(this, Key, {});
}

void TF_Single_Form::FormShow(rtl::TObject*) { foundation_detail::LembraFormAtual(this); }

// Counterpart of FormShow, with the same form pointer.
void TF_Single_Form::FormDestroy(rtl::TObject*) { foundation_detail::EsqueceFormAtual(this); }
