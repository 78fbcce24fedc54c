/*
 * Receives JSON documents over HTTP, keeps them in a SQLite table and answers with a standard
 * confirmation or with an answer prepared beforehand. The constructor sets up the credentials,
 * tables and routes; after that Receber handles the documents one request at a time. SetResposta
 * and Receber meet only in the single row of the table resposta, which the first writes and the
 * second reads and counts down. Documentos reads back what Receber stored.
 */
#include "Webhooks.h"

#include <cstdint>
#include <span>
#include <stdexcept>

#include "rtl/Base64.h"

namespace webhooks {

Webhooks::Webhooks(const peer::Settings& settings, const std::string& dbPath)
    : Service("fat-webhooks", settings, dbPath), chaveMensagem_(settings.Text("chave_mensagem", "message")) {
    const std::string usuario = settings.Text("usuario"), senha = settings.Text("senha");
    if (usuario.empty() || senha.empty()) throw std::runtime_error("fat-webhooks: usuario and senha are required");
    const std::string credenciais = usuario + ":" + senha;
    // The whole expected header value is built once, so Receber only compares strings: user "a"
    // with password "b" gives "a:b" and then "Basic YTpi".
    autorizacao_ = "Basic " + rtl::EncodeBase64(std::span(reinterpret_cast<const uint8_t*>(credenciais.data()),
                                                          credenciais.size()));
    // The CHECK on resposta limits it to one row, so a new prepared answer replaces the previous
    // one instead of queuing behind it.
    Db().Script(
        "CREATE TABLE IF NOT EXISTS documento (id INTEGER PRIMARY KEY AUTOINCREMENT, metodo TEXT, caminho TEXT,"
        " documento TEXT, id_integracao TEXT, operacao TEXT, corpo TEXT);"
        "CREATE TABLE IF NOT EXISTS resposta (id INTEGER PRIMARY KEY CHECK (id = 1), status_http INTEGER,"
        " corpo TEXT, vezes INTEGER)");
    peer::Listener& api = AddListener("api", std::nullopt);
    // An empty error body is an answer of its own here (an empty 403), not
    // one the frame should word.
    api.Server().set_error_handler([this](const httplib::Request&, httplib::Response& res) {
        // Receber sets this marker; without the early return its deliberately empty 401 or 403
        // would get a JSON body here.
        if (res.has_header("x-corpo-vazio")) return;
        if (res.body.empty()) Error(res, res.status, res.status == 404 ? "recurso inexistente" : "requisição inválida");
    });
    // Every path receives documents (the frame keeps "/_peer/" for the control routes).
    for (const char* metodo : {"POST", "PUT", "DELETE"})
        Route(api, metodo, R"(/.*)", [this](const httplib::Request& req, httplib::Response& res) { Receber(req, res); });
    ControlRoute("POST", "/_peer/resposta", [this](const httplib::Request& req, httplib::Response& res) {
        auto j = peer::ParseJson(req.body);
        if (!j || !j->is_object()) return Error(res, 400, "a JSON object is expected");
        // Missing fields fall back to status 200, an empty body and one use; a field of the wrong
        // type makes value() throw.
        SetResposta(j->value("status_http", 200), j->value("corpo", ""), j->value("times", 1));
        res.status = 204;
    });
    ControlRoute("GET", "/_peer/documentos", [this](const httplib::Request&, httplib::Response& res) {
        nlohmann::json lista = nlohmann::json::array();
        for (const Documento& d : Documentos())
            lista.push_back({{"metodo", d.Metodo}, {"caminho", d.Caminho}, {"documento", d.Documento},
                             {"id_integracao", d.IdIntegracao}, {"operacao", d.Operacao}, {"corpo", d.Corpo}});
        peer::SendJson(res, 200, lista);
    });
}

// A positive `times` is a countdown, a negative one stays in force until the next call, and 0
// turns the prepared answer off. With 2, vezes goes 2, 1, 0 and the third document gets the
// standard confirmation.
void Webhooks::SetResposta(int statusHttp, const std::string& corpo, int times) {
    Locked([&] {
        Db().Run("INSERT OR REPLACE INTO resposta (id, status_http, corpo, vezes) VALUES (1, ?, ?, ?)",
                 {std::int64_t{statusHttp}, corpo, std::int64_t{times}});
        return 0;
    });
}

std::vector<Webhooks::Documento> Webhooks::Documentos() {
    return Locked([&] {
        std::vector<Documento> r;
        for (const peer::Row& l : Db().Query("SELECT * FROM documento ORDER BY id"))
            r.push_back({l.Text("metodo"), l.Text("caminho"), l.Text("documento"), l.Text("id_integracao"),
                         l.Text("operacao"), l.Text("corpo")});
        return r;
    });
}

void Webhooks::Error(httplib::Response& res, int status, const std::string& message) {
    peer::SendJson(res, status, {{"status", "Erro"}, {chaveMensagem_, message}});
}

// The order matters: a request refused for its credentials or its JSON leaves no record, while a
// document met by a prepared error is already stored by then.
void Webhooks::Receber(const httplib::Request& req, httplib::Response& res) {
    if (!peer::SameSecret(req.get_header_value("Authorization"), autorizacao_)) {
        res.status = 401;
        res.set_header("x-corpo-vazio", "1");
        return;
    }
    auto j = peer::ParseJson(req.body);
    if (!j || !j->is_object()) return Error(res, 400, "Documento JSON inválido");
    // An absent key gives an empty string, a string its bare text, and other values their JSON
    // form: 42 becomes "42" and null becomes "null".
    auto texto = [&](const char* chave) {
        auto it = j->find(chave);
        if (it == j->end()) return std::string();
        return it->is_string() ? it->get<std::string>() : it->dump();
    };
    Db().Run("INSERT INTO documento (metodo, caminho, documento, id_integracao, operacao, corpo) VALUES (?,?,?,?,?,?)",
             {req.method, req.path, texto("documento"), texto("id_integracao"), texto("operacao"), req.body});
    auto resposta = Db().Query("SELECT status_http, corpo, vezes FROM resposta WHERE id = 1 AND vezes <> 0");
    if (!resposta.empty()) {
        const std::int64_t vezes = resposta[0].Int("vezes");
        // Only positive counts go down, so -1 never reaches the 0 that the query above filters
        // out.
        if (vezes > 0) Db().Run("UPDATE resposta SET vezes = vezes - 1 WHERE id = 1");
        res.status = static_cast<int>(resposta[0].Int("status_http"));
        const std::string corpo = resposta[0].Text("corpo");
        if (corpo.empty()) res.set_header("x-corpo-vazio", "1");
        else res.set_content(corpo, "text/plain; charset=utf-8");
        return;
    }
    peer::SendJson(res, 200, {{"status", "OK"}, {chaveMensagem_, "Documento recebido"}});
}

}  // namespace webhooks
