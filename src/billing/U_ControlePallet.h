#pragma once
// "Controle Pallet's": the pallets of a load counted order by order; saving
// writes each order's quantity and hands the load's total back to the
// screen that opened it.
#include <functional>

#include "foundation/C_Form5.h"

namespace db {
class TDataSet;
class TDataSource;
class TField;
class TQuery;
class TUpdateSQL;
}  // namespace db
namespace vcl {
class TCanvas;
class TSpeedButton;
class TcxCustomGridTableView;
class TcxGrid;
class TcxGridDBColumn;
class TcxGridDBTableView;
class TcxGridLevel;
struct TcxGridTableDataCellViewInfo;
}  // namespace vcl

// The opener's handler of the load's pallet total.
using TEventoAtualizaQtde = std::function<void(rtl::TObject* Sender, int Quantidade)>;

class TF_ControlePallet : public TF_Single_Form5 {
    VCL_CLASS(TF_ControlePallet, TF_Single_Form5)
public:
    explicit TF_ControlePallet(rtl::TComponent* AOwner);

    vcl::TSpeedButton* B_Grava = nullptr;  // "&Grava"
    vcl::TcxGrid* grdPedidos = nullptr;
    vcl::TcxGridDBTableView* grdPedidosDBTableView1 = nullptr;
    vcl::TcxGridLevel* grdPedidosLevel1 = nullptr;
    vcl::TcxGridDBColumn* grdPedidosDBTableView1QUANTIDADE_PALLET = nullptr;
    db::TQuery* q_pedidos = nullptr;
    db::TDataSource* ds_pedidos = nullptr;
    db::TUpdateSQL* upd_pedidos = nullptr;  // no statements: the grid's edits stay in the cache
    TEventoAtualizaQtde vAtualizaQtde;

    void B_GravaClick(rtl::TObject* Sender);
    void q_pedidosAfterOpen(db::TDataSet& DataSet);
    void q_pedidosQUANTIDADE_PALLETValidate(db::TField& Sender);
    void grdPedidosDBTableView1CustomDrawCell(vcl::TcxCustomGridTableView* Sender, vcl::TCanvas* ACanvas,
                                              vcl::TcxGridTableDataCellViewInfo* AViewInfo, bool& ADone);

private:
    bool validando_ = false;
};

extern TF_ControlePallet* F_ControlePallet;
