/*
 * Gets an OAuth2 token and a client certificate from the bank and supplies the addresses, headers
 * and certificate rules that the base provider's pipeline asks for. Hosts come from ItauHosts, and
 * an empty one raises before a URL is built. Autenticar fills the token, refresh token and expiry
 * that later requests rely on. SolicitarCertificado and RenovarCertificado build a signing request
 * from the linked client's receiver data and post it through EnviarCSR. These calls share the one
 * Http state, so whatever may authenticate has to run before the headers and body of the next
 * request are set.
 */
#include "finance/pix/PixCDPSPItau.h"

#include "pix/OpenSSL.h"
#include "rtl/Files.h"
#include "rtl/IniFile.h"
#include "rtl/Strings.h"
#include "rtl/Variant.h"

namespace {

// Builds the exception without raising it, so the callers can pass it to Falhar, which logs it
// first. The method is fixed because both callers post.
EACBrPixHttpException ErroHttp(int code, const std::string& url) {
    return EACBrPixHttpException(rtl::Format("Erro HTTP: %d, Metodo: %s, URL: %s",
                                             {rtl::Variant(code), rtl::Variant("POST"), rtl::Variant(url)}));
}

// One of the bank's hosts, refused while the plant has not set it.
const std::string& Host(const std::string& host, const char* chave) {
    if (host.empty())
        throw EACBrPixException(std::string("Endereço do PSP Itaú não configurado: informe ") + chave +
                                " na seção [Itau] do arquivo pix.ini.");
    return host;
}

}  // namespace

// The file is read on the first call only, so a later edit of pix.ini needs a restart. Without the
// file the hosts stay empty and Host refuses them on use. The reference is writable, and a changed
// host takes effect on the next URL built.
TItauHosts& ItauHosts() {
    static TItauHosts hosts = [] {
        TItauHosts h;
        const std::string arquivo = rtl::ApplicationDir() + "pix.ini";
        if (!rtl::FileExists(arquivo)) return h;
        rtl::TIniFile ini(arquivo);
        h.API = ini.ReadString("Itau", "API", h.API);
        h.STS = ini.ReadString("Itau", "STS", h.STS);
        h.Portal = ini.ReadString("Itau", "Portal", h.Portal);
        h.ArquivoCA = ini.ReadString("Itau", "ArquivoCA", h.ArquivoCA);
        return h;
    }();
    return hosts;
}

TPixCDPSPItau::TPixCDPSPItau(rtl::TComponent* AOwner)
    : TACBrPSPCertificate(AOwner), ssl_(std::make_unique<pix::TACBrOpenSSLUtils>()) {
    // Copied at construction: changing ItauHosts().ArquivoCA later does not reach a provider that
    // already exists.
    ArquivoCA = ItauHosts().ArquivoCA;
}

// Defined here because unique_ptr needs the complete TACBrOpenSSLUtils to delete it, and the
// header only declares that class.
TPixCDPSPItau::~TPixCDPSPItau() = default;

// False without a linked client and also for ambPreProducao, which therefore uses the sandbox
// addresses.
bool TPixCDPSPItau::Producao() const { return ACBrPixCD() && ACBrPixCD()->Ambiente == ambProducao; }

std::string TPixCDPSPItau::ObterURLAmbiente(TACBrPixCDAmbienteLoc Ambiente) {
    if (Ambiente == ambProducao) return Host(ItauHosts().API, "API") + "/pix_recebimentos/v2";
    return Host(ItauHosts().Portal, "Portal") + "/sandboxapi/pix_recebimentos_ext_v2/v2";
}

std::string TPixCDPSPItau::URLToken() const {
    return Producao() ? Host(ItauHosts().STS, "STS") + "/as/token.oauth2" : Host(ItauHosts().Portal, "Portal") + "/api/jwt";
}

// UsarCertificado and UsarChavePrivada look for "/solicitacao" in the URL, so a change to that
// path has to be made there too.
std::string TPixCDPSPItau::URLCertificado(bool Renovacao) const {
    const std::string caminho = Renovacao ? "/seguranca/v1/certificado/renovacao" : "/seguranca/v1/certificado/solicitacao";
    return Producao() ? Host(ItauHosts().STS, "STS") + caminho : Host(ItauHosts().Portal, "Portal") + "/sandboxapi" + caminho;
}

void TPixCDPSPItau::ConfigurarHeaders(const std::string& Method, const std::string& AURL) {
    TACBrPSPCertificate::ConfigurarHeaders(Method, AURL);
    // Unless xCorrelationID is set, each request gets a GUID of its own.
    Http.Headers.push_back("x-correlationID: " + (xCorrelationID.empty() ? NovoGUID() : xCorrelationID));
    if (ACBrPixCD() && ACBrPixCD()->Ambiente == ambTeste && !fpToken.empty())
        Http.Headers.push_back("x-sandbox-token: " + fpToken);
}

void TPixCDPSPItau::ConfigurarParametrosConsulta(const std::string& Method, const std::string& EndPoint) {
    TACBrPSPCertificate::ConfigurarParametrosConsulta(Method, EndPoint);
    if (!SandboxStatusCode.empty()) URLQueryParams.Add("status_code", SandboxStatusCode);
}

// The first request for a certificate is made before there is one to present, so its URL is
// exempt. A renewal still presents the current certificate.
bool TPixCDPSPItau::UsarCertificado(const std::string& Method, const std::string& AURL) const {
    return TACBrPSPCertificate::UsarCertificado(Method, AURL) && Producao() &&
           AURL.find("/solicitacao") == std::string::npos;
}

