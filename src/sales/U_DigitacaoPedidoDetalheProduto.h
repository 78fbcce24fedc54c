#pragma once
// "Detalhe Itens": one item of a sales order, edited on the order detail's
// current item row; its save runs the order detail's item checks.
#include <string>

#include "foundation/C_DetailGrid5.h"
#include "sales/U_DigitacaoPedidoDetalhe.h"

namespace db {
class TDataSource;
class TQuery;
class TUpdateSQL;
}
namespace vcl {
class TColumn;
class TDBCheckBox;
class TDBEdit;
class TDBLookupComboBox;
class TDBGrid;
class TDBMemo;
class TDBRadioGroup;
class TDBText;
class TGroupBox;
class TLabel;
class TPageControl;
class TPanel;
class TRadioButton;
class TRadioGroup;
class TSpeedButton;
class TcxGrid;
class TcxGridDBTableView;
class TTabSheet;
}  // namespace vcl

class TF_DigitacaoPedido;
class TF_DigitacaoPedidoDetalhe;
class TF_DigitacaoPedidoDetalheProdutoExportacao;

class TF_DigitacaoPedidoDetalheProduto : public TF_DetailGrid5 {
    VCL_CLASS(TF_DigitacaoPedidoDetalheProduto, TF_DetailGrid5)
public:
    // Owner: the order detail whose items query it edits.
    explicit TF_DigitacaoPedidoDetalheProduto(TF_DigitacaoPedidoDetalhe& AOwner);

    vcl::TPageControl* PageControl1 = nullptr;
    vcl::TTabSheet* TabSheet1 = nullptr;
    vcl::TTabSheet* TabSheet2 = nullptr;
    vcl::TTabSheet* TabSheet3 = nullptr;
    vcl::TTabSheet* tabObs = nullptr;
    vcl::TTabSheet* TabSheetExport = nullptr;
    vcl::TDBEdit* Codigo_Produto = nullptr;
    vcl::TSpeedButton* B_Produto = nullptr;
    vcl::TDBText* DBText1 = nullptr;
    vcl::TDBEdit* DBEdit2 = nullptr;  // quantity
    vcl::TDBRadioGroup* dbRgTipoUnidadeMedida = nullptr;
    vcl::TDBRadioGroup* DedureDBRadioGroup2 = nullptr;  // shipping mode
    vcl::TLabel* lblTipoVenda = nullptr;
    vcl::TDBRadioGroup* rgTipoVenda = nullptr;
    vcl::TGroupBox* gbEstoqueVirtual = nullptr;
    vcl::TGroupBox* gbEstoqueDisponibilidade = nullptr;
    vcl::TPanel* pnlRefaturamento = nullptr;
    vcl::TDBEdit* edtQtdeExpedido = nullptr;
    vcl::TDBEdit* DBEdit3 = nullptr;  // unit price
    vcl::TDBEdit* DBEdit5 = nullptr;  // discount
    vcl::TDBEdit* DBEdit1 = nullptr;  // commission
    vcl::TLabel* lbDescMedia = nullptr;
    vcl::TLabel* lbMedia = nullptr;
    vcl::TLabel* lb_descricao_preco = nullptr;
    vcl::TPanel* pnlItemPedidoQtdeAuxiliar = nullptr;
    vcl::TDBEdit* DBEdit10 = nullptr;
    vcl::TPanel* PnlItemPedidoCampanhaFIFO = nullptr;
    vcl::TDBEdit* edtI_CamanhaFIFO = nullptr;
    vcl::TSpeedButton* B_Campanha = nullptr;
    vcl::TPanel* pnlProdutoCliente = nullptr;
    vcl::TDBEdit* edtItemPedidoCliente = nullptr;
    vcl::TDBEdit* edtCodigoProdutoCliente = nullptr;
    vcl::TPanel* pnlTabelaPreco = nullptr;
    vcl::TPanel* pnlDesativarValidacaoOrdemVenda = nullptr;
    // Shipping criteria tab
    vcl::TDBCheckBox* DBCheckBox1 = nullptr;
    vcl::TDBEdit* DBEdit9 = nullptr;  // sale order
    vcl::TSpeedButton* b_OrdemVenda = nullptr;
    vcl::TDBText* DBText9 = nullptr;
    vcl::TLabel* Label18 = nullptr;
    vcl::TLabel* Label28 = nullptr;
    vcl::TDBEdit* dbedtDestinoAbate = nullptr;
    vcl::TSpeedButton* btnDestinoAbate = nullptr;
    vcl::TDBText* DBText15 = nullptr;
    vcl::TSpeedButton* B_Adiciona = nullptr;
    vcl::TSpeedButton* B_Altera = nullptr;
    vcl::TSpeedButton* B_Exclui = nullptr;
    // Billing criteria tab
    vcl::TDBEdit* DBEdit4 = nullptr;  // billing product
    vcl::TSpeedButton* b_DescFaturamento = nullptr;
    vcl::TDBEdit* DBEdit6 = nullptr;  // billing unit
    vcl::TSpeedButton* btnUnidade = nullptr;
    vcl::TDBMemo* DBMemoObservacao = nullptr;
    vcl::TPanel* Panel5expindireta = nullptr;

