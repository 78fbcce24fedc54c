#pragma once
// The frame both fiscal-document manager screens share: the tabs with their
// grids and main queries, the operations panel, the service-status and mode
// indicators, the progress log, the timers and the state the interface
// operations set. TF_eDoc_Nativo and TF_eDoc add their own transport.
#include <cstdint>
#include <exception>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "fiscal/U_AverbacaoSeguro.h"
#include "fiscal/U_ControleTipoDocumento.h"
#include "fiscal/U_eDoc_Comum.h"
#include "rtl/DateTime.h"
#include "foundation/C_Form5.h"
#include "vcl/Graphics.h"
#include "vcl/StdCtrls.h"  // the mode box's drawing event

namespace db {
class TDatabase;
class TDataSet;
class TDataSource;
class TQuery;
}  // namespace db
namespace rpt {
class TppReport;
class TppDBPipeline;
class TppImage;
class TppLabel;
class TppMemo;
class TBand;
}  // namespace rpt
namespace net {
class TIdHTTP;
}
// Tabs, trip, freight letter, receipts
namespace rpt {
class TDBPipeline;
class TElement;
class TPipeline;
class TppLine;
}  // namespace rpt
class TF_eDocImpressaoBoleto;
class TF_eDocNFeCancelamento;
enum TOperacaoBoleto : int;
// E-mail, export, facades and printing through the server
namespace vcl {
class TBrowseForFolderDialog;
class TRxDBRichEdit;
class TSaveDialog;
}  // namespace vcl

// The MDF-e being built: its id, its TX2 lines, the key the text carries
// and the emission form it is sent in.
struct TMDFe {
    double id_mdfe = 0;
    std::shared_ptr<rtl::TStringList> MDFe;
    std::string chave_acesso;
    std::string descricaoFormaEmissao;
    std::string situacao, descricao_situacao, retorno_completo;
};
namespace db {
class TDataSource;
}
namespace vcl {
class TComboBox;
class TControl;
class TGroupBox;
class TLabel;
class TMemo;
class TPageControl;
class TPanel;
class TRichEdit;
class TSpeedButton;
class TTabSheet;
class TTimer;
class TcxButton;
class TcxGridDBTableView;
class TcxGridColumn;
}  // namespace vcl
// Report logos, key copy and print preferences
namespace db {
class TUpdateSQL;
}
namespace vcl {
class TDBText;
class TMenuItem;
class TPopupMenu;
}  // namespace vcl

class TF_eDoc_Base : public TF_Single_Form5, public IImplementsEdoc {
    VCL_CLASS(TF_eDoc_Base, TF_Single_Form5)
public:
    explicit TF_eDoc_Base(rtl::TComponent* AOwner);
    ~TF_eDoc_Base() override;

    // ---- tabs and their grids ------------------------------------------------
    vcl::TPageControl* PageControl1 = nullptr;
    vcl::TTabSheet* TabSheetNFe = nullptr;
    vcl::TTabSheet* TabSheetCTe = nullptr;
    vcl::TTabSheet* TabSheetNFSe = nullptr;
    vcl::TTabSheet* TabSheetRomaneio = nullptr;
    vcl::TTabSheet* TabSheetOrdemCompra = nullptr;
    vcl::TTabSheet* TabSheetViagem = nullptr;
    vcl::TTabSheet* TabSheetMDFe = nullptr;
    vcl::TTabSheet* TabSheetDFe = nullptr;
    vcl::TcxGridDBTableView* cxGridNFeDBTableView1 = nullptr;
    vcl::TcxGridDBTableView* DBTVRomaneio = nullptr;
    vcl::TcxGridDBTableView* DBTVOrdemCompra = nullptr;
    vcl::TcxGridDBTableView* cxGridDBTCTeAvulso = nullptr;
    vcl::TcxGridDBTableView* cxGridDBTViagem = nullptr;
    // The tick and id columns of the trip and CT-e grids.
    vcl::TcxGridColumn* cxGridDBTViagemSel = nullptr;
    vcl::TcxGridColumn* cxGridDBTViagemidCTe = nullptr;
    vcl::TcxGridColumn* cxGridDBTCTeAvulsoSel = nullptr;
    vcl::TcxGridColumn* cxGridDBTCTeAvulsoidCTe = nullptr;
    vcl::TcxGridDBTableView* cxGridNFSeDBTableView1 = nullptr;
    vcl::TcxGridDBTableView* cxGridDBTVMDFe = nullptr;
    vcl::TcxGridDBTableView* cxGridDFeDBTableView1 = nullptr;

    // ---- main queries and their sources ----------------------------------------
    db::TQuery* Q_NFe = nullptr;
    db::TQuery* Q_Romaneio = nullptr;
    db::TQuery* Q_OrdemCompra = nullptr;
    db::TQuery* Q_Cte = nullptr;
    db::TQuery* Q_Viagem = nullptr;
    db::TQuery* Q_NFSe = nullptr;
    db::TQuery* Q_MDFe = nullptr;
    db::TQuery* Q_NotasDestinadas = nullptr;
    db::TQuery* Q_Parametros = nullptr;
    db::TQuery* Q_ParametrosVendas = nullptr;
    db::TQuery* Q_NFeSelecionada = nullptr;
    db::TQuery* Q_CTeSelecionado = nullptr;
    db::TQuery* Q_ParametrosPlugBoleto = nullptr;
    db::TQuery* Q_MDFeSelecionado = nullptr;
    db::TQuery* Q_NFSeSelecionada = nullptr;
    db::TQuery* Q_VerificaFatVia_MDFe = nullptr;
    db::TQuery* Q_MDFeRomaneioViagem = nullptr;
    db::TQuery* Q_MDFeDocumentos = nullptr;
    db::TDataSource* DS_NFe = nullptr;
    db::TDataSource* DS_Romaneio = nullptr;
    db::TDataSource* DS_OrdemCompra = nullptr;
    db::TDataSource* DS_Cte = nullptr;
    db::TDataSource* DS_Viagem = nullptr;
    db::TDataSource* DS_NFSe = nullptr;
    db::TDataSource* DS_MDFe = nullptr;
    db::TDataSource* DS_NotasDestinadas = nullptr;

    // ---- panels, operations and indicators ----------------------------------------
    vcl::TPanel* Panel1 = nullptr;
    vcl::TPanel* Panel4 = nullptr;
    vcl::TPanel* pnlVerificaCertificado = nullptr;
    vcl::TPanel* Pnl_Impressao = nullptr;
    vcl::TcxButton* BtnCancelaFormulario = nullptr;
    vcl::TcxButton* btnImprimeNota = nullptr;
    vcl::TPanel* pnlAlerta = nullptr;
    vcl::TLabel* lblTextoDocumentosPendentes = nullptr;
    // The alert's way to the EPEC documents; each screen places its own kind
    // of button and hands it to ligarBotaoContingencia.
    vcl::TControl* btnContingencia = nullptr;
    vcl::TGroupBox* GroupBoxEdoc = nullptr;
    vcl::TcxButton* btnEnvia = nullptr;
    vcl::TcxButton* btnResolve = nullptr;
    vcl::TcxButton* btnCancela = nullptr;
    vcl::TcxButton* btnInutiliza = nullptr;
    vcl::TcxButton* btnReenvia = nullptr;
    vcl::TcxButton* btnExporta = nullptr;
    vcl::TcxButton* btnImprime = nullptr;
    vcl::TcxButton* btnPreview = nullptr;
    vcl::TcxButton* btnComprovante = nullptr;
    vcl::TcxButton* btnDocumentos = nullptr;
    vcl::TcxButton* BtnCertificados = nullptr;
    vcl::TcxButton* btnTermoCompromisso = nullptr;
    vcl::TcxButton* btnExportaRomaneioExcel = nullptr;
    vcl::TcxButton* btnAtualizaStatus = nullptr;
    // Each screen places its own "Encerra".
    vcl::TcxButton* btnEncerra = nullptr;
    vcl::TcxButton* btnObservacoesRomaneio = nullptr;
    vcl::TcxButton* btnObservacoesCompraGado = nullptr;
    vcl::TLabel* lblAmbiente = nullptr;
    vcl::TLabel* lblScan = nullptr;
    vcl::TLabel* lblSefaz = nullptr;
    vcl::TLabel* LblDanfeDacte = nullptr;
    vcl::TComboBox* comboModo = nullptr;
    vcl::TGroupBox* GroupBoxMotivoContingencia = nullptr;
    vcl::TComboBox* ComboBoxMotivoContingencia = nullptr;
    vcl::TGroupBox* GroupCancelamento = nullptr;
    vcl::TSpeedButton* b_SelecionarTodos = nullptr;
    vcl::TSpeedButton* b_DesmarcarTodos = nullptr;
    vcl::TSpeedButton* b_InverterSelecao = nullptr;
    vcl::TComboBox* cmbImpressoras = nullptr;
    vcl::TLabel* lblImpressoras = nullptr;
    vcl::TGroupBox* GroupBoxProgresso = nullptr;
    vcl::TRichEdit* RichProgresso = nullptr;
    vcl::TTimer* TimerAtualizaStatus = nullptr;
    vcl::TTimer* TimerStandBy = nullptr;

    // ---- state the interface operations set ------------------------------------
    int vParametroDataFaturamento = 0;
    std::string vDataFaturamento;
    int vCodigoEmpresa = 0;
    std::string vIdentificador;
    // The field separator of the manager server's answers.
    std::string delimitador;

    void parametroControleDataFaturamento(int pParametroDataFaturamento, const std::string& pDataFaturamento,
                                          int pCodigoEmpresa) override;
    void fncSetIdentificador(const std::string& pIdentificador) override;
    void parametroControleCTe(double vEmitente_CTe);
    // Keys 1 and 10 from the documents selected on the tab showing.
    db::TQuery* selecionarNFe() override;
    db::TQuery* selecionarCTe() override;
    // The ticked invoices of the loading-list tab under key 1, in grid order,
    // counting the re-delivered ones.
    void selecionarNotasRomaneio();
    void selecionarNotasOrdemCompra();
    // The ticked CT-e of the CT-e or trip grid added under key 1 (not emptied).
    void selecionarCTeAvulsoMarcados();
    void selecionarViagensMarcadas();
    int V_QtdeReentradaSelecionado = 0;

    // ---- selection marks (U_eDoc_Base_Selecao.cpp) ------------------------------
    // The three selection buttons act on the tab showing: purchase order,
    // loading list, trip, CT-e, MDF-e; any other tab is left alone.
    void b_SelecionarTodosClick(rtl::TObject* Sender);
    void b_DesmarcarTodosClick(rtl::TObject* Sender);
    void b_InverterSelecaoClick(rtl::TObject* Sender);
    void marcarSelecaoOrdemCompra(int valor);
    void marcarSelecaoRomaneio(int valor);
    void marcarSelecaoViagem(int valor);
    void marcarSelecaoCTe(int valor);
    void inverterSelecaoOrdemCompra();
    void inverterSelecaoRomaneio();
    void inverterSelecaoViagem();
    void inverterSelecaoCTe();
    // The active query reopened with the documents of Notas marked again; a
    // failure goes to the progress log.
    void remarcarSelecao(db::TDataSet& Notas);
    // None on the NF-e tab, the purchase-order or loading-list grid on theirs,
    // else `padrao`.
    vcl::TcxGridDBTableView* gridAtiva(vcl::TcxGridDBTableView* padrao);
    void Q_RomaneioAfterOpen(db::TDataSet& DataSet);
    // The action buttons around a long action; `manterAuxiliares` leaves the
    // observation, document, term and voucher buttons usable.
    void habilitarBotoes(bool habilitar, bool manterAuxiliares);
    bool abaMDFeVisivel();
    // The loading list of the current row of the loading-list grid.
    double v_sequencial_romaneio_selecionado = 0;

    // ---- the CT-e, trip, MDF-e and NFS-e tabs (U_eDoc_Base_Abas.cpp) ---------------
    // The ticked MDF-e under key 1; Q_MDFeSelecionado reopened.
    db::TQuery* selecionarMDFe();
    // Every MDF-e of the reopened tab marked (1) or cleared (0).
    void marcarSelecaoMDFe(int valor);
    void inverterSelecaoMDFe();
    // The closed manifests of the load (or its master load) or of the trip
    // put in the MDF-e tab, which shows when there are any.
    void habilitaEdocViagem(int sequencial_romaneio, int id_cte_viagem);
    void Q_ViagemAfterScroll(db::TDataSet& DataSet);
    // A loading list scrolled to from another: its trip CT-e and manifests
    // looked up; scrolling within one list runs nothing.
    void Q_RomaneioAfterScroll(db::TDataSet& DataSet);
    void Q_NFSeAfterOpen(db::TDataSet& DataSet);
    void Q_ViagemAfterOpen(db::TDataSet& DataSet);

    // ---- tab switching and the trip tab of a loading list (U_eDoc_Base_Abas.cpp) ----
    // The CT-e of the trips whose orders carry an outbound note of the list.
    db::TQuery* Q_ViagemCteNfe = nullptr;
    // The trip found for the loading list and the list the trip tab shows
    // (0 until a list with trip CT-e fed it; never cleared).
    int v_id_viagem_romaneio = 0;
    int v_sequencial_romaneio_viagem = 0;
    // The trip tab takes the list's trip CT-e and shows when there are any;
    // nothing here hides it.
    void habilitaEdoc_Nfe_Cte(int sequencial_romaneio);
    // The trip of the list's invoices looked up; with one, the trip tab is fed.
    void carregarViagemRomaneio(int sequencial_romaneio);
    // ---- the observations of a document (U_eDoc_Base_Abas.cpp) --------------------
    db::TQuery* Q_Observacoes = nullptr;
    db::TDataSource* DS_Observacoes = nullptr;
    vcl::TcxButton* btnObservacoesViagem = nullptr;
    // The observation rows of the document whose id goes in `parametro`
    // (ID_NOTA_FISCAL, ID_CTE or ID_MDFE); the other kinds stay empty.
    void abrirObservacoes(double id, const char* parametro);
    // The observation dialog over Q_Observacoes, released on every path;
    // `tipoPadrao` when the document has no observation row.
    void mostrarDialogoObservacoes(const std::string& situacao, const std::string& tipoPadrao);
    // The first ticked CT-e's general observations, only for CT-e in typing.
    void btnObservacoesViagemClick(rtl::TObject* Sender);
    void verificaSelecaoObservacoesCTe(db::TQuery& CTes);

    // The communication banner: shown with the text (small and left for a
    // long one, large and centred otherwise), the buttons and the progress
    // and operations groups following it.
    vcl::TPanel* pnlStatusComunicacaoManager = nullptr;
    vcl::TMemo* MemoMensagemFalhaComunicacao = nullptr;
    void exibirStatusComunicacao(bool visivel, const std::string& texto);
    // An answer reporting an expired certificate shows it on the banner
    // ("Atenção! " and 43 characters from the report); otherwise the banner hides.
    bool verificarCertificadoVencido(const std::string& texto);
    // Closing empties the progress box; the screen's caller frees it.
    void FormClose(rtl::TObject* Sender, vcl::TCloseAction& Action);
    // The trip tab reopened for the loading list that fed it (its CT-e change
    // while the screen is open); whether it has rows.
    bool recarregarViagemRomaneio();
    // The manifest tab reopened with its buttons; whether it has manifests
    // (without any, nothing of the tab is loaded).
    bool reabrirAbaMDFe();
    // Bound to the page control's change; each screen adjusts its tab.
    virtual void PageControl1Change(rtl::TObject* Sender) {}
    enum class TBotoesAba { Viagem, Romaneio, MDFe };
    // The buttons and the print label of the tab, the same on both screens.
    void mostrarBotoesAba(TBotoesAba aba);
    // The print buttons beside the print label standing at `esquerda`.
    virtual void posicionarBotoesImpressao(int esquerda) = 0;
    void Q_MDFeAfterOpen(db::TDataSet& DataSet);

