#pragma once
// The fiscal-document components the module hands its documents to: one per
// kind (NF-e, NFC-e, CT-e, MDF-e). Each is set up from its configuration
// file and the company's tax number, state and A1 certificate, converts the
// module's TX2 text into the tax layout's XML, signs it and builds the
// events and voidings. Every refusal raises an exception that names its
// cause (the text's line, the element, the certificate).
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "edoc/Layout.h"
#include "edoc/Schema.h"
#include "rtl/Classes.h"
#include "rtl/DateTime.h"

struct _xmlDoc;
struct _xmlNode;

namespace rtl {
class TIniFile;
}

namespace edoc {

class TCertificado;
struct TEnvio;

// A setting the component cannot work with (missing file, unknown value).
RTL_EXCEPTION_CLASS(EConfiguracao, Exception);
// An auxiliary document that cannot be drawn: the XML is not an authorised
// document of its kind, the template or the logo is missing, the file or the
// printer refuses it.
RTL_EXCEPTION_CLASS(EImpressao, Exception);
// Mail the server did not take (connection, TLS, login, sender, recipient).
RTL_EXCEPTION_CLASS(EEmail, Exception);

// ---- sending to the tax services: failures --------------------------------------------
// The service could not be reached (no connection, TLS refused, time-out):
// the message names the host.
RTL_EXCEPTION_CLASS(EComunicacao, Exception);
// The service answered with a fault: a SOAP fault, an HTTP error or a text
// that is not its XML answer; the message carries the service's own text.
RTL_EXCEPTION_CLASS(EServico, Exception);
// The kind of sequence number a CT-e distribution query asks for: the
// documents after the last one received, or one given number.
enum TTipoNSU { tnUltimoNSU, tnNSU };
// ---------------------------------------------------------------------------------------

// The tax services' environment, as the components number it.
enum TAmbiente { taProducao = 0, taHomologacao = 1 };
enum TModoOperacao { moNormal, moFSDA, moSVCAN, moSVCRS, moSVCSP, moEPEC, moNFF, moContingencia };
// The text format the conversion reads: the module's TX2 "dataset" text.
enum TLayoutKind { lkTXTDataSet };
// NF-e schema packages: pl_008 is layout 3.10, pl_009o layout 4.00; the
// package is the layout of a document that writes no version of its own.
enum TVersaoEsquema { pl_008, pl_009o };

// The print settings of a kind (DANFE, DACTE, DAMDFE, DANFCE).
struct TConfiguracaoImpressao {
    std::string LogotipoEmitente;
};

class TspdComponente : public rtl::TComponent {
    VCL_CLASS(TspdComponente, rtl::TComponent)
public:
    explicit TspdComponente(rtl::TComponent* AOwner);
    ~TspdComponente() override;

    // Whether the component may refresh its servers file on its own; it
    // never fetches anything (the file is the plant's, see README).
    bool AtualizarArquivoServidores = true;
    std::string CNPJ;
    std::string UF;
    std::string CaminhoCertificado;
    std::string SenhaCertificado;  // set by the module from its parameters; never read from a file
    std::string DiretorioEsquemas;
    std::string DiretorioTemplates;
    std::string DiretorioXmlDestinatario;
    std::string ArquivoServidores;
    TAmbiente Ambiente = taHomologacao;
    TModoOperacao ModoOperacao = moNormal;

    // Mail of the kind's documents: the company's SMTP server and the
    // message. Port 465 speaks TLS from the start; any other port upgrades
    // with STARTTLS, which is required whenever a user logs in. Addresses
    // are separated by "," or ";".
    std::string ServidorSmtp;
    int Porta = 587;
    std::string EmailRemetente;
    std::string Usuario;
    std::string Senha;  // never logged nor shown in a message
    std::string EmailDestinatario;
    std::string CC;
    std::string CCo;
    std::string Assunto;
    std::string Mensagem;
    // Authorities (PEM file) trusted for the mail server's certificate
    // besides the system's.
    std::string AutoridadesSmtp;

    // Reads the kind's section of the configuration file (keys: README).
    // Keys absent from the file leave the settings as they are; relative
    // paths are taken from the file's folder. EConfiguracao when the file is
    // missing or a value is not understood.
    void LoadConfig(const std::string& arquivo);

    // The certificate's expiry (local time). ECertificado when it cannot be
    // read (missing file, wrong password); an expired one gives its date.
    rtl::TDateTime VencimentoCertificado();

