#pragma once
// The native fiscal-document manager: the company's NF-e, CT-e and MDF-e go
// through the fiscal-document components. This header holds the whole
// screen; its areas grow by topic sources (U_eDoc_Nativo_<Area>.cpp).
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "fiscal/U_eDoc_Base.h"
#include "foundation/XmlParaExportar.h"
#include "rtl/DateTime.h"

namespace db {
class TDatabase;
class TDataSet;
}
namespace edoc {
class TspdComponente;
class TspdNFe;
class TspdNFCe;
class TspdCTe;
class TspdMDFe;
}  // namespace edoc
namespace net {
class TIdHTTP;
}
namespace rpt {
class TppBDEPipeline;
class TppReport;
}  // namespace rpt
namespace vcl {
class TBrowseForFolderDialog;
class TSaveDialog;
// CT-e pre-send checks and selection ticks
class TCanvas;
class TcxCustomGridTableView;
class TcxGridColumn;
class TImageList;
struct TcxGridTableDataCellViewInfo;
}  // namespace vcl
class TF_eDocImpressaoBoleto;

// The manager unit's state: "1" when a cancellation selection holds an
// outbound invoice; the answers of the cancellation dialog.
namespace U_eDoc_Nativo {
extern std::string vExisteNotaSaidaSelecionada;
extern std::string vJustificativaCancelamento;
extern int vReimprimeCancelamento;
extern std::string vMotivoCancelamentoEscolhido;
extern int vRecepcaoFisicaCancelamento;
extern int vPedidoDestinoCancelamento;
extern bool vCancelarConfirmado;
extern bool vVariosDocumentosComLeitor;
// Once a cancellation run is over its answers go: an NF-e a later send or
// resolve finds cancelled is cancelled in the database without any.
void esquecerRespostasCancelamento();
// The billing-date check of one invoice against the control table; an
// error dialog and a silent abort when it does not pass.
using U_eDoc_Comum::validarDataFaturamento;
}  // namespace U_eDoc_Nativo

class TF_eDoc_Nativo : public TF_eDoc_Base {
    VCL_CLASS(TF_eDoc_Nativo, TF_eDoc_Base)
public:
    // A coupon's CF-e send does not act on this screen (U_eDoc_Nativo_CFe.cpp).
    U_KORVA::TRetornoManager EnviarCFeSAT(double id_Cupom, vcl::TRxDBRichEdit* mmFita,
                                          const TFormaEmissao& FormaEmissaoSelecionada,
                                          TTipoEnvioNFCe TipoEnvio) override;

protected:
    bool fechaFitaAposAvisoCFe() const override;

public:
    // Cancellation, voiding and undo billing
    // (U_eDoc_Nativo_Cancelamento.cpp, U_eDoc_Nativo_Desfazer.cpp)
    db::TQuery* Q_cancelamento = nullptr;
    db::TQuery* Q_CancelamentoCTe = nullptr;
    void btnCancelaClick(rtl::TObject* Sender);
    void btnInutilizaClick(rtl::TObject* Sender);
    void btnDesfazerClick(rtl::TObject* Sender);
    void cancelarFacade();
    // The cancellation dialog's callback: its answers into the unit's
    // cancellation data.
    void InformacoesDoCancelamento(rtl::TObject* Sender);
    void gerenciaCancelamento(db::TQuery& q) override;
    void gerenciaCancelamentoCTe(db::TQuery& q);
    // The paper cancellation's dialog: the component-mode one, answering
    // through InformacoesDoCancelamento.
    void abrirDialogoCancelamentoImpressao(int pImprime) override;
    void liberarDialogoCancelamentoImpressao() override;
    bool cancelamentoImpressaoConfirmado() override;
    void cancelarNFe(double id_nota_fiscal);
    void cancelarCTe(double id_cte);
    // A note of a company without NF-e (utiliza_nfe 0), cancelled in the database.
    void cancelarNotaSemNFe(double id_nota_fiscal);
    void cancelarNotaImpressa(double id_nota_fiscal) { cancelarNotaSemNFe(id_nota_fiscal); }
    void setarSituacaoNFeCancelada(const std::string& protocoloCancelamento, const std::string& dataCancelamento,
                                   const std::string& xmlCancelamento, double id_nota_fiscal);
    void dadosCancelamento(const std::string& justificativa, const std::string& motivo, int reimprime,
                           int id_recepcao_produto, int sequencial_pedido_destino, bool cancelamento_nota);
    U_KORVA::TRetornoManager validaRetornoCancelamento(const U_KORVA::TRetornoManager& retorno,
                                                       const std::string& chave_acesso, double id_nota);
    // The buyer-payment cancellation of a cancelled NF-e at Supplier Pay.
    void cancelarSupplierPay(double id_nota_fiscal) { SupplierPayCancelamento(id_nota_fiscal); }
    void inutilizarFacade();
    U_KORVA::TRetornoManager InutilizarNFe(const std::string& aAno, const std::string& aCNPJCPF,
                                           const std::string& aModelo, const std::string& aSerie,
                                           const std::string& aNFIni, const std::string& aNFFin,
                                           const std::string& aJustificativa);
    // Stops the undo unless every selected document may be undone.
    void verificaSelecaoFaturamento(db::TQuery& q) { verificaSelecaoFaturamentoAba(q, abaCTeAtiva()); }

private:
    void CriaComponentesCancelamento();

public:
    explicit TF_eDoc_Nativo(rtl::TComponent* AOwner);
    ~TF_eDoc_Nativo() override;

