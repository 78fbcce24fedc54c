#pragma once
// The inbound-invoice workspace: the list of inbound invoices with its search
// bar, the queue of documents received from the tax service and the tab of
// CT-e from the cargo system; the owner of the one dataset through which
// every inbound-invoice header is read and written, with its record rules.
#include <memory>
#include <string>

#include "foundation/C_EntryGrid2.h"
#include "rtl/DateTime.h"
#include "rtl/Exception.h"
#include "rtl/Variant.h"
#include "vcl/Graphics.h"
#include "vcl/Keys.h"

namespace db {
class TDataSet;
class TDataSource;
class TQuery;
class TStoredProc;
class TUpdateSQL;
}  // namespace db
namespace rtl {
class TStringList;
}
namespace net {
class TIdHTTP;
}
namespace xmldom {
class TXMLDocument;
}
namespace procCTe_v200 {
class IXMLCteProc;
}
namespace U_KORVA {
struct TRetornoManager;
}
namespace vcl {
class TBrowseForFolderDialog;
class TCanvas;
class TCheckBox;
class TComboBox;
class TDBLookupComboBox;
class TEdit;
class TLabel;
class TMenuItem;
class TOpenDialog;
class TPageControl;
class TPrintDialog;
class TPanel;
class TProgressBar;
class TRichEdit;
class TSpeedButton;
class TTabSheet;
class TcxButton;
class TcxCustomEditProperties;
class TcxCustomGridRecord;
class TcxCustomGridTableView;
class TcxDateEdit;
class TcxEditRepository;
class TcxEditRepositoryButtonItem;
class TcxGrid;
class TcxGridColumn;
class TcxGridDBBandedColumn;
class TcxGridDBBandedTableView;
class TcxGridDBTableView;
class TcxGridLevel;
struct TcxGridTableDataCellViewInfo;
}  // namespace vcl
class INotaEntradaDetalhe;
class TF_Notas_Destinadas_Mde;

// The record with which the origin of a complement document is sought.
struct TRetornoNFOrigem {
    double codigo_empresa = 0;
    double sequencial_nota_entrada = 0;
    double cod_cli_for = 0;  // the supplier or customer code
    int devolucao = 0;       // the category's return flag
    double Nota_Entrada = 0;
    std::string Serie;
    double Nota_Complemento = 0;
    std::string Serie_Complemento;
};

class TF_Nota_Entrada_Novo : public TF_EntryGrid2 {
    VCL_CLASS(TF_Nota_Entrada_Novo, TF_EntryGrid2)
public:
    explicit TF_Nota_Entrada_Novo(rtl::TComponent* AOwner);

    // ---- toolbar and menu ------------------------------------------------------
    vcl::TSpeedButton* btnLocaliza = nullptr;
    vcl::TSpeedButton* BtneDoc = nullptr;
    vcl::TMenuItem* eDoc1 = nullptr;
    vcl::TMenuItem* ImportaXML1 = nullptr;

    // ---- search bar ------------------------------------------------------------
    vcl::TPanel* pnlPesquisa = nullptr;
    vcl::TLabel* lbEmpresa = nullptr;
    vcl::TDBLookupComboBox* Combo_Empresa = nullptr;
    vcl::TLabel* lbCampo = nullptr;
    vcl::TComboBox* ComboCampo = nullptr;
    vcl::TLabel* lbOperador = nullptr;
    vcl::TComboBox* ComboOperador = nullptr;
    vcl::TLabel* lbConteudo = nullptr;
    vcl::TEdit* Word_Search = nullptr;
    vcl::TSpeedButton* btnPesquisaEmitente = nullptr;
    vcl::TLabel* lbEmitente = nullptr;

    // ---- tabs ------------------------------------------------------------------
    vcl::TPageControl* pgPrincipal = nullptr;
    vcl::TTabSheet* tsNotasEntrada = nullptr;
    vcl::TTabSheet* tsImportacaoXML = nullptr;
    vcl::TTabSheet* tsMultiCte = nullptr;

