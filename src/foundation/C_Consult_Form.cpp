#include "foundation/C_Consult_Form.h"

#include "foundation/detail/BaseForms.h"
#include "vcl/Builder.h"
#include "vcl/ComCtrls.h"
#include "vcl/Dialogs.h"
#include "vcl/StdCtrls.h"

TF_Consult_Form::TF_Consult_Form(rtl::TComponent* AOwner) : TF_Single_Form(AOwner) {
    using namespace vcl;
    BorderIcons = {biSystemMenu, biMinimize, biMaximize};
    ToolButton1 = Make<TToolButton>(this, ToolBar1, "ToolButton1").Width(8).Set(&TToolButton::Style, tbsDivider);
    b_legenda = Make<TSpeedButton>(this, ToolBar1, "b_legenda").Caption("&Legenda").Size(80, 26).Visible(false);
    b_grafico = Make<TSpeedButton>(this, ToolBar1, "b_grafico")
                    .Caption("&Gráfico").Size(80, 26).Hint("Exibe gráfico").Visible(false);
    b_detalhe = Make<TSpeedButton>(this, ToolBar1, "b_detalhe").Caption("&Detalhes").Size(80, 26).Hint("Exibe detalhes");
    b_imprime = Make<TSpeedButton>(this, ToolBar1, "b_imprime").Caption("&Imprime").Size(80, 26).Hint("Imprime os dados");
    PrintDialog1 = Make<TPrintDialog>(this, "PrintDialog1");
    for (TSpeedButton* b : {b_legenda, b_grafico, b_detalhe, b_imprime}) foundation_detail::ToolButtonLook(b);
}
