#pragma once
// The billing workspace: loading lists from expedition to billing, fiscal
// documents and MDF-e, with the company and billing-date panel and the
// dashboard of the day's documents.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "foundation/C_Form.h"
#include "rtl/DateTime.h"
#include "rtl/Finally.h"
#include "rtl/Variant.h"

namespace db {
class TDataSet;
class TDataSource;
class TField;
class TMemTable;
class TQuery;
class TUpdateSQL;
}  // namespace db
namespace rpt {
class TppImage;
class TppReport;
}  // namespace rpt
namespace vcl {
class TCanvas;
class TComboBox;
class TCustomPageControl;
class TDBLookupComboBox;
class TDBText;
class TGroupBox;
class TImageList;
class TLabel;
class TPageControl;
class TPanel;
class TSpeedButton;
class TTabSheet;
class TTimer;
class TcxButton;
class TcxCheckBox;
class TcxDateEdit;
class TcxGrid;
class TcxGridColumn;
class TcxGridDBColumn;
class TcxGridDBTableView;
class TcxGridDBBandedColumn;
class TcxGridDBBandedTableView;
class TProgressBar;
class TcxGridLevel;
class TcxTextEdit;
class TcxDBTextEdit;
class TcxDBDateEdit;
class TcxDBMemo;
class TcxDBLookupComboBox;
class TcxLookupComboBox;
class TDBEdit;
class TcxCustomGridTableView;
class TcxCustomGridRecord;
struct TcxGridTableDataCellViewInfo;
class TcxDataSummaryItem;
class TBrowseForFolderDialog;
}  // namespace vcl

namespace billing_detail {
struct Tripulante;
}

class TF_Faturamento : public TF_Single_Form {
    VCL_CLASS(TF_Faturamento, TF_Single_Form)
public:
    explicit TF_Faturamento(rtl::TComponent* AOwner);

    // ---- tool strip --------------------------------------------------------
    vcl::TSpeedButton* B_Localiza = nullptr;
    vcl::TSpeedButton* b_ordem_entrega = nullptr;
    vcl::TSpeedButton* SpeedButton2 = nullptr;
    vcl::TSpeedButton* b_frete = nullptr;
    vcl::TSpeedButton* b_distribuir = nullptr;
    vcl::TImageList* ImageList1 = nullptr;

    // ---- company and billing date -------------------------------------------
    vcl::TPanel* pnlTopoPrincipalFaturamento = nullptr;
    vcl::TLabel* lblEmpresa = nullptr;
    vcl::TDBLookupComboBox* combo_empresas = nullptr;
    vcl::TPanel* pnl_dataFaturamentoOriginal = nullptr;
    vcl::TLabel* lblDataFaturamentoOriginal = nullptr;
    vcl::TcxDateEdit* DedureDateTimeEdit3 = nullptr;
    vcl::TPanel* pnl_DataFaturamento = nullptr;
    vcl::TcxButton* btn_abrir = nullptr;
    vcl::TcxButton* btn_Fechar = nullptr;
    vcl::TcxButton* btnAtualizar = nullptr;
    vcl::TLabel* lblDataFaturamento = nullptr;
    vcl::TPanel* pnl_EtiquetaSituacaoFat = nullptr;
    vcl::TcxDateEdit* DedureDateTimeEdit3_new = nullptr;
    vcl::TLabel* lblAbertura = nullptr;
    vcl::TDBText* DBTXT_Abertura = nullptr;
    vcl::TLabel* lblFechamento = nullptr;
    vcl::TDBText* DBTXT_Fechamento = nullptr;

    // ---- dashboard -----------------------------------------------------------
    vcl::TPanel* pnlDashBoard = nullptr;
    vcl::TPanel* pnl_faturados = nullptr;
    vcl::TDBText* DBTXT_Faturadas = nullptr;
    vcl::TPanel* pnl_autorizadas = nullptr;
    vcl::TDBText* DBTXT_Autorizadas = nullptr;
    vcl::TPanel* pnl_digitacao = nullptr;
    vcl::TDBText* DBTXT_Digitacao = nullptr;
    vcl::TPanel* pnl_processamento = nullptr;
    vcl::TDBText* DBTXT_Processamento = nullptr;
    vcl::TPanel* pnl_contingencia = nullptr;
    vcl::TDBText* DBTXT_Contingencia = nullptr;
    vcl::TPanel* pnl_anteriores = nullptr;
    vcl::TDBText* DBTXT_Anteriores = nullptr;
    vcl::TPanel* pnl_Denegadas = nullptr;
    vcl::TDBText* DBTXT_Denegadas = nullptr;
    vcl::TPanel* pnl_Canceladas = nullptr;
    vcl::TDBText* DBTXT_Canceladas = nullptr;

    // ---- tabs ----------------------------------------------------------------
    vcl::TPageControl* pgcPrincipal = nullptr;
    vcl::TTabSheet* tbsExpedicao = nullptr;
    vcl::TTabSheet* tbsRomaneio = nullptr;
    vcl::TTabSheet* tbsFaturamento = nullptr;
    vcl::TTabSheet* tbsMDFe = nullptr;
    vcl::TTabSheet* tbsConsulta = nullptr;

    // Expedição
    vcl::TcxTextEdit* edtPedidoExpedicao = nullptr;
    vcl::TcxButton* btnConcluirExpedicao = nullptr;
    vcl::TcxButton* btnEditarPedido = nullptr;
    vcl::TcxGrid* grdPedidoExpedicao = nullptr;
    vcl::TcxGridDBBandedTableView* viewPedidoExpedicao = nullptr;
    vcl::TcxGridLevel* grdPedidoExpedicaoLevel1 = nullptr;