    db::TQuery* Q_Estoque_venda = nullptr;
    db::TQuery* Q_Parametro_Funcionario = nullptr;

    double xPeso = 0;
    int MediaQuantidade = 0;
    double MediaPeso = 0;
    double Quantidade = 0;
    int peso_anterior = 0;
    double v_preco_tabela = 0;
    int criterio = 0;
    std::string vUnidadeMedida;
    int vVisualizaCriterioFat = 0;
    double OldComissao = 0;

    void FormShow(rtl::TObject* Sender);
    void FormActivate(rtl::TObject* Sender);
    void FormClose(rtl::TObject* Sender, vcl::TCloseAction& Action);
    void FormKeyPress(rtl::TObject* Sender, char32_t& Key);
    void B_NovoClick(rtl::TObject* Sender);
    void B_GravaClick(rtl::TObject* Sender);
    void B_SairClick(rtl::TObject* Sender);
    void DBEdit3Exit(rtl::TObject* Sender);
    void DBEdit5Exit(rtl::TObject* Sender);
    void DBEdit1Exit(rtl::TObject* Sender);
    void Codigo_ProdutoKeyDown(rtl::TObject* Sender, vcl::Word& Key, vcl::TShiftState Shift);

    void DBEdit2Enter(rtl::TObject* Sender);
    void DBEdit2Exit(rtl::TObject* Sender);
    void dbRgTipoUnidadeMedidaClick(rtl::TObject* Sender);
    void dbRgTipoUnidadeMedidaExit(rtl::TObject* Sender);
    void DedureDBRadioGroup2Click(rtl::TObject* Sender);

    // The unit price of the item from the price function: released, then
    // agreement, then promotional, then the minimum or table price.
    double RetornaPrecoTabela(const std::string& Produto);
    // The average weight per unit (or units per weight) and its labels.
    void CalculaMedia();
    // VALOR_TOTAL of the item, in cents unless priced in the order's currency.
    void Valor_Total();

    // Focus back on the field to correct after a message: the product of a
    // new item, the quantity of a changed one.
    void FocaEditAposMensagem();
    // Raises when the quantity is below what the item has already shipped.
    void VerificaExpedicao();
    // Save and start the next item once its last value is typed.
    void AvancaProximoItem(bool Avanca);

private:
    TF_DigitacaoPedidoDetalhe& Detalhe;
    TF_DigitacaoPedido* Lista() const;
    db::TQuery* Item() const { return MainTable; }
    bool Inserindo() const;
    bool EmEdicao() const;
    void HabilitaEdicaoPedido();
    // The export tab only for export categories while exports are not handled elsewhere.
    void ConfiguraAbaExportacao();
    // The category exports indirectly: the item's invoice links are shown.
    bool ExportacaoIndireta() const;
    void HabilitaFormaExpedicao();
    bool PermiteAlterarFormaExpedicao();
    bool ProcessoSimplificado() const;
    // A price the user may type is kept unless the order adds its discount.
    bool PrecoDigitadoProtegido();
    // A column of the typed product (its code, not its key); null when none.
    rtl::Variant DoProduto(const char* Coluna);

    double sequencial_produto = 0;
    double vSequencialTabelaPreco = 0;
    bool vMultiTabelaAppPedido = false;
    double Codigo_Almoxarifado = 0;
    std::string Old_produto, New_produto;
    double Old_quantidade = 0, New_quantidade = 0;
    double quantidade_pedido = 0;
    int situacao_alteracao = 0;
    bool AlteraPreco = false;
    bool Gravou = false;
    // The unit price was locked when the form was shown (a closed or derived
    // order, an item of a FIFO campaign): entering the product keeps it so.
    bool PrecoTravado = false;
    // "&Sair" was pressed: the close, once granted, discards the item's changes.
    bool Saindo = false;
    // "&Novo" is running the focused edit's exit: the save that exit starts
    // by itself after the last value is this click's own, not a second one.
    bool SaidaDoNovo = false;

