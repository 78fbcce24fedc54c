#pragma once
// "Titulo Adiantamento": the supplier's open advances, of which the user
// picks those the received document settles; each becomes an advance row of
// the mapping screen's payable titles.
#include "foundation/C_Form.h"

class TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo;

namespace vcl {
class TColumn;
class TDBGrid;
class TSpeedButton;
}  // namespace vcl

class TF_Nota_Entrada_Detalhe_Titulo_Adiantamento_V3 : public TF_Single_Form {
    VCL_CLASS(TF_Nota_Entrada_Detalhe_Titulo_Adiantamento_V3, TF_Single_Form)
public:
    explicit TF_Nota_Entrada_Detalhe_Titulo_Adiantamento_V3(rtl::TComponent* AOwner);

    vcl::TDBGrid* DBGrid1 = nullptr;
    vcl::TSpeedButton* btnAdicionaVencimento = nullptr;
    double rVALOR_TOTAL = 0;  // the document's total

    void FormShow(rtl::TObject* Sender);
    void btnAdicionaVencimentoClick(rtl::TObject* Sender);
    void DBGrid1TitleClick(vcl::TColumn* Column);
    double SomaValorAbertoSelecionados();

private:
    // The mapping screen that opened the dialog (either layout's screen),
    // else the newer screen's instance.
    TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo* Tela() const;
    // The advance is already one of the screen's titles.
    bool JaNosTitulos(const rtl::Variant& sequencial) const;
};

extern TF_Nota_Entrada_Detalhe_Titulo_Adiantamento_V3* F_Nota_Entrada_Detalhe_Titulo_Adiantamento_V3;