    // ---- sending to the tax services (README: servers file, transport) ----
    // The trust anchors (PEM) the services' certificate chain is checked
    // against; empty: the system's store. Verification is never switched off.
    std::string CadeiaCertificados;
    int TempoConexao = 30000;   // ms to connect
    int TempoResposta = 60000;  // ms for the whole exchange
    // Told when an authorised document's or event's file cannot be left in
    // its folder; the call then returns the service's answer as usual.
    // Without it the failure is raised, and the answer lost.
    std::function<void(const std::string&)> AoFalharArquivo;
    // -------------------------------------------------------------------------

protected:
    virtual const char* SecaoConfig() const = 0;
    virtual TConfiguracaoImpressao& Impressao() = 0;
    virtual void LerConfig(const rtl::TIniFile& ini, const std::string& secao, const std::string& pasta);
    // "1" production, "2" homologation: the tpAmb of the layouts.
    std::string TpAmb() const;
    // The company certificate, read once and checked valid now.
    const TCertificado& Certificado();
    // Validates doc, with signature templates added for `grupos` (the
    // signed groups), against `esquema` and each (element, schema) of
    // `partes`, then signs; the signed text. A group naming its author's
    // CNPJ (an event, a voiding) is refused when the certificate is another
    // company's. Nothing is signed on failure.
    std::string Assinar(_xmlDoc* doc, const std::vector<_xmlNode*>& grupos, const std::string& esquema,
                        const std::vector<std::pair<_xmlNode*, std::string>>& partes = {});
    // A schema of the kind's folder under DiretorioEsquemas.
    std::string Esquema(const char* arquivo) const;
    virtual TTipoDocumento Tipo() const = 0;
    // Sends the mail settings' message with the files attached (an entry
    // may list several separated by ";", empty ones are skipped), to
    // `destinatario` when given, else to EmailDestinatario, CC and CCo.
    // "OK," and the server's acceptance; EEmail naming the cause otherwise.
    std::string EnviarEmail(const std::vector<std::string>& anexos, const std::string& destinatario = "");

    // ---- sending to the tax services ----
    // The transport settings of the kind's section (called by LoadConfig).
    void LerConfigServicos(const rtl::TIniFile& ini, const std::string& secao, const std::string& pasta);
    // Posts `mensagem` (a message of the layouts, without XML declaration) to
    // the service `servico` of the servers file ("NFeAutorizacao", ...) of the
    // authoriser that state, environment and ModoOperacao give (the mode's
    // virtual contingency service only for the sending, its receipts and the
    // status; `autorizador` names one instead, "AN" the national environment)
    // and returns the service's answer, the XML inside its result element.
    std::string ChamarServico(const char* servico, const std::string& mensagem, const std::string& uf,
                              const std::string& autorizador = "");
    // The same for a call of a document's access key (its status, its
    // events): to the authoriser of the key's state, or to the virtual
    // contingency service of ModoOperacao when the key's emission form says
    // that service authorised the document.
    std::string ChamarServicoDaChave(const char* servico, const std::string& mensagem, const std::string& chave);
    // Writes `conteudo` as `pasta` + key + sufixo in one step (a reader never
    // finds half a file); nothing when the folder is not set. A failure
    // goes to AoFalharArquivo when set. Whether the file was written.
    bool GravarArquivoAutorizado(const std::string& pasta, const std::string& nome, const std::string& conteudo);

    // Keeps the signed document of `chave` as it goes: in memory, and below
    // `pasta` in ".enviadas" (key + sufixo), where a later run finds it when
    // this one ends before the answer is read.
    void GuardarEnviado(const TEnvio& tipo, const std::string& pasta, const std::string& chave,
                        const std::string& texto);
    // Whether this run sent the document of `chave` and awaits its answer.
    bool EnviadoAguardando(const std::string& chave) const;
    // One protocol (prot*) of an answer: when it authorises or denies a
    // document kept by GuardarEnviado (this run's, else the folder's copy
    // that is that document of that key, its signature verifying and its
    // digest the protocol's digVal), leaves the processed file in each of
    // `destinos`. A document answered for good is forgotten; its copy in the
    // folder goes once every processed file is there. With `chave`, only a
    // protocol of that key counts.
    void GravarProtocolo(const TEnvio& tipo, const std::string& pasta, const std::vector<std::string>& destinos,
                         _xmlNode* prot, const std::string& chave = {});
    // ------------------------------------

private:
    // `chave`: the key of a call of a key, null for the others.
    std::string Chamar(const char* servico, const std::string& mensagem, const std::string& uf,
                       const std::string& autorizador, const std::string* chave);
    std::optional<std::string> Enviado(const TEnvio& tipo, const std::string& pasta, const std::string& chave) const;
    std::map<std::string, std::string> enviados_;  // key -> the signed document as sent