    // Romaneio
    vcl::TPanel* pnlBackgroudPedidoRomaneio = nullptr;
    vcl::TPanel* pnlRomaneioPedidosExpedido = nullptr;
    vcl::TcxGrid* cxGridPedidosExpedidos = nullptr;
    vcl::TcxGridDBTableView* viewPedidosExpedidos = nullptr;
    vcl::TcxGridDBColumn* viewPedidosExpedidosSELECIONA = nullptr;
    vcl::TcxGridDBColumn* viewPedidosExpedidosNOME_CLIENTE = nullptr;
    vcl::TcxGridLevel* cxGridPedidosExpedidosLevel1 = nullptr;
    vcl::TSpeedButton* SpeedButton4 = nullptr;
    vcl::TSpeedButton* SpeedButton5 = nullptr;
    vcl::TSpeedButton* SpeedButton6 = nullptr;
    vcl::TPanel* pnlRomaneio = nullptr;
    vcl::TLabel* lblNumeroRomaneio = nullptr;
    vcl::TcxTextEdit* edtRomaneio = nullptr;
    vcl::TPageControl* pgcRomaneio = nullptr;
    vcl::TTabSheet* tbsDadosRomaneio = nullptr;
    vcl::TTabSheet* tbsDadosTransporte = nullptr;
    vcl::TcxGrid* cxGridRomaneio = nullptr;
    vcl::TcxGridDBTableView* viewRomaneio = nullptr;
    vcl::TcxGridDBColumn* viewRomaneioSELECIONA = nullptr;
    vcl::TcxGridDBColumn* viewRomaneioNOME_CLIENTE = nullptr;
    vcl::TcxGridLevel* cxGridRomaneioLevel1 = nullptr;
    vcl::TSpeedButton* SpeedButton3 = nullptr;
    vcl::TSpeedButton* SpeedButton7 = nullptr;
    vcl::TSpeedButton* SpeedButton8 = nullptr;
    // the loading list being assembled: its choice, header and transport
    vcl::TcxLookupComboBox* ComboRomaneio = nullptr;
    vcl::TcxButton* btnAdicionar = nullptr;
    vcl::TcxButton* btnRemover = nullptr;
    vcl::TcxButton* btnOrdemUp = nullptr;
    vcl::TcxButton* btnOrdemDown = nullptr;
    vcl::TcxButton* btnGravaRomaneio = nullptr;
    vcl::TcxButton* btnCancelaRomaneio = nullptr;
    vcl::TcxDBDateEdit* edtDataRomaneio = nullptr;
    vcl::TcxDBDateEdit* edtDataSaida = nullptr;
    vcl::TcxDBLookupComboBox* cmbModalidadeFrete = nullptr;
    vcl::TcxDBTextEdit* edtNumeroLacre = nullptr;
    vcl::TcxDBTextEdit* edtHorarioLacre = nullptr;
    vcl::TcxDBMemo* mmObservacoes = nullptr;
    vcl::TDBEdit* DBEdit1 = nullptr;
    vcl::TcxDBLookupComboBox* cmbUF = nullptr;
    vcl::TDBEdit* DBEdit2 = nullptr;
    vcl::TDBEdit* DBEdit7 = nullptr;
    vcl::TDBEdit* DBEdit8 = nullptr;
    vcl::TDBEdit* DBEdit9 = nullptr;
    vcl::TDBEdit* DBE_Entregador2 = nullptr;
    vcl::TSpeedButton* b_transportadora = nullptr;
    vcl::TSpeedButton* b_veiculo = nullptr;
    vcl::TSpeedButton* b_motorista = nullptr;
    vcl::TSpeedButton* b_entregador = nullptr;
    vcl::TSpeedButton* b_entregador2 = nullptr;
    vcl::TDBText* lblNomeTransportadora = nullptr;
    vcl::TDBText* lblNomeVeiculo = nullptr;
    vcl::TDBText* lblNomeMotorista = nullptr;
    vcl::TDBText* lblNomeEntregador = nullptr;
    vcl::TDBText* lblNomeEntregador2 = nullptr;

    // Faturamento
    vcl::TComboBox* ComboPeriodo = nullptr;
    vcl::TPanel* pnData = nullptr;
    vcl::TcxDateEdit* DataInicial = nullptr;
    vcl::TcxDateEdit* DataFinal = nullptr;
    vcl::TcxCheckBox* cbPendentes = nullptr;
    vcl::TcxCheckBox* cbAptosFaturar = nullptr;
    vcl::TcxCheckBox* cbFaturados = nullptr;
    vcl::TcxCheckBox* cbAutorizados = nullptr;
    vcl::TcxGrid* cxGrid1 = nullptr;
    vcl::TcxGridDBTableView* cxGrid1DBTableView1 = nullptr;
    vcl::TcxGridDBColumn* cxRomaneio = nullptr;
    vcl::TcxGridDBColumn* cxGrid1DBTableView1SEQUENCIAL_ROMANEIO = nullptr;
    vcl::TcxGridDBColumn* cxGrid1DBTableView1TIPO_ROMANEIO = nullptr;
    vcl::TcxGridDBColumn* cxGrid1DBTableView1QUANTIDADE_BOLETOS_PENDENTES = nullptr;
    vcl::TcxGridDBColumn* cxGrid1DBTableView1SITUACAO_MULTI_CTE = nullptr;
    vcl::TcxGridDBColumn* cxGrid1DBTableView1SEQUENCIAL_ROMANEIO_MESTRE = nullptr;
    vcl::TcxGridDBColumn* cxGrid1DBTableView1SEQUENCIAL_ROMANEIO_FRETE = nullptr;
    vcl::TcxGridDBColumn* cxGrid1DBTableView1MONITORAMENTO = nullptr;
    vcl::TcxGridLevel* cxGrid1Level1 = nullptr;
    vcl::TSpeedButton* b_SelecionarTodos = nullptr;
    vcl::TSpeedButton* b_DesmarcarTodos = nullptr;
    vcl::TSpeedButton* b_InverterSelecao = nullptr;
    vcl::TGroupBox* gpbObservacoesFaturamento = nullptr;
    vcl::TcxGrid* cxGridObservacao = nullptr;
    vcl::TcxGridDBTableView* viewObservacao = nullptr;
    vcl::TcxGridLevel* cxGridObservacaoLevel1 = nullptr;
    vcl::TPanel* pnlBotoesFaturamento = nullptr;
    vcl::TcxButton* b_faturar = nullptr;
    vcl::TcxButton* b_Pedidos = nullptr;
    vcl::TcxButton* b_Agrupar = nullptr;
    vcl::TcxButton* b_eDoc = nullptr;
    vcl::TcxButton* b_fechamento = nullptr;
    vcl::TcxButton* b_MultiCTe = nullptr;
    vcl::TcxButton* b_Monitoramento = nullptr;

