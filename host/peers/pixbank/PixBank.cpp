#include "PixBank.h"

#include <chrono>
#include <ctime>
#include <fstream>
#include <regex>
#include <stdexcept>

#include "../lib/Pki.h"
#include "../lib/Text.h"
#include "rtl/Strings.h"

namespace pixbank {

using nlohmann::json;
using peer::Row;

struct PixBank::Env {
    bool production;
    std::string name;        // as stored: "producao", "sandbox"
    std::string api;         // API path prefix
    std::string token;       // OAuth2 token path
    std::string certificate; // certificate request and renewal prefix
};

namespace {

const char* kBacenError = "https://pix.bcb.gov.br/api/v2/error/";

json Problem(int status, const std::string& type, const std::string& title, const std::string& detail,
             const json& violacoes = nullptr) {
    json p = {{"type", type.empty() ? std::string("about:blank") : kBacenError + type},
              {"title", title},
              {"status", status},
              {"detail", detail}};
    if (violacoes.is_array() && !violacoes.empty()) p["violacoes"] = violacoes;
    return p;
}

void SendProblem(httplib::Response& res, const json& problem) {
    peer::SendJson(res, problem["status"].get<int>(), problem, false, "application/problem+json");
}

// The general error types of the API by status.
json GeneralProblem(int status, const std::string& detail) {
    switch (status) {
        case 400: return Problem(status, "RequisicaoInvalida", "Requisição inválida.", detail);
        case 401: return Problem(status, "", "Não autorizado.", detail);
        case 403: return Problem(status, "AcessoNegado", "Acesso negado.", detail);
        case 404: return Problem(status, "NaoEncontrado", "Não encontrado.", detail);
        case 410: return Problem(status, "PermanentementeRemovido", "Permanentemente removido.", detail);
        case 500: return Problem(status, "ErroInternoDoServidor", "Erro interno do servidor.", detail);
        case 503: return Problem(status, "ServicoIndisponivel", "Serviço indisponível.", detail);
        case 504: return Problem(status, "IndisponibilidadePorTempoEsgotado", "Tempo esgotado.", detail);
        default: return Problem(status, "", "Erro " + std::to_string(status) + ".", detail);
    }
}

struct Violations {
    json list = json::array();
    void Add(const std::string& razao, const std::string& propriedade) {
        list.push_back({{"razao", razao}, {"propriedade", propriedade}});
    }
    bool Empty() const { return list.empty(); }
};

bool Matches(const json& v, const char* pattern) {
    return v.is_string() && std::regex_match(v.get<std::string>(), std::regex(pattern));
}

const char* kMoney = R"(\d{1,10}\.\d{2})";

// An amount the schema's pattern passed, read with a point whatever the C locale.
double Money(const json& v) {
    static const rtl::TFormatSettings point = rtl::InvariantFormatSettings();
    return v.is_string() ? rtl::StrToFloatDef(v.get<std::string>(), 0, point) : 0;
}

// Days since the epoch of a "YYYY-MM-DD" date; nullopt when it is none.
std::optional<int> Days(const std::string& date) {
    std::smatch m;
    if (!std::regex_match(date, m, std::regex(R"((\d{4})-(\d{2})-(\d{2}))"))) return std::nullopt;
    using namespace std::chrono;
    year_month_day ymd{year{std::stoi(m[1])}, month{static_cast<unsigned>(std::stoi(m[2]))},
                       day{static_cast<unsigned>(std::stoi(m[3]))}};
    if (!ymd.ok()) return std::nullopt;
    return static_cast<int>(sys_days(ymd).time_since_epoch().count());
}

void CheckDevedor(const json& doc, const std::string& p, bool required, Violations& v) {
    auto it = doc.find("devedor");
    if (it == doc.end() || it->is_null()) {
        if (required) v.Add("O objeto " + p + ".devedor não respeita o schema.", p + ".devedor");
        return;
    }
    const json& d = *it;
    bool cpf = d.contains("cpf"), cnpj = d.contains("cnpj");
    if (!d.is_object() || !d.contains("nome") || !d["nome"].is_string() || d["nome"].get<std::string>().empty() ||
        d["nome"].get<std::string>().size() > 200 || cpf == cnpj || (cpf && !Matches(d["cpf"], R"(\d{11})")) ||
        (cnpj && !Matches(d["cnpj"], R"(\d{14})")) || (d.contains("uf") && !Matches(d["uf"], "[A-Z]{2}")) ||
        (d.contains("cep") && !Matches(d["cep"], R"(\d{8})")))
        v.Add("O objeto " + p + ".devedor não respeita o schema.", p + ".devedor");
}

// A {modalidade, valorPerc} member of a due-date charge's value.
void CheckPart(const json& valor, const char* name, int maxModalidade, double original, Violations& v) {
    auto it = valor.find(name);
    if (it == valor.end()) return;
    const json& part = *it;
    std::string prop = std::string("cobv.valor.") + name;
    if (!part.is_object() || !part.contains("modalidade") || !part["modalidade"].is_number_integer() ||
        part["modalidade"].get<int>() < 1 || part["modalidade"].get<int>() > maxModalidade ||
        !Matches(part.value("valorPerc", json()), kMoney)) {
        v.Add("O objeto " + prop + " não respeita o schema.", prop);
        return;
    }
    if (std::string(name) == "abatimento") {
        double x = Money(part["valorPerc"]);
        if ((part["modalidade"] == 1 && x >= original) || (part["modalidade"] == 2 && x >= 100))
            v.Add("O objeto cobv.valor.abatimento representa um valor maior ou igual ao valor da cobrança original "
                  "ou maior ou igual a 100%.",
                  prop);
    }
}

void CheckDesconto(const json& valor, double original, const std::string& vencimento, Violations& v) {
    auto it = valor.find("desconto");
    if (it == valor.end()) return;
    const json& d = *it;
    const std::string prop = "cobv.valor.desconto";
    if (!d.is_object() || !d.contains("modalidade") || !d["modalidade"].is_number_integer() ||
        d["modalidade"].get<int>() < 1 || d["modalidade"].get<int>() > 6) {
        v.Add("O objeto cobv.valor.desconto não respeita o schema.", prop);
        return;
    }
    int mod = d["modalidade"];
    bool percent = mod == 2 || mod == 4 || mod == 6;
    if (mod <= 2) {
        if (d.contains("valorPerc"))
            v.Add("O objeto cobv.valor.desconto apresenta modalidade no valor 1 ou 2, porém "
                  "cobv.valor.desconto.valorPerc encontra-se preenchido.",
                  prop + ".valorPerc");
        auto fixa = d.find("descontoDataFixa");
        if (fixa == d.end() || !fixa->is_array() || fixa->empty()) {
            v.Add("O objeto cobv.valor.desconto apresenta modalidade no valor 1 ou 2, porém o array "
                  "cobv.valor.desconto.descontoDataFixa está vazio ou nulo.",
                  prop + ".descontoDataFixa");
            return;
        }
        for (const json& e : *fixa) {
            if (!e.is_object() || !Matches(e.value("valorPerc", json()), kMoney) || !e.contains("data") ||
                !e["data"].is_string() || !Days(e["data"].get<std::string>())) {
                v.Add("O objeto cobv.valor.desconto não respeita o schema.", prop + ".descontoDataFixa");
                return;
            }
            double x = Money(e["valorPerc"]);
            if ((percent && x >= 100) || (!percent && x >= original))
                v.Add("O objeto cobv.valor.desconto apresenta algum elemento de desconto que representa um valor "
                      "maior ou igual ao valor da cobrança original ou maior ou igual a 100%.",
                      prop);
            auto due = Days(vencimento);
            if (due && *Days(e["data"].get<std::string>()) > *due)
                v.Add("O objeto cobv.valor.desconto apresenta algum elemento cuja data seja posterior à data de "
                      "vencimento representada por calendario.dataDeVencimento.",
                      prop);
        }
    } else {
        if (!Matches(d.value("valorPerc", json()), kMoney))
            v.Add("O objeto cobv.valor.desconto apresenta modalidade nos valores de 3 a 6, porém o elemento "
                  "cobv.valor.desconto.valorPerc não está preenchido.",
                  prop + ".valorPerc");
        if (d.contains("descontoDataFixa") && !d["descontoDataFixa"].is_null())
            v.Add("O objeto cobv.valor.desconto apresenta modalidade nos valores de 3 a 6, porém o elemento "
                  "cobv.valor.desconto.descontoDataFixa está preenchido ou não nulo.",
                  prop + ".descontoDataFixa");
    }
}

// Checks a charge as it would be stored; fills the defaults of the API.
// createdOn: the local date the charge was created, "YYYY-MM-DD".
void CheckCharge(json& doc, const std::string& kind, const std::string& createdOn, const peer::Settings& settings,
                 Violations& v) {
    const std::string p = kind;
    json& cal = doc["calendario"];
    if (cal.is_null()) cal = json::object();
    if (!cal.is_object()) {
        v.Add("O objeto " + p + ".calendario não respeita o schema.", p + ".calendario");
        cal = json::object();
    }
    if (kind == "cob") {
        if (!cal.contains("expiracao")) cal["expiracao"] = 86400;
        if (!cal["expiracao"].is_number_integer() || cal["expiracao"].get<long long>() <= 0)
            v.Add("O campo cob.calendario.expiracao é igual ou menor que zero.", "cob.calendario.expiracao");
    } else {
        auto due = cal.contains("dataDeVencimento") && cal["dataDeVencimento"].is_string()
                       ? Days(cal["dataDeVencimento"].get<std::string>())
                       : std::nullopt;
        if (!due)
            v.Add("O campo cobv.calendario.dataDeVencimento não respeita o schema.", "cobv.calendario.dataDeVencimento");
        else if (*due < *Days(createdOn))
            v.Add("O campo cobv.calendario.dataDeVencimento é anterior à data de criação da cobrança.",
                  "cobv.calendario.dataDeVencimento");
        if (!cal.contains("validadeAposVencimento")) cal["validadeAposVencimento"] = 30;
        if (!cal["validadeAposVencimento"].is_number_integer() || cal["validadeAposVencimento"].get<long long>() < 0)
            v.Add("O campo cobv.calendario.validadeAposVencimento é menor do que zero.",
                  "cobv.calendario.validadeAposVencimento");
    }
    CheckDevedor(doc, p, kind == "cobv", v);

    json& valor = doc["valor"];
    double original = 0;
    if (!valor.is_object() || !Matches(valor.value("original", json()), kMoney)) {
        v.Add("O campo " + p + ".valor.original não respeita o schema.", p + ".valor.original");
    } else {
        original = Money(valor["original"]);
        if (original <= 0) v.Add("O campo " + p + ".valor.original é zero.", p + ".valor.original");
        if (kind == "cob") {
            if (!valor.contains("modalidadeAlteracao")) valor["modalidadeAlteracao"] = 0;
            if (valor["modalidadeAlteracao"] != 0 && valor["modalidadeAlteracao"] != 1)
                v.Add("O campo cob.valor.modalidadeAlteracao não respeita o schema.", "cob.valor.modalidadeAlteracao");
        } else {
            CheckPart(valor, "multa", 2, original, v);
            CheckPart(valor, "juros", 8, original, v);
            CheckPart(valor, "abatimento", 2, original, v);
            CheckDesconto(valor, original, cal.value("dataDeVencimento", ""), v);
        }
    }

    auto chave = doc.find("chave");
    if (chave == doc.end() || !chave->is_string() || chave->get<std::string>().empty() ||
        chave->get<std::string>().size() > 77) {
        v.Add("O campo " + p + ".chave não respeita o schema.", p + ".chave");
    } else if (const json* keys = settings.Find("chaves"); keys && keys->is_array() && !keys->empty()) {
        bool mine = false;
        for (const json& k : *keys) mine = mine || k == *chave;
        if (!mine)
            v.Add("O campo " + p + ".chave corresponde a uma conta que não pertence a este usuário recebedor.",
                  p + ".chave");
    }
    if (doc.contains("solicitacaoPagador") &&
        (!doc["solicitacaoPagador"].is_string() || doc["solicitacaoPagador"].get<std::string>().size() > 140))
        v.Add("O campo solicitacaoPagador não respeita o schema.", p + ".solicitacaoPagador");
    if (doc.contains("infoAdicionais")) {
        const json& info = doc["infoAdicionais"];
        bool ok = info.is_array() && info.size() <= 50;
        for (const json& i : ok ? info : json::array())
            ok = ok && i.is_object() && i.value("nome", json()).is_string() && i.value("valor", json()).is_string() &&
                 i["nome"].get<std::string>().size() <= 50 && i["valor"].get<std::string>().size() <= 200;
        if (!ok) v.Add("O objeto infoAdicionais não respeita o schema.", p + ".infoAdicionais");
    }
}

const char* NotFoundType(const std::string& kind) { return kind == "cob" ? "CobNaoEncontrado" : "CobVNaoEncontrada"; }
const char* InvalidType(const std::string& kind) { return kind == "cob" ? "CobOperacaoInvalida" : "CobVOperacaoInvalida"; }
std::string InvalidTitle(const std::string& kind) {
    return kind == "cob" ? "Cobrança inválida." : "Cobrança com vencimento inválida.";
}

std::string Bearer(const httplib::Request& req) {
    std::string h = req.get_header_value("Authorization");
    if (h.size() > 7 && (h.compare(0, 7, "Bearer ") == 0 || h.compare(0, 7, "bearer ") == 0)) return h.substr(7);
    return {};
}

std::string LocalDate(double unixTime) {
    std::time_t t = static_cast<std::time_t>(unixTime);
    std::tm tm{};
    localtime_r(&t, &tm);
    char buf[16];
    std::strftime(buf, sizeof buf, "%Y-%m-%d", &tm);
    return buf;
}

bool IsTxid(const std::string& txid) { return std::regex_match(txid, std::regex("[a-zA-Z0-9]{26,35}")); }

}  // namespace

PixBank::PixBank(const peer::Settings& settings, const std::string& dbPath) : Service("fat-pixbank", settings, dbPath) {
    Db().Script(R"(
        CREATE TABLE IF NOT EXISTS token (token TEXT PRIMARY KEY, env TEXT, client_id TEXT, expires_at REAL,
                                          refresh_token TEXT);
        CREATE TABLE IF NOT EXISTS location (id INTEGER PRIMARY KEY AUTOINCREMENT, env TEXT, tipo_cob TEXT,
                                             location TEXT, criacao TEXT, txid TEXT);
        CREATE TABLE IF NOT EXISTS charge (env TEXT, txid TEXT, kind TEXT, status TEXT, revisao INTEGER,
                                           loc_id INTEGER, criacao TEXT, created_at REAL, doc TEXT,
                                           PRIMARY KEY (env, txid));
        CREATE TABLE IF NOT EXISTS payment (end_to_end_id TEXT PRIMARY KEY, env TEXT, txid TEXT, valor TEXT,
                                            horario TEXT);
    )");
    auto tls = peer::TlsFromSettings(settings, "tls");
    if (!tls) throw std::runtime_error("fat-pixbank: the setting tls (certificate and key) is required");
    // Client certificates are asked for on every connection but checked per
    // path: the production certificate request is the one call made without one.
    tls->ClientCaFile = settings.File("client_ca.certificate");
    tls->ClientCertificate = tls->ClientCaFile.empty() ? peer::TlsSettings::TClientCertificate::None
                                                       : peer::TlsSettings::TClientCertificate::Optional;
    peer::Listener& api = AddListener("api", tls);
    static const Env kProduction{true, "producao", "/pix_recebimentos/v2", "/as/token.oauth2",
                                 "/seguranca/v1/certificado"};
    static const Env kSandbox{false, "sandbox", "/sandboxapi/pix_recebimentos_ext_v2/v2", "/api/jwt",
                              "/sandboxapi/seguranca/v1/certificado"};
    AddRoutes(api, kProduction);
    AddRoutes(api, kSandbox);

    ControlRoute("POST", "/_peer/pay", [this](const httplib::Request& req, httplib::Response& res) {
        auto body = peer::ParseJson(req.body);
        if (!body || !body->contains("txid")) return Error(res, 400, "txid é obrigatório");
        std::string e2e = Pay((*body)["txid"].get<std::string>(), body->value("valor", ""));
        peer::SendJson(res, 200, {{"endToEndId", e2e}});
    });
    ControlRoute("POST", "/_peer/remove", [this](const httplib::Request& req, httplib::Response& res) {
        auto body = peer::ParseJson(req.body);
        if (!body || !body->contains("txid")) return Error(res, 400, "txid é obrigatório");
        RemoveByPsp((*body)["txid"].get<std::string>());
        res.status = 204;
    });
    ControlRoute("POST", "/_peer/expire-tokens", [this](const httplib::Request&, httplib::Response& res) {
        Db().Run("UPDATE token SET expires_at = 0");
        res.status = 204;
    });
}

void PixBank::Error(httplib::Response& res, int status, const std::string& message) {
    SendProblem(res, GeneralProblem(status, message));
}

std::string PixBank::ApiBase(bool production) const {
    return Url("api") + (production ? "/pix_recebimentos/v2" : "/sandboxapi/pix_recebimentos_ext_v2/v2");
}

std::string PixBank::TokenUrl(bool production) const {
    return Url("api") + (production ? "/as/token.oauth2" : "/api/jwt");
}

std::string PixBank::CertificateUrl(bool production, bool renewal) const {
    return Url("api") + (production ? "" : "/sandboxapi") + "/seguranca/v1/certificado/" +
           (renewal ? "renovacao" : "solicitacao");
}

void PixBank::AddRoutes(peer::Listener& api, const Env& env) {
    const Env* e = &env;
    Route(api, "POST", env.token, [this, e](const auto& req, auto& res) { Token(req, res, *e); });
    Route(api, "POST", env.certificate + "/solicitacao",
          [this, e](const auto& req, auto& res) { Certificate(req, res, *e, false); });
    Route(api, "POST", env.certificate + "/renovacao",
          [this, e](const auto& req, auto& res) { Certificate(req, res, *e, true); });
    auto guarded = [this, e](void (PixBank::*op)(const httplib::Request&, httplib::Response&, const Env&)) {
        return [this, e, op](const httplib::Request& req, httplib::Response& res) {
            ++requests_[{req.method, "loc"}];
            if (Authorize(req, res, *e)) (this->*op)(req, res, *e);
        };
    };
    Route(api, "POST", env.api + "/loc", guarded(&PixBank::CreateLocation));
    Route(api, "GET", env.api + R"(/loc/([^/]+))", guarded(&PixBank::GetLocation));
    for (std::string kind : {"cob", "cobv"}) {
        std::string path = env.api + "/" + kind + "/([^/]+)";
        Route(api, "PUT", path, [this, e, kind](const auto& req, auto& res) {
            ++requests_[{req.method, kind}];
            if (Authorize(req, res, *e)) PutCharge(req, res, *e, kind);
        });
        Route(api, "GET", path, [this, e, kind](const auto& req, auto& res) {
            ++requests_[{req.method, kind}];
            if (Authorize(req, res, *e)) GetCharge(req, res, *e, kind);
        });
        Route(api, "PATCH", path, [this, e, kind](const auto& req, auto& res) {
            ++requests_[{req.method, kind}];
            if (Authorize(req, res, *e)) PatchCharge(req, res, *e, kind);
        });
    }
}

int PixBank::Requests(const std::string& method, const std::string& resource) {
    return Locked([&] {
        auto it = requests_.find({method, resource});
        return it == requests_.end() ? 0 : it->second;
    });
}

bool PixBank::ValidToken(const Env& env, const std::string& token) {
    if (token.empty()) return false;
    return !Db().Query("SELECT 1 FROM token WHERE token = ? AND env = ? AND expires_at > ?",
                       {token, env.name, peer::UnixNow()})
                .empty();
}

bool PixBank::Authorize(const httplib::Request& req, httplib::Response& res, const Env& env) {
    if (env.production) {
        auto cert = peer::ClientCertificate(req);
        if (!cert || !peer::SameSecret(cert->CommonName, Config().Text("client_id"))) {
            SendProblem(res, GeneralProblem(403, "Certificado de cliente ausente ou não reconhecido."));
            return false;
        }
    }
    std::string token = Bearer(req);
    if (!env.production && req.has_header("x-sandbox-token")) token = req.get_header_value("x-sandbox-token");
    if (!ValidToken(env, token)) {
        res.set_header("WWW-Authenticate", "Bearer error=\"invalid_token\"");
        SendProblem(res, GeneralProblem(401, "Token de acesso ausente, inválido ou expirado."));
        return false;
    }
    if (!env.production && req.has_param("status_code")) {
        // The sandbox answers the code it is asked for.
        int code = std::atoi(req.get_param_value("status_code").c_str());
        if (code >= 300 && code <= 599) {
            SendProblem(res, GeneralProblem(code, "Resposta simulada pelo sandbox."));
            return false;
        }
    }
    return true;
}

void PixBank::Token(const httplib::Request& req, httplib::Response& res, const Env& env) {
    auto oauthError = [&](int status, const char* error, const char* description) {
        if (status == 401) res.set_header("WWW-Authenticate", "Basic realm=\"token\"");
        peer::SendJson(res, status, {{"error", error}, {"error_description", description}});
    };
    if (req.get_header_value("Content-Type").rfind("application/x-www-form-urlencoded", 0) != 0)
        return oauthError(400, "invalid_request", "O corpo deve ser application/x-www-form-urlencoded.");
    auto form = peer::DecodeForm(req.body);
    if (form["grant_type"] != "client_credentials")
        return oauthError(400, "unsupported_grant_type", "Somente client_credentials é aceito.");
    if (form["client_id"].empty() || form["client_secret"].empty())
        return oauthError(400, "invalid_request", "client_id e client_secret são obrigatórios.");
    if (!peer::SameSecret(form["client_id"], Config().Text("client_id")) ||
        !peer::SameSecret(form["client_secret"], Config().Text("client_secret")))
        return oauthError(401, "invalid_client", "Credenciais do cliente inválidas.");
    if (env.production) {
        auto cert = peer::ClientCertificate(req);
        if (!cert || cert->CommonName != form["client_id"])
            return oauthError(401, "invalid_client", "Certificado de cliente ausente ou não corresponde ao client_id.");
    }
    long long lifetime = Config().Integer("token_lifetime", 300);
    std::string token = peer::RandomHex(24), refresh = peer::RandomHex(24);
    Db().Run("INSERT INTO token (token, env, client_id, expires_at, refresh_token) VALUES (?,?,?,?,?)",
             {token, env.name, form["client_id"], peer::UnixNow() + static_cast<double>(lifetime), refresh});
    peer::SendJson(res, 200,
                   {{"access_token", token},
                    {"token_type", "Bearer"},
                    {"expires_in", lifetime},
                    {"refresh_token", refresh},
                    {"scope", "cob.write cob.read cobv.write cobv.read pix.write pix.read payloadlocation.write "
                              "payloadlocation.read"}});
}

void PixBank::Certificate(const httplib::Request& req, httplib::Response& res, const Env& env, bool renewal) {
    std::string bearer = Bearer(req);
    std::string sandboxToken = req.has_header("x-sandbox-token") ? req.get_header_value("x-sandbox-token") : bearer;
    bool allowed;
    if (!renewal) {
        // The first certificate: the bank's temporary token, or in the sandbox a token of the sandbox.
        allowed = peer::SameSecret(bearer, Config().Text("certificate_request_token")) ||
                  (!env.production && ValidToken(env, sandboxToken));
    } else if (env.production) {
        auto cert = peer::ClientCertificate(req);
        if (!cert || !peer::SameSecret(cert->CommonName, Config().Text("client_id")))
            return SendProblem(res, GeneralProblem(403, "A renovação exige o certificado de cliente em uso."));
        allowed = ValidToken(env, bearer);
    } else {
        allowed = ValidToken(env, sandboxToken);
    }
    if (!allowed) return SendProblem(res, GeneralProblem(401, "Token ausente, inválido ou expirado."));

    std::string caCert = Config().File("client_ca.certificate"), caKey = Config().File("client_ca.key");
    if (caCert.empty() || caKey.empty())
        return SendProblem(res, GeneralProblem(503, "Emissão de certificados indisponível."));
    auto read = [](const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    peer::pki::KeyAndCertificate ca;
    ca.CertificatePem = read(caCert);
    ca.KeyPem = peer::pki::ReadKey(read(caKey), Config().Text("client_ca.key_password"));
    std::string cn = peer::pki::RequestCommonName(req.body);
    if (cn.empty()) return SendProblem(res, GeneralProblem(400, "Requisição de certificado (CSR) ilegível."));
    if (cn != Config().Text("client_id"))
        return SendProblem(res, GeneralProblem(400, "O CN da requisição de certificado deve ser o client_id."));
    std::string issued;
    try {
        issued = peer::pki::SignRequest(ca, req.body);
    } catch (const std::runtime_error& e) {
        return SendProblem(res, GeneralProblem(400, e.what()));
    }
    res.status = 200;
    res.set_content(issued, "text/plain");
}

std::string PixBank::LocationUrl() {
    std::string host = Config().Text("location_host");
    if (host.empty()) host = Url("api").substr(std::string("https://").size());
    return host + "/qr/v2/" + peer::RandomHex(16);
}

std::int64_t PixBank::NewLocation(const Env& env, const std::string& tipoCob) {
    Db().Run("INSERT INTO location (env, tipo_cob, location, criacao) VALUES (?,?,?,?)",
             {env.name, tipoCob, LocationUrl(), peer::IsoNow()});
    return Db().LastId();
}

namespace {

json LocationJson(const Row& r) {
    json j = {{"id", r.Int("id")}, {"location", r.Text("location")}, {"tipoCob", r.Text("tipo_cob")},
              {"criacao", r.Text("criacao")}};
    if (!r.IsNull("txid")) j["txid"] = r.Text("txid");
    return j;
}

}  // namespace

void PixBank::CreateLocation(const httplib::Request& req, httplib::Response& res, const Env& env) {
    auto body = peer::ParseJson(req.body);
    if (!body || !body->is_object() || !body->contains("tipoCob") ||
        ((*body)["tipoCob"] != "cob" && (*body)["tipoCob"] != "cobv"))
        return SendProblem(res, Problem(400, "PayloadLocationOperacaoInvalida", "Location inválida.",
                                        "A requisição que busca criar uma location não respeita o schema.",
                                        json::array({{{"razao", "O campo tipoCob não respeita o schema."},
                                                      {"propriedade", "tipoCob"}}})));
    std::int64_t id = NewLocation(env, (*body)["tipoCob"].get<std::string>());
    auto rows = Db().Query("SELECT * FROM location WHERE id = ?", {id});
    peer::SendJson(res, 201, LocationJson(rows.front()));
}

void PixBank::GetLocation(const httplib::Request& req, httplib::Response& res, const Env& env) {
    std::string id = req.matches[1];
    if (id.empty() || id.size() > 18 || id.find_first_not_of("0123456789") != std::string::npos)
        return SendProblem(res, Problem(400, "PayloadLocationConsultaInvalida", "Consulta inválida.",
                                        "O id da location não respeita o schema."));
    auto rows = Db().Query("SELECT * FROM location WHERE id = ? AND env = ?", {std::int64_t{std::stoll(id)}, env.name});
    if (rows.empty())
        return SendProblem(res, Problem(404, "PayloadLocationNaoEncontrado", "Location não encontrada.",
                                        "Location não encontrada para o id informado."));
    peer::SendJson(res, 200, LocationJson(rows.front()));
}

void PixBank::Expire(Row& charge) {
    if (charge.Text("status") != "ATIVA") return;
    json doc = json::parse(charge.Text("doc"));
    bool expired;
    if (charge.Text("kind") == "cob") {
        expired = charge.Real("created_at") + doc["calendario"]["expiracao"].get<double>() < peer::UnixNow();
    } else {
        auto due = Days(doc["calendario"]["dataDeVencimento"].get<std::string>());
        expired = due && *due + doc["calendario"]["validadeAposVencimento"].get<int>() < *Days(peer::Today());
    }
    if (!expired) return;
    // The bank takes down a charge that can no longer be paid.
    Db().Run("UPDATE charge SET status = 'REMOVIDA_PELO_PSP' WHERE env = ? AND txid = ?",
             {charge.Text("env"), charge.Text("txid")});
    charge = Db().Query("SELECT * FROM charge WHERE env = ? AND txid = ?", {charge.Text("env"), charge.Text("txid")})
                 .front();
}

json PixBank::Render(const Row& charge, bool withPayments) {
    json doc = json::parse(charge.Text("doc"));
    std::string kind = charge.Text("kind");
    json out = json::object();
    json cal = doc["calendario"];
    cal["criacao"] = charge.Text("criacao");
    out["calendario"] = cal;
    out["txid"] = charge.Text("txid");
    out["revisao"] = charge.Int("revisao");
    auto loc = Db().Query("SELECT * FROM location WHERE id = ?", {charge.Int("loc_id")});
    std::string location;
    if (!loc.empty()) {
        json l = LocationJson(loc.front());
        l.erase("txid");
        location = l["location"];
        out["loc"] = l;
        if (kind == "cob") out["location"] = location;
    }
    out["status"] = charge.Text("status");
    for (const char* k : {"devedor", "valor", "chave", "solicitacaoPagador", "infoAdicionais"})
        if (doc.contains(k)) out[k] = doc[k];
    if (kind == "cobv") {
        json r = json::object();
        for (const char* k : {"cnpj", "nome", "nomeFantasia", "logradouro", "cidade", "uf", "cep"})
            if (std::string v = Config().Text(std::string("recebedor.") + k); !v.empty()) r[k] = v;
        out["recebedor"] = r;
    }
    out["pixCopiaECola"] = DynamicBrCode(location, Config().Text("recebedor.nome", "FAT PIXBANK"),
                                         Config().Text("recebedor.cidade", "SAO PAULO"));
    if (withPayments) {
        json pix = json::array();
        for (const Row& p : Db().Query("SELECT * FROM payment WHERE env = ? AND txid = ? ORDER BY horario",
                                       {charge.Text("env"), charge.Text("txid")}))
            pix.push_back({{"endToEndId", p.Text("end_to_end_id")},
                           {"txid", p.Text("txid")},
                           {"valor", p.Text("valor")},
                           {"chave", doc.value("chave", "")},
                           {"horario", p.Text("horario")}});
        if (!pix.empty()) out["pix"] = pix;
    }
    return out;
}

void PixBank::PutCharge(const httplib::Request& req, httplib::Response& res, const Env& env, const std::string& kind) {
    std::string txid = req.matches[1];
    auto invalid = [&](const std::string& detail, const json& violacoes) {
        SendProblem(res, Problem(400, InvalidType(kind), InvalidTitle(kind), detail, violacoes));
    };
    const std::string detail = "A requisição que busca alterar ou criar uma cobrança não respeita o schema ou está "
                               "semanticamente errada.";
    if (!IsTxid(txid))
        return invalid(detail, json::array({{{"razao", "O campo txid não respeita o schema."}, {"propriedade", "txid"}}}));
    auto body = peer::ParseJson(req.body);
    if (!body || !body->is_object()) return invalid("O corpo da requisição não é um JSON válido.", nullptr);
    json doc = json::object();
    for (const char* k : {"calendario", "devedor", "loc", "valor", "chave", "solicitacaoPagador", "infoAdicionais"})
        if (body->contains(k)) doc[k] = (*body)[k];
    Violations v;
    auto existing = Db().Query("SELECT * FROM charge WHERE env = ? AND txid = ?", {env.name, txid});
    if (!existing.empty()) Expire(existing.front());
    CheckCharge(doc, kind, existing.empty() ? peer::Today() : LocalDate(existing.front().Real("created_at")), Config(), v);
    if (!existing.empty() && (existing.front().Text("kind") != kind || existing.front().Text("status") != "ATIVA"))
        v.Add("A cobrança já existe, não está no status ATIVA, e a presente requisição busca alterá-la.", kind);

    std::int64_t locId = existing.empty() ? 0 : existing.front().Int("loc_id");
    if (doc.contains("loc")) {
        const json& loc = doc["loc"];
        std::int64_t wanted = loc.is_object() && loc.value("id", json()).is_number_integer() ? loc["id"].get<std::int64_t>() : -1;
        auto rows = Db().Query("SELECT * FROM location WHERE id = ? AND env = ?", {wanted, env.name});
        if (rows.empty())
            v.Add("O location referenciado por " + kind + ".loc.id inexiste.", kind + ".loc.id");
        else if (rows.front().Text("tipo_cob") != kind)
            v.Add("O location referenciado por " + kind + ".loc.id apresenta tipo \"" + rows.front().Text("tipo_cob") +
                      "\" (deveria ser \"" + kind + "\").",
                  kind + ".loc.id");
        else if (!rows.front().IsNull("txid") && rows.front().Text("txid") != txid)
            v.Add("O location referenciado por " + kind + ".loc.id já está sendo utilizado por outra cobrança.",
                  kind + ".loc.id");
        else
            locId = wanted;
        doc.erase("loc");
    }
    if (!v.Empty()) return invalid(detail, v.list);

    if (locId == 0) locId = NewLocation(env, kind);
    Db().Run("UPDATE location SET txid = ? WHERE id = ?", {txid, locId});
    if (existing.empty()) {
        Db().Run("INSERT INTO charge (env, txid, kind, status, revisao, loc_id, criacao, created_at, doc)"
                 " VALUES (?,?,?,'ATIVA',0,?,?,?,?)",
                 {env.name, txid, kind, locId, peer::IsoNow(), peer::UnixNow(), doc.dump()});
    } else {
        Db().Run("UPDATE charge SET revisao = revisao + 1, loc_id = ?, doc = ? WHERE env = ? AND txid = ?",
                 {locId, doc.dump(), env.name, txid});
    }
    auto rows = Db().Query("SELECT * FROM charge WHERE env = ? AND txid = ?", {env.name, txid});
    peer::SendJson(res, 201, Render(rows.front(), false));
}

std::optional<Row> PixBank::FindCharge(const Env& env, const std::string& txid, const std::string& kind,
                                       httplib::Response& res) {
    auto rows = Db().Query("SELECT * FROM charge WHERE env = ? AND txid = ? AND kind = ?", {env.name, txid, kind});
    if (rows.empty()) {
        SendProblem(res, Problem(404, NotFoundType(kind), "Cobrança não encontrada.",
                                 "Não há cobrança com o txid informado."));
        return std::nullopt;
    }
    Expire(rows.front());
    return rows.front();
}

void PixBank::GetCharge(const httplib::Request& req, httplib::Response& res, const Env& env, const std::string& kind) {
    if (auto charge = FindCharge(env, req.matches[1], kind, res)) peer::SendJson(res, 200, Render(*charge, true));
}

void PixBank::PatchCharge(const httplib::Request& req, httplib::Response& res, const Env& env, const std::string& kind) {
    std::string txid = req.matches[1];
    auto found = FindCharge(env, txid, kind, res);
    if (!found) return;
    const Row& charge = *found;
    auto invalid = [&](const json& violacoes) {
        SendProblem(res, Problem(400, InvalidType(kind), InvalidTitle(kind),
                                 "A requisição que busca alterar a cobrança não respeita o schema ou está "
                                 "semanticamente errada.",
                                 violacoes));
    };
    auto body = peer::ParseJson(req.body);
    if (!body || !body->is_object())
        return invalid(json::array({{{"razao", "O corpo da requisição não é um JSON válido."}, {"propriedade", kind}}}));
    Violations v;
    if (charge.Text("status") != "ATIVA")
        v.Add("A cobrança não está ATIVA, e a presente requisição busca alterá-la.", kind + ".status");
    json doc = json::parse(charge.Text("doc"));
    json patch = json::object();
    for (const char* k : {"calendario", "devedor", "valor", "chave", "solicitacaoPagador", "infoAdicionais"})
        if (body->contains(k)) patch[k] = (*body)[k];
    std::string status = charge.Text("status");
    if (body->contains("status")) {
        if ((*body)["status"] != "REMOVIDA_PELO_USUARIO_RECEBEDOR")
            v.Add("O campo " + kind + ".status não respeita o schema.", kind + ".status");
        else if (!patch.empty() || body->contains("loc"))
            v.Add("A cobrança está ATIVA, e a presente requisição propõe alterar seu status para "
                  "REMOVIDA_PELO_USUARIO_RECEBEDOR juntamente com outras alterações.",
                  kind + ".status");
        status = "REMOVIDA_PELO_USUARIO_RECEBEDOR";
    }
    doc.merge_patch(patch);
    CheckCharge(doc, kind, LocalDate(charge.Real("created_at")), Config(), v);
    if (!v.Empty()) return invalid(v.list);
    Db().Run("UPDATE charge SET revisao = revisao + 1, status = ?, doc = ? WHERE env = ? AND txid = ?",
             {status, doc.dump(), env.name, txid});
    if (status != "ATIVA") Db().Run("UPDATE location SET txid = NULL WHERE id = ?", {charge.Int("loc_id")});
    auto updated = Db().Query("SELECT * FROM charge WHERE env = ? AND txid = ?", {env.name, txid});
    peer::SendJson(res, 200, Render(updated.front(), false));
}

std::string PixBank::Pay(const std::string& txid, const std::string& valor) {
    return Locked([&] {
        auto rows = Db().Query("SELECT * FROM charge WHERE txid = ?", {txid});
        if (rows.empty()) throw std::runtime_error("cobrança inexistente: " + txid);
        Row charge = rows.front();
        Expire(charge);
        if (charge.Text("status") != "ATIVA") throw std::runtime_error("cobrança não está ATIVA: " + txid);
        json doc = json::parse(charge.Text("doc"));
        std::string paid = valor.empty() ? doc["valor"]["original"].get<std::string>() : valor;
        std::string e2e = "E" + Config().Text("ispb", "60701190") + peer::UtcStamp("%Y%m%d%H%M") + peer::RandomAlnum(11);
        Db().Run("INSERT INTO payment (end_to_end_id, env, txid, valor, horario) VALUES (?,?,?,?,?)",
                 {e2e, charge.Text("env"), txid, paid, peer::IsoNow()});
        Db().Run("UPDATE charge SET status = 'CONCLUIDA' WHERE env = ? AND txid = ?", {charge.Text("env"), txid});
        return e2e;
    });
}

void PixBank::RemoveByPsp(const std::string& txid) {
    Locked([&] {
        if (Db().Run("UPDATE charge SET status = 'REMOVIDA_PELO_PSP' WHERE txid = ? AND status = 'ATIVA'", {txid}) == 0)
            throw std::runtime_error("nenhuma cobrança ATIVA com o txid " + txid);
    });
}

void PixBank::ExpireTokens() {
    Locked([&] { Db().Run("UPDATE token SET expires_at = 0"); });
}

}  // namespace pixbank
