#pragma once
// "Distribuição Pedidos Filhos - Entregas": the delivery dates an order is
// split by into child orders for its own customer. Everything typed stays
// in one transaction until "&Confirma", which commits it and points the
// order's distribution columns, one per date in date order, at the
// customer, clearing their quantities.
#include <string>

#include "foundation/C_Form5.h"
#include "rtl/DateTime.h"

namespace db {
class TDataSet;
class TDataSource;
class TQuery;
class TUpdateSQL;
}  // namespace db
namespace vcl {
class TPanel;
class TcxGrid;
class TcxGridDBColumn;
class TcxGridDBTableView;
}  // namespace vcl

class TF_DigitacaoPedidoDetalheDistribuicaoFilho : public TF_Single_Form5 {
    VCL_CLASS(TF_DigitacaoPedidoDetalheDistribuicaoFilho, TF_Single_Form5)
public:
    explicit TF_DigitacaoPedidoDetalheDistribuicaoFilho(rtl::TComponent* AOwner);

    // Set by the opener before the dialog is shown.
    double FSequencialPedido = 0;
    rtl::TDateTime FDataEmissaoPedido = 0;
    double FCodigoCliente = 0;
    std::string FNomeCliente;
    bool FPossuiDistribuicao = false;

    vcl::TSpeedButton* B_Confirma = nullptr;
    vcl::TPanel* pnlBotoes = nullptr;
    vcl::TSpeedButton* B_Adiciona = nullptr;
    vcl::TSpeedButton* B_Altera = nullptr;
    vcl::TSpeedButton* B_Exclui = nullptr;
    vcl::TcxGrid* cxGridEntregas = nullptr;
    vcl::TcxGridDBTableView* cxGridEntregasDBTV = nullptr;
    vcl::TcxGridDBColumn* cxGridEntregasDBTVDATA_ENTREGA = nullptr;
    db::TQuery* Q_Entregas = nullptr;
    db::TUpdateSQL* UPD_Entregas = nullptr;
    db::TDataSource* DS_Entregas = nullptr;

    void FormShow(rtl::TObject* Sender);
    void B_AdicionaClick(rtl::TObject* Sender);
    void B_AlteraClick(rtl::TObject* Sender);
    void B_ExcluiClick(rtl::TObject* Sender);
    void B_ConfirmaClick(rtl::TObject* Sender);
    void B_SairClick(rtl::TObject* Sender);
    void Q_EntregasAfterInsert(db::TDataSet& DataSet);
    void Q_EntregasBeforePost(db::TDataSet& DataSet);
    void Q_EntregasAfterPost(db::TDataSet& DataSet);

private:
    // Pending changes written inside the dialog's transaction, the list
    // reopened so that the deliveries are numbered by date again.
    void GravaEReabre();
    void DesfazTransacao();
    double maiorEntrega_ = 0;
};

namespace U_DigitacaoPedidoDetalheDistribuicaoFilho {
// The deliveries of an order (parameter :SEQUENCIAL_PEDIDO), numbered by
// date, with the order's customer; the order detail lists them too.
void SqlEntregas(db::TQuery& Query);
}  // namespace U_DigitacaoPedidoDetalheDistribuicaoFilho

extern TF_DigitacaoPedidoDetalheDistribuicaoFilho* F_DigitacaoPedidoDetalheDistribuicaoFilho;
