#pragma once
// The client of a payment-service provider's PIX API as the Central Bank
// publishes it: receiver and automation data, the HTTP pipeline with its
// hooks, logging, redirects and errors, the OAuth2 token bookkeeping, the
// client certificate, the payload locations ("/loc"), the charges ("/cob",
// "/cobv") and the static and dynamic BR Codes. A provider subclass gives
// the URLs, the token request and the certificate rules.
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "net/Http.h"
#include "pix/Chave.h"
#include "pix/Cobranca.h"
#include "rtl/Classes.h"
#include "rtl/DateTime.h"
#include "rtl/Exception.h"

enum TACBrPixCDAmbienteLoc { ambTeste, ambProducao, ambPreProducao };

enum TACBrPixAPIVersion { ver262 };

enum TACBrPSPScope {
    scCobWrite,
    scCobRead,
    scCobVWrite,
    scCobVRead,
    scLoteCobVWrite,
    scLoteCobVRead,
    scPixWrite,
    scPixRead,
    scWebhookWrite,
    scWebhookRead,
    scPayloadLocationWrite,
    scPayloadLocationRead,
};
using TACBrPSPScopes = std::set<TACBrPSPScope>;
std::string ScopeToString(TACBrPSPScope s);

class EACBrPixException : public rtl::Exception {
public:
    using rtl::Exception::Exception;
    const char* ClassName() const noexcept override { return "EACBrPixException"; }
};
class EACBrPixHttpException : public EACBrPixException {
public:
    using EACBrPixException::EACBrPixException;
    const char* ClassName() const noexcept override { return "EACBrPixHttpException"; }
};
class EACBrPSPException : public EACBrPixException {
public:
    using EACBrPixException::EACBrPixException;
    const char* ClassName() const noexcept override { return "EACBrPSPException"; }
};

class TACBrPixRecebedor {
public:
    const std::string& Nome() const { return nome_; }
    void SetNome(const std::string& v);  // trimmed, folded, cut to 25
    const std::string& Cidade() const { return cidade_; }
    void SetCidade(const std::string& v);  // the same, cut to 15
    const std::string& CEP() const { return cep_; }
    void SetCEP(const std::string& v);  // digits only
    const std::string& UF() const { return uf_; }
    void SetUF(const std::string& v);  // EACBrPixException when it is no state
    int CodCategoriaComerciante() const { return mcc_; }
    void SetCodCategoriaComerciante(int v);  // 0 or 100 to 9999
    void Clear();
    void Assign(const TACBrPixRecebedor& s);

private:
    std::string nome_, cidade_, cep_, uf_;
    int mcc_ = 0;
};

struct TACBrPixDadosAutomacao {
    std::string NomeSoftwareHouse, CNPJSoftwareHouse, NomeAplicacao, VersaoAplicacao;
    void Clear() { *this = {}; }
    void Assign(const TACBrPixDadosAutomacao& s) { *this = s; }
};

struct TACBrHttpProxy {
    std::string Host, Port, User, Pass;
    void Clear() { *this = {}; }
    void Assign(const TACBrHttpProxy& s) { *this = s; }
};

// A name=value list read and written as a query string.
class TACBrQueryParams {
public:
    std::vector<std::pair<std::string, std::string>> Values;
    void Add(std::string nome, std::string valor) { Values.emplace_back(std::move(nome), std::move(valor)); }
    void Clear() { Values.clear(); }
    int Count() const { return int(Values.size()); }
    std::string AsURL() const;
    void SetAsURL(const std::string& texto);
};

std::string URLEncode(const std::string& s);
std::string URLDecode(const std::string& s);

class TPixCDPSP;

// The HTTP state of a provider: what the next request sends and what the
// last one answered. Headers are lines "Name:value" in sending order.
struct TACBrPixHttp {
    std::vector<std::string> Headers;
    std::string Body, MimeType, UserName, Password;
    long Timeout = 0;  // ms; 0 the transport's own
    TACBrHttpProxy Proxy;
    net::THttpClientCertificate Certificado;
    std::string CAFile;

    int ResultCode = 0;
    std::string ResultString, LastError;
    net::THttpHeaders ResponseHeaders;
    std::string ResponseBody;