    std::shared_ptr<TCertificado> certificado_;
    std::string certificadoCaminho_;
    std::string certificadoSenha_;
};

class TspdNFe : public TspdComponente {
    VCL_CLASS(TspdNFe, TspdComponente)
public:
    explicit TspdNFe(rtl::TComponent* AOwner = nullptr);

    TConfiguracaoImpressao DanfeSettings;

    // The batch text (one or more "INCLUIR" ... "SALVAR" documents) as the
    // batch envelope enviNFe holding each NFe, unsigned.
    std::string ConverterLoteParaXml(const std::string& aTx2, TLayoutKind aTipo = lkTXTDataSet,
                                     TVersaoEsquema aVersao = pl_009o);
    // Signs every NF-e of an enviNFe or NFe text after validating it against
    // its schema.
    std::string AssinarNota(const std::string& aXml);

    // The EPEC events (envEvento) of the NF-e of a converted text, unsigned;
    // the event time is aDataHoraEvento with aFusoHorario as its offset.
    std::string MontarEPEC(const std::string& aLote, const std::string& aXml, const std::string& aDataHoraEvento,
                           const std::string& aFusoHorario);
    std::string AssinarEPEC(const std::string& aXml);

    // Signed event batches (envEvento) and the signed number voiding.
    std::string GerarXMLCancelamentoEvento(const std::string& aChave, const std::string& aProtocolo,
                                           const std::string& aJustificativa, const std::string& aDataHoraEvento,
                                           int aSequenciaEvento, const std::string& aFusoHorario,
                                           const std::string& aLote = "1");
    // aTpEvento 1 confirmation (210200), 2 awareness (210210), 3 unknown
    // operation (210220), 4 operation not performed (210240).
    std::string GerarXMLManifestacaoDestinatario(int aTpEvento, const std::string& aNotaID, const std::string& aCOrgao,
                                                 const std::string& aFusoHorario, int aSequenciaEvento,
                                                 const std::string& aDataHoraEvento, const std::string& aJustificativa,
                                                 const std::string& aCNPJCPF, const std::string& aLote = "1");
    std::string GerarXMLInutilizacao(const std::string& aAno, const std::string& aCNPJCPF, const std::string& aModelo,
                                     const std::string& aSerie, const std::string& aNFIni, const std::string& aNFFin,
                                     const std::string& aJustificativa);

    // ---- sending to the tax services; each returns the service's XML answer ----
    // The signed batch (enviNFe, or one NFe) with aNumeroLote as its idLote;
    // asynchronous (a receipt) or synchronous (one NF-e, answered at once).
    // An NF-e authorised (or denied) in the answer is left in
    // DiretorioXmlDestinatario as key + "-nfe.xml" (nfeProc with its
    // protocol), also when a later receipt or status query answers it, even
    // one of another run: the signed NF-e waits
    // for its answer in that folder's ".enviadas" as it was sent.
    std::string EnviarNF(const std::string& aNumeroLote, const std::string& aXml);
    std::string EnviarNFSincrono(const std::string& aNumeroLote, const std::string& aXml);
    std::string ConsultarRecibo(const std::string& aRecibo);
    // The state of one NF-e with its protocol and events.
    std::string ConsultarNF(const std::string& aChave);
    // The cancellation event (110111); when registered, key + "-caneve.xml"
    // (procEventoNFe) is left in DiretorioXmlDestinatario.
    std::string CancelarNFeEvento(const std::string& aChave, const std::string& aProtocolo,
                                  const std::string& aJustificativa, const std::string& aDataHoraEvento,
                                  int aSequenciaEvento, const std::string& aFusoHorario, const std::string& aLote = "1");
    // Voids a range of numbers; aNotaID identifies the caller's note and is
    // not sent (the service wants none).
    std::string InutilizarNF(const std::string& aNotaID, const std::string& aAno, const std::string& aCNPJCPF,
                             const std::string& aModelo, const std::string& aSerie, const std::string& aNFIni,
                             const std::string& aNFFin, const std::string& aJustificativa);
    // The status of the service ModoOperacao points at (EPEC: the national one).
    std::string StatusDoServico();
    // The signed EPEC events (AssinarEPEC), to the national environment.
    std::string EnviarEPEC(const std::string& aXml);
    // The taxpayer registry of a state; aTipoDocumento "CNPJ", "CPF" or "IE".
    std::string ConsultarCadastro(const std::string& aDocumento, const std::string& aTipoDocumento,
                                  const std::string& aUF);
    // The national distribution of one key for the interested CNPJ or CPF.
    std::string ConsultarDistribuicaoDFeChave(const std::string& aCodigoUF, const std::string& aCNPJCPF,
                                              const std::string& aChave);
    // The text of one docZip element: Base64 of a gzip stream, as the
    // distribution answers carry it.
    static std::string DescompactarXMLZip(const std::string& aDocZip);
    // Signs and sends a recipient-manifest event (see
    // GerarXMLManifestacaoDestinatario); cOrgao "91" is the national environment.
    std::string EnviarManifestacaoDestinatario(int aTpEvento, const std::string& aNotaID, const std::string& aCNPJCPF,
                                               const std::string& aJustificativa, const std::string& aDataHoraEvento,
                                               int aSequenciaEvento, const std::string& aFusoHorario,
                                               const std::string& aCOrgao);
    // ------------------------------------------------------------------------------