    // MDFe
    vcl::TComboBox* comboPeriodoMDfe = nullptr;
    vcl::TPanel* pnDataMDFe = nullptr;
    vcl::TcxDateEdit* DataIniMDFe = nullptr;
    vcl::TcxDateEdit* DataFimMDFe = nullptr;
    vcl::TcxCheckBox* cbMDFeAbertos = nullptr;
    vcl::TcxCheckBox* cbMDFeEmitidos = nullptr;
    vcl::TcxCheckBox* cbMDFeDenegados = nullptr;
    vcl::TcxCheckBox* cbMDFeEncerrados = nullptr;
    vcl::TcxCheckBox* cbSemMDFe = nullptr;
    vcl::TcxCheckBox* cbMDFeCancelados = nullptr;
    vcl::TcxGrid* grdMDFe = nullptr;
    vcl::TcxGridDBTableView* grdMDFeDBTableView1 = nullptr;
    vcl::TcxGridDBColumn* DBTVSelecao = nullptr;
    vcl::TcxGridDBColumn* DBTVSequencialRomaneio = nullptr;
    vcl::TcxGridLevel* grdMDFeLevel1 = nullptr;
    vcl::TSpeedButton* SpeedButton11 = nullptr;
    vcl::TSpeedButton* SpeedButton10 = nullptr;
    vcl::TSpeedButton* SpeedButton9 = nullptr;

    // Consulta
    vcl::TcxDateEdit* dtInicialConsulta = nullptr;
    vcl::TcxDateEdit* dtFinalConsulta = nullptr;
    vcl::TcxCheckBox* cbAutorizadasConsulta = nullptr;
    vcl::TcxCheckBox* cbCanceladasConsulta = nullptr;
    vcl::TcxCheckBox* cbDenegadasConsulta = nullptr;
    vcl::TcxGrid* cxGridConsulta = nullptr;
    vcl::TcxGridDBTableView* cxDBTConsulta = nullptr;
    vcl::TcxGridDBColumn* cxDBTConsultaSELECAO_EDOC = nullptr;
    vcl::TcxGridDBColumn* idNotaFiscalConsulta = nullptr;
    vcl::TcxGridLevel* cxGridConsultaLevel1 = nullptr;
    vcl::TSpeedButton* btnSelecionarTodosConsulta = nullptr;
    vcl::TSpeedButton* btnDesmarcarTodosConsulta = nullptr;
    vcl::TSpeedButton* btnInverterSelecaoConsulta = nullptr;

    // ---- menu ----------------------------------------------------------------
    vcl::TMenuItem* Faturar1 = nullptr;
    vcl::TMenuItem* Pedido1 = nullptr;
    vcl::TMenuItem* eDoc1 = nullptr;
    vcl::TMenuItem* Fechamento1 = nullptr;
    vcl::TMenuItem* Frete1 = nullptr;
    vcl::TMenuItem* ExecutaConsulta1 = nullptr;

    // ---- datasets ------------------------------------------------------------
    db::TQuery* Q_Empresa = nullptr;
    db::TDataSource* DS_Empresa = nullptr;
    db::TQuery* Q_Parametros = nullptr;
    db::TQuery* Q_ControleDataFaturamento = nullptr;
    db::TDataSource* DS_ControleDataFaturamento = nullptr;
    db::TQuery* Q_Romaneio = nullptr;
    db::TUpdateSQL* Upd_Romaneio = nullptr;
    db::TDataSource* DS_Romaneio = nullptr;
    db::TQuery* Q_ObservacaoFaturamento = nullptr;
    db::TDataSource* DS_ObservacaoFaturamento = nullptr;
    db::TQuery* Q_Painel = nullptr;
    db::TDataSource* DS_Painel = nullptr;
    db::TQuery* Q_MDFe = nullptr;
    db::TUpdateSQL* UPD_MDFe = nullptr;
    db::TDataSource* DS_MDFe = nullptr;
    db::TQuery* Q_ConsultaNFe = nullptr;
    db::TUpdateSQL* Upd_ConsultaNFe = nullptr;
    db::TDataSource* DS_ConsultaNFe = nullptr;
    db::TQuery* Q_Pedido = nullptr;
    db::TQuery* Q_Item_Pedido = nullptr;
    db::TUpdateSQL* Upd_Item_Pedido = nullptr;
    db::TDataSource* DS_Item_Pedido = nullptr;
    db::TQuery* Q_PedidosExpedidos = nullptr;
    db::TDataSource* DS_PedidosExpedidos = nullptr;
    db::TQuery* Q_RomaneiosNaoFaturados = nullptr;
    db::TDataSource* DS_RomaneiosNaoFaturados = nullptr;
    db::TDataSource* DS_ModalidadePadrao = nullptr;
    db::TDataSource* DS_UF = nullptr;
    db::TQuery* Q_BuscaRomaneio = nullptr;
    db::TQuery* Q_BuscaPedidosRomaneio = nullptr;
    db::TQuery* Q_ModalidadePadrao = nullptr;
    db::TQuery* Q_UF = nullptr;
    db::TQuery* Q_AtualizaRomaneio = nullptr;
    db::TQuery* Q_Inverte_Ordem = nullptr;
    db::TQuery* Q_VerificaPermissao = nullptr;
    db::TMemTable* Q_Pedido_RomaneioTMP = nullptr;
    db::TDataSource* DS_Pedido_RomaneioTMP = nullptr;
    db::TMemTable* Q_RomaneioTMP = nullptr;
    db::TDataSource* DS_RomaneioTMP = nullptr;
    db::TMemTable* Q_AgruparRomaneios = nullptr;
    db::TDataSource* DS_AgruparRomaneios = nullptr;