    // Tabs, trip, freight letter, receipts (U_eDoc_Base_Relatorios.cpp)
    // The reports of a freight run, built with the screen.
    void CriaRelatoriosViagem();
    // A report of the screen over the pipeline, A4 portrait with 10 mm margins.
    rpt::TppReport* relatorioA4(const std::string& nome, rpt::TPipeline* pipe);
    // Prints the report on the printer without a dialog, or previews it in
    // the preview window (released also after a failure).
    void executarRelatorio(rpt::TppReport* relatorio, bool imprimir);
    // The fuelling orders of the trips of the ticked CT-e (key 5), printed or
    // previewed; a warning when there are none.
    db::TQuery* Q_CTE_Viagem_Abastecimento = nullptr;
    rpt::TppReport* ppRViagemAbastecimento = nullptr;
    rpt::TBand* ppDetailBand12 = nullptr;
    rpt::TppImage* ppImage1 = nullptr;
    rpt::TppLine* ppLinhaDivisoria = nullptr;
    void previewAbastecimentoViagem(bool p_imprimir);
    void ppRViagemAbastecimentoBeforePrint(rtl::TObject* Sender);
    void ppDetailBand12BeforePrint(rtl::TObject* Sender);
    // The freight letters of the ticked CT-e: first prints (key 6) recorded
    // and printed, those printed before (key 5) through the reprint road.
    db::TQuery* Q_CartaFrete = nullptr;
    db::TQuery* Q_CartaFreteImpressa = nullptr;
    db::TDataSource* DS_CartaFrete = nullptr;
    db::TDataSource* dsCartaFreteImpressa = nullptr;
    db::TQuery* qryImpressaocartaFrete = nullptr;
    rpt::TDBPipeline* ppBDECartaFrete = nullptr;
    rpt::TppReport* ppCartaFrete = nullptr;
    rpt::TppMemo *ppMemo1 = nullptr, *ppMemo2 = nullptr, *ppMemo3 = nullptr;
    rpt::TppLabel* pplblcontrato = nullptr;
    rpt::TppLabel* ppLabel278 = nullptr;
    rpt::TppLabel *pplblSemValor1 = nullptr, *pplblSemValor2 = nullptr, *pplblSemValor3 = nullptr;
    rpt::TppImage *ppLogoEmpresa = nullptr, *ppLogoEmpresa1 = nullptr, *ppLogoEmpresa2 = nullptr;
    // Per copy: the issuer block and the captions the header rework
    // switches; the second title line of the second and third copies.
    std::vector<rpt::TElement*> cabecalhoCartaFrete;
    std::vector<rpt::TppLabel*> segundaLinhaCartaFrete;
    void mostrarCabecalhoCartaFrete(bool visivel);
    void imprimeCartaFrete(bool p_imprimir);
    void reimprimirCartaFrete(bool imprimir);
    void registrarImpressaoCartaFrete(double sequencial_carta_frete);
    void qryImpressaocartaFreteAfterInsert(db::TDataSet& DataSet);
    void qryImpressaocartaFreteAfterPost(db::TDataSet& DataSet);
    void ppCartaFreteBeforePrint(rtl::TObject* Sender);
    // The company logo of the three copies, read once per report object.
    void ppDetailBand7BeforePrint(rtl::TObject* Sender);
    // The letter's carrier (the CT-e's issuer) with the header rework.
    void verificarCabecalhoCartaFrete(double transportadora, bool ciot);
    void exibirCabecalhoCartaFrete(bool ciot);
    void mostrarSemValorCartaFrete(bool visivel);
    // The delivery receipt of the ticked invoices: chunks of `linhas` item
    // lines, two copies of each on a page, the totals on the invoice's last
    // chunk, the payment receipt "RECIBO" in the page footer and the
    // traceability of the orders on a page of its own.
    db::TQuery* Q_ComprovanteQuebra = nullptr;
    db::TQuery* Q_Comprovante = nullptr;
    db::TQuery* Q_ComprovanteTitulos = nullptr;
    db::TQuery* Q_ComprovanteTotal = nullptr;
    db::TQuery* Q_ComprovanteRastreabilidade = nullptr;
    rpt::TppReport* ppComprovante = nullptr;
    rpt::TBand *ppDetailBand8 = nullptr, *ppFooterBand4 = nullptr, *ppSummaryBand5 = nullptr;
    rpt::TppImage* ppImage1SbrCompRast = nullptr;
    rpt::TppMemo* ppMemoRastreabilidade = nullptr;
    // Per copy: the item band (a line a print), the filler after it that
    // keeps the block 13 lines tall, the titles, the page labels, the copy
    // label, the continuation dots and the totals of the last chunk.
    struct TViaComprovante {
        rpt::TBand *ppDetailBand10 = nullptr, *ppGroupFooterBand4 = nullptr;
        rpt::TppMemo* titulos = nullptr;
        rpt::TppLabel *ppLabel368 = nullptr, *ppLabel415 = nullptr, *ppLabel387 = nullptr, *ppLabel366 = nullptr;
        std::vector<rpt::TElement*> totais;
    };
    TViaComprovante viasComprovante[2];
    void imprimeComprovante(int linhas, bool Visualiza);
    void ppDetailBand8BeforePrint(rtl::TObject* Sender);
    void ppTitleBand4BeforePrint(rtl::TObject* Sender);
    void ppGroupFooterBand4BeforePrint(rtl::TObject* Sender);
    void ppDetailBand10AfterPrint(rtl::TObject* Sender);
    void ppSummaryBand5BeforePrint(rtl::TObject* Sender);
    void ppSummaryBand5AfterPrint(rtl::TObject* Sender);
    void ppFooterBand4BeforePrint(rtl::TObject* Sender);
    bool imprimeReciboPagamento();
    void ppGroupHeaderBand7BeforePrint(rtl::TObject* Sender);
    // The stub list of the ticked invoices (key 13).
    db::TQuery* Q_Canhotos = nullptr;
    rpt::TppReport* ppCanhotos = nullptr;
    void Q_CanhotosAfterOpen(db::TDataSet& DataSet);
    void imprimeRelacaoCanhotos(bool Visualiza);
    // "Comprovantes" / "Comprovante": the receipt-choice dialog, then the
    // receipt and the stub list; refused while a normal-emission invoice is
    // neither authorised nor cancelled.
    void btnComprovanteClick(rtl::TObject* Sender);
    void CriaComprovantes();
    // The conference DACTE of the CT-e not yet authorised (key 5; key 25 the
    // manual ones, report ppRCT): a page per CT-e with its documents and
    // service components, "1/" and the pages printed since the preview began.
    db::TQuery* Q_DacteConferencia = nullptr;
    db::TQuery* Q_DocDacte = nullptr;
    db::TQuery* Q_ServicoDacte = nullptr;
    rpt::TppReport* DacteConferencia = nullptr;
    rpt::TppReport* ppRCT = nullptr;
    struct TPaginaDacte {
        rpt::TppImage* ppImageDacte = nullptr;
        rpt::TppLabel* ppLabelPagina = nullptr;
        rpt::TppMemo *documentos = nullptr, *servicos = nullptr, *veiculos = nullptr;
    };
    TPaginaDacte paginasDacte[2];  // DacteConferencia, ppRCT
    virtual int& contadorDacteConferencia() { return vContadorDacteConferenciaTela; }
    int vContadorDacteConferenciaTela = 0;
    void Q_DacteConferenciaAfterOpen(db::TDataSet& DataSet);
    void ppHeaderBand1BeforePrint(rtl::TObject* Sender);
    // The documents and services of the page's CT-e.
    void preencherDacteConferencia(TPaginaDacte& pagina);
    // A document's line: its NF-e key, or without one its series/number and
    // the pick-up CNPJ.
    std::string ppDetailBand6BeforePrint();
    // The conference of the CT-e under key 5 (manual 0) or 25 (manual 1):
    // whether there were any to preview.
    bool previewDacteConferencia(int manual);
    void CriaDacteConferencia();

    // ---- bank slips of the invoices (U_eDoc_Base_Boletos.cpp) -----------------------
    db::TQuery* Q_Documentos_Financeiros = nullptr;
    db::TQuery* Q_Impressao_Duplicata = nullptr;
    db::TQuery* Q_Impressao_Duplicata_MetodoC = nullptr;
    db::TQuery* Q_DuplicataSemTitulo = nullptr;
    db::TQuery* Q_Duplicata_Dovozeda = nullptr;
    db::TQuery* Q_VerificaDovozeda = nullptr;
    db::TQuery* Q_NotasPlugBoleto = nullptr;
    db::TQuery* Q_NotaSaidaPlugBoleto = nullptr;
    db::TQuery* Q_SolicitaPlugBoleto = nullptr;
    db::TQuery* Q_Obs_Bancos = nullptr;
    // The duplicata text the customers' duplicata routines read.
    std::string sql_impressao_duplicata;
    // The slips of the query's authorised invoices collected by slip, through
    // the slip form when the company's account issues them here ("SM").
    void gerarBoletosNotas(db::TQuery& query, TOperacaoBoleto Operacao);
    // Every account and collection kind of the titles of the invoices under
    // key 7 homologated for slips (a supplier's authorisation passes); the
    // first that is not warns and ends the walk.
    bool contasBoletoHomologadas();
    // That check under the screen's own name, asked by the shared slip steps.
    virtual bool verificarContasDosBoletos() = 0;
    // No title of the outbound notes under key 9 is still open.
    bool titulosReceberBaixados();
    // Some title of the outbound notes under key 9 has no stored slip.
    bool existemTitulosSemBoleto();
    void Q_NotasPlugBoletoBeforeOpen(db::TDataSet& DataSet);
    void Q_NotaSaidaPlugBoletoBeforeOpen(db::TDataSet& DataSet);
    void Q_SolicitaPlugBoletoBeforeOpen(db::TDataSet& DataSet);
    void Q_Obs_BancosBeforeOpen(db::TDataSet& DataSet);
    // Before Q_ParametrosPlugBoleto opens: its selection block by the tab.
    void Visi(db::TDataSet& DataSet);
    void ReabrirNotasPlugBoleto();
    void ReabrirParametrosPlugBoleto();
    void FecharConsultasPlugBoleto();
    // "PG" for an account of the service, else its remittance type; "SM"
    // when there is none.
    void RetornaTipoRemessaBoleto(std::string& Tipo);
    // The remittance types whose slips go through the bank-slip service.
    static bool RemessaPeloServico(const std::string& Tipo) { return Tipo == "PM" || Tipo == "PA" || Tipo == "PG"; }
    void GeraNossoNumeroTitulo(int SequencialTitulo);
    // The service's titles of the run reopened, numbered when the current one
    // has no bank number (null or "."), `inclusao` run on them, and keys 9, 10,
    // 12 and 13 emptied with the chain's queries closed on every path.
    void IncluiTitulosPlugBoleto(const std::function<void(db::TQuery& titulos)>& inclusao);
    // Resposta 6 unless the slip message dialog answered; false only for 2.
    bool ConfirmaMensagemBoleto(int& Resposta);

    // ---- the managers' reports (U_eDoc_Base_Documentos.cpp) ----------------------------
    db::TQuery* Q_DanfeConferencia = nullptr;
    db::TQuery* Q_DanfeConferenciaItem = nullptr;
    db::TQuery* Q_DanfeConferenciaFatura = nullptr;
    db::TQuery* QVoucher = nullptr;
    db::TQuery* Q_Relatorio = nullptr;
    db::TQuery* Q_ValePallet = nullptr;
    rpt::TppReport* Relatorio = nullptr;
    rpt::TppReport* ppVoucher = nullptr;
    rpt::TppReport* ppRelatorio = nullptr;
    rpt::TppReport* ValePallet = nullptr;
    rpt::TppImage* ppImage2 = nullptr;
    rpt::TppLabel* ppLabelTitulo1 = nullptr;
    rpt::TppLabel* ppLabelTitulo2 = nullptr;
    rpt::TppLabel* ppLabelTitulo3 = nullptr;
    rpt::TppMemo* ppMemoItens = nullptr;
    rpt::TppMemo* ppMemoFaturas = nullptr;
    rpt::TBand* ppDetailBand2 = nullptr;
    rpt::TBand* ppGroupHeaderBand2 = nullptr;
    // "Documento" / "para" / "Conferência", or " " / "Cancelado".
    void TitulosConferencia(bool cancelado);
    void RelatorioBeforePrint(rtl::TObject* Sender);
    void ppDetailBand2BeforePrint(rtl::TObject* Sender);
    void ppGroupHeaderBand2BeforePrint(rtl::TObject* Sender);
    // The pallet voucher of the NF-e, previewed when its orders carry
    // pallets; a failure never stops the caller.
    void mostrarValePallet(double id_nota_fiscal);

    // ---- card payments around sending (U_eDoc_Base_Cartao.cpp) ----------------------------
    // The authorised invoices under key 1 paid by card through the checkout,
    // and the order's pre-authorisations read when it is invoiced.
    db::TQuery* Q_VendasCartao = nullptr;
    db::TQuery* Q_HistoricoTransacaoCartao = nullptr;
    // Each card-paid invoice against its order's last pre-authorisation
    // (validity, status, value); an invoice that fails goes back to 'P'.
    void validarPreAutorizacaoCartao();
    // The manager-server screen's name for the same check.
    void verificarPreAutorizacaoCartao() { validarPreAutorizacaoCartao(); }
    // The card transactions of the invoices captured; a failure puts the
    // invoice back to 'P'.
    void capturarTransacoesCartao();
    // A send's card capture: once the batch is on its way its authorised card
    // sales are captured once however the send ends, so that a step after the
    // authorisation that fails leaves no pre-authorisation to lapse.
    class TCapturaCartaoEnvio {
    public:
        explicit TCapturaCartaoEnvio(TF_eDoc_Base& tela) : tela_(tela) {}
        // From here on the send owes the capture when `pendente`.
        void armar(bool pendente) { pendente_ = pendente; }
        // The capture, unless done already or not owed.
        void capturar() {
            if (!pendente_) return;
            pendente_ = false;
            tela_.capturarTransacoesCartao();
        }
        // On a failed send's way out: the capture still owed, its own failure
        // in red rather than hiding the send's.
        void capturarAposFalha() {
            try {
                capturar();
            } catch (const std::exception& e) {
                tela_.exibirLog(e.what(), U_eDoc_Comum::kCorFalha);
            }
        }

    private:
        TF_eDoc_Base& tela_;
        bool pendente_ = false;
    };
    // The NF-e one batch send put in processing, each with the form it was
    // listed with. While nothing of the batch has gone out, a failure puts
    // them back in typing in the normal form: in processing the resolve
    // would look for an answer that cannot come and the counter would count
    // them as sent. One registered in EPEC before this send (form 4) stays
    // as it is: its event, and the DANFE that went with the goods, name its
    // key, which only that NF-e may settle.
    class TNFeEmProcessamento {
    public:
        explicit TNFeEmProcessamento(TF_eDoc_Base& tela) : tela_(tela) {}
        // The listed NF-e of `notas`'s row into the batch: the current form
        // stamped through `carimbar` when it was listed in the normal one,
        // in processing, then the carrier rule.
        void entrar(db::TQuery& notas, TNFe& nfe, const std::function<void(TNFe&)>& carimbar);
        void voltarParaDigitacao();

    private:
        TF_eDoc_Base& tela_;
        std::vector<std::pair<double, int>> notas_;
    };
    // The invoice in processing under the transmitting user.
    void setarNFeEmProcessamento(double id);
    // Back to typing in the normal form (its key follows the form).
    void voltarNFeParaDigitacao(double id);

