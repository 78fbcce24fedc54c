#pragma once
// The manager-server screen: the company's documents go through the
// outside document-manager server over HTTP. This header holds the whole
// screen; its areas grow by topic sources (U_eDoc_<Area>.cpp).
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "fiscal/U_eDoc_Base.h"
#include "rtl/Variant.h"

namespace net {
class TIdHTTP;
}
namespace vcl {
class TCheckBox;
}

class TF_eDoc : public TF_eDoc_Base {
    VCL_CLASS(TF_eDoc, TF_eDoc_Base)
public:
    explicit TF_eDoc(rtl::TComponent* AOwner);
    ~TF_eDoc() override;

    vcl::TcxButton* BtnMonitoramento = nullptr;
    vcl::TCheckBox* CheckUtilizaImpressaoEdoc = nullptr;
    vcl::TComboBox* ComboBoxImpressoras = nullptr;

    // ---- IImplementsEdoc --------------------------------------------------------------
    void gerenciarRomaneio() override;
    void gerenciarCTe() override;
    void gerenciarMDFe() override;
    void gerenciarViagem() override;
    void gerenciarNFSe(int id_nota_fiscal) override;
    void gerenciarOrdemCompra(int id_ordem_compra) override;
    TNFe gerenciarNFe(int id_nota_fiscal) override;
    void fncSetEmitenteCTe(double pEmitente) override;

    // ---- the manager server's API (U_eDoc_Manager.cpp) ----------------------------------
    // The HTTP client for the company of the documents on screen; the cookie
    // carries pCNPJ when it is not Null. Missing settings are shown, not raised.
    void configurarManagerEdoc(const rtl::Variant& pCNPJ);
    // One line of a document query; errors raise the manager's problem text.
    void lerRetornoManager(const std::string& linha, U_KORVA::TRetornoManager& retorno, double id);
    void consultarNFePorChave(const std::string& chave, U_KORVA::TRetornoManager& retorno, double id);
    std::string descricaoSituacaoNFe(const std::string& situacao);
    // The answer's document XML: the wrapper's first 9 characters dropped and
    // cut just after its closing proc tag.
    std::string extrairProcDocumento(const std::string& texto, const std::string& fechamento);
    // The authorised XML the answer brought, else what `buscar` fetches from
    // the server. Only a fetched answer can be the server's exception, kept as
    // two blanks: an authorised XML may say "exception" in its own texts.
    std::string xmlAutorizado(const U_KORVA::TRetornoManager& retorno, const std::function<std::string()>& buscar);

    // ---- database steps of this screen (U_eDoc_Banco.cpp) ---------------------------------------
    // Tells the manager server whether the DANFE prints the taxable unit.
    void ConfiguraImpressaoUnidadeTributada();
    bool DevolucaoEntradaBoleto(double CodigoEmpresa);
    // The database side of a cancellation with the answers kept in
    // U_eDoc::DadosCancelamento (its justification may be filled in).
    void cancelarNotaBanco(int id_nota_fiscal, rtl::TDateTime data_cancelamento);
    void cancelarCTeBanco(int id_cte, const std::string& data_cancelamento);
    // The billing-date control of the loading list; the grid stays on its last row.
    void verificarDataFaturamentoRomaneio() { validarDatasFaturamentoRomaneio(false); }

    // ---- the NF-e batch and text around the shared builder (U_eDoc_NFeTX2.cpp) ---------------------
    // "NumLote=" and the next batch number (no decimals for a whole one);
    // the number returned.
    double gerarNumeroLoteNFe(rtl::TStringList& lote);
    // The screen's emission mode described on the record and stamped, with
    // its contingency reason, on the invoice.
    void aplicarFormaEmissaoNota(TNFe& nfe);
    std::string modeloDocumentoNota(double id_nota_fiscal);
    std::string modeloDocumentoCupom(double id_cupom);
    void buscarEmailsNota(int id_nota, std::string& destinatarios, std::string& numero, std::string& transportadora) {
        buscarEmailsDocumento(id_nota, destinatarios, numero, transportadora);
    }
    void adicionarEmailTX2NFe(TNFe& nfe) { incluirEmailTX2NFe(nfe); }
    void adicionarEmailTX2NFSe(TNFe& nfse) { incluirEmailTX2NFSe(nfse); }
    // This screen's names for the shared line writer and group writers.
    void adicionarCamposTX2(rtl::TStringList& lista, db::TDataSet& consulta) {
        U_eDoc_Comum::adicionarCamposTX2(lista, consulta);
    }
    void montarObsContNFe(rtl::TStringList& lista, int id_nota) { montarObservacoesNFe(lista, id_nota); }
    void montarDIItem(rtl::TStringList& lista, int id_item_nota) { montarDeclaracaoImportacaoItem(lista, id_item_nota); }
    // No printer line while the printer box shows its first item.
    std::string impressoraEdoc() override;

