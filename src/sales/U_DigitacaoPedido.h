#pragma once
// The order list: the browse screen of one company's sales orders (filter
// panel, orders with their items, marks, print and actions) and the holder
// of the order header row that the order detail edits, with the header's
// dataset events and the order-entry services other screens call.
#include <memory>
#include <string>
#include <vector>

#include "foundation/C_EntryGrid5.h"
#include "rtl/DateTime.h"
#include "rtl/Variant.h"

namespace db {
class TDataSet;
class TDataSource;
class TQuery;
class TUpdateSQL;
}  // namespace db
namespace vcl {
class TCanvas;
class TCheckBox;
class TComboBox;
class TDBLookupComboBox;
class TEdit;
class TGroupBox;
class TLabel;
class TMenuItem;
class TPanel;
class TSpeedButton;
class TcxButton;
class TcxDateEdit;
class TcxGrid;
class TcxGridDBBandedColumn;
class TcxGridDBBandedTableView;
class TcxGridDBColumn;
class TcxGridDBTableView;
class TcxGridLevel;
class TcxCustomGridTableView;
class TcxCustomGridRecord;
struct TcxGridTableDataCellViewInfo;
}  // namespace vcl

class TF_DigitacaoPedido;
class TF_SEFAZ;

namespace U_DigitacaoPedido {

// The order detail as the list opens it; CriaDetalhe is the detail's own
// opener (tests may put another). Destroying the object releases the detail.
class TDetalhe {
public:
    virtual ~TDetalhe() = default;
    // A new header row appended to MainTable, the detail shown modally.
    virtual void NovoRegistro(db::TQuery* MainTable) = 0;
    // The current header row edited in the detail, shown modally.
    virtual void AlteraRegistro(db::TQuery* MainTable) = 0;
    // The sales-agent code box of the open detail is enabled.
    virtual void HabilitaAgente() = 0;
};
using TCriaDetalhe = std::unique_ptr<TDetalhe> (*)(TF_DigitacaoPedido& Owner);
extern TCriaDetalhe CriaDetalhe;

// The order print screen as the list opens it: Filtro is the condition
// that replaces "/*FILTRO*/" of its order query; shown modally, released.
using TImprimePedidos = void (*)(TF_DigitacaoPedido& Owner, const std::string& Filtro);
extern TImprimePedidos ImprimePedidos;

// The screens that put the listed orders into loading lists, as the list
// opens them: Carregamento chooses the loading-sequence variant; Filtro is
// the condition that replaces "/*FILTRO_PEDIDOS*/" of its two order queries
// (empty: the screen's own full list); shown modally, released. Tests may
// put another.
using TAdicionaPedidoRomaneio = void (*)(TF_DigitacaoPedido& Owner, bool Carregamento, const std::string& Filtro);
extern TAdicionaPedidoRomaneio AdicionaPedidoRomaneio;

// Pieces of the list's statement that the print screen's order query shares.
// The item's value rounded to 2 decimals; `indice` is the price table's
// currency index.
std::string ValorItemSql(const std::string& it, const std::string& pr, const std::string& indice);
// The order's total over its stored items, without alias (PEDIDO and CS
// joined): the list's VALOR_TOTAL, and the detail's after its items change
// in the database.
std::vector<std::string> ValorTotalPedidoSql(const std::string& indice);
// Per-order columns the list status is computed from (PEDIDO, PARAMETROS,
// TABELA_PRECO and CS joined).
std::vector<std::string> ColunasSituacaoSql(const std::string& indice);
// The "AND" conditions of the orders the user may see: of the user's sales
// teams (EVU joined) or, without a team, of the user's regions (FU joined).
std::vector<std::string> VisibilidadeSql(bool equipe);
// The list status SITUACAO_PED over those columns of X, ending in ",".
std::vector<std::string> SituacaoPedSql();

}  // namespace U_DigitacaoPedido

// The route planner's keys of an order.
struct TRetornoPedido {
    double idRoteirizador = 0;
    double idRoteirizadorPedido = 0;
};

class TF_DigitacaoPedido : public TF_EntryGrid5 {
    VCL_CLASS(TF_DigitacaoPedido, TF_EntryGrid5)
public:
    explicit TF_DigitacaoPedido(rtl::TComponent* AOwner);