    // ---- services both screens share (U_eDoc_Base_Servicos.cpp) ------------------------------
    db::TQuery* Q_RomaneioEnvioMonitoramentoViagem = nullptr;
    db::TQuery* Q_ValidaMonitoramentoInegracao = nullptr;
    // The sent loading lists under key 14 handed to the trip-monitoring
    // integration screen, one by one.
    void integrarMonitoramentoViagens();
    // Whether the company's monitoring integration is on with one of the
    // given layouts ("T" the integration screen).
    bool monitoramentoIntegracaoAtivo(double codigo_empresa, std::initializer_list<const char*> layouts);
    bool possuiGuiaRecolhimentoOrdemCompra(double id_ordem_compra, double codigo_empresa);
    // For a cattle-purchase NF-e (origin "FE") whose purchase order is found,
    // whether that order needs and has its ICMS payment slips.
    bool guiaRecolhimentoDaNota(double id_nota_fiscal);
    // The company of a coupon (on the coupon connection) or of an invoice;
    // 0 when unknown.
    double retornaEmpresaCupom(double id_cupom);
    double retornaEmpresaNotaFiscal(double id_nota_fiscal);
    // The answer log: each entry committed alone; a failing insert is silent.
    void Registra_Log_Retorno(const std::string& form, const std::string& action, const std::string& obs);
    // A log entry of a server answer: the prefix and the answer's first
    // 1 800 characters, trimmed.
    static std::string TextoLogRetorno(const std::string& prefixo, const std::string& resposta);
    void excluirControleICMSSTRetido(double SequencialNotaSaida);
    void enviarReclassificacaoWebhook(const std::string& AId_Reclassificacao, const std::string& AOperacao);
    // The same two steps under their other names.
    void ExcluiControleICMSSTRetido(double SequencialNotaSaida) { excluirControleICMSSTRetido(SequencialNotaSaida); }
    void EnviaReclassificacaoWebhook(const std::string& AId_Reclassificacao, const std::string& AOperacao) {
        enviarReclassificacaoWebhook(AId_Reclassificacao, AOperacao);
    }
    bool PossuiApuracaoAbateFechada(int IdOrdemCompraGado);
    void MarcaNFCeNaoTransmitida(double IdCupom);
    // "NumeroAutomatico" of the manager server's configuration of the document.
    void NumeracaoAutomaticaManager(const std::string& Documento, std::string& Valor);
    bool romaneioPossuiItemLote(double sequencial_romaneio);
    // Some title of the CT-e has received an amount.
    bool possuiTituloRecebidoCTe(double id_cte);
    // The order category's flag: receipts print invoices in typing when 1.
    short geraDocumentoSemValidadeFiscal(int id_nota_fiscal);
    // The invoice's order has a return occurrence bulletin.
    bool VerificaBO(int AID_NFe);
    // The manifest's company and model ("58" when none); false when it does not exist.
    bool consultarEmpresaModeloMDFe(double IdMDFe, double& CodigoEmpresa, std::string& Modelo);
    // A second connection to the module's database.
    db::TDatabase& ConexaoCupom();
    // ---- coupon work on the coupon connection (U_eDoc_Base_Cupom.cpp) -------------------
    // A coupon cancelled in the database inside the caller's transaction, on
    // the connection that holds it (the coupon connection unless only
    // "Data_Base" has one open); no commit of its own.
    // Its receipts go out again (RECEBIMENTO_ENVIADO 0) whenever an active
    // form of code '05' exists, whatever form each receipt was paid in.
    void setarCupomCancelado(const std::string& data, const std::string& motivo, const std::string& usuario,
                             double idCupom);
    // The same cancellation, sending again only the receipts paid in an
    // active form of code '05' (the native screen's own cancellations).
    void GravarCancelamentoNFCe(const std::string& data, const std::string& motivo, const std::string& usuario,
                                double idCupom);
    // The database cancellation `CancelarNFCe` writes: each screen's own.
    virtual void gravarCancelamentoCupom(const std::string& data, const std::string& motivo,
                                         const std::string& usuario, double idCupom) {
        setarCupomCancelado(data, motivo, usuario, idCupom);
    }
    void buscarDescricaoSituacaoNFCe(const std::string& situacao, std::string& descricao);
    U_KORVA::TRetornoManager lerRetornoCancelamentoNFCe(const std::string& resposta);
    void lerRetornoInutilizacaoNFCe(const std::string& resposta, U_KORVA::TRetornoManager& retorno);
    void validarRetornoInutilizacaoNFCe(const std::string& resposta);
    rtl::TDateTime fDataServidor();
    rtl::TDateTime ServerDate();
    void adicionarCamposTX2NFCe(rtl::TStringList& lista, db::TQuery& query);
    // The company's manager settings and its point of sale's (the one given,
    // any of the company's for 0: the first), on the coupon connection; the
    // coupon operations read it as last opened.
    db::TQuery* Q_Parametros_NFCe_DBE = nullptr;
    void abrirParametrosNFCe(double empresa, double sequencialPDV);
    void CriaConsultasCupom();

    // ---- the NFC-e / NF-e text of a point-of-sale coupon (U_eDoc_NFCeTX2.cpp) -----------------------
    // One body for both screens; the queries run on the coupon connection.
    // The coupon's CST-900 flag (Q_existeCST900_NFCe): whether any of its
    // items has ICMS code "900", which puts the ICMS base in the totals.
    db::TQuery* Q_existeCST900_NFCe = nullptr;
    // The change given on the coupon, written after "SALVAR" for layout 3.10.
    db::TQuery* Q_TagsNFCeExtra = nullptr;
    bool existeCST900NFCe(double idCupom);
    // The coupon's totals summed over its items (null values as 0), the ICMS
    // base only with an item of CST 900 under the simplified regime; the FCP
    // and returned-IPI totals are left out for layout 3.10.
    db::TQuery* Q_TagsNFCe_Soma_Totais = nullptr;
    void adicionarTotaisTX2NFCe(rtl::TStringList& lista, double idCupom, const std::string& versaoXmlNFe,
                                bool existeCST900);
    void adicionarTrocoTX2NFCe(rtl::TStringList& lista, double idCupom);
    // The four e-mail lines the server sends the document with, when the
    // coupon has a consumer address.
    void adicionarEmailTX2NFCe(rtl::TStringList& lista, vcl::TRxDBRichEdit* mmFita, TTipoEnvioNFCe TipoEnvio,
                               double idCupom);
    // The text in KORVA_PDV.CUPOM.TXT2; a failure is not raised.
    void gravarTX2Cupom(const TNFCe& nfce);
    // Header, emitter and recipient (one row), the items (one row each) and
    // the payments (one row each) of the coupon's text.
    db::TQuery* Q_TagsNFCe = nullptr;
    db::TQuery* Q_TagsNFCeItem = nullptr;
    db::TQuery* Q_ParteNFCe = nullptr;
    // The whole text of the coupon into nfce.NFCe and its key into
    // nfce.chave_acesso; stops silently (EAbort) after the red line when a
    // payment code is not valid yet. Virtual so a test can hand the send
    // frame a coupon text of its own.
    virtual void montarTX2NFCe(TNFCe& nfce, vcl::TRxDBRichEdit* mmFita);
    void montarItensNFCe(rtl::TStringList& lista, vcl::TRxDBRichEdit* mmFita, double idCupom);
    void montarPagamentosNFCe(rtl::TStringList& lista, double idCupom);
    // Whether the payment groups carry the payment institution and the
    // receiver of technical note 2023.004 (the native screen's text does).
    virtual bool informaInstituicaoPagamentoNFCe() const { return false; }
    void CriaConsultasNFCeTX2();
    void CriaConsultaTotaisNFCe();
    void CriaConsultaTagsNFCe();
    void CriaConsultaItensNFCe();
    void CriaConsultaPagamentosNFCe();
    // The next batch number of a coupon's document: KORVA_PDV.SQ_NUMERO_LOTE_NFCE
    // for the NFC-e (`teNFCE`), KORVA_PDV.SQ_NUMERO_LOTE_NFE for the NF-e of a
    // coupon and any other kind.
    double GerarNFCeNumeroLote(TTipoEnvioNFCe TipoEnvio);
    // The word a coupon's kind goes by in the fita: the manager-server screen
    // says "NFCe" for the NFC-e alone, the native screen "NFe" for the NF-e alone.
    virtual std::string palavraDocumentoCupom(TTipoEnvioNFCe TipoEnvio) const {
        return TipoEnvio == teNFCE ? "NFCe" : "NFe";
    }
    // Discards the coupon's document at the manager server, the steps shown in
    // the fita (may be nullptr); a refusal is raised.
    void DescartarNFCe(double id_cupom, const std::string& chave_Acesso, vcl::TRxDBRichEdit* mmFita,
                       TTipoEnvioNFCe TipoEnvio);
    // The discard request by key; the answer passed its exception check.
    void descartarNFCeManager(const std::string& chave, TTipoEnvioNFCe TipoEnvio, std::string& resposta);
    // ---- coupon operations both screens share (U_eDoc_Base_NFCeOperacoes.cpp) -------------
    // The coupon's cancellation fields (P_ID_CUPOM), opened on the coupon connection.
    db::TQuery* Q_Cancelamento_NFCe = nullptr;
    void CriaConsultasNFCeOperacoes();
    // Q_Cancelamento_NFCe reopened for the coupon.
    void abrirCancelamentoNFCe(double idCupom);
    // Whether a cash closing of the coupon's point of sale is dated at or
    // after the coupon's creation (its cancellation is then refused).
    bool existeFechamentoCaixa(double idCupom);
    // ---- the coupon's log and situation (U_eDoc_Base_NFCe.cpp) ----
    // A failed transmission or resolve was the server's stand-by refusal.
    bool exceptionStandBy = false;
    // Who calls the coupon operations now, for the coupon's log.
    TOrigemEnvio_Log fOrigemEnvioNota = oePDV;
    // The connection kind the caller set the screen up with.
    TTipoConexao FtipoConexao = tcDBE;
    // One line of the coupon's progress log (mmFita may be nullptr, idCupom 0
    // no coupon). The point of sale and the sending thread store the fita in
    // the coupon before each line; the e-Doc manager only on "Gravar", which
    // appends the fita to what the coupon held. A failing write is raised.
    void RegistrarLogNFCe(const std::string& Ocorrencia, vcl::TRxDBRichEdit* mmFita, double idCupom);
    // The coupon's row: SITUACAO, CHAVE_ACESSO, NUMERO_CUPOM, CRIACAO_USER,
    // TIPO_EMISSAO_NFCE and whether the point of sale set it aside
    // (SITUACAO_CUPOM_IGNORADO), on the coupon connection.
    db::TQuery* Q_NFCe = nullptr;
    db::TQuery& abrirQ_NFCe(double idCupom);
    // The coupon's situation letters, each written and committed on its own;
    // a failure is raised with its own text. An authorisation whose key is
    // not 44 digits keeps the coupon's key and says so in red.
    void setarCupomAutorizado(const U_KORVA::TRetornoManager& retorno, vcl::TRxDBRichEdit* mmFita = nullptr);
    void setarCupomDenegado(double idCupom);
    void setarCupomDigitacao(double idCupom);
    void setarCupomProcessamento(double idCupom);
    // The fields the NFC-e consult asks for, in the order the answer gives them.
    static const std::vector<std::string>& CamposConsultaNFCe();
    // The document of a key (the last one the server holds) read into
    // retorno; "100"/"150" become the authorisation texts.
    void consultarNFCeManager(const std::string& chave, TTipoEnvioNFCe TipoEnvio, U_KORVA::TRetornoManager& retorno,
                              double idCupom);
    // A consult answer, its fields by the names asked for (campos, in order),
    // the situation word as a letter and the motives that keep a document in
    // processing ("P").
    void lerRetornoConsultaNFCe(const std::string& resposta, U_KORVA::TRetornoManager& retorno, double idCupom,
                                const std::vector<std::string>& campos = CamposConsultaNFCe());
    // The consult answer with the marks of the contingency form descricaoForma.
    void interpretarRetornoNFCe(const std::string& chave, const std::string& resposta,
                                U_KORVA::TRetornoManager& retorno, const std::string& descricaoForma,
                                TTipoEnvioNFCe TipoEnvio, double idCupom,
                                const std::vector<std::string>& campos = CamposConsultaNFCe());
    // The coupon's situation from an answer (a rejected one discarded first).
    void tratarRetornoNFCe(const U_KORVA::TRetornoManager& retorno, vcl::TRxDBRichEdit* mmFita,
                           TTipoEnvioNFCe TipoEnvio);
    void resolverNFCeManager(const std::string& chave, TTipoEnvioNFCe TipoEnvio, std::string& resposta);
    // Resolves a coupon the server holds in processing and writes the
    // outcome; the server's answer with plain letters, "" when nothing was
    // resolved. Errors are logged, never raised.
    std::string ResolverNFCe(double id_cupom, const std::string& chave_Acesso, vcl::TRxDBRichEdit* mmFita,
                             TTipoEnvioNFCe TipoEnvio);
    // What the resolve logs of the answer it applied: the server's reason
    // here, the situation's text on the native screen.
    virtual const std::string& textoResolvidoNFCe(const U_KORVA::TRetornoManager& retorno) const {
        return retorno.descricaoRetorno;
    }
    // The pre-send check of the coupon row (operacao "E" send, "R" resolve);
    // a refusal is shown as a warning.
    bool validarEnvioNFCe(db::TQuery& nfce, const std::string& operacao, const TFormaEmissao& forma);
    // A coupon of the current month not yet authorised takes today's date.
    void atualizarDataEmissaoCupom(double idCupom);
    // Sends a coupon in typing as NFC-e (teNFCE) or NF-e (TeNFE); true when
    // it ends authorised or denied, or was sent in a contingency form
    // without a transmission error.
    bool EnviarNFCe(double idCupom, vcl::TRxDBRichEdit* mmFita, const TFormaEmissao& FormaEmissaoSelecionada,
                    TTipoEnvioNFCe TipoEnvio);
    // Brings the coupon in line with what the server knows of its key:
    // updated, resolved, or sent again when the server does not know it.
    bool ReenviarNFCe(double idCupom, vcl::TRxDBRichEdit* mmFita, const TFormaEmissao& FormaEmissaoSelecionada,
                      const std::string& UserName, TTipoEnvioNFCe TipoEnvio, int docPendente);
    // One transmission; errors end in the fita's red line and in
    // retorno.descricaoRetorno, never raised.
    void enviarNFCeManager(vcl::TRxDBRichEdit* mmFita, const TFormaEmissao& forma, U_KORVA::TRetornoManager& retorno,
                           TTipoEnvioNFCe TipoEnvio, double idCupom);
    U_KORVA::TRetornoManager enviarNFeCupomManager(double idCupom, vcl::TRxDBRichEdit* mmFita,
                                                   const TFormaEmissao& forma, TTipoEnvioNFCe TipoEnvio);
    // The one transmission frame of a coupon's NFC-e and NF-e; each states what differs.
    struct TEnvioCupom;
    void enviarCupomManager(const TEnvioCupom& envio, vcl::TRxDBRichEdit* mmFita, const TFormaEmissao& forma,
                            U_KORVA::TRetornoManager& retorno, TTipoEnvioNFCe TipoEnvio, double idCupom);
    // After a resolve of a pending document: a late emission date or a
    // stand-by refusal clears the coupon's offline-resolve flag.
    void TratarRejeicaoManagerNFCe(const std::string& retorno, double idCupom);
    // The returned document XML (without its CDATA wrapper) and the raw answer in the coupon.
    void GravarXMLRetornoSefaz(const std::string& XMLEnvio_RetornadoSEFAZ, const std::string& RetornoSEFAZ,
                               double id_cupom);
    // The screen set up for a company's point of sale (tcDBE, 0 any point of
    // sale) or for the company (tcBDE): server address, login cookie and
    // delimiter, each setting checked in order; without a row nothing changes.
    void setarParametrosEDocNFCe(int empresa, TTipoConexao tipoConexao, double Sequencial_PDV,
                                 TOrigemEnvio_Log Origem_Envio_log);
    // A field of the point-of-sale settings as last opened; "" without a row.
    std::string parametroNFCe(const char* campo);
    // The NFC-e service status answer read into its parts.
    TStatusNFCe ValidarStatusNFCe(const std::string& retorno);
    TStatusNFCe ConsultarStatusNFCe(vcl::TRxDBRichEdit* mmFita);
    TStatusNFCe ConsultarStatusNFe(vcl::TRxDBRichEdit* mmFita);
    U_KORVA::TRetornoManager ConsultarNFCe(double id_Cupom, const std::string& chave_Acesso,
                                           vcl::TRxDBRichEdit* mmFita, TTipoEnvioNFCe TipoEnvio);
    // The coupon cancelled at the server and in the database in one
    // transaction of the coupon connection, committed only when the server's
    // consult shows it cancelled; an error shows its box and aborts silently.
    void CancelarNFCe(double id_Cupom, const std::string& chave_Acesso, const std::string& Justificativa,
                      vcl::TRxDBRichEdit* mmFita, const std::string& UserName, TTipoEnvioNFCe TipoEnvio);
    void cancelarNFCeManager(const std::string& chave, const std::string& justificativa,
                             U_KORVA::TRetornoManager& retorno, TTipoEnvioNFCe TipoEnvio, double idCupom);
    void gravarProtocoloCancelamentoCupom(const std::string& chave, const std::string& protocolo, double idCupom);
    // A number range voided at the server; with MostrarExcecao a failed
    // voiding raises the server's text.
    U_KORVA::TRetornoManager InutilizarNFCe(const std::string& Serie, const std::string& NotaIni,
                                            const std::string& NotaFin, const std::string& motivo,
                                            bool MostrarExcecao, TTipoEnvioNFCe TipoEnvio);
    void inutilizarNFCeManager(const std::string& serie, const std::string& inicial, std::string& resposta,
                               TTipoEnvioNFCe TipoEnvio, const std::string& motivo, const std::string& final);
    // "Problema ao " + operacao + ": chave de acesso inválida ..." for a key
    // that is not 44 digits, which names no request and no file; raised by
    // exigirChaveDeAcesso.
    static std::string textoChaveInvalida(const std::string& operacao, const std::string& chave);
    static void exigirChaveDeAcesso(const std::string& chave, const std::string& operacao);
    // The document printed as the point of sale's FORMA_IMPRESSAO says for a
    // first print ("I") or a reprint ("R"); an NF-e's PDF is opened. The
    // server's answer for "E" and "P" reprints, else "". Nothing for a blank
    // key; one that is not 44 digits is refused, as by the preview and the
    // XML recovery.
    std::string ImprimirNFe_NFCeManagerEdoc(const std::string& ID_CUPOM, const std::string& chave_acesso,
                                            TTipoEnvioNFCe TipoEnvio, const std::string& TipoImpressao);
    void ImprimirNFCe(const std::string& chave_acesso, vcl::TRxDBRichEdit* mmFita);
    void PreviewNFCe(const std::string& chave_acesso, vcl::TRxDBRichEdit* mmFita);
    // Nothing for an empty address list; the answer and the addresses are
    // logged whatever the server said.
    void EnviarEmailNFCe(double idCupom, const std::string& Emails, const std::string& Chave_Acesso,
                         vcl::TRxDBRichEdit* mmFita, TTipoEnvioNFCe TipoEnvio);
    void enviarEmailNFCeManager(const std::string& emails, const std::string& chave, std::string& resposta,
                                TTipoEnvioNFCe TipoEnvio);
    // The authorised XML kept in the temporary folder as the key's file.
    void RecuperarXMLNFCe(const std::string& chave_acesso, vcl::TRxDBRichEdit* mmFita, double id_Cupom,
                          TTipoEnvioNFCe TipoEnvio);
    void consultarXmlNFCe(const std::string& chave, TTipoEnvioNFCe TipoEnvio, std::string& xml);
    // The server's XML answer without its CDATA wrapper.
    static void removerCDATA(const std::string& texto, std::string& xml);
    // The point of sale's contingency reasons added to the combo, none chosen.
    void CarregarMotivosContingenciaNFCe(vcl::TComboBox* Combo);
    // The colour and style of the fita's next lines.
    static void corFitaNFCe(vcl::TRxDBRichEdit* mmFita, vcl::TColor cor, bool negrito);
    // ---- a coupon as CF-e through the SAT client (U_eDoc_Base_CFe.cpp) ---------------------
    // The send is each screen's: the manager's sends, the native's does not act.
    virtual U_KORVA::TRetornoManager EnviarCFeSAT(double id_Cupom, vcl::TRxDBRichEdit* mmFita,
                                                  const TFormaEmissao& FormaEmissaoSelecionada,
                                                  TTipoEnvioNFCe TipoEnvio) = 0;
    // True when the coupon ends authorised or cancelled; a coupon the SAT
    // already knows so is only read again, any other is sent (back to typing
    // first when it was left in processing).
    bool ReenviarCFe(double idCupom, vcl::TRxDBRichEdit* mmFita, const TFormaEmissao& FormaEmissaoSelecionada,
                     const std::string& UserName, TTipoEnvioNFCe TipoEnvio);
    // Only an authorised coupon; its database cancellation and the SAT's in one
    // transaction on the coupon connection. Errors end in the error box, the
    // rollback and a silent abort.
    void CancelarCFe(double id_Cupom, const std::string& chave_Acesso, const std::string& Justificativa,
                     vcl::TRxDBRichEdit* mmFita, const std::string& UserName, TTipoEnvioNFCe TipoEnvio);

protected:
    // A coupon log line in the fita's colour and weight (none without a fita).
    void linhaCFe(vcl::TRxDBRichEdit* mmFita, double idCupom, const std::string& linha, vcl::TColor cor, bool negrito);
    // The coupon's point-of-sale settings as last opened; opened for the
    // coupon's company and point of sale when nothing opened them yet.
    db::TDataSet& parametrosCFe(double idCupom);
    // The native screen closes the fita at once after refusing to cancel a
    // coupon that is not authorised.
    virtual bool fechaFitaAposAvisoCFe() const { return false; }

public:
    // The screen's HTTP client (the manager server).
    net::TIdHTTP* IdHTTP1 = nullptr;