// Keeps the same condition as UsarCertificado, since a certificate and its key are of use only
// together.
bool TPixCDPSPItau::UsarChavePrivada(const std::string& Method, const std::string& AURL) const {
    return TACBrPSPCertificate::UsarChavePrivada(Method, AURL) && Producao() &&
           AURL.find("/solicitacao") == std::string::npos;
}

void TPixCDPSPItau::Autenticar() {
    LimparHTTP();
    const std::string url = URLToken();
    TACBrQueryParams form;
    form.Add("grant_type", "client_credentials");
    form.Add("client_id", ClientID());
    form.Add("client_secret", ClientSecret());
    Http.Body = form.AsURL();
    Http.MimeType = "application/x-www-form-urlencoded";
    std::string resposta;
    int code = 0;
    TransmitirHttp("POST", url, resposta, code);
    // The status code decides, not the result of TransmitirHttp; with no answer the code is not
    // 200 either.
    if (code != 200)
        Falhar(ErroHttp(code, url));
    TACBrPixRespostaToken t;
    try {
        t = LerRespostaToken(resposta, "Itaú");
    } catch (const EACBrPixHttpException& e) {
        // An unusable answer must not leave the previous token in use. The exception is caught
        // only for this and to be logged by Falhar.
        fpToken.clear();
        Falhar(e);
    }
    fpToken = t.AccessToken;
    fpRefreshToken = t.RefreshToken;
    // TDateTime counts in days: 3600 seconds add 3600 / 86400 = 0.0417, one hour. LerRespostaToken
    // caps the lifetime at 86400, so at most one day is added.
    ValidadeToken = rtl::Now().Value + double(t.Segundos) / 86400.0;
    Autenticado = true;
}

std::string TPixCDPSPItau::GerarCertificadoCSR() {
    if (!ACBrPixCD()) Falhar(EACBrPixException("Componente ACBrPSP não atribuido"));
    // The first source that applies wins: key file, key text, then the event. A path to a file
    // that does not exist falls through to the next source.
    if (!ArquivoChavePrivada().empty() && rtl::FileExists(ArquivoChavePrivada())) {
        ssl_->LoadPrivateKeyFromFile(ArquivoChavePrivada());
    } else if (!ChavePrivada().empty()) {
        ssl_->LoadPrivateKeyFromString(ChavePrivada());
    } else if (QuandoNecessitarCredenciais) {
        std::string chave;
        QuandoNecessitarCredenciais(crdPrivateKey, chave);
        if (!rtl::Trim(chave).empty()) ssl_->LoadPrivateKeyFromString(chave);
    }
    TPixCDLoc& c = *ACBrPixCD();
    const std::pair<const char*, std::string> exigidos[] = {
        {"ClientID", ClientID()},
        {"ACBrPixCD.Recebedor.Nome", c.Recebedor.Nome()},
        {"ACBrPixCD.Recebedor.Cidade", c.Recebedor.Cidade()},
        {"ACBrPixCD.Recebedor.UF", c.Recebedor.UF()},
        {"ACBrPixCD.DadosAutomacao.NomeAplicacao", c.DadosAutomacao.NomeAplicacao},
    };
    // Checked in the order listed, so the error names the first blank property; spaces alone count
    // as blank.
    for (const auto& [nome, valor] : exigidos)
        if (rtl::Trim(valor).empty())
            Falhar(EACBrPSPException(rtl::Format("Propriedade %s não atribuida", {rtl::Variant(nome)})));
    pix::TSubjectCSR s;
    s.CommonName = ClientID();
    s.Organization = c.Recebedor.Nome();
    s.OrganizationalUnit = c.DadosAutomacao.NomeAplicacao;
    s.Locality = c.Recebedor.Cidade();
    s.State = c.Recebedor.UF();
    s.Country = "BR";
    return ssl_->CreateCertificateSignRequest(s);
}

// Sets only body and type: the caller must already have cleared Http and added its headers.
std::string TPixCDPSPItau::EnviarCSR(const std::string& url, const std::string& csr) {
    Http.Body = csr;
    Http.MimeType = "text/plain";
    std::string resposta;
    int code = 0;
    TransmitirHttp("POST", url, resposta, code);
    if (code != 200)
        Falhar(ErroHttp(code, url));
    return resposta;
}

std::string TPixCDPSPItau::SolicitarCertificado(const std::string& TokenTemporario) {
    if (!ACBrPixCD()) Falhar(EACBrPixException("Componente ACBrPSP não atribuido"));
    if (!Producao()) VerificarAutenticacao();
    const std::string url = URLCertificado(false);
    const std::string csr = GerarCertificadoCSR();
    // Comes after VerificarAutenticacao, which may send a token request through the same Http and
    // leave its form body there.
    LimparHTTP();
    // A temporary token given by the caller takes precedence over the provider's own. If both are
    // blank, no Authorization header is added here.
    const std::string token = rtl::Trim(TokenTemporario).empty() ? fpToken : TokenTemporario;
    if (!rtl::Trim(token).empty()) Http.Headers.insert(Http.Headers.begin(), "Authorization:Bearer " + token);
    return EnviarCSR(url, csr);
}

std::string TPixCDPSPItau::RenovarCertificado() {
    if (!ACBrPixCD()) Falhar(EACBrPixException("Componente ACBrPSP não atribuido"));
    if (!Producao()) VerificarAutenticacao();
    const std::string url = URLCertificado(true);
    const std::string csr = GerarCertificadoCSR();
    LimparHTTP();
    PrepararHTTP();
    ConfigurarAutenticacao("POST", "/renovacao");
    return EnviarCSR(url, csr);
}
