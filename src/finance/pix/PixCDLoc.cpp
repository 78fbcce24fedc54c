#include "finance/pix/PixCDLoc.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <random>

#include <nlohmann/json.hpp>

#include "pix/BrCode.h"
#include "pix/OpenSSL.h"
#include "rtl/Strings.h"
#include "rtl/Variant.h"

namespace {

constexpr const char* kSemPSP = "Componente ACBrPSP não atribuido";
constexpr const char* kMascara = "******";

std::string SoDigitos(const std::string& s) {
    std::string d;
    for (char c : s)
        if (c >= '0' && c <= '9') d += c;
    return d;
}

// The standard reason phrase of a status, for logs and problems.
std::string Razao(int code) {
    switch (code) {
        case 200: return "OK";
        case 201: return "Created";
        case 204: return "No Content";
        case 301: return "Moved Permanently";
        case 302: return "Found";
        case 303: return "See Other";
        case 307: return "Temporary Redirect";
        case 400: return "Bad Request";
        case 401: return "Unauthorized";
        case 403: return "Forbidden";
        case 404: return "Not Found";
        case 405: return "Method Not Allowed";
        case 409: return "Conflict";
        case 422: return "Unprocessable Entity";
        case 429: return "Too Many Requests";
        case 500: return "Internal Server Error";
        case 502: return "Bad Gateway";
        case 503: return "Service Unavailable";
        default: return {};
    }
}

bool ComecaCom(const std::string& s, const std::string& prefixo) {
    return rtl::LowerCase(s).rfind(rtl::LowerCase(prefixo), 0) == 0;
}

// The fields and headers that carry a secret: masked in the logs, and kept
// from any server but the one they were meant for.
constexpr const char* kCamposSecretos[] = {"client_secret", "access_token", "refresh_token"};
constexpr const char* kCabecalhosDeToken[] = {"authorization", "x-sandbox-token"};

bool CabecalhoDeToken(const std::string& linha) {
    const std::string nome = rtl::LowerCase(rtl::Trim(linha.substr(0, linha.find(':'))));
    for (const char* c : kCabecalhosDeToken)
        if (nome == c) return true;
    return false;
}

bool CorpoComSegredo(const std::string& corpo) {
    const std::string c = rtl::LowerCase(corpo);
    for (const char* campo : kCamposSecretos)
        if (c.find(campo) != std::string::npos) return true;
    return false;
}

// "scheme://host:port" of a URL, lower-cased, with the scheme's default port;
// a URL without a scheme ("//host/...", "www.") takes `esquemaBase`.
std::string Origem(const std::string& url, const std::string& esquemaBase) {
    std::string esquema = rtl::LowerCase(esquemaBase), resto = url;
    if (const size_t p = url.find("://"); p != std::string::npos && url.find_first_of("/?#") > p) {
        esquema = rtl::LowerCase(url.substr(0, p));
        resto = url.substr(p + 3);
    } else if (url.rfind("//", 0) == 0) {
        resto = url.substr(2);
    }
    std::string autoridade = resto.substr(0, resto.find_first_of("/?#"));
    if (const size_t a = autoridade.rfind('@'); a != std::string::npos) autoridade.erase(0, a + 1);
    std::string host = autoridade, porta;
    const size_t v6 = autoridade.rfind(']'), dois = autoridade.rfind(':');
    if (dois != std::string::npos && (v6 == std::string::npos || dois > v6)) {
        host = autoridade.substr(0, dois);
        porta = autoridade.substr(dois + 1);
    }
    if (porta.empty()) porta = esquema == "https" ? "443" : esquema == "ftp" ? "21" : "80";
    return esquema + "://" + rtl::LowerCase(host) + ":" + porta;
}

std::string Esquema(const std::string& url) {
    const std::string o = Origem(url, "http");
    return o.substr(0, o.find("://"));
}

// The base64 lines of a PEM block: a content with "BEGIN" and "END" markers
// keeps only what lies between them.
std::string SemMarcadores(const std::string& conteudo) {
    if (conteudo.find("BEGIN") == std::string::npos || conteudo.find("END") == std::string::npos) return conteudo;
    std::string out;
    bool dentro = false;
    size_t ini = 0;
    while (ini <= conteudo.size()) {
        size_t fim = conteudo.find('\n', ini);
        if (fim == std::string::npos) fim = conteudo.size();
        std::string linha = rtl::Trim(conteudo.substr(ini, fim - ini));
        ini = fim + 1;
        if (linha.find("BEGIN") != std::string::npos) {
            dentro = true;
            continue;
        }
        if (linha.find("END CERTIFICATE") != std::string::npos || linha.find("END RSA") != std::string::npos ||
            linha.find("END PRIVATE") != std::string::npos)
            break;
        if (dentro && !linha.empty()) out += linha + "\n";
    }
    return out;
}

// PEM again for the TLS layer, which reads only whole PEM blocks.
std::string ComoPEM(const std::string& base64, const char* tipo) {
    return std::string("-----BEGIN ") + tipo + "-----\n" + base64 + "-----END " + tipo + "-----\n";
}

}  // namespace

// ---- scopes, GUIDs, query strings ----------------------------------------------

std::string ScopeToString(TACBrPSPScope s) {
    static constexpr const char* kTextos[] = {"cob.write",     "cob.read",      "cobv.write",   "cobv.read",
                                              "lotecobv.write", "lotecobv.read", "pix.write",    "pix.read",
                                              "webhook.write", "webhook.read",  "payloadlocation.write",
                                              "payloadlocation.read"};
    return kTextos[int(s)];
}

std::string NovoGUID(bool Digitos) {
    static std::random_device rd;
    static std::mt19937_64 gen(rd());
    unsigned char b[16];
    for (auto& x : b) x = static_cast<unsigned char>(gen());
    b[6] = static_cast<unsigned char>((b[6] & 0x0F) | 0x40);
    b[8] = static_cast<unsigned char>((b[8] & 0x3F) | 0x80);
    char hex[33];
    for (int i = 0; i < 16; ++i) std::snprintf(hex + 2 * i, 3, "%02X", b[i]);
    const std::string h(hex, 32);
    if (Digitos) return h;
    return "{" + h.substr(0, 8) + "-" + h.substr(8, 4) + "-" + h.substr(12, 4) + "-" + h.substr(16, 4) + "-" +
           h.substr(20) + "}";
}