    // ---- filter panel ---------------------------------------------------------
    vcl::TPanel* pnlFiltro = nullptr;
    vcl::TLabel* lblEmpresa = nullptr;
    vcl::TDBLookupComboBox* ComboEmpresa = nullptr;
    vcl::TLabel* lblPeriodo = nullptr;
    vcl::TComboBox* ComboTipoData = nullptr;
    vcl::TComboBox* ComboPeriodo = nullptr;
    vcl::TPanel* pnData = nullptr;
    vcl::TcxDateEdit* Data = nullptr;
    vcl::TLabel* lblA = nullptr;
    vcl::TcxDateEdit* DataFinal = nullptr;
    vcl::TLabel* lblPesquisa = nullptr;
    vcl::TComboBox* ComboCampo = nullptr;
    vcl::TComboBox* ComboOperador = nullptr;
    vcl::TEdit* Word_Search = nullptr;
    vcl::TPanel* pnlCliente = nullptr;
    vcl::TSpeedButton* B_PesquisaCliente = nullptr;
    vcl::TLabel* lblCliente = nullptr;
    vcl::TPanel* pnlEqpVenda = nullptr;
    vcl::TSpeedButton* B_PesquisaEqpVenda = nullptr;
    vcl::TLabel* lblEqpVenda = nullptr;
    vcl::TPanel* pnlRegiaoVenda = nullptr;
    vcl::TSpeedButton* B_PesquisaRegiaoVenda = nullptr;
    vcl::TLabel* lbRegiaoVenda = nullptr;
    vcl::TGroupBox* gbSituacao = nullptr;
    vcl::TCheckBox* cbIncompletos = nullptr;
    vcl::TCheckBox* cbPendentes = nullptr;
    vcl::TCheckBox* cbAprovados = nullptr;
    vcl::TCheckBox* cbEmExpedicao = nullptr;
    vcl::TCheckBox* cbFaturados = nullptr;
    vcl::TCheckBox* cbCancelados = nullptr;
    vcl::TCheckBox* cbReprovados = nullptr;
    vcl::TCheckBox* cbExpedidos = nullptr;
    vcl::TCheckBox* cbSituacoes = nullptr;
    vcl::TPanel* pnlProducaoEncomenda = nullptr;
    vcl::TCheckBox* ckbProducaoSobEncomenda = nullptr;
    vcl::TCheckBox* ckbPlanejamento = nullptr;
    vcl::TCheckBox* ckbProduzindo = nullptr;
    vcl::TCheckBox* ckbFinalizado = nullptr;
    vcl::TCheckBox* ckbEstoque = nullptr;
    vcl::TPanel* pnlLiberacaoPreco = nullptr;
    vcl::TCheckBox* cb_somente_aguardando_liberacao = nullptr;

    // ---- actions and selection ----------------------------------------------------
    vcl::TPanel* pnlAcoes = nullptr;
    vcl::TcxButton* B_Carregamento = nullptr;
    vcl::TcxButton* B_Cancela = nullptr;
    vcl::TcxButton* B_MoverPedido = nullptr;
    vcl::TPanel* pnlSelecao = nullptr;
    vcl::TSpeedButton* btnSelecionarTodos = nullptr;
    vcl::TSpeedButton* btnDesmarcarTodos = nullptr;
    vcl::TSpeedButton* btnInverterSelecao = nullptr;
    vcl::TSpeedButton* btnExportarExcel = nullptr;
    vcl::TSpeedButton* btnExpandirItens = nullptr;
    vcl::TSpeedButton* btnRetrairItens = nullptr;
    vcl::TMenuItem* Localiza1 = nullptr;
    vcl::TMenuItem* Estoque1 = nullptr;

    // ---- grids ----------------------------------------------------------------------
    vcl::TcxGrid* grd_Pedido = nullptr;
    vcl::TcxGridDBBandedTableView* view_Pedido = nullptr;
    vcl::TcxGridDBBandedColumn* view_PedidoCODIGO_EMPRESA = nullptr;
    vcl::TcxGridDBBandedColumn* view_PedidoNUMERO_PEDIDO = nullptr;
    vcl::TcxGridDBBandedColumn* view_PedidoSITUACAO_PED = nullptr;
    vcl::TcxGridDBBandedColumn* view_PedidoDESCRICAO_SITUACAO_PRODUCAO = nullptr;
    vcl::TcxGridDBBandedColumn* view_PedidoNOME_CLIENTE = nullptr;
    vcl::TcxGridDBBandedColumn* view_PedidoPESO = nullptr;
    vcl::TcxGridDBBandedColumn* view_PedidoTOTAL_DESCONTOS = nullptr;
    vcl::TcxGridDBBandedColumn* view_PedidoVALOR_TOTAL_GRID = nullptr;
    vcl::TcxGridDBBandedColumn* view_PedidoSELECIONA = nullptr;
    vcl::TcxGridLevel* lvl_Pedido = nullptr;
    vcl::TcxGridDBTableView* view_ItemPedido = nullptr;
    vcl::TcxGridLevel* lvl_ItemPedido = nullptr;