    vcl::TTimer* Timer1 = nullptr;
    vcl::TTimer* TMR_Painel = nullptr;

    // ---- components of the expedition, billing, launcher, closing and
    // export actions (created by the topics that build those actions) -------
    vcl::TcxButton* btnLocalizaPedidos = nullptr;
    vcl::TcxButton* b_eDocMDFe = nullptr;
    vcl::TcxButton* btnGerarMDFe = nullptr;
    vcl::TcxButton* btnXMLConsulta = nullptr;
    vcl::TcxButton* cxButton7 = nullptr;
    vcl::TcxGridDBColumn* DBTVChave = nullptr;
    vcl::TcxGridDBColumn* DBTVSituacao_MDFE = nullptr;
    vcl::TcxGridDBColumn* cxGrid1DBTableLocal_Expedicao = nullptr;
    vcl::TcxGridDBColumn* cxGrid1DBTableView1CODIGO_MODALIDADE_FRETE = nullptr;
    vcl::TProgressBar* ProgressBar1 = nullptr;
    vcl::TLabel* LblMensagem = nullptr;
    vcl::TBrowseForFolderDialog* siSelecionaPasta = nullptr;  // the folder browser of the consult export
    db::TQuery* Q_Pesagem = nullptr;
    db::TQuery* Q_PesoRomaneios = nullptr;
    db::TQuery* Q_PesoTipoFrota = nullptr;
    db::TQuery* Q_Distribuicao = nullptr;
    db::TQuery* Q_Documentos_Financeiros = nullptr;
    db::TQuery* Q_ItemPedidoExportacao = nullptr;
    db::TQuery* Q_Notas = nullptr;
    db::TQuery* Q_Ordem_Carregamento = nullptr;
    db::TQuery* Q_ParametrosNFe = nullptr;
    db::TQuery* Q_RomaneioMestre = nullptr;
    db::TQuery* Q_ValidaPedidoSemLeitor = nullptr;
    db::TQuery* Q_ValidaRomaneio = nullptr;
    db::TQuery* Q_Atualiza_Nr_Titulo = nullptr;
    db::TQuery* Q_Atualiza_Nr_Titulo_Dovozeda = nullptr;
    db::TQuery* Q_ContaTipoParametroCR = nullptr;
    rpt::TppReport* RP_Ordem_Carregamento = nullptr;
    rpt::TppImage* ppImage1 = nullptr;

    // ---- working state -------------------------------------------------------
    double empresa = 0;
    std::string vRamoAtividade;
    bool ProcessoSimplificadoExpedicaoManual = false;
    int vTimerAtivo = 0;
    std::string forma_faturamento;
    std::string PedidosExpedidosSQL;
    bool frete = false;
    bool grava_romaneio = false;
    bool GravandoFreteRomaneio = false;
    std::string sequencial_romaneio;
    int ordem_carregamento = 0;
    int qtde_dovozeda = 0;
    std::string pedidoDovozeda;
    std::string usuarioInclusaoRomaneio;
    rtl::TDateTime dataInclusaoRomaneio;
    double vCodigoVeiculoOld = 0;
    bool distribuido = false;
    double transp_conhecimento_tr = 0;

    int exibindoNotasPaineis() const { return FexibindoNotasPaineis; }
    void SetexibindoNotasPaineis(int Value);
    int parametroControleDataFaturamento() const { return FparametroControleDataFaturamento; }
    void SetparametroControleDataFaturamento(int Value);

    // ---- handlers of the frame -------------------------------------------------
    void FormCreate(rtl::TObject* Sender);
    void FormShow(rtl::TObject* Sender);
    void FormDestroy(rtl::TObject* Sender);
    void FormKeyDown(rtl::TObject* Sender, vcl::Word& Key, vcl::TShiftState Shift);
    void FormKeyPress(rtl::TObject* Sender, char32_t& Key);
    void FormResize(rtl::TObject* Sender);
    void combo_empresasCloseUp(rtl::TObject* Sender);
    void Q_EmpresaAfterScroll(db::TDataSet& DataSet);
    void Q_ControleDataFaturamentoBeforeOpen(db::TDataSet& DataSet);
    void btn_abrirClick(rtl::TObject* Sender);
    void btn_FecharClick(rtl::TObject* Sender);
    void btnAtualizarClick(rtl::TObject* Sender);
    void DedureDateTimeEdit3_newPropertiesChange(rtl::TObject* Sender);
    void DedureDateTimeEdit3_newExit(rtl::TObject* Sender);
    void DedureDateTimeEdit2Exit(rtl::TObject* Sender);
    void pgcPrincipalChange(rtl::TObject* Sender);
    void Faturar1Click(rtl::TObject* Sender);
    void Pedido1Click(rtl::TObject* Sender);
    void eDoc1Click(rtl::TObject* Sender);
    void Fechamento1Click(rtl::TObject* Sender);
    void Frete1Click(rtl::TObject* Sender);
    void ExecutaConsulta1Click(rtl::TObject* Sender);

