#include "foundation/C_Global_Form7.h"

#include "foundation/detail/BaseForms.h"
#include "vcl/Builder.h"
#include "vcl/ComCtrls.h"
#include "vcl/ExtCtrls.h"

TCF_Global_Form7::TCF_Global_Form7(rtl::TComponent* AOwner) : vcl::TForm(AOwner) {
    using namespace vcl;
    SetCaption("<Inserir um Título>");
    BorderStyle = bsSingle;
    KeyPreview = true;
    foundation_detail::FormLook(this);
    Font.Color = clBlack;
    foundation_detail::ToolStrip(this, Panel_ToolBar, Panel_TopToolBar, ToolBar1, Bevel_Panel);
    Template_Separator1 = Make<TToolButton>(this, ToolBar1, "Template_Separator1")
                              .Width(4).Set(&TToolButton::Style, tbsSeparator);
    Panel_Separator_1 = Make<TPanel>(this, ToolBar1, "Panel_Separator_1")
                            .Align(alBottom).Width(1).Color(clWhite).Set(&TPanel::BevelOuter, bvNone);

    OnKeyPress = rtl::Bind(this, &TCF_Global_Form7::FormKeyPress);
}

void TCF_Global_Form7::FormKeyPress(rtl::TObject*, char32_t& Key) {
    foundation_detail::EnterAsTab(this, Key, {});
}