    // ---- shared routines ------------------------------------------------------------
    void exibirLog(const std::string& texto, vcl::TColor cor);
    void validaException(const std::string& retorno);
    bool validaExceptionSemRetornarExcecao(const std::string& retorno);
    // The check of a document's XML before it is written or kept: only the
    // server's error answer raises, never the document's own texts.
    void validaExceptionDocumento(const std::string& xml);
    // The first main query with rows; the received documents only when the
    // inbound-invoice screen opened the manager. nullptr when all are empty.
    db::TQuery* queryAtiva();
    void Q_NFeAfterOpen(db::TDataSet& DataSet);
    // The CT-e grid's service and cargo values with thousands and two decimals.
    void Q_CteAfterOpen(db::TDataSet& DataSet);
    void carregarMotivosContingencia(const std::string& motivos);
    // The reason box as wide as the longest reason of its list: beside the
    // mode box while that fits, else on a row of its own under it.
    void ajustaCaixaMotivos();
    // The reason box's place as designed, before any list widened it.
    struct LinhaMotivos {
        int esquerda, topo, largura, altura, larguraCombo, alturaPainel, topoCancelamento;
    };
    std::optional<LinhaMotivos> linhaMotivos_;
    // The reasons of the company of the documents on screen (its parameters already read).
    void carregarMotivosDaEmpresa();
    // The non-blank reasons of a ";"-separated list, trimmed, added to the
    // combo's items; none chosen.
    static void AdicionaMotivosContingencia(vcl::TComboBox& combo, const std::string& motivos);
    std::string motivoContingencia();
    void TrataIndicadoresContingencia(const TFormaEmissao& forma);
    // The EPEC documents dialog, shown modally and released; outside the
    // Normal NF-e mode only the warning and a silent abort.
    void btnContingenciaClick(rtl::TObject* Sender);
    // The alert's button: its hint and its click.
    void ligarBotaoContingencia(vcl::TControl* botao);
    // The NF-e emission mode chosen on the screen, as each screen reads it.
    virtual void formaEmissaoNFeEscolhida(TFormaEmissao& forma) = 0;
    // The selected invoices resolved (an EPEC one with its key transmitted),
    // as each screen does it; the EPEC documents dialog runs it on its screen.
    virtual void resolverNFeFacade(db::TQuery& Notas) = 0;
    void TimerAtualizaStatusTimer(rtl::TObject* Sender);
    // While FS-DA is not permitted its item cannot stay chosen; an accepted
    // choice asks before the mode changes.
    void comboModoChange(rtl::TObject* Sender);
    void comboModoCloseUp(rtl::TObject* Sender);
    // The close-up's refusal of a disabled FS-DA (index 0, warning, silent
    // abort) and its question; true on Yes. A list closed on no item chose
    // no mode: false without a question. On No the box goes back to the
    // mode in force, so it never shows a mode the server is not in.
    bool ConfirmaMudancaModo();
    // The box's item when its list opens: the mode in force that a refused
    // choice returns to.
    void comboModoDropDown(rtl::TObject* Sender);
    int FModoEmVigor = -1;
    // The box back on the mode in force (known once its list has opened).
    void VoltaModoEmVigor();
    // A mode change the server failed or refused: its text in red in the
    // log the error dialog points to, then the dialog.
    void RecusaAlteracaoModo(const std::exception& e);
    bool vPermiteContigenciaFSDA = true;

    // ---- database steps and checks both screens share (U_eDoc_Base_Banco.cpp) -------------------
    // "Desfazer Faturamento" on the loading-list tab; each screen binds it.
    vcl::TcxButton* btnDesfazer = nullptr;
    // The ICMS-ST control rows of the current loading-list row's outbound note.
    db::TQuery* Q_VerificaControle = nullptr;
    void Q_VerificaControleBeforeOpen(db::TDataSet& DataSet);
    // The cancellation dialog's answers as a screen keeps them.
    struct TRespostasCancelamento {
        std::string& justificativa;
        int reimprime;
        const std::string& motivo;
        int recepcaoFisica;
        int pedidoDestino;
        // The dialog worked per document: reception and order come from each invoice.
        bool variosDocumentosComLeitor;
        // The dialog confirmed these answers. Forgotten ones (a resolve after
        // the run) send no reprint, reception or order, so that the invoice
        // keeps those recorded with its cancellation.
        bool respondidas;
    };
    // The database side of an NF-e cancellation: an empty justification
    // becomes the invoice's, or "Erro na Digitação da Nota Fiscal", and stays
    // so for the caller; no commit of its own; a database error comes back as
    // the package's user text.
    void cancelarNotaBancoCom(int id_nota_fiscal, rtl::TDateTime data_cancelamento, TRespostasCancelamento& respostas);
    // The same for a CT-e, the date text passed as it stands.
    void cancelarCTeBancoCom(int id_cte, const std::string& data_cancelamento, std::string& justificativa);
    // With the billing-date control on, every loading-list row in normal
    // emission checked against the billing date; `voltaAoRegistro` brings
    // the grid back to its row, else it stays on the last.
    void validarDatasFaturamentoRomaneio(bool voltaAoRegistro);
    // Undo billing: the units the outbound note took from inbound items with
    // ICMS-ST withheld become available again on another note's control row.
    void recomporControleICMSSTRetido(const std::string& sequencial_nota_saida);
    void restaurarSaldoICMSSTRetido(const std::string& sequencial_nota_saida) {
        recomporControleICMSSTRetido(sequencial_nota_saida);
    }
    // Stops the undo (warning, silent abort) unless every selected document
    // is in typing or excepted; `abaCTe` picks the CT-e texts.
    void verificaSelecaoFaturamentoAba(db::TQuery& q, bool abaCTe);
    // "Desfazer Faturamento": the check, the questions, then each ticked row
    // undone in a transaction of its own; `botoes` enables the screen's
    // buttons, `verificaLinha` may refuse a row (raising) before it is undone.
    void desfazerFaturamentoSelecionadas(bool abaCTe, const std::function<void(bool, bool)>& botoes,
                                         const std::function<void(db::TQuery&)>& verificaLinha);

    // ---- builder lookups and the technical-note switch (U_eDoc_Base_Consultas.cpp) ----------------
    // One value each, on a fresh query; a missing row gives "" or 0.
    double buscarCategoriaCupom(double idCupom);
    void buscarCnpjIntermediadorCupom(double categoria, std::string& cnpj);
    void buscarIdentificacaoPerfilCupom(double categoria, std::string& perfil);
    void buscarCnpjIntermediadorNFe(double id_nota_fiscal, std::string& cnpj);
    void buscarIdentificacaoPerfilNFe(double id_nota_fiscal, std::string& perfil);
    void buscarFormatoLayoutArquivo(double id_layout, std::string& formato);
    double documentoEmitidoForaSistema(double id_cte);
    // The note took effect after 01/01/2021 and not after the server's date.
    bool notaTecnicaVigente(const std::string& codigo, double versao, double documento);
    bool notaTecnica2021001Vigente(double documento);
    rtl::TDateTime RetornaDataVigenciaNotaTecnica(const std::string& CodTecnico, const std::string& ModeloDocumento,
                                                  const std::string& Ambiente, double Versao, double Empresa);
    // The same on the coupon connection.
    rtl::TDateTime RetornaDataVigenciaNotaTecnicaFD(const std::string& CodTecnico, const std::string& ModeloDocumento,
                                                    const std::string& Ambiente, double Versao, double Empresa);
    // By the manifest's company and model; 01/01/2021 when it cannot be read.
    rtl::TDateTime RetornaDataVigenciaNotaTecnicaMDFe(const std::string& CodTecnico, double Versao, double IdMDFe);
    // The environment letter of the technical-note dates: the first character
    // of the environment label, "P" when it is empty.
    std::string LetraAmbiente();