std::string URLEncode(const std::string& s) {
    std::string out;
    for (unsigned char c : s) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out += char(c);
        } else {
            char buf[4];
            std::snprintf(buf, sizeof buf, "%%%02X", c);
            out += buf;
        }
    }
    return out;
}

std::string URLDecode(const std::string& s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '%' && i + 2 < s.size() && std::isxdigit(static_cast<unsigned char>(s[i + 1])) &&
            std::isxdigit(static_cast<unsigned char>(s[i + 2]))) {
            out += char(std::stoi(s.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            out += s[i] == '+' ? ' ' : s[i];
        }
    }
    return out;
}

std::string TACBrQueryParams::AsURL() const {
    std::string out;
    for (const auto& [n, v] : Values) {
        if (n.empty()) continue;
        if (!out.empty()) out += "&";
        out += URLEncode(n) + "=" + URLEncode(v);
    }
    return out;
}

void TACBrQueryParams::SetAsURL(const std::string& texto) {
    Clear();
    std::string t = rtl::Trim(texto);
    if (!t.empty() && t[0] == '?') t.erase(0, 1);
    t = URLDecode(t);
    size_t ini = 0;
    while (!t.empty() && ini <= t.size()) {
        size_t fim = t.find('&', ini);
        if (fim == std::string::npos) fim = t.size();
        const std::string par = t.substr(ini, fim - ini);
        const size_t igual = par.find('=');
        if (igual == std::string::npos)
            Add(par, "");
        else
            Add(par.substr(0, igual), par.substr(igual + 1));
        ini = fim + 1;
    }
}

// ---- receiver -------------------------------------------------------------------

void TACBrPixRecebedor::SetNome(const std::string& v) { nome_ = pix::TextoRecebedor(v, 25); }
void TACBrPixRecebedor::SetCidade(const std::string& v) { cidade_ = pix::TextoRecebedor(v, 15); }
void TACBrPixRecebedor::SetCEP(const std::string& v) { cep_ = SoDigitos(v); }

void TACBrPixRecebedor::SetUF(const std::string& v) {
    if (v == uf_) return;
    const std::string u = rtl::Trim(v);
    if (!u.empty())
        if (std::string erro = pix::ValidarUF(u); !erro.empty()) throw EACBrPixException(erro);
    uf_ = u;
}

void TACBrPixRecebedor::SetCodCategoriaComerciante(int v) {
    if (v == mcc_) return;
    if (v != 0 && (v < 100 || v > 9999)) throw EACBrPixException("MCC fora da Faixa, 0100-9999");
    mcc_ = v;
}

void TACBrPixRecebedor::Clear() {
    nome_.clear();
    cidade_.clear();
    cep_.clear();
    mcc_ = 0;
}

void TACBrPixRecebedor::Assign(const TACBrPixRecebedor& s) { *this = s; }

// ---- HTTP -----------------------------------------------------------------------

void TACBrPixHttp::Clear() {
    Headers.clear();
    Body.clear();
    MimeType.clear();
    UserName.clear();
    Password.clear();
    Certificado = {};
    ResultCode = 0;
    ResultString.clear();
    LastError.clear();
    ResponseHeaders.clear();
    ResponseBody.clear();
}

bool TACBrPixHttp::Execute(const std::string& method, const std::string& url) {
    net::THttpRequest req;
    req.Method = method;
    req.Url = url;
    for (const std::string& h : Headers) {
        const size_t p = h.find(':');
        if (p == std::string::npos) continue;
        req.Headers.emplace_back(rtl::Trim(h.substr(0, p)), rtl::Trim(h.substr(p + 1)));
    }
    if (!MimeType.empty()) req.Headers.emplace_back("Content-Type", MimeType);
    req.Body = Body;
    if (Timeout > 0) req.Timeout = req.ConnectTimeout = Timeout;
    if (!Proxy.Host.empty()) {
        req.Proxy = Proxy.Host + (Proxy.Port.empty() ? "" : ":" + Proxy.Port);
        if (!Proxy.User.empty()) req.ProxyUserPassword = Proxy.User + ":" + Proxy.Pass;
    }
    req.ClientCertificate = Certificado;
    req.CAFile = CAFile;
    ResultCode = 0;
    ResultString.clear();
    ResponseHeaders.clear();
    ResponseBody.clear();
    LastError.clear();
    try {
        net::THttpResponse r = net::HttpExecute(req);
        ResultCode = int(r.StatusCode);
        ResultString = Razao(ResultCode);
        ResponseHeaders = std::move(r.Headers);
        ResponseBody = std::move(r.Body);
        return true;
    } catch (const net::EHttpError& e) {
        LastError = e.Message();
        return false;
    }
}

// ---- endpoints ----------------------------------------------------------------------

TACBrPixEndPoint::TACBrPixEndPoint(TPixCDPSP* AOwner, std::string endPoint) : fPSP(AOwner), endPoint_(std::move(endPoint)) {
    if (!AOwner) throw EACBrPixException(kSemPSP);
}

void TACBrPixEndPoint::Log(const std::string& linha, int acimaDe) const { fPSP->Log(linha, acimaDe); }

TACBrPixEndPointLoc::TACBrPixEndPointLoc(TPixCDPSP* AOwner) : TACBrPixEndPoint(AOwner, "/loc") {}

void TACBrPixEndPointLoc::Clear() {
    TACBrPixEndPoint::Clear();
    LocSolicitada.Clear();
    LocCompleta.Clear();
    CopiaECola.clear();
}