    // Selection buttons of the five grids.
    void SpeedButton4Click(rtl::TObject* Sender);
    void SpeedButton5Click(rtl::TObject* Sender);
    void SpeedButton6Click(rtl::TObject* Sender);
    void SpeedButton3Click(rtl::TObject* Sender);
    void SpeedButton7Click(rtl::TObject* Sender);
    void SpeedButton8Click(rtl::TObject* Sender);
    void b_SelecionarTodosClick(rtl::TObject* Sender);
    void b_DesmarcarTodosClick(rtl::TObject* Sender);
    void b_InverterSelecaoClick(rtl::TObject* Sender);
    void SpeedButton11Click(rtl::TObject* Sender);
    void SpeedButton10Click(rtl::TObject* Sender);
    void SpeedButton9Click(rtl::TObject* Sender);
    void btnSelecionarTodosConsultaClick(rtl::TObject* Sender);
    void btnDesmarcarTodosConsultaClick(rtl::TObject* Sender);
    void btnInverterSelecaoConsultaClick(rtl::TObject* Sender);

    void AtualizaControleDataFaturamento();
    int ContaRomaneiosMarcados();
    int ContaPedidosRomaneioMarcados();
    int ContaMDFeMarcados();
    int ContaNotasMarcadas();

    // ---- search, situations, dashboard and timer ------------------------------
    void b_executaClick(rtl::TObject* Sender);
    void cbPendentesPropertiesChange(rtl::TObject* Sender);
    void cbAptosFaturarPropertiesChange(rtl::TObject* Sender);
    void cbFaturadosPropertiesChange(rtl::TObject* Sender);
    void cbAutorizadosPropertiesChange(rtl::TObject* Sender);
    void cbMDFeAbertosPropertiesChange(rtl::TObject* Sender);
    void cbMDFeEmitidosPropertiesChange(rtl::TObject* Sender);
    void cbMDFeDenegadosPropertiesChange(rtl::TObject* Sender);
    void cbMDFeEncerradosPropertiesChange(rtl::TObject* Sender);
    void cbSemMDFePropertiesChange(rtl::TObject* Sender);
    void cbMDFeCanceladosPropertiesChange(rtl::TObject* Sender);
    void cbAutorizadasConsultaPropertiesChange(rtl::TObject* Sender);
    void cbCanceladasConsultaPropertiesChange(rtl::TObject* Sender);
    void cbDenegadasConsultaPropertiesChange(rtl::TObject* Sender);
    void ComboPeriodoCloseUp(rtl::TObject* Sender);
    void comboPeriodoMDfeCloseUp(rtl::TObject* Sender);
    void Timer1Timer(rtl::TObject* Sender);
    void Q_RomaneioAfterOpen(db::TDataSet& DataSet);
    void Q_PainelBeforeOpen(db::TDataSet& DataSet);
    void Q_ConsultaNFeBeforeOpen(db::TDataSet& DataSet);
    void cxGrid1DBTableView1CustomDrawCell(vcl::TcxCustomGridTableView* Sender, vcl::TCanvas* ACanvas,
                                           vcl::TcxGridTableDataCellViewInfo* AViewInfo, bool& ADone);
    void cxGrid1DBTableView1FocusedRecordChanged(vcl::TcxCustomGridTableView* Sender,
                                                 vcl::TcxCustomGridRecord* APrevFocusedRecord,
                                                 vcl::TcxCustomGridRecord* AFocusedRecord,
                                                 bool ANewItemRecordFocusingChanged);
    void DBTXT_FaturadasClick(rtl::TObject* Sender);
    void DBTXT_AutorizadasClick(rtl::TObject* Sender);
    void DBTXT_DigitacaoClick(rtl::TObject* Sender);
    void DBTXT_ProcessamentoClick(rtl::TObject* Sender);
    void DBTXT_ContingenciaClick(rtl::TObject* Sender);
    void DBTXT_AnterioresClick(rtl::TObject* Sender);
    void DBTXT_DenegadasClick(rtl::TObject* Sender);
    void DBTXT_CanceladasClick(rtl::TObject* Sender);
    void ExibeNotasPainel(const std::string& Criterio);
    void AtualizaPainel();
    void RecarregaRomaneios(double SequencialRomaneio);

    // The criteria blocks of the documents list that a counter's tag switches on.
    static std::vector<std::string> CriteriosPainel(const std::string& Criterio);
    // The start and end of a period of the lists ("Hoje", "Ontem", ...) for
    // the day `hoje`; false for the custom period.
    static bool DatasPeriodo(const std::string& Periodo, rtl::TDateTime hoje, rtl::TDateTime& Inicio,
                             rtl::TDateTime& Fim);

