#pragma once
// Copies a bar-code type with its field layout to another bank.
#include "foundation/C_Filter.h"

class TNumEdit;
namespace db {
class TQuery;
}
namespace vcl {
class TLabel;
}

class TF_Copia_Config_Boleto : public TFilter {
    VCL_CLASS(TF_Copia_Config_Boleto, TFilter)
public:
    explicit TF_Copia_Config_Boleto(rtl::TComponent* AOwner);

    vcl::TLabel* L_BancoOrigem = nullptr;
    vcl::TLabel* L_TipoCodBarOrigem = nullptr;
    TNumEdit* edtBanco = nullptr;
    vcl::TSpeedButton* b_banco = nullptr;
    vcl::TLabel* L_NomeBancoDestino = nullptr;
    db::TQuery* Q_ExecCopia = nullptr;
    double codigoBancoOrigem = 0;
    double idTipoCodBarOrigem = 0;

    void b_bancoClick(rtl::TObject* Sender);
    void edtBancoExit(rtl::TObject* Sender);
    void edtBancoKeyDown(rtl::TObject* Sender, vcl::Word& Key, vcl::TShiftState Shift);
    void B_OKClick(rtl::TObject* Sender);
};

extern TF_Copia_Config_Boleto* F_Copia_Config_Boleto;