bool TACBrPixEndPointLoc::CriarLocation(const std::string& TxId) {
    Log("CriarLocation( " + TxId + " )", 1);
    std::string body = rtl::Trim(LocSolicitada.AsJSON());
    {
        std::string resto = body;
        if (auto p = resto.find('}'); p != std::string::npos) resto.erase(p, 1);
        if (auto p = resto.find('{'); p != std::string::npos) resto.erase(p, 1);
        if (rtl::Trim(resto).empty()) body = "{\"tipoCob\" : \"cob\"}";
    }
    fPSP->PrepararHTTP();
    fPSP->ConfigurarCorpo("POST", endPoint_, body);
    fPSP->Http.Body = body;
    fPSP->Http.MimeType = "application/json";
    // Nothing of an earlier call (its BR Code, its problem) may stand for this one.
    Clear();
    std::string resposta;
    int code = 0;
    fPSP->AcessarEndPoint("POST", "/loc", resposta, code);
    if (code == 201) {
        LocCompleta.LoadFromJSON(resposta);
        TPixCDLoc* cliente = fPSP->ACBrPixCD();
        if (CopiaECola.empty() && cliente && !cliente->Recebedor.Nome().empty() &&
            !cliente->Recebedor.Cidade().empty() && !LocCompleta.location.empty()) {
            try {
                CopiaECola = cliente->GerarQRCodeDinamico(LocCompleta.location);
            } catch (const rtl::Exception&) {
            }
        }
        return true;
    }
    fPSP->TratarRetornoComErro(code, resposta, Problema);
    return false;
}

bool TACBrPixEndPointLoc::ConsultarLocation(const std::string& idLocation) {
    if (idLocation.empty()) return false;
    Log("ConsultarLocation( " + idLocation + " )", 1);
    fPSP->PrepararHTTP();
    fPSP->URLPathParams.push_back(idLocation);
    std::string resposta;
    int code = 0;
    fPSP->AcessarEndPoint("GET", "/loc", resposta, code);
    if (code == 200) {
        LocCompleta.LoadFromJSON(resposta);
        return true;
    }
    fPSP->TratarRetornoComErro(code, resposta, Problema);
    return false;
}

namespace {

// One request of a charge endpoint: the txid as the path parameter, the body
// as JSON; true on the expected code, else the problem is filled.
bool Chamar(TPixCDPSP& psp, pix::TACBrPIXProblema& problema, const std::string& method, const std::string& endPoint,
            const std::string& txid, const std::string* corpo, int esperado, std::string& resposta) {
    psp.PrepararHTTP();
    psp.URLPathParams.push_back(txid);
    if (corpo) {
        std::string body = *corpo;
        psp.ConfigurarCorpo(method, endPoint, body);
        psp.Http.Body = body;
        psp.Http.MimeType = "application/json";
    }
    int code = 0;
    psp.AcessarEndPoint(method, endPoint, resposta, code);
    if (code == esperado) return true;
    psp.TratarRetornoComErro(code, resposta, problema);
    return false;
}

}  // namespace

void TACBrPixEndPointCob::Clear() {
    TACBrPixEndPoint::Clear();
    CobSolicitada.Clear();
    CobGerada.Clear();
    CobCompleta.Clear();
}

bool TACBrPixEndPointCob::CriarCobrancaImediata(const std::string& TxId) {
    Log("CriarCobrancaImediata( " + TxId + " )", 1);
    CobGerada.Clear();
    const std::string corpo = CobSolicitada.AsJSON();
    std::string resposta;
    if (!Chamar(*fPSP, Problema, "PUT", endPoint_, TxId, &corpo, 201, resposta)) return false;
    CobGerada.LoadFromJSON(resposta);
    return true;
}

bool TACBrPixEndPointCob::ConsultarCobrancaImediata(const std::string& TxId) {
    Log("ConsultarCobrancaImediata( " + TxId + " )", 1);
    CobCompleta.Clear();
    std::string resposta;
    if (!Chamar(*fPSP, Problema, "GET", endPoint_, TxId, nullptr, 200, resposta)) return false;
    CobCompleta.LoadFromJSON(resposta);
    return true;
}

void TACBrPixEndPointCobV::Clear() {
    TACBrPixEndPoint::Clear();
    CobVSolicitada.Clear();
    CobVRevisada.Clear();
    CobVGerada.Clear();
    CobVCompleta.Clear();
}

bool TACBrPixEndPointCobV::CriarCobranca(const std::string& TxId) {
    Log("CriarCobranca( " + TxId + " )", 1);
    CobVGerada.Clear();
    const std::string corpo = CobVSolicitada.AsJSON();
    std::string resposta;
    if (!Chamar(*fPSP, Problema, "PUT", endPoint_, TxId, &corpo, 201, resposta)) return false;
    CobVGerada.LoadFromJSON(resposta);
    return true;
}

bool TACBrPixEndPointCobV::RevisarCobranca(const std::string& TxId) {
    Log("RevisarCobranca( " + TxId + " )", 1);
    CobVGerada.Clear();
    const std::string corpo = CobVRevisada.AsJSON();
    std::string resposta;
    if (!Chamar(*fPSP, Problema, "PATCH", endPoint_, TxId, &corpo, 200, resposta)) return false;
    CobVGerada.LoadFromJSON(resposta);
    return true;
}

bool TACBrPixEndPointCobV::ConsultarCobranca(const std::string& TxId) {
    Log("ConsultarCobranca( " + TxId + " )", 1);
    CobVCompleta.Clear();
    std::string resposta;
    if (!Chamar(*fPSP, Problema, "GET", endPoint_, TxId, nullptr, 200, resposta)) return false;
    CobVCompleta.LoadFromJSON(resposta);
    return true;
}

// ---- the client -----------------------------------------------------------------------

TPixCDLoc::TPixCDLoc(rtl::TComponent* AOwner) : rtl::TComponent(AOwner) {}

TPixCDLoc::~TPixCDLoc() {
    if (psp_) psp_->SetACBrPixCD(nullptr);
}

void TPixCDLoc::SetPSP(TPixCDPSP* p) {
    if (p == psp_) return;
    RegistrarLog(p ? "Atribuindo PSP: " + std::string(p->ClassName()) + ", Nome: " + p->Name()
                   : std::string("Atribuindo PSP: Nil"));
    TPixCDPSP* antigo = psp_;
    psp_ = p;
    if (antigo) {
        antigo->RemoveFreeNotification(this);
        if (antigo->ACBrPixCD() == this) antigo->SetACBrPixCD(nullptr);
    }
    if (p) {
        p->FreeNotification(this);
        if (p->ACBrPixCD() != this) p->SetACBrPixCD(this);
    }
}