    // ---- fiscal-document components (set up by the factory) -----------------------
    edoc::TspdNFe* spdNFe = nullptr;
    edoc::TspdCTe* spdCTe = nullptr;
    edoc::TspdMDFe* spdMDFe = nullptr;
    // Made for an NFC-e when the screen opens one.
    std::unique_ptr<edoc::TspdNFCe> spdNFCe;

    // ---- printers --------------------------------------------------------------------
    vcl::TComboBox* cmbImpressoras = nullptr;
    vcl::TLabel* lblImpressoras = nullptr;

    // ---- public state ----------------------------------------------------------------
    bool exceptionStandBy = false;
    std::string texto1, texto2, texto3;
    std::string Extenso;
    double Emitente_CTe() const { return FEmitente_CTe; }

    // ---- IImplementsEdoc --------------------------------------------------------------
    void gerenciarRomaneio() override;
    void gerenciarCTe() override;
    void gerenciarMDFe() override;
    void gerenciarViagem() override;
    void gerenciarNFSe(int id_nota_fiscal) override;
    void gerenciarOrdemCompra(int id_ordem_compra) override;
    TNFe gerenciarNFe(int id_nota_fiscal) override;
    void fncSetEmitenteCTe(double pEmitente) override;

    // ---- frame ---------------------------------------------------------------------------
    void FormCreate(rtl::TObject* Sender);
    // Reopens Q_Parametros for the company of the documents on screen.
    void abrirParametros();
    void selecionarImpressora();
    void gravarImpressora();
    // The printer chosen when the box's list closes.
    void cmbImpressorasCloseUp(rtl::TObject*) { gravarImpressora(); }
    void atualizarStatusServico();
    void TimerStandByTimer(rtl::TObject* Sender);
    // The TX2 field lines of the query's current row (U_eDoc_Nativo_TX2.cpp).
    void gerarTags(rtl::TStringList& lista, db::TQuery& query);

    // ---- start-up, status and emission modes (U_eDoc_Nativo_Modos.cpp) -------------------
    vcl::TLabel* Label22 = nullptr;  // caption of the SVC status line
    vcl::TcxButton* BtnMonitoramento = nullptr;
    vcl::TcxButton* btnGerarBoleto = nullptr;
    void FormShow(rtl::TObject* Sender);
    void btnAtualizaStatusClick(rtl::TObject* Sender);
    // The close-up of the mode box: the base's refusal and question, then the
    // mode applied on Yes.
    void comboModoCloseUpNativo(rtl::TObject* Sender);
    // ---- tab switching (U_eDoc_Nativo_Abas.cpp) ------------------------------------------------
    void PageControl1Change(rtl::TObject* Sender) override;
    // Buttons, label, parameters and mode box of the tab now shown; the trip
    // tab reloaded for the loading list that fed it.
    void ajustarBotoesAba();
    // The mode box at its first item, "Normal", and the tab's component with it.
    void mostrarModoNormal(const edoc::TspdComponente& componente);
    // "Preview" at the label, "Imprime" 5 pixels after it when it shows.
    void posicionarBotoesImpressao(int esquerda) override;
    // Tabs, trip, freight letter, receipts
    int& contadorDacteConferencia() override { return vContadorDacteConferencia; }

    void carregarModosNFe();
    void carregarModosCTe();
    void carregarModoNormal();
    void retornarFormaEmissao(TFormaEmissao& forma);
    void formaEmissaoNFeEscolhida(TFormaEmissao& forma) override { retornarFormaEmissao(forma); }
    // Leaves the record as it is for a text the CT-e list does not offer.
    void retornarFormaEmissaoCTe(TFormaEmissao& forma);
    std::string retornarMotivoContingencia() { return motivoContingencia(); }
    // The components' modes by the words of the mode lists, in any case;
    // any other word keeps the mode, and a failure is shown, never raised
    // (U_eDoc_Nativo_Modos.cpp). The MDF-e's words are "NORMAL" and "CONTINGENCIA".
    void alterarModoEmissaoNFe(const std::string& modo);
    void alterarModoEmissaoCTe(const std::string& modo);
    void alterarModoMDFe(const std::string& modo);
    void alterarModoFacade();
    void atualizarStatusFacade();
    void atualizarStatusCTe();
    void setarFormaEmissao(int id_nota, int forma_emissao, const std::string& justificativa);
    void gravarFormaEmissaoNFe(TNFe& nfe);
    void consultarStatusNFe();
    void consultarStatusCTe();
    void consultarStatusMDFe();
    void consultarStatusNFCe();
    void habilitaBotoes(bool habilitar, bool manterAuxiliares) override;
    bool abaCTeAtiva();
    double retornarTipoDocumento(double id_nota);
    // The EPEC watch (U_eDoc_Nativo_Modos.cpp).

    // ---- selection checks (U_eDoc_Nativo_Selecao.cpp) -------------------------------------
    void verificaSelecaoCancelamento(db::TQuery& q) override;
    void verificaSelecaoCancelamentoCTe(db::TQuery& q);
    bool verificaSelecaoEnvio(const std::string& operacao);

