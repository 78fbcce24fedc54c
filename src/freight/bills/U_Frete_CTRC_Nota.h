#pragma once
// "Frete CTRC - Notas Fiscais Transportadas": one invoice a freight bill
// carries: the company's own NF-e, a third party's NF-e by its access key,
// or a paper invoice of model 1A with its values.
#include <string>

#include "foundation/C_DetailGrid2.h"

namespace db {
class TDataSource;
}
namespace vcl {
class TDBCheckBox;
class TDBEdit;
class TDBRadioGroup;
class TLabel;
class TPanel;
class TSpeedButton;
}  // namespace vcl

class TF_Frete_CTRC_Nota : public TF_DetailGrid2 {
    VCL_CLASS(TF_Frete_CTRC_Nota, TF_DetailGrid2)
public:
    // Bound to the edit screen's invoice list.
    TF_Frete_CTRC_Nota(rtl::TComponent* AOwner, db::TDataSource* Notas);

    db::TDataSource* DS_Frete_CTRC_Nota = nullptr;
    vcl::TDBRadioGroup* cxDBRadioGroup1 = nullptr;  // "  Espécie  "
    vcl::TPanel* Panel_NFe = nullptr;
    vcl::TDBCheckBox* checkNotaPropria = nullptr;   // "Nota Fiscal Própria"
    vcl::TPanel* Panel_Propria = nullptr;
    vcl::TDBEdit* DBEdit1 = nullptr;                // "Nota Saída"
    vcl::TSpeedButton* b_nota_saida = nullptr;
    vcl::TLabel* L_ChaveAcesso = nullptr;
    vcl::TPanel* Panel_Terceiros = nullptr;
    vcl::TDBEdit* DBEdit_ChaveAcesso = nullptr;     // "Chave Acesso NFe"
    vcl::TPanel* Panel_1A = nullptr;
    vcl::TDBEdit* DBEdit_Documento = nullptr;       // "Documento" of model 1A

    void FormShow(rtl::TObject* Sender);
    void FormClose(rtl::TObject* Sender, vcl::TCloseAction& Action);
    void cxDBRadioGroup1PropertiesChange(rtl::TObject* Sender);
    void checkNotaPropriaPropertiesChange(rtl::TObject* Sender);
    void b_nota_saidaClick(rtl::TObject* Sender);
    void DBEdit1Exit(rtl::TObject* Sender);
    void LimparCampos();

private:
    void Disposicao();
    void PartesNFe();  // own invoice's number or third party's key, as the box says
    std::string modelo_;  // the species the layout shows
};

extern TF_Frete_CTRC_Nota* F_Frete_CTRC_Nota;
