#pragma once
// The inbound invoice detail: the record-edit screen of one inbound note,
// opened by the inbound-invoice workspace on its header query. The header
// lives in the workspace's query (every header control is bound to its data
// source); the detail's own queries hold the note's sub-records. One source
// per topic (U_Nota_Entrada_Detalhe_Novo_*.cpp).
#include <optional>
#include <string>
#include <vector>

#include "foundation/C_DetailGrid2.h"
#include "foundation/aberturas/Entrada.h"
#include "foundation/aberturas/NotaEntrada.h"
#include "rtl/Variant.h"
#include "vcl/Keys.h"

namespace db {
class TDataSet;
class TDataSource;
class TQuery;
class TUpdateSQL;
}  // namespace db
namespace net {
class TIdHTTP;
}  // namespace net
namespace vcl {
class TCustomEdit;
class TDBDateEdit;
class TDBCheckBox;
class TcxGrid;
class TcxGridDBTableView;
class TcxGridDBBandedTableView;
class TcxCustomGridTableView;
struct TcxGridTableDataCellViewInfo;
class TCanvas;
class TDBMemo;
class TcxGridColumn;
class TcxGridDBColumn;
class TDBEdit;
class TcxDBDateEdit;
class TDBLookupComboBox;
class TDBText;
class TEdit;
class TGroupBox;
class TSplitter;
class TImage;
class TLabel;
class TPageControl;
class TPanel;
class TTabSheet;
class TTimer;
class TComboBox;
class TCheckBox;
class TMenuItem;
class TDBGrid;
class TPopupMenu;
class TDBRadioGroup;
class TSpeedButton;
}  // namespace vcl

// Payable titles, advances, protocol
namespace db {
class TStoredProc;
}
namespace rpt {
class TElement;
class TppBDEPipeline;
class TppDBText;
class TppDetailBand;
class TppLabel;
class TppLine;
class TppReport;
}  // namespace rpt

