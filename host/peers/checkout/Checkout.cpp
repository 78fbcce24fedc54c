#include "Checkout.h"

#include <cstdint>
#include <span>
#include <stdexcept>

#include "../lib/Text.h"
#include "rtl/Base64.h"

namespace checkout {

namespace {

std::string Minusculas(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return s;
}

std::string UltimoSegmento(const std::string& caminho) {
    const auto barra = caminho.find_last_of('/');
    return barra == std::string::npos ? caminho : caminho.substr(barra + 1);
}

}  // namespace

Checkout::Checkout(const peer::Settings& settings, const std::string& dbPath)
    : Service("fat-checkout", settings, dbPath), expiraEm_(settings.Integer("expires_in", 1200)) {
    const std::string cliente = settings.Text("client_id"), segredo = settings.Text("client_secret");
    if (cliente.empty() || segredo.empty())
        throw std::runtime_error("fat-checkout: client_id and client_secret are required");
    const std::string credenciais = cliente + ":" + segredo;
    basica_ = "Basic " + rtl::EncodeBase64(std::span(reinterpret_cast<const uint8_t*>(credenciais.data()),
                                                     credenciais.size()));
    Db().Script(
        "CREATE TABLE IF NOT EXISTS token (valor TEXT PRIMARY KEY, expira REAL);"
        "CREATE TABLE IF NOT EXISTS recurso (caminho TEXT PRIMARY KEY, status_http INTEGER, corpo TEXT);"
        "CREATE TABLE IF NOT EXISTS requisicao (id INTEGER PRIMARY KEY AUTOINCREMENT, metodo TEXT, caminho TEXT,"
        " autorizacao TEXT, corpo TEXT, accept TEXT)");
    peer::Listener& api = AddListener("api", std::nullopt);
    // An empty 401 or 404 is the answer itself, not one the frame should word.
    api.Server().set_error_handler([this](const httplib::Request&, httplib::Response& res) {
        if (res.has_header("x-corpo-vazio")) return;
        if (res.body.empty()) Error(res, res.status, res.status == 404 ? "recurso inexistente" : "requisição inválida");
    });
    for (const char* metodo : {"GET", "POST", "PUT", "PATCH", "DELETE"})
        Route(api, metodo, R"(/.*)", [this](const httplib::Request& req, httplib::Response& res) { Atender(req, res); });
    ControlRoute("POST", "/_peer/recurso", [this](const httplib::Request& req, httplib::Response& res) {
        auto j = peer::ParseJson(req.body);
        if (!j || !j->is_object()) return Error(res, 400, "a JSON object is expected");
        SetRecurso(j->value("caminho", ""), j->value("status_http", 200), j->value("corpo", ""));
        res.status = 204;
    });
    ControlRoute("POST", "/_peer/expire-tokens", [this](const httplib::Request&, httplib::Response& res) {
        ExpireTokens();
        res.status = 204;
    });
}

void Checkout::SetRecurso(const std::string& caminho, int statusHttp, const std::string& corpo) {
    Locked([&] {
        return Db().Run("INSERT OR REPLACE INTO recurso (caminho, status_http, corpo) VALUES (?, ?, ?)",
                        {caminho, std::int64_t{statusHttp}, corpo});
    });
}

void Checkout::ExpireTokens() {
    Locked([&] { return Db().Run("UPDATE token SET expira = 0"); });
}

std::string Checkout::EmiteToken() {
    return Locked([&] {
        const std::string valor = peer::RandomHex(24);
        Db().Run("INSERT INTO token (valor, expira) VALUES (?, ?)", {valor, peer::UnixNow() + double(expiraEm_)});
        return valor;
    });
}

std::vector<Checkout::Requisicao> Checkout::Requisicoes() {
    return Locked([&] {
        std::vector<Requisicao> r;
        for (const peer::Row& l : Db().Query("SELECT * FROM requisicao ORDER BY id"))
            r.push_back({l.Text("metodo"), l.Text("caminho"), l.Text("autorizacao"), l.Text("corpo"), l.Text("accept")});
        return r;
    });
}

void Checkout::Error(httplib::Response& res, int status, const std::string& message) {
    peer::SendJson(res, status, nlohmann::json::array({{{"Code", status}, {"Message", message}}}));
}

void Checkout::Atender(const httplib::Request& req, httplib::Response& res) {
    const std::string autorizacao = req.get_header_value("Authorization");
    const std::string tipo = autorizacao.substr(0, autorizacao.find(' '));
    // The path as sent, with its query ("?amount=" of a capture).
    const auto interrogacao = req.target.find('?');
    const std::string caminho =
        interrogacao == std::string::npos ? req.path : req.path + req.target.substr(interrogacao);
    Db().Run("INSERT INTO requisicao (metodo, caminho, autorizacao, corpo, accept) VALUES (?, ?, ?, ?, ?)",
             {req.method, caminho, tipo, req.body, req.get_header_value("Accept")});
    auto vazio = [&](int status) {
        res.status = status;
        res.set_header("x-corpo-vazio", "1");
    };
    if (Minusculas(UltimoSegmento(req.path)) == "token") {
        if (!peer::SameSecret(autorizacao, basica_)) return vazio(401);
        const std::string valor = EmiteToken();
        peer::SendJson(res, 201, {{"access_token", valor}, {"token_type", "bearer"}, {"expires_in", expiraEm_}});
        return;
    }
    const std::string portador = tipo == "Bearer" ? autorizacao.substr(7) : std::string();
    if (portador.empty() ||
        Db().Query("SELECT 1 FROM token WHERE valor = ? AND expira > ?", {portador, peer::UnixNow()}).empty())
        return vazio(401);
    const auto recurso = Db().Query("SELECT status_http, corpo FROM recurso WHERE caminho = ?", {req.path});
    if (recurso.empty()) return vazio(404);
    res.status = static_cast<int>(recurso[0].Int("status_http"));
    const std::string corpo = recurso[0].Text("corpo");
    if (corpo.empty()) return vazio(res.status);
    res.set_content(corpo, "application/json");
}

}  // namespace checkout
