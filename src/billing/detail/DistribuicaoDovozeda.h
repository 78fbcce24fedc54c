#pragma once
// What the meat-trader distribution by quantity and by weight share: the
// screen over the load's trader order with its header, items and products
// left to distribute, and the item dialog bound to the screen's items.
// Each screen adds what its own way of billing needs.
#include <optional>
#include <string>
#include <vector>

#include "foundation/C_DetailGrid2.h"
#include "foundation/C_Form.h"
#include "rtl/Variant.h"

namespace db {
class TDataSet;
class TDataSource;
class TField;
class TQuery;
class TUpdateSQL;
}  // namespace db
namespace vcl {
class TBitBtn;
class TDBEdit;
class TDBGrid;
class TDBText;
class TEdit;
class TLabel;
class TPanel;
class TSpeedButton;
class TToolButton;
}  // namespace vcl
class TNumEdit;
class TF_DistribuicaoDovozedaDetalheComum;

class TF_DistribuicaoDovozedaComum : public TF_Single_Form {
    VCL_CLASS(TF_DistribuicaoDovozedaComum, TF_Single_Form)
public:
    TF_DistribuicaoDovozedaComum(rtl::TComponent* AOwner, bool PorPeso);

    vcl::TPanel* Panel_Cabecalho = nullptr;
    vcl::TDBText* DBText_Pedido = nullptr;     // "Pedido"
    vcl::TDBText* DBText_Condicao = nullptr;   // "Cond. Pagamento" of the order
    vcl::TLabel* Label_Distribuicao = nullptr;  // "Distribuição"
    TNumEdit* Edit_Cliente = nullptr;
    vcl::TSpeedButton* b_cliente = nullptr;
    vcl::TLabel* Label_Cliente = nullptr;
    vcl::TEdit* Edit_Condicao = nullptr;
    vcl::TSpeedButton* b_Condicao = nullptr;
    vcl::TLabel* Label_Condicao = nullptr;
    TNumEdit* Edit_Distribuicao = nullptr;
    vcl::TSpeedButton* b_distribuicao = nullptr;
    vcl::TSpeedButton* b_executa = nullptr;
    vcl::TToolButton* b_desfaz = nullptr;  // "&Desfazer Distribuição"
    vcl::TBitBtn* b_adiciona = nullptr;
    vcl::TBitBtn* b_modifica = nullptr;
    vcl::TBitBtn* b_excluir = nullptr;
    vcl::TDBGrid* DBGrid_Distribuicao = nullptr;  // the items, "Distribuição"

    db::TQuery* Q_Pedido = nullptr;
    db::TDataSource* DS_Pedido = nullptr;
    db::TQuery* Q_Distribuicao = nullptr;
    db::TUpdateSQL* Upd_Distribuicao = nullptr;
    db::TDataSource* DS_Distribuicao = nullptr;
    db::TQuery* Q_ItemDistribuicao = nullptr;
    db::TUpdateSQL* Upd_ItemDistribuicao = nullptr;
    db::TDataSource* DS_ItemDistribuicao = nullptr;
    db::TQuery* Q_Produto = nullptr;  // "A Distribuir"
    db::TDataSource* DS_Produto = nullptr;

    // The quantity of the item being modified (0 while adding), the
    // condition last typed or loaded, the distribution last saved or loaded.
    double quantidade = 0;
    double sequencial_condicao = 0;
    double sequencial_distribuicao = 0;

    virtual void Grava() = 0;
    void Cancela();
    void Atualiza();

    void FormCreate(rtl::TObject* Sender);
    void FormShow(rtl::TObject* Sender);
    void FormDestroy(rtl::TObject* Sender);
    void FormClose(rtl::TObject* Sender, vcl::TCloseAction& Action);
    void FormKeyDown(rtl::TObject* Sender, vcl::Word& Key, vcl::TShiftState Shift);
    void FormKeyPress(rtl::TObject* Sender, char32_t& Key);
    void B_SairClick(rtl::TObject* Sender);
    void b_executaClick(rtl::TObject* Sender);
    void b_desfazClick(rtl::TObject* Sender);
    void b_adicionaClick(rtl::TObject* Sender);
    void b_modificaClick(rtl::TObject* Sender);
    void b_excluirClick(rtl::TObject* Sender);
    void b_clienteClick(rtl::TObject* Sender);
    void b_CondicaoClick(rtl::TObject* Sender);
    void b_distribuicaoClick(rtl::TObject* Sender);
    void Edit_CondicaoExit(rtl::TObject* Sender);
    virtual void Edit_ClienteExit(rtl::TObject* Sender) = 0;
    virtual void Edit_DistribuicaoExit(rtl::TObject* Sender) = 0;
    void DBGrid_DistribuicaoDblClick(rtl::TObject* Sender);
    void Q_ProdutoAfterOpen(db::TDataSet& DataSet);
    void Q_ItemDistribuicaoNewRecord(db::TDataSet& DataSet);
    void Q_ItemDistribuicaoBeforePost(db::TDataSet& DataSet);
    void Q_ItemDistribuicaoAfterPost(db::TDataSet& DataSet);