    // ---- database writers and lookups (U_eDoc_Nativo_Banco.cpp) ---------------------------
    // The database side of a cancellation with the unit's dialog answers.
    void cancelarNFeBanco(int id_nota_fiscal, rtl::TDateTime data_cancelamento);
    void cancelarCTeBanco(int id_cte, const std::string& data_cancelamento) {
        cancelarCTeBancoCom(id_cte, data_cancelamento, U_eDoc_Nativo::vJustificativaCancelamento);
    }
    bool possuiRecebimentoCTe(double id_cte) { return possuiTituloRecebidoCTe(id_cte); }
    short geraDocSemValidadeFiscal(int id_nota_fiscal) { return geraDocumentoSemValidadeFiscal(id_nota_fiscal); }
    bool VerificaChaveAdquirentePendente(int SequencialRomaneio);
    void Q_ParametrosAfterOpen(db::TDataSet& DataSet);
    std::string Caminho_Logo;
    std::string Caminho_RTM;

    // ---- certificate (U_eDoc_Nativo_Certificado.cpp) --------------------------------------
    // The expiry the kind's component reads from the company's certificate.
    std::string DataVencimentoCertificado(const std::string& tipo) override;
    std::string TextoFalhaCertificado() override;

    // ---- the NFC-e component's environment for the shared payment groups ------------------
    // (the manager server's, on the point of sale's road without one)
    std::string AmbienteServicoNFCe() override;
    // The company's manager server, for the modes it keeps, when not yet set.
    void prepararServidorManager() override;

    // ---- load tab (U_eDoc_Nativo_Romaneio.cpp) --------------------------------------------
    // The grid comes back to its row after the check.
    void verificarDataFaturamentoRomaneio() { validarDatasFaturamentoRomaneio(true); }
    void btnGerarBoletoClick(rtl::TObject* Sender);
    void exportarXmlMDFe(const std::string& chave, const std::string& pasta, const std::string& xml,
                         const std::string& numero);
    // Sets SEL 1 again on each given invoice in the active list.

    static constexpr const char* kArquivoConfigNFe = "nfeConfig.ini";
    static constexpr const char* kArquivoEDoc = "eDOC.ini";

    // Whether the creation handler stopped (a settings value it could not read).
    bool FalhouCriacao() const { return FFalhouCriacao; }

    int FIntervaloConsultaSefaz = 5000;
    int FNumeroTentativas = 2;
    std::string FNomeImpressora;

private:
    // The status query of a component into a label: "Serviço em operação" for
    // 107, else the answer's reason; a failure becomes the label's text.
    // Returns whether the service answered 107.
    bool StatusNoRotulo(vcl::TLabel* rotulo, const std::function<std::string()>& consulta);
    // The components, queries and events of the topic areas.
    void CriaComponentesModos();
    // The mode box, the service status, the reason group and the environment
    // label of the NF-e (or NFC-e) on screen.
    void IndicadoresModo();

    bool FIs_NFCe = false;
    bool FFalhouCriacao = false;

    // Sending, receipts, TX2 and mail
public:

    // Sending, receipt, resolve, mail and export
public:
    // ---- NF-e sending, receipt and resolve (U_eDoc_Nativo_Envio.cpp) -------------------------
    // The wait before the first receipt query of an asynchronous batch.
    int FEsperaPrimeiraConsulta = 5000;
    void btnEnviaClick(rtl::TObject* Sender);
    void btnResolveClick(rtl::TObject* Sender);
    // The checked selection sent and the steps after it; false when the
    // checks refused it and nothing was sent.
    bool enviarNFeFacade(db::TQuery& query);
    // Builds, sends and records one batch of the query's NF-e.
    void enviarLoteNFe(db::TQuery& query, U_KORVA::TRetornoManager& retorno);
    // Sends one NF-e by itself (an EPEC-registered NF-e to be transmitted).
    void enviarNFe(double id, U_KORVA::TRetornoManager& retorno);
    // The receipt of a batch the tax service took, and why it could not be read.
    struct TConsultaRecibo {
        U_KORVA::TRetornoRecibo recibo;
        std::string falha;  // the last query's failure, "" when it answered
    };
    // Stores the batch's receipt number in each of its NF-e, then asks for
    // the receipt: once at once, or (`aguardar`) after the first wait and
    // again while it is not processed. A failed query counts as an attempt.
    TConsultaRecibo consultarReciboLote(const std::vector<double>& notas, const std::string& numero, int quantidade,
                                        bool aguardar);
    // A receipt not processed: its failure in red, its reason in `cor`.
    void exibirReciboPendente(const TConsultaRecibo& consulta, vcl::TColor cor);
    void resolverNFeFacade(db::TQuery& query) override;
    // While a loading list's send runs, which captures the card transactions
    // and bills at Supplier Pay itself: a resolve its synchronous answer
    // starts leaves them alone, so that no transaction is captured twice and
    // no invoice billed twice.
    bool FCapturaNoEnvio = false;
    // While a send runs, which takes its authorised invoices through the
    // bank-slip step itself: the resolve its synchronous answer starts
    // leaves them to it, so that no slip is generated, mailed or printed twice.
    bool FBoletosNoEnvio = false;
    // Marks, while it lives, the steps after the authorisation as the running
    // send's own; the marks before it come back when it ends.
    class TPassosDoEnvio {
    public:
        TPassosDoEnvio(TF_eDoc_Nativo& tela, bool captura)
            : tela_(tela), captura_(tela.FCapturaNoEnvio), boletos_(tela.FBoletosNoEnvio) {
            tela.FCapturaNoEnvio = captura;
            tela.FBoletosNoEnvio = true;
        }
        ~TPassosDoEnvio() {
            tela_.FCapturaNoEnvio = captura_;
            tela_.FBoletosNoEnvio = boletos_;
        }
        TPassosDoEnvio(const TPassosDoEnvio&) = delete;
        TPassosDoEnvio& operator=(const TPassosDoEnvio&) = delete;

