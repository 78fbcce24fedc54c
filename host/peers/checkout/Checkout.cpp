#include "Checkout.h"

#include <cstdint>
#include <ctime>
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
        " autorizacao TEXT, corpo TEXT, accept TEXT);"
        "CREATE TABLE IF NOT EXISTS link (id TEXT PRIMARY KEY, nome TEXT, preco INTEGER, validade TEXT,"
        " expirado INTEGER DEFAULT 0);"
        "CREATE TABLE IF NOT EXISTS pagamento (numero TEXT PRIMARY KEY, id_link TEXT, status TEXT, bandeira TEXT,"
        " autorizacao TEXT, preco INTEGER, criado TEXT, finalizado TEXT, capturado INTEGER)");
    links_ = settings.Text("links_path", "/api/public/v1/products");
    pedidos_ = settings.Text("orders_path", "/api/public/v2/orders");
    peer::Listener& api = AddListener("api", std::nullopt);
    // An empty 401 or 404 is the answer itself, not one the frame should word.
    api.Server().set_error_handler([this](const httplib::Request&, httplib::Response& res) {
        if (res.has_header("x-corpo-vazio")) return;
        if (res.body.empty()) Error(res, res.status, res.status == 404 ? "recurso inexistente" : "requisição inválida");
    });
    // Every path (the frame keeps "/_peer/" for the control routes).
    for (const char* metodo : {"GET", "POST", "PUT", "PATCH", "DELETE"})
        Route(api, metodo, R"(/.*)", [this](const httplib::Request& req, httplib::Response& res) { Atender(req, res); });
    ControlRoute("POST", "/_peer/recurso", [this](const httplib::Request& req, httplib::Response& res) {
        auto j = peer::ParseJson(req.body);
        if (!j || !j->is_object()) return Error(res, 400, "a JSON object is expected");
        SetRecurso(j->value("caminho", ""), j->value("status_http", 200), j->value("corpo", ""));
        res.status = 204;
    });
    ControlRoute("POST", "/_peer/pagar", [this](const httplib::Request& req, httplib::Response& res) {
        auto j = peer::ParseJson(req.body);
        if (!j || !j->is_object()) return Error(res, 400, "a JSON object is expected");
        const std::string numero = Pagar(j->value("id_link", ""), j->value("status", "Authorized"), j->value("brand", "Visa"));
        if (numero.empty()) return Error(res, 404, "link inexistente");
        peer::SendJson(res, 200, {{"orderNumber", numero}});
    });
    ControlRoute("POST", "/_peer/expirar", [this](const httplib::Request& req, httplib::Response& res) {
        auto j = peer::ParseJson(req.body);
        if (!j || !j->is_object()) return Error(res, 400, "a JSON object is expected");
        Expirar(j->value("id_link", ""));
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

std::string Checkout::Pagar(const std::string& idLink, const std::string& status, const std::string& bandeira) {
    return Locked([&] {
        const auto link = Db().Query("SELECT preco FROM link WHERE id = ?", {idLink});
        if (link.empty()) return std::string();
        const std::string numero = peer::RandomHex(8);
        const std::string agora = peer::IsoNow();
        Db().Run("DELETE FROM pagamento WHERE id_link = ?", {idLink});
        Db().Run("INSERT INTO pagamento (numero, id_link, status, bandeira, autorizacao, preco, criado, finalizado,"
                 " capturado) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 0)",
                 {numero, idLink, status, bandeira, peer::RandomHex(3), link[0].Int("preco"), agora, agora});
        return numero;
    });
}

void Checkout::Expirar(const std::string& idLink) {
    Locked([&] { return Db().Run("UPDATE link SET expirado = 1 WHERE id = ?", {idLink}); });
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
    if (recurso.empty()) {
        if (!Cartao(req, res)) vazio(404);
        return;
    }
    res.status = static_cast<int>(recurso[0].Int("status_http"));
    const std::string corpo = recurso[0].Text("corpo");
    if (corpo.empty()) return vazio(res.status);
    res.set_content(corpo, "application/json");
}

namespace {

nlohmann::json Numero(const std::string& texto) {
    try {
        return std::stoll(texto);
    } catch (const std::exception&) {
        return 0;
    }
}

std::string Membro(const nlohmann::json& j, const char* chave) {
    const auto it = j.find(chave);
    if (it == j.end() || it->is_null()) return {};
    return it->is_string() ? it->get<std::string>() : it->dump();
}

std::string IsoEm(double unix) {
    const std::time_t t = static_cast<std::time_t>(unix);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char texto[32];
    std::strftime(texto, sizeof texto, "%Y-%m-%dT%H:%M:%S.000Z", &tm);
    return texto;
}

nlohmann::json ObjetoLink(const peer::Row& l, const std::string& base) {
    return {{"id", l.Text("id")},
            {"name", l.Text("nome")},
            {"shortUrl", base + "/pagar/" + l.Text("id")},
            {"price", l.Int("preco")},
            {"expirationDate", l.Text("validade")}};
}

}  // namespace

// The acquirer's own links and payments: called with the database held.
bool Checkout::Cartao(const httplib::Request& req, httplib::Response& res) {
    const std::string& caminho = req.path;
    auto segmentos = [](const std::string& resto) {
        std::vector<std::string> r;
        size_t i = 0;
        while (i < resto.size()) {
            const size_t j = resto.find('/', i);
            r.push_back(resto.substr(i, j == std::string::npos ? std::string::npos : j - i));
            if (j == std::string::npos) break;
            i = j + 1;
        }
        return r;
    };
    auto vazio = [&](int status) {
        res.status = status;
        res.set_header("x-corpo-vazio", "1");
        return true;
    };
    if (caminho.rfind(links_, 0) == 0) {
        const std::string resto = caminho.size() > links_.size() ? caminho.substr(links_.size() + 1) : "";
        const auto s = segmentos(resto);
        if (s.empty() && req.method == "POST") {
            auto j = peer::ParseJson(req.body);
            if (!j || !j->is_object()) return Error(res, 400, "a JSON object is expected"), true;
            const std::string id = peer::RandomHex(8);
            const std::string validade = IsoEm(peer::UnixNow() + 10 * 86400.0);  // ten days to pay
            Db().Run("INSERT INTO link (id, nome, preco, validade) VALUES (?, ?, ?, ?)",
                     {id, Membro(*j, "name"), Numero(Membro(*j, "price")).get<std::int64_t>(), validade});
            const auto l = Db().Query("SELECT * FROM link WHERE id = ?", {id});
            peer::SendJson(res, 201, ObjetoLink(l[0], Url("api")));
            return true;
        }
        if (s.empty()) return false;
        const auto l = Db().Query("SELECT * FROM link WHERE id = ?", {s[0]});
        if (l.empty()) return false;
        if (s.size() == 1 && req.method == "GET") return peer::SendJson(res, 200, ObjetoLink(l[0], Url("api"))), true;
        if (s.size() == 1 && req.method == "PUT") {
            auto j = peer::ParseJson(req.body);
            if (!j || !j->is_object()) return Error(res, 400, "a JSON object is expected"), true;
            Db().Run("UPDATE link SET nome = ?, preco = ? WHERE id = ?",
                     {Membro(*j, "name"), Numero(Membro(*j, "price")).get<std::int64_t>(), s[0]});
            const auto n = Db().Query("SELECT * FROM link WHERE id = ?", {s[0]});
            return peer::SendJson(res, 200, ObjetoLink(n[0], Url("api"))), true;
        }
        if (s.size() == 1 && req.method == "DELETE") {
            Db().Run("DELETE FROM link WHERE id = ?", {s[0]});
            return vazio(204);
        }
        if (s.size() == 2 && s[1] == "payments" && req.method == "GET") {
            if (l[0].Int("expirado")) return vazio(404);
            nlohmann::json pedidos = nlohmann::json::array();
            for (const peer::Row& p : Db().Query("SELECT * FROM pagamento WHERE id_link = ?", {s[0]}))
                pedidos.push_back({{"orderNumber", p.Text("numero")},
                                   {"createdDate", p.Text("criado")},
                                   {"payment",
                                    {{"createdDate", p.Text("criado")},
                                     {"status", p.Text("status")},
                                     {"price", p.Int("preco")}}}});
            return peer::SendJson(res, 200, {{"id", s[0]}, {"orders", pedidos}}), true;
        }
        return false;
    }
    if (caminho.rfind(pedidos_, 0) == 0 && caminho.size() > pedidos_.size()) {
        const auto s = segmentos(caminho.substr(pedidos_.size() + 1));
        const auto p = Db().Query("SELECT * FROM pagamento WHERE numero = ?", {s[0]});
        if (p.empty()) return false;
        if (s.size() == 1 && req.method == "GET")
            return peer::SendJson(res, 200,
                                  {{"orderNumber", s[0]},
                                   {"cart", {{"items", nlohmann::json::array({{{"unitPrice", p[0].Int("preco")}}})}}},
                                   {"payment",
                                    {{"createdDate", p[0].Text("criado")},
                                     {"finishedDate", p[0].Text("finalizado")},
                                     {"status", p[0].Text("status")},
                                     {"authorizationCode", p[0].Text("autorizacao")},
                                     {"brand", p[0].Text("bandeira")}}}}),
                   true;
        if (s.size() == 2 && (s[1] == "capture" || s[1] == "void") && req.method == "PUT") {
            const bool captura = s[1] == "capture";
            const std::string valor = req.has_param("amount") ? req.get_param_value("amount") : "";
            const std::int64_t capturado = valor.empty() ? p[0].Int("preco") : Numero(valor).get<std::int64_t>();
            if (captura && capturado > p[0].Int("preco")) return Error(res, 400, "valor acima do autorizado"), true;
            Db().Run("UPDATE pagamento SET status = ?, capturado = ? WHERE numero = ?",
                     {std::string(captura ? "Paid" : "Voided"), captura ? capturado : std::int64_t{0}, s[0]});
            return peer::SendJson(res, 200, {{"status", captura ? 2 : 5}}), true;
        }
    }
    return false;
}

}  // namespace checkout
