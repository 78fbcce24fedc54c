#pragma once
// Moves expedited boxes from one order to another, locally or across the
// head office's database, and records each move (a move back erases it).
// Invoice cancellations and the returns wizard drive it.
#include <string>

#include "foundation/C_Form.h"

namespace db {
class TDataSet;
class TDataSource;
class TQuery;
}  // namespace db
namespace vcl {
class TDBGrid;
class TLabel;
class TPanel;
class TSpeedButton;
}  // namespace vcl
class TNumEdit;

class TF_ExportacaoProdutosExpedidos : public TF_Single_Form {
    VCL_CLASS(TF_ExportacaoProdutosExpedidos, TF_Single_Form)
public:
    explicit TF_ExportacaoProdutosExpedidos(rtl::TComponent* AOwner);

    vcl::TPanel* pnlOrigem = nullptr;
    vcl::TPanel* pnlBotoes = nullptr;
    vcl::TPanel* pnlDestino = nullptr;
    TNumEdit* nedtPedOrigem = nullptr;
    TNumEdit* nedtPedDestino = nullptr;
    vcl::TSpeedButton* btnPedOrigem = nullptr;
    vcl::TSpeedButton* btnPedDestino = nullptr;
    vcl::TLabel* lblClienteOrigem = nullptr;
    vcl::TLabel* lblClienteDestino = nullptr;
    TNumEdit* nedtProdutoOrigem = nullptr;
    TNumEdit* nedtProdutoDestino = nullptr;
    vcl::TSpeedButton* btnProdutoOrigem = nullptr;
    vcl::TSpeedButton* btnProdutoDestino = nullptr;
    vcl::TLabel* lblProdutoOrigem = nullptr;
    vcl::TLabel* lblProdutoDestino = nullptr;
    vcl::TSpeedButton* btnOrigemDestino = nullptr;        // ">"
    vcl::TSpeedButton* btnOrigemDestinoTodos = nullptr;   // ">>"
    vcl::TSpeedButton* btnDestinoOrigem = nullptr;        // "<"
    vcl::TSpeedButton* btnDestinoOrigemTodos = nullptr;   // "<<"
    vcl::TDBGrid* grdOrigem = nullptr;
    vcl::TDBGrid* grdDestino = nullptr;
    db::TQuery* Q_Origem = nullptr;
    db::TQuery* Q_Destino = nullptr;
    db::TDataSource* DS_Origem = nullptr;
    db::TDataSource* DS_Destino = nullptr;
    // The box lists' model statements: an order of this database, and one of
    // the head office's.
    db::TQuery* Q_Pedido_Normal = nullptr;
    db::TQuery* Q_Pedido_DBLink = nullptr;
    db::TQuery* Q_Item_Pedido_DestinoLocal = nullptr;
    db::TQuery* Q_Item_Pedido_DestinoRemoto = nullptr;

    double pedidoOrigemAntigo = 0;
    double pedidoDestinoAntigo = 0;
    double nSeqItemPedidoOrigem = 0;
    double nSeqItemPedidoDestino = 0;
    double nTodos = 0;
    std::string link_PedidoOrigem;
    std::string link_PedidoDestino;
    bool vSimilarComposicao = true;
    bool vDesfazerTransferenciaPedido = false;
    bool executandoDevolucao = false;
    bool executandoCancelamentoNFe = false;
    bool vFinalizadaTransferencia = false;

    // Cancellation mode: origin (the cancelled invoice's order) first, then
    // the order that rebills it; shows the screen unless undoing.
    void SetarPedidoOrigemDestino(double AOrigem, double ADestino);
    // Moves every box of ADestino back to AOrigem without showing the
    // screen; false when boxes are left that must be moved by hand.
    bool DesfazerTransferenciaPedidoOrigemDestino(double AOrigem, double ADestino);

    void FormShow(rtl::TObject* Sender);
    void FormClose(rtl::TObject* Sender, vcl::TCloseAction& Action);
    void nedtPedOrigemExit(rtl::TObject* Sender);
    void nedtPedDestinoExit(rtl::TObject* Sender);
    void nedtProdutoOrigemExit(rtl::TObject* Sender);
    void nedtProdutoDestinoExit(rtl::TObject* Sender);
    void btnPedOrigemClick(rtl::TObject* Sender);
    void btnPedDestinoClick(rtl::TObject* Sender);
    void btnProdutoOrigemClick(rtl::TObject* Sender);
    void btnProdutoDestinoClick(rtl::TObject* Sender);
    void CampoKeyDown(rtl::TObject* Sender, vcl::Word& Key, vcl::TShiftState Shift);
    void btnOrigemDestinoClick(rtl::TObject* Sender);
    void btnOrigemDestinoTodosClick(rtl::TObject* Sender);
    void btnDestinoOrigemClick(rtl::TObject* Sender);
    void btnDestinoOrigemTodosClick(rtl::TObject* Sender);
    void ListaAfterOpen(db::TDataSet& DataSet);
    void ListaAfterScroll(db::TDataSet& DataSet);

private:
    void HabilitaBotoesTransferencia();
    void TransfereEtiquetas(vcl::TDBGrid* de, db::TQuery* lista, bool todos, double pedidoEnvia,
                            const std::string& linkEnvia, double pedidoRecebe, const std::string& linkRecebe,
                            double itemDestino);
    bool RemoveControleEtiqueta(const std::string& NumeroCaixa, double APedidoA, double APedidoB);

    // Order step of one side; false when the number was refused.
    bool ValidaPedido(bool origem);
    // Product step of one side.
    void ValidaProduto(bool origem);
    void AbreLista(bool origem, double codigoProduto);
    bool PedidoComComposicao(double pedido) const;
    bool PedidoComSimilar(double pedido) const;
    bool Confirma(const char* texto) const;
    bool Mostrando() const;
    // Before an arrow moves boxes: the exits of an order typed and not left,
    // and of the product field the focus is in, as leaving them runs them.
    void AceitaDigitado();
};

extern TF_ExportacaoProdutosExpedidos* F_ExportacaoProdutosExpedidos;
