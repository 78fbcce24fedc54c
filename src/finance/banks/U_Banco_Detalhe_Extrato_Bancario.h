#pragma once
// One statement text of a bank and the credit and debit history codes it
// stands for.
#include "foundation/C_DetailGrid2.h"

namespace vcl {
class TDBCheckBox;
class TDBEdit;
class TDBRadioGroup;
class TDBText;
}  // namespace vcl

class TF_Banco_Detalhe_Extrato_Bancario : public TF_DetailGrid2 {
    VCL_CLASS(TF_Banco_Detalhe_Extrato_Bancario, TF_DetailGrid2)
public:
    explicit TF_Banco_Detalhe_Extrato_Bancario(rtl::TComponent* AOwner);

    vcl::TDBEdit* DBEdit1 = nullptr;  // HISTORICO_CORRESPONDENTE
    vcl::TDBEdit* DBEdit2 = nullptr;  // credit code
    vcl::TSpeedButton* b_banco = nullptr;
    vcl::TDBText* txtDescricaoCredito = nullptr;
    vcl::TDBEdit* DBEdit3 = nullptr;  // debit code
    vcl::TSpeedButton* b_bancoDeb = nullptr;
    vcl::TDBText* txtDescricaoDebito = nullptr;
    vcl::TDBCheckBox* chkAtualizaExtrato = nullptr;
    vcl::TDBRadioGroup* rgFormaBusca = nullptr;

    void FormShow(rtl::TObject* Sender);
    void B_NovoClick(rtl::TObject* Sender);
    void b_bancoClick(rtl::TObject* Sender);
    void b_bancoDebClick(rtl::TObject* Sender);
    void DBEdit2Exit(rtl::TObject* Sender);
    void DBEdit3Exit(rtl::TObject* Sender);
    void DBEdit2KeyDown(rtl::TObject* Sender, vcl::Word& Key, vcl::TShiftState Shift);
    void DBEdit3KeyDown(rtl::TObject* Sender, vcl::Word& Key, vcl::TShiftState Shift);
};

extern TF_Banco_Detalhe_Extrato_Bancario* F_Banco_Detalhe_Extrato_Bancario;