    // ---- undoing billing (U_eDoc_Desfazer.cpp) ---------------------------------------------------
    void btnDesfazerClick(rtl::TObject* Sender);
    void verificaSelecaoFaturamento(db::TQuery& Notas) { verificaSelecaoFaturamentoAba(Notas, abaCTeVisivel()); }

    // ---- a coupon as CF-e (U_eDoc_CFe.cpp) ------------------------------------------------
    U_KORVA::TRetornoManager EnviarCFeSAT(double id_Cupom, vcl::TRxDBRichEdit* mmFita,
                                          const TFormaEmissao& FormaEmissaoSelecionada,
                                          TTipoEnvioNFCe TipoEnvio) override;

    // ---- the CT-e's recipient line (U_eDoc_Consultas.cpp) -------------------------------------------
    // The paying party's billing addresses for the CT-e.
    db::TQuery* Q_EnvEmail = nullptr;
    // "emaildestinatario=" with the payer's billing addresses appended to the
    // CT-e's text; a payer without one is reported in the progress log.
    void adicionarEmailDestinatarioCTe(double id_cte, rtl::TStringList& cte);

    // ---- tab switching and the trip tab of a loading list (U_eDoc_Abas.cpp) -----------------------
    void PageControl1Change(rtl::TObject* Sender) override;
    // Buttons and label of the tab now shown; the server client pointed at
    // the tab's issuer (the trip's CT-e issuer, the company, the manifest's).
    void configurarAbaAtiva();
    // The loading-list tab's buttons and print label, whether the screen
    // opens on it or returns to it.
    void mostrarBotoesRomaneio();
    void mostrarDesfazerCTe(bool viagem);
    void verificarViagemRomaneio(int sequencial_romaneio) { carregarViagemRomaneio(sequencial_romaneio); }
    // "Imprime" one pixel after the label.
    void posicionarBotoesImpressao(int esquerda) override;

    // ---- the CT-e text (U_eDoc_CTeTX2.cpp) ------------------------------------------------------
    // The frame's CT-e text followed by the recipients' e-mail line.
    void montarTX2CTe(TCTe& cte);
    // The batch header of a layout before 4.00 ("incluirenviCTe", "idLote=",
    // "versao=", "salvarenviCTe"; nothing for 4.00) and its batch number.
    // Q_Parametros must be open on the company.
    double gerarLoteCTe(rtl::TStringList& lote);

    // ---- the bank-slip service step (U_eDoc_Boletos.cpp) -------------------------------------------
    // The titles of the run numbered when they have no bank number, included
    // at the service and the first one's slip previewed.
    void IncluirBoletosPlugBoleto();
    void ImprimirBoletosPlugBoleto();

    // Document models and CT-e documents
    // The slip steps the shared run asks of this screen: its service
    // inclusion, returns taking slips by DEVOLUCAO_ENTRADA_BOLETO, and the
    // check of the titles' slip accounts.
    void incluirBoletosServico() override { IncluirBoletosPlugBoleto(); }
    int regraDevolucaoBoletos(double empresa) override { return DevolucaoEntradaBoleto(empresa) ? 1 : 0; }
    bool verificarContasBoleto() { return contasBoletoHomologadas(); }
    bool verificarContasDosBoletos() override { return verificarContasBoleto(); }

    // ---- the documents button's steps of this screen (U_eDoc_Documentos.cpp) ------------------------
    bool abaDocumentosCTe() override { return abaCTeVisivel() || abaMDFeVisivel(); }
    rtl::TComponent* formularioGlobal() override;