    // The list tab.
    vcl::TPanel* pnlFiltroNotas = nullptr;
    vcl::TLabel* lbSituacao = nullptr;
    vcl::TCheckBox* CkbAbertas = nullptr;
    vcl::TCheckBox* CkbAdvertencia = nullptr;
    vcl::TCheckBox* CkbDivergentes = nullptr;
    vcl::TCheckBox* CkbCanceladas = nullptr;
    vcl::TCheckBox* CkbDenegadas = nullptr;
    vcl::TCheckBox* CkbFechadas = nullptr;
    vcl::TCheckBox* ChkAgAnalise = nullptr;
    vcl::TCheckBox* ChkAnalisado = nullptr;
    vcl::TLabel* lbPeriodoEntrada = nullptr;
    vcl::TcxDateEdit* DataInicialEd = nullptr;
    vcl::TcxDateEdit* DataFinalEd = nullptr;
    vcl::TSpeedButton* btn_ExportaExcelNotaEntrada = nullptr;
    vcl::TcxGrid* grd_NotasEntrada = nullptr;
    vcl::TcxGridDBBandedTableView* view_NotasEntrada = nullptr;
    vcl::TcxGridLevel* lvl_NotasEntrada = nullptr;
    vcl::TcxGridDBBandedColumn* view_NotasEntradaULTIMO_EVENTO = nullptr;
    vcl::TcxEditRepository* cxEditRepository1 = nullptr;
    vcl::TcxEditRepositoryButtonItem* cxEditRepository1ButtonItem1 = nullptr;

    // The received-document queue tab (its list and actions: the queue's own
    // screens).
    vcl::TPanel* pnlFiltroImportacao = nullptr;
    vcl::TLabel* lbPeriodoEmissao = nullptr;
    vcl::TcxDateEdit* cxDataInicial = nullptr;
    vcl::TcxDateEdit* cxDataFinal = nullptr;
    vcl::TCheckBox* cbExibiDocumentosImportacaoXmllgnorada = nullptr;
    vcl::TSpeedButton* btnIgnorarImportacao = nullptr;
    vcl::TSpeedButton* btnDesfazerIgnorarImportacao = nullptr;
    vcl::TSpeedButton* btnExportaExcel = nullptr;
    vcl::TSpeedButton* btnExportarXML = nullptr;
    vcl::TSpeedButton* btnArquivoRTM = nullptr;
    vcl::TSpeedButton* btnDadosXML = nullptr;
    vcl::TSpeedButton* b_SelecionarTodos = nullptr;
    vcl::TSpeedButton* b_DesmarcarTodos = nullptr;
    vcl::TSpeedButton* b_InverterSelecao = nullptr;
    vcl::TSpeedButton* btnImportarManual = nullptr;
    vcl::TSpeedButton* btnForcarDownloadXML = nullptr;
    vcl::TSpeedButton* b_mde = nullptr;
    vcl::TSpeedButton* b_importa_nota = nullptr;
    // The colour legend of the queue's rows.
    vcl::TLabel* lblLegendaPendente = nullptr;
    vcl::TLabel* lblLegendaManifestado = nullptr;
    vcl::TLabel* lblLegendaConfirmado = nullptr;
    vcl::TLabel* lblLegendaDesconhecimento = nullptr;
    vcl::TLabel* lblLegendaBaixadoAutomatico = nullptr;
    vcl::TLabel* lblLegendaBaixadoManual = nullptr;
    vcl::TcxGrid* grd_ImportacaoXml = nullptr;
    vcl::TcxGridDBBandedTableView* view_ImportacaoXml = nullptr;  // band "Emitente"
    vcl::TcxGridColumn* view_ImportacaoXmlCheck = nullptr;
    vcl::TcxGridColumn* view_ImportacaoXmlMdeDescricao = nullptr;
    vcl::TProgressBar* ProgressBar1 = nullptr;
    vcl::TcxGridLevel* lvl_ImportacaoXml = nullptr;
    vcl::TRichEdit* redtResultado = nullptr;

    // The cargo-system CT-e tab.
    vcl::TPanel* pnlFiltroMultiCte = nullptr;
    vcl::TLabel* lbPeriodoEmissaoMultiCTE = nullptr;
    vcl::TcxDateEdit* cxDataInicialMultiCTE = nullptr;
    vcl::TcxDateEdit* cxDataFinalMultiCTE = nullptr;
    vcl::TcxButton* btnPosicinarInconcistencia = nullptr;
    vcl::TcxButton* btnImportarMultiCTE = nullptr;
    vcl::TPanel* pnlGerandoNota = nullptr;  // shown while a CT-e is posted
    vcl::TcxGrid* grd_MultiCTE = nullptr;
    vcl::TcxGridDBBandedTableView* view_MultiCTE = nullptr;  // bands "Multi CTe" and "Nota Entrada"
    vcl::TcxGridLevel* lvl_MultiCTE = nullptr;

