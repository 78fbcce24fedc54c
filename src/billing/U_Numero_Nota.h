#pragma once
// "Formulário Inicial": the first form number of a note print. The value
// goes back to F_Nota_Faturada's v_aux whether OK or Cancel closes it; `ok`
// tells them apart.
#include "foundation/C_Filter.h"

class TNumEdit;
namespace vcl {
class TLabel;
}

class TF_Numero_Nota : public TFilter {
    VCL_CLASS(TF_Numero_Nota, TFilter)
public:
    explicit TF_Numero_Nota(rtl::TComponent* AOwner);

    vcl::TLabel* Label1 = nullptr;  // "Número do formulário Inicial:"
    TNumEdit* CurrencyEdit1 = nullptr;
    bool ok = false;

    void FormShow(rtl::TObject* Sender);
    void B_OKClick(rtl::TObject* Sender);
    void B_CancelaClick(rtl::TObject* Sender);
};

extern TF_Numero_Nota* F_Numero_Nota;