    void Clear();
    // False when nothing was answered (no connection, time-out, TLS).
    bool Execute(const std::string& method, const std::string& url);
};

class TACBrPixEndPoint {
public:
    explicit TACBrPixEndPoint(TPixCDPSP* AOwner, std::string endPoint);
    virtual ~TACBrPixEndPoint() = default;
    pix::TACBrPIXProblema Problema;
    const std::string& EndPoint() const { return endPoint_; }
    virtual void Clear() { Problema.Clear(); }

protected:
    TPixCDPSP* fPSP;
    std::string endPoint_;
    void Log(const std::string& linha, int acimaDe) const;
};

class TACBrPixEndPointLoc : public TACBrPixEndPoint {
public:
    explicit TACBrPixEndPointLoc(TPixCDPSP* AOwner);
    pix::TACBrPIXLocationSolicitada LocSolicitada;
    pix::TACBrPIXLocationCompleta LocCompleta;
    std::string CopiaECola;
    void Clear() override;
    bool CriarLocation(const std::string& TxId);
    bool ConsultarLocation(const std::string& idLocation);
};

// Immediate charges.
class TACBrPixEndPointCob : public TACBrPixEndPoint {
public:
    explicit TACBrPixEndPointCob(TPixCDPSP* AOwner) : TACBrPixEndPoint(AOwner, "/cob") {}
    pix::TACBrPIXCobSolicitada CobSolicitada;
    pix::TACBrPIXCobCompleta CobGerada, CobCompleta;
    void Clear() override;
    bool CriarCobrancaImediata(const std::string& TxId);    // PUT, 201
    bool ConsultarCobrancaImediata(const std::string& TxId);  // GET, 200
};

// Due-date charges.
class TACBrPixEndPointCobV : public TACBrPixEndPoint {
public:
    explicit TACBrPixEndPointCobV(TPixCDPSP* AOwner) : TACBrPixEndPoint(AOwner, "/cobv") {}
    pix::TACBrPIXCobVSolicitada CobVSolicitada;
    pix::TACBrPIXCobRevisada CobVRevisada;
    pix::TACBrPIXCobCompleta CobVGerada, CobVCompleta;
    void Clear() override;
    bool CriarCobranca(const std::string& TxId);    // PUT, 201
    bool RevisarCobranca(const std::string& TxId);  // PATCH, 200
    bool ConsultarCobranca(const std::string& TxId);  // GET, 200
};

using TACBrQuandoAcessarEndPoint = std::function<void(const std::string& endPoint, std::string& url, std::string& method)>;
using TACBrQuandoReceberRespostaEndPoint = std::function<void(const std::string& endPoint, const std::string& url,
                                                              const std::string& method, int& resultCode,
                                                              std::string& respostaHttp)>;
using TACBrQuandoTransmitirHttp = std::function<void(std::string& url, std::string& method,
                                                     std::vector<std::string>& reqHeaders, std::string& reqBody)>;
using TACBrQuandoReceberRespostaHttp = std::function<void(const std::string& url, const std::string& method,
                                                          const net::THttpHeaders& respHeaders, int& resultCode,
                                                          std::string& respostaHttp)>;
using TACBrOnAntesAutenticar = std::function<void(std::string& token, rtl::TDateTime& validade)>;
using TACBrOnDepoisAutenticar = std::function<void(const std::string& token, rtl::TDateTime validade)>;
using TACBrQuandoGravarLog = std::function<void(const std::string& linha, bool& tratado)>;

class TPixCDLoc : public rtl::TComponent {
    VCL_CLASS(TPixCDLoc, rtl::TComponent)
public:
    explicit TPixCDLoc(rtl::TComponent* AOwner = nullptr);
    ~TPixCDLoc() override;

    TACBrPixRecebedor Recebedor;
    TACBrPixDadosAutomacao DadosAutomacao;
    TACBrHttpProxy Proxy;
    int TimeOut = 90000;
    TACBrPixCDAmbienteLoc Ambiente = ambTeste;
    std::string ArqLOG;
    int NivelLog = 1;
    TACBrQuandoGravarLog QuandoGravarLog;

    TPixCDPSP* PSP() const { return psp_; }
    void SetPSP(TPixCDPSP* p);

