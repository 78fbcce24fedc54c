#pragma once
// Base of the older query screens: legend, chart, detail and print buttons
// that each screen binds itself.
#include "foundation/C_Form.h"

namespace vcl {
class TPrintDialog;
class TToolButton;
}  // namespace vcl

class TF_Consult_Form : public TF_Single_Form {
    VCL_CLASS(TF_Consult_Form, TF_Single_Form)
public:
    explicit TF_Consult_Form(rtl::TComponent* AOwner);

    vcl::TToolButton* ToolButton1 = nullptr;  // divider after B_Sair
    vcl::TSpeedButton* b_legenda = nullptr;
    vcl::TSpeedButton* b_grafico = nullptr;
    vcl::TSpeedButton* b_detalhe = nullptr;
    vcl::TSpeedButton* b_imprime = nullptr;
    vcl::TPrintDialog* PrintDialog1 = nullptr;
};