class TF_Nota_Entrada_Detalhe_Novo : public TF_DetailGrid2,
                                     public INotaEntradaDetalhe,
                                     public INotaEntradaDetalheNovo {
    VCL_CLASS(TF_Nota_Entrada_Detalhe_Novo, TF_DetailGrid2)
public:
    explicit TF_Nota_Entrada_Detalhe_Novo(rtl::TComponent* AOwner);

    // ---- fields of the form -------------------------------------------------------------
    int GERAR_ITEM_ENTRADA = 0;
    int solicita_boletim_ocorrencia = 0;
    bool valida_comissao = false, valida_comissao_compra = false, valida_fechamento_frete_compra = false;
    bool valida_ordem_compra_animais = false;
    rtl::Variant valor_total_invoice;
    // The stored number of the note shown for a change; none for a new
    // note, which has no former number to audit.
    std::optional<double> numero_antigo;
    std::string Log_Korva;
    // "&Grava" has a number change to audit (Log_Korva) with the save that
    // stores it.
    bool log_numero_pendente = false;
    std::string Usuario;
    int plano_contas_unificado = 0;
    int obriga_ordem_compra = 1;
    int contrato_despesa = 0;
    int utiliza_workflow = 0;
    int vObrigatorioTituloPagar = 0;
    int vRealizaApontamentoRetornoNotaRemessa = 0;
    int auxT = 0;
    int quebraPeso = 0, utilizaQuantidadeCaixa = 0, vNFE_Produtor_Rural = 0, vNF_Frete = 0;
    bool nao_gravou_detalhe = false;
    std::string ErroChaveAcessoSefaz = "N";
    std::string v_ChaveAcessoNfe;
    int SincronizaTecnoSpeed = 0;
    double NFeEstorno = 0;
    double FsolicitarBoletimOcorrencia = 0;
    double SequenceNotaEntradaImportacao = 0;
    // A divergence is the note's it was found on: the form serves note after
    // note, and only that note opens on the conference tab.
    bool encontrouDivergencia = false;
    double notaDivergencia = 0;
    void marcaDivergencia();
    // The note being worked on: the one an XML import is closing, else the
    // form's current header.
    rtl::Variant ChaveEmCurso();
    bool vSelecao = false;
    rtl::Variant selecionadoAoEditar;  // SELECIONADO when the item's edit began
    int v_larguracoluna = 193;
    int v_credito_icms_ativo_permanente = 0;
    double new_despesas_acessorias = 0, old_despesas_acessorias = 0, new_total_produtos = 0, old_total_produtos = 0,
           new_descontos = 0, old_descontos = 0;
    std::string vCGCFornecedorold;
    std::string vCNPJFornecedorold;  // CGC_FORNECEDOR when a partner edit was entered
    double codigo_fornecedor_pesquisa_lupa = 0;
    double v_codigo_cliente_old = 0, v_codigo_fornecedor_old = 0;
    std::string v_codigo_modelo_documento_old;
    double v_sequencial_categoria_entrada_old = 0;
    bool V_Carrega_CPF_CNPJ = false;
    vcl::TWinControl* ctrl = nullptr;
    std::string V_Ressarcimento_Automatico;
    // Kept for the tabs' routines.
    std::string flag;
    std::string InsereDataVencimentoTitulo_;
    bool InseriuCompensacao = false;
    int Estoque = 0;
    int vInformarQtdeAuxMovEstoque = 0;
    bool itemRecepcaoSelect = false;
    bool v_atualiza_boletim = false;
    bool v_nf_importacao_cat108 = false;
    double NFE_transferenciaICMS = 0;
    std::string Tipo_Operacao, EnviaWebHooks, ServerURL;

    double solicitarBoletimOcorrencia() const { return FsolicitarBoletimOcorrencia; }
    void SetsolicitarBoletimOcorrencia(double v) { FsolicitarBoletimOcorrencia = v; }

    // ---- queries ------------------------------------------------------------------------
    db::TQuery *Q_Item_Entrada = nullptr, *Q_Ordem_Compra_Entregue = nullptr, *Q_ItensOrdemCompra = nullptr,
               *qryOrdCompAnimais = nullptr, *Q_OrdemAbastecimento = nullptr, *Q_Grid_Tributacao = nullptr,
               *Q_Outra_Tributacao = nullptr, *Q_Atualiza_Item = nullptr, *Q_ItemNota = nullptr,
               *Q_Frete_Nota = nullptr, *Q_Titulo_Pagar = nullptr, *Q_GeraTituloPagar = nullptr,
               *Q_ExcluirTitulos = nullptr, *Q_VerificaTransportadora = nullptr, *Q_ParametrosFinanceiro = nullptr,
               *Q_Empenho = nullptr, *Q_Titulo_Compensacao = nullptr, *Qr_Ressarcimento = nullptr,
               *Q_DistribuicaoCusto = nullptr, *Q_Total_Custo = nullptr, *Q_validaAlteracaoDistribuicao = nullptr,
               *Q_ContaContabil = nullptr, *q_DocumentosRelacionados = nullptr, *Q_TipoDocRelacionados = nullptr,
               *Q_InsereNotasRomaneioRef = nullptr, *Q_VerificaNotasReferenciadas = nullptr, *Q_Compra = nullptr,
               *Q_DivergenciaRecepcaoFisica = nullptr, *Q_DivergenciaRecepcaoFisicaDet = nullptr,
               *Q_DivergenciaCompra = nullptr, *Q_ItensOcorencias = nullptr, *Q_PermissaoBaixarDivergencias = nullptr,
               *qryWorkflow = nullptr, *Q_Divergencias = nullptr, *Q_NumeroNFe = nullptr,
               *Q_VerificaLoteValidade = nullptr, *Q_Protocolo = nullptr, *Q_ParametrosEDoc = nullptr,
               *qryConsultaSituacaoChave = nullptr, *Q_BO = nullptr, *Q_ItemPedidoBO = nullptr,
               *Q_TaxaDescontoContratual = nullptr, *Q_HistoricoEquip = nullptr, *Q_NotaEntradaInvoice = nullptr,
               *Q_Invoice = nullptr, *Q_NotaEntradaAnexos = nullptr, *Q_EspecieSerie = nullptr, *Q_UF = nullptr,
               *Q_CartaFrete = nullptr, *Q_ModalidadeFrete = nullptr, *Q_ModalidadeTransporte = nullptr,
               *qryTipoLigacao = nullptr, *qryGrupoTensao = nullptr, *Q_Parametros = nullptr;
    db::TUpdateSQL *Upd_Item_Entrada = nullptr, *Upd_Ordem_Compra_Entregue = nullptr, *updOrdCompAnimais = nullptr,
                   *UpdateSQL1 = nullptr, *Upd_Outra_Tributacao = nullptr, *Upd_Frete_Nota = nullptr,
                   *Upd_Titulo_Pagar = nullptr, *Up_Titulo_Compensacao = nullptr, *Upd_DistribuicaoCusto = nullptr,
                   *UPD_DocumentosRelacionados = nullptr, *Upd_HistoricoEquip = nullptr,
                   *Upd_NotaEntradaInvoice = nullptr, *UPD_NotaEntradaAnexos = nullptr;
    db::TDataSource* DS_Item_Entrada = nullptr;
    db::TDataSource* DS_Titulo_Pagar = nullptr;
    vcl::TTimer* TimerSefaz = nullptr;

    // ---- tool bar ---------------------------------------------------------------------------
    vcl::TSpeedButton* b_conferir_nota = nullptr;  // "&Fechar Nota" / "&Reabrir Nota"
    vcl::TSpeedButton* btnProtocolo = nullptr;
    vcl::TMenuItem *FecharNota1 = nullptr, *Protocolo1 = nullptr, *BaixarDivergncias1 = nullptr,
                   *ReabrirDivergncias1 = nullptr;

    // ---- header ---------------------------------------------------------------------------
    vcl::TPanel *Panel1 = nullptr, *pnTopoEsquerdo = nullptr, *pnTopoDireito = nullptr, *Panel20 = nullptr,
                *Panel34 = nullptr;
    vcl::TDBEdit* DBEdit5 = nullptr;  // CODIGO_EMPRESA
    vcl::TSpeedButton* b_empresa = nullptr;
    vcl::TDBText* DBText2 = nullptr;
    vcl::TDBDateEdit* DBDateEdit1 = nullptr;  // DATA_ENTRADA
    vcl::TDBEdit* DBEdit28 = nullptr;         // SEQUENCIAL_CATEGORIA_ENTRADA
    vcl::TSpeedButton* b_categoria = nullptr;
    vcl::TDBText* DBText9 = nullptr;  // NOME_CATEGORIA
    vcl::TLabel* Label1 = nullptr;    // "Fornecedor" / "Cliente"
    vcl::TDBEdit* DBEdtCNPJPessoa = nullptr;
    vcl::TDBEdit* DBEdit1 = nullptr;
    vcl::TDBText* DBText1 = nullptr;
    vcl::TSpeedButton* b_fornecedor = nullptr;
    vcl::TEdit *edtCNPJTransparente = nullptr, *edtCodTransparente = nullptr;
    vcl::TPanel* Panel25 = nullptr;  // access key
    vcl::TDBEdit* DBEdit_ChaveAcessoNFe = nullptr;
    vcl::TPanel* PnConsultaChaveAcesso = nullptr;
    vcl::TSpeedButton *SBConsultaSEFAZ = nullptr, *SBSinconizaSEFAZ = nullptr;
    vcl::TLabel* LblResultadoSefaz = nullptr;
    vcl::TImage *imgChaveValidaSefaz = nullptr, *imgChaveInvalidaSefaz = nullptr;
    vcl::TDBEdit* DBEdit31 = nullptr;  // CODIGO_INDICE
    vcl::TSpeedButton* b_moeda = nullptr;
    vcl::TDBText* DBText10 = nullptr;
    vcl::TLabel* Label63 = nullptr;
    vcl::TDBLookupComboBox* DBLookupComboBox1 = nullptr;  // UF_DESTINO
    vcl::TDBEdit *DBEdit2 = nullptr, *DBEdit3 = nullptr;   // ESPECIE, SERIE
    vcl::TDBEdit* DBEdtModeloDocumento = nullptr;
    vcl::TDBText* DBText11 = nullptr;  // DESCRICAO_MODELO_DOCUMENTO
    vcl::TDBDateEdit* dbDataEmissao = nullptr;
    vcl::TPanel* panel_propriedade = nullptr;
    vcl::TDBEdit* DBEdit32 = nullptr;
    vcl::TSpeedButton* b_propriedade = nullptr;
    vcl::TDBText* DBText15 = nullptr;
    vcl::TDBEdit *DBEdit4 = nullptr, *DBEdit25 = nullptr, *DBEdit30 = nullptr;
    vcl::TLabel* Label_a = nullptr;  // "a"
    vcl::TLabel *LblNFOrigem = nullptr, *LblSerieComplemento = nullptr;
    vcl::TDBEdit *dbNFOrigem = nullptr, *dbSerieOrigem = nullptr;
    vcl::TSpeedButton* b_NF_Origem = nullptr;
    vcl::TPanel* PnRecepcao = nullptr;
    vcl::TDBEdit* DBEdit16 = nullptr;
    vcl::TSpeedButton *SpeedButton7 = nullptr, *SpeedButton5 = nullptr;
    vcl::TGroupBox* GroupBox1 = nullptr;  // "Ordem Compra"
    vcl::TSpeedButton *b_add_ordem = nullptr, *b_exclui_ordem = nullptr;
    vcl::TPanel* panel_Solicitante = nullptr;
    vcl::TDBEdit* DBEdit11 = nullptr;
    vcl::TSpeedButton* b_solicitante = nullptr;
    vcl::TDBText* DBText16 = nullptr;
    vcl::TGroupBox *GroupBox6 = nullptr, *gbOrdemAbastecimento = nullptr, *groupOrdemCompraAnimais = nullptr,
                   *grbContratoDespesas = nullptr, *gbCartaFrete = nullptr, *GRB_RegraFinanceira = nullptr;
    vcl::TSpeedButton *btnAdicionaOc = nullptr, *btnExcluiOc = nullptr, *SpeedButton8 = nullptr,
                      *SpeedButton9 = nullptr;
    vcl::TDBEdit* edtContrato = nullptr;
    vcl::TSpeedButton *btnContrato = nullptr, *btnParcela = nullptr;
    vcl::TDBEdit* edtParcela = nullptr;
    vcl::TcxDBDateEdit* edtDataVencimento = nullptr;
    vcl::TPanel *PnlContaCorrente = nullptr, *Pnl_FechamentoComissaEntidade = nullptr;
    vcl::TLabel* Lb_ComissaoEntidade = nullptr;
    vcl::TGroupBox* gbSituacao = nullptr;
    vcl::TDBText *DBTextSituacao = nullptr, *DBTextSenha = nullptr;

    // ---- lower header -------------------------------------------------------------------------
    vcl::TPanel* pnlPageControl2 = nullptr;
    vcl::TPageControl* PageControl2 = nullptr;
    vcl::TTabSheet *tbsTransporte = nullptr, *tbsContabil = nullptr, *tbsEnergia = nullptr;
    vcl::TPanel *PnlTransporte = nullptr, *PnlQuantVol = nullptr, *PnlOBjCustoEmpenho = nullptr,
                *pnlNotaEnergiaEletrica = nullptr;
    vcl::TLabel *Label18 = nullptr, *Label16 = nullptr, *Label20 = nullptr;
    vcl::TDBEdit *DBEdit14 = nullptr, *DBEdit15 = nullptr, *DBEdit13 = nullptr, *DBEdit17 = nullptr;
    vcl::TSpeedButton *b_transportadora = nullptr, *b_modalidade = nullptr;
    vcl::TDBText *DBText18 = nullptr, *DBText19 = nullptr;

    // ---- tabs ---------------------------------------------------------------------------------
    vcl::TPageControl* PageControl1 = nullptr;
    vcl::TTabSheet *TabSheetItens = nullptr, *TabSheetImpostos = nullptr, *TabSheetFrete = nullptr,
                   *TabSheetCusto = nullptr, *TabSheetEquipamento = nullptr, *TabInvoice = nullptr,
                   *tsDocumentosRelacionados = nullptr, *tabAnexos = nullptr, *TabSheetConferencia = nullptr;
    vcl::TPageControl* pgcConferencia = nullptr;
    vcl::TTabSheet *tbsDivergenciaNota = nullptr, *tbsDivergenciaCompra = nullptr, *tbsDivergenciaResolvida = nullptr;
    vcl::TPageControl* pgcTitulos = nullptr;
    vcl::TTabSheet *tbsTitulosPagar = nullptr, *tbsTituloReceber = nullptr;
    vcl::TPanel *Panel7 = nullptr, *Panel8 = nullptr, *Panel12 = nullptr, *Panel13 = nullptr, *panelFrete = nullptr,
                *pnDistribuicaoFinanceiraTopo = nullptr, *Panel16 = nullptr, *Panel22 = nullptr, *Panel26 = nullptr;
    vcl::TGroupBox *GroupBox2 = nullptr, *GrCusto = nullptr, *GrTitulo = nullptr, *GrIcmsIpi = nullptr,
                   *GrOutrosImpostos = nullptr, *grpRecepcaoFisica = nullptr, *grpInformacoesfisco = nullptr,
                   *GroupBox4 = nullptr;
    vcl::TSplitter* SplitterRecepcaoFisica = nullptr;  // above grpRecepcaoFisica, wherever it sits
    vcl::TSpeedButton *b_add_item = nullptr, *b_modifica_item = nullptr, *b_exclui_item = nullptr;
    vcl::TSpeedButton *b_add_vencimento = nullptr, *b_modifica_vencimento = nullptr, *b_exclui_vencimento = nullptr;
    // The menu of the titles grid and of the offset-receivables grid.
    vcl::TPopupMenu* PopupMenu3 = nullptr;
    vcl::TMenuItem *Adiciona2 = nullptr, *Modifica2 = nullptr, *Exclui2 = nullptr;
    vcl::TSpeedButton *b_ExcluiCusto = nullptr, *b_ModificaCusto = nullptr;
    vcl::TSpeedButton *b_baixar = nullptr, *b_reabrir = nullptr, *b_EnviarAnalise = nullptr;
    vcl::TSpeedButton *b_adiciona_tributacao = nullptr, *b_exclui_tributacao = nullptr, *b_del_tributacao = nullptr,
                      *b_modifica_tributacao = nullptr;
    // The two tax grids' own menus, mirroring the buttons beside them.
    vcl::TPopupMenu *PopupMenuTributacao = nullptr, *PopupMenuOutrosImpostos = nullptr;
    vcl::TMenuItem *MenuItem1 = nullptr, *MenuItem3 = nullptr;
    vcl::TMenuItem *Adiciona5 = nullptr, *Modifica5 = nullptr, *Exclui5 = nullptr;
    vcl::TSpeedButton *B_ModificaAnexos = nullptr, *B_ExcluiAnexos = nullptr;
    vcl::TComboBox* Edit1 = nullptr;  // CFOP of the tax tab
    vcl::TLabel* Label32 = nullptr;
    vcl::TComboBox* cbCampoPesq = nullptr;  // item search field
    vcl::TEdit* edtPesq = nullptr;
    vcl::TDBLookupComboBox* dbcomboTipo = nullptr;  // TIPO_DOCUMENTOS_RELACIONADOS
    vcl::TDBCheckBox* checkRateioManual = nullptr;  // RATEIO_MANUAL
    vcl::TLabel* L_Empenho = nullptr;
    vcl::TDBGrid *grd_Tributacao = nullptr, *grd_Outra_Tributacao = nullptr, *view_FreteNota = nullptr,
                 *grd_Custo = nullptr;
    // The items: a banded view, and under each item the purchase-order
    // items of its material.
    vcl::TcxGrid* grd_Itens = nullptr;
    vcl::TcxGridDBBandedTableView* view_ItensEntrada = nullptr;
    vcl::TcxGridColumn *view_ItensEntradaSELECIONADO = nullptr, *view_ItensEntradaVALOR_TOTAL = nullptr;
    vcl::TcxGridDBTableView* view_ItensOrdemCompra = nullptr;
    vcl::TcxGrid* grd_Titulo_Pagar = nullptr;
    vcl::TcxGridDBTableView* view_Titulo_Pagar = nullptr;  // read-only, the sum of Valor in its footer

    // ---- bottom ---------------------------------------------------------------------------------
    vcl::TPanel *Panel_Titulos = nullptr, *Panel_Conferencia = nullptr, *Panel_Analise = nullptr;
    vcl::TPanel *pnBottom = nullptr, *Panel3 = nullptr, *PnlPeso = nullptr, *Panel35 = nullptr;
    vcl::TDBEdit *DBEdit7 = nullptr, *DBEdit8 = nullptr, *DBEdit9 = nullptr, *DBEdit29 = nullptr,
                 *DBEdit10 = nullptr, *DBEdit27 = nullptr;

    // ---- INotaEntradaDetalhe (the workspace) ------------------------------------------------
    vcl::TForm* Form() override { return this; }
    TNotaEntradaDetalheMembros& Membros() override { return membros_; }
    void NovoRegistro(db::TQuery* MTable) override { TF_DetailGrid2::NovoRegistro(MTable); }
    void AlteraRegistro(db::TQuery* MTable) override { TF_DetailGrid2::AlteraRegistro(MTable); }
    void ExcluiRegistro(db::TQuery* MTable) override { TF_DetailGrid2::ExcluiRegistro(MTable); }
    void HabilitaFornecedorOuCliente(int Devolucao) override;
    void verifica_conta_contabil(double codigo_empenho) override;
    bool validar_emissao_compra() override;
    std::string retornaSituacaoNfe(double sequencial_nota) override;
    void FechaNotaImportada(db::TQuery* MTable) override;

    // ---- INotaEntradaDetalheNovo (the payable titles) ---------------------------------------
    db::TQuery* NotaAtual() override { return MainTable; }
    std::string FlagTitulo() override { return flag; }
    std::string InsereDataVencimentoTitulo() override { return InsereDataVencimentoTitulo_; }

    // ---- the frame ------------------------------------------------------------------------------
    void FormCreate(rtl::TObject* Sender);
    void FormDestroy(rtl::TObject* Sender);
    void FormShow(rtl::TObject* Sender);
    void FormClose(rtl::TObject* Sender, vcl::TCloseAction& Action);
    void B_NovoClick(rtl::TObject* Sender);
    void B_GravaClick(rtl::TObject* Sender);
    void PageControl1Change(rtl::TObject* Sender);
    void ativaDesativaTela(bool status);
    // The edits the situation lock turned read-only and greyed: the unlock
    // gives back the window colour to these only.
    std::vector<vcl::TCustomEdit*> acinzentadosBloqueio_;
    void habilitaDesabilitaCampos();
    void exibePageControlInferior();
    void habilitaNotaAnalise(bool habilita);
    void recarregaNotaEntrada();
    int quantidadeItensSelecionados();

    // ---- header data ----------------------------------------------------------------------------
    void PreencherDados(bool Adiciona, double BO);
    void carregaFornecedor();
    void carregaCliente();
    void atualizaConsultaChaveAcesso();
    void ExibeChaveAcesso();
    void verificaPropriedadeRural();
    void habilitaPropriedadeRural(bool habilita);
    void controlaTextoAjudaFornecedor();
    // The supplier chosen among those sharing one tax number; Null when none.
    rtl::Variant selecionaFornecedorCNPJ(const std::string& cgc);
    void DBEdit1Change(rtl::TObject* Sender);
    void DBEdit1Enter(rtl::TObject* Sender);
    void DBEdit1Exit(rtl::TObject* Sender);
    void DBEdtCNPJPessoaExit(rtl::TObject* Sender);
    void b_fornecedorClick(rtl::TObject* Sender);
    void edtCodTransparenteEnter(rtl::TObject* Sender);
    void edtCNPJTransparenteEnter(rtl::TObject* Sender);
    void edtCodTransparenteExit(rtl::TObject* Sender);
    void b_empresaClick(rtl::TObject* Sender);
    void DBEdit5Exit(rtl::TObject* Sender);
    void DBDateEdit1Enter(rtl::TObject* Sender);
    void DBDateEdit1Exit(rtl::TObject* Sender);
    void dbDataEmissaoEnter(rtl::TObject* Sender);
    void DBEdtModeloDocumentoExit(rtl::TObject* Sender);
    void DBEdit3Exit(rtl::TObject* Sender);
    void Q_EspecieSerieBeforeOpen(db::TDataSet& DataSet);
    void DBEdit_ChaveAcessoNFeExit(rtl::TObject* Sender);
    void b_NF_OrigemClick(rtl::TObject* Sender);
    void b_propriedadeClick(rtl::TObject* Sender);
    void DBEdit32Exit(rtl::TObject* Sender);
    void b_moedaClick(rtl::TObject* Sender);
    void DBEdit31Exit(rtl::TObject* Sender);
    void b_solicitanteClick(rtl::TObject* Sender);
    void DBEdit11Exit(rtl::TObject* Sender);
    void SpeedButton7Click(rtl::TObject* Sender);
    void DBEdit16Exit(rtl::TObject* Sender);
    // F3 clicks the look-up button beside the edit.
    void TeclaPesquisa(rtl::TObject* Sender, vcl::Word& Key, vcl::TShiftState Shift);

    // ---- entry category -------------------------------------------------------------------------
    void DBEdit28Exit(rtl::TObject* Sender);
    void b_categoriaClick(rtl::TObject* Sender);

    // ---- routines of the tabs, filled by their own sources ---------------------------------
    // The commit hook: posts the reclassification of a closed or reopened
    // note with composite items; an error rolls the save back.
    void enviaWebhookReclassificacao(bool Excluindo);
    // Also run by the commit hook: the pending number-change entry, written
    // once, inside the save's transaction when one is open.
    void GravaLogNumeroPendente();
    // The energy tab for energy and communication bills, with the
    // company's defaults.
    void configuraNotaEnergia();
    // A freight document's transport panel locked and given its category's
    // defaults; other documents' unlocked.
    void controlaPainelTransporte();
    void bloqueiaPainelTransporte();
    void liberaPainelTransporte();
    // A CT-e's carrier proposed from its partner's entity.
    void sugereTransportadoraCTe();
    void exibePlacaVeiculo(bool Value);
    // The workflow's lock of the screen while a settlement request is
    // pending or visaed (conference tab).
    void verificaWorkflow();
    // The note's VALOR_RESSARCIMENTO: what its linked advances leave to
    // compensate, by the company's RESSARCIMENTO_AUTOMATICO.
    void calculaRessarcimento();
    // The entry category's rules for the three title buttons (its
    // OBRIGATORIO_TITULO_PAGAR, an expense contract's instalment).
    void controlaBotoesTitulosPagar();
    // RESSARCIMENTO_AUTOMATICO of the note's company, "N" when not set.
    std::string retornaRessarcimentoAutomatico();
    // A bulletin of the note belongs to a sales order paid by card.
    bool verificaBoletimPedidoCartao(double sequencial_nota_entrada);
    bool verificaInicioNovaDevFinanceira();
    bool consultaChaveAcessoSefazAtiva();
    // The note's situation after the database validation: F, D or V.
    void Verifica_Divergencia();
    // Closes ("&Fechar Nota") or reopens the note, by the button's caption.
    void b_conferir_notaClick(rtl::TObject* Sender);
    // The state's tax-service code of a state and back; "" without a row.
    std::string retornaCodigoOrgaoSefaz(const std::string& UF);
    std::string retornaUFOrgaoSefaz(int codigo);
    // Closing: the key's situation at the tax service, the recipient's
    // confirmation and the cancelled document's refusal.
    void situacaoSefazFechamento(bool importacao);
    // True after its message when a finalised inventory blocks "Fechar" or
    // "Reabrir"; a closed ICMS/IPI or PIS/COFINS period blocks reopening.
    bool verificaInventarioFinalizado(const std::string& Operacao);
    bool verificaApuracaoFechada(double sequencial_nota);
    // Refuses reopening a note whose payable titles were approved.
    void verificaAprovacaoReabertura();
    void ConfiguraFechamento();

    // Closing, repository consultation
    net::TIdHTTP* IdHTTP1 = nullptr;  // the document-manager server
    vcl::TPanel* pnResultadoSefaz = nullptr;
    vcl::TSpeedButton *SBResultadoSefazOk = nullptr, *SBResultadoSefazErro = nullptr;
    void ConfiguraChaveAcesso();
    void SBConsultaSEFAZClick(rtl::TObject* Sender);
    void SBSinconizaSEFAZClick(rtl::TObject* Sender);
    void TimerSefazTimer(rtl::TObject* Sender);
    // The repository asked for the note's key; a miss synchronises once and
    // asks again, a second miss reports the key as not found.
    void consultaNotaRepositorio();
    // The company's received documents synchronised by the manager server.
    void sincronizaDocumentosManager();
    // ServerURL and the login cookie; raises when a setting is missing.
    void configuraServidorManager();
    void LimpaResultadoSefaz();
    // The keys of the note's DIFAL titles, and those titles deleted: found
    // while the note still has the tax lines they hang on.
    std::vector<rtl::Variant> titulosDifal(double codigo_empresa, double sequencial_nota_entrada);
    void excluiTitulosDifal(const std::vector<rtl::Variant>& titulos);
    bool existemItensCompostos();

    // ---- taxes and totals -------------------------------------------------------------------
    db::TDataSource *ds_grid_tributacao = nullptr, *DS_Outra_Tributacao = nullptr;
    vcl::TSpeedButton *b_gera_tributacao = nullptr, *SpeedButton1 = nullptr, *b_add_tributacao = nullptr;
    void Edit1Exit(rtl::TObject* Sender);
    void Edit1KeyDown(rtl::TObject* Sender, vcl::Word& Key, vcl::TShiftState Shift);
    void SpeedButton1Click(rtl::TObject* Sender);
    void b_gera_tributacaoClick(rtl::TObject* Sender);
    void AtualizaTributacao(rtl::TObject* Sender);
    void b_adiciona_tributacaoClick(rtl::TObject* Sender);
    void b_exclui_tributacaoClick(rtl::TObject* Sender);
    void view_TributacaoCellClick();
    void ds_grid_tributacaoDataChange();
    void Q_Grid_TributacaoAfterOpen(db::TDataSet& DataSet);
    void Q_Grid_TributacaoAfterInsert(db::TDataSet& DataSet);
    void Q_Grid_TributacaoBeforePost(db::TDataSet& DataSet);
    void b_add_tributacaoClick(rtl::TObject* Sender);
    void b_modifica_tributacaoClick(rtl::TObject* Sender);
    void b_del_tributacaoClick(rtl::TObject* Sender);
    void Q_Outra_TributacaoAfterOpen(db::TDataSet& DataSet);
    void Q_Outra_TributacaoAfterInsert(db::TDataSet& DataSet);
    void Q_Outra_TributacaoBeforePost(db::TDataSet& DataSet);
    void Q_Outra_TributacaoAfterPost(db::TDataSet& DataSet);
    void Q_Outra_TributacaoAfterScroll(db::TDataSet& DataSet);
    void DBEdit7Enter(rtl::TObject* Sender);
    void DBEdit7Exit(rtl::TObject* Sender);
    void DBEdit9Enter(rtl::TObject* Sender);
    void DBEdit9Exit(rtl::TObject* Sender);
    void DBEdit8Exit(rtl::TObject* Sender);
    // The exits of the totals that only add up: the note's total again.
    void TotalExit(rtl::TObject* Sender);
    void Valor_Total(rtl::TObject* Sender);
    double ValorNotaTransferenciaICMS(double SequencialNotaEntrada);
    void AtualizaValorNota();
    void RecalculaImpostoItens();
    void AjustaDiferencaRateio(double SequencialNota, double DespesasAcessorias, double Descontos);
    rtl::Variant Observacao_Imposto(double CFOP, double Tipo_Imposto, double Tipo_Tributacao, double Codigo_empresa);
    // The nature field's number (0 when empty).
    double NaturezaDigitada() const;
    // The company's country code of the note (the other-tax grid's parameter).
    rtl::Variant PaisDaNota();

    // ---- import-declaration and cost-distribution checks ---------------------------------
    void validaDadosImportacao();
    // False after its message when an item's distribution does not match.
    bool verificaDivergenciaRateioItem();
    // A control of the item form by its name (nullptr while there is none);
    // the page `aba` of its page control `paginas` brought to front.
    vcl::TWinControl* ControleItem(const char* nome) const;
    void MostraNoItem(const char* aba, const char* paginas) const;

    // ---- items ----------------------------------------------------------------------------------
    // The one inbound item screen, created with the form and freed with it.
    INotaEntradaDetalheItem* TelaItem = nullptr;
    void b_add_itemClick(rtl::TObject* Sender);
    void b_modifica_itemClick(rtl::TObject* Sender);
    vcl::TSpeedButton *b_MarcarTodos = nullptr, *b_DesmarcarTodos = nullptr;
    // False only when the maintenance-order quantity of the distribution
    // differs from the item's; a value mismatch only warns.
    bool Verifica_RateioItem();
    // The completions and checks an item takes before it is stored, also
    // when the item form stores it in the middle of an edit.
    void BeforePostItemEntrada();
    // The warehouse's name, or empty after the error message.
    std::string ValidaAlmoxarifado(double codigo_almoxarifado, double codigo_empresa, double codigo_material);
    void marcaDesmarcaItens(int valor);
    void Q_Item_EntradaAfterOpen(db::TDataSet& DataSet);
    void Q_Item_EntradaAfterInsert(db::TDataSet& DataSet);
    void Q_Item_EntradaAfterEdit(db::TDataSet& DataSet);
    void Q_Item_EntradaBeforePost(db::TDataSet& DataSet);
    void Q_Item_EntradaAfterPost(db::TDataSet& DataSet);
    void Q_Item_EntradaBeforeDelete(db::TDataSet& DataSet);
    void b_exclui_itemClick(rtl::TObject* Sender);
    void cbCampoPesqClick(rtl::TObject* Sender);
    void cbCampoPesqKeyPress(rtl::TObject* Sender, char32_t& Key);
    void Q_Item_EntradaAfterScroll(db::TDataSet& DataSet);
    void DS_Item_EntradaStateChange();
    // The note's gross and net weight from its items' products.
    void PesoNota();
    // The unit costs of an imported note's items recomputed when their
    // situations make them depend on the taxes.
    void atualizaDadosCustoMedioUnitario();
    vcl::TPopupMenu* PopupMenu4 = nullptr;
    vcl::TMenuItem *Adiciona3 = nullptr, *Modifica3 = nullptr, *Exclui3 = nullptr;
    // The item screen's unit cost of the current item.
    void ValorUnitarioDoItem();
    void edtPesqChange(rtl::TObject* Sender);

    // ---- financial distribution and accounting data ------------------------------------------
    db::TDataSource *DS_DistribuicaoCusto = nullptr, *DS_Total_Custo = nullptr;
    vcl::TSpeedButton* b_AdicionaCusto = nullptr;
    vcl::TPopupMenu* PopupMenuCusto = nullptr;
    vcl::TMenuItem *MenuItem2 = nullptr, *MenuItem4 = nullptr, *MenuItem5 = nullptr;
    vcl::TEdit* Edit2 = nullptr;  // apportionment table
    vcl::TSpeedButton *SpeedButton2 = nullptr, *SpeedButton3 = nullptr;
    vcl::TLabel* Label39 = nullptr;
    vcl::TPanel* pnTotaisCusto = nullptr;
    // The distribution's grid between its two bars, left of its buttons.
    vcl::TPanel* pnlGradeCusto = nullptr;
    vcl::TDBText *DBTextValorNota = nullptr, *DBTextDistribuido = nullptr, *DBTextADistribuir = nullptr;
    vcl::TDBEdit *DBEdit23 = nullptr, *DBEdit24 = nullptr;  // header's commitment and cost object
    vcl::TLabel* lbl_DBEdit23 = nullptr;
    vcl::TSpeedButton *b_empenho = nullptr, *b_objeto_custo = nullptr;
    vcl::TDBText *DBText24 = nullptr, *DBText25 = nullptr;
    void b_AdicionaCustoClick(rtl::TObject* Sender);
    void b_ModificaCustoClick(rtl::TObject* Sender);
    void b_ExcluiCustoClick(rtl::TObject* Sender);
    void Q_DistribuicaoCustoAfterOpen(db::TDataSet& DataSet);
    void Q_DistribuicaoCustoAfterInsert(db::TDataSet& DataSet);
    void Q_DistribuicaoCustoBeforePost(db::TDataSet& DataSet);
    void Q_DistribuicaoCustoAfterScroll(db::TDataSet& DataSet);
    void Q_Total_CustoAfterOpen(db::TDataSet& DataSet);
    void Edit2Exit(rtl::TObject* Sender);
    void SpeedButton2Click(rtl::TObject* Sender);
    void SpeedButton3Click(rtl::TObject* Sender);
    void DBEdit23Exit(rtl::TObject* Sender);
    void DBEdit24Exit(rtl::TObject* Sender);
    void b_empenhoClick(rtl::TObject* Sender);
    void b_objeto_custoClick(rtl::TObject* Sender);
    void ReabreTotalCusto();
    // The balance's A_DISTRIBUIR (0 while it is closed).
    double ADistribuir() const;

    // ---- purchase, cattle and supply orders ---------------------------------------------------
    db::TDataSource *DS_Ordem_Compra_Entregue = nullptr, *DS_ItensOrdemCompra = nullptr,
                    *DS_OrdCompAnimais = nullptr, *DS_OrdemAbastecimento = nullptr;
    vcl::TDBGrid *view_OC = nullptr, *view_OrdCompAnimais = nullptr, *view_OrdemAbastecimento = nullptr;
    vcl::TSpeedButton* b_Historico_OC = nullptr;
    vcl::TSpeedButton *btnAdicionaOrdemAbastecimento = nullptr, *btnExcluiOrdemAbastecimento = nullptr;
    vcl::TPopupMenu *PopupMenu15 = nullptr, *PopupMenu12 = nullptr;
    vcl::TMenuItem *MenuItemOcAdiciona = nullptr, *MenuItemOcModifica = nullptr, *MenuItemOcExclui = nullptr,
                   *MenuItem14 = nullptr, *MenuItem15 = nullptr;
    void b_add_ordemClick(rtl::TObject* Sender);
    void b_exclui_ordemClick(rtl::TObject* Sender);
    void Q_Ordem_Compra_EntregueAfterOpen(db::TDataSet& DataSet);
    void Q_Ordem_Compra_EntregueAfterInsert(db::TDataSet& DataSet);
    void Q_Ordem_Compra_EntregueBeforePost(db::TDataSet& DataSet);
    // A posted or deleted link goes to the database at once.
    void Q_Ordem_Compra_EntregueGravaCache(db::TDataSet& DataSet);
    void atualizaBotaoHistoricoOC();
    void AbreItensOrdemCompra();
    void b_Historico_OCClick(rtl::TObject* Sender);
    void btnAdicionaOcClick(rtl::TObject* Sender);
    void btnExcluiOcClick(rtl::TObject* Sender);
    void qryOrdCompAnimaisAfterOpen(db::TDataSet& DataSet);
    void qryOrdCompAnimaisAfterInsert(db::TDataSet& DataSet);
    void btnAdicionaOrdemAbastecimentoClick(rtl::TObject* Sender);
    void btnExcluiOrdemAbastecimentoClick(rtl::TObject* Sender);
    void Q_OrdemAbastecimentoAfterOpen(db::TDataSet& DataSet);
    // The linked orders' products, services, IPI, discount and additions
    // carried into the note.
    void atualizaDados();
    // The items of one linked order generated on the note (the stored
    // routine commits; an error rolls the open transaction back).
    void GeraItensDaOrdem(const rtl::Variant& nota, const rtl::Variant& ano, const rtl::Variant& ordem);
    // The suppliers of the note's group (same tax number or head office) as
    // a condition on `coluna`, the key bound as :CHAVE_GRUPO.
    static std::string CondicaoGrupoFornecedor(const char* coluna);
    // The key of the group: the note's head-office tax number, else its own.
    std::string ChaveGrupoFornecedor();
    // The order lookup's rows, and the open order of a typed number (the
    // dialog's check); both bind :CHAVE_GRUPO and :EMISSAO, the lookup also
    // :CODIGO_EMPRESA.
    std::string SqlPesquisaOrdens() const;
    std::string SqlOrdemDigitada() const;

    // ---- conference and divergences -----------------------------------------------------------
    db::TDataSource *DS_Compra = nullptr, *DS_DivergenciaCompra = nullptr, *DS_ItensOcorencias = nullptr,
                    *DS_qryWorkflow = nullptr;
    vcl::TDBGrid *view_Conferencia = nullptr, *view_DivergenciaCompra = nullptr, *view_ItensOcorrencias = nullptr;
    vcl::TPanel *Panel36 = nullptr, *pnlWorkflow = nullptr;
    // the physical reception against the note, by material, and how to
    // resolve the current row's divergence
    db::TDataSource* DS_DivergenciaRecepcaoFisica = nullptr;
    vcl::TcxGrid* grd_RecepcaoFisica = nullptr;
    vcl::TcxGridDBBandedTableView* view_RecepcaoFisica = nullptr;
    vcl::TGroupBox* grpResolucaoDivergencia = nullptr;
    vcl::TDBMemo* DBMemoComoResolver = nullptr;
    vcl::TDBMemo* DBMemoObservacoes = nullptr;  // OBSERVACOES, in "Observações"
    vcl::TDBMemo* DBMemoInformacoesFisco = nullptr;  // INFORMACOES_ADICIONAIS_FISCO, in grpInformacoesfisco
    void ConfiguraRecepcaoFisica();
    void Q_DivergenciaRecepcaoFisicaAfterOpen(db::TDataSet& DataSet);
    void LegendasRecepcaoFisica(bool recepcaoMaterial);
    void LayoutRecepcaoFisica();
    void PosicionaRecepcaoFisica();
    void view_RecepcaoFisicaCustomDrawCell(vcl::TcxCustomGridTableView* Sender, vcl::TCanvas* ACanvas,
                                           vcl::TcxGridTableDataCellViewInfo* AViewInfo, bool& ADone);
    void b_baixarClick(rtl::TObject* Sender);
    void b_reabrirClick(rtl::TObject* Sender);
    void b_EnviarAnaliseClick(rtl::TObject* Sender);
    void verificaAdvertencia();
    void verificaAdvertenciaObrigatoria();
    void TabSheetConferenciaShow(rtl::TObject* Sender);
    void tbsDivergenciaNotaShow(rtl::TObject* Sender);
    void tbsDivergenciaCompraShow(rtl::TObject* Sender);
    void pgcConferenciaChange(rtl::TObject* Sender);
    void Q_CompraBeforeOpen();
    // utiliza_console_divergencia of the workspace's parameters.
    int UtilizaConsole() const;
    // FORMA_BAIXAR_DIVERGENCIA of the note's company (0 directly).
    int FormaBaixarDivergencia();

    // ---- return occurrence bulletins -------------------------------------------------------
    db::TDataSource* DS_BO = nullptr;
    vcl::TDBGrid* view_BoletimOcorrencia = nullptr;
    vcl::TDBRadioGroup* cxDB_RegraFinanceira = nullptr;
    vcl::TPopupMenu* PopupMenuBO = nullptr;
    vcl::TMenuItem *MenuItemBOAdiciona = nullptr, *MenuItemBOModifica = nullptr, *MenuItemBOExclui = nullptr;
    void SpeedButton8Click(rtl::TObject* Sender);
    void SpeedButton9Click(rtl::TObject* Sender);
    // Stops the caller while the note's bulletins lack a financial rule.
    void verificaRegraFinanceira();

    // ---- commission closings and the expense-contract instalment ------------------------------
    vcl::TDBEdit *DBContaCorrente = nullptr, *DBE_ComissaoEntidade = nullptr;
    vcl::TSpeedButton *SbtContaCorrente = nullptr, *b_comissaoentidade = nullptr;
    vcl::TDBText *txtContrato = nullptr, *txtValor = nullptr;
    void SbtContaCorrenteClick(rtl::TObject* Sender);
    void DBContaCorrenteExit(rtl::TObject* Sender);
    void b_comissaoentidadeClick(rtl::TObject* Sender);
    void DBE_ComissaoEntidadeExit(rtl::TObject* Sender);
    void btnContratoClick(rtl::TObject* Sender);
    void edtContratoExit(rtl::TObject* Sender);
    void btnParcelaClick(rtl::TObject* Sender);
    void edtParcelaExit(rtl::TObject* Sender);
    void edtDataVencimentoExit(rtl::TObject* Sender);

    // ---- freight notes ---------------------------------------------------------------------------
    db::TDataSource* DS_Frete_Nota = nullptr;
    vcl::TSpeedButton *B_Adiciona_Nota = nullptr, *B_Exclui_Nota = nullptr;
    vcl::TPopupMenu* PopupMenuFrete = nullptr;
    vcl::TMenuItem *MenuItemFreteAdiciona = nullptr, *MenuItemFreteExclui = nullptr;
    vcl::TDBText *DBTextChaveCTe = nullptr, *DBTextNumeroCTe = nullptr, *DBTextValorCTe = nullptr,
                 *DBTextChaveCartaFrete = nullptr, *DBTextCartaFrete = nullptr, *DBTextValorCartaFrete = nullptr,
                 *DBTextEmpresaCTe = nullptr;
    db::TDataSource* DS_CartaFrete = nullptr;
    void B_Adiciona_NotaClick(rtl::TObject* Sender);
    void B_Exclui_NotaClick(rtl::TObject* Sender);
    void Q_Frete_NotaAfterOpen(db::TDataSet& DataSet);
    void Q_Frete_NotaAfterInsert(db::TDataSet& DataSet);
    void Q_Frete_NotaBeforePost(db::TDataSet& DataSet);

    // ---- transport and energy tabs ---------------------------------------------------------------
    vcl::TPanel *Pn_ModalidadeFrete = nullptr, *Pn_ModalidadeTransporte = nullptr;
    vcl::TLabel *LabelModalidadeFrete = nullptr, *LabelCidadeOrigem = nullptr, *LabelCidadeDestino = nullptr,
                *LabelQuantidadeVolumes = nullptr, *LabelEspecieVolumes = nullptr;
    vcl::TDBLookupComboBox *DBLookupComboBox2 = nullptr, *cmbGrupoTensao = nullptr, *cmbTipoLigacao = nullptr;
    vcl::TDBEdit *DBEdit19 = nullptr, *DBEdit22 = nullptr, *DBEdit12 = nullptr, *DBEdit18 = nullptr;
    vcl::TSpeedButton *btnCidadeOrigem = nullptr, *btnCidadeDestino = nullptr;
    vcl::TDBText *DBText3 = nullptr, *DBText20 = nullptr;
    void b_transportadoraClick(rtl::TObject* Sender);
    void DBEdit13Exit(rtl::TObject* Sender);
    void b_modalidadeClick(rtl::TObject* Sender);
    void DBEdit17Exit(rtl::TObject* Sender);
    void btnCidadeOrigemClick(rtl::TObject* Sender);
    void btnCidadeDestinoClick(rtl::TObject* Sender);
    void DBEdit19Exit(rtl::TObject* Sender);
    void DBEdit22Exit(rtl::TObject* Sender);

    // ---- related documents ---------------------------------------------------------------------
    enum TTipo_Nota { tn_Entrada, tn_Saida };
    db::TDataSource* ds_DocumentosRelacionados = nullptr;
    db::TDataSource* DS_TipoDocRelacionados = nullptr;
    vcl::TcxGrid* grd_DocRelacionados = nullptr;
    vcl::TcxGridDBTableView* view_DocRelacionados = nullptr;
    vcl::TcxGridDBColumn *view_DocRelacionadosVALOR_RATEIO = nullptr, *view_DocRelacionadosDATA_ENTRADA = nullptr,
                         *view_DocRelacionadosDATA_EMISSAO = nullptr, *view_DocRelacionadosVALOR_FRETE = nullptr;
    vcl::TSpeedButton *b_addDocumentosRelacionados = nullptr, *B_modificaRef = nullptr,
                      *b_delDocumentosRelacionados = nullptr;
    vcl::TPopupMenu* PopupMenuDocRel = nullptr;
    vcl::TMenuItem *MenuItemDocRelAdiciona = nullptr, *MenuItemDocRelModifica = nullptr,
                   *MenuItemDocRelExclui = nullptr;
    void b_addDocumentosRelacionadosClick(rtl::TObject* Sender);
    void B_modificaRefClick(rtl::TObject* Sender);
    void b_delDocumentosRelacionadosClick(rtl::TObject* Sender);
    void dbcomboTipoCloseUp(rtl::TObject* Sender);
    void checkRateioManualClick(rtl::TObject* Sender);
    void q_DocumentosRelacionadosAfterOpen(db::TDataSet& DataSet);
    void q_DocumentosRelacionadosAfterInsert(db::TDataSet& DataSet);
    void q_DocumentosRelacionadosBeforePost(db::TDataSet& DataSet);
    // The one note of the row's typed data, or -1 after a message.
    double sequencial_nota(TTipo_Nota tipo_nota);
    // False after "Documento já relacionado!" when the note is on this one.
    bool verificaNotaRelacionada(const rtl::Variant& nota_relacionada);
    bool verificaRomaneioRelacionado(const rtl::Variant& nota_relacionada, const rtl::Variant& romaneio);
    // What of the note's total the stored rows leave to apportion (never negative).
    double retornaValorPendenteRel();
    // Stops the save when the apportionment passes the note's total.
    void validaValorRateioDocRel();
    // The header's TIPO_DOCUMENTOS_RELACIONADOS.
    std::string TipoDocumentos() const;
    // The screen's show and the tab's entry for the related documents.
    void MostraDocumentosRelacionados();
    void EntraDocumentosRelacionados();

    // ---- attachments -------------------------------------------------------------------------
    db::TDataSource* DS_NotaEntradaAnexos = nullptr;
    vcl::TDBGrid* view_Anexos = nullptr;
    vcl::TSpeedButton* B_AdicionaAnexos = nullptr;
    vcl::TPopupMenu* PopupMenuAnexos = nullptr;
    vcl::TMenuItem *MenuItem18 = nullptr, *MenuItem19 = nullptr, *MenuItem20 = nullptr;
    void B_AdicionaAnexosClick(rtl::TObject* Sender);
    void B_ModificaAnexosClick(rtl::TObject* Sender);
    void B_ExcluiAnexosClick(rtl::TObject* Sender);
    // The current row's stored file written to the temporary folder and opened.
    void cxGridAnexosDBTVNOME_ARQUIVOPropertiesStartClick(rtl::TObject* Sender);
    void Q_NotaEntradaAnexosAfterInsert(db::TDataSet& DataSet);
    void Q_NotaEntradaAnexosBeforePost(db::TDataSet& DataSet);
    void Q_NotaEntradaAnexosAfterPost(db::TDataSet& DataSet);
    void Q_NotaEntradaAnexosAfterScroll(db::TDataSet& DataSet);

    // ---- equipment history -------------------------------------------------------------------
    db::TDataSource* DS_HistoricoEquip = nullptr;
    vcl::TDBGrid* view_HistoricoEquip = nullptr;
    vcl::TPanel* PanelHistoricoEquip = nullptr;
    vcl::TSpeedButton *b_AdicionaHistorico = nullptr, *b_ModificaHist = nullptr, *b_ExcluiHistorico = nullptr;
    vcl::TPopupMenu* PopupMenuHistoricoEquip = nullptr;
    vcl::TMenuItem *MenuItem6 = nullptr, *MenuItem7 = nullptr, *MenuItem8 = nullptr;
    void b_AdicionaHistoricoClick(rtl::TObject* Sender);
    void b_ModificaHistClick(rtl::TObject* Sender);
    void b_ExcluiHistoricoClick(rtl::TObject* Sender);
    void Q_HistoricoEquipAfterInsert(db::TDataSet& DataSet);
    void Q_HistoricoEquipBeforePost(db::TDataSet& DataSet);
    // The assets of the note's cost distribution, for the shared lookup.
    std::string SqlPesquisaBensNota();

    // ---- import invoices ---------------------------------------------------------------------
    db::TDataSource* DS_NotaEntradaInvoice = nullptr;
    vcl::TcxGrid* cxGrid1 = nullptr;
    vcl::TcxGridDBTableView* view_NotaEntradaInvoice = nullptr;
    vcl::TPanel* pnlInvoice = nullptr;
    vcl::TSpeedButton *SpeedButton4 = nullptr, *SpeedButton6 = nullptr, *b_invoice = nullptr;
    vcl::TPopupMenu* PopupMenuInvoice = nullptr;
    vcl::TMenuItem *MenuItemInvoiceAdiciona = nullptr, *MenuItemInvoiceExclui = nullptr;
    void SpeedButton4Click(rtl::TObject* Sender);
    void SpeedButton6Click(rtl::TObject* Sender);
    // The invoice lookup of the current row (the number column's button).
    void cxGrid1DBTableView1NUMERO_INVOICEPropertiesButtonClick(rtl::TObject* Sender);
    void Q_NotaEntradaInvoiceAfterOpen(db::TDataSet& DataSet);
    void Q_NotaEntradaInvoiceAfterInsert(db::TDataSet& DataSet);
    void Q_NotaEntradaInvoiceBeforePost(db::TDataSet& DataSet);
    // A posted or deleted row goes to the database at once.
    void Q_NotaEntradaInvoiceGrava(db::TDataSet& DataSet);

    db::TQuery& Nota() const;
    bool NotaEditando() const;
    bool NotaInserindo() const;
    std::string Situacao() const;

private:
    TNotaEntradaDetalheMembros membros_;
    // The instalment key the last typed number resolved to: it holds the
    // instalment for the save but does not decide the next typed number.
    rtl::Variant chaveParcelaDigitada_;
    // The order buttons' clicks, bound again when their groups unlock.
    rtl::TNotifyEvent cliqueAddOrdem_, cliqueExcluiOrdem_, cliqueAddOc_, cliqueExcluiOc_;
    void BotoesSituacao();
    void HabilitaTitulos(bool habilita);
    void LimitaBotoesTitulos();
    void AplicaTravaOrigem();
    void PaineisComissao();
    void GravaMantendoEdicao();
    void LigaCabecalho();
    bool ClienteNoModo() const;
    // The entity of the note's partner: its customer's, else its supplier's.
    rtl::Variant EntidadeParceiro() const;
    bool PeloCNPJ() const;
    void AbreParceiro(db::TQuery& q, const char* codigo, const char* cgc);
    void PreencheParceiro(db::TQuery& q, const char* quem, const char* codigo, const char* razao, const char* cgc);
    void SaidaParceiro(vcl::TWinControl* saida);
    void EntradaData(vcl::TDBDateEdit* edit, const char* rotulo);
    std::string SqlRecepcoes(bool livres);
    void AplicaCategoria(db::TQuery& c, bool inserindo);
    void GruposDeOrigem(bool boletim, bool abastecimento, bool contrato, bool gado);
    vcl::TSpeedButton* botaoDaTecla(rtl::TObject* Sender) const;
    void ConfiguraItens();
    void ConfiguraGradeItens();
    void ConfiguraImpostos();
    void ConfiguraCusto();
    void ConfiguraConferencia();
    void ConfiguraOrdens();
    void ConfiguraCompensacao();
    void ConfiguraTitulos();
    void ConfiguraBoletim();
    void ConfiguraComissao();
    void ConfiguraFrete();
    void ConfiguraTransporte();
    void ConfiguraDocumentosRelacionados();
    void ConfiguraAnexos();
    void ConfiguraInvoices();
    void ConfiguraHistoricoEquip();
    // valor_total_invoice: the sum of the list's expense values.
    void SomaInvoices();
    // Reopens the list and locks the type and the apportionment box once rows exist.
    void ReabreDocumentos();
    void EditaDocumento(bool novo);
    // The free outbound notes of a loading list related one by one; none free stops the save.
    void RelacionaRomaneio(db::TDataSet& d, const rtl::Variant& romaneio);
    void VerificaNotaFreteExclusiva(db::TDataSet& d);
    void ValidaNotaProdutor(db::TDataSet& d);
    std::vector<vcl::TControl*> RotulosTransporte() const;
    std::vector<vcl::TWinControl*> EditsTransporte() const;
    void PesquisaCidade(vcl::TDBEdit* edit, const char* campo);
    // The word-search lookup's choice written to `campo`, then the edit's exit.
    void EscolhePorPalavra(vcl::TDBEdit* edit, const std::string& sql, int resultado, const char* campo);
    void SaidaCidade(const char* campo, const char* descricao);
    bool BoletimPagoCartao();
    void AplicaRegraCartao();
    void DesfazBoletim(const rtl::Variant& boletim, const rtl::Variant& nota, const rtl::Variant& produtos,
                       const rtl::Variant& total);
    void RecalculaBoletins();
    void LimpaContrato(bool comTitulo);
    void Q_Titulo_PagarAfterOpen(db::TDataSet& d);
    void Q_Titulo_PagarAfterScroll(db::TDataSet& d);
    void b_exclui_vencimentoClick(rtl::TObject* Sender);
    // Whether the note's titles follow its transporter's automatic freight plan.
    bool GeraTituloFreteAuto();
    // An advance or contract title leaves the note; the title itself stays.
    void DesvinculaTitulo(const rtl::Variant& titulo, const rtl::Variant& fornecedor);
    void Qr_RessarcimentoBeforeOpen(db::TDataSet& DataSet);
    // KORVA_MAT.PKG_NOTA_ENTRADA.VALIDAR_NOTA for the note.
    void ValidaNota();
    bool TemDivergencia(const char* tipo);
    bool LoginBaixaPermitido();
    void TravaWorkflow();
    void DestravaWorkflow();
    std::vector<vcl::TSpeedButton*> travadosWorkflow_;
    void LayoutDistribuicao();
    // The note's entry date lies before the cost system's date.
    bool PeriodoCustoFechado();
    // The note has an approved or visaed title (other than a forecast) while
    // payments go through approval.
    bool TemTituloAprovado();
    void ReprocessaItens();
    void RegeraTributacao(const rtl::Variant& chave);
    // The refusal of the nature field's code (empty when it may be used).
    std::string RecusaNatureza(const std::string& texto, std::string& nome);
    void LiberaDataEntradaPorCusto();
    // The current item deleted; the DIFAL titles `difal` go with it when it
    // was the note's last.
    void ExcluiItemAtual(const std::vector<rtl::Variant>& difal);
    void VoltaItensDaExclusao(const rtl::Variant& item, const std::vector<rtl::Variant>& marcados);
    bool SoMarcacao(db::TDataSet& i) const;
    // A domestic item's PIS/COFINS credit base and type, its three tax
    // situations and its supplier's person type, each routine showing its
    // own refusal.
    bool ImpostosDoItemConferem(db::TDataSet& i);
    double PaisEmpresa() const;  // the company country of the configuration

public:
    // Payable titles, advances, protocol
    db::TStoredProc* SP_ComplementoTitulo = nullptr;
    db::TDataSource *DS_Titulo_Compensacao = nullptr, *DS_Protocolo = nullptr;
    vcl::TcxGrid* grd_TitulosCompensados = nullptr;
    vcl::TcxGridDBTableView* view_TitulosCompensados = nullptr;
    rpt::TppBDEPipeline* ppDBProtocolo = nullptr;
    rpt::TppReport* ppProtocolo = nullptr;
    rpt::TppDetailBand* ppDetailBand1 = nullptr;
    rpt::TppLine* ppLine1 = nullptr;
    rpt::TppLabel* ppLabelVendedor = nullptr;
    rpt::TppDBText *ppDBVendedor = nullptr, *ppDBNumeroNota = nullptr, *ppDBNumeroTitulo = nullptr;
    std::vector<rpt::TElement*> ppRegiaoBanco;  // the payee's bank data
    void b_add_vencimentoClick(rtl::TObject* Sender);
    void b_modifica_vencimentoClick(rtl::TObject* Sender);
    void btnProtocoloClick(rtl::TObject* Sender);
    void ppProtocoloBeforePrint(rtl::TObject* Sender);
    void ppDetailBand1BeforePrint(rtl::TObject* Sender);
    void Q_Titulo_CompensacaoAfterOpen(db::TDataSet& DataSet);
    // Every withheld tax that makes a title has its title parameters for
    // the company; else the list of those without, and false.
    bool Valida_GeracaoTitPagar_ImpostosRetidos(double Sequencial_Nota_Entrada);
    // The first due date of the payment conditions of the bulletins' sales
    // orders (key list 70) or of the delivered purchase orders, as text.
    void retornaVencimentoCondicaoPagamento(bool PorOrdemCompra, std::string& Vencimento);
    // Ties the paid advances of the note's delivered purchase orders.
    void vinculaAdiantamentoOrdemCompra(db::TQuery* Adiantamentos, db::TQuery* OrdensEntregues, double ValorNota,
                                        double SequencialNotaEntrada);
    // The advances and contracts of the supplier group and company group
    // still open (:CHAVE_GRUPO, :CODIGO_EMPRESA).
    static std::string SqlTitulosAdiantamento();

private:
    void ConfiguraProtocolo();
    // What titles of other origins compensate of the note (only those that
    // are not tax titles when `semImposto`).
    double Compensado(bool semImposto);
    // The automatic freight plan's titles in one transaction; the last key.
    double GeraPlanoFrete(double restante, double impostos, const rtl::Variant& local, const rtl::Variant& favorecido);
    // A title prefilled from the note completed in the payables detail; its
    // key when it was stored, else 0.
    double GeraTituloManual(double valorNota, double restante, double impostos, const rtl::Variant& local,
                            const rtl::Variant& favorecido);
    std::string NumeroTitulo();
    void VinculaCompensacoes(double titulo);
};

extern TF_Nota_Entrada_Detalhe_Novo* F_Nota_Entrada_Detalhe_Novo;