    // ---- TX2 group writers and fragments both screens share (U_eDoc_Base_GruposTX2.cpp) ------------
    db::TQuery* Q_TagsNFeItemExportacao = nullptr;
    db::TQuery* Q_TagsNFeAutorizaXML = nullptr;
    db::TQuery* Q_DetExportIndireta = nullptr;
    db::TQuery* Q_buscaDrawBack = nullptr;
    db::TQuery* Q_TagsNFeItemIndicadorOrigemCombustivel = nullptr;
    db::TQuery* Q_TagsNFePagamentoCartao = nullptr;
    db::TQuery* Q_ParteNFe = nullptr;
    db::TQuery* Q_Parte_YB = nullptr;
    db::TQuery* Q_TagsMDFeCiotRodoviario = nullptr;
    db::TQuery* Q_TagsMDFeContratante = nullptr;
    db::TQuery* Q_TagsMDFeSeguro = nullptr;
    db::TQuery* Q_TagsMDFeAverbacao = nullptr;
    void adicionarExportacaoItemTX2(rtl::TStringList& lista, int id_item_nota);
    void adicionarAutXMLTX2(rtl::TStringList& lista, int id_nota);
    // Refuses a series outside 920-969 for a natural-person issuer.
    void VerificaSerieEmitentePessoaFisica(int Serie, bool PessoaFisica);
    void EscreveGruposExportacaoItem(rtl::TStringList& Lista, int IdItemNota);
    void EscreveGrupoOrigemCombustivel(rtl::TStringList& Lista, int IdItemNota);
    // The payment groups (card, else the invoice's) and the intermediary
    // group; codes 16-19 before their note's date put the invoice back to
    // typing and stop the text silently.
    void EscreveGruposPagamento(rtl::TStringList& Lista, int IdNotaFiscal);
    // The line of the header's intermediary indicator (-1 without one) and
    // "1" in enviouB25C when it says 1, else "0".
    static int linhaIndicadorIntermediador(const rtl::TStringList& Lista, std::string& enviouB25C);
    // The payment queries' parameters beside the document's id.
    static void ParametrosPagamento(db::TQuery& q, const std::string& enviouB25C, const std::string& cnpjIntermed,
                                    double empresa, const std::string& modelo, const std::string& letra);
    // Payment codes 16 to 19 exist only from the technical note's date: for
    // a first row of one of them before it, the red line and true.
    bool codigoPagamentoAntesDaNota(db::TQuery& q, double hoje, const rtl::TDateTime& vigencia,
                                    const std::string& ambiente);
    // The environment's name (the label's, else the NFC-e service's, "P"
    // when neither tells) and in `letra` its first character.
    std::string ambienteTX2(std::string& letra);
    void EscreveGrupoCIOTMDFe(TMDFe& MDFe);
    void EscreveGrupoContratanteMDFe(TMDFe& MDFe);
    void EscreveGruposSeguroMDFe(TMDFe& MDFe);
    // Writes one group per row of the query: abre, the row's lines, fecha.
    void EscreveGrupos(rtl::TStringList& lista, db::TQuery& q, const std::string& abre, const std::string& fecha);
    // The invoice's model code, "55" when it has none.
    void retornarModeloNota(std::string& modelo, double id_nota);
    void setarNFeEmDigitacao(double id_nota);
    // Denied through the package, keeping the denial's protocol number as an
    // authorisation's is; an answer without one keeps the number stored.
    void setarNFeDenegada(double id_nota, const std::string& protocolo);
    // The environment text when the environment label is empty: that of
    // the manager server's NFC-e service the screen talks to; "" when it is
    // not connected yet and cannot tell.
    virtual std::string AmbienteServicoNFCe();

    // ---- the NF-e's TX2 text both screens write (U_eDoc_Base_NFeTX2.cpp) ------------------------
    db::TQuery* Q_TagsNFe = nullptr;
    db::TQuery* Q_TagsNFeRefComplementoEntrada = nullptr;
    db::TQuery* Q_nfRef_Exportacao_indireta = nullptr;
    db::TQuery* Q_TagsNFeRefDevolucao = nullptr;
    db::TQuery* Q_TagsNFeRefEntradaDocumentos = nullptr;
    db::TQuery* Q_TagsNFeRefSaidaDocumentos = nullptr;
    db::TQuery* Q_TagsNFeRefECF = nullptr;
    db::TQuery* Q_TagsNFeRefCupom = nullptr;
    db::TQuery* Q_TagsNFeRefNotasProdutor = nullptr;
    db::TQuery* Q_TagsNFeRefDevolucaoExportIndireta = nullptr;
    db::TQuery* Q_TagsNFeFatura = nullptr;
    db::TQuery* Q_TagsNFeDuplicatas = nullptr;
    db::TQuery* Q_TagsNFeExportacao = nullptr;
    db::TQuery* Q_ObsCont = nullptr;
    db::TQuery* Q_TagsNFeItem = nullptr;
    db::TQuery* Q_TagsNFeItemDI = nullptr;
    db::TQuery* Q_TagsNFeItemDIAdicoes = nullptr;
    db::TQuery* Q_TagsNFeItemCredPresumido = nullptr;
    db::TQuery* Q_existeCST900 = nullptr;
    db::TQuery* Q_ExisteCST51 = nullptr;
    db::TQuery* Q_ExisteCSTMonofasica = nullptr;
    db::TQuery* Q_UsuarioPreferencias = nullptr;
    // Builds the text of the NF-e nfe.id_nota into nfe.NFe and its key into
    // nfe.chave_acesso, and stores the text with the note.
    void montarTX2NFe(TNFe& nfe);
    void montarReferenciasNFe(rtl::TStringList& lista, int id_nota);
    void montarCobrancaNFe(rtl::TStringList& lista, int id_nota);
    void montarExportacaoNFe(rtl::TStringList& lista, int id_nota);
    void montarObservacoesNFe(rtl::TStringList& lista, int id_nota);
    void montarItensNFe(rtl::TStringList& lista, int id_nota);
    void montarDeclaracaoImportacaoItem(rtl::TStringList& lista, int id_item_nota);
    void montarAdicoesDI(rtl::TStringList& lista, int id_item_nota);
    void montarCreditoPresumidoItem(rtl::TStringList& lista, int id_item_nota);
    void validarCategoriaNotaEntrada(int id_nota);
    // The bound values of the header: the user's e-Doc printer and the
    // responsible technician's hash.
    virtual std::string impressoraEdoc();
    std::string hashCSRT(double codigo_empresa, const std::string& chave_acesso);
    // The text kept with the note; a failing store is ignored.
    void gravarTX2NFe(const TNFe& nfe);
    int enviaGrupoCreditoPresumido(double codigo_empresa);
    // The recipient's and the carrier's billing addresses of the note, each
    // list joined by ",", and the note's number.
    void buscarEmailsDocumento(int id_nota, std::string& destinatarios, std::string& numero,
                               std::string& transportadora);
    // The closing mail lines of an NF-e, resp. NFS-e, text.
    void incluirEmailTX2NFe(TNFe& nfe);
    void incluirEmailTX2NFSe(TNFe& nfe);
    // The coupon's model code on the coupon connection; "" without a row.
    void retornarModeloCupom(std::string& modelo, double id_cupom);
    // The carrier rule of the invoice; a database error comes back as
    // "Problemas na Validação", a line break and its message.
    void validarRegraTransportadora(double id);
    // The emission form and its reason stamped on the invoice, committed.
    void setarFormaEmissaoNota(int id_nota, int forma_emissao, const std::string& justificativa);
    // The emission form stored on the NF-e now (1 when it has none); the
    // same of a CT-e and of a manifest.
    int formaEmissaoGravada(double id);
    int formaEmissaoGravadaCTe(double id);
    int formaEmissaoGravadaMDFe(double id);

    static constexpr const char* kSemDocumentos = "Nenhum documento eletrônico (Próprio) a ser gerenciado";
    static constexpr const char* kIdentificadorEntrada = "Ex_F_Nota_Entrada_Novo";

protected:
    // The tab's query reopened (not to invert) and its marks set by the rows
    // the grid shows, each found by `chave`.
    void MarcaGrade(vcl::TcxGridDBTableView* view, db::TQuery* q, U_eDoc_Comum::TMarca modo);
    // 1 marks, 0 clears, -1 inverts the tab showing.
    void Marca(int valor);
    // The ticked rows of the grid, in its order, under key 1.
    void AdicionaMarcados(vcl::TcxGridDBTableView* view, const char* chave, bool contaReentregas);
    // A fresh query of "Data_Base" with the lines as its SQL; the caller frees it.
    std::unique_ptr<db::TQuery> NovaConsulta(std::initializer_list<const char*> linhas);
    // The documents' writers' one body: the block on a fresh query with the
    // id bound as `chave` and the other values by `parametros`; a failure
    // raises `erro` of the database's message.
    void GravaDocumento(std::initializer_list<const char*> linhas, const char* chave, double id,
                        const std::function<std::string(const std::string&)>& erro,
                        const std::function<void(db::TQuery&)>& parametros);
    // One writer: the block on a fresh query with the id as :ID_NOTA and the
    // other values bound by `parametros`; a failure raises the writer's
    // message, a line break and the database's message.
    void GravaNFe(std::initializer_list<const char*> linhas, double id, const char* mensagem,
                  const std::function<void(db::TQuery&)>& parametros = nullptr);
    // A query of the screen on "Data_Base" with the lines as its SQL.
    db::TQuery* ConsultaDaTela(const char* nome, std::initializer_list<const char*> linhas);
    void CriaConsultasServicos();
    void CriaComponentesBanco();
    // The group queries; the manager-server screen's card query leaves the
    // card company's state null.
    void CriaConsultasGruposTX2(bool manager);
    void CriaConsultasNFeTX2(bool manager);
    // The NF-e's EFD model, environment letter and company bound to a query.
    void ParametrosNotaTecnica(db::TQuery& q, int id_nota);
    void IncluiEmailTX2(TNFe& nfe, const std::string& separador, const std::string& assunto, const std::string& texto,
                        bool anexaPdf);
    // The screen's queries are the manager-server screen's (CriaConsultasNFeTX2).
    bool FTelaManager = false;
    // Opens the MDF-e tab on the load's or trip's MDF-e when Q_VerificaFatVia_MDFe has rows.
    void verificarViagemFaturada(int sequencial_romaneio, int id_cte_viagem);
    void verificarMDFeRomaneioViagem(int sequencial_romaneio, int id_cte_viagem) {
        verificarViagemFaturada(sequencial_romaneio, id_cte_viagem);
    }
    // Whether the invoice (id_cte 0) or the CT-e (id_nota_fiscal 0) is in a
    // live MDF-e; Q_MDFeDocumentos keeps the MDF-e's situation text.
    bool possuiMDFeAtivo(double id_nota_fiscal, double id_cte);
    // The trip last examined from the trip grid (an id_cte_viagem).
    int v_sequencial_viagem_selecionada = 0;
    // The trip of the trip grid's current row: the trip's own id, which a CT-e
    // tied to the trip only through one of its orders does not carry itself.
    int viagemDaLinha() const;

    // Shows only `aba` among the tabs, making it the active one, with the
    // buttons only its documents have and the tick bar of its grid
    // (MostraBarraSelecao).
    void MostraAba(vcl::TTabSheet* aba);
    // The tick bar (Panel4) over a grid of many documents, with the buttons
    // of that grid's rows; a single invoice has none.
    void MostraBarraSelecao(vcl::TTabSheet* aba);
    // The print label and its three buttons: on the operations panel at the
    // left (a received document's view) or in the operations group.
    void ColocaGrupoImpressao(bool noPainel);
    // The tab alone with its query opened: false, after `aviso`, when it holds
    // no documents (a tab whose area has not given it its query yet holds none).
    bool AbreAba(vcl::TTabSheet* aba, db::TQuery* q, const char* aviso);
    // The company of the documents on screen (0 when none).
    double EmpresaAtiva();
    // Opens the parameter queries for the company of the documents on screen
    // and reads the monitoring and traceability switches.
    void LeParametrosEmpresa();
    // Without electronic documents only the printing panel shows.
    bool UtilizaNFe();
    void MostraPainelImpressao(int altura);
    void MostraPainelOperacoes(int altura);
    void FormCreateBase();
    void CriaConsultasAbas();
    void CriaConsultasBoletos();
    void CriaRelatorios();
    // Reopens the query and previews the report when it has rows.
    bool PreviewRelatorio(rpt::TppReport* relatorio, db::TQuery* q);
    // The slip form made for the company (sending a slip only when it does
    // not exist yet by apenasSeNaoExistir), acted on and freed, keys 7 and 9
    // emptied, on every path.
    void ComFormularioBoleto(double empresa, int apenasSeNaoExistir,
                             const std::function<void(TF_eDocImpressaoBoleto&)>& acao);
    // The show's buttons by the tab on screen: certificates for a typed,
    // authorised NF-e, documents, the commitment term of a loading list, the
    // printing and the monitoring button of a plant that monitors trips.
    void MostraBotoesDaAba(vcl::TcxButton* monitoramento);

    bool utilizaSistemaMonitoramento = false;
    bool utilizaIntegracaoSafeTrace = false;
    bool V_ValidaSigSifApuracaoFechamentoAbate = false;
    bool V_ExistGuiaRecolhimento = false;

public:
    // ---- the MDF-e's TX2 text both screens send (U_eDoc_Base_MDFeTX2.cpp) ------------------------
    db::TQuery* Q_TagsMDFe = nullptr;
    db::TQuery* Q_TagsMDFeMunicipioCarregamento = nullptr;
    db::TQuery* Q_TagsMDFePercurso = nullptr;
    db::TQuery* Q_TagsMunicipioDescarga = nullptr;
    db::TQuery* Q_TagsMDFeCTe = nullptr;
    db::TQuery* Q_TagsMDFeCT = nullptr;
    db::TQuery* Q_TagsMDFeNFe = nullptr;
    db::TQuery* Q_TagsMDFeNF = nullptr;
    db::TQuery* Q_TagsMDFeLacre = nullptr;
    db::TQuery* Q_TagsMDFeModalRodoviario = nullptr;
    db::TQuery* Q_TagsMDFeCondutor = nullptr;
    db::TQuery* Q_TagsMDFeReboque = nullptr;
    db::TQuery* Q_TagsMDFeValePedagio = nullptr;
    db::TQuery* Q_TagsMDFeInfPag = nullptr;
    db::TQuery* Q_TagsMDFeComp = nullptr;
    db::TQuery* Q_TagsMDFeInfPrazo = nullptr;
    // Builds the manifest's text into mdfe.MDFe (its key into
    // mdfe.chave_acesso) under the batch number and stores it; no key raises.
    void montarTX2MDFe(TMDFe& mdfe, double lote);
    double gerarNumeroLoteMDFe();
    void montarInfMunCarregaMDFe(TMDFe& mdfe);
    void montarInfPercursoMDFe(TMDFe& mdfe);
    // Each unloading town with its CT-e, CT, NF-e and NF inside.
    void montarInfMunDescargaMDFe(TMDFe& mdfe);
    void montarInfCTeMDFe(TMDFe& mdfe, int municipio);
    void montarInfCTMDFe(TMDFe& mdfe, int municipio);
    void montarInfNFeMDFe(TMDFe& mdfe, int municipio);
    void montarInfNFMDFe(TMDFe& mdfe, int municipio);
    void montarLacresMDFe(TMDFe& mdfe);
    void montarRodoMDFe(TMDFe& mdfe, int nt2021001);
    void montarCondutorMDFe(TMDFe& mdfe);
    void montarVeicReboqueMDFe(TMDFe& mdfe);
    void montarDispMDFe(TMDFe& mdfe, int nt2021001);
    void montarInfPagMDFe(TMDFe& mdfe, int nt2021001);
    // The components and instalments of one freight payment, after its group.
    void montarCompMDFe(TMDFe& mdfe, double pagamento);
    void montarInfPrazoMDFe(TMDFe& mdfe, double pagamento);
    // The text kept in ARQUIVO_TX2; a failing store is dropped.
    void gravarTX2MDFe(const TMDFe& mdfe);

