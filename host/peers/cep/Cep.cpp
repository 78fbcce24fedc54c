#include "Cep.h"

#include "../lib/SoapXml.h"
#include "../lib/Text.h"

#include <map>
#include <memory>
#include <stdexcept>

namespace cep {

namespace {

constexpr const char* kServico = "urn:U_SDM-ISDMCep";

std::string Escapa(const std::string& s) { return peer::XmlEscape(s); }

std::string Maiusculas(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    return s;
}

std::string Resposta(const std::string& operacao, const std::vector<peer::Row>& linhas) {
    std::string r = std::string(peer::kRpcEnvelope) + "<NS1:" + operacao + "Response xmlns:NS1=\"" + kServico +
                    "\" xmlns:NS2=\"urn:ActionWebService\"><return xsi:type=\"SOAP-ENC:Array\" "
                    "SOAP-ENC:arrayType=\"NS2:CepStruct[" + std::to_string(linhas.size()) + "]\">";
    for (const peer::Row& l : linhas) {
        r += "<item xsi:type=\"NS2:CepStruct\">";
        for (const char* campo : {"cod_munic", "cep", "endereco", "uf", "nome_munic", "bairro"})
            r += std::string("<") + campo + " xsi:type=\"xsd:string\">" + Escapa(l.Text(campo)) + "</" + campo + ">";
        r += "</item>";
    }
    return r + "</return></NS1:" + operacao + "Response>" + peer::kRpcEnvelopeEnd;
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
    peer::RpcFault(res, message);
    res.status = status;
}

void Cep::Atender(const httplib::Request& req, httplib::Response& res) {
    Db().Run("INSERT INTO requisicao (corpo) VALUES (?)", {req.body});
    std::string operacao;
    std::map<std::string, std::string> p;
    if (!peer::LerPedidoRpc(req, kServico, operacao, p, res)) return;
    if (operacao != "ConsultaCep" && operacao != "ConsultaEndereco")
        return peer::RpcFault(res, "Operation " + operacao + " is not available");
    if (!peer::SameSecret(p["pHashAut"], hash_)) return peer::RpcFault(res, "Acesso negado: autenticação inválida");

    std::vector<peer::Row> linhas;
    if (operacao == "ConsultaCep") {
        linhas = Db().Query("SELECT * FROM cep WHERE cep = ? ORDER BY cep, id", {p["cep"]});
    } else {
        long long limite = 0;
        try {
            limite = std::stoll(p["limit"]);
        } catch (const std::exception&) {
            return peer::RpcFault(res, "Invalid value for limit");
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
