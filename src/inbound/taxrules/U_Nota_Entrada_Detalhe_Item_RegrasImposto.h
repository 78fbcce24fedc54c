#pragma once
// "Regras de Impostos de Entrada": the ICMS, IPI and PIS/COFINS rule rows
// whose ids an inbound item stored, read-only and side by side. The item
// screen and the XML import screens create it without owner and release it
// with themselves.
#include "vcl/Forms.h"

namespace db {
class TQuery;
class TDataSource;
}  // namespace db
namespace vcl {
class TToolBar;
class TSpeedButton;
class TGroupBox;
class TcxDBVerticalGrid;
}  // namespace vcl

class TF_Nota_Entrada_Detalhe_Item_RegrasImposto : public vcl::TForm {
    VCL_CLASS(TF_Nota_Entrada_Detalhe_Item_RegrasImposto, vcl::TForm)
public:
    explicit TF_Nota_Entrada_Detalhe_Item_RegrasImposto(rtl::TComponent* AOwner);

    vcl::TToolBar* ToolBar1 = nullptr;
    vcl::TSpeedButton* B_Sair = nullptr;
    vcl::TGroupBox* gbICMS = nullptr;
    vcl::TGroupBox* gbIPI = nullptr;
    vcl::TGroupBox* gbPISCOFINS = nullptr;
    vcl::TcxDBVerticalGrid* vgICMS = nullptr;
    vcl::TcxDBVerticalGrid* vgIPI = nullptr;
    vcl::TcxDBVerticalGrid* vgPISCOFINS = nullptr;
    db::TQuery* Q_ICMS = nullptr;
    db::TQuery* Q_IPI = nullptr;
    db::TQuery* Q_PISCOFINS = nullptr;
    db::TDataSource* DS_ICMS = nullptr;
    db::TDataSource* DS_IPI = nullptr;
    db::TDataSource* DS_PISCOFINS = nullptr;

    // The rule ids shown (0: none, an empty grid).
    double vID_ParametroICMS = 0;
    double vID_ParametroIPI = 0;
    double vID_ParametroPISCOFINS = 0;

    // Shows the three rules modally; the viewer is closed when it returns.
    void ChamaTela(double ID_ParametroICMS, double ID_ParametroIPI, double ID_ParametroPISCOFINS);

    void FormShow(rtl::TObject* Sender);
    void FormResize(rtl::TObject* Sender);
    void B_SairClick(rtl::TObject* Sender);
};

extern TF_Nota_Entrada_Detalhe_Item_RegrasImposto* F_Nota_Entrada_Detalhe_Item_RegrasImposto;