    // The portrait DANFE of the authorised NF-e in aLoteNotas (nfeProc, or
    // the signed NFe alone when issued in contingency), drawn with the
    // template aArquivoModelo (empty: DiretorioTemplates + "Danfe\retrato.rtm")
    // and the DANFE settings' logo. aNumLote is the callers' batch number;
    // the document is the XML given. EImpressao names what refuses it.
    void ImprimirDanfe(const std::string& aNumLote, const std::string& aLoteNotas, const std::string& aArquivoModelo,
                       const std::string& aImpressora);
    // aFormato 1 writes a PDF to aExportarParaArquivo, whole or not at all.
    // The DANFE is drawn alike whoever issued the NF-e: aCnpjDeTerceiro
    // changes nothing.
    void ExportarDanfe(const std::string& aNumLote, const std::string& aLoteNotas, const std::string& aArquivoModelo,
                       int aFormato, const std::string& aExportarParaArquivo, bool aCnpjDeTerceiro = false);
    // The same, with the arguments in the order some callers write them.
    void ExportarDanfe(const std::string& aNumLote, const std::string& aLoteNotas, bool aCnpjDeTerceiro,
                       const std::string& aExportarParaArquivo, int aFormato, const std::string& aArquivoModelo);
    // Mails the DANFE and the XML with the mail settings.
    std::string EnviarNotaDestinatarioAnexos(const std::string& aArquivoPDF, const std::string& aArquivoXML);

protected:
    const char* SecaoConfig() const override { return "NFe"; }
    TConfiguracaoImpressao& Impressao() override { return DanfeSettings; }
    TTipoDocumento Tipo() const override { return TTipoDocumento::NFe; }
    // The supplementary group of an NFC-e (model 65); the NF-e component
    // refuses those.
    virtual void Suplementar(_xmlNode* nfe, _xmlNode* infNFe);

private:
    // ---- sending to the tax services ----
    std::string EnviarLote(const std::string& aNumeroLote, const std::string& aXml, bool sincrono);
    // Leaves the nfeProc of every NF-e authorised in `resposta` whose signed
    // text this component sent, and the procEventoNFe of registered
    // cancellations of the NF-e `consultada` or of one sent.
    void GravarAutorizadas(const std::string& resposta, const std::string& consultada = {});
    // ------------------------------------
};

class TspdNFCe : public TspdNFe {
    VCL_CLASS(TspdNFCe, TspdNFe)
public:
    explicit TspdNFCe(rtl::TComponent* AOwner = nullptr);

    TConfiguracaoImpressao DanfceSettings;
    // The state's QR-code and consultation addresses for the consumer.
    std::string UrlQrCode;
    std::string UrlConsulta;

    // ---- sending to the tax services ----
    // The cancellation event of an NFC-e (as CancelarNFeEvento).
    std::string CancelarNF(const std::string& aChave, const std::string& aProtocolo, const std::string& aJustificativa,
                           const std::string& aDataHoraEvento, int aSequenciaEvento, const std::string& aFusoHorario,
                           const std::string& aLote = "1");
    // ------------------------------------

