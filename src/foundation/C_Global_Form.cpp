#include "foundation/C_Global_Form.h"

#include "foundation/detail/BaseForms.h"

TF_Global_Form::TF_Global_Form(rtl::TComponent* AOwner) : vcl::TForm(AOwner) {
    SetCaption("<Inserir um Título>");
    BorderStyle = vcl::bsSingle;
    foundation_detail::FormLook(this);
    foundation_detail::ToolStrip(this, Panel_ToolBar, Panel_TopToolBar, ToolBar1, Bevel_Panel);
}

void TF_Global_Form::B_SairClick(rtl::TObject*) { Close(); }