    private:
        TF_eDoc_Nativo& tela_;
        const bool captura_, boletos_;
    };
    // `consultada`: `entrada` is the status query's answer, not the NF-e's own
    // protocol of a receipt.
    void resolverNFe(double id, const std::string& chave, U_KORVA::TRetornoManager& retorno,
                     U_KORVA::TRetornoManager& entrada, bool consultada);
    void consultarSituacaoNFe(const std::string& chave, U_KORVA::TRetornoManager& retorno, double id);
    // The status query of the resolve, said in the log.
    U_KORVA::TRetornoManager consultarNFe(const std::string& chave, double id);
    void tratarRetornoNFe(double id, const U_KORVA::TRetornoManager& protocolo, U_KORVA::TRetornoManager& retorno,
                          const std::string& modo);
    void montarRetornoNFe(const U_KORVA::TRetornoManager& entrada, U_KORVA::TRetornoManager& retorno, double id);
    void atualizarSituacaoNFe(const U_KORVA::TRetornoManager& retorno, bool reenviar);
    // The writers: one committed block each.
    void setarNFeAutorizada(const std::string& protocolo, const std::string& data, const std::string& situacao,
                            double id);
    void gravarReciboNFe(double id, const std::string& recibo);
    void gravarXMLNFe(double id, const std::string& xml);
    std::string descricaoSituacaoNFe(const std::string& situacao);

    // ---- e-mail of documents and XML export (U_eDoc_Nativo_Email.cpp) -------------------------
    db::TQuery* Q_email = nullptr;
    void enviarEmailNFe(const std::string& chave, bool mostrarLog, const rtl::TStringList& xml, int codigoEmpresa,
                        const std::string& nomeDestinatario, const std::string& numeroDocumento, double idEntidade);
    void exportarXML(const std::string& chave, const std::string& pasta, double id_nota_fiscal);
    // The documents an export could not write (no stored XML).
    U_XmlParaExportar::TSemXml exportacaoSemXml_;
    void reenviarEmailFacade();
    // The selection's mails; after an authorisation only the authorised
    // ones, without progress lines.
    void gerenciaReenvioemails(db::TQuery& query, bool pEnviandoAposAutorizacao);
    void gerenciaReenvioEmailsCte(db::TQuery& query, bool pEnviandoAposAutorizacao);
    void enviarEmailCTe(const std::string& chave, bool mostrarLog, const rtl::TStringList& xml, int codigoEmpresa,
                        const std::string& nome, const std::string& numero, double idEntidade);
    void exportarXmlFacade();
    void gerenciaExportacao(db::TQuery& query, const std::string& pasta);
    void exportarXmlCTe(const std::string& chave, const std::string& pasta, const std::string& xml,
                        const std::string& numero);

    // ---- printing, preview and documents (U_eDoc_Nativo_Impressao.cpp) --------------------
    void imprimeFacade();
    void previewFacade();
    void previewNFe();
    void previewNFSe();
    void previewCTe();
    // The received document, by `vTipo`: its stored XML saved, or its DANFE
    // or DACTE opened; a key that is not 44 digits names no file and raises.
    void gerenciarDFeImportado();
    // The documents button's steps of this screen: the CT-e tabs, the
    // pending-slips question and the form the duplicata exports take.
    bool abaDocumentosCTe() override { return abaCTeAtiva() || abaMDFeVisivel(); }
    bool confirmaBoletosDocumentos(int& resposta) override { return ConfirmaMensagemBoleto(resposta); }
    rtl::TComponent* formularioGlobal() override;
    // The printer choice of a print: the name as it is.
    void obterImpressora(std::string&) {}
    int vContadorDacteConferencia = 0;

    // ---- the NFS-e through the document-manager server: this screen's steps (U_eDoc_Nativo_Envio.cpp) ----
    bool verificaSelecaoEnvioNFSe(const std::string& operacao, db::TQuery& Notas) override;
    // The bank slips of the notes the batch authorised.
    void depoisDoLoteNFSe(db::TQuery& Notas) override { processarBoletosAutorizados(Notas); }
    // "A" authorised, "G" denied, "C" cancelled with its protocol, date and XML.
    void gravarRetornoNFSe(const U_KORVA::TRetornoManager& retorno) override;
    // The company's server settings and login cookie before the first request.
    void conectarServidorNFSe() override;