    // ---- cancellation through the server (U_eDoc_Cancelamento.cpp) ---------------------------------
    db::TQuery* Q_cancelamento = nullptr;
    db::TQuery* Q_cancelamentoCTe = nullptr;
    // "Cancela": the billing-date check, the uncontrolled-process refusal,
    // then the facade.
    void btnCancelaClick(rtl::TObject* Sender);
    // The tab's selection checked and the question asked, then the tab's
    // cancellation with the dialog; the buttons on again in every case.
    void cancelarFacade();
    // After Yes to `pergunta`: the sales parameters, the dialog, the log and
    // the kept answers prepared with the buttons off, `cancelar` run and the
    // dialog freed; a failure marks the selection again (`remarcar`) and goes
    // red to the log. True when the run ended without a failure.
    bool executarCancelamento(const char* pergunta, const std::function<void()>& cancelar,
                              const std::function<void()>& remarcar);
    // An invoice of a company without NF-e, printed on its form.
    void cancelarNotaImpressa(double id_nota_fiscal);
    void verificaSelecaoCancelamento(db::TQuery& Notas) override;
    void verificaSelecaoCancelamentoCTe(db::TQuery& CTes);
    // The dialog shown; when confirmed each invoice (CT-e) cancelled and the
    // selection marked again.
    void gerenciaCancelamento(db::TQuery& Notas) override;
    void gerenciaCancelamentoCTe(db::TQuery& CTes);
    // The paper cancellation's dialog: this screen's own, owned by it.
    void abrirDialogoCancelamentoImpressao(int pImprime) override;
    void liberarDialogoCancelamentoImpressao() override;
    bool cancelamentoImpressaoConfirmado() override;
    // The NF-e's cancellation XML from the server; left as it was on any
    // failure and when the server hands back no XML.
    void recuperarXmlCancelamento(const std::string& chave, std::string& xml);
    // One NF-e (an NFS-e on the NFS-e tab) or CT-e: to "P" committed, then the
    // database cancellation and the server's in one transaction, committed
    // only when the server confirms.
    void cancelarNFeManager(const std::string& chave, double id_nota);
    void cancelarCTeManager(double id_cte);
    // The server's message kept; the document as the server now has it.
    U_KORVA::TRetornoManager validaRetornoCancelamento(const std::string& retorno, double id_nota,
                                                       const std::string& chave_acesso);
    void setarSituacaoNFeCancelada(double id_nota_fiscal, const std::string& chave_acesso,
                                   const std::string& numero_protocolo_cancelamento, const std::string& data_cancelamento);
    // The invoice cancelled in the database and booked 'C' with this XML,
    // protocol and date.
    void registrarNotaCancelada(double id_nota_fiscal, const std::string& xml,
                                const std::string& numero_protocolo_cancelamento, const std::string& data_cancelamento);

    // ---- the CT-e through the server (U_eDoc_CTe.cpp) ---------------------------------------------
    // "protocol|code|message": the message kept, the code in `status`; 101
    // and 135 store the cancellation without a commit, others raise the message.
    void validaRetornoCancelamentoCTe(const std::string& retorno, std::string& status, double id_cte);
    // "R": the cancellation learnt from the server also runs the CT-e package.
    void setarSituacaoCTeCancelado(const std::string& chave_acesso, const std::string& tipo, double id_cte);
    void consultarCTePorChave(const std::string& chave, U_KORVA::TRetornoManager& retorno, double id_cte);
    // Empty on any failure and when the server hands back no XML.
    void recuperarXmlCancelamentoCTe(const std::string& chave, std::string& xml);
    std::string extrairProcEventoCTe(const std::string& texto);
    // Only while the status button is enabled; the button waits for its timer.
    void consultarStatusServicoCTe();
    void exibirStatusServicoCTe(const std::string& retorno);
    // The reason box shown for the combo's CT-e form when the send asks it a
    // reason, hidden in normal; true when shown.
    bool mostrarMotivoContingenciaCTe();