    // ---- datasets ----------------------------------------------------------------------
    db::TQuery* Q_ItemPedido = nullptr;
    db::TDataSource* DS_ItemPedido = nullptr;
    db::TQuery* Q_Empresa = nullptr;
    db::TDataSource* DsQ_Empresa = nullptr;
    db::TQuery* Q_VerificaPermissao = nullptr;
    db::TQuery* Q_Parametros = nullptr;
    db::TQuery* Q_Funcionario = nullptr;
    db::TQuery* Q_Observacoes = nullptr;
    db::TUpdateSQL* UPD_Observacoes = nullptr;
    db::TDataSource* DS_Observacoes = nullptr;
    db::TQuery* Q_Nota_Saida = nullptr;
    db::TQuery* Q_VerificaBoletimOcorrencia = nullptr;
    db::TQuery* Q_EspecieCobranca = nullptr;
    db::TQuery* Q_AcordoComercial = nullptr;

    // ---- state other screens read and write -------------------------------------------
    std::string origem;  // "CA" order entry, "CO" consultation, "BO" re-billing
    bool novo = false;
    bool altera = false;
    bool vSelecao = false;
    bool ChamadaTelaDetalhe = false;
    std::string MainTableOriginal;
    std::string SqlItemPedido;
    std::string vFiltro_digitacao_pedido;
    int vGerarRomaneioPedido = 0;
    bool validarGravacaoPedido = false;
    int ProcessoSimplificadoExpedicaoManual = 0;
    std::string usuarioInclusaoRomaneio;
    rtl::TDateTime dataInclusaoRomaneio = 0;
    int v_controla_numeracao_pedido = 0;
    std::string vCalculoFaturamento;
    bool vExibirQtdeNegociadaMixProduto = false;
    bool vQtdeNegociadaPorItem = false;
    bool vValidouDuplicidadePedido = false;
    double CODIGO_CLIENTE_REFATURAMENTO = 0;  // the re-billing customer ("BO")
    std::string Log;                          // the pending audit text of an alteration
    bool vVisualizaPedido = false;            // the detail opens read-only
    // The open order detail, while "&Novo" or "&Altera" shows it.
    U_DigitacaoPedido::TDetalhe* Detalhe = nullptr;

    // ---- creation, show, destruction ----------------------------------------------------
    void FormCreate(rtl::TObject* Sender);
    void FormShow(rtl::TObject* Sender);
    void FormDestroy(rtl::TObject* Sender);

    // ---- search and filter panel ----------------------------------------------------------
    void B_LocalizaClick(rtl::TObject* Sender);
    void Localiza1Click(rtl::TObject* Sender);
    void ComboEmpresaCloseUp(rtl::TObject* Sender);
    void ComboPeriodoCloseUp(rtl::TObject* Sender);
    void ComboCampoCloseUp(rtl::TObject* Sender);
    void Word_SearchChange(rtl::TObject* Sender);
    void Word_SearchEnter(rtl::TObject* Sender);
    void Word_SearchExit(rtl::TObject* Sender);
    void Word_SearchKeyDown(rtl::TObject* Sender, vcl::Word& Key, vcl::TShiftState Shift);
    bool UmSoPedido();
    void B_PesquisaClienteClick(rtl::TObject* Sender);
    void B_PesquisaEqpVendaClick(rtl::TObject* Sender);
    void B_PesquisaRegiaoVendaClick(rtl::TObject* Sender);
    void habilitaFiltrosPeriodoSituacao(bool Habilita);
    void cbSituacaoClick(rtl::TObject* Sender);  // the eight status boxes
    void verificaTodasSituacoes();
    void cbSituacoesClick(rtl::TObject* Sender);
    void ckbProducaoSobEncomendaClick(rtl::TObject* Sender);
    void ckbProducaoEncomendaClick(rtl::TObject* Sender);  // the four boxes
    void verificaTodasProducaoEncomenda(rtl::TObject* Sender);
    void cb_somente_aguardando_liberacaoClick(rtl::TObject* Sender);

