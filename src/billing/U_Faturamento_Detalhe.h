#pragma once
// The orders of one loading list (with its child lists, or with its master
// and sibling lists when the company bills freight on the master list),
// from which a shipped order can go back to expedition.
#include "foundation/C_Form.h"

namespace db {
class TDataSet;
class TDataSource;
class TQuery;
}  // namespace db
namespace vcl {
class TcxButton;
class TcxGrid;
class TcxGridDBTableView;
class TcxGridLevel;
}  // namespace vcl

class TF_Faturamento_Detalhe : public TF_Single_Form {
    VCL_CLASS(TF_Faturamento_Detalhe, TF_Single_Form)
public:
    explicit TF_Faturamento_Detalhe(rtl::TComponent* AOwner);

    vcl::TcxButton* b_volta_expedicao = nullptr;
    db::TQuery* Q_Pedido = nullptr;
    db::TDataSource* DS_Pedido = nullptr;
    db::TQuery* Q_ContinuarExpedicao = nullptr;
    vcl::TcxGrid* cxGrid1 = nullptr;
    vcl::TcxGridDBTableView* cxGrid1DBTableView1 = nullptr;
    vcl::TcxGridLevel* cxGrid1Level1 = nullptr;

    void FormShow(rtl::TObject* Sender);
    void Q_PedidoAfterScroll(db::TDataSet& DataSet);
    void b_volta_expedicaoClick(rtl::TObject* Sender);
};

extern TF_Faturamento_Detalhe* F_Faturamento_Detalhe;