    // ---- the CT-e send and resolve through the server (U_eDoc_CTeEnvio.cpp) ------------------
    // "E" or "R": the shared CT-e checks with this screen's CT-e mode and reason.
    bool validarSelecaoEnvioCTe(const std::string& operacao);
    // The checked selection sent; a failure marks it again and goes red to the log.
    void enviarCTeFacade(db::TQuery& CTes);
    // The numbering guard, then one batch (layouts before 4.00: the answer
    // lines applied to the CT-e they name, one failing line not stopping the
    // others) or one post per CT-e in the grid's order (4.00: written only
    // when the server answers "A"); errors raised as plain exceptions.
    void enviarLoteCTe(db::TQuery& CTes, U_KORVA::TRetornoManager& retorno);
    // Mode and reason stamped, in processing, the text built and stored; a
    // text that cannot be built puts it back to typing, named by `numero`.
    void prepararEnvioCTe(TCTe& cte, const std::string& numero);
    // The text posted ("arquivo", encoded) to the server's CT-e send.
    std::string postarCTe(const rtl::TStringList& texto);
    // The n-th field (from 1) of an answer line cut by the company's delimiter.
    std::string CampoDelimitado(const std::string& linha, int n);
    // The emission form written (with the contingency for any form but
    // normal) and the combo's mode described on the record.
    void setarFormaEmissaoCTe(TCTe& cte, short forma, const std::string& justificativa);
    // The XML stored first, then the answer's situation: A, G, C (learnt from
    // the server), P, and D only when `descartar` (discarded, back to typing).
    void tratarSituacaoCTe(const U_KORVA::TRetornoManager& retorno, bool descartar);
    void setarSituacaoCTeAutorizada(const U_KORVA::TRetornoManager& retorno) { setarSituacaoCTeAutorizado(retorno); }
    // The answer's XML or the server's; an exception answer to the fetch
    // stored as two blanks; a failed fetch leaves ARQUIVO_CTE as it was.
    void gravarXmlCTe(const U_KORVA::TRetornoManager& retorno);
    // A CT-e the server does not hold is no failure.
    void descartarCTe(const std::string& chave);
    // Normal mode only; each selected CT-e resolved by its key.
    void resolverCTeFacade(db::TQuery& CTes);
    // The CT-e queried, resolved at the server while open (a failure
    // discards it there unless the server lost it, a failed discard only
    // logged, and puts it back to typing), the answer applied; errors end
    // red in the log. One without a key goes back to typing with nothing
    // asked of the server.
    void resolverCTe(int id_cte, const std::string& chave, U_KORVA::TRetornoManager& retorno);
    void exibirRetornoCTe(const U_KORVA::TRetornoManager& retorno) { exibirResultadoCTe(retorno); }
    // The combo's CT-e mode sent to the server ("FSDA", "SVCRS", "SVCSP",
    // "Normal"); a failure shown in the error box.
    void alterarModoEmissaoCTe(const std::string& modo);
    // The mode combo's close-up: the shared refusal and question, then the tab's mode change.
    void comboModoCloseUpServidor(rtl::TObject* Sender);
    void alterarModoFacade();

