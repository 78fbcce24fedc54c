#pragma once
// "Detalhes Pedidos Remessa Armazenagem": the lots that a warehouse's
// reception file made on a load, by order and product, read-only.
#include "foundation/C_Form5.h"

namespace db {
class TDataSet;
class TDataSource;
class TQuery;
}  // namespace db
namespace vcl {
class TcxGrid;
class TcxGridDBTableView;
class TcxGridLevel;
}  // namespace vcl

class TF_Faturamento_Detalhe_Romaneio_Remessa : public TF_Single_Form5 {
    VCL_CLASS(TF_Faturamento_Detalhe_Romaneio_Remessa, TF_Single_Form5)
public:
    explicit TF_Faturamento_Detalhe_Romaneio_Remessa(rtl::TComponent* AOwner);

    db::TQuery* Q_Item_Pedido_Lote = nullptr;  // :SEQUENCIAL_ROMANEIO
    db::TDataSource* DS_Item_Pedido_Lote = nullptr;
    vcl::TcxGrid* grdLotes = nullptr;
    vcl::TcxGridDBTableView* grdLotesDBTableView1 = nullptr;
    vcl::TcxGridLevel* grdLotesLevel1 = nullptr;

    void FormShow(rtl::TObject* Sender);
    void Q_Item_Pedido_LoteAfterOpen(db::TDataSet& DataSet);
};

extern TF_Faturamento_Detalhe_Romaneio_Remessa* F_Faturamento_Detalhe_Romaneio_Remessa;