    // ---- loading-list assembly on the Romaneio tab ----------------------------
    void ComboRomaneioEnter(rtl::TObject* Sender);
    void ComboRomaneioPropertiesCloseUp(rtl::TObject* Sender);
    void btnAdicionarClick(rtl::TObject* Sender);
    void btnRemoverClick(rtl::TObject* Sender);
    void btnOrdemUpClick(rtl::TObject* Sender);
    void btnOrdemDownClick(rtl::TObject* Sender);
    void btnCancelaRomaneioClick(rtl::TObject* Sender);
    void b_transportadoraClick(rtl::TObject* Sender);
    void b_veiculoClick(rtl::TObject* Sender);
    void b_motoristaClick(rtl::TObject* Sender);
    void b_entregadorClick(rtl::TObject* Sender);
    void b_entregador2Click(rtl::TObject* Sender);
    void DBEdit2Exit(rtl::TObject* Sender);
    void DBEdit7Exit(rtl::TObject* Sender);
    void DBEdit8Exit(rtl::TObject* Sender);
    void DBEdit9Exit(rtl::TObject* Sender);
    void DBE_Entregador2Exit(rtl::TObject* Sender);
    void DBEdit2KeyDown(rtl::TObject* Sender, vcl::Word& Key, vcl::TShiftState Shift);
    void DBEdit7KeyDown(rtl::TObject* Sender, vcl::Word& Key, vcl::TShiftState Shift);
    void DBEdit8KeyDown(rtl::TObject* Sender, vcl::Word& Key, vcl::TShiftState Shift);
    void DBEdit9KeyDown(rtl::TObject* Sender, vcl::Word& Key, vcl::TShiftState Shift);
    void DBE_Entregador2KeyDown(rtl::TObject* Sender, vcl::Word& Key, vcl::TShiftState Shift);
    void Q_RomaneioTMPNewRecord(db::TDataSet& DataSet);
    void Q_RomaneioTMPAfterEdit(db::TDataSet& DataSet);
    void Q_RomaneiosNaoFaturadosBeforeOpen(db::TDataSet& DataSet);
    void Q_BuscaRomaneioBeforeOpen(db::TDataSet& DataSet);
    void Q_BuscaPedidosRomaneioBeforeOpen(db::TDataSet& DataSet);
    void viewRomaneioPESO_TOTAL_PEDIDOGetText(vcl::TcxDataSummaryItem* Sender, const rtl::Variant& AValue,
                                              bool AIsFooter, std::string& AText);
    void viewRomaneioVALOR_TOTALGetText(vcl::TcxDataSummaryItem* Sender, const rtl::Variant& AValue,
                                        bool AIsFooter, std::string& AText);
    void viewRomaneioSEQUENCIAL_PEDIDOGetText(vcl::TcxDataSummaryItem* Sender, const rtl::Variant& AValue,
                                              bool AIsFooter, std::string& AText);
    void AtualizaPedidosExpedidos();
    void CarregaRomaneioSelecionado();
    void HorarioLacreCabecalho(db::TDataSet& Origem);
    void RecarregaCabecalhoRomaneio();
    void HabilitaEdicaoRomaneio(bool Habilita);
    void ListaPedidosRomaneio(std::string& Lista);
    void RenumeraOrdemCarregamento();
    void RemovePedidosVazios();
    int ContaPedidosExpedidosMarcados();
    void RetornaObjetoCustoPedido(int SequencialPedido, rtl::Variant& Valor);

    // ---- loading-list save and release -----------------------------------------
    void btnGravaRomaneioClick(rtl::TObject* Sender);
    bool ValidaClienteInadimplente(double CodigoCliente, double CodigoEmpresa);
    bool ValidaModalidadeFreteRomaneio(double SequencialRomaneio);
    // Whether the chosen company's lists store the delivery order (the
    // reverse of the loading order); empty without sales parameters for it.
    std::optional<bool> UtilizaOrdemEntrega();
    void AbrePermissoesUsuario();

    // ---- loading-list edit checks ------------------------------------------------
    void Q_RomaneioBeforePost(db::TDataSet& DataSet);
    void Q_RomaneioAfterPost(db::TDataSet& DataSet);
    void cxRomaneioPropertiesEditValueChanged(rtl::TObject* Sender);
    bool TransportadoraTerceira(double SequencialTransportadora);

    // ---- loading-list grouping and orders viewer -----------------------------------
    void b_AgruparClick(rtl::TObject* Sender);
    void b_PedidosClick(rtl::TObject* Sender);

    // ---- expedition tab -------------------------------------------------------------
    void btnLocalizaPedidosClick(rtl::TObject* Sender);
    void edtPedidoExpedicaoKeyDown(rtl::TObject* Sender, vcl::Word& Key, vcl::TShiftState Shift);
    void btnConcluirExpedicaoClick(rtl::TObject* Sender);
    void btnEditarPedidoClick(rtl::TObject* Sender);
    void LimpaPedidoExpedicao();
    void Q_PedidoAfterScroll(db::TDataSet& DataSet);
    void Q_Item_PedidoAfterOpen(db::TDataSet& DataSet);
    void Q_Item_PedidoBeforePost(db::TDataSet& DataSet);
    void Q_Item_PedidoAfterPost(db::TDataSet& DataSet);
    void viewPedidoExpedicaoCustomDrawCell(vcl::TcxCustomGridTableView* Sender, vcl::TCanvas* ACanvas,
                                           vcl::TcxGridTableDataCellViewInfo* AViewInfo, bool& ADone);

    // ---- billing run ------------------------------------------------------------------
    void b_faturarClick(rtl::TObject* Sender);
    int UtilizaICMSSTRet(double Romaneio);
    bool VerificaICMSRetido(double Romaneio);
    bool ExisteQtdSuficiente(double Quantidade, double Material, double Empresa);
    double RetornaMaterial(double Produto);
    void GeraLogKorva(double Romaneio);
    void faturamentoAntecipado();
    void GeraArquivosFaturamento(double Romaneio);
    void ExcluiEnvioArquivoFaturamento(double Romaneio);
    std::string RetornaDiretorioTemporario();

    // ---- billing button: the road a marked loading list takes ------------------------
    // Advance billing of a container whatever the billing form; else the
    // orders list when the form is "P"; else billing at once.
    enum class TCaminhoFaturamento { Antecipado, ListaPedidos, Imediato };
    static TCaminhoFaturamento CaminhoFaturamento(double FaturamentoAntecipado, const std::string& FormaFaturamento);
    // NVL(FATURAMENTO_ANTECIPADO, 0) of the first container of the list's
    // orders; 0 without one.
    double FaturamentoAntecipadoRomaneio(double Romaneio);
    void CriaFaturarBotao();

