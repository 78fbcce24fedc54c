#pragma once
// "Lista de Cortes de Produtos": the pending and discarded cuts of the
// order customer's items; pending cuts are recovered into the open order
// (within the customer's limits) or discarded.
#include <string>

#include "foundation/C_Form5.h"

namespace db {
class TDataSource;
class TQuery;
class TUpdateSQL;
}  // namespace db
namespace vcl {
class TMenuItem;
class TPageControl;
class TPanel;
class TRadioGroup;
class TTabSheet;
class TcxButton;
class TcxGrid;
class TcxGridDBBandedTableView;
class TcxGridDBColumn;
class TcxGridDBTableView;
}  // namespace vcl
class TF_DigitacaoPedidoDetalhe;

namespace U_DigitacaoPedidoListaCortesProdutos {

// The key list that hands the chosen cut items to the discard and
// recovery statements.
constexpr int kChaveCortes = 19;
// A cut in the units sold (boxes or units) and in kilograms, over an
// ITEM_PEDIDO aliased IP.
extern const char* const kQtdeCorte;
extern const char* const kPesoCorte;

}  // namespace U_DigitacaoPedidoListaCortesProdutos

class TF_DigitacaoPedidoListaCortesProdutos : public TF_Single_Form5 {
    VCL_CLASS(TF_DigitacaoPedidoListaCortesProdutos, TF_Single_Form5)
public:
    explicit TF_DigitacaoPedidoListaCortesProdutos(rtl::TComponent* AOwner);

    vcl::TSpeedButton* btnRecuperar = nullptr;  // "&Recuperar"
    vcl::TSpeedButton* btnDescartar = nullptr;  // "&Descartar"
    vcl::TMenuItem* Recuperar1 = nullptr;
    vcl::TMenuItem* Descartar1 = nullptr;
    vcl::TRadioGroup* rdgTipoFiltro = nullptr;  // "Todos" 0, "Meu Pedido" 1
    vcl::TPageControl* pgcCortes = nullptr;
    vcl::TTabSheet* tabPendentes = nullptr;
    vcl::TTabSheet* tabDescartados = nullptr;
    vcl::TPanel* pnlSelecao = nullptr;
    vcl::TcxButton* btnSelecionarTodos = nullptr;
    vcl::TcxButton* btnDesmarcarTodos = nullptr;
    vcl::TcxButton* btnInverterSelecao = nullptr;
    vcl::TcxGrid* cxGridPendentes = nullptr;
    vcl::TcxGridDBBandedTableView* cxGridPendentesDBBTV = nullptr;
    vcl::TcxGrid* cxGridDescartados = nullptr;
    vcl::TcxGridDBTableView* cxGridDescartadosDBTV = nullptr;
    db::TQuery* Q_Pendentes = nullptr;
    db::TUpdateSQL* UPD_Pendentes = nullptr;  // no statements: the ticks stay in the cache
    db::TDataSource* DS_Pendentes = nullptr;
    db::TQuery* Q_Descartados = nullptr;
    db::TDataSource* DS_Descartados = nullptr;

    void FormShow(rtl::TObject* Sender);
    void rdgTipoFiltroClick(rtl::TObject* Sender);
    void Q_PendentesAfterOpen(db::TDataSet& DataSet);
    void Q_DescartadosAfterOpen(db::TDataSet& DataSet);
    void btnSelecionarTodosClick(rtl::TObject* Sender);
    void btnDesmarcarTodosClick(rtl::TObject* Sender);
    void btnInverterSelecaoClick(rtl::TObject* Sender);
    void btnDescartarClick(rtl::TObject* Sender);
    void btnRecuperarClick(rtl::TObject* Sender);

private:
    TF_DigitacaoPedidoDetalhe& Pedido() const;
    void AbreListas();
    // FLAG of every row the pending grid shows: 0, 1, or flipped (-1).
    void Seleciona(int Valor);
};

extern TF_DigitacaoPedidoListaCortesProdutos* F_DigitacaoPedidoListaCortesProdutos;

namespace U_DigitacaoPedidoListaCortesProdutos {

// The order detail's cut list: shown modally, owned by the order screen,
// and released.
void MostraLista(TF_DigitacaoPedidoDetalhe& Owner);

}  // namespace U_DigitacaoPedidoListaCortesProdutos