    // ---- product choice, stock panels, price table, commission and FIFO campaign ----
public:
    vcl::TSpeedButton* btnAtualizaEstoque = nullptr;  // commercial stock refresh
    vcl::TSpeedButton* SpeedButton1 = nullptr;        // sales quota refresh
    vcl::TDBLookupComboBox* cmbTabelaPreco = nullptr;
    vcl::TLabel* lblDBEdit1 = nullptr;                // "Comissão"
    vcl::TLabel* lblPercentualComissao = nullptr;     // "%"
    db::TQuery* Q_Disponibilidade = nullptr;
    db::TQuery* Q_Verifica = nullptr;
    db::TQuery* Q_Linha = nullptr;
    db::TQuery* Q_CodigoProdutoClienteAnterior = nullptr;
    db::TQuery* Q_Comissao = nullptr;
    db::TQuery* Q_TabelaPreco = nullptr;
    db::TDataSource* DS_Estoque_venda = nullptr;
    db::TDataSource* DS_Disponibilidade = nullptr;
    db::TDataSource* DS_TabelaPreco = nullptr;

    void Codigo_ProdutoEnter(rtl::TObject* Sender);
    // The product checks and defaults, its price, commission, stock and campaigns.
    void Codigo_ProdutoExit(rtl::TObject* Sender);
    void B_ProdutoClick(rtl::TObject* Sender);
    // The commercial stock box for a product code.
    void Estoque_Vendas(double Produto);
    void btnAtualizaEstoqueClick(rtl::TObject* Sender);
    void SpeedButton1Click(rtl::TObject* Sender);

    void cmbTabelaPrecoCloseUp(rtl::TObject* Sender);
    void cmbTabelaPrecoExit(rtl::TObject* Sender);
    // The chosen table fits the order's payment condition, is not blocked and
    // belongs to the customer or the agent; raises after its warning.
    bool validaTabelaPrecoItem();
    // Whether the table's kind lets the user type another price.
    bool PermiteAlterarPreco(double Tabela);

    // Whether the user may set the commission to `Comissao`, given the one proposed.
    bool ValidaPermissaoUsuario(double Comissao);

    void B_CampanhaClick(rtl::TObject* Sender);
    void edtI_CamanhaFIFOExit(rtl::TObject* Sender);
    // The item's campaign is the company's, in force at the order's issue and holds the product.
    bool CampanhaValidaProduto(const std::string& Produto);

private:
    void CriaControlesProduto();
    // The tables an item may be priced from, and the table in use.
    void CarregaTabelasPreco();
    double AlmoxarifadoPadrao();
    // The average weight of the product's boxes in stock when the plant sells
    // from reserved stock; 0 otherwise or without boxes.
    double PesoMedioReservado();
    // The sales quota box for the item's product and campaign.
    void AbreDisponibilidade();
    void MostraComissao(bool Mostra);
    // The commission shown on opening a changed item to entitled users.
    void MostraComissaoAoAbrir();
    // The commission proposed for the product, run at every product exit.
    void RegraComissao();
    bool ComissaoVisivel();
    // The product and price table the new item's commission was proposed
    // for: a product exit that finds them unchanged (a save leaving the
    // commission edit) keeps the commission typed since.
    std::string ComissaoPropostaPara;
    void OfereceCampanha();
    void TrocaTabelaPreco(bool SaiDoProduto);
    [[noreturn]] void RecusaTabela(const char* Mensagem);
    // ---- shipping criteria, reservations, billing criteria and export data ----
public:
    // Shipping criteria: the item's dates or lots to load, its sale order
    // and the destination market of the slaughter.
    vcl::TDBCheckBox* DBCheckBox2 = nullptr;  // "Desativar Validação da Ordem de Venda"
    vcl::TDBGrid* DBGrid1 = nullptr;
    vcl::TRadioButton* RBDataProducao = nullptr;
    vcl::TRadioButton* RbDataValidade = nullptr;
    db::TQuery* Q_CriterioExpedicao = nullptr;
    db::TUpdateSQL* UpdQ_CriterioExpedicao = nullptr;
    db::TDataSource* DSQ_CriterioExpedicao = nullptr;
    db::TQuery* Q_Peso = nullptr;
    void b_adicionaClick(rtl::TObject* Sender);
    void b_alteraClick(rtl::TObject* Sender);
    void B_ExcluiClick(rtl::TObject* Sender);
    void DBGrid1DblClick(rtl::TObject* Sender);
    void RBDataProducaoClick(rtl::TObject* Sender);
    void RbDataValidadeClick(rtl::TObject* Sender);
    void Q_CriterioExpedicaoAfterInsert(db::TDataSet& DataSet);
    void Q_CriterioExpedicaoBeforePost(db::TDataSet& DataSet);
    void Q_CriterioExpedicaoAfterPost(db::TDataSet& DataSet);
    void Q_CriterioExpedicaoAfterDelete(db::TDataSet& DataSet);
    void b_OrdemVendaClick(rtl::TObject* Sender);
    void DBEdit9Exit(rtl::TObject* Sender);
    void DBCheckBox2Click(rtl::TObject* Sender);
    void btnDestinoAbateClick(rtl::TObject* Sender);
    void dbedtDestinoAbateExit(rtl::TObject* Sender);
    void ReabreCriterioExpedicao();
    void AtualizaCriterioFIFO();
    void AjustaColunasCriterio();
    // A production or validity criterion (not a lot).
    bool CriterioPorData() const;