void TPixCDLoc::Notification(rtl::TComponent* c, rtl::TOperation op) {
    rtl::TComponent::Notification(c, op);
    if (op == rtl::opRemove && c == psp_) {
        RegistrarLog("Removendo PSP: " + std::string(psp_->ClassName()) + ", Nome: " + psp_->Name());
        psp_ = nullptr;
    }
}

void TPixCDLoc::RegistrarLog(const std::string& ALinha, int aNivelLog) {
    bool tratado = false;
    if (QuandoGravarLog) QuandoGravarLog(ALinha, tratado);
    if (tratado || NivelLog < aNivelLog || ArqLOG.empty()) return;
    std::ofstream f(ArqLOG, std::ios::app | std::ios::binary);
    if (f) f << rtl::FormatDateTime("dd/mm/yy hh:nn:ss:zzz", rtl::Now()) << " - " << ALinha << "\n";
}

// A value the payload cannot hold is refused as the client's own failure:
// logged, and nothing built.
template <class BRCode>
std::string TPixCDLoc::Payload(const BRCode& qr) {
    try {
        return qr.AsString();
    } catch (const rtl::Exception& e) {
        Levantar(EACBrPixException(e.Message()));
    }
}

std::string TPixCDLoc::GerarQRCodeEstatico(double Valor, const std::string& infoAdicional, const std::string& TxId) {
    if (!psp_) Levantar(EACBrPixException(kSemPSP));
    return GerarQRCodeEstatico(psp_->ChavePIX(), Valor, infoAdicional, TxId);
}

std::string TPixCDLoc::GerarQRCodeEstatico(const std::string& ChaveDigitada, double Valor, const std::string& infoAdicional,
                                           const std::string& TxId) {
    // The key as the directory holds it: blanks typed around it would make
    // it another key to the payer's bank.
    const std::string ChavePix = rtl::Trim(ChaveDigitada);
    RegistrarLog("GerarQRCodeEstatico( " + pix::ValorPix(Valor) + ", " + ChavePix + ", " + infoAdicional + ", " + TxId + " )");
    std::string erros;
    if (Recebedor.Nome().empty()) erros += "Nome do Recebedor não informado\n";
    if (Recebedor.Cidade().empty()) erros += "Cidade do Recebedor não informada\n";
    if (ChavePix.empty())
        erros += "Chave Pix não informada\n";
    else if (pix::DetectarTipoChave(ChavePix) == pix::tchNenhuma)
        erros += "Chave Pix inválida\n";
    if (!erros.empty()) Levantar(EACBrPixException(erros));
    pix::TBRCodeEstatico qr;
    qr.NomeRecebedor = Recebedor.Nome();
    qr.CidadeRecebedor = Recebedor.Cidade();
    qr.CEPRecebedor = Recebedor.CEP();
    qr.CodCategoriaComerciante = Recebedor.CodCategoriaComerciante();
    qr.ChavePix = ChavePix;
    qr.Valor = Valor;
    qr.infoAdicional = infoAdicional;
    qr.TxId = TxId;
    std::string texto = Payload(qr);
    RegistrarLog("   " + texto);
    return texto;
}

std::string TPixCDLoc::GerarQRCodeDinamico(const std::string& Location, const std::string& TxID, double Valor) {
    // The txid goes to the log only: the payload names the location, where
    // the payer's bank finds the charge and its txid.
    std::string linha = "GerarQRCodeDinamico( " + Location;
    if (!TxID.empty()) linha += ", " + TxID;
    if (Valor > 0) linha += ", " + pix::ValorPix(Valor);
    RegistrarLog(linha + " )");
    std::string erros;
    if (Recebedor.Nome().empty()) erros += "Nome do Recebedor não informado\n";
    if (Recebedor.Cidade().empty()) erros += "Cidade do Recebedor não informada\n";
    if (!erros.empty()) Levantar(EACBrPixException(erros));
    pix::TBRCodeDinamico qr;
    qr.NomeRecebedor = Recebedor.Nome();
    qr.CidadeRecebedor = Recebedor.Cidade();
    qr.CEPRecebedor = Recebedor.CEP();
    qr.CodCategoriaComerciante = Recebedor.CodCategoriaComerciante();
    qr.URL = Location;
    qr.Valor = Valor;
    std::string texto = Payload(qr);
    RegistrarLog("   " + texto);
    return texto;
}

// ---- the provider ------------------------------------------------------------------------

TPixCDPSP::TPixCDPSP(rtl::TComponent* AOwner) : rtl::TComponent(AOwner) {}

TPixCDPSP::~TPixCDPSP() {
    if (pixCD_) pixCD_->SetPSP(nullptr);
}

void TPixCDPSP::SetChavePIX(const std::string& v) {
    if (v == chavePIX_) return;
    const pix::TACBrPIXTipoChave tipo = pix::DetectarTipoChave(v);
    if (tipo == pix::tchNenhuma) Falhar(EACBrPixException(rtl::Format("Chave Inválida: %s", {rtl::Variant(v)})));
    chavePIX_ = rtl::Trim(v);
    tipoChave_ = tipo;
}

void TPixCDPSP::SetACBrPixCD(TPixCDLoc* c) {
    if (c == pixCD_) return;
    TPixCDLoc* antigo = pixCD_;
    pixCD_ = c;
    if (antigo) {
        antigo->RemoveFreeNotification(this);
        if (antigo->PSP() == this) antigo->SetPSP(nullptr);
    }
    if (c) {
        c->FreeNotification(this);
        if (c->PSP() != this) c->SetPSP(this);
    }
}

void TPixCDPSP::Notification(rtl::TComponent* c, rtl::TOperation op) {
    rtl::TComponent::Notification(c, op);
    if (op == rtl::opRemove && c == pixCD_) pixCD_ = nullptr;
}