    // ---- datasets and helpers ----------------------------------------------------
    db::TQuery* Q_Nota_Entrada = nullptr;
    db::TDataSource* DS_Nota_Entrada = nullptr;
    db::TUpdateSQL* Upd_Nota_Entrada = nullptr;
    db::TQuery* Q_Empresa = nullptr;
    db::TDataSource* DSEmpresa = nullptr;
    db::TQuery* Q_NotaEntradaParametro = nullptr;
    db::TQuery* qryFluxoEntrada = nullptr;
    db::TQuery* Q_ConfigKorva = nullptr;
    db::TQuery* Q_BuscaNFOrigem = nullptr;
    db::TStoredProc* SP_DESCRICAO_SITUACAO_TELAS = nullptr;
    db::TQuery* Q_ParametrosEDoc = nullptr;
    db::TQuery* Q_ParametrosNFe = nullptr;  // the DANFE template of the company
    db::TQuery* Q_ImportaXML = nullptr;
    db::TDataSource* DS_ImportaXML = nullptr;
    db::TQuery* Q_MultiCTE = nullptr;
    db::TDataSource* DS_MultiCTE = nullptr;
    db::TQuery* Q_ParametroMultiCte = nullptr;  // the sales parameters of the cargo system's CT-e
    // The queue's checks, one parameter each.
    db::TQuery* qryImportaXMLValidaNota = nullptr;
    db::TQuery* qryImportaXMLValidaRetorno = nullptr;
    db::TQuery* qryImportaXMLValidaDownload = nullptr;
    db::TQuery* qryImportaXMLValidaMatriz = nullptr;
    db::TQuery* qryImportaXMLValidaArquivo = nullptr;
    db::TQuery* Q_VerificaXML = nullptr;
    db::TQuery* Q_ConsultaNota = nullptr;
    db::TQuery* Q_CNPJDestinatario = nullptr;
    vcl::TOpenDialog* OpenDialog1 = nullptr;
    vcl::TOpenDialog* dlgOpenXML = nullptr;
    vcl::TBrowseForFolderDialog* siSelecionaPasta = nullptr;
    net::TIdHTTP* IdHTTP1 = nullptr;
    std::shared_ptr<xmldom::TXMLDocument> XMLDocument1;
    // A queued CT-e as its binding reads it, while its version is asked.
    std::shared_ptr<procCTe_v200::IXMLCteProc> DocXMLCTe;

    // ---- state -----------------------------------------------------------------------
    bool vAtivaCadNotaEntrada = false;
    std::string SQLOriginalNotaEntrada;
    std::string SQLOriginalImportaXML;
    std::string SQLOriginalMultiCTE;
    std::string vFluxoEntrada;
    int utiliza_nfe = 0;
    int tipo_ambiente = 0;
    std::string vCalculoFaturamento;
    bool v_AprovacaoTituloPagar = false;
    bool vLimpaMemo = false;
    // Published like the import dialog's; no step of the workspace reads them.
    std::string Erro, MsgErro, CNPJDestinatario;
    void SetErro(const std::string& v) { Erro = v; }
    void SetMsgErro(const std::string& v) { MsgErro = v; }
    void SetCNPJDestinatario(const std::string& v) { CNPJDestinatario = v; }
    // A queued document whose processing must stop (only its summary is out).
    bool vAborta = false;
    // The entry category of the cargo-system CT-e being imported.
    double id_categoria_MultiCTe = 0;
    // The company of the queued document being turned into a note.
    rtl::Variant codEmpresa;
    // The queue row of that document (its marks of a cancel or a GTVe).
    double idFilaImportacao = 0;
    // The manual file being imported, as leEstruturaXML read it.
    struct TXMLManual {
        std::string Texto;  // the file's text, byte for byte
        std::string Especie;  // "NFe" or "CTe"
        std::string Chave, Serie, Numero, ValorTotal, CnpjEmitente, NomeEmitente;
        rtl::Variant Emissao;  // null when dhEmi cannot be read
        bool Valido = false;
    } XmlManual;
    bool vAtivaModoDesenvolvedor = false;
    // The XML store as configuraServidorXML set it up ("" until then).
    std::string ServerURL;
    std::string e_delimitador;
    // The title number of a contract-expense note right after its import.
    std::string v_numero_titulo;
    // The detail form and the import dialog this workspace created (nullptr
    // while their rooms have not registered them).
    INotaEntradaDetalhe* DetalheNovo = nullptr;
    vcl::TForm* DadosXMLNovo = nullptr;
    // The manifest's event dialog while b_mdeClick runs.
    TF_Notas_Destinadas_Mde* NotasDestinadasMde = nullptr;