    // ---- MDF-e situations and the tab's shared steps (U_eDoc_Base_MDFe.cpp) ----------------------
    // Each writer is one committed block; a database error raises its text.
    void setarFormaEmissaoMDFe(TMDFe& mdfe, const std::string& justificativa);
    void setarSituacaoMDFeProcessamento(double id_mdfe);
    void setarSituacaoMDFeAutorizado(const U_KORVA::TRetornoManager& retorno);
    void setarSituacaoMDFeDenegado(double id_mdfe);
    void setarSituacaoMDFeDigitacao(double id_mdfe);
    void setarSituacaoMDFeEncerrado(const U_KORVA::TRetornoManager& retorno);
    void gravarXmlMDFe(double id_mdfe, const rtl::TStringList& xml);
    void gravarXmlMDFe(double id_mdfe, const std::string& xml);
    void exibirRetornoMDFe(const U_KORVA::TRetornoManager& retorno);
    // "Normal" and "Contingência", and the form the box shows.
    void carregarModosMDFe();
    void formaEmissaoMDFe(TFormaEmissao& forma);
    // The first ticked manifest's load holds no invoice still to authorise;
    // otherwise the warning and a silent abort.
    void verificarNotasCargaMDFe(db::TQuery& MDFes);
    // "E" send (all in typing, a contingency reason) or "R" resolve (all in processing).
    bool validarSelecaoEnvioMDFe(const std::string& operacao);
    // The manifest grid reopened with the given manifests ticked again.
    void remarcarSelecaoMDFe(db::TDataSet& MDFes);
    // The invoice check, the selection checks, the screen's step before the
    // batch, the batch; a failure marks the selection again and shows red.
    void enviarMDFeFacade(db::TQuery& MDFes);
    // What a screen asks before sending (the server's service status).
    virtual void antesDoLoteMDFe(db::TQuery& MDFes) {}
    virtual void enviarLoteMDFe(db::TQuery& MDFes, U_KORVA::TRetornoManager& retorno) = 0;
    void verificaSelecaoCancelamentoMDFe(db::TQuery& MDFes);
    void validarSelecaoCancelamentoMDFe(db::TQuery& MDFes) { verificaSelecaoCancelamentoMDFe(MDFes); }
    void verificaSelecaoExportaXMLMDFe(db::TQuery& MDFes);
    void validarSelecaoObservacaoMDFe(db::TQuery& MDFes);
    void verificaSelecaoReenviarEmailMDFe(db::TQuery& MDFes, bool pEnviandoAposAutorizacao,
                                          bool aceitaCanceladas = false);
    // The first ticked manifest's observations in the observation dialog.
    void btnObservacaoMDFeClick(rtl::TObject* Sender);
    vcl::TcxButton* btnObservacaoMDFe = nullptr;
    // Hidden whenever the MDF-e tab shows: no driver-inclusion event is offered.
    vcl::TcxButton* btnInserirCondutor = nullptr;
    // On the MDF-e tab: the question, then the ticked manifests closed by
    // the screen's own transport, the ticks restored on a failure.
    void encerrarFacade(const std::function<void(db::TQuery&)>& encerrarSelecionados);
    // "Encerra": the closing's frame around the screen's own closing.
    void btnEncerraClick(rtl::TObject* Sender);
    virtual void encerrarMDFeSelecionados(db::TQuery& MDFes) = 0;
    // The frame of one closing: the situation check, the log lines and the
    // transaction; `enviar` sends the event (raising on an exception text) and
    // returns the service's refusal of it, empty when there is none to show;
    // then the manifest is consulted (`consultar`) and booked closed, and a
    // refusal is logged after the consult's line.
    void encerrarMDFeCom(db::TQuery& q, double id_mdfe, const std::function<std::string(db::TQuery&)>& enviar,
                         const std::function<void(const std::string&, U_KORVA::TRetornoManager&)>& consultar);
    // The frame of one cancellation: the situation check, "P" committed, the
    // log lines and the transaction around `enviar`, rolled back on a failure.
    void cancelarMDFeCom(db::TQuery& q, double id_mdfe, const std::function<void(db::TQuery&)>& enviar);
    // Cancelled with the service's date; an empty `xml` keeps the stored one when `manterXml`.
    void gravarMDFeCancelado(double id_mdfe, const std::string& data, const std::string& xml, bool manterXml);
    // "Preview" on the MDF-e tab: the DAMDFE of each ticked manifest that is
    // closed, authorised or cancelled, or was issued in contingency, merged
    // into one file and opened; the others are named in a warning.
    void previewMDFe();
    // The screen's DAMDFE of the selection's current manifest, into `arquivo`.
    virtual void gerarPdfMDFe(db::TQuery& MDFe, const std::string& arquivo) = 0;

protected:
    void CriaConsultasMDFeTX2();
    void CriaComponentesMDFe();
    // One group per row of the query opened for the manifest.
    void GruposMDFe(TMDFe& mdfe, db::TQuery& q, const char* grupo, const std::function<void(db::TQuery&)>& depois = nullptr);
    // The same for the query opened on `parametro` = `valor`.
    void GruposMDFe(TMDFe& mdfe, db::TQuery& q, const char* grupo, const char* parametro, double valor,
                    const std::function<void(db::TQuery&)>& depois = nullptr);
    // The same for the manifest's documents unloaded in one town.
    void MunicipioMDFe(TMDFe& mdfe, db::TQuery& q, const char* grupo, int municipio);
    // One writer block on :ID_MDFE; a failure raises `mensagem` and the database's text.
    void GravaMDFe(std::initializer_list<const char*> linhas, double id, const std::string& mensagem,
                   const std::function<void(db::TQuery&)>& parametros = nullptr);

public:
    // ---- CT-e of both screens (U_eDoc_Base_CTe.cpp) --------------------------------------
    // The trips of the CT-e of the current loading list, and the NF-e a CT-e carries.
    db::TQuery* Q_VerificaFat_NFe_CTe = nullptr;
    db::TQuery* Q_buscaNotaporCte = nullptr;
    db::TQuery* Q_TagsCTe = nullptr;
    db::TQuery* Q_TagsCTeInfNFe = nullptr;
    db::TQuery* Q_TagsCTeInfOutros = nullptr;
    db::TQuery* Q_TagsCTeCompPrest = nullptr;
    db::TQuery* Q_TagsCTeCarga = nullptr;
    db::TQuery* Q_TagsCTeSeguro = nullptr;
    db::TQuery* Q_CTeDocAnteeriorEmissor = nullptr;
    db::TQuery* Q_CteDocAnterior = nullptr;
    db::TQuery* Q_TagsCTeDocMultimodal = nullptr;
    db::TQuery* Q_TagsCTeComplemento = nullptr;
    db::TQuery* Q_TagsCTeComplementoCompPrest = nullptr;
    db::TQuery* Q_TagsCTeValePedagio = nullptr;
    db::TQuery* Q_TagsCTeVeiculos = nullptr;
    db::TQuery* Q_TagsCTeMotoristas = nullptr;
    vcl::TcxButton* btnDesfazerFaturamentoCTe = nullptr;
    // The CT-e in processing under the transmitting user; committed.
    void setarSituacaoCTeProcessamento(double id_cte);
    // The active list reopened with the given CT-e ticked again; a failure
    // goes black to the progress log.
    void remarcarSelecaoCTe(db::TDataSet& ctes);
    // The CT-e grid the CT-e buttons walk: the trip tab's when it is shown
    // (a loading list's invoices come first among the active queries).
    db::TQuery* gradeCTe();
    void btnDesfazerFaturamentoCTeClick(rtl::TObject* Sender);
    void desfaturarCTe(int id_viagem, int id_cte);
    // The action buttons around a run, with each screen's own auxiliaries.
    virtual void habilitaBotoes(bool habilitar, bool manterAuxiliares) { habilitarBotoes(habilitar, manterAuxiliares); }
    // Builds the CT-e's TX2 into cte.CTe (its key into cte.chave_acesso) and
    // stores it with the CT-e; `adicionais` writes the screen's own lines
    // after the last group.
    void montarTX2CTe(TCTe& cte, const std::function<void(rtl::TStringList&, TCTe&)>& adicionais = nullptr);
    void montarDocumentosCTe(TCTe& cte);
    void montarComponentesCTe(TCTe& cte);
    void montarCargaCTe(TCTe& cte);
    void montarSeguroCTe(TCTe& cte);
    void montarDocumentoAnteriorCTe(TCTe& cte);
    void montarMultimodalCTe(TCTe& cte);
    void montarComplementosCTe(TCTe& cte);
    void montarComponentesComplementoCTe(TCTe& cte, double id_cte_complemento);
    void montarValePedagioCTe(TCTe& cte);
    void montarVeiculosCTe(TCTe& cte);
    void montarMotoristasCTe(TCTe& cte);
    // The text stored in ARQUIVO_TX2; a database failure is ignored.
    void gravarTX2CTe(const TCTe& cte);

    // ---- before a send, resolve or cancellation, both screens (U_eDoc_Base_Cancelamento.cpp) ----
    // The NF-e selection before "E" (send) or "R" (resolve): every check
    // warns; false when one fails (more than 50 to send stops the others).
    bool verificaSelecaoEnvioNFe(const std::string& operacao, int codigoModo, const std::string& motivo);
    // The NF-e of the selection: a return occurrence skips its row (told),
    // then any not authorised, none left, SCAN outside mode 3, a closed
    // SIGSIF slaughter date or an ICMS guide stop with their warning.
    // `porLinha` sees each row that counts.
    void verificaSelecaoCancelamentoNotas(db::TQuery& q, int codigoModo,
                                          const std::function<void(db::TQuery&)>& porLinha = nullptr);
    void verificaSelecaoCancelamentoCTes(db::TQuery& q, int codigoModo);
    // Whether the document may be cancelled: authorised, in no live MDF-e
    // and, for a CT-e, without a title that received payments; else its warning.
    bool nfeCancelavel(const std::string& situacao, double id_nota_fiscal);
    bool cteCancelavel(const std::string& situacao, double id_cte);
    // A confirmed cancellation of the selected invoices: each one but those
    // with a return occurrence through `cancelar` (on its row), then the
    // selection marked again. Whatever stops it, the boxes `dialogo`
    // transferred for a note that did not end cancelled go back first.
    void cancelarNotasSelecionadas(db::TQuery& notas, TF_eDocNFeCancelamento* dialogo,
                                   const std::function<void(db::TQuery&)>& cancelar);
    // A failed NF-e cancellation: the error box of the company's kind, the
    // transaction rolled back, the message raised.
    [[noreturn]] void falhaCancelamentoNFe(db::TDatabase& banco, const std::string& mensagem);
    // The same box for a CT-e and the rollback; the caller raises.
    void falhaCancelamentoCTe(db::TDatabase& banco);
    // The invoice recorded cancelled (XML, protocol, date) inside the
    // replication mode, switched off also on error; committed.
    void gravarNFeCancelada(const std::string& xml, const std::string& protocolo, const std::string& data,
                            double id_nota_fiscal);
    // A paper invoice of a company without NF-e: only a printed one ("A",
    // else the warning); `mensagem` (if any) emptied and, when confirmed, the
    // screen's database cancellation and the invoice 'C' committed. A failure
    // shows the error box (not with country 5860), rolls back and raises.
    void cancelarNotaImpressaCom(db::TQuery& cancelamento, double id_nota_fiscal, bool confirmado,
                                 std::string* mensagem, const std::function<void(int, rtl::TDateTime)>& cancelarBanco);

    // ---- the certificate's expiry, both screens (U_eDoc_Base_Certificado.cpp) ----------------
    vcl::TLabel* lblDataCertificado = nullptr;
    vcl::TLabel* lblInfoDataCertificado = nullptr;
    vcl::TLabel* lblInfoCertificado = nullptr;
    // The date of the kind's certificate ("nfe", "cte", "mdfe", "nfse") and
    // the days left on the database server's calendar, red under the
    // company's notice limit; a failure is shown, never raised.
    void VerificaVencimentoCertificado(const std::string& tipo);
    // Where each screen finds the date ("" when none), and its failure text.
    virtual std::string DataVencimentoCertificado(const std::string& tipo) = 0;
    virtual std::string TextoFalhaCertificado() = 0;

    // ---- emission-mode controls, both screens (U_eDoc_Base_Modos.cpp) ------------------------
    // The EPEC watch (TimerStandBy) every CONTROLE_EPEC_INTERVALO minutes
    // while the company's ATIVA_CONTROLE_EPEC is 1 and `Habilitar`; no
    // interval: warning and a silent abort.
    void HabilitarControleContingenciaEPEC(bool Habilitar);
    // KORVA_VEN.PARAMETROS.PERMITE_CONTIGENCIA_FSDA (1 when none).
    bool PermiteContingenciaFSDA(double CodigoEmpresa);
    // The permission of the company on screen, read when the form shows:
    // without it the mode list is owner-drawn (comboModoDrawItem), so its
    // disabled FS-DA item shows grey.
    void AplicaPermissaoFSDA();
    // A company that may not use FS-DA sees its item grey in the mode list.
    void comboModoDrawItem(vcl::TWinControl* Control, int Index, const vcl::TRect& Rect, vcl::TOwnerDrawState State);
    // While FS-DA is not permitted the item is marked " (Desabilitado)" and
    // refused when chosen.
    void DesabilitarItemCombo(vcl::TComboBox* Combo, int Indice, bool Desabilitar);
    // The answer's line, `prefixo` ("NFe", "CTe" ...) first: green when
    // authorised, cancelled or in processing in a contingency, red with the
    // code for processing, typing or denied, black with it otherwise.
    void exibirRetornoDocumento(const U_KORVA::TRetornoManager& retorno, const std::string& prefixo);
    // What the screens' mode switches tell: a contingency names `modo` and
    // asks for its reason, otherwise "... para " + `modo`; a failure is an
    // error dialog with the exception's message.
    static void InformarModoAlterado(bool contingencia, const std::string& modo);
    static void FalhaAlteracaoModo(const std::exception& e);

    // ---- the modes the manager server and the points of sale keep, both screens (U_eDoc_Base_ModosServidor.cpp) ----
    // For a holder of the screen: reads raise transport errors (and, where
    // the answer is validated, "EXCEPTION" answers); switches tell the user.
    // The server's NFC-e mode answers without "EXCEPTION".
    bool verificarManagerAtivoNFCe();
    // The raw "GetConfig=1" answers of the NFC-e and NF-e modes.
    std::string ConsultaFormaEmissaoNFCE();
    std::string ConsultaFormaEmissaoNFE();
    // The NFC-e mode code ("1" normal, "5" FS-DA, "9" off-line) switched at
    // the server; any other code asks an empty mode. A failure is shown.
    void SetarModoManagerNFCe(const std::string& modo);
    // The NF-e mode by name ("FS-DA" sent as "FSDA") switched at the server
    // and told; an empty name does nothing. A failure is shown.
    void AlterarModoNFeParametros(const std::string& modo);
    // The NF-e status answer; "" when it reports an expired certificate
    // (shown in the communication panel).
    std::string ConsultarStatusNFeParametros();
    // A status answer read by its markers (AMBIENTE=, MODOATUAL=, SCAN=,
    // NORMAL=, [Estatística]), the services' texts without their codes; an
    // unknown mode word leaves `Modo` 0.
    TStatusNFCe ValidarStatusNFeParametros(const std::string& retorno);
    // "NORMAL", or "CONTINGENCIA" for a server CT-e in FS-DA, with the
    // environment label and FS-DA chosen and the reason group shown.
    std::string retornaModoCTe();
    // The emission type, reason and date of entry (none for a date of 0 or
    // less) of every active point of sale of the company, committed.
    void AtualizarTipoEmissaoPDVs(const std::string& TipoEmissao, TTipoConexao TipoConexao, double Codigo_Empresa,
                                  const std::string& Motivo_Contingencia, rtl::TDateTime Data_Contingencia);
    // One history row of the change per active on-line point of sale of the
    // company; the others' reason names the point of sale that changed it.
    void InserirLogTipoEmissao(double SequencialPDV, double TipoEmissao, double IdUsuario, double CodigoEmpresa,
                               const std::string& Motivo, const std::string& Usuario,
                               const std::string& ContingenciaForma, TTipoConexao TipoConexao);

protected:
    // The server's address and cookie set up when the screen has none yet.
    virtual void prepararServidorManager() = 0;
    // The manager-server screen URL-encodes the NFC-e mode it sends.
    bool FCodificaModoNFCe = false;

public:

    // ---- the CT-e's send checks, writers and result line, both screens (U_eDoc_Base_CTe.cpp) ----
    // Every CT-e emission form but normal (1) carries its contingency's date
    // and reason: the send asks for the reason, the screen shows its box.
    static bool FormaCTeComContingencia(int codigoModo) { return codigoModo != 1; }
    // "E" send or "R" resolve of the CT-e under key 1: none, not closed or
    // not in typing (processing), a carried NF-e not authorised (send), a
    // contingency form (`codigoModo` other than 1) without a reason: each
    // warns; false when one fails.
    bool verificaSelecaoEnvioCTes(const std::string& operacao, int codigoModo, const std::string& motivo);
    // One writer block with :ID_CTE bound; a failure raises `mensagem`, CR
    // and the database's message (the message alone when `mensagem` is empty).
    void GravaCTe(std::initializer_list<const char*> linhas, double id, const std::string& mensagem,
                  const std::function<void(db::TQuery&)>& parametros = nullptr);
    // FORMA_EMISSAO, and the contingency's date and reason for any form but
    // normal (1), else none; committed.
    void gravarFormaEmissaoCTeCom(double id_cte, int forma, const std::string& justificativa);
    // The situation writers of the CT-e, one committed block each; the
    // authorised one only for an "A" answer.
    void setarSituacaoCTeAutorizado(const U_KORVA::TRetornoManager& retorno);
    void setarSituacaoCTeDigitacao(double id_cte);
    // The steps of a send between marking the CT-e in processing and handing
    // it to the service: when one fails the service never saw it, so it goes
    // back to typing and the failure is raised again naming its number.
    void antesDoEnvioCTe(double id_cte, const std::string& numero, const std::function<void()>& passos);
    // The resolve of a CT-e without a key: it was never sent and there is
    // nothing to ask, so it goes back to typing; false when it has a key.
    bool resolverCTeSemChave(double id_cte, const std::string& chave);
    // How the checks name a CT-e: its key, or its number while it has none.
    static std::string identificacaoCTe(const std::string& chave, const std::string& numero);
    // Denied, with the denial's protocol number (an answer without one keeps
    // the number stored).
    void setarSituacaoCTeDenegado(double id_cte, const std::string& protocolo, const std::string& falha = {});
    // "CTe: n : Resultado: …", green when cancelled or in FS-DA processing,
    // else with the code: red for P, D, G, green for A, black otherwise.
    void exibirResultadoCTe(const U_KORVA::TRetornoManager& retorno);
    // The CT-e cancelled with its XML (an empty one keeps what is stored) and
    // date inside the replication mode; "R" (learnt from the server) also
    // books it through the CT-e package. Committed.
    void gravarCTeCancelado(double id_cte, const std::string& xml, const std::string& data, const std::string& tipo);
    // Each CT-e of `ctes` in the order the visible grid (trip or CT-e view)
    // shows its rows, located by its ID_CTE; `porCTe` gets the number.
    void percorrerCTesExibidos(db::TQuery& ctes, const std::function<void(const std::string& numero)>& porCTe);
    // Each document of `documentos` in the order `view` shows its rows,
    // located by its `id` field; `porDocumento` gets the row's `numero` as
    // shown. A row whose document is not in `documentos` is skipped.
    static void percorrerExibidos(vcl::TcxGridDBTableView* view, db::TQuery& documentos, const char* numero,
                                  const char* id, const std::function<void(const std::string& numero)>& porDocumento);
    // Each ticked row of `lista`, from its first, whose `id` the selection
    // `selecao` holds: an action works on the documents its check took, not
    // on ticked rows the grid's filter hides. `porLinha` finds `lista` on the row.
    static void percorrerSelecionados(db::TQuery& lista, db::TDataSet& selecao, const char* id,
                                      const std::function<void()>& porLinha);

    // Cargo-insurance endorsement
    // ---- the insurer's endorsement of CT-e, both screens (U_eDoc_Base_Averbacao.cpp) ----
    vcl::TcxButton* btnAverbarSeguroManual = nullptr;  // CT-e tab
    vcl::TcxButton* btnAverbarSeguro = nullptr;        // trip tab
    db::TQuery* Q_CtePendenteAverbacaoSeguro = nullptr;
    db::TQuery* Q_insereAverbacao = nullptr;
    db::TQuery* Q_ExcluiAverbacao = nullptr;
    void CriaComponentesAverbacao();
    // "Averbar Seguro": the visible tab's ticked CT-e (origin 0); failures
    // are logged by the run.
    void btnAverbarSeguroClick(rtl::TObject* Sender);
    // The CT-e of `CTes`, then the pending cancelled ones, endorsed; the
    // selection ticked again afterwards, also on a failure (logged red).
    void averbarCTesSelecionados(db::TQuery& CTes, int origem);
    // Key 1 and Q_CTeSelecionado set to the cancelled CT-e whose
    // endorsement cancellation is to be sent again.
    db::TQuery* selecionarCTeAverbacaoPendente();
    void averbarCTes(db::TQuery& CTes);
    // The outcome in CTE_SEGURO, the trip orders' insurance and the
    // carrying MDF-e's endorsement numbers (operacao 0 endorse, 1 cancel).
    void registrarAverbacaoCTe(double id_cte, uint8_t operacao, const U_AverbacaoSeguro::TXMLAverbacao& retorno);
    // What a screen does before endorsing after a send or cancellation.
    virtual void antesDaAverbacao(db::TQuery& CTes, int origem) {}
    // The CT-e cancellation `cancelar` on the selection, then (also when it
    // raised, which is raised again) the endorsement of that selection read again.
    void cancelarCTesEAverbar(const std::function<void()>& cancelar);

    // ---- (U_eDoc_Base_Banco.cpp) ----
    // The invoice's number, series and key read again into its row of the
    // active grid and into the current row of `q`; the screen repainted.
    void atualizarDadosNota(db::TQuery& q);

    // ---- the NFS-e through the document-manager server, both screens (U_eDoc_Base_NFSe.cpp) ----
    // The server's address ("http://host:port"), set with the client's login cookie.
    std::string ServerURL;
    // GET and POST through the screen's client, with ServerURL in front.
    std::string Get(const std::string& caminho);
    std::string Post(const std::string& caminho, const rtl::TStringList& campos);
    db::TQuery* Q_DadosImpressaoNFSe = nullptr;
    db::TQuery* Q_TagsNFSe = nullptr;         // every town but Calmara
    db::TQuery* Q_TagsNFSeCalmara = nullptr;  // the town Calmara's own layout
    db::TQuery* Q_ItensNFSeCalmara = nullptr;
    db::TQuery* Q_FaturaNFSe = nullptr;
    db::TQuery* Q_EmailNFSe = nullptr;  // the taker's "FA" addresses
    // The ticked rows of the NFS-e grid, in the grid's order, under key 1.
    db::TQuery* selecionarNFSe();
    // The RPS text of `nfse.id_nota` in the company's town layout, stored in ARQUIVO_TX2.
    void gerarNFSe(TNFe& nfse);
    // The screen's e-Doc printer as the RPS's printer line; a blank one is never written.
    void adicionarImpressoraTX2NFSe(TNFe& nfse);
    void enviarNFSeFacade(db::TQuery& Notas);
    // One batch of the selection; each answer line booked on its own (a
    // failing line red, the marks back, the next line read).
    void enviarLoteNFSe(db::TQuery& Notas);
    // The RPS the server already holds, read back by its number and series.
    std::string tratarNFSeJaExistente(const std::string& linha);
    void resolverNFSeFacade(db::TQuery& Notas);
    void resolverNFSe(db::TQuery& Notas);
    // Whether the answer's integration id is one of `notas`; otherwise a red
    // line, and the answer is to be booked on none.
    bool retornoDasNotasNFSe(const U_KORVA::TRetornoManager& retorno, const std::vector<double>& notas);
    bool nfseEncontrada(const std::string& retorno);
    std::string consultarNFSePorHandle(const std::string& handle);
    std::string consultarNFSePorIntegracao(const std::string& id);
    std::string consultarNFSePorNumero(const std::string& cnpj, const std::string& nrps, const std::string& serie);
    std::string buscarHandleNFSe(double id_nota_fiscal);
    void descartarNFSe(double id_nota_fiscal);
    // A consult line (nprotocolo, idintegracao, motivo, situacao, envemail,
    // email, dtCancelamento, dtAutorizacao, nrps, serie, nprotcanc) read by
    // the manager's document reader, its words and motives as the letters.
    void lerRetornoNFSe(const std::string& linha, U_KORVA::TRetornoManager& retorno);
    void aplicarRetornoNFSe(const U_KORVA::TRetornoManager& retorno);
    // The NFS-e tab has no service status: "Produção", "-", the box off;
    // nothing when the status button is off already.
    void atualizarStatusNFSe();
    // The same panel whatever the status button shows (it ends off).
    void semStatusNFSe();
    void carregarModoNormalNFSe();
    void verificaSelecaoReenviarEmailNFSe(db::TQuery& Notas);
    void gerenciaReenvioemailsNFSe(db::TQuery& Notas);
    void enviarEmailNFSe(int id_nota, const std::string& destinatario, const std::string& numero, double id_entidade);
    // Each screen's own steps: its send/resolve checks ("E" or "R"), what
    // follows the batch, the "A", "G" and "C" answers, and the connection
    // made ready before a request.
    virtual bool verificaSelecaoEnvioNFSe(const std::string& operacao, db::TQuery& Notas) = 0;
    virtual void depoisDoLoteNFSe(db::TQuery& Notas) = 0;
    virtual void gravarRetornoNFSe(const U_KORVA::TRetornoManager& retorno) = 0;
    virtual void conectarServidorNFSe() = 0;

protected:
    void CriaConsultasNFSe();
    std::string GetNFSe(const std::string& caminho);
    std::string PostNFSe(const std::string& caminho, const rtl::TStringList& campos);

public:
    // ---- paper invoices: printing on the category's layout, cancelling what was printed
    //      (U_eDoc_Base_Impressao.cpp) ----
    // The header and items of one invoice (:id_nota_fiscal) as the stored
    // layouts read them; the layout row of the category by its id.
    db::TQuery* Q_NotaFiscal = nullptr;
    db::TQuery* Q_ItemNota = nullptr;
    db::TQuery* ppQ_Reports = nullptr;
    rpt::TppDBPipeline* pp_Reports = nullptr;
    vcl::TcxButton* BtnCancelaIntegral = nullptr;
    vcl::TcxButton* btnDocumentosPy = nullptr;
    vcl::TcxButton* btnComprovantePy = nullptr;
    vcl::TPanel* PnlProtocolo = nullptr;
    // The report of the invoice printing now, replaced for every invoice.
    rpt::TppReport* CurrentReport = nullptr;
    // The stub list's logo, loaded once per screen before the list prints.
    rpt::TppImage* ppImage3 = nullptr;
    void ppRelatorioBeforePrint(rtl::TObject* Sender);
    void btnImprimeNotaClick(rtl::TObject* Sender);
    void BtnCancelaIntegralClick(rtl::TObject* Sender);
    void BtnCancelaFormularioClick(rtl::TObject* Sender);
    // Each selected invoice printed on its category's layout and marked
    // printed; nothing is raised, the grid is marked again at the end.
    void imprimirNotasLayout(db::TQuery& notas);
    // One to 50 invoices, all in typing.
    bool validarSelecaoImpressao();
    void CriaNovoReport();
    void criarPipelinesNota(double id_nota_fiscal);
    void removerPipelinesNota();
    // The 18 x 18 cm form made the current printer's paper.
    void AtribuiPropriedadesImpressora();
    // Situation 'A', "Impressa" for a paper invoice; committed.
    void setarNotaImpressa(double id_nota);
    void Q_NotaFiscalAfterScroll(db::TDataSet& DataSet);
    // 0 "Integral", 1 "Formulário": the screen's dialog, then each confirmed
    // invoice cancelled; nothing is raised.
    void cancelarImpressao(int pImprime);
    void habilitaControlesImpressao(bool habilitar, bool habilitarCasoException);
    // What each screen does its own way in the paper cancellation: its
    // selection check and cancellation loop, its dialog (created with the
    // print choice and the answers of an earlier run cleared, then released)
    // and whether the dialog confirmed.
    virtual void verificaSelecaoCancelamento(db::TQuery& Notas) = 0;
    virtual void gerenciaCancelamento(db::TQuery& Notas) = 0;
    virtual void abrirDialogoCancelamentoImpressao(int pImprime) = 0;
    virtual void liberarDialogoCancelamentoImpressao() = 0;
    virtual bool cancelamentoImpressaoConfirmado() = 0;

    // Document models and CT-e documents
    // The vehicles of the CT-e (:id_cte) the conference DACTE prints, with
    // their kind and rolling type as texts (U_eDoc_Base_Impressao.cpp).
    db::TQuery* Q_DacteTransportador = nullptr;
    // Before the vehicle band prints: the vehicles of the conference's
    // current CT-e (none when there is no current row).
    void ppDetailBand4BeforePrint(rtl::TObject* Sender);
    // The inbound invoice of each subcontracted carrier's letter the freight
    // letter print left in Q_CartaFrete/Q_CartaFreteImpressa: always for
    // a first print, for a reprint only while no inbound invoice names it.
    void geraNotaEntradaCartaFrete();
    // The company's commitment-term model printed for the loading lists of
    // the ticked invoices.
    void btnTermoCompromissoClick(rtl::TObject* Sender);
    void CriaComponentesModelos();
    // The slips of the sent invoices by the remittance type of the company's
    // default account: "SM" the slip run (a re-send when the current one has
    // a digitable line), "PM"/"PA"/"PG" the screen's service inclusion,
    // anything else nothing; failures logged in red (U_eDoc_Base_Boletos.cpp).
    void processarBoletosAposEnvio(db::TQuery& query);
    virtual void incluirBoletosServico() = 0;
    // How the slip run treats returns (origin "DE") of the company: -1 as any
    // invoice; 0 left out; 1 taken, the slip form viewing them.
    virtual int regraDevolucaoBoletos(double empresa) { return -1; }

    // Documentos
    // "Documentos": the slips to the service ("PM", "PA", "PG") or, on "SM",
    // the CT-e documents dialog on the CT-e and MDF-e tabs, else the
    // duplicatas, slips, return voucher, list report and pallet voucher of
    // the selected invoices; keys 7, 8 and 9 emptied and the controls back on
    // every path (U_eDoc_Base_BotaoDocumentos.cpp).
    void btnDocumentosClick(rtl::TObject* Sender);
    // "Certificados": the certificate dialog of each selected invoice.
    void BtnCertificadosClick(rtl::TObject* Sender);
    // Only authorised invoices or ones typed in contingency may print their documents.
    void verificaSelecaoAutorizada(db::TQuery& Notas);
    // The duplicata text by the business line and the Dovozeda orders.
    void EscolheSqlDuplicata();
    // By "imprime_duplicata": nothing, the standard report or the
    // customer's export; an unknown name warns and aborts.
    void ImprimeDuplicatas(TF_eDocImpressaoBoleto& boleto);
    // The situation checks' walk: the numbers of the offending rows refused
    // in one warning, an empty selection in another.
    void VerificaSituacoes(db::TQuery& q, const std::function<bool(db::TQuery&)>& ofende, const std::string& antes,
                           const std::string& depois, const std::string& vazio);
    void CriaBotaoDocumentos();
    // The tab whose documents go through the CT-e documents dialog.
    virtual bool abaDocumentosCTe() = 0;
    // Whether the slips are previewed; resposta 7 for only the digitable line.
    virtual bool confirmaBoletosDocumentos(int& resposta) {
        resposta = 6;
        return true;
    }
    // The form the screen's global variable holds, which the duplicata
    // exports take by the address of a component variable.
    virtual rtl::TComponent* formularioGlobal() = 0;