void TPixCDPSP::Log(const std::string& linha, int AcimaDe) const {
    const int nivel = pixCD_ ? pixCD_->NivelLog : 1;
    if (pixCD_ && nivel > AcimaDe) pixCD_->RegistrarLog(linha);
}

std::string TPixCDPSP::Mascarar(const std::string& texto) {
    std::string s = texto;
    // JSON members and form fields of the secrets.
    for (const char* nome : kCamposSecretos) {
        const std::string n = nome;
        size_t p = 0;
        while ((p = s.find(n, p)) != std::string::npos) {
            size_t q = p + n.size();
            if (q < s.size() && s[q] == '"') ++q;
            size_t v = q;
            while (v < s.size() && (s[v] == ' ' || s[v] == ':')) ++v;
            if (v < s.size() && s[v] == '=') ++v;
            if (v == q) {
                p = q;
                continue;
            }
            size_t fim;
            if (v < s.size() && s[v] == '"') {
                fim = s.find('"', v + 1);
                fim = fim == std::string::npos ? s.size() : fim + 1;
                s.replace(v, fim - v, std::string("\"") + kMascara + "\"");
            } else {
                fim = s.find_first_of("&,}\r\n", v);
                if (fim == std::string::npos) fim = s.size();
                s.replace(v, fim - v, kMascara);
            }
            p = v + 1;
        }
    }
    // The headers that carry the token: Authorization, and the sandbox's own.
    for (const char* nome : kCabecalhosDeToken) {
        const std::string cabecalho = std::string(nome) + ":";
        size_t p = 0;
        while ((p = rtl::LowerCase(s).find(cabecalho, p)) != std::string::npos) {
            const size_t v = p + cabecalho.size();
            size_t fim = s.find_first_of("\r\n", v);
            if (fim == std::string::npos) fim = s.size();
            s.replace(v, fim - v, kMascara);
            p = v;
        }
    }
    return s;
}

void TPixCDPSP::VerificarPIXCDAtribuido() {
    if (!pixCD_) throw EACBrPixException(kSemPSP);
}

std::string TPixCDPSP::ObterURLAmbiente(TACBrPixCDAmbienteLoc) {
    Falhar(EACBrPixHttpException(
        rtl::Format("Método %s não implementado na Classe %s", {rtl::Variant("ObterURLAmbiente"), rtl::Variant(ClassName())})));
}

void TPixCDPSP::ConfigurarHTTP() {
    Log("ConfigurarHTTP", 2);
    ConfigurarProxy();
    ConfigurarTimeOut();
}

void TPixCDPSP::ConfigurarProxy() {
    Log("ConfigurarProxy", 3);
    if (pixCD_) Http.Proxy = pixCD_->Proxy;
}

void TPixCDPSP::ConfigurarTimeOut() {
    Log("ConfigurarTimeOut", 3);
    if (pixCD_ && pixCD_->TimeOut != 0) Http.Timeout = pixCD_->TimeOut;
}

void TPixCDPSP::ConfigurarHeaders(const std::string& Method, const std::string& AURL) {
    Log("ConfigurarHeaders( " + Method + ", " + AURL + " )", 2);
    Http.Headers.push_back("Accept-Encoding: gzip, compress, deflate");
}

void TPixCDPSP::ConfigurarAutenticacao(const std::string& Method, const std::string& EndPoint) {
    Log("ConfigurarAutenticacao( " + Method + ", " + EndPoint + " )", 2);
    if (!fpToken.empty()) Http.Headers.insert(Http.Headers.begin(), "Authorization:Bearer " + fpToken);
}

// The common API has no parameters or body changes of its own (see the header).
void TPixCDPSP::ConfigurarParametrosCaminho(const std::string&, const std::string&) {}
void TPixCDPSP::ConfigurarParametrosConsulta(const std::string&, const std::string&) {}
void TPixCDPSP::ConfigurarCorpo(const std::string&, const std::string&, std::string&) {}

void TPixCDPSP::LimparHTTP() {
    Log("LimparHTTP", 2);
    Http.Clear();
    URLPathParams.clear();
    URLQueryParams.Clear();
}

void TPixCDPSP::PrepararHTTP() {
    Log("PrepararHTTP", 2);
    if (!pixCD_) throw EACBrPixException(kSemPSP);
    VerificarAutenticacao();
    LimparHTTP();
}

std::string TPixCDPSP::CalcularCaminhoEndPoint(const std::string&, const std::string& EndPoint) {
    return rtl::Trim(EndPoint);
}

std::string TPixCDPSP::CalcularURLEndPoint(const std::string& Method, const std::string& EndPoint) {
    Log("CalcularURLEndPoint( " + Method + ", " + EndPoint + " )", 3);
    const std::string caminho = CalcularCaminhoEndPoint(Method, EndPoint);
    std::string base = ObterURLAmbiente(pixCD_ ? pixCD_->Ambiente : ambTeste);
    while (!base.empty() && base.back() == '/') base.pop_back();
    std::string url = base + caminho;
    ConfigurarParametrosCaminho(Method, EndPoint);
    ConfigurarParametrosConsulta(Method, EndPoint);
    for (const std::string& p : URLPathParams) {
        std::string e = URLEncode(p);
        while (!e.empty() && e.back() == '/') e.pop_back();
        if (url.empty() || url.back() != '/') url += "/";
        url += e;
    }
    if (std::string q = URLQueryParams.AsURL(); !q.empty()) url += "?" + q;
    Log("  " + url, 3);
    return url;
}