    // The consumer's receipt (80 mm wide) of an authorised NFC-e, or of
    // one issued off-line; template default DiretorioTemplates +
    // "Danfce\retrato.rtm".
    void ImprimirDanfce(const std::string& aNumLote, const std::string& aLoteNotas, const std::string& aArquivoModelo,
                        const std::string& aImpressora);
    void ExportarDanfce(const std::string& aNumLote, const std::string& aLoteNotas, const std::string& aArquivoModelo,
                        int aFormato, const std::string& aExportarParaArquivo);

protected:
    const char* SecaoConfig() const override { return "NFCe"; }
    TConfiguracaoImpressao& Impressao() override { return DanfceSettings; }
    void LerConfig(const rtl::TIniFile& ini, const std::string& secao, const std::string& pasta) override;
    void Suplementar(_xmlNode* nfe, _xmlNode* infNFe) override;
};

class TspdCTe : public TspdComponente {
    VCL_CLASS(TspdCTe, TspdComponente)
public:
    explicit TspdCTe(rtl::TComponent* AOwner = nullptr);

    TConfiguracaoImpressao DacteSettings;
    // Settings without it take DiretorioXmlDestinatario (LoadConfig).
    std::string DiretorioXmlTomadorServico;
    std::string UrlQrCode = "https://dfe-portal.svrs.rs.gov.br/cte/qrCode";

    // One CT-e text ("incluirCTe" ... and its groups) as the CTe XML, unsigned.
    std::string GerarXMLporTX2(const std::string& aTx2);
    // Adds the QR code (infCTeSupl), validates and signs.
    std::string AssinarCT(const std::string& aXml);
    // Signed events (eventoCTe); the date and time carry their offset.
    std::string GerarXMLCancelamentoEvento(const std::string& aChave, const std::string& aProtocolo,
                                           const std::string& aDataHoraEvento, const std::string& aJustificativa,
                                           int aSequenciaEvento = 1);
    std::string GerarXMLDesacordo(const std::string& aChaveCTe, const std::string& aDataHoraEvento,
                                  const std::string& aObservacao, const std::string& aSequenciaEvento);

    // ---- sending to the tax services; each returns the service's XML answer ----
    // The signed CT-e, compressed as the synchronous service wants it. When
    // authorised (or denied), key + "-cte.xml" (cteProc with its protocol) is
    // left in DiretorioXmlTomadorServico and DiretorioXmlDestinatario, also
    // when a later status query answers it, even one of another run: the signed
    // CT-e waits for its answer in the first of those folders' ".enviadas".
    std::string EnviarCTSincrono(const std::string& aXml);
    std::string ConsultarCT(const std::string& aChave);
    // The cancellation event; when registered, key + "-caneve.xml".
    std::string CancelarCTEvento(const std::string& aChave, const std::string& aProtocolo,
                                 const std::string& aDataHoraEvento, const std::string& aJustificativa,
                                 int aSequenciaEvento = 1);
    std::string StatusDoServico();
    // The national distribution of CT-e for the interested CNPJ or CPF: the
    // documents after aNSU (tnUltimoNSU) or the one numbered aNSU (tnNSU).
    std::string ConsultarDistribuicaoDFe(const std::string& aCodigoUF, const std::string& aCNPJCPF,
                                         const std::string& aNSU, TTipoNSU aTipoNSU);
    // The taker's service-disagreement event (610110), to the CT-e's authoriser.
    std::string EnviarDesacordo(const std::string& aChaveCTe, const std::string& aDataHoraEvento,
                                const std::string& aObservacao, const std::string& aSequenciaEvento);
    // ------------------------------------------------------------------------------

    // The DACTE of the authorised CT-e (cteProc, or the signed CTe alone
    // issued in EPEC or FS-DA); template default DiretorioTemplates +
    // "Dacte\retrato.rtm", logo of the DACTE settings.
    void ImprimirDACTE(const std::string& aXml, const std::string& aArquivoModelo, const std::string& aImpressora);
    // aFormato 1: a PDF, whole or not at all.
    void ExportarDACTEParaPDF(const std::string& aXml, const std::string& aArquivoModelo, const std::string& aArquivoPDF,
                              int aFormato = 1);
    // Mails the XML, the DACTE and the further files (separated by ";").
    std::string EnviarConhecimentoTomadorAnexos(const std::string& aArquivoXML, const std::string& aArquivoPDF,
                                                const std::string& aOutrosAnexos = "");

protected:
    const char* SecaoConfig() const override { return "CTe"; }
    TConfiguracaoImpressao& Impressao() override { return DacteSettings; }
    void LerConfig(const rtl::TIniFile& ini, const std::string& secao, const std::string& pasta) override;
    TTipoDocumento Tipo() const override { return TTipoDocumento::CTe; }

private:
    // Where an authorised CT-e is left, and the folder keeping the one sent.
    std::vector<std::string> PastasAutorizado() const;
    std::string PastaEnviados() const;
};

class TspdMDFe : public TspdComponente {
    VCL_CLASS(TspdMDFe, TspdComponente)
public:
    explicit TspdMDFe(rtl::TComponent* AOwner = nullptr);

