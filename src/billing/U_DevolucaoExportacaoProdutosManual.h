#pragma once
// "Exportação dos Produtos Expedidos - Manual": the expedited quantity and
// weight of each item of an order of the return, typed by hand.
#include "foundation/C_Form.h"
#include "vcl/Keys.h"

namespace db {
class TDataSet;
class TDataSource;
class TQuery;
class TUpdateSQL;
}  // namespace db
namespace vcl {
class TDBGrid;
class TLabel;
}  // namespace vcl
class TNumEdit;

class TF_DevolucaoExportacaoProdutosManual : public TF_Single_Form {
    VCL_CLASS(TF_DevolucaoExportacaoProdutosManual, TF_Single_Form)
public:
    explicit TF_DevolucaoExportacaoProdutosManual(rtl::TComponent* AOwner);

    TNumEdit* edtPedido = nullptr;  // "Pedido"
    vcl::TSpeedButton* btPedido = nullptr;
    vcl::TLabel* lblCliente = nullptr;
    vcl::TDBGrid* DBGrid1 = nullptr;
    db::TQuery* Q_Item_Pedido = nullptr;
    db::TUpdateSQL* UPD_Item_Pedido = nullptr;
    db::TDataSource* DS_Item_Pedido = nullptr;

    void FormShow(rtl::TObject* Sender);
    void FormClose(rtl::TObject* Sender, vcl::TCloseAction& Action);
    void edtPedidoExit(rtl::TObject* Sender);
    void edtPedidoKeyDown(rtl::TObject* Sender, vcl::Word& Key, vcl::TShiftState Shift);
    void btPedidoClick(rtl::TObject* Sender);
    void Q_Item_PedidoAfterInsert(db::TDataSet& DataSet);
    void Q_Item_PedidoAfterPost(db::TDataSet& DataSet);

private:
    void PostaPendente();
};

extern TF_DevolucaoExportacaoProdutosManual* F_DevolucaoExportacaoProdutosManual;
