#pragma once
// "Gerar Parcelas Contas Receber": further instalments of the title the
// detail shows, each a copy with its own key, the next instalment number
// and its own due date, committed one by one (inside the return wizard,
// without a commit of their own: a transaction open around the step decides).
#include <string>

#include "foundation/C_Form.h"

namespace vcl {
class TDBText;
class TEdit;
class TLabel;
class TRadioGroup;
class TSpeedButton;
}  // namespace vcl

class TF_GerarParcelasContasReceber : public TF_Single_Form {
    VCL_CLASS(TF_GerarParcelasContasReceber, TF_Single_Form)
public:
    explicit TF_GerarParcelasContasReceber(rtl::TComponent* AOwner);

    vcl::TEdit* Edit1 = nullptr;               // "Parcelas"
    vcl::TEdit* Edit2 = nullptr;               // "Prazo"
    vcl::TLabel* Label2 = nullptr;             // "Prazo"'s caption
    vcl::TRadioGroup* DedureRadioGroup1 = nullptr;  // "Fixo" / "Projeção Dias"
    vcl::TLabel* Label3 = nullptr;             // the first due date
    vcl::TLabel* Label7 = nullptr;             // the title's value
    vcl::TLabel* Label5 = nullptr;
    vcl::TLabel* Label6 = nullptr;
    vcl::TLabel* Label8 = nullptr;
    vcl::TDBText* DBText1 = nullptr;
    vcl::TSpeedButton* B_OK = nullptr;         // "&OK"

    double v_new_sequencial = 0;
    std::string v_numero_titulo;

    void FormShow(rtl::TObject* Sender);
    void DedureRadioGroup1Click(rtl::TObject* Sender);
    void Edit1Exit(rtl::TObject* Sender);
    void B_OKClick(rtl::TObject* Sender);
};

extern TF_GerarParcelasContasReceber* F_GerarParcelasContasReceber;
