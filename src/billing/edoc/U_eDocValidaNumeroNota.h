#pragma once
// "Formulário de Confirmação": before invoices go onto pre-printed forms the
// user types the number of the form in the printer, and only the expected
// invoice number lets the printing go on, so paper and sequence agree.
#include "foundation/C_Filter5.h"

namespace vcl {
class TEdit;
class TGroupBox;
class TLabel;
}  // namespace vcl

class TF_eDocValidaNumeroNota : public TFilter5 {
    VCL_CLASS(TF_eDocValidaNumeroNota, TFilter5)
public:
    explicit TF_eDocValidaNumeroNota(rtl::TComponent* AOwner);

    vcl::TGroupBox* GroupBox1 = nullptr;  // "Informe o Número da Nota"
    vcl::TLabel* Label1 = nullptr;        // "Número"
    vcl::TEdit* Edit1 = nullptr;

    // The number the caller expects: the first selected invoice's.
    double v_numero_nota = 0;

    // Empty or different numbers keep the dialog open; a text that is not a
    // number raises the conversion error and keeps it open too.
    void SpeedButton2Click(rtl::TObject* Sender);
};

extern TF_eDocValidaNumeroNota* F_eDocValidaNumeroNota;
