#pragma once
// One field of a bar-code layout: its order, the payment-modality column
// that receives it, where it starts, how long it is and what it is cut from.
#include <string>

#include "foundation/C_DetailGrid2.h"

namespace vcl {
class TDBEdit;
class TDBRadioGroup;
}  // namespace vcl

class TF_Config_Boleto : public TF_DetailGrid2 {
    VCL_CLASS(TF_Config_Boleto, TF_DetailGrid2)
public:
    explicit TF_Config_Boleto(rtl::TComponent* AOwner);

    vcl::TDBEdit* DBEdit1 = nullptr;  // ORDEM
    vcl::TDBEdit* DBEdit2 = nullptr;  // NOME_CAMPO
    vcl::TSpeedButton* B_Campo = nullptr;
    vcl::TDBEdit* DBEdit3 = nullptr;  // DESCRICAO
    vcl::TDBEdit* DBEdit4 = nullptr;  // POSICAO
    vcl::TDBEdit* DBEdit5 = nullptr;  // TAMANHO
    vcl::TDBRadioGroup* rgTipo = nullptr;

    void FormShow(rtl::TObject* Sender);
    void DBEdit2Exit(rtl::TObject* Sender);
    void B_CampoClick(rtl::TObject* Sender);
    void DBEdit2KeyDown(rtl::TObject* Sender, vcl::Word& Key, vcl::TShiftState Shift);
};

extern TF_Config_Boleto* F_Config_Boleto;

namespace U_Config_Boleto {
// Whether `Nome` is a column of KORVA_FIN.TITULO_PAGAR_MODALIDADE; a failing
// query counts as not. `Programa` is the statement's program tag.
bool NomeCampoValido(const std::string& Nome, const char* Programa);
}  // namespace U_Config_Boleto