    void RegistrarLog(const std::string& ALinha, int aNivelLog = 1);
    std::string GerarQRCodeEstatico(double Valor, const std::string& infoAdicional = {}, const std::string& TxId = {});
    std::string GerarQRCodeEstatico(const std::string& ChavePix, double Valor, const std::string& infoAdicional,
                                    const std::string& TxId);
    std::string GerarQRCodeDinamico(const std::string& Location, const std::string& TxID = {}, double Valor = 0);

    // Logs the exception as its class name and message, then raises it.
    template <class E>
    [[noreturn]] void Levantar(const E& e) {
        RegistrarLog(std::string(e.ClassName()) + ": " + e.Message());
        throw e;
    }

protected:
    void Notification(rtl::TComponent* c, rtl::TOperation op) override;

private:
    template <class BRCode>
    std::string Payload(const BRCode& qr);
    TPixCDPSP* psp_ = nullptr;
};

// An OAuth2 token answer of a PSP: the token, the refresh token and the
// lifetime in seconds ("expires_in", a whole number or its text; 0 when the
// answer has none). A lifetime longer than kValidadeMaximaToken is cut to it,
// so that a bank's absurd answer costs one more authentication a day and no
// arithmetic can overflow; a negative, zero, fractional or non-numeric one
// raises EACBrPixHttpException naming the field and the PSP. A token blank
// after trimming (an answer that is not JSON has none) raises it with
// "Erro de Autenticação".
inline constexpr long long kValidadeMaximaToken = 86400;
struct TACBrPixRespostaToken {
    std::string AccessToken, RefreshToken;
    long long Segundos = 0;
};
TACBrPixRespostaToken LerRespostaToken(const std::string& resposta, const std::string& psp);

class TPixCDPSP : public rtl::TComponent {
    VCL_CLASS(TPixCDPSP, rtl::TComponent)
public:
    explicit TPixCDPSP(rtl::TComponent* AOwner = nullptr);
    ~TPixCDPSP() override;

    TACBrPixAPIVersion APIVersion = ver262;
    const std::string& ChavePIX() const { return chavePIX_; }
    void SetChavePIX(const std::string& v);
    pix::TACBrPIXTipoChave TipoChave() const { return tipoChave_; }
    TACBrPSPScopes Scopes{scCobWrite, scCobRead, scPixWrite, scPixRead};
    TPixCDLoc* ACBrPixCD() const { return pixCD_; }
    void SetACBrPixCD(TPixCDLoc* c);
    TACBrPixEndPointLoc epLoc{this};
    TACBrPixEndPointCob epCob{this};
    TACBrPixEndPointCobV epCobV{this};
    TACBrPixHttp Http;
    bool IsBacen = true;
    bool Autenticado = false;
    rtl::TDateTime ValidadeToken;
    std::vector<std::string> URLPathParams;
    TACBrQueryParams URLQueryParams;
    // Trust anchors of the TLS layer (PEM); empty: the system's.
    std::string ArquivoCA;

    TACBrQuandoAcessarEndPoint QuandoAcessarEndPoint;
    TACBrQuandoReceberRespostaEndPoint QuandoReceberRespostaEndPoint;
    TACBrQuandoTransmitirHttp QuandoTransmitirHttp;
    TACBrQuandoReceberRespostaHttp QuandoReceberRespostaHttp;
    TACBrOnAntesAutenticar OnAntesAutenticar;
    TACBrOnDepoisAutenticar OnDepoisAutenticar;

    const std::string& Token() const { return fpToken; }
    const std::string& RefreshToken() const { return fpRefreshToken; }