    // ---- bank slips and expedition e-mails (U_eDoc_Nativo_Boletos.cpp) ---------------------
    void processarBoletosAutorizados(db::TQuery& query);
    void IncluirBoletosPlugBoleto();
    void ImprimirBoletosPlugBoleto();
    // Document models and CT-e documents
    // The shared slip run's service inclusion and its check of the titles' slip accounts.
    void incluirBoletosServico() override { IncluirBoletosPlugBoleto(); }
    bool verificarHomologacaoBoletos() { return contasBoletoHomologadas(); }
    bool verificarContasDosBoletos() override { return verificarHomologacaoBoletos(); }
    // After sending: carrier e-mail, expedition files, monitoring, Supplier Pay
    // The customer's billing addresses with the company's mail settings.
    db::TQuery& emailsExpedicao(double id_entidade, double codigo_empresa) override;
    // The invoice's XML and DANFE (files in the temporary folder) attached to the carrier's notification.
    void anexarNotaTransportadora(double id_notificacao, db::TQuery& nota);
    // The waits of the service's inclusion: after the call, and for the
    // processing unless the progress log then holds exactly one line.
    int FEsperaInclusaoPlugBoleto = 150;
    int FEsperaPlugBoleto = 3500;

private:
    // The tab's send; false when the NF-e send was refused by its checks.
    bool enviarFacade();
    void resolverFacade();
    // A button's operation: refused for an NFC-e, after the billing-date
    // control, with the buttons off while it runs.
    void ComBotoesDesabilitados(const char* recusaNFCe, const std::function<void()>& acao);
    void CriaComponentesEnvio();
    // The whole receipt of the current row settled at once; false when it
    // does not apply or the user declined.
    bool resolverReciboNFe(db::TQuery& query);
    // The resolve of the query's NF-e from the current row, the whole receipt
    // first. `recemEnviadas`: the NF-e a synchronous send has just
    // transmitted, settled by their status in any mode, without the selection
    // check and never sent again as EPEC NF-e.
    void resolverNFeSelecao(db::TQuery& query, bool recemEnviadas);
    // The NF-e settled by the answer to its status query, and the authorised
    // XML the component left stored over `guardado` when that lacks it.
    U_KORVA::TRetornoManager resolverNFeConsultada(double id, const std::string& chave,
                                                   U_KORVA::TRetornoManager& entrada, const std::string& guardado);
    // The processed XML (authorised or denied) the component left for the
    // key, "" without a file.
    std::string xmlAutorizadoNFe(const std::string& chave);
    // The file the component left in `pasta` for the key, as key + `sufixo`;
    // "" without a folder, a key or a file.
    static std::string ArquivoDaChave(const std::string& pasta, const std::string& chave, const char* sufixo);
    // A document issued in a contingency form that prints before its
    // authorisation: its key carries `forma` and its stored XML is the signed
    // document, without the `protocolo` element of an authorised one.
    static bool AssinadoSemAutorizacao(const std::string& chave, char forma, const std::string& guardado,
                                       const char* protocolo);
    // A status query's answer "D" that says the service has no document of
    // the key (217). Only this one sends a document's contingency copy out
    // now, and only it and the key's refusal (NuncaAutorizado) send a
    // document of a resolve back to typing: the other codes the status table
    // turns into "D" (the service paused, its failure, a refusal of the query
    // itself, the number under another key) speak of the service, of the
    // query or of another document, and the document, sent and perhaps
    // authorised, stays as it is.
    static bool DocumentoDesconhecido(const U_KORVA::TRetornoManager& consulta);
    // A status answer "D" for a key the service does not know or refuses as
    // one it never authorised (its check digit): the NF-e, CT-e or MDF-e a
    // resolve finds sent under it goes back to typing. The contingency
    // send-outs still go only on a key it does not know.
    static bool NuncaAutorizado(const U_KORVA::TRetornoManager& consulta);
    // A send's answer that refuses the document itself (its letter D), for a
    // document whose key carries the contingency form `forma` that prints
    // before its authorisation: the service keeps no refused document, so it
    // goes back to typing, to be corrected and sent again under its number.
    // A word about the service or the batch (1xx), the number held under
    // another key (539) or no answer at all refuse nothing: it stays in
    // processing with its form and key.
    static bool ContingenciaRecusada(const U_KORVA::TRetornoManager& retorno, const std::string& chave, char forma);
    // After a resolve: the authorised file the component left in `pasta` for
    // the key (one holding the `protocolo` element), stored through `gravar`
    // while the document's stored XML lacks that element (none at all, or the
    // signed document a contingency kept for its print).
    static void gravarXmlAutorizadoFaltante(const std::string& guardado, const char* protocolo,
                                            const std::string& pasta, const std::string& chave, const char* sufixo,
                                            const std::function<void(const std::string&)>& gravar);
    // The same for an NF-e, from its recipient's folder.
    void gravarXmlAutorizadoFaltanteNFe(double id, const std::string& chave, const std::string& guardado);
    // The document-manager server's address and login, from the parameters.
    void configurarServidorManager();
    // One row per billing address of the recipient, with the mail settings.
    static void SqlEmail(db::TQuery& q);
    void CriaComponentesEmail();
    void CriaComponentesImpressao();
    void SqlParametrosPlugBoleto();
    // One document's mail: what changes between the NF-e and the CT-e.
    struct TEmailDocumento {
        bool mostrarLog = false;
        // A quiet send still marks each address's answer with an empty line.
        bool linhaSemLog = false;
        double idEntidade = 0;
        int codigoEmpresa = 0;
        std::string assunto, mensagem, semEndereco;
        // The addresses' query with its parameters set; the entity's when none.
        db::TQuery* enderecos = nullptr;
        std::function<std::string()> enviar;
        std::function<void(const std::string&)> conferir;
    };
    // The mail to each billing address of the entity with the company's settings.
    void EnviaPorEnderecos(edoc::TspdComponente& componente, const TEmailDocumento& email);
    // Whether the document has no stored XML to export; it is then named in
    // red, once per export, instead of being written as an empty file.
    bool SemXmlParaExportar(const char* tipo, const std::string& numero, const std::string& chave,
                            const std::string& xml);
    // Writes the XML as pasta + "/" + key + ".xml"; a failure is shown and raised.
    void GravaXml(const char* tipo, const std::string& numero, const std::string& chave, const std::string& pasta,
                  const std::string& xml);
    // The document's XML, or the component's file of the key when there is none
    // (stored through `gravar` when one is given).
    std::string XmlDocumento(const std::string& xml, const std::string& chave, const char* sufixo,
                             const std::string& pastaXml, const std::function<void(const std::string&)>& gravar);
    std::string RequisicaoImpressaoNFSe(db::TQuery& q, bool url);
    void ExportaDanfe(const std::string& xml, const std::string& arquivo);

