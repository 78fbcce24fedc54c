#pragma once
// "Cancelamento de Nota Fiscal de Saída": cancels the invoiced-notes
// screen's current note with its reason, optionally asking for a new note
// for the reprint, and cancels its order when no live note is left.
#include "foundation/C_Filter.h"

namespace db {
class TQuery;
}
namespace vcl {
class TCheckBox;
class TEdit;
class TLabel;
}  // namespace vcl

class TF_Nota_Fiscal_Cancela : public TFilter {
    VCL_CLASS(TF_Nota_Fiscal_Cancela, TFilter)
public:
    explicit TF_Nota_Fiscal_Cancela(rtl::TComponent* AOwner);

    vcl::TLabel* Label1 = nullptr;  // "Motivo do Cancelamento"
    vcl::TEdit* Edit1 = nullptr;
    vcl::TCheckBox* CheckBox1 = nullptr;  // "Gerar uma nova nota para re-impressão"
    db::TQuery* Q_Nota = nullptr;         // the order's notes not cancelled

    void FormShow(rtl::TObject* Sender);
    void FormClose(rtl::TObject* Sender, vcl::TCloseAction& Action);
    void B_OKClick(rtl::TObject* Sender);

    // The cancellation of the current note, after the confirmation.
    void Cancela();
};

extern TF_Nota_Fiscal_Cancela* F_Nota_Fiscal_Cancela;