    // ---- grid ---------------------------------------------------------------------------------
    void view_PedidoCustomDrawCell(vcl::TcxCustomGridTableView* Sender, vcl::TCanvas* ACanvas,
                                   vcl::TcxGridTableDataCellViewInfo* AViewInfo, bool& ADone);
    void view_PedidoFocusedRecordChanged(vcl::TcxCustomGridTableView* Sender,
                                         vcl::TcxCustomGridRecord* APrevFocusedRecord,
                                         vcl::TcxCustomGridRecord* AFocusedRecord,
                                         bool ANewItemRecordFocusingChanged);
    void view_PedidoCellDblClick(vcl::TcxCustomGridTableView* Sender, vcl::TcxGridTableDataCellViewInfo* ACellViewInfo,
                                 vcl::TMouseButton AButton, vcl::TShiftState AShift, bool& AHandled);
    void view_PedidoSELECIONAPropertiesEditValueChanged(rtl::TObject* Sender);
    void Altera1Click(rtl::TObject* Sender);
    void btnSelecionarTodosClick(rtl::TObject* Sender);
    void btnDesmarcarTodosClick(rtl::TObject* Sender);
    void btnInverterSelecaoClick(rtl::TObject* Sender);
    void btnExportarExcelClick(rtl::TObject* Sender);
    void btnExpandirItensClick(rtl::TObject* Sender);
    void btnRetrairItensClick(rtl::TObject* Sender);
    void marcaTodosPedidos(int Valor);
    void inverteSelecaoPedidos();
    int contaPedidosSelecionados();
    // The orders whose item rows the grid shows expanded.
    bool PedidoExpandido(double SequencialPedido) const;

    // ---- order actions -----------------------------------------------------------------------------
    void B_NovoClick(rtl::TObject* Sender);
    void B_AlteraClick(rtl::TObject* Sender);
    void B_CarregamentoClick(rtl::TObject* Sender);
    void B_CancelaClick(rtl::TObject* Sender);
    void B_MoverPedidoClick(rtl::TObject* Sender);
    void B_Pesquisa_PrincipalClick(rtl::TObject* Sender);
    void B_PrintClick(rtl::TObject* Sender);

    // ---- record events of the order header ------------------------------------------------------
    void MainTableAfterOpen(db::TDataSet& DataSet);
    void MainTableAfterScroll(db::TDataSet& DataSet);
    void MainTableBeforeEdit(db::TDataSet& DataSet);
    void MainTableNewRecord(db::TDataSet& DataSet);
    void MainTableAfterCancel(db::TDataSet& DataSet);
    void MainTableAfterInsert(db::TDataSet& DataSet);
    void MainTableBeforePost(db::TDataSet& DataSet);
    void MainTableAfterPost(db::TDataSet& DataSet);
    void MainTableBeforeDelete(db::TDataSet& DataSet);
    void Q_ObservacoesAfterPost(db::TDataSet& DataSet);
    void Q_EmpresaAfterOpen(db::TDataSet& DataSet);
    void Q_EmpresaAfterScroll(db::TDataSet& DataSet);
    void Q_ItemPedidoBeforeOpen(db::TDataSet& DataSet);

    // ---- services for other screens ------------------------------------------------------------------
    void BuscaPermissaoUsuario();
    std::string EqpVenda();
    std::string RegVenda();
    void verificaPedidoPedentes();
    void verificaPedidoEntregaFutura();
    void marcaOrigemRefaturamento(db::TDataSet& DataSet);
    void atualizaListaPedidos();
    void recarregaItensPedido();
    void visualizaPedido(bool ativa);
    void geraRegistroNumeroReservado();
    bool ValidaTipoFretePedidoRomaneio(double pSequencialRomaneio);
    bool validaClienteInadimplenteRomaneio(double codigoEmpresa, double codigoCliente);
    std::string consultaSituacaoSefazCliente(double CodigoCliente, double CodigoEmpresa);
    void ConsultaClienteNotaRemessaSituacaoSEFAZ();
    void Cancela_Pedido(double Pedido);
    void verificaPedidoTemRoteirizador(int codigoEmpresa, int pedido, TRetornoPedido& Retorno);

    // The company chosen in ComboEmpresa (0 without one).
    double EmpresaSelecionada() const;

private:
    void CriaFiltro();
    void CriaBotoes();
    void CriaGrade();
    void CriaDataSets();
    void CriaMainTable();
    void CriaItemPedido();
    void CriaUpdMainTable();
    void AbreParametros();
    void NovoPedido(db::TDataSet& DataSet);
    // The status box whose colour a list status takes; nullptr for none.
    vcl::TCheckBox* CaixaSituacao(const std::string& Situacao) const;
    // Every record the grid lists after its own filters, with the list's
    // controls disabled; `acao` edits the current row of MainTable.
    void MarcaPedidos(int Modo);
    // The detail opened as "&Novo" or "&Altera" do, then the list searched
    // again and positioned on the order.
    void AbreDetalhe(bool Novo);
    // Posts a mark change of the current row, without the header's rules.
    void GravaMarca(const rtl::Variant& Valor);
    // Unchecks or checks a box without running its handler.
    static void MarcaSemEvento(vcl::TCheckBox* Caixa, bool Marcado);
    bool periodoSituacaoHabilitados_ = true;
    TF_SEFAZ* sefaz_ = nullptr;  // the registry query this screen created
    std::vector<double> expandidos_;
};

extern TF_DigitacaoPedido* F_DigitacaoPedido;