    virtual std::string ObterURLAmbiente(TACBrPixCDAmbienteLoc Ambiente);
    virtual void ConfigurarHTTP();
    virtual void ConfigurarProxy();
    virtual void ConfigurarTimeOut();
    virtual void ConfigurarHeaders(const std::string& Method, const std::string& AURL);
    virtual void ConfigurarAutenticacao(const std::string& Method, const std::string& EndPoint);
    // Where a bank's provider adds its own path parameters, query parameters
    // (the Itaú sandbox's "status_code") or body changes; the common API needs
    // none, so the base adds nothing.
    virtual void ConfigurarParametrosCaminho(const std::string& Method, const std::string& EndPoint);
    virtual void ConfigurarParametrosConsulta(const std::string& Method, const std::string& EndPoint);
    virtual void ConfigurarCorpo(const std::string& Method, const std::string& EndPoint, std::string& ABody);
    virtual void LimparHTTP();
    virtual void PrepararHTTP();
    virtual bool AcessarEndPoint(const std::string& Method, const std::string& EndPoint, std::string& RespostaHttp,
                                 int& ResultCode);
    virtual std::string CalcularURLEndPoint(const std::string& Method, const std::string& EndPoint);
    virtual std::string CalcularCaminhoEndPoint(const std::string& Method, const std::string& EndPoint);
    virtual std::string EscopoComoTexto(const std::string& Delimitador = " ");
    virtual bool TransmitirHttp(const std::string& Method, const std::string& AURL, std::string& RespostaHttp,
                                int& ResultCode);
    virtual void TratarRetornoComErro(int ResultCode, const std::string& RespostaHttp, pix::TACBrPIXProblema& Problema);
    virtual void AtribuirErroHttp(pix::TACBrPIXProblema& Problema);
    virtual void Clear();
    virtual void Autenticar();
    virtual void VerificarValidadeToken();
    virtual void RenovarToken();
    virtual void VerificarAutenticacao();

    // Writes the line when the client's level exceeds AcimaDe.
    void Log(const std::string& linha, int AcimaDe) const;
    // The body as a log shows it: secrets masked.
    static std::string Mascarar(const std::string& texto);

protected:
    void Notification(rtl::TComponent* c, rtl::TOperation op) override;
    // Raises "Componente ACBrPSP não atribuido" when no client is linked.
    void VerificarPIXCDAtribuido();
    template <class E>
    [[noreturn]] void Falhar(const E& e) const {
        if (pixCD_) pixCD_->Levantar(e);
        throw e;
    }
    bool AutenticacaoManual();

    std::string fpToken, fpRefreshToken;

private:
    std::string chavePIX_;
    pix::TACBrPIXTipoChave tipoChave_ = pix::tchNenhuma;
    TPixCDLoc* pixCD_ = nullptr;
};

class TACBrPSPCertificate : public TPixCDPSP {
    VCL_CLASS(TACBrPSPCertificate, TPixCDPSP)
public:
    using TPixCDPSP::TPixCDPSP;

    std::string ClientID() const;
    void SetClientID(const std::string& v);
    std::string ClientSecret() const;
    void SetClientSecret(const std::string& v);
    std::string SenhaPFX() const;
    void SetSenhaPFX(const std::string& v);

    const std::string& ArquivoCertificado() const { return arqCertificado_; }
    void SetArquivoCertificado(const std::string& v);
    const std::string& ArquivoChavePrivada() const { return arqChave_; }
    void SetArquivoChavePrivada(const std::string& v);
    const std::string& ArquivoPFX() const { return arqPFX_; }
    void SetArquivoPFX(const std::string& v);
    const std::string& Certificado() const { return certificado_; }
    void SetCertificado(const std::string& v);
    const std::string& ChavePrivada() const { return chave_; }
    void SetChavePrivada(const std::string& v);
    const std::string& PFX() const { return pfx_; }
    void SetPFX(const std::string& v);

    void ConfigurarHeaders(const std::string& Method, const std::string& AURL) override;
    virtual bool UsarPFX() const;
    virtual bool UsarCertificado(const std::string& Method, const std::string& AURL) const;
    virtual bool UsarChavePrivada(const std::string& Method, const std::string& AURL) const;

private:
    // A credential kept XOR-scrambled with a key of its own.
    struct TSegredo {
        std::string Valor, Chave;
        std::string Ler() const;
        bool Gravar(const std::string& v);  // false when it already held v
    };
    TSegredo clientID_, clientSecret_, senhaPFX_;
    std::string arqCertificado_, arqChave_, arqPFX_, certificado_, chave_, pfx_;
};

// Text form of a GUID with braces and hyphens, upper case; the 32 digits
// without them when Digitos.
std::string NovoGUID(bool Digitos = false);