    // ---- the MDF-e through the server (U_eDoc_MDFe.cpp) -------------------------------------------
    // No time-zone columns: the server stamps the events itself.
    db::TQuery* Q_CancelamentoMDFe = nullptr;
    db::TQuery* Q_EncerramentoMDFe = nullptr;
    // The parties' billing addresses; the server sends with its own settings.
    db::TQuery* Q_MDFeEmail = nullptr;
    // The last cancellation answer's text after its protocol and code.
    std::string mensagemCancelamento;
    // The tab's buttons, the label at its place, parameters, certificate, reasons, modes and status.
    void prepararAbaMDFe();
    // Only while the status button is enabled; an expired certificate keeps it off.
    void consultarStatusServicoMDFe();
    // Environment, mode (the reason group with it) and service labels of a status answer.
    void exibirStatusServicoMDFe(const std::string& retorno);
    // The server's service status before a batch with manifests.
    void antesDoLoteMDFe(db::TQuery& MDFes) override;
    // The numbering guard, one batch of every manifest, each answer line
    // consulted by its key and booked; one failing line does not stop the others.
    void enviarLoteMDFe(db::TQuery& MDFes, U_KORVA::TRetornoManager& retorno) override;
    void resolverMDFeFacade(db::TQuery& MDFes);
    // Consulted, resolved at the server while open (a failure: typing, and
    // discarded unless the server lost its handle), the answer booked.
    void resolverMDFe(int id_mdfe, const std::string& chave, U_KORVA::TRetornoManager& retorno);
    void consultarMDFe(const std::string& chave, U_KORVA::TRetornoManager& retorno, double id_mdfe);
    // The XML stored first; "C" with the server's cancellation; "D" discarded when accepted.
    void tratarSituacaoMDFe(const U_KORVA::TRetornoManager& retorno, bool aceitaDigitacao);
    using TF_eDoc_Base::gravarXmlMDFe;
    // The answer's XML or the server's; an exception answer as two blanks; a failed fetch leaves it.
    void gravarXmlMDFe(const U_KORVA::TRetornoManager& retorno);
    void setarSituacaoMDFeCancelado(double id_mdfe, const std::string& chave_acesso);
    // Left unchanged on any failure and when the server hands back no XML.
    void recuperarXmlCancelamentoMDFe(const std::string& chave, std::string& xml);
    void descartarMDFe(const std::string& chave);
    // "protocol|code|message": 135 books the cancellation (no commit), others raise the message.
    std::string validaRetornoCancelamentoMDFe(const std::string& retorno, double id_mdfe);
    void cancelarMDFeSelecionados(db::TQuery& MDFes);
    void cancelarMDFe(double id_mdfe);
    void encerrarMDFeSelecionados(db::TQuery& MDFes) override;
    void encerrarMDFe(double id_mdfe);
    // Only authorised or cancelled manifests may be mailed.
    void verificaSelecaoReenviarEmailMDFe(db::TQuery& MDFes);
    void gerenciaReenvioEmailsMDFe(db::TQuery& MDFes);
    // The server mails XML and PDF to each billing address; a refusal ends that manifest, red.
    void enviarEmailMDFe(const std::string& chave, int id_mdfe, const std::string& numero);
    // The mode at the server; a failure shown and the status asked again.
    void alterarModoMDFe(const std::string& modo);

    // ---- the NFS-e through the server: this screen's steps (U_eDoc_Manager.cpp) ----------------------
    void prepararStatusNFSe() { semStatusNFSe(); }
    void modosNFSe() { carregarModoNormalNFSe(); }
    // The shared checks; a send or resolve with rows also takes the tab's status step.
    bool verificaSelecaoEnvioNFSe(const std::string& operacao, db::TQuery& Notas) override;
    void depoisDoLoteNFSe(db::TQuery& Notas) override;
    // "A" authorised, "G" denied, "C" cancelled with the protocol and date.
    void gravarRetornoNFSe(const U_KORVA::TRetornoManager& retorno) override;
    // The connection is made when the tab opens (configurarManagerEdoc).
    void conectarServidorNFSe() override {}