    // ---- the screen (U_Nota_Entrada_Novo.cpp) ----------------------------------------
    void FormCreate(rtl::TObject* Sender);
    void FormShow(rtl::TObject* Sender);
    void FormClose(rtl::TObject* Sender, vcl::TCloseAction& Action);
    void FormDestroy(rtl::TObject* Sender);
    void B_NovoClick(rtl::TObject* Sender);
    void B_AlteraClick(rtl::TObject* Sender);
    void B_ExcluiClick(rtl::TObject* Sender);
    void view_NotasEntradaDblClick(rtl::TObject* Sender);
    void pgPrincipalChange(rtl::TObject* Sender);
    // The toolbar's state for the tab shown: the list's buttons only on the list tab.
    void BotoesDaAba();
    void Q_Nota_EntradaBeforeOpen(db::TDataSet& DataSet);
    void Q_Nota_EntradaAfterOpen(db::TDataSet& DataSet);
    void Q_Nota_EntradaAfterScroll(db::TDataSet& DataSet);
    void Q_ParametrosEDocBeforeOpen(db::TDataSet& DataSet);
    void view_NotasEntradaCustomDrawCell(vcl::TcxCustomGridTableView* Sender, vcl::TCanvas* ACanvas,
                                         vcl::TcxGridTableDataCellViewInfo* AViewInfo, bool& ADone);
    void view_NotasEntradaULTIMO_EVENTOGetProperties(vcl::TcxGridColumn* Sender, vcl::TcxCustomGridRecord* ARecord,
                                                     vcl::TcxCustomEditProperties*& AProperties);
    void cxEditRepository1ButtonItem1PropertiesButtonClick(rtl::TObject* Sender, int AButtonIndex);
    void BtneDocClick(rtl::TObject* Sender);
    void btn_ExportaExcelNotaEntradaClick(rtl::TObject* Sender);
    void btnExportaExcelClick(rtl::TObject* Sender);

    // ---- record rules of the header (U_Nota_Entrada_Novo_Regras.cpp) -------------------
    void Q_Nota_EntradaAfterInsert(db::TDataSet& DataSet);
    void Q_Nota_EntradaBeforePost(db::TDataSet& DataSet);
    void Q_Nota_EntradaAfterPost(db::TDataSet& DataSet);
    void Q_Nota_EntradaBeforeDelete(db::TDataSet& DataSet);
    TRetornoNFOrigem BuscaNFOrigem(const TRetornoNFOrigem& NF);
    bool ModeloEletronico();

    // ---- the search (U_Nota_Entrada_Novo_Pesquisa.cpp) ---------------------------------
    void btnLocalizaClick(rtl::TObject* Sender);
    void ComboCampoCloseUp(rtl::TObject* Sender);
    void ComboOperadorCloseUp(rtl::TObject* Sender);
    void Combo_EmpresaCloseUp(rtl::TObject* Sender);
    void Word_SearchChange(rtl::TObject* Sender);
    void Word_SearchExit(rtl::TObject* Sender);
    void Word_SearchKeyDown(rtl::TObject* Sender, vcl::Word& Key, vcl::TShiftState Shift);
    void btnPesquisaEmitenteClick(rtl::TObject* Sender);
    void btnPosicinarInconcistenciaClick(rtl::TObject* Sender);