    // ---- fiscal-document, MDF-e, monitoring and Multi CTe launchers -------------------
    void b_eDocClick(rtl::TObject* Sender);
    void b_eDocMDFeClick(rtl::TObject* Sender);
    void btnGerarMDFeClick(rtl::TObject* Sender);
    void b_MonitoramentoClick(rtl::TObject* Sender);
    void b_MultiCTeClick(rtl::TObject* Sender);
    void grdMDFeDBTableView1CustomDrawCell(vcl::TcxCustomGridTableView* Sender, vcl::TCanvas* ACanvas,
                                           vcl::TcxGridTableDataCellViewInfo* AViewInfo, bool& ADone);

    // ---- bank-slip range, billing execution ---------------------------------------------
    // Uses nothing of the instance: it is the slips' range check
    // (U_MensagemNossoNumero::AcabouFaixaNN), which the slip runs call
    // with or without a workspace.
    static bool AcabouFaixaNN(const rtl::Variant& CodigoBanco, const rtl::Variant& SeqContaCorrente);
    // True when the load was billed; False when it ended at the pending-orders
    // warning, at the declined confirmation or when the invoice generation was
    // left without a note, which undoes the billing (its refusals abort instead).
    bool faturar();
    void GravaDiferencaPeso(double Diferenca, double Pesagem);
    void GeraBoletosRomaneio(bool SomenteLinhaDigitavel, double Romaneio);
    bool ContasHomologadas();
    void PostaReclassificacao(const std::string& Romaneio, const std::string& Operacao);
    bool PossuiReclassificacao(double Romaneio);

    // ---- billing execution: its components and the values it shares with
    // the weight check --------------------------------------------------------------------
    void CriaFaturar();
    db::TDataSource* DsPesagem = nullptr;        // Q_Pesagem, for the weight check
    db::TDataSource* DsPesoRomaneios = nullptr;  // Q_PesoRomaneios, for the weight check
    // The billing date: the billing-date panel's with the date control on,
    // else the plain date edit's.
    rtl::TDateTime DataFaturamento() const;
    // The weighing tolerance: the fleet type's limits when Q_PesoTipoFrota
    // has a row, else the company's sales parameters.
    void LimitesPesagem(double& Maximo, double& Minimo) const;
    // The weighing's net weight less what the loading lists of the weighing
    // loaded, from the open Q_Pesagem and Q_PesoRomaneios.
    double DiferencaPesagem() const;

    // ---- closing, freight, distribution and delivery order ---------------------------------
    void b_fechamentoClick(rtl::TObject* Sender);
    void b_freteClick(rtl::TObject* Sender);
    void b_distribuirClick(rtl::TObject* Sender);
    void b_ordem_entregaClick(rtl::TObject* Sender);
    void AtualizaBotoesRomaneio();
    bool cobrarFreteCliente(double Romaneio);
    bool RomaneioOrdemTransferenciaAbate(double sequencial_romaneio);
    void RP_Ordem_CarregamentoBeforePrint(rtl::TObject* Sender);
    void Q_ObservacaoFaturamentoAfterOpen(db::TDataSet& DataSet);

    // ---- consult tab export ----------------------------------------------------------------
    void btnXMLConsultaClick(rtl::TObject* Sender);
    void cxButton7Click(rtl::TObject* Sender);
    void ExportaDocumentosConsulta(int Tipo);

private:
    // Freezes a dataset's controls while it lives. Waking them runs the
    // dataset's change handlers (the loading lists' reads the observations
    // from the database): their error reaches the caller, unless the scope
    // is leaving by an error of its own.
    struct Congela {
        explicit Congela(db::TDataSet* ds);
        Congela(const Congela&) = delete;
        Congela& operator=(const Congela&) = delete;
        db::TDataSet* DataSet;

    private:
        rtl::TFinally reativa_;
    };

    int FparametroControleDataFaturamento = 0;
    int FexibindoNotasPaineis = 0;

    void CriaTopo();
    void CriaPainel();
    void CriaExpedicao();
    void CriaRomaneio();
    void CriaFaturamento();
    void CriaMDFe();
    void CriaConsulta();
    void CriaDataSets();
    void CriaMemoria();
    void CriaConsultasRomaneio();
    void CriaVerificacoes();
    // The seal of a loading list as the list query read it, and the mark a
    // row had when its edit began (the edit checks compare with both).
    rtl::Variant LacreLido(db::TDataSet& DataSet);
    std::map<double, rtl::Variant> lacreLido_;
    rtl::Variant selecaoInicioEdicao_;
    void CriaMontagemRomaneio();
    void CriaConsultasMontagem();
    // The lookup of a transport code: opens the dialog and, with a value,
    // writes it into the code field and runs the field's exit handler.
    void PesquisaTransporte(vcl::TDBEdit* Campo, const std::string& SQL, bool Veiculo,
                            void (TF_Faturamento::*Saida)(rtl::TObject*));
    // Fills a crew member's name from the employee and refuses an inactive one.
    void ValidaFuncionario(const billing_detail::Tripulante& Membro);
    bool RomaneioExistente() const;  // edtRomaneio shows a number, not "Novo"
    bool EditandoCabecalho() const;  // Q_RomaneioTMP in edit or insert
    // False when the order was on another list: another session put it
    // there after the ready orders were read, and it stays there.
    bool VinculaPedido(double SequencialPedido, const std::string& Romaneio, const std::string& Usuario,
                       rtl::TDateTime Data, double Ordem);
    // The order back among the ready ones while it is still on list
    // `Romaneio` and not billed (foundation::DesvinculaPedidosRomaneio).
    void DesvinculaPedido(double SequencialPedido, double Romaneio);
    void RestauraRomaneio();  // the tab back to an empty "Novo" loading list
    void GravaRomaneio();

