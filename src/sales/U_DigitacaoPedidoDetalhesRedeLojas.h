#pragma once
// "Redes Lojas": the stores of the order customer's chain (customers of the
// same head-office taxpayer number), ticked to take a distribution column
// of the order; "&Confirmar" writes the choice to the order's distribution
// rows.
#include <string>

#include "foundation/C_Form5.h"
#include "rtl/Variant.h"

namespace db {
class TDataSource;
class TQuery;
class TUpdateSQL;
}  // namespace db
namespace vcl {
class TCanvas;
class TToolButton;
class TcxCustomGridTableView;
class TcxGrid;
class TcxGridDBColumn;
class TcxGridDBTableView;
struct TcxGridTableDataCellViewInfo;
}  // namespace vcl

namespace U_DigitacaoPedidoDetalhesRedeLojas {

// How many destination columns an order's distribution has.
constexpr int kColunasDistribuicao = 50;
// Every distribution row of the order's items (parameter :SEQUENCIAL_PEDIDO).
extern const char* const kItensDoPedido;
// The store each distribution column holds in the order: per column n the
// code of the first distribution row (by key) among the order's items whose
// CODIGO_CLIENTE_n is set, as CODIGO_CLIENTE and n as COLUNA; every
// parameter is :SEQUENCIAL_PEDIDO. One text, to stand inside parentheses.
std::string ColunasDistribuicaoSql();

}  // namespace U_DigitacaoPedidoDetalhesRedeLojas

class TF_DigitacaoPedidoDetalhesRedeLojas : public TF_Single_Form5 {
    VCL_CLASS(TF_DigitacaoPedidoDetalhesRedeLojas, TF_Single_Form5)
public:
    explicit TF_DigitacaoPedidoDetalhesRedeLojas(rtl::TComponent* AOwner);

    vcl::TToolButton* ToolButton1 = nullptr;  // spacer
    vcl::TSpeedButton* B_Adicionar = nullptr;  // "&Confirmar"
    vcl::TcxGrid* cxGridRedesLojas = nullptr;
    vcl::TcxGridDBTableView* cxGridRedesLojasDBTV = nullptr;
    vcl::TcxGridDBColumn* cxGridRedesLojasDBTVSELECIONADO = nullptr;
    vcl::TcxGridDBColumn* cxGridRedesLojasDBTVSITUACAO_CLIENTE = nullptr;
    db::TQuery* Q_RedesLojas = nullptr;
    db::TUpdateSQL* UPD_RedesLojas = nullptr;  // no statements: the ticks stay in the cache
    db::TDataSource* DS_RedesLojas = nullptr;
    db::TQuery* Q_LocalizaColuna = nullptr;

    // The stores ticked, those already holding a column included.
    int qtdeAdicionada = 0;

    void FormShow(rtl::TObject* Sender);
    void cxGridRedesLojasDBTVSELECIONADOPropertiesChange(rtl::TObject* Sender);
    void cxGridRedesLojasDBTVCustomDrawCell(vcl::TcxCustomGridTableView* Sender, vcl::TCanvas* ACanvas,
                                            vcl::TcxGridTableDataCellViewInfo* AViewInfo, bool& ADone);
    void B_AdicionarClick(rtl::TObject* Sender);
    void GravaLojasSelecionadas();

private:
    // The order of the order detail's header row.
    rtl::Variant Pedido() const;
};

extern TF_DigitacaoPedidoDetalhesRedeLojas* F_DigitacaoPedidoDetalhesRedeLojas;