    // ---- XML export (U_Nota_Entrada_Novo_Exportacao.cpp) --------------------------------
    void btnExportarXMLClick(rtl::TObject* Sender);
    void btnArquivoRTMClick(rtl::TObject* Sender);
    // The DANFE/DACTE of the checked queue rows as PDF files in a folder the
    // user picks, zipped when there are several.
    void ExportaDanfeDacte();
    void btnDadosXMLClick(rtl::TObject* Sender);

    // ---- the received-document queue (U_Nota_Entrada_Novo_ImportacaoXML.cpp) -------------
    void adicionaResultado(const std::string& texto, vcl::TColor cor, vcl::TFontStyles estilo);
    // The XML store's client of the workspace, as the import dialog sets its
    // own up; every missing parameter is listed in red before it raises.
    void configuraServidorXML();
    void marcaSelecao(int valor);
    void inverteSelecao();
    int contaSelecionadas();
    int contaSelecionadasAutorizadas();
    void validaEspecieSelecionada(const std::string& especie);
    void btnIgnorarImportacaoClick(rtl::TObject* Sender);
    void btnDesfazerIgnorarImportacaoClick(rtl::TObject* Sender);
    void btnImportarManualClick(rtl::TObject* Sender);
    void leEstruturaXML(const std::string& arquivo);
    void insereXMLManual();
    std::string retornaCNPJTomador(const std::string& xml, const std::string& especie);
    std::string proximoValorSequence(const std::string& nome);
    void btnForcarDownloadXMLClick(rtl::TObject* Sender);
    void view_ImportacaoXmlCustomDrawCell(vcl::TcxCustomGridTableView* Sender, vcl::TCanvas* ACanvas,
                                          vcl::TcxGridTableDataCellViewInfo* AViewInfo, bool& ADone);
    void Q_ImportaXMLBeforeOpen(db::TDataSet& DataSet);
    void view_ImportacaoXmlCheckEditValueChanged(rtl::TObject* Sender);
    void view_ImportacaoXmlMdeDescricaoGetProperties(vcl::TcxGridColumn* Sender, vcl::TcxCustomGridRecord* ARecord,
                                                     vcl::TcxCustomEditProperties*& AProperties);
    void cbExibiDocumentosImportacaoXmllgnoradaClick(rtl::TObject* Sender);
    void b_SelecionarTodosClick(rtl::TObject* Sender);
    void b_DesmarcarTodosClick(rtl::TObject* Sender);
    void b_InverterSelecaoClick(rtl::TObject* Sender);
    void b_importa_notaClick(rtl::TObject* Sender);
    void importaDocumentoFila(const rtl::Variant& codigoEmpresa, const std::string& chave, const std::string& especie,
                              const std::string& documento);
    std::string retornaVersaoXML(const rtl::TStringList& xml, const std::string& especie);
    // The V3 screen it created and loaded (also the module-wide one).
    vcl::TForm* carregaCTeV3(const rtl::TStringList& xml, const std::string& especie);

    // ---- recipient manifest (U_Nota_Entrada_Novo_Manifesto.cpp) -------------------------
    void b_mdeClick(rtl::TObject* Sender);
    void enviaManifesto(const std::string& especie);

    // ---- cargo-system CT-e (U_Nota_Entrada_Novo_MultiCte.cpp) ---------------------------
    void btnImportarMultiCTEClick(rtl::TObject* Sender);
    void importaMultiCTeSelecionado(const rtl::Variant& codigoEmpresa, const std::string& chave,
                                    const std::string& numero);
    void GravaLogErroMultiCTE(int FProtocoloIntegracao, const std::string& FMessage);
    void NotificarErroMultiCTE(rtl::TObject* Sender, const rtl::Exception& E);
    void view_MultiCTEDblClick(rtl::TObject* Sender);

    // ---- the prints of the current invoice (U_Nota_Entrada_Novo_Impressao.cpp) ----------
    vcl::TSpeedButton* b_imprime_nota = nullptr;  // the invoice's fiscal print
    vcl::TSpeedButton* BtnImprime1 = nullptr;     // the single-invoice report
    vcl::TSpeedButton* b_recibo = nullptr;        // the materials receipt
    vcl::TPrintDialog* PrintDialog1 = nullptr;    // the receipt's printer and copies
    void b_reciboClick(rtl::TObject* Sender);
    void BtnImprime1Click(rtl::TObject* Sender);
    void b_imprime_notaClick(rtl::TObject* Sender);