    double EmpresaCombo() const;         // the combo's key value (0 = all)
    double EmpresaTrabalho() const;      // the key value, or the session's company for 0
    double EmpresaAtual() const;         // CODIGO_EMPRESA of the current row of Q_Empresa
    double EmpresaDaLinha() const;       // that company, or the session's for "<Todas>"
    rtl::TDateTime LeDataFaturamento(double Empresa);
    void AbreParametros(double Empresa);
    double Parametro(const char* Campo) const;
    void AjustaMultiCTe();
    void AjustaMonitoramento();
    // The timer searches only under PESQUISA_AUTOMATICA_ROMANEIO = 1 and
    // without the simplified manual expedition.
    bool PesquisaAutomatica() const;
    void LigaTimer();
    void FechaDataFaturamento(bool Abrir);
    void ObservacaoSegueRomaneio();

    bool PesquisaPeriodo(vcl::TComboBox* Periodo, vcl::TcxDateEdit* Inicio, vcl::TcxDateEdit* Fim,
                         db::TQuery* Query);
    void PesquisaFaturamento();
    void PesquisaMDFe();
    void PesquisaConsulta();
    void FechamentoPeriodo(vcl::TComboBox* Periodo, vcl::TPanel* Painel, vcl::TcxDateEdit* Inicio);

    enum class Marca { Seleciona, Desmarca, Inverte };
    // Sets the mark of the grid's visible rows; `pulaIguais` leaves rows that
    // already hold the value untouched.
    void MarcaLinhas(vcl::TcxGridDBTableView* View, db::TDataSet* DataSet, const char* Chave, const char* Campo,
                     Marca Modo, bool pulaIguais);
    void MarcaRomaneios(Marca Modo);
    void MarcaNotas(Marca Modo);
    int ContaMarcados(vcl::TcxGridDBTableView* View, vcl::TcxGridColumn* Coluna, const char* Campo);

    // Closing, freight, distribution and delivery order
public:
    db::TDataSource* DS_Ordem_Carregamento = nullptr;
    // The components of these actions: the billing grid's hidden columns the
    // closing reads and the delivery order's query and report.
    void CriaFechamento();
    // Whether an item of the loading list or of its child lists was weighed,
    // shipped or has a quantity to invoice.
    bool RomaneioComItensExpedidos(double Romaneio);
    // Enables "&Faturar" and its menu item by RomaneioComItensExpedidos; gives its answer.
    bool ReavaliaFaturamento(double Romaneio);
    // The loading-list detail on the current row of Q_Romaneio, until it
    // closes; `Recarrega` reopens the list query on that loading list before
    // the detail is released.
    void AbreDetalheRomaneio(bool Recarrega);

    // ---- fiscal-document launchers and the consult export: their components
private:
    void CriaConsultaMDFe();  // Q_MDFe with UPD_MDFe and DS_MDFe, before the MDF-e grid
    void CriaLancadores();
    void CriaConsultaNFe();  // Q_ConsultaNFe with Upd_ConsultaNFe and DS_ConsultaNFe
    void CriaExportaConsulta();
    // Expedition tab: the order's header, the item grid's bands and columns
public:
    db::TDataSource* DS_Pedido = nullptr;
    vcl::TDBText* DBTXT_DataPedidoExpedicao = nullptr;
    vcl::TDBText* DBTXT_CategoriaExpedicao = nullptr;
    vcl::TDBText* DBTXT_DescricaoCategoriaExpedicao = nullptr;
    vcl::TDBText* DBTXT_ClienteExpedicao = nullptr;
    vcl::TDBText* DBTXT_NomeClienteExpedicao = nullptr;
    vcl::TDBText* DBTXT_RepresentanteExpedicao = nullptr;
    vcl::TDBText* DBTXT_NomeRepresentanteExpedicao = nullptr;
    vcl::TcxGridDBBandedColumn* viewPedidoExpedicaoCODIGO_PRODUTO = nullptr;
    vcl::TcxGridDBBandedColumn* viewPedidoExpedicaoDESCRICAO = nullptr;
    vcl::TcxGridDBBandedColumn* viewPedidoExpedicaoQUANTIDADE_PESO_PEDIDO = nullptr;
    vcl::TcxGridDBBandedColumn* viewPedidoExpedicaoQUANTIDADE_UND_PEDIDO = nullptr;
    vcl::TcxGridDBBandedColumn* viewPedidoExpedicaoQUANTIDADE_EXPEDIDO = nullptr;
    vcl::TcxGridDBBandedColumn* viewPedidoExpedicaoQUANTIDADE_PESO = nullptr;
    // The tab's queries, header, grid and bindings (after CriaExpedicao).
    void MontaExpedicao();

private:
    // The tab back to no order, the focus in the order box.
    void ReiniciaExpedicao();
    void FocaExpedido(vcl::TcxGridColumn* Coluna);
    // Writes an item whose typed values are still in the grid's row, so that
    // leaving the tab by a button never drops the last figure typed.
    void GravaItemEditado();
};

extern TF_Faturamento* F_Faturamento;

namespace U_Faturamento {
// The financial documents of the invoices under key 7, newest note first:
// company, the list's distribution, its trader orders (DOVOZEDA), the
// list, "S" for a note collected by duplicata, the outbound note and the
// invoice's origin. The billing run and the fiscal-document managers read it;
// the managers count as trader orders those of the list whose representative
// is the customer itself (`representanteCliente`), the billing run the
// order's distributions.
void SqlDocumentosFinanceiros(db::TQuery& q, bool representanteCliente = false);
}  // namespace U_Faturamento