    // MDF-e issuing
public:
    // ---- the MDF-e tab (U_eDoc_Nativo_MDFe.cpp) ------------------------------------------------
    db::TQuery* Q_CancelamentoMDFe = nullptr;
    db::TQuery* Q_EncerramentoMDFe = nullptr;
    db::TQuery* Q_MDFeEmail = nullptr;
    // Each ticked manifest converted, signed and sent alone in the grid's
    // order under one batch number; the first failure ends the run.
    void enviarLoteMDFe(db::TQuery& MDFes, U_KORVA::TRetornoManager& retorno) override;
    void resolverMDFeFacade(db::TQuery& MDFes);
    // `guardado` is the manifest's stored XML: a contingency manifest the
    // service does not know is transmitted from it.
    void resolverMDFe(int id_mdfe, const std::string& chave, U_KORVA::TRetornoManager& retorno,
                      const std::string& guardado);
    // Sends a signed manifest and books the service's answer; `chaveDaLinha`
    // names it when the answer does not, `chaveEnviada` is the key it was
    // signed with.
    U_KORVA::TRetornoManager transmitirMDFeAssinado(double id_mdfe, const std::string& assinado,
                                                    const std::string& chaveDaLinha, const std::string& chaveEnviada,
                                                    const std::string& forma);
    void consultarMDFe(const std::string& chave, U_KORVA::TRetornoManager& retorno, double id_mdfe);
    void consultarStatusServicoMDFe();
    // The answer's letter applied to the manifest; "D" only when accepted.
    void tratarSituacaoMDFe(const U_KORVA::TRetornoManager& retorno, bool aceitaDigitacao);
    // Cancelled on the date the tax service consults back; the XML kept when none comes.
    void setarSituacaoMDFeCancelado(double id_mdfe, const std::string& chave_acesso,
                                    const rtl::TStringList* pXmlCancelamento);
    void cancelarMDFeFacade();
    void cancelarMDFeSelecionados(db::TQuery& MDFes);
    void cancelarMDFe(double id_mdfe);
    // Raises the service's reason unless the code is 135; otherwise stores
    // the cancellation without a commit of its own.
    std::string validaRetornoCancelamentoMDFe(const std::string& p_numero_protocolo,
                                              const std::string& p_codigo_retorno_sefaz,
                                              const std::string& p_mensagem_cancelamento,
                                              const std::string& p_justificativa_cancelamento, double id_mdfe,
                                              const std::string& pDataCancelamento);
    void encerrarMDFeSelecionados(db::TQuery& MDFes) override;
    void encerrarMDFe(double id_mdfe);
    void gerenciaReenvioEmailsMDFe(db::TQuery& MDFes, bool pEnviandoAposAutorizacao);
    // The XML and its DAMDFE to each billing address of the manifest's parties.
    void enviarEmailMDFe(const std::string& chave, int id_mdfe, bool informar, const rtl::TStringList& xml,
                         int codigo_empresa, const std::string& numero);
    // The stored XML, else the component's file (stored then), exported by the component.
    void gerarPdfMDFe(db::TQuery& MDFe, const std::string& arquivo) override;

private:
    void CriaComponentesMDFeNativo();

    // CT-e issuing
public:
    // ---- CT-e sending, resolve and situations (U_eDoc_Nativo_CTe.cpp) ------------------------
    // Key 1 from the ticks of the CT-e grid (or the trip grid), in display order.
    db::TQuery* selecionarCTe() override;
    void selecionarCTeAvulso() { selecionarCTeAvulsoMarcados(); }
    void selecionarCTeViagem() { selecionarViagensMarcadas(); }
    void enviarCTeFacade(db::TQuery& query);
    // "E" send or "R" resolve: every check runs and warns; false when one fails.
    bool verificaSelecaoEnvioCTe(const std::string& operacao);
    void transmitirCTe(db::TQuery& query, U_KORVA::TRetornoManager& retorno);
    void gravarFormaEmissaoCTe(TCTe& cte);
    void gravarXMLCTe(const rtl::TStringList& xml, double id_cte);
    void aplicarRetornoCTe(const U_KORVA::TRetornoManager& retorno, bool permitirDigitacao);
    void consultarCTe(const std::string& chave, U_KORVA::TRetornoManager& retorno, double id_cte);
    // `guardado` is the CT-e's stored XML: an FS-DA CT-e the service does not
    // know is transmitted from it.
    void resolverCTe(int id_cte, const std::string& chave, U_KORVA::TRetornoManager& retorno,
                     const std::string& guardado);
    // Sends a signed CT-e and reads the service's answer, named `chave` when
    // it names none.
    U_KORVA::TRetornoManager enviarCTeAssinado(const std::string& assinado, const std::string& chave);
    // Books and shows the answer read of the CT-e signed with `chave`, with
    // the authorised XML the component left for that key.
    U_KORVA::TRetornoManager registrarRetornoCTe(double id_cte, U_KORVA::TRetornoManager& lido,
                                                 const std::string& chave, const std::string& forma);
    void resolverCTeFacade(db::TQuery& query);
    void setarSituacaoCTeCancelado(double id_cte, const std::string& chave_acesso, const std::string& tipo,
                                   const rtl::TStringList* pXmlCancelamento, const std::string& pDataCancelamento);
    // Raises the service's message unless the code is 101 or 135; otherwise
    // stores the cancellation without a commit of its own.
    std::string validaRetornoCancelamentoCTe(const std::string& p_numero_protocolo,
                                             const std::string& p_codigo_retorno_sefaz,
                                             const std::string& p_mensagem_cancelamento,
                                             const std::string& p_justificativa_cancelamento, double id_cte,
                                             const std::string& pDataCancelamento);