    // The order the screen works on (its first order of the load).
    double Pedido() const;
    // The customer (CODIGO_CLIENTE) of the entity taken in the customer
    // box, 0 while none is taken: the box holds the entity's code, which
    // is not the customer's.
    double Cliente() const;
    double NumeroDistribuicao() const;
    // Whether the item query reports rows: a condition is checked only
    // while the shown distribution has no items yet.
    bool ItensInformados() const;

protected:
    // The item dialog of the screen, created with it.
    virtual TF_DistribuicaoDovozedaDetalheComum* CriaDetalhe() = 0;
    // The products the order offers, with what is left of each.
    virtual void SqlProdutos() = 0;
    // The lookup statements of the customer and of the distributions.
    virtual std::string SqlPesquisaCliente() const = 0;
    virtual std::string SqlPesquisaDistribuicao() const = 0;
    // Without a customer: the message of the load step.
    virtual void SemClienteNaCarga() = 0;
    // After an item is added and the item list stands on the distribution.
    virtual void DepoisDeAdicionar() {}

    void AbreDistribuicao(double IdDistribuicao, double Cliente, double Pedido);
    void AbreItensDistribuicao(double IdDistribuicao);
    void VerificaItensDistribuicao(bool Todas, double IdDistribuicao);
    // The header transaction: post, apply, reopen the saved header, commit;
    // a failure rolls back and drops the cached changes.
    void GravaCabecalho();
    [[noreturn]] void ExigeCliente();
    void FocaCliente();
    void Mensagem(const std::string& Texto, bool Aviso);

    // The entity code typed or chosen in the customer box.
    double Entidade() const;
    // The entity of the box taken with its customer, or none (0, 0).
    void AceitaCliente(double Entidade, double Cliente);
    // Leaving the customer unchanged redoes nothing: the entity last
    // taken, 0 before any.
    bool ClienteMudou() const { return Entidade() != clienteAceito_ || Entidade() <= 0; }
    // The customer's distribution of this order, if any, into the header
    // fields (number and condition); false when the customer has none.
    bool LeDistribuicaoCliente(double Cliente);
    double clienteAceito_ = 0;
    double codigoCliente_ = 0;

    TF_DistribuicaoDovozedaDetalheComum* Detalhe = nullptr;
    const bool porPeso_;
};

// The item dialog: product code with its lookup, quantity and unit value
// of the screen's current item.
class TF_DistribuicaoDovozedaDetalheComum : public TF_DetailGrid2 {
    VCL_CLASS(TF_DistribuicaoDovozedaDetalheComum, TF_DetailGrid2)
public:
    TF_DistribuicaoDovozedaDetalheComum(rtl::TComponent* AOwner, TF_DistribuicaoDovozedaComum* Tela, bool PorPeso);

    vcl::TDBEdit* DBEdit_Produto = nullptr;
    vcl::TSpeedButton* b_produto = nullptr;
    vcl::TDBEdit* DBEdit_Descricao = nullptr;
    vcl::TDBEdit* DBEdit_Quantidade = nullptr;
    vcl::TDBEdit* DBEdit_Valor = nullptr;
    db::TQuery* Q_Produto = nullptr;  // what is left of the item's product

    void FormShow(rtl::TObject* Sender);
    void FormKeyDown(rtl::TObject* Sender, vcl::Word& Key, vcl::TShiftState Shift);
    void FormKeyPressDetalhe(rtl::TObject* Sender, char32_t& Key);
    void b_produtoClick(rtl::TObject* Sender);
    virtual void DBEdit_ProdutoExit(rtl::TObject* Sender) = 0;
    virtual void DBEdit_QuantidadeExit(rtl::TObject* Sender);
    // Run as the item is posted, inside the save's transaction: reads again
    // what is left of the product, with the item's own stored units when it
    // is being changed, and refuses (aborting the post) a quantity above it.
    // Another workstation may have distributed the product since the
    // quantity was left.
    void ConfereDisponivel();

protected:
    // The order's products with what is left of each (columns
    // SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, QUANTIDADE), over
    // :SEQUENCIAL_PEDIDO.
    virtual std::vector<std::string> LinhasProduto() const = 0;
    // Opens the dialog's product query on a code; true when it has a row.
    bool AbreProduto(const rtl::Variant& Codigo);
    // The quantity cap: what is left of the product plus the item's own
    // quantity while it is being modified.
    void LimitaQuantidade();
    // The allowance, Restante + Propria, when the typed quantity exceeds it:
    // the user is warned with it. Nothing when the quantity fits.
    std::optional<double> AvisaExcesso(double Restante, double Propria);
    // Empty code: the dialog's changes go and it closes. True when so.
    bool CodigoVazio();
    [[noreturn]] void ProdutoNaoConsta();
    db::TField& Item(const char* Campo) const;

    TF_DistribuicaoDovozedaComum* tela_;
    const bool porPeso_;
};

namespace billing_detail {
// The whole number of a code as an SQL literal of a lookup statement.
std::string LiteralCodigo(double Valor);
// The test that a customer (alias C) is not blocked, as lines of a query
// and as text of a lookup statement.
void AdicionaClienteNaoBloqueado(db::TQuery& q);
std::string ClienteNaoBloqueado();
// What the trader's order (:SEQUENCIAL_PEDIDO) offers per product, less
// what its distributions already took: the order's lines summed by what
// is to be billed of them (QUANTIDADE_FATURAR), a composition parent
// through its children (line quantity times composition quantity) unless
// `SemComposicao`. The screen and its item dialog share it, so a dialog
// never lets more be distributed than the screen offers, nor more than
// the distributions' invoices may bill. Columns SEQUENCIAL_PRODUTO,
// CODIGO_PRODUTO, DESCRICAO, UNID_MEDIDA, PESO, QUANTIDADE, VALOR_UNITARIO.
std::vector<std::string> ProdutosADistribuir(bool SemComposicao);
}  // namespace billing_detail