    // The company the search bar shows: 0 for "<Todas>".
    double EmpresaCombo() const;

private:
    // The print buttons with their handlers (U_Nota_Entrada_Novo_Impressao.cpp).
    void CriaBotoesImpressao();
    // The fiscal print of the current invoice, once its print dialog saved it.
    void ImprimeNota();
    // The queue's steps (U_Nota_Entrada_Novo_ImportacaoXML.cpp).
    void MarcaIgnorarImportacao(int valor, const std::string& pergunta);
    void PesquisaFilaMantendoLog();
    // The content and schema of the last docZip of a distribution answer
    // (parsed without DTD); empty when it has none.
    struct TDocZip {
        std::string Conteudo, Esquema;
        bool Existe = false;
    };
    static TDocZip UltimoDocZip(const std::string& resposta, bool nfe);
    // The document's situation as the tax service now tells it.
    U_KORVA::TRetornoManager ConsultaSituacaoFila(const std::string& chave, const std::string& especie);
    // The selected company's tax number as its row holds it.
    std::string CnpjEmpresaSelecionada();
    // That company's tax number as its row holds it; empty without one.
    std::string CnpjDaEmpresa(const rtl::Variant& Empresa);
    // The record rules' steps (U_Nota_Entrada_Novo_Regras.cpp).
    struct TEstadoGravacao;
    void RegraChaveRecusada(db::TDataSet& d);
    void RegraSerieProdutor(db::TDataSet& d);
    void RegraParteInformada(db::TDataSet& d);
    void RegraDuplicidade(db::TDataSet& d);
    void RegraPartesInativas(db::TDataSet& d);
    void RegraModeloDocumento(db::TDataSet& d);
    void RegraCategoriaFornecedor(db::TDataSet& d, bool inserindo);
    void RegraDocumentoEletronico(db::TDataSet& d);
    void RegraComplementoDeSi(db::TDataSet& d);
    void RegraDatasOrdemCompra(db::TDataSet& d);
    void RegraOrigemDevolucao(db::TDataSet& d, bool inserindo);
    void RegraRecepcaoFluxo(db::TDataSet& d, TEstadoGravacao& e);
    void RegraContaObjetoCusto(db::TDataSet& d);
    void RegraOrigemComplemento(db::TDataSet& d, TEstadoGravacao& e);
    void RegraTravaNumeracao(db::TDataSet& d, bool inserindo);
    void RegraNotaPropriaCancelada(db::TDataSet& d);
    void RegraNumeroProprio(db::TDataSet& d, const TEstadoGravacao& e, bool inserindo);
    void RegraOrdensAnimais(const TEstadoGravacao& e);
    void RegraTimbrado(db::TDataSet& d);
    void RegraParcelaContrato(db::TDataSet& d);
    void RegraPermissaoCategoria(db::TDataSet& d, TEstadoGravacao& e);
    void RegraDataRecepcao(db::TDataSet& d, const TEstadoGravacao& e);
    void RegraMunicipiosFrete(db::TDataSet& d, bool inserindo);
    void RegraBensFrota(db::TDataSet& d, const TEstadoGravacao& e);
    // The search of each tab (U_Nota_Entrada_Novo_Pesquisa.cpp).
    void PesquisaNotas(const std::string& condicao, const rtl::Variant& valor, bool porChave);
    // The list's columns fitted to what it shows now.
    void AjustaColunasNotas();
    void PesquisaFila(db::TQuery* q, const std::string& designada, const std::string& condicao,
                      const rtl::Variant& valor, bool porChave, bool comSender, bool importacao);
};

extern TF_Nota_Entrada_Novo* F_Nota_Entrada_Novo;

namespace U_Nota_Entrada_Novo {

// The state's tax-service code ("select codigo_orgao_sefaz from
// korva_mat.estado where uf = :puf"); "" when no state matches.
std::string RetornaCodigoOrgaoSefaz(const std::string& UF);
// The state of a tax-service code; "" when none matches.
std::string RetornaUFOrgaoSefaz(int Codigo);
// The characters 0 to 9 of the text, in order.
std::string SoNumeros(const std::string& Texto);

// The workspace shown as a screen of its own (the module's screen export):
// created, shown modally and released.
void Abre();

}  // namespace U_Nota_Entrada_Novo