    // ---- the NFC-e of a point-of-sale coupon through the document-manager server (U_eDoc_Nativo_NFCe.cpp) ----
    // This screen's argument order over the bodies both screens share.
    void setarParametrosEDocNFCe(int empresa, TTipoConexao tipoConexao, TOrigemEnvio_Log Origem_Envio_log,
                                 double Sequencial_PDV);
    bool EnviarNFCe(vcl::TRxDBRichEdit* mmFita, const TFormaEmissao& FormaEmissaoSelecionada, TTipoEnvioNFCe TipoEnvio,
                    double idCupom) {
        return TF_eDoc_Base::EnviarNFCe(idCupom, mmFita, FormaEmissaoSelecionada, TipoEnvio);
    }
    using TF_eDoc_Base::EnviarNFCe;
    void ResolverNFCe(const std::string& chave_Acesso, vcl::TRxDBRichEdit* mmFita, std::string& result,
                      TTipoEnvioNFCe TipoEnvio, double id_cupom);
    void DescartarNFCe(const std::string& chave_Acesso, vcl::TRxDBRichEdit* mmFita, TTipoEnvioNFCe TipoEnvio,
                       double id_cupom);
    // The coupon's TX2 text: the manager's, with the payments' institution
    // and receiver. GerarTX2NFCe is this screen's name for it.
    void GerarTX2NFCe(TNFCe& nfce, vcl::TRxDBRichEdit* mmFita) { montarTX2NFCe(nfce, mmFita); }
    bool informaInstituicaoPagamentoNFCe() const override { return true; }
    void gravarCancelamentoCupom(const std::string& data, const std::string& motivo, const std::string& usuario,
                                 double idCupom) override {
        GravarCancelamentoNFCe(data, motivo, usuario, idCupom);
    }
    std::string palavraDocumentoCupom(TTipoEnvioNFCe TipoEnvio) const override {
        return TipoEnvio == TeNFE ? "NFe" : "NFCe";
    }
    void ConsultarStatusNFCe(vcl::TRxDBRichEdit* mmFita, TStatusNFCe& result);
    void ConsultarStatusNFe(vcl::TRxDBRichEdit* mmFita, TStatusNFCe& result);
    void ValidarStatusNFCe(const std::string& retorno, TStatusNFCe& result);
    void ConsultarNFCe(const std::string& chave_Acesso, vcl::TRxDBRichEdit* mmFita, U_KORVA::TRetornoManager& result,
                       TTipoEnvioNFCe TipoEnvio, double id_Cupom);
    void CancelarNFCe(const std::string& chave_Acesso, const std::string& Justificativa, TTipoEnvioNFCe TipoEnvio,
                      const std::string& UserName, vcl::TRxDBRichEdit* mmFita, double id_Cupom);
    void InutilizarNFCe(const std::string& Serie, const std::string& NotaIni, U_KORVA::TRetornoManager& result,
                        TTipoEnvioNFCe TipoEnvio, bool MostrarExcecao, const std::string& motivo,
                        const std::string& NotaFin);
    void ImprimirNFe_NFCeManagerEdoc(const std::string& id_cupom, const std::string& chave_acesso, std::string& result,
                                     const std::string& TipoImpressao, TTipoEnvioNFCe TipoEnvio);
    void EnviarEmailNFCe(const std::string& Emails, const std::string& Chave_Acesso, TTipoEnvioNFCe TipoEnvio,
                         vcl::TRxDBRichEdit* mmFita, double idCupom);
    void RecuperarXMLNFCe(const std::string& chave_acesso, vcl::TRxDBRichEdit* mmFita, TTipoEnvioNFCe TipoEnvio,
                          double id_Cupom);
    // The manager's XML answer without its CDATA wrapper.
    void LimparXMLManager(const std::string& texto, std::string& xml) { removerCDATA(texto, xml); }
    // The MDF-e's company and model ("58" when none); false when it does not exist.
    bool RetornaEmpresaModeloMDFe(double& CodigoEmpresa, std::string& Modelo, double IdMDFe);