    // Box and pallet reservations, written at once outside the item's save.
    vcl::TDBGrid* DBGridReservaCaixas = nullptr;
    vcl::TDBGrid* DBGridResrvaPallet = nullptr;
    vcl::TLabel* lblTotalDoITemValor = nullptr;
    vcl::TLabel* lblFaltamValor = nullptr;
    vcl::TSpeedButton* btnReservaCaixa = nullptr;
    vcl::TSpeedButton* btnExcluiReservaCaixa = nullptr;
    vcl::TSpeedButton* btnReservaPallet = nullptr;
    vcl::TSpeedButton* btnExcluiReservaPallet = nullptr;
    db::TQuery* Q_ReservaCaixa = nullptr;
    db::TQuery* Q_ReservaPallet = nullptr;
    db::TQuery* Q_Reserva = nullptr;
    void AtualizaDadosReserva();
    void btnReservaCaixaClick(rtl::TObject* Sender);
    void btnExcluiReservaCaixaClick(rtl::TObject* Sender);
    void btnReservaPalletClick(rtl::TObject* Sender);
    void btnExcluiReservaPalletClick(rtl::TObject* Sender);

    // Billing criteria: the product, unit and price the customer is billed.
    vcl::TDBText* DBText6 = nullptr;
    vcl::TDBText* DBText7 = nullptr;
    vcl::TDBEdit* DBEdit7 = nullptr;
    vcl::TDBEdit* DBEdit8 = nullptr;
    vcl::TDBText* DBText8 = nullptr;
    void b_DescFaturamentoClick(rtl::TObject* Sender);
    void DBEdit4Exit(rtl::TObject* Sender);
    void btnUnidadeClick(rtl::TObject* Sender);
    void DBEdit6Exit(rtl::TObject* Sender);
    void DBEdit7Exit(rtl::TObject* Sender);
    void DBEdit8Exit(rtl::TObject* Sender);
    void CalculaValorFaturamento();

    // Export data: drawback and the inbound invoices of an indirect export.
    TF_DigitacaoPedidoDetalheProdutoExportacao* F_Exportacao = nullptr;
    vcl::TLabel* lblpesoexpr = nullptr;
    vcl::TLabel* lblQuantExpt = nullptr;
    vcl::TDBEdit* DBEditDrawnback = nullptr;
    vcl::TGroupBox* GroupBoxExp = nullptr;
    vcl::TcxGrid* cxGridExp = nullptr;
    vcl::TcxGridDBTableView* cxGridExpDBTV = nullptr;
    vcl::TSpeedButton* btnincluiNEEXP = nullptr;
    vcl::TSpeedButton* btnAlteraItemExp = nullptr;
    vcl::TSpeedButton* btnexcluiItemExp = nullptr;
    db::TQuery* Q_ItemPedidoExportacao = nullptr;
    db::TUpdateSQL* UpdQ_ItemPedidoExportacao = nullptr;
    db::TDataSource* DSQ_ItemPedidoExportacao = nullptr;
    void btnincluiNEEXPClick(rtl::TObject* Sender);
    void btnAlteraItemExpClick(rtl::TObject* Sender);
    void btnexcluiItemExpClick(rtl::TObject* Sender);
    void Q_ItemPedidoExportacaoAfterInsert(db::TDataSet& DataSet);
    void Q_ItemPedidoExportacaoBeforePost(db::TDataSet& DataSet);
    void PageControl1Change(rtl::TObject* Sender);
    // Raises after its message when the links do not add up to the item.
    void validaQuantidadeExpIndireta();

private:
    void CriaCriterios(db::TDataSource* Fonte);
    void CriaReservas();
    void CriaFaturamento(db::TDataSource* Fonte);
    void CriaExportacao(db::TDataSource* Fonte);
    // The item saved and back in edit, so what hangs on it finds its key.
    void GravaItemAntes();
    void AbreReservas(db::TQuery* Q);
    // The quantity the item exports: kilos, or its units by their average weight.
    double QuantidadeExportada();
    double PesoMedioExportacao(bool GravaSemPeso);
};

extern TF_DigitacaoPedidoDetalheProduto* F_DigitacaoPedidoDetalheProduto;

namespace U_DigitacaoPedidoDetalheProduto {
// The order detail's item form factory: this form in the shared variable.
TF_DigitacaoPedidoDetalhe::TFormularioItem* CriaFormularioItem(TF_DigitacaoPedidoDetalhe& Owner);
}
