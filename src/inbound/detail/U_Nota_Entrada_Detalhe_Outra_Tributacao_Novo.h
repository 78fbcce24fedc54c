#pragma once
// "Detalhes Imposto": one other tax of an inbound note (withheld taxes and
// the like), bound to the detail's other-tax grid.
#include "foundation/C_DetailGrid2.h"
#include "rtl/Variant.h"
#include "vcl/Keys.h"

namespace vcl {
class TDBCheckBox;
class TDBEdit;
class TDBText;
class TPanel;
}  // namespace vcl
class TF_Nota_Entrada_Detalhe_Novo;

class TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo : public TF_DetailGrid2 {
    VCL_CLASS(TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo, TF_DetailGrid2)
public:
    TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo(rtl::TComponent* AOwner, TF_Nota_Entrada_Detalhe_Novo* nota);

    vcl::TDBEdit *DBEdit4 = nullptr, *DBEdit5 = nullptr, *DBEdit1 = nullptr, *DBEdit2 = nullptr, *DBEdit3 = nullptr;
    vcl::TSpeedButton *b_imposto = nullptr, *b_CodigoRetencao = nullptr;
    vcl::TDBText *DBTextImposto = nullptr, *DBTextRetencao = nullptr;
    vcl::TPanel* PanelCodigoRetencao = nullptr;
    vcl::TDBCheckBox* chkLiberadoImposto = nullptr;
    double baseCalculo_Old = 0, baseCalculo_New = 0, aliquota_Old = 0, aliquota_New = 0;

    void FormShow(rtl::TObject* Sender);
    void DBEdit1Exit(rtl::TObject* Sender);
    void DBEdit2Exit(rtl::TObject* Sender);
    void b_impostoClick(rtl::TObject* Sender);
    void DBEdit4Exit(rtl::TObject* Sender);
    void DBEdit5Exit(rtl::TObject* Sender);
    void b_CodigoRetencaoClick(rtl::TObject* Sender);
    void chkLiberadoImpostoClick(rtl::TObject* Sender);
    // The withholding code's key when it is allowed for the tax type,
    // Null when it is not.
    static rtl::Variant RetencaoPermitida(const rtl::Variant& codigo_retencao, const rtl::Variant& tipo_imposto);
    // The tax types an other-tax line may take: (1, 2) excluded on a
    // freight note, (1, 2, 3, 4, 8, 11) on others, and allowed for the
    // note's category.
    std::string FiltroTipos() const;

private:
    TF_Nota_Entrada_Detalhe_Novo* nota_;
    void Recalcula(bool base);
};

extern TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo* F_Nota_Entrada_Detalhe_Outra_Tributacao_Novo;