    TConfiguracaoImpressao DamdfeSettings;
    std::string UrlQrCode = "https://dfe-portal.svrs.rs.gov.br/mdfe/qrCode";

    // One MDF-e text ("incluirenviMDFe" ... and its groups) as the batch
    // envelope enviMDFe holding the MDFe, unsigned.
    std::string ConverterTx2ParaXml(const std::string& aTx2);
    // Adds the QR code (infMDFeSupl), validates and signs.
    std::string AssinarMDFe(const std::string& aXmlMDFe);
    // Signed events (eventoMDFe).
    std::string GerarXMLCancelamento(const std::string& aChaveMDFe, const std::string& aNumProtocolo,
                                     const std::string& aJustificativa, const std::string& aDHEvento,
                                     const std::string& aSequenciaEvento, const std::string& aFusoHorario);
    std::string GerarXMLEncerramento(const std::string& aChaveMDFe, const std::string& aNumProtocolo,
                                     const std::string& aDHEvento, const std::string& aSequenciaEvento,
                                     const std::string& aDataEncerramento, const std::string& aCodUFEncerramento,
                                     const std::string& aCodMunicipioEncerramento, const std::string& aFusoHorario,
                                     const std::string& aEncPorTerceiro);

    // ---- sending to the tax services; each returns the service's XML answer ----
    // The signed MDF-e (enviMDFe or MDFe), compressed as the synchronous
    // service wants it; when authorised (or denied), key + "-mdfe.xml"
    // (mdfeProc with its protocol) is left in DiretorioXmlDestinatario, also
    // when a later status query answers it, even one of another run: the signed MDF-e waits for its answer in
    // that folder's ".enviadas".
    std::string EnviarMDFeSincrono(const std::string& aXmlMDFe);
    std::string ConsultarMDFe(const std::string& aChaveMDFe);
    // The status in ModoOperacao (moNormal or moContingencia).
    std::string StatusDoServicoMDFe();
    // The events; a registered cancellation leaves key + "-caneve.xml".
    std::string CancelarMDFe(const std::string& aChaveMDFe, const std::string& aNumProtocolo,
                             const std::string& aJustificativa, const std::string& aDHEvento,
                             const std::string& aSequenciaEvento, const std::string& aFusoHorario);
    std::string EncerrarMDFe(const std::string& aChaveMDFe, const std::string& aNumProtocolo,
                             const std::string& aDHEvento, const std::string& aSequenciaEvento,
                             const std::string& aDataEncerramento, const std::string& aCodUFEncerramento,
                             const std::string& aCodMunicipioEncerramento, const std::string& aFusoHorario,
                             const std::string& aEncPorTerceiro);
    // ------------------------------------------------------------------------------

    // The DAMDFE with its QR code of the authorised MDF-e (mdfeProc, or
    // the signed MDFe alone issued in contingency); template default
    // DiretorioTemplates + "Damdfe\retrato.rtm", logo of the DAMDFE settings.
    void ImprimirMDFe(const std::string& aXml, const std::string& aArquivoModelo, const std::string& aImpressora);
    void ExportarMDFe(const std::string& aXml, const std::string& aArquivoModelo, const std::string& aArquivoPDF);
    // Mails the XML and the further files (separated by ";") to
    // aEmailDestinatario, or to EmailDestinatario when it is empty.
    std::string EnviaEmailXMLMDFe(const std::string& aArquivoXML, const std::string& aOutros,
                                  const std::string& aEmailDestinatario);

protected:
    const char* SecaoConfig() const override { return "MDFe"; }
    TConfiguracaoImpressao& Impressao() override { return DamdfeSettings; }
    void LerConfig(const rtl::TIniFile& ini, const std::string& secao, const std::string& pasta) override;
    TTipoDocumento Tipo() const override { return TTipoDocumento::MDFe; }
};

}  // namespace edoc
