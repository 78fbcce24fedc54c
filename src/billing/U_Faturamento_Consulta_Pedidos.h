#pragma once
// "Pedidos": the orders of a loading list and of its child lists, seen
// before the list is billed from here.
#include "foundation/C_Form.h"

namespace db {
class TDataSource;
class TQuery;
}  // namespace db
namespace vcl {
class TSpeedButton;
class TcxGrid;
class TcxGridDBTableView;
class TcxGridLevel;
}  // namespace vcl

class TF_Faturamento_Consulta_Pedidos : public TF_Single_Form {
    VCL_CLASS(TF_Faturamento_Consulta_Pedidos, TF_Single_Form)
public:
    explicit TF_Faturamento_Consulta_Pedidos(rtl::TComponent* AOwner);

    vcl::TSpeedButton* B_Faturar = nullptr;  // "&Faturar"
    db::TQuery* Q_Pedidos = nullptr;         // :sequencial_romaneio
    db::TDataSource* DS_Pedidos = nullptr;
    vcl::TcxGrid* cxGrid1 = nullptr;
    vcl::TcxGridDBTableView* cxGrid1DBTableView1 = nullptr;
    vcl::TcxGridLevel* cxGrid1Level1 = nullptr;

    void B_FaturarClick(rtl::TObject* Sender);
};

extern TF_Faturamento_Consulta_Pedidos* F_Faturamento_Consulta_Pedidos;
