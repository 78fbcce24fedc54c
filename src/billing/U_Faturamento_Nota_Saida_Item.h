#pragma once
// "Detalhes Item": one item of an outbound note and its weighings. The item
// controls edit the note detail form's current item; the weighings are
// stored row by row as they are posted.
#include "foundation/C_DetailGrid2.h"

namespace db {
class TDataSet;
class TDataSource;
class TQuery;
class TUpdateSQL;
}  // namespace db
namespace vcl {
class TDBEdit;
class TDBGrid;
class TDBRadioGroup;
class TDBText;
class TGroupBox;
class TLabel;
class TSpeedButton;
}  // namespace vcl

class TF_Faturamento_Nota_Saida_Item : public TF_DetailGrid2 {
    VCL_CLASS(TF_Faturamento_Nota_Saida_Item, TF_DetailGrid2)
public:
    explicit TF_Faturamento_Nota_Saida_Item(rtl::TComponent* AOwner);

    vcl::TDBEdit* edtCodigoProduto = nullptr;
    vcl::TSpeedButton* b_produto = nullptr;
    vcl::TDBText* lblDescricaoProduto = nullptr;
    vcl::TDBEdit* edtQuantidade = nullptr;
    vcl::TDBEdit* edtValorUnitario = nullptr;
    vcl::TLabel* lblDesconto = nullptr;
    vcl::TLabel* lblPercentual = nullptr;
    vcl::TDBEdit* edtDesconto = nullptr;
    vcl::TDBEdit* edtValorTotal = nullptr;
    vcl::TDBEdit* edtPeso = nullptr;
    vcl::TDBEdit* edtValorUnitarioPauta = nullptr;
    vcl::TDBRadioGroup* rgTipoUnidade = nullptr;  // "Peso" = P, "Unidade" = U

    vcl::TGroupBox* gbPesagens = nullptr;
    db::TQuery* Q_Item_Lote = nullptr;
    db::TUpdateSQL* Upd_Item_Lote = nullptr;
    db::TDataSource* DS_Item_Lote = nullptr;
    vcl::TDBGrid* DBGrid_Pesagens = nullptr;
    vcl::TSpeedButton* b_adiciona = nullptr;
    vcl::TSpeedButton* b_modifica = nullptr;
    vcl::TSpeedButton* b_exclui = nullptr;
    vcl::TPopupMenu* PopupMenu_Pesagens = nullptr;

    void Valor_Total();
    void Verifica_Pesagens();

    void FormShow(rtl::TObject* Sender);
    void FormClose(rtl::TObject* Sender, vcl::TCloseAction& Action);
    void B_NovoClick(rtl::TObject* Sender);
    void b_produtoClick(rtl::TObject* Sender);
    void edtCodigoProdutoExit(rtl::TObject* Sender);
    void b_adicionaClick(rtl::TObject* Sender);
    void b_modificaClick(rtl::TObject* Sender);
    void b_excluiClick(rtl::TObject* Sender);
    void Q_Item_LoteBeforePost(db::TDataSet& DataSet);

private:
    void PostaPesagem();
    // The note's net weight moved by a weighing's weight.
    void SomaPesoLiquido(double diferenca);
};

extern TF_Faturamento_Nota_Saida_Item* F_Faturamento_Nota_Saida_Item;
