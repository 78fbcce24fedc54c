#include "foundation/C_Global_Form5.h"

#include "foundation/detail/BaseForms.h"
#include "vcl/Builder.h"
#include "vcl/ComCtrls.h"
#include "vcl/ExtCtrls.h"

TF_Global_Form5::TF_Global_Form5(rtl::TComponent* AOwner) : vcl::TForm(AOwner) {
    using namespace vcl;
    SetCaption("<Inserir um Título>");
    BorderStyle = bsSingle;
    foundation_detail::FormLook(this);
    foundation_detail::ToolStrip(this, Panel_ToolBar, Panel_TopToolBar, ToolBar1, Bevel_Panel);
    Panel_Separator_1 = Make<TPanel>(this, ToolBar1, "Panel_Separator_1")
                            .Align(alBottom).Width(1).Color(clWhite).Set(&TPanel::BevelOuter, bvNone);
}