    // The coupon routines under this screen's own names, each the one body
    // both screens share.
    void EnviarNFCeManager(vcl::TRxDBRichEdit* mmFita, const TFormaEmissao& forma, U_KORVA::TRetornoManager& retorno,
                           TTipoEnvioNFCe TipoEnvio, double idCupom) {
        enviarNFCeManager(mmFita, forma, retorno, TipoEnvio, idCupom);
    }
    void EnviarNFeCupom(vcl::TRxDBRichEdit* mmFita, const TFormaEmissao& FormaEmissaoSelecionada,
                        U_KORVA::TRetornoManager& retorno, TTipoEnvioNFCe TipoEnvio, double idCupom) {
        retorno = enviarNFeCupomManager(idCupom, mmFita, FormaEmissaoSelecionada, TipoEnvio);
    }
    void ConsultarNFCeManager(const std::string& chave, TTipoEnvioNFCe TipoEnvio, U_KORVA::TRetornoManager& retorno,
                              double idCupom) {
        consultarNFCeManager(chave, TipoEnvio, retorno, idCupom);
    }
    void LerRetornoConsultaManager(const std::string& resposta, U_KORVA::TRetornoManager& retorno, double idCupom) {
        lerRetornoConsultaNFCe(resposta, retorno, idCupom);
    }
    void ProcessarRetornoNFCe(const std::string& chave, const std::string& resposta, U_KORVA::TRetornoManager& retorno,
                              const std::string& descricaoForma, TTipoEnvioNFCe TipoEnvio, double idCupom) {
        interpretarRetornoNFCe(chave, resposta, retorno, descricaoForma, TipoEnvio, idCupom);
    }
    void TratarSituacaoNFCe(const U_KORVA::TRetornoManager& retorno, vcl::TRxDBRichEdit* mmFita,
                            TTipoEnvioNFCe TipoEnvio) {
        tratarRetornoNFCe(retorno, mmFita, TipoEnvio);
    }
    void SetarNFCeAutorizada(const U_KORVA::TRetornoManager& retorno) { setarCupomAutorizado(retorno); }
    void SetarNFCeDenegada(double idCupom) { setarCupomDenegado(idCupom); }
    void SetarNFCeDigitacao(double idCupom) { setarCupomDigitacao(idCupom); }
    void SetarNFCeProcessamento(double idCupom) { setarCupomProcessamento(idCupom); }
    void GravarTX2NFCe(const TNFCe& nfce) { gravarTX2Cupom(nfce); }
    bool ValidarSituacaoNFCe(db::TQuery& nfce, const std::string& operacao, const TFormaEmissao& forma) {
        return validarEnvioNFCe(nfce, operacao, forma);
    }
    void ResolverNFCeManager(const std::string& chave, TTipoEnvioNFCe TipoEnvio, std::string& resposta) {
        resolverNFCeManager(chave, TipoEnvio, resposta);
    }
    void DescartarNFCeManager(const std::string& chave, TTipoEnvioNFCe TipoEnvio, std::string& resposta) {
        descartarNFCeManager(chave, TipoEnvio, resposta);
    }
    void AtualizarDataEmissaoNFCe(double idCupom) { atualizarDataEmissaoCupom(idCupom); }
    void RetornaNumeracaoAutomatica(const std::string& tipo, std::string& valor) {
        NumeracaoAutomaticaManager(tipo, valor);
    }
    void RetornaDescricaoSituacaoNFCe(const std::string& situacao, std::string& descricao) {
        buscarDescricaoSituacaoNFCe(situacao, descricao);
    }
    double RetornaEmpresaCupom(double idCupom) { return retornaEmpresaCupom(idCupom); }
    double RetornaCategoriaCupom(double idCupom) { return buscarCategoriaCupom(idCupom); }
    void RetornaCNPJIntermediador(std::string& cnpj, double categoria) { buscarCnpjIntermediadorCupom(categoria, cnpj); }
    void RetornaPerfilIntermediador(std::string& perfil, double categoria) {
        buscarIdentificacaoPerfilCupom(categoria, perfil);
    }
    // The coupon text's parts and its field writer on the coupon connection.
    void GerarItensNFCe(rtl::TStringList& lista, vcl::TRxDBRichEdit* mmFita, double idCupom) {
        montarItensNFCe(lista, mmFita, idCupom);
    }
    void GerarPagamentosNFCe(rtl::TStringList& lista, double idCupom) { montarPagamentosNFCe(lista, idCupom); }
    void GerarEmailNFCe(rtl::TStringList& lista, vcl::TRxDBRichEdit* mmFita, TTipoEnvioNFCe TipoEnvio, double idCupom) {
        adicionarEmailTX2NFCe(lista, mmFita, TipoEnvio, idCupom);
    }
    void gerarTagsFD(rtl::TStringList& lista, db::TQuery& query) { adicionarCamposTX2NFCe(lista, query); }
    // The resolve logs the text of the situation the answer gave.
    const std::string& textoResolvidoNFCe(const U_KORVA::TRetornoManager& retorno) const override {
        return retorno.descricaoSituacao;
    }

    // CT-e pre-send checks and selection ticks
    // The loading-list grid's pending bank slips: the count, red beside the
    // alert mark (image 0 of cxImageList1) when there are any.
    vcl::TImageList* cxImageList1 = nullptr;
    vcl::TcxGridColumn* DBTVRomaneioBoletosPendentes = nullptr;
    void DBTVRomaneioCustomDrawCell(vcl::TcxCustomGridTableView* Sender, vcl::TCanvas* ACanvas,
                                  vcl::TcxGridTableDataCellViewInfo* AViewInfo, bool& ADone);
    void CriaContadorBoletos();

private:
    // The CT-e tab or the trip tab opened as the entries open them.
    bool AbreAbaCTe(vcl::TTabSheet* aba, db::TQuery* q, const char* aviso, bool indiceAntesDoStatus);
    // A status answer of the tax service read (by its tags when the reader
    // fails and it has a cStat), the key defaulting to `chave`, normalised.
    void LeConsultaSituacao(const std::string& resposta, const std::string& chave, const char* tagChave,
                            U_KORVA::TRetornoManager& retorno, double id);
};

extern TF_eDoc_Nativo* F_eDoc_Nativo;