TACBrPixRespostaToken LerRespostaToken(const std::string& resposta, const std::string& psp) {
    nlohmann::json j;
    try {
        j = nlohmann::json::parse(resposta);
    } catch (const nlohmann::json::exception&) {
        j = nlohmann::json::object();
    }
    if (!j.is_object()) j = nlohmann::json::object();
    auto texto = [&](const char* nome) {
        return j.contains(nome) && j[nome].is_string() ? j[nome].get<std::string>() : std::string();
    };
    TACBrPixRespostaToken r;
    r.AccessToken = texto("access_token");
    if (rtl::Trim(r.AccessToken).empty()) throw EACBrPixHttpException("Erro de Autenticação");
    r.RefreshToken = texto("refresh_token");
    if (!j.contains("expires_in") || j["expires_in"].is_null()) return r;
    const nlohmann::json& v = j["expires_in"];
    auto invalido = [&]() -> EACBrPixHttpException {
        std::string mostra = v.is_string() ? v.get<std::string>() : v.dump();
        if (rtl::Length(mostra) > 40) mostra = rtl::Copy(mostra, 1, 40) + "...";
        return EACBrPixHttpException("Erro de Autenticação: \"expires_in\" inválido na resposta do PSP " + psp + ": " +
                                     mostra);
    };
    // Read without ever leaving the range: digits past the ceiling only
    // keep it at the ceiling.
    long long segundos = 0;
    if (v.is_number_unsigned()) {
        const uint64_t n = v.get<uint64_t>();
        segundos = n > uint64_t(kValidadeMaximaToken) ? kValidadeMaximaToken : (long long)(n);
    } else if (v.is_number_integer()) {
        const int64_t n = v.get<int64_t>();
        if (n <= 0) throw invalido();
        segundos = n > kValidadeMaximaToken ? kValidadeMaximaToken : n;
    } else if (v.is_number_float()) {
        const double d = v.get<double>();
        if (!(d > 0) || d != std::floor(d)) throw invalido();  // NaN, negative, zero, fractional
        segundos = d > double(kValidadeMaximaToken) ? kValidadeMaximaToken : (long long)(d);
    } else if (v.is_string()) {
        const std::string t = rtl::Trim(v.get<std::string>());
        if (t.empty()) throw invalido();
        for (char c : t) {
            if (c < '0' || c > '9') throw invalido();
            if (segundos < kValidadeMaximaToken) segundos = segundos * 10 + (c - '0');
        }
        if (segundos > kValidadeMaximaToken) segundos = kValidadeMaximaToken;
    } else {
        throw invalido();
    }
    if (segundos <= 0) throw invalido();
    r.Segundos = segundos;
    return r;
}

std::string TPixCDPSP::EscopoComoTexto(const std::string& Delimitador) {
    std::string s;
    for (TACBrPSPScope sc : Scopes) {
        if (!s.empty()) s += Delimitador;
        s += ScopeToString(sc);
    }
    return s;
}

bool TPixCDPSP::AcessarEndPoint(const std::string& Method, const std::string& EndPoint, std::string& RespostaHttp,
                                int& ResultCode) {
    Log("AcessarEndPoint( " + Method + ", " + EndPoint + " )", 1);
    ConfigurarAutenticacao(Method, EndPoint);
    std::string url = CalcularURLEndPoint(Method, EndPoint);
    std::string metodo = Method;
    if (QuandoAcessarEndPoint) {
        Log("ChamarEventoQuandoAcessarEndPoint( " + EndPoint + ", " + url + ", " + metodo + " )", 2);
        const std::string u = url, m = metodo;
        QuandoAcessarEndPoint(EndPoint, url, metodo);
        if (u != url) Log("  URL modificada: " + u + " -> " + url, 2);
        if (m != metodo) Log("  Method modificado: " + m + " -> " + metodo, 2);
    }
    const bool ok = TransmitirHttp(metodo, url, RespostaHttp, ResultCode);
    if (QuandoReceberRespostaEndPoint) {
        Log("ChamarEventoQuandoReceberRespostaEndPoint( " + EndPoint + ", " + url + ", " + metodo + " )", 2);
        const int c = ResultCode;
        const std::string r = RespostaHttp;
        QuandoReceberRespostaEndPoint(EndPoint, url, metodo, ResultCode, RespostaHttp);
        if (c != ResultCode) Log("  ResultCode modificado: " + std::to_string(c) + " -> " + std::to_string(ResultCode), 2);
        if (r != RespostaHttp) {
            Log("  RespostaHttp Modificada:", 2);
            Log("  RespostaHttp Original: " + Mascarar(r), 3);
        }
    }
    Log("  ResultCode:" + std::to_string(ResultCode), 1);
    Log("  RespostaHttp: " + Mascarar(RespostaHttp), 2);
    return ok;
}

