#pragma once
// Base of the newer query screens: locate, detail, print and chart buttons
// and the title-click ordering of their grids.
#include "foundation/C_Form5.h"

namespace vcl {
class TColumn;
class TPrintDialog;
class TToolButton;
}  // namespace vcl

class TF_Consult_Form5 : public TF_Single_Form5 {
    VCL_CLASS(TF_Consult_Form5, TF_Single_Form5)
public:
    explicit TF_Consult_Form5(rtl::TComponent* AOwner);

    vcl::TToolButton* ToolButton1 = nullptr;  // divider after B_Sair
    vcl::TSpeedButton* B_Localiza = nullptr;
    vcl::TSpeedButton* b_detalhe = nullptr;
    vcl::TSpeedButton* b_imprime = nullptr;
    vcl::TSpeedButton* b_grafico = nullptr;
    vcl::TPrintDialog* PrintDialog1 = nullptr;

    // Takes the focus off the current control, so a data-aware editor posts
    // its text and runs its exit handler before the descendant searches.
    void B_LocalizaClick(rtl::TObject* Sender);
    // Orders the grid's query by the column (newer line rules).
    void CliqueTitulo(vcl::TColumn* Column);
};
