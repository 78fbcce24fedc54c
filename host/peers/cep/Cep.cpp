#include "Cep.h"

#include "../lib/SoapXml.h"
#include "../lib/Text.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <cstring>
#include <map>
#include <memory>
#include <stdexcept>

namespace cep {

namespace {

constexpr const char* kSoap = "http://schemas.xmlsoap.org/soap/envelope/";
constexpr const char* kServico = "urn:U_SDM-ISDMCep";

std::string Escapa(const std::string& s) { return peer::XmlEscape(s); }

const char* kEnvelope =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?><SOAP-ENV:Envelope "
    "xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\" xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
    "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
    "xmlns:SOAP-ENC=\"http://schemas.xmlsoap.org/soap/encoding/\"><SOAP-ENV:Body "
    "SOAP-ENV:encodingStyle=\"http://schemas.xmlsoap.org/soap/encoding/\">";

void Fault(httplib::Response& res, const std::string& texto) {
    res.status = 500;
    res.set_content(std::string(kEnvelope) + "<SOAP-ENV:Fault><faultcode>SOAP-ENV:Server</faultcode><faultstring>" +
                        Escapa(texto) + "</faultstring></SOAP-ENV:Fault></SOAP-ENV:Body></SOAP-ENV:Envelope>",
                    "text/xml; charset=utf-8");
}

std::string Texto(const xmlNode* n) { return peer::XmlText(n); }

// The operation's parameters by their (unqualified) names.
std::map<std::string, std::string> Parametros(const xmlNode* op) {
    std::map<std::string, std::string> p;
    for (const xmlNode* c = op->children; c; c = c->next)
        if (c->type == XML_ELEMENT_NODE) p[reinterpret_cast<const char*>(c->name)] = Texto(c);
    return p;
}

std::string Maiusculas(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    return s;
}

std::string Resposta(const std::string& operacao, const std::vector<peer::Row>& linhas) {
    std::string r = std::string(kEnvelope) + "<NS1:" + operacao + "Response xmlns:NS1=\"" + kServico +
                    "\" xmlns:NS2=\"urn:ActionWebService\"><return xsi:type=\"SOAP-ENC:Array\" "
                    "SOAP-ENC:arrayType=\"NS2:CepStruct[" + std::to_string(linhas.size()) + "]\">";
    for (const peer::Row& l : linhas) {
        r += "<item xsi:type=\"NS2:CepStruct\">";
        for (const char* campo : {"cod_munic", "cep", "endereco", "uf", "nome_munic", "bairro"})
            r += std::string("<") + campo + " xsi:type=\"xsd:string\">" + Escapa(l.Text(campo)) + "</" + campo + ">";
        r += "</item>";
    }
    return r + "</return></NS1:" + operacao + "Response></SOAP-ENV:Body></SOAP-ENV:Envelope>";
}

Linha DeJson(const nlohmann::json& j) {
    return {j.value("cep", ""), j.value("cod_munic", ""), j.value("endereco", ""),
            j.value("uf", ""), j.value("nome_munic", ""), j.value("bairro", "")};
}

}  // namespace

Cep::Cep(const peer::Settings& settings, const std::string& dbPath)
    : Service("fat-cep", settings, dbPath), hash_(settings.Text("hash")) {
    if (hash_.empty()) throw std::runtime_error("fat-cep: the hash setting is required");
    Db().Script(
        "CREATE TABLE IF NOT EXISTS cep (id INTEGER PRIMARY KEY AUTOINCREMENT, cep TEXT, cod_munic TEXT, endereco TEXT,"
        " uf TEXT, nome_munic TEXT, bairro TEXT, UNIQUE (cep, endereco));"
        "CREATE TABLE IF NOT EXISTS requisicao (id INTEGER PRIMARY KEY AUTOINCREMENT, corpo TEXT)");
    if (const nlohmann::json* ceps = settings.Find("ceps"); ceps && ceps->is_array())
        for (const auto& j : *ceps) Adiciona(DeJson(j));
    peer::Listener& ws = AddListener("ws", std::nullopt);
    Route(ws, "POST", "/WS/ConsultaCepWS.dll/soap/ISDMCep",
          [this](const httplib::Request& req, httplib::Response& res) { Atender(req, res); });
    ControlRoute("POST", "/_peer/cep", [this](const httplib::Request& req, httplib::Response& res) {
        auto j = peer::ParseJson(req.body);
        if (!j || !j->is_object()) return Error(res, 400, "a JSON object is expected");
        Adiciona(DeJson(*j));
        res.status = 204;
    });
}

void Cep::Adiciona(const Linha& l) {
    Locked([&] {
        Db().Run("INSERT OR REPLACE INTO cep (cep, cod_munic, endereco, uf, nome_munic, bairro) VALUES (?,?,?,?,?,?)",
                 {peer::OnlyDigits(l.Cep), l.CodMunic, l.Endereco, l.Uf, l.NomeMunic, l.Bairro});
        return 0;
    });
}

std::vector<std::string> Cep::Requisicoes() {
    return Locked([&] {
        std::vector<std::string> r;
        for (const peer::Row& l : Db().Query("SELECT corpo FROM requisicao ORDER BY id")) r.push_back(l.Text("corpo"));
        return r;
    });
}

void Cep::Error(httplib::Response& res, int status, const std::string& message) {
    Fault(res, message);
    res.status = status;
}

void Cep::Atender(const httplib::Request& req, httplib::Response& res) {
    Db().Run("INSERT INTO requisicao (corpo) VALUES (?)", {req.body});
    std::unique_ptr<xmlDoc, void (*)(xmlDoc*)> doc(
        xmlReadMemory(req.body.data(), static_cast<int>(req.body.size()), "req.xml", nullptr,
                      XML_PARSE_NONET | XML_PARSE_NOBLANKS | XML_PARSE_NOWARNING | XML_PARSE_NOERROR),
        xmlFreeDoc);
    const xmlNode* env = doc ? xmlDocGetRootElement(doc.get()) : nullptr;
    auto eh = [](const xmlNode* n, const char* nome, const char* ns) {
        return n && n->type == XML_ELEMENT_NODE && std::strcmp(reinterpret_cast<const char*>(n->name), nome) == 0 &&
               n->ns && n->ns->href && std::strcmp(reinterpret_cast<const char*>(n->ns->href), ns) == 0;
    };
    if (!eh(env, "Envelope", kSoap)) return Fault(res, "Invalid SOAP request");
    const xmlNode* corpo = nullptr;
    for (const xmlNode* c = env->children; c && !corpo; c = c->next)
        if (eh(c, "Body", kSoap)) corpo = c;
    const xmlNode* op = nullptr;
    for (const xmlNode* c = corpo ? corpo->children : nullptr; c && !op; c = c->next)
        if (c->type == XML_ELEMENT_NODE) op = c;
    if (!op || !op->ns || !op->ns->href || std::strcmp(reinterpret_cast<const char*>(op->ns->href), kServico) != 0)
        return Fault(res, "No method found in the request");
    const std::string operacao = reinterpret_cast<const char*>(op->name);
    if (req.get_header_value("SOAPAction") != std::string("\"") + kServico + "#" + operacao + "\"")
        return Fault(res, "SOAPAction does not match the method " + operacao);
    auto p = Parametros(op);
    if (operacao != "ConsultaCep" && operacao != "ConsultaEndereco")
        return Fault(res, "Operation " + operacao + " is not available");
    if (!peer::SameSecret(p["pHashAut"], hash_)) return Fault(res, "Acesso negado: autenticação inválida");

    std::vector<peer::Row> linhas;
    if (operacao == "ConsultaCep") {
        linhas = Db().Query("SELECT * FROM cep WHERE cep = ? ORDER BY cep, id", {p["cep"]});
    } else {
        long long limite = 0;
        try {
            limite = std::stoll(p["limit"]);
        } catch (const std::exception&) {
            return Fault(res, "Invalid value for limit");
        }
        for (const peer::Row& l : Db().Query("SELECT * FROM cep ORDER BY cep, id")) {
            if (limite > 0 && static_cast<long long>(linhas.size()) >= limite) break;
            auto contem = [&](const char* campo, const char* parametro) {
                return Maiusculas(l.Text(campo)).find(Maiusculas(p[parametro])) != std::string::npos;
            };
            if (!contem("endereco", "endereco") || !contem("bairro", "bairro") || !contem("nome_munic", "nome_munic"))
                continue;
            if (!p["uf"].empty() && Maiusculas(l.Text("uf")) != Maiusculas(p["uf"])) continue;
            linhas.push_back(l);
        }
    }
    res.status = 200;
    res.set_content(Resposta(operacao, linhas), "text/xml; charset=utf-8");
}

}  // namespace cep