bool TPixCDPSP::TransmitirHttp(const std::string& Method, const std::string& AURL, std::string& RespostaHttp,
                               int& ResultCode) {
    if (!pixCD_) throw EACBrPixException(kSemPSP);
    Log("TransmitirHttp( " + Method + ", " + AURL + " )", 1);
    const std::vector<std::string> headers = Http.Headers;
    const std::string body = Http.Body, mime = Http.MimeType;
    std::string url = AURL, metodo = Method;
    Http.CAFile = ArquivoCA;
    // Once a redirect leaves the server the request was meant for (scheme,
    // host or port), the token and the client secret stay behind.
    const std::string origem = Origem(AURL, "http");
    bool foraDaOrigem = false;

    auto executar = [&]() {
        ConfigurarHTTP();
        ConfigurarHeaders(metodo, url);
        if (foraDaOrigem) std::erase_if(Http.Headers, CabecalhoDeToken);
        if (QuandoTransmitirHttp) {
            Log("ChamarEventoQuandoTransmitirHttp( " + url + ", " + metodo + " )", 2);
            const std::string u = url, m = metodo, b = Http.Body;
            QuandoTransmitirHttp(url, metodo, Http.Headers, Http.Body);
            if (u != url) Log("  URL modificada: " + u + " -> " + url, 2);
            if (m != metodo) Log("  Method modificado: " + m + " -> " + metodo, 2);
            if (b != Http.Body) {
                Log("  Body Modificado", 2);
                Log("  Body Original:\n" + Mascarar(b), 3);
            }
        }
        std::string hs;
        for (const std::string& h : Http.Headers) hs += "\n" + h;
        Log("  Req.Headers:" + Mascarar(hs), 2);
        Log("  Req.Body:\n" + Mascarar(Http.Body), 2);
        std::string tls;
        const auto& c = Http.Certificado;
        if (c.Format == net::THttpClientCertificate::TFormat::Pkcs12) {
            if (!c.Cert.empty()) tls += "Http.Sock.SSL.PFX: " + std::string(kMascara) + "\n";
            if (!c.CertFile.empty()) tls += "Http.Sock.SSL.PFX: " + c.CertFile + "\n";
        } else {
            if (!c.Key.empty()) tls += "Http.Sock.SSL.PrivateKey: " + std::string(kMascara) + "\n";
            if (!c.Cert.empty()) tls += "Http.Sock.SSL.Certificate: " + std::string(kMascara) + "\n";
            if (!c.KeyFile.empty()) tls += "Http.Sock.SSL.PrivateKeyFile: " + c.KeyFile + "\n";
            if (!c.CertFile.empty()) tls += "Http.Sock.SSL.CertificateFile: " + c.CertFile + "\n";
        }
        if (!tls.empty()) Log(tls, 3);
        const bool ok = Http.Execute(metodo, url);
        if (!ok) Log("  Sock.LastError: " + Http.LastError, 3);
        ResultCode = Http.ResultCode;
        Log("  ResultCode: " + std::to_string(ResultCode) + " - " + Http.ResultString, 1);
        std::string rh;
        for (const auto& [k, v] : Http.ResponseHeaders) rh += "\n" + k + ": " + v;
        Log("  Resp.Headers:" + Mascarar(rh), 3);
        return ok;
    };

    bool ok = executar();
    int redirecionamentos = 0;
    while (ok && (ResultCode == 301 || ResultCode == 302 || ResultCode == 303 || ResultCode == 307) &&
           redirecionamentos < 11) {
        ++redirecionamentos;
        Log("  Redirect: " + std::to_string(redirecionamentos), 2);
        std::string destino = Http.ResponseHeaders.empty() ? std::string() : [&] {
            for (const auto& [k, v] : Http.ResponseHeaders)
                if (rtl::SameText(k, "Location")) return v;
            return std::string();
        }();
        if (auto p = destino.find(';'); p != std::string::npos) destino.erase(p);
        destino = rtl::Trim(destino);
        const bool absoluto = destino.rfind("//", 0) == 0 || ComecaCom(destino, "http://") ||
                              ComecaCom(destino, "https://") || ComecaCom(destino, "ftp://") ||
                              ComecaCom(destino, "www.");
        const std::string esquemaAtual = Esquema(url);
        if (absoluto) {
            url = destino;
        } else if (!destino.empty() && destino[0] == '/') {
            // A path from the server's root replaces the whole path.
            const size_t esquema = url.find("://");
            const size_t raiz = url.find('/', esquema == std::string::npos ? 0 : esquema + 3);
            url = (raiz == std::string::npos ? url : url.substr(0, raiz)) + destino;
        } else {
            const size_t barra = url.rfind('/');
            url = (barra == std::string::npos ? url + "/" : url.substr(0, barra + 1)) + destino;
        }
        Http.Headers = headers;
        Http.Body = body;
        Http.MimeType = mime;
        if (!foraDaOrigem && Origem(url, esquemaAtual) != origem) {
            foraDaOrigem = true;
            Log("  Redirect para outro servidor: credenciais retiradas", 2);
        }
        if (foraDaOrigem) {
            // The token headers are taken out as the request is executed.
            Http.UserName.clear();
            Http.Password.clear();
            if (CorpoComSegredo(Http.Body)) {
                Http.Body.clear();
                Http.MimeType.clear();
            }
        }
        if (ResultCode == 303 || ((ResultCode == 301 || ResultCode == 302) && metodo == "POST")) {
            // The server sends us to read another resource: the body meant for
            // the POST (a client secret, a debtor's document) does not go there.
            metodo = "GET";
            Http.Body.clear();
            Http.MimeType.clear();
        }
        ok = executar();
    }

    RespostaHttp = Http.ResponseBody;
    std::string codificacao;
    for (const auto& [k, v] : Http.ResponseHeaders)
        if (rtl::SameText(k, "Content-Encoding")) codificacao = rtl::LowerCase(v);
    if (!RespostaHttp.empty() && (codificacao.find("gzip") != std::string::npos ||
                                  codificacao.find("deflate") != std::string::npos ||
                                  codificacao.find("compress") != std::string::npos)) {
        Log("    Decompress Content", 2);
        try {
            RespostaHttp = pix::Descompactar(RespostaHttp);
        } catch (const pix::ERespostaExcedida& e) {
            // A bomb is refused whole: neither it nor its raw bytes go on.
            Log("    " + e.Message(), 2);
            RespostaHttp.clear();
            Falhar(EACBrPixHttpException(e.Message() + ", Metodo: " + metodo + ", URL: " + url));
        } catch (const rtl::Exception& e) {
            Log("    " + e.Message(), 2);
        }
    }
    Log("Resp.Body:\n" + Mascarar(RespostaHttp), 2);
    if (QuandoReceberRespostaHttp) {
        Log("ChamarEventoQuandoReceberRespostaHttp( " + url + ", " + metodo + " )", 2);
        const int c = ResultCode;
        const std::string r = RespostaHttp;
        QuandoReceberRespostaHttp(url, metodo, Http.ResponseHeaders, ResultCode, RespostaHttp);
        if (c != ResultCode) Log("  ResultCode modificado: " + std::to_string(c) + " -> " + std::to_string(ResultCode), 2);
        if (r != RespostaHttp) {
            Log("  RespostaHttp Modificada:", 2);
            Log("  RespostaHttp Original: " + Mascarar(r), 3);
        }
    }
    return ok;
}

void TPixCDPSP::TratarRetornoComErro(int ResultCode, const std::string& RespostaHttp, pix::TACBrPIXProblema& Problema) {
    Log("TratarRetornoComErro( " + std::to_string(ResultCode) + " )", 2);
    if (ResultCode == 401) Autenticado = false;
    Problema.Clear();
    const bool vazio = rtl::Trim(RespostaHttp).empty();
    if (!vazio) {
        try {
            Problema.LoadFromJSON(RespostaHttp);
        } catch (const rtl::Exception&) {
            Problema.Clear();
        }
    }
    if (vazio || Problema.detail.empty()) AtribuirErroHttp(Problema);
}