    // ---- NF-e service status and emission mode at the server (U_eDoc_Envio.cpp) -----------------
    void btnAtualizaStatusClick(rtl::TObject* Sender);
    // The tab's status query (CT-e, NF-e; the MDF-e and NFS-e ones come with
    // their flows); failures red in the log; nothing with country code 5860.
    void atualizarStatusFacade();
    // Only while the button is enabled and outside FS-DA and EPEC: the
    // server's status shown, the button back after the timer (stopped for EPEC).
    void consultarStatusServico();
    // The combo's mode sent to the server ("FSDA", "SVCAN", "SVCRS"); a
    // failure shown and the status asked again.
    void alterarModoEmissao(const std::string& modo);
    // The kind's status GET with the button off; false when it reports an
    // expired certificate (the banner shows it).
    bool pedirStatusServico(const std::string& tipo, std::string& resposta);
    // A failed status query raised again with its message, the timer started
    // so that the button comes back after its interval.
    [[noreturn]] void falhaStatusServico(const std::exception& e);
    // "E" or "R": the shared checks with this screen's mode and reason.
    bool validarSelecaoEnvio(const std::string& operacao) {
        TFormaEmissao forma;
        formaEmissaoAtual(forma);
        return verificaSelecaoEnvioNFe(operacao, forma.codigo, motivoContingencia());
    }
    // "Envia": the billing-date check, the uncontrolled-process refusal, the
    // tab's send with the buttons off (on again in every case).
    void btnEnviaClick(rtl::TObject* Sender);
    // The billing-date check, the uncontrolled-process refusal, then the
    // facade with the buttons off (on again in every case).
    void acaoBotao(const char* semControle, const std::function<void()>& facade);
    // The tab's send; false when the NF-e send was refused by its checks.
    bool enviarFacade();
    // The checked selection sent in one batch and the steps after it; a
    // failure marks the selection again and goes red to the log. False when
    // the checks refused it and nothing was sent.
    bool enviarNFeFacade(db::TQuery& Notas);
    // "Resolve": as "Envia", the tab's resolve.
    void btnResolveClick(rtl::TObject* Sender);
    void resolverFacade();
    // Normal mode only; each selected invoice from the current row resolved
    // by its key, one without a key back to typing.
    void resolverNFeFacade(db::TQuery& Notas) override;
    // The invoice queried by its key, resolved at the server while its state
    // is open, and the answer applied; a server error puts it back to typing
    // (discarded unless the server lost its handle or the certificate
    // expired). Errors end red in the log, never raised.
    void resolverNFe(int id, const std::string& chave, U_KORVA::TRetornoManager& retorno);
    // The verdict's writers, each committed alone; a failure raises its text.
    void setarNFeAutorizada(const U_KORVA::TRetornoManager& retorno);
    // The authorised XML (the answer's, else the server's; an exception answer
    // stored as two blanks) into ARQUIVO_NFE.
    void gravarXMLNFe(const U_KORVA::TRetornoManager& retorno);
    void descartarNFe(const std::string& chave);
    // "A", "G", "C", "P" (an EPEC answer re-sent when `reenviar`), "D"
    // (discarded, back to typing in normal form); other words change nothing.
    void aplicarRetornoNFe(const U_KORVA::TRetornoManager& retorno, bool reenviar);
    // The selected invoices in one batch: each stamped, in processing and
    // its text added; the batch's answers applied to the invoices they name.
    // The manager numbering NF-e itself raises before anything changes.
    void enviarLoteNFe(db::TQuery& Notas, U_KORVA::TRetornoManager& retorno);
    // The batch text posted ("arquivo", encoded) and its documents' lines read back by its number.
    std::string postarLoteNFe(const rtl::TStringList& lote, double numero, const char* aviso);
    // One invoice sent again in a batch of its own with "ignorarmodo=true".
    void reenviarNFe(const std::string& id, const std::string& chave, U_KORVA::TRetornoManager& retorno);
    // The number the invoice got while stamped, into the screen's rows.
    void atualizarNumeroNota(db::TQuery& q) { atualizarDadosNota(q); }
    // The document of the tab (CT-e or NF-e) queried by its key.
    void consultarDocumento(const std::string& chave, U_KORVA::TRetornoManager& retorno, double id);
    // One answer line into `retorno` (or the document queried again by its
    // key), with the contingency and EPEC rules of the emission mode; the
    // record is handed back also when it fails.
    void tratarRetornoDocumento(int id_documento, const std::string& chave, U_KORVA::TRetornoManager& retorno,
                                bool consultaPorChave, const std::string& formaEmissao, const std::string& resposta);

    // ---- emission-mode lists (U_eDoc_Modos.cpp) -------------------------------------------------
    // "Normal", "FS-DA", "SVC-RS", "SVC-SP"; FS-DA marked disabled when the
    // company does not permit it.
    void carregarModosCTe();
    // "Normal", "FS-DA", the company's national contingency, "EPEC"; the same mark.
    void carregarModosNFe();
    // The CT-e mode chosen: codes 1, 5, 7, 8 by the list's index (1 "Normal" for any other).
    void formaEmissaoCTe(TFormaEmissao& forma);
    // An NF-e entry's start on the company's server: the certificate's due
    // date, the company's reasons and the NF-e modes the server's mode
    // selects as the screen shows.
    void prepararEntradaNFe();
    // The company's server when no tab has connected the screen yet.
    void prepararServidorManager() override;

