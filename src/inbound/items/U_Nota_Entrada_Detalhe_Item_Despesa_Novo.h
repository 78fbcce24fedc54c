#pragma once
// "Distribuição Financiera de Despesa": the supplier's trip expenses that no
// inbound item has taken yet; each ticked one becomes a distribution line of
// the item being edited and is marked as taken by it.
#include <string>

#include "foundation/C_EntryGrid2.h"

namespace db {
class TDataSet;
class TDataSource;
class TUpdateSQL;
}  // namespace db
namespace vcl {
class TComboBox;
class TEdit;
class TLabel;
class TcxGrid;
class TcxGridDBBandedColumn;
}  // namespace vcl
class TF_Nota_Entrada_Detalhe_Item_Novo;

class TF_Nota_Entrada_Detalhe_Item_Despesa_Novo : public TF_EntryGrid2 {
    VCL_CLASS(TF_Nota_Entrada_Detalhe_Item_Despesa_Novo, TF_EntryGrid2)
public:
    TF_Nota_Entrada_Detalhe_Item_Despesa_Novo(rtl::TComponent* AOwner, TF_Nota_Entrada_Detalhe_Item_Novo* item);

    db::TQuery* Q_ViagemDespesa = nullptr;
    db::TUpdateSQL* UpdateSQL1 = nullptr;
    db::TDataSource* ds_ViagemDespesa = nullptr;
    vcl::TcxGrid* grdClientes = nullptr;
    vcl::TcxGridDBBandedTableView* grdClientesView = nullptr;
    vcl::TcxGridDBBandedColumn* colSelecionado = nullptr;
    vcl::TComboBox *ComboCampo = nullptr, *ComboBox2 = nullptr;
    vcl::TEdit* edPesquisa = nullptr;
    vcl::TSpeedButton *btnLocalizar = nullptr, *btnGravar = nullptr;
    vcl::TLabel* lblTotal = nullptr;
    vcl::TSpeedButton *btnMarcarTodosImportar = nullptr, *btnDesmarcarTodosImportar = nullptr,
                      *btnInverterTodosImportar = nullptr;

    void FormCreate(rtl::TObject* Sender);
    void FormShow(rtl::TObject* Sender);
    void edPesquisaExit(rtl::TObject* Sender);
    void btnLocalizarClick(rtl::TObject* Sender);
    void btnMarcarTodosImportarClick(rtl::TObject* Sender);
    void btnDesmarcarTodosImportarClick(rtl::TObject* Sender);
    void btnInverterTodosImportarClick(rtl::TObject* Sender);
    void btnGravarClick(rtl::TObject* Sender);
    void Q_ViagemDespesaAfterOpen(db::TDataSet& DataSet);
    void ds_ViagemDespesaUpdateData(db::TDataSource& Sender);

    // Filters the list by the condition (empty: the initial list).
    void AplicaFiltro(const std::string& Condicao);
    // The comparison of the upper-cased field with the value by the operator.
    std::string Predicado(const std::string& operador, const std::string& valor);

private:
    // Every column as wide as its caption and its widest text.
    void AjustaColunas();
    TF_Nota_Entrada_Detalhe_Item_Novo* item_;
};

extern TF_Nota_Entrada_Detalhe_Item_Despesa_Novo* F_Nota_Entrada_Detalhe_Item_Despesa_Novo;