    // E-mail, export, facades and printing through the server
    // (U_eDoc_Base_Exportacao.cpp): what both screens share of them.
    // Where the per-document files (DANFE, DACTE, DAMDFE, XML, expedition
    // layouts) are written, ending with its separator: this process's own
    // folder, since they are named by the document and /tmp is shared by
    // every user of the machine.
    std::string GetNomeDiretorioTemp();
    // The action asked of the received document: "Exportar", "Imprimir" or "Visualizar".
    std::string vTipo;
    // The stored XML of a received document by its key.
    db::TQuery* Q_XMLMDeExportados = nullptr;
    vcl::TSaveDialog* SalvarXMLDFe = nullptr;
    vcl::TBrowseForFolderDialog* siSelecionaPasta = nullptr;
    // Opened from the inbound-invoice screen on an imported document.
    bool modoDFeImportado();
    // The received document's stored XML saved where the clerk chooses,
    // opened on its key; red in the log when there is none.
    void exportarDFeRecebido();
    // Only authorised or cancelled documents are exported or mailed; after
    // an authorisation the mail check is skipped.
    void verificaSelecaoExportaXml(db::TQuery& q);
    void verificaSelecaoExportaXMLCTe(db::TQuery& q);
    void verificaSelecaoReenviarEmail(db::TQuery& q, bool pEnviandoAposAutorizacao = false);
    void verificaSelecaoReenviarEmailCTe(db::TQuery& q, bool pEnviandoAposAutorizacao = false);
    // Every invoice in typing, or at least one cancelled.
    void verificaSelecaoObservacoes(db::TQuery& q);
    // "Observações": the first selected invoice's observations in the dialog.
    void observacoes(rtl::TObject* Sender);
    // The three outcomes of a print run.
    void MensagemImpressao(const std::string& recusados, bool impresso);
    // The conference report of the documents under key 5, refused for a
    // cancelled one without the band; the buttons off while it shows.
    void PreviewConferencia(db::TQuery& selecao, db::TQuery& conferencia, rpt::TppReport* relatorio,
                            bool canceladoDaConferencia);
    // "Danfe", "Dactes" ... and the time of the merge, ".pdf".
    static std::string NomeMesclado(const char* prefixo);
    void CriaComponentesExportacao();
    // The NFS-e tab shows and is the active one.
    bool abaNFSeAtiva();
    // The received document's `tipo` action ("Imprimir", "Visualizar") run
    // by `acao`; a failure goes red to the log.
    void acaoRecebido(const char* tipo, const std::function<void()>& acao);
    // `acao` run with its failure red in the log; an abort goes on.
    void registrandoFalha(const std::function<void()>& acao);
    // The PDF the document-manager server names for the request, downloaded
    // to `arquivo`; an error answer raises.
    void BaixaPdfManager(const std::string& caminho, const std::string& arquivo);
    // The server's NFS-e print of the row: its file address (`url`) or a
    // print on `impressora`.
    std::string EnderecoImpressaoNFSe(db::TQuery& q, bool url, const std::string& impressora);
    // The PDFs fetched for the current preview, merged when there are any.
    std::unique_ptr<rtl::TStringList> sDanfes;
    // A preview's walk that failed: its reason red in the log.
    void falhaPreview(const std::exception& e);
    // The previews' walks; `gerarPdf` writes the document's PDF into the file.
    // NF-e: key 5 takes what is not transmittable, the rest is fetched
    // (`nfse` on the NFS-e tab) and merged, then the conference.
    void previewNFeCom(const std::function<void()>& antes,
                       const std::function<void(db::TQuery&, bool nfse, const std::string& arquivo)>& gerarPdf);
    // NFS-e over the reopened NFS-e selection, without log lines; `antes`
    // runs once the selection is taken, before the walk.
    void previewNFSeCom(const std::function<void(db::TQuery&, const std::string& arquivo)>& gerarPdf,
                        const std::function<void()>& antes = nullptr);
    // CT-e: the ones not authorised, cancelled or in FS-DA to the conference
    // (key 25 the manual ones, else 5), the rest merged and opened.
    void previewCTeCom(const std::function<void(db::TQuery&, const std::string& arquivo)>& gerarPdf);
    // The cancelled NF-e with the band printed by the conference report.
    // False when printing them failed.
    bool imprimirConferenciaCanceladas(const std::vector<double>& cancelados);
    // "Inutiliza" on an NF-e or NFS-e tab: the voiding dialog of the kind.
    void abrirInutilizacaoEdoc(bool nfse);
    // What a screen prints with: each kind's print of one document, the
    // PDF of an NF-e (an NFS-e on its tab) and the step before the NF-e walk.
    struct TImpressaoDocumentos {
        bool abaCTe = false;
        std::function<void(db::TQuery&)> imprimirMDFe, imprimirCTe;
        std::function<void()> antesNFe;
        std::function<void(db::TQuery&, bool nfse, const std::string& arquivo)> pdfNFe;
        std::function<void(db::TQuery&, bool nfse)> imprimirNFe;
    };
    // "Imprime" on the tab showing: documents not authorised, cancelled (or
    // closed for an MDF-e) in normal emission skipped and named; NF-e in PDF
    // mode merged and printed, in printer mode one by one, the cancelled ones
    // with the band through the conference report.
    void imprimirDocumentos(const TImpressaoDocumentos& impressao);
    // Report logos, key copy and print preferences
    // (U_eDoc_Base_Logotipos.cpp, U_eDoc_Base_Preferencias.cpp; the NFS-e
    // conference beside its NF-e twin in U_eDoc_Base_Documentos.cpp)
    // One conference layout: the logo and the three titles in its header, a
    // group per invoice with its lines and instalments, the items below.
    struct TRelatorioConferencia {
        rpt::TppReport* relatorio = nullptr;
        rpt::TppImage* logo = nullptr;
        rpt::TppLabel* titulos[3] = {};
        rpt::TBand* grupo = nullptr;
        rpt::TBand* detalhe = nullptr;
        rpt::TppMemo* faturas = nullptr;
        rpt::TppMemo* itens = nullptr;
    };
    TRelatorioConferencia MontaRelatorioConferencia(const char* nome, const char* grupo, db::TQuery* q);
    // The NFS-e conference of the documents under key 5.
    db::TQuery* Q_DanfeConferenciaNFSe = nullptr;
    rpt::TppReport* RelatorioNFSe = nullptr;
    TRelatorioConferencia conferenciaNFSe;
    rpt::TBand* ppGroupHeaderBand9 = nullptr;
    rpt::TBand* ppDetailBand19 = nullptr;
    void ppGroupHeaderBand9BeforePrint(rtl::TObject* Sender);
    void ppDetailBand19BeforePrint(rtl::TObject* Sender);
    // The company logo, once per picture, of the voucher, pallet voucher,
    // conference DACTE (both) and NFS-e conference reports.
    rpt::TppImage* ppImage9 = nullptr;  // ValePallet
    rpt::TppImage* ppImage7 = nullptr;  // ppVoucher
    rpt::TppImage* ppImage5 = nullptr;  // RelatorioNFSe
    void ValePalletBeforePrint(rtl::TObject* Sender);
    void DacteConferenciaBeforePrint(rtl::TObject* Sender);
    void ppRCTBeforePrint(rtl::TObject* Sender);
    void RelatorioNFSeBeforePrint(rtl::TObject* Sender);
    void ppVoucherBeforePrint(rtl::TObject* Sender);
    // Each row's NFS-e mailed with the buttons off (on again in every case).
    void gerenciaEnvioemailsNFSe(db::TQuery& query);
    // The access keys of the NF-e and received-document tabs with their
    // "Copiar Chave Acesso" menu.
    vcl::TDBText* DBText4 = nullptr;
    vcl::TDBText* DBText18 = nullptr;
    vcl::TPopupMenu* ppChaveAcesso = nullptr;
    vcl::TMenuItem* CopiarChaveAcesso1 = nullptr;
    void CopiarChaveAcesso1Click(rtl::TObject* Sender);
    void CriaLogotiposChaveAcesso();
    // The user's print preference row (KORVA.USUARIO_PREFERENCIAS), open in
    // edit or insert state while the screen is shown; the user's entity kept.
    db::TUpdateSQL* UPD_UsuarioPreferencias = nullptr;
    db::TDataSource* DSUsuarioPreferencias = nullptr;
    double vIdEntidadeUsuario = 0;
    void carregarPreferenciasUsuario();
    // The row open for reading: the one the show loaded, else opened now.
    db::TQuery& preferenciasUsuario();
    void Q_UsuarioPreferenciasAfterInsert(db::TDataSet& DataSet);
    void Q_UsuarioPreferenciasAfterPost(db::TDataSet& DataSet);
    void CriaPreferenciasUsuario();

    // After sending: carrier e-mail, expedition files, monitoring, Supplier Pay
    // Expedition files in the customer's layout (U_eDoc_Base_Expedicao.cpp).
    // The customers' files of the given invoices that are authorised
    // (`selecionarNFe`'s columns); the others are passed over.
    void EnviaArquivosLayoutExpedicao(db::TQuery& Notas);
    // After a send or a resend from a loading list (its tab visible): the
    // carrier's e-mail and the customers' expedition files of the selection.
    void AvisaCargaDoRomaneio();
    // "Envia" of either screen, its buttons back: that follow-up, only when
    // the send ran; a send its checks refused sent nothing to tell of.
    void AvisaCargaAposEnvio(bool enviou);
    // One invoice's file from the layout's fields (`Q_LayoutArquivoCampos`),
    // handed to every billing address of the customer.
    void GeraArquivoLayoutExpedicao(db::TDataSet& Campos, const std::string& Documento, double CodigoEmpresa,
                                    const std::string& NomeDestinatario, double IdLayout, double IdNotaFiscal,
                                    double IdEntidadeDestino);
    // Kinds "F", "P", "T" and "I": one CR LF record per row of `Dados`.
    void GravaArquivoLayoutExpedicao(db::TQuery& Dados, const std::string& Tipo, double IdLayout,
                                     const std::string& NomeArquivo);
    // The values of a file, formatted by the database's number, date and text models.
    std::string FormataNumeroLayout(const std::string& Formato, double Valor);
    std::string FormataHoraLayout(const std::string& Valor, const std::string& Formato);
    std::string FormataTextoLayout(const std::string& Formato, const rtl::Variant& Valor);
    // The file queued as a notification with its attachment to `destinatario`.
    void EnviaArquivoExpedicaoEmail(const std::string& arquivo, const std::string& destinatario,
                                    double codigo_empresa, const std::string& nao_usado, const std::string& chave);
    // The customer's billing addresses, opened (the native screen also joins
    // the company's mail settings).
    virtual db::TQuery& emailsExpedicao(double id_entidade, double codigo_empresa) = 0;
    db::TQuery* Q_LayoutArquivoCampos = nullptr;
    db::TQuery* Q_VerificaLayoutExp = nullptr;
    db::TQuery* Q_LocalizaFormatoCampo = nullptr;
    int FcontrolaExibicaoMSGExpedicao = 0;
    bool vExisteAutoTexto = false;
    // Position, " - " and name of the column being written, for the failure line.
    std::string vCampoLayoutExpedicao;
    // The format text of the layout's field at `posicao`, read again each time; names the current field.
    std::string formatoCampoLayout(double IdLayout, int posicao, const std::string& nome);
    void CriaConsultasExpedicao();
    // A query of the form on "Data_Base" with its SQL lines.
    db::TQuery* ConsultaDoForm(const char* nome, std::initializer_list<const char*> linhas);
    // The carrier's e-mail of the selection's loading lists (U_eDoc_Base_Transportadora.cpp).
    void EnviarEmailTransportadora(db::TQuery& Notas);
    // One e-mail written to each of the carrier's addresses.
    void fecharEmailTransportadora(db::TQuery& Notas, double romaneio, double transportadora,
                                   const std::string& assunto, const std::string& mensagem,
                                   const std::vector<std::string>& chaves);
    void CriaConsultasTransportadora();
    // "Exporta Excel" of the loading-list tab: its grid to a spreadsheet.
    void btnExportaRomaneioExcelClick(rtl::TObject* Sender);
    db::TQuery* Q_Transportadora = nullptr;
    db::TQuery* qryAutoTexto = nullptr;
    db::TQuery* Q_DadosEmailTransp = nullptr;
    db::TQuery* Q_InserirNotificacao = nullptr;
    // The native screen attaches the current invoice's XML and DANFE to the
    // notification; the manager-server screen attaches nothing.
    std::function<void(double id_notificacao, db::TQuery& nota)> FAnexoTransportadora;
    // Trip monitoring and traceability of the loads of the invoices under key 1
    // (U_eDoc_Base_Integracoes.cpp).
    void BtnMonitoramentoClick(rtl::TObject* Sender);
    void EnviaViagensMonitoramento();
    // After NF-e are cancelled: cancels the monitored trips of loads left without approved notes.
    void atualizarMonitoramentoCancelamento();
    void CancelaViagensMonitoramento() { atualizarMonitoramentoCancelamento(); }
    void EnviaRomaneiosSafeTrace();
    // After a send: the trips (when `viagens`) and the traceability the company uses.
    void integrarViagensAposEnvio(bool viagens);
    void CriaConsultasIntegracoes();
    db::TQuery* Q_RomaneioEnvioXMLMonitoramento = nullptr;
    db::TQuery* Q_RomaneioXMLSafeTrace = nullptr;
    // Supplier Pay: the package's steps for the invoices under key 1 of
    // customers analysed by the service.
    void SupplierPayPreAutorizacao();
    void SupplierPayFaturamento();
    void SupplierPayBoletos();
    void SupplierPayCancelamento(double IdNotaFiscal);
    void CriaConsultasSupplierPay();
    db::TQuery* Q_SupplierPayClientes = nullptr;
    db::TQuery* Q_SupplierPayPreAutorizacao = nullptr;
    db::TQuery* Q_SupplierPayFaturamento = nullptr;
    db::TQuery* Q_SupplierPayBoletos = nullptr;
    db::TQuery* Q_SupplierPayCancelamento = nullptr;
    db::TQuery* Q_SupplierNotaCancelamento = nullptr;

    // CT-e pre-send checks and selection ticks
    // The vehicle and ICMS values the tax service would refuse, each error
    // red in the log (one empty red line before the first); false when any
    // was found. `numero_ou_chave` names the CT-e in the messages.
    bool validarTagsCTe(const std::string& numero_ou_chave, double id_cte);
    // Empty, or aligned on one of the 28 two-letter codes of the states.
    static bool ufValida(const std::string& uf);
    // Ticks of the trip and CT-e grids: the ticked CT-e under key 1 and the
    // buttons by the kind of the last one (U_eDoc_Base_Grades.cpp).
    void cxGridDBTViagemSelPropertiesEditValueChanged(rtl::TObject* Sender);
    void cxGridDBTCTeAvulsoSelPropertiesEditValueChanged(rtl::TObject* Sender);
    void habilitarBotoesCTeMarcados();
    // The access-key labels pop their menu where the mouse pressed them.
    void DBText4Click(rtl::TObject* Sender);
    void DBText4MouseDown(rtl::TObject* Sender, vcl::TMouseButton Button, vcl::TShiftState Shift, int X, int Y);
    void CriaMarcacoesCTe();
    int FPosicaoMouseX = 0;
    int FPosicaoMouseY = 0;

protected:
    void CriaComponentesImpressaoLayout();
    void CriaConsultasCTe();
    // One group per row of the query, opened for the CT-e: abre, the row's
    // lines, fecha; the query closed on every path.
    void GruposCTe(rtl::TStringList& l, db::TQuery& q, double id, const char* abre, const char* fecha);
    // The same with the query's parameter, the group chosen by the row and
    // `depois` run after each group.
    void GruposPorLinha(rtl::TStringList& l, db::TQuery& q, const char* parametro, double valor,
                        const std::function<U_eDoc_Comum::TGrupoTX2(db::TQuery&)>& grupo,
                        const std::function<void(db::TQuery&)>& depois = nullptr);

    bool FSemControle = false;
    double FEmitente_CTe = 0;
    std::string FSQLPlugBoleto;
    std::unique_ptr<db::TDatabase> FConexaoCupom;
};