    // ---- the certificate's expiry from the server (U_eDoc_Manager.cpp) -------------------------
    // The server's answer as it stands (it may carry a time); the NFS-e's
    // with the company's town.
    std::string DataVencimentoCertificado(const std::string& tipo) override;
    std::string TextoFalhaCertificado() override;

    // E-mail, export, facades and printing through the server
    // ---- e-mail and XML export (U_eDoc_Email.cpp) --------------------------------------------------
    // The entity's billing ("FA") addresses, one row per address.
    db::TQuery* Q_email = nullptr;
    // "Exporta XML" and "Reenvia Email" (then the loading list's carrier steps).
    void btnExportaClick(rtl::TObject* Sender);
    void btnReenviaClick(rtl::TObject* Sender);
    // Each invoice of the selection mailed by the server to its recipient's addresses.
    void gerenciaReenvioemails(db::TQuery& Notas);
    // One request per address; a failure goes red to the log, never raised.
    void enviarEmailNFe(const std::string& chave, const std::string& nome_destinatario,
                        const std::string& numero_documento, double id_entidade_dest);
    // Each CT-e mailed to its payer's party.
    void gerenciaReenvioEmailsCte(db::TQuery& CTes);
    void enviarEmailCTe(const std::string& chave, const std::string& nome_destinatario,
                        const std::string& numero_documento, double id_entidade);
    // One file per document of the selection, by the tab's kind.
    void gerenciaExportacao(db::TQuery& Notas, const std::string& caminho);
    // The server's XML of the document saved into the folder; a failure is
    // shown ("Problemas ao exportar XML!") and raised, ending the export.
    void exportarXmlNFe(const std::string& chave, const std::string& pasta, double id_nota_fiscal);
    void exportarXmlCTe(const std::string& chave, const std::string& pasta);
    void exportarXmlMDFe(const std::string& chave, const std::string& pasta);

    // ---- the buttons' facades (U_eDoc_Facades.cpp) -------------------------------------------------
    // Each by the tab showing: MDF-e, CT-e (or trip), NFS-e, else NF-e.
    void inutilizarFacade();
    void exportarXmlFacade();
    void reenviarEmailFacade();
    void imprimeFacade();
    void previewFacade();
    void btnInutilizaClick(rtl::TObject* Sender);
    void btnImprimeClick(rtl::TObject* Sender);
    void btnPreviewClick(rtl::TObject* Sender);

    // ---- printing and previews through the server (U_eDoc_Impressao.cpp) ---------------------------
    // The printer chosen for the server's prints (encoded where it goes into
    // an address); empty for the server's default printer.
    std::string impressoraSelecionada();
    void previewNFe();
    void previewNFSe();
    void previewCTe();
    // The server's DAMDFE address for the manifest, downloaded; an error answer raises.
    void gerarPdfMDFe(db::TQuery& MDFe, const std::string& arquivo) override;
    // The received document the inbound-invoice screen opened, by `vTipo`:
    // its stored XML saved, or its PDF from the server opened or printed;
    // a key that is not 44 digits asks the server nothing and raises.
    void acaoDocumentoRecebido();

    // ---- frame -------------------------------------------------------------------------------
    void FormCreate(rtl::TObject* Sender);
    void FormShow(rtl::TObject* Sender);
    // The current mode text of a status answer; shows environment and services.
    std::string validarStatus(const std::string& retorno);
    // The environment, contingency-service and tax-service labels of a status answer.
    void exibirRotulosStatus(const std::string& retorno);
    void validarModo(const std::string& retorno);
    // The emission mode of the mode combo: item 1 FS-DA, then by its text.
    void formaEmissaoAtual(TFormaEmissao& forma);
    void formaEmissaoNFeEscolhida(TFormaEmissao& forma) override { formaEmissaoAtual(forma); }
    void TimerStandByTimer(rtl::TObject* Sender);
    double retornaTipoDocumentoNFe(double id_nota);
    bool abaCTeVisivel();