void TPixCDPSP::AtribuirErroHttp(pix::TACBrPIXProblema& Problema) {
    if (Problema.status == 0) Problema.status = Http.ResultCode;
    if (Problema.title.empty()) Problema.title = Http.ResultString;
    if (Problema.detail.empty()) Problema.detail = Http.ResponseBody;
}

void TPixCDPSP::Clear() {
    Http.Clear();
    URLQueryParams.Clear();
    epLoc.Clear();
    epCob.Clear();
    epCobV.Clear();
}

void TPixCDPSP::Autenticar() { Autenticado = true; }

bool TPixCDPSP::AutenticacaoManual() {
    if (!OnAntesAutenticar) return false;
    std::string token;
    rtl::TDateTime validade = 0;
    OnAntesAutenticar(token, validade);
    if (token.empty() || validade.Value == 0) return false;
    Autenticado = true;
    fpToken = token;
    ValidadeToken = validade;
    Log("Efetuada autenticação manual\n - Token: " + std::string(kMascara) + "\n - Validade: " +
            rtl::DateTimeToStr(validade),
        1);
    return true;
}

void TPixCDPSP::VerificarAutenticacao() {
    if (!Autenticado && !AutenticacaoManual()) {
        Log("Autenticar", 2);
        Autenticar();
        if (OnDepoisAutenticar) OnDepoisAutenticar(fpToken, ValidadeToken);
    }
    VerificarValidadeToken();
}

void TPixCDPSP::VerificarValidadeToken() {
    if (ValidadeToken.Value != 0 && ValidadeToken.Value < rtl::Now().Value) {
        Log("RenovarToken", 2);
        RenovarToken();
    }
}

void TPixCDPSP::RenovarToken() {
    Autenticar();
    if (OnDepoisAutenticar) OnDepoisAutenticar(fpToken, ValidadeToken);
}

// ---- the provider with client credentials and certificate -------------------------------------

std::string TACBrPSPCertificate::TSegredo::Ler() const {
    std::string s = Valor;
    for (size_t i = 0; i < s.size(); ++i) {
        const char k = Chave[i % Chave.size()];
        if (s[i] != k) s[i] = char(s[i] ^ k);
    }
    return s;
}

bool TACBrPSPCertificate::TSegredo::Gravar(const std::string& v) {
    if (!Chave.empty() && Ler() == v) return false;
    Chave = rtl::FormatDateTime("hhnnsszzz", rtl::Now());
    Valor = v;
    for (size_t i = 0; i < Valor.size(); ++i) {
        const char k = Chave[i % Chave.size()];
        if (Valor[i] != k) Valor[i] = char(Valor[i] ^ k);
    }
    return true;
}

std::string TACBrPSPCertificate::ClientID() const { return clientID_.Chave.empty() ? std::string() : clientID_.Ler(); }
std::string TACBrPSPCertificate::ClientSecret() const {
    return clientSecret_.Chave.empty() ? std::string() : clientSecret_.Ler();
}
std::string TACBrPSPCertificate::SenhaPFX() const { return senhaPFX_.Chave.empty() ? std::string() : senhaPFX_.Ler(); }

void TACBrPSPCertificate::SetClientID(const std::string& v) {
    if (clientID_.Gravar(v)) Autenticado = false;
}
void TACBrPSPCertificate::SetClientSecret(const std::string& v) {
    if (clientSecret_.Gravar(v)) Autenticado = false;
}
void TACBrPSPCertificate::SetSenhaPFX(const std::string& v) { senhaPFX_.Gravar(v); }

void TACBrPSPCertificate::SetArquivoCertificado(const std::string& v) {
    arqCertificado_ = rtl::Trim(v);
    certificado_.clear();
}
void TACBrPSPCertificate::SetArquivoChavePrivada(const std::string& v) {
    arqChave_ = rtl::Trim(v);
    chave_.clear();
}
void TACBrPSPCertificate::SetArquivoPFX(const std::string& v) {
    arqPFX_ = rtl::Trim(v);
    pfx_.clear();
}
void TACBrPSPCertificate::SetCertificado(const std::string& v) {
    certificado_ = v;
    arqCertificado_.clear();
}
void TACBrPSPCertificate::SetChavePrivada(const std::string& v) {
    chave_ = v;
    arqChave_.clear();
}
void TACBrPSPCertificate::SetPFX(const std::string& v) {
    pfx_ = v;
    arqPFX_.clear();
}

bool TACBrPSPCertificate::UsarPFX() const { return !pfx_.empty() || !arqPFX_.empty(); }
bool TACBrPSPCertificate::UsarCertificado(const std::string&, const std::string&) const {
    return !certificado_.empty() || !arqCertificado_.empty();
}
bool TACBrPSPCertificate::UsarChavePrivada(const std::string&, const std::string&) const {
    return !chave_.empty() || !arqChave_.empty();
}

void TACBrPSPCertificate::ConfigurarHeaders(const std::string& Method, const std::string& AURL) {
    TPixCDPSP::ConfigurarHeaders(Method, AURL);
    net::THttpClientCertificate c;
    if (UsarPFX()) {
        c.Format = net::THttpClientCertificate::TFormat::Pkcs12;
        if (!pfx_.empty())
            c.Cert = pfx_;
        else
            c.CertFile = arqPFX_;
        c.Password = SenhaPFX();
    } else if (UsarCertificado(Method, AURL)) {
        if (!certificado_.empty())
            c.Cert = ComoPEM(SemMarcadores(certificado_), "CERTIFICATE");
        else
            c.CertFile = arqCertificado_;
        if (UsarChavePrivada(Method, AURL)) {
            if (!chave_.empty())
                c.Key = ComoPEM(SemMarcadores(chave_), chave_.find("RSA PRIVATE") != std::string::npos
                                                            ? "RSA PRIVATE KEY"
                                                            : "PRIVATE KEY");
            else
                c.KeyFile = arqChave_;
            c.Password = SenhaPFX();
        }
    }
    Http.Certificado = c;
}