    // Report logos, key copy and print preferences (U_eDoc_Preferencias.cpp)
    // The user's preference loaded at show: the combo emptied, the row in
    // edit (insert) state, the box ticked (its click run) when it is on.
    void carregarPreferenciasImpressao();
    // Ticked: the combo shown and filled with the stored printer chosen, the
    // preference on; cleared: the combo emptied and hidden, the preference off.
    void CheckUtilizaImpressaoEdocClick(rtl::TObject* Sender);
    // The company's ";"-separated server printers, blanks left out; the one
    // equal to `impressora` is chosen by its place among the combo's items,
    // which the blanks do not take (the first item when none is).
    void carregarImpressorasEdoc(const std::string& impressora);
    void ComboBoxImpressorasCloseUp(rtl::TObject* Sender);
    // The preference as the box and combo leave it, posted and committed.
    void gravarPreferenciasImpressao();
    void FormCloseQuery(rtl::TObject* Sender, bool& CanClose);
    // The server's emission mode of the tab into the mode combo; a failure
    // shows the communication panel and leaves the screen without control.
    void consultarModoManager();
    // The server reported the CT-e mode in contingency at show.
    bool vCTeContingencia = false;
    // The mode combo's item of a server mode word; -1 for an unknown one.
    static int itemModo(const std::string& modo);
    // The communication panel of both screens under this screen's name.
    void exibirFalhaComunicacao(bool exibir, const std::string& mensagem) { exibirStatusComunicacao(exibir, mensagem); }
    // After sending: carrier e-mail, expedition files, monitoring, Supplier Pay
    // The customer's billing addresses (no company part on this screen).
    db::TQuery& emailsExpedicao(double id_entidade, double codigo_empresa) override;
    // Cargo-insurance endorsement
    // After a send, resolve or cancellation (origin not 0) of CT-e: the
    // server's CT-e service status first.
    void antesDaAverbacao(db::TQuery& CTes, int origem) override;

    // CT-e pre-send checks and selection ticks
    // The server's answer tells the tax service stopped ("108" for now,
    // "109" without forecast, with the word "PARALISADO"): logged red, true.
    bool verificarServicoParalisado(const std::string& retorno);

private:
    // The CT-e or trip tab with its rows and the server of their emitter;
    // false (after the warning) without rows.
    bool abrirAbaCTe(vcl::TTabSheet* aba, db::TQuery* q, const char* aviso);
    void CriaComponentesDesfazer();
    void CriaConsultasEmailCTe();
    void CriaComponentesCancelamento();
    void CriaComponentesMDFeServidor();
    // E-mail, export, facades and printing through the server
    void CriaComponentesEmailServidor();
    // The server's file address for `caminho`, downloaded; false (red in
    // the log) when the answer reports an exception.
    bool baixarRecebido(const std::string& caminho, const std::string& arquivo);
    void SqlParametrosPlugBoleto();
    bool FVisaoRecebidos = false;
};

extern TF_eDoc* F_eDoc;

namespace U_eDoc {

// The keys a batch's texts went with, each with its document: the server
// answers under them, and storing a contingency form moves a document's key
// off the one its selection was read with.
class TChavesDoLote {
public:
    void Adicionar(const std::string& chave, double id);
    // The document of the batch sent under `chave`, when one was.
    std::optional<double> Documento(const std::string& chave) const;

private:
    std::vector<std::pair<std::string, double>> chaves_;
};

// The cancellation dialog's answers, kept for the cancellation run.
struct TDadosCancelamento {
    std::string justificativa;
    std::string motivo;
    int reimprime = 0;
    int id_recepcao_produto = 0;
    int sequencial_pedido_destino = 0;
    bool confirmado = false;
    // The dialog worked per document: reception and order come from each invoice.
    bool vVariosDocumentosComLeitor = false;
    // The server's last cancellation messages: NF-e or NFS-e, and CT-e.
    std::string mensagemServidor;
    std::string mensagemCancelamentoCTe;
};
extern TDadosCancelamento DadosCancelamento;
void dadosCancelamento(const std::string& justificativa, const std::string& motivo, int reimprime,
                       int id_recepcao_produto, int sequencial_pedido_destino, bool cancelamento_nota);
// Once a cancellation run is over its answers go: an invoice a later send or
// resolve finds cancelled is cancelled in the database without any.
void esquecerRespostasCancelamento();

}  // namespace U_eDoc
