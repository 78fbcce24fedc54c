/*
 * Plays the outside services the fat-viagens module talks to, one listener for each, with SQLite
 * as the state they share. Each handler records the request with Guarda, lets Preparada give a
 * canned answer, checks credentials and only then dispatches on method and path. Control routes
 * under /_peer steer the answers: they queue canned replies and one-time refusals, complete
 * releases, plan routes and list the recorded requests. The pathfind and ravex listeners issue
 * bearer tokens into one common table, so a login has to come before their other calls, while
 * trafegus compares fixed headers. Ravex records hang under one another by parent id, so a parent
 * must be created before its children.
 */
#include "Viagens.h"

#include <atomic>
#include <cstdint>
#include <ctime>
#include <regex>
#include <set>
#include <span>
#include <stdexcept>

#include "rtl/Base64.h"

namespace viagens {

namespace {

// Only the tail of the path is lower-cased, and only for ASCII letters, so `fim` must itself be
// given in lower case: /v1/Authenticate ends with "authenticate". A path shorter than `fim` is
// refused first, which keeps the subtraction from wrapping.
bool TerminaCom(const std::string& caminho, const std::string& fim) {
    if (caminho.size() < fim.size()) return false;
    std::string cauda = caminho.substr(caminho.size() - fim.size());
    for (char& c : cauda)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return cauda == fim;
}

// The kinds whose ids the ERP keeps in text columns.
bool IdTexto(const std::string& tipo) {
    // IdRavex puts the prefix on the ids of these kinds alone. The others, such as viagem,
    // entrega, nota, item and rota, keep plain numbers.
    static const std::set<std::string> tipos{"grupo",   "estado", "cidade", "ponto",   "produto",
                                             "pedido",  "itempedido", "tipo", "veiculo", "transportadora"};
    return tipos.count(tipo) > 0;
}

// The scheme is matched with its capital letter and the space after it; anything else gives empty
// text. Guarda stores this word in place of the credential.
std::string TipoAutorizacao(const std::string& a) {
    if (a.rfind("Bearer ", 0) == 0) return "Bearer";
    if (a.rfind("Basic ", 0) == 0) return "Basic";
    return "";
}

}  // namespace

Viagens::Viagens(const peer::Settings& settings, const std::string& dbPath) : Service("fat-viagens", settings, dbPath) {
    // These settings stop the start when empty. The trafegus and apisul ones may be missing: their
    // listeners then start but refuse the calls that need them.
    for (const char* s : {"pathfind.operation_code", "pathfind.usuario", "pathfind.senha", "ravex.usuario", "ravex.senha"})
        if (settings.Text(s).empty()) throw std::runtime_error(std::string("fat-viagens: ") + s + " is required");
    // Creating the tables only when absent keeps the data over a restart. The ravex counter can be
    // seeded only after its AUTOINCREMENT table exists; the seed of 70000 makes 70001 the first
    // id, and all Ravex kinds draw from that one sequence, so an id is never shared by two kinds.
    Db().Script(
        "CREATE TABLE IF NOT EXISTS token (valor TEXT PRIMARY KEY);"
        "CREATE TABLE IF NOT EXISTS liberacao (id_route TEXT PRIMARY KEY, status TEXT);"
        "CREATE TABLE IF NOT EXISTS resposta (id INTEGER PRIMARY KEY AUTOINCREMENT, trecho TEXT, status_http INTEGER,"
        " corpo TEXT);"
        "CREATE TABLE IF NOT EXISTS registro (tipo TEXT, chave TEXT, codigo INTEGER PRIMARY KEY AUTOINCREMENT,"
        " corpo TEXT, UNIQUE (tipo, chave));"
        "CREATE TABLE IF NOT EXISTS viagem (codigo INTEGER PRIMARY KEY AUTOINCREMENT, corpo TEXT, status INTEGER);"
        "CREATE TABLE IF NOT EXISTS recusa (tipo TEXT PRIMARY KEY, erro TEXT);"
        "CREATE TABLE IF NOT EXISTS ravex (id INTEGER PRIMARY KEY AUTOINCREMENT, tipo TEXT, pai TEXT, chave TEXT,"
        " corpo TEXT, cancelado INTEGER DEFAULT 0);"
        "INSERT OR IGNORE INTO sqlite_sequence (name, seq) SELECT 'ravex', 70000 WHERE NOT EXISTS"
        " (SELECT 1 FROM sqlite_sequence WHERE name = 'ravex');"
        "CREATE TABLE IF NOT EXISTS requisicao (id INTEGER PRIMARY KEY AUTOINCREMENT, listener TEXT, metodo TEXT,"
        " caminho TEXT, autorizacao TEXT, corpo TEXT, content_type TEXT, app_trafegus TEXT)");
    peer::Listener& pathfind = AddListener("pathfind", std::nullopt);
    // Every path goes to one handler, which tells an unknown resource (404) from a wrong method
    // (405) itself.
    for (const char* metodo : {"GET", "POST", "PUT", "DELETE"})
        Route(pathfind, metodo, R"(/.*)", [this](const httplib::Request& req, httplib::Response& res) { PathFind(req, res); });
    // The whole expected header is built once here, as the Base64 of user, colon and password.
    // Without a user it stays empty, and Trafegus takes that as a reason to refuse everything.
    const std::string credenciais = settings.Text("trafegus.usuario") + ":" + settings.Text("trafegus.senha");
    if (!settings.Text("trafegus.usuario").empty())
        basicaTrafegus_ = "Basic " + rtl::EncodeBase64(std::span(reinterpret_cast<const uint8_t*>(credenciais.data()),
                                                                 credenciais.size()));
    peer::Listener& trafegus = AddListener("trafegus", std::nullopt);
    for (const char* metodo : {"GET", "POST", "PUT"})
        Route(trafegus, metodo, R"(/.*)", [this](const httplib::Request& req, httplib::Response& res) { Trafegus(req, res); });
    MontaApisul();
    peer::Listener& ravex = AddListener("ravex", std::nullopt);
    for (const char* metodo : {"GET", "POST", "PUT"})
        Route(ravex, metodo, R"(/.*)", [this](const httplib::Request& req, httplib::Response& res) { RavexRota(req, res); });
    ControlRoute("POST", "/_peer/liberar", [this](const httplib::Request& req, httplib::Response& res) {
        auto j = peer::ParseJson(req.body);
        if (!j || !j->is_object()) return Error(res, 400, "a JSON object is expected");
        const auto it = j->find("idRoute");
        // The id may come as a string or a number. A number is turned into its JSON text, 15 into
        // "15", because id_route is a text column.
        const std::string id = it == j->end() ? "" : it->is_string() ? it->get<std::string>() : it->dump();
        if (!Liberar(id)) return Error(res, 404, "nenhuma liberação pendente para a rota " + id);
        res.status = 204;
    });
    ControlRoute("POST", "/_peer/resposta", [this](const httplib::Request& req, httplib::Response& res) {
        auto j = peer::ParseJson(req.body);
        if (!j || !j->is_object()) return Error(res, 400, "a JSON object is expected");
        // Missing members fall back to HTTP 200 and empty texts. The answer waits until a request
        // on one of the listeners matches it.
        SetResposta(j->value("trecho", ""), j->value("status_http", 200), j->value("corpo", ""));
        res.status = 204;
    });
    ControlRoute("POST", "/_peer/recusar", [this](const httplib::Request& req, httplib::Response& res) {
        auto j = peer::ParseJson(req.body);
        if (!j || !j->is_object()) return Error(res, 400, "a JSON object is expected");
        // Trafegus refusals carry "erro", Ravex ones "data".
        Recusar(j->value("recurso", ""), j->value("erro", j->value("data", "recusado")));
        res.status = 204;
    });
    ControlRoute("POST", "/_peer/rota", [this](const httplib::Request& req, httplib::Response& res) {
        auto j = peer::ParseJson(req.body);
        // pedidos has to be an array because the route's stops are later read from the stored body
        // without a further check.
        if (!j || !j->is_object() || !j->contains("pedidos") || !(*j)["pedidos"].is_array())
            return Error(res, 400, "{placa, distancia_m, pedidos} esperado");
        peer::SendJson(res, 200, {{"id", PlanejaRota(*j)}});
    });
    ControlRoute("POST", "/_peer/transportadora", [this](const httplib::Request& req, httplib::Response& res) {
        auto j = peer::ParseJson(req.body);
        if (!j || !j->is_object() || j->value("cnpj", "").empty()) return Error(res, 400, "{cnpj} esperado");
        peer::SendJson(res, 200, {{"id", RegistraTransportadora(j->value("cnpj", ""))}});
    });
    ControlRoute("GET", "/_peer/requisicoes", [this](const httplib::Request&, httplib::Response& res) {
        nlohmann::json lista = nlohmann::json::array();
        // The content type and the X-App-Trafegus value are recorded too, but appear only through
        // Requisicoes(), not in this list.
        for (const Requisicao& r : Requisicoes())
            lista.push_back({{"listener", r.Listener}, {"metodo", r.Metodo}, {"caminho", r.Caminho},
                             {"autorizacao", r.Autorizacao}, {"corpo", r.Corpo}});
        peer::SendJson(res, 200, lista);
    });
}

// Moves a release from REQUESTED to DONE. An unknown route, or one already done, updates no row
// and gives false, so a second call for the same request fails.
bool Viagens::Liberar(const std::string& idRoute) {
    return Locked([&] {
        return Db().Run("UPDATE liberacao SET status = 'DONE' WHERE id_route = ? AND status = 'REQUESTED'", {idRoute}) > 0;
    });
}

// Gives the same word as the GET on the release path, with "NONE" for a route that has no release.
std::string Viagens::Liberacao(const std::string& idRoute) {
    return Locked([&] {
        auto r = Db().Query("SELECT status FROM liberacao WHERE id_route = ?", {idRoute});
        return r.empty() ? std::string("NONE") : r[0].Text("status");
    });
}

// Holds at most one pending refusal for each resource name; a new one replaces the old. Trafegus
// and RavexRota read the same table, so a refusal for "veiculos" goes to whichever of the two is
// asked first.
void Viagens::Recusar(const std::string& recurso, const std::string& erro) {
    Locked([&] { return Db().Run("INSERT OR REPLACE INTO recusa (tipo, erro) VALUES (?, ?)", {recurso, erro}); });
}

// Returns 0 for an unknown record. Codes start at 1, so 0 cannot be a real one.
long long Viagens::CodigoTrafegus(const std::string& tipo, const std::string& chave) {
    return Locked([&] {
        auto r = Db().Query("SELECT codigo FROM registro WHERE tipo = ? AND chave = ?", {tipo, chave});
        return r.empty() ? 0LL : static_cast<long long>(r[0].Int("codigo"));
    });
}

// The code is compared as text, so "7" finds trip 7 but "07" does not. An unknown code gives a
// default Viagem.
Viagens::Viagem Viagens::ViagemTrafegus(const std::string& codigo) {
    return Locked([&] {
        auto r = Db().Query("SELECT corpo, status FROM viagem WHERE CAST(codigo AS TEXT) = ?", {codigo});
        return r.empty() ? Viagem{} : Viagem{r[0].Text("corpo"), static_cast<int>(r[0].Int("status"))};
    });
}

// Adds to a queue; several answers for the same path fragment are given one after the other, in
// the order they were set.
void Viagens::SetResposta(const std::string& trecho, int statusHttp, const std::string& corpo) {
    Locked([&] {
        return Db().Run("INSERT INTO resposta (trecho, status_http, corpo) VALUES (?, ?, ?)",
                        {trecho, std::int64_t{statusHttp}, corpo});
    });
}

// Answers with the oldest prepared reply whose fragment occurs in the path, and returns true when
// it has written the response; the handler must then stop. Each reply is used once: with two set
// for "/rotas", the third request gets the normal answer.
bool Viagens::Preparada(const httplib::Request& req, httplib::Response& res) {
    for (const peer::Row& r : Db().Query("SELECT id, trecho, status_http, corpo FROM resposta ORDER BY id")) {
        // A plain, case-sensitive search anywhere in the path. An empty fragment is found in every
        // path.
        if (req.path.find(r.Text("trecho")) == std::string::npos) continue;
        Db().Run("DELETE FROM resposta WHERE id = ?", {r.Int("id")});
        res.status = static_cast<int>(r.Int("status_http"));
        // The type is plain text whatever the body holds.
        res.set_content(r.Text("corpo"), "text/plain; charset=utf-8");
        return true;
    }
    return false;
}

// In order of arrival, since the ids grow with each request.
std::vector<Viagens::Requisicao> Viagens::Requisicoes() {
    return Locked([&] {
        std::vector<Requisicao> r;
        for (const peer::Row& l : Db().Query("SELECT * FROM requisicao ORDER BY id"))
            r.push_back({l.Text("listener"), l.Text("metodo"), l.Text("caminho"), l.Text("autorizacao"), l.Text("corpo"),
                         l.Text("content_type"), l.Text("app_trafegus")});
        return r;
    });
}

void Viagens::Error(httplib::Response& res, int status, const std::string& message) {
    peer::SendJson(res, status, {{"message", message}});
}

// Writes one row per request before the handlers judge it. Of the Authorization header only the
// scheme is kept. The path is stored without its query string, which cpp-httplib keeps apart.
void Viagens::Guarda(const std::string& listener, const httplib::Request& req) {
    std::string corpo = req.body;
    // A login form is kept without its values: the peer keeps no secret.
    if (req.is_multipart_form_data()) corpo.clear();
    Db().Run("INSERT INTO requisicao (listener, metodo, caminho, autorizacao, corpo, content_type, app_trafegus)"
             " VALUES (?,?,?,?,?,?,?)",
             {listener, req.method, req.path, TipoAutorizacao(req.get_header_value("Authorization")), corpo,
              req.get_header_value("Content-Type"), req.get_header_value("X-App-Trafegus")});
}

// The counter tells apart tokens issued within the same second, and the time tells apart those of
// different runs, since the counter restarts at 1 while the table persists: tk-1700000000-1, then
// tk-1700000000-2. valor is a primary key, so a repeated one would not be accepted.
std::string Viagens::EmiteToken() {
    static std::atomic<int> n{0};
    const std::string valor = "tk-" + std::to_string(std::time(nullptr)) + "-" + std::to_string(++n);
    Db().Run("INSERT INTO token (valor) VALUES (?)", {valor});
    return valor;
}

// Writes the 401 itself when it returns false, so the caller only has to return. The 7 skips the
// length of "Bearer ", already confirmed by TipoAutorizacao. Tokens have no expiry and are not
// tied to the listener that issued them.
bool Viagens::Portador(const httplib::Request& req, httplib::Response& res) {
    const std::string a = req.get_header_value("Authorization");
    if (TipoAutorizacao(a) == "Bearer" && !Db().Query("SELECT 1 FROM token WHERE valor = ?", {a.substr(7)}).empty())
        return true;
    Error(res, 401, "token inválido");
    return false;
}

void Viagens::PathFind(const httplib::Request& req, httplib::Response& res) {
    Guarda("pathfind", req);
    if (Preparada(req, res)) return;
    // Has to come before the Portador check, as the caller has no token yet.
    if (req.method == "POST" && TerminaCom(req.path, "authenticate")) {
        auto j = peer::ParseJson(req.body);
        // A missing member, a member that is not a string and an unreadable body all read as empty
        // text, which makes the login fail instead of raising an error.
        auto texto = [&](const char* k) {
            if (!j || !j->is_object() || !j->contains(k) || !(*j)[k].is_string()) return std::string();
            return (*j)[k].get<std::string>();
        };
        // All three members must match, and the password travels in the member called uuid.
        const bool ok = !texto("userCode").empty() &&
                        peer::SameSecret(texto("operationCode"), Config().Text("pathfind.operation_code")) &&
                        peer::SameSecret(texto("userCode"), Config().Text("pathfind.usuario")) &&
                        peer::SameSecret(texto("uuid"), Config().Text("pathfind.senha"));
        if (!ok) return Error(res, 401, "credenciais inválidas");
        return peer::SendJson(res, 200, {{"token", EmiteToken()}});
    }
    if (!Portador(req, res)) return;
    // The first group is the route id, the second the action. Unlike TerminaCom, the expression is
    // case-sensitive.
    static const std::regex rota(R"(.*/routes/([^/]+)/(release|revert)$)");
    std::smatch m;
    if (req.method == "POST" && TerminaCom(req.path, "/routes/loading")) {
        // Only the first element of the array is examined. Nothing is stored: the idRoute is
        // echoed with the JSON type it came in, number or string.
        auto j = peer::ParseJson(req.body);
        if (!j || !j->is_array() || j->empty() || !(*j)[0].is_object() || !(*j)[0].contains("idRoute") ||
            !(*j)[0].contains("pois") || !(*j)[0]["pois"].is_array())
            return Error(res, 400, "corpo inválido: [{idRoute, pois}] esperado");
        return peer::SendJson(res, 200, {{"idRoute", (*j)[0]["idRoute"]}});
    }
    // The groups read below are filled in only by a successful match.
    if (!std::regex_match(req.path, m, rota)) return Error(res, 404, "recurso inexistente");
    const std::string id = m[1], acao = m[2];
    if (acao == "release" && req.method == "POST") {
        // Asking again replaces the row, so a release that was DONE goes back to REQUESTED and
        // needs a new Liberar.
        Db().Run("INSERT OR REPLACE INTO liberacao (id_route, status) VALUES (?, 'REQUESTED')", {id});
        return peer::SendJson(res, 202, {{"status", "REQUESTED"}, {"idRoute", id}});
    }
    if (acao == "release" && req.method == "GET") {
        // Asking does not move the release on; the status changes through Liberar, a new request
        // or a revert.
        auto r = Db().Query("SELECT status FROM liberacao WHERE id_route = ?", {id});
        return peer::SendJson(res, 200, {{"status", r.empty() ? "NONE" : r[0].Text("status")}, {"idRoute", id}});
    }
    if (acao == "revert" && req.method == "POST") {
        // The number of deleted rows tells whether there was a release to revert. Afterwards the
        // GET answers NONE, as for a route never released.
        const int n = Db().Run("DELETE FROM liberacao WHERE id_route = ?", {id});
        return peer::SendJson(res, 200, {{"status", n > 0 ? "REVERTED" : "NONE"}, {"idRoute", id}});
    }
    // Reached when the path is known but the method is not, for instance a DELETE on a release or
    // a GET on a revert.
    Error(res, 405, "método não permitido");
}

// The prefix is applied when ids are written out, not stored with the rows, so a change also
// alters how existing records are shown. Parent ids already saved keep the form they had.
void Viagens::IdsTexto(const std::string& prefixo) {
    Locked([&] { prefixoId_ = prefixo; });
}

// With the prefix "G", row 70001 is "G70001" as a grupo and "70001" as a viagem. Ravex and
// RegistraTransportadora call this inside their own Locked, so that lock has to allow nesting.
std::string Viagens::IdRavex(const std::string& tipo, long long numero) {
    return Locked([&] { return (IdTexto(tipo) ? prefixoId_ : std::string()) + std::to_string(numero); });
}

// The inverse of IdRavex: "G70001" gives "70001". An id without the prefix comes back unchanged,
// which lets numeric kinds go through the same lookup.
std::string Viagens::NumeroRavex(const std::string& id) {
    return Locked([&] {
        return !prefixoId_.empty() && id.rfind(prefixoId_, 0) == 0 ? id.substr(prefixoId_.size()) : id;
    });
}

// Returns cancelled records too, marked as such, in order of creation.
std::vector<Viagens::RegistroRavex> Viagens::Ravex(const std::string& tipo) {
    return Locked([&] {
        std::vector<RegistroRavex> r;
        for (const peer::Row& l : Db().Query("SELECT * FROM ravex WHERE tipo = ? ORDER BY id", {tipo}))
            r.push_back({IdRavex(tipo, l.Int("id")), l.Text("pai"), l.Text("chave"), l.Text("corpo"),
                         l.Int("cancelado") != 0});
        return r;
    });
}

// Takes the route by value because it may add "planejada". A caller that supplies its own date
// keeps it, which allows routes to be placed inside or outside a search window.
std::string Viagens::PlanejaRota(nlohmann::json rota) {
    if (!rota.contains("planejada")) {
        // Now, as the module writes its window: local time marked Z.
        const std::time_t agora = std::time(nullptr);
        std::tm local{};
        localtime_r(&agora, &local);
        // The result takes 24 characters and the terminator. Its fixed width, largest unit first,
        // is what lets the route search compare dates as text.
        char b[32];
        std::strftime(b, sizeof b, "%Y-%m-%dT%H:%M:%S.000Z", &local);
        rota["planejada"] = b;
    }
    return Locked([&] {
        // The whole route is kept as JSON in corpo, and the stops and the distance are read from
        // there. The id is a plain number, as "rota" is not a text kind.
        Db().Run("INSERT INTO ravex (tipo, chave, corpo) VALUES ('rota', ?, ?)", {rota.value("placa", ""), rota.dump()});
        return std::to_string(Db().LastId());
    });
}

// Each call adds a row, even for a cnpj already registered. The parent is left NULL, which is why
// the lookup by cnpj has a query of its own.
std::string Viagens::RegistraTransportadora(const std::string& cnpj) {
    return Locked([&] {
        Db().Run("INSERT INTO ravex (tipo, chave, corpo) VALUES ('transportadora', ?, '{}')", {cnpj});
        return IdRavex("transportadora", Db().LastId());
    });
}

namespace {

// Ravex answers with "success" first, as the service writes them.
void RespostaRavex(httplib::Response& res, int status, bool success, const nlohmann::json& data) {
    // An ordered object keeps the order of insertion; the default JSON object sorts its keys and
    // would put "data" first.
    nlohmann::ordered_json o;
    o["success"] = success;
    o["data"] = data;
    res.status = status;
    res.set_content(o.dump(), "application/json; charset=utf-8");
}

}  // namespace

// After the login and the token check, the routes are tried one by one until a method and path
// match. Most refusals go out through `falha` as HTTP 200 with success false; Error is kept for
// login, token and unknown paths. The lambdas write the response themselves, so a branch returns
// straight after calling one.
void Viagens::RavexRota(const httplib::Request& req, httplib::Response& res) {
    Guarda("ravex", req);
    if (Preparada(req, res)) return;
    if (req.method == "POST" && TerminaCom(req.path, "token")) {
        // This login takes form data, not JSON. Guarda has already left its content out of the
        // log.
        if (!req.is_multipart_form_data()) return Error(res, 400, "multipart/form-data esperado");
        const bool ok = req.get_file_value("grant_type").content == "password" &&
                        peer::SameSecret(req.get_file_value("username").content, Config().Text("ravex.usuario")) &&
                        peer::SameSecret(req.get_file_value("password").content, Config().Text("ravex.senha"));
        if (!ok) return Error(res, 401, "credenciais inválidas");
        return peer::SendJson(res, 200, {{"access_token", EmiteToken()}, {"token_type", "bearer"}});
    }
    if (!Portador(req, res)) return;
    // The reason travels as text in "data", the place where a success carries its id.
    auto falha = [&](const std::string& motivo) {
        RespostaRavex(res, 200, false, motivo);
    };
    // Wraps the id in an object, whereas `cria` gives it bare in "data".
    auto achado = [&](const std::string& id) {
        RespostaRavex(res, 200, true, {{"id", id}});
    };
    // A record of that kind that exists, is not cancelled and (when given) hangs under pai.
    auto existe = [&](const char* tipo, const std::string& id, const std::string& pai = {}) {
        // The id is stripped of its prefix before the comparison with the row number, but pai is
        // compared exactly as stored, in the form it had in the path when the child was created.
        // An empty pai skips that test.
        auto r = Db().Query("SELECT id, pai FROM ravex WHERE tipo = ? AND CAST(id AS TEXT) = ? AND cancelado = 0",
                            {std::string(tipo), NumeroRavex(id)});
        return !r.empty() && (pai.empty() || r[0].Text("pai") == pai);
    };
    auto procura = [&](const char* tipo, const std::string& pai, const std::string& chave) {
        // With several matches the newest wins. A row whose pai is NULL is never found here,
        // because NULL equals nothing in SQL; `cria` always stores a pai, even an empty one, so
        // its records can be found.
        auto r = Db().Query("SELECT id FROM ravex WHERE tipo = ? AND pai = ? AND chave = ? AND cancelado = 0 "
                            "ORDER BY id DESC",
                            {std::string(tipo), pai, chave});
        return r.empty() ? std::string() : IdRavex(tipo, r[0].Int("id"));
    };
    // The refusal set for this kind, consumed.
    auto recusada = [&](const char* recurso) {
        // Returns true after it has written the refusal, and the caller must then stop. The row is
        // deleted first, so the same call repeated goes through.
        auto r = Db().Query("SELECT erro FROM recusa WHERE tipo = ?", {std::string(recurso)});
        if (r.empty()) return false;
        Db().Run("DELETE FROM recusa WHERE tipo = ?", {std::string(recurso)});
        falha(r[0].Text("erro"));
        return true;
    };
    // Common creation step: pending refusal, then body, then key, then the insert. `recurso` is
    // the name refusals are set under, `tipo` the kind stored in the row, and `membroChave` the
    // body member that becomes the search key. The refusal comes first, so it is used up even when
    // the body is invalid.
    auto cria = [&](const char* recurso, const char* tipo, const std::string& pai, const char* membroChave) {
        if (recusada(recurso)) return;
        auto j = peer::ParseJson(req.body);
        if (!j || !j->is_object()) return falha("um objeto JSON é esperado");
        std::string chave;
        if (membroChave) {
            const auto it = j->find(membroChave);
            // A numeric key is stored as its text, so 123 and "123" lead to the same record when
            // looked up by path.
            chave = it == j->end() ? "" : it->is_string() ? it->get<std::string>() : it->dump();
            if (chave.empty()) return falha(std::string(membroChave) + " obrigatório");
        }
        Db().Run("INSERT INTO ravex (tipo, pai, chave, corpo) VALUES (?, ?, ?, ?)",
                 {std::string(tipo), pai, chave, req.body});
        // A numeric id travels as a JSON number, a text one as a string.
        const long long numero = Db().LastId();
        const std::string id = IdRavex(tipo, numero);
        // The comparison is true when no prefix was added, either because the kind is numeric or
        // because no prefix is set; that picks the JSON type.
        if (id == std::to_string(numero)) RespostaRavex(res, 200, true, numero);
        else RespostaRavex(res, 200, true, id);
    };
    // The leading .* accepts any base path before the resource, and the expressions are built
    // once, on first use. Where the last group allows an empty segment, the lookup just finds
    // nothing for it.
    static const std::regex identificador(R"(.*/viagensfaturadas/identificador/([^/]*)$)");
    static const std::regex viagens(R"(.*/viagensfaturadas$)");
    static const std::regex ponto(R"(.*/viagensfaturadas/([^/]+)/entregas/pontoreferencia/([^/]*)$)");
    static const std::regex entregas(R"(.*/viagensfaturadas/([^/]+)/entregas$)");
    static const std::regex notas(R"(.*/viagensfaturadas/([^/]+)/entregas/([^/]+)/notasfiscais$)");
    static const std::regex itens(R"(.*/entregas/([^/]+)/notasfiscais/([^/]+)/itens$)");
    static const std::regex cancelar(R"(.*/viagensfaturadas/([^/]+)/cancelar$)");
    static const std::regex transportadora(R"(.*/transportadoras/cnpj/([^/]*)$)");
    static const std::regex veiculo(R"(.*/veiculos/([^/]+)$)");
    std::smatch m;
    const std::string& c = req.path;
    if (req.method == "GET" && std::regex_match(c, m, identificador)) {
        // Cancelled trips are not found, so an identifier can be used for a new trip after the old
        // one is cancelled.
        const std::string id = procura("viagem", "", m[1]);
        return id.empty() ? falha("viagem não encontrada") : achado(id);
    }
    if (req.method == "GET" && std::regex_match(c, m, ponto)) {
        // A delivery's key is the pontoReferenciaId it was created with, searched within the trip
        // from the path.
        const std::string id = procura("entrega", m[1], m[2]);
        return id.empty() ? falha("entrega não encontrada") : achado(id);
    }
    if (req.method == "GET" && std::regex_match(c, m, transportadora)) {
        // Differs from the other lookups: an unknown carrier answers 404, and a known one comes as
        // an array holding one object.
        auto r = Db().Query("SELECT id FROM ravex WHERE tipo = 'transportadora' AND chave = ?", {std::string(m[1])});
        if (r.empty()) return RespostaRavex(res, 404, false, "transportadora não encontrada");
        return RespostaRavex(res, 200, true,
                             nlohmann::json::array({{{"id", IdRavex("transportadora", r[0].Int("id"))},
                                                     {"cnpj", std::string(m[1])}}}));
    }
    if (req.method == "POST" && std::regex_match(c, m, viagens)) return cria("viagensfaturadas", "viagem", "", "identificador");
    if (req.method == "POST" && std::regex_match(c, m, entregas)) {
        // The parent is checked before `cria`, so a missing trip does not use up a pending refusal
        // for "entregas".
        if (!existe("viagem", m[1])) return falha("viagem " + std::string(m[1]) + " inexistente");
        return cria("entregas", "entrega", m[1], "pontoReferenciaId");
    }
    if (req.method == "POST" && std::regex_match(c, m, notas)) {
        // The delivery must hang under the trip in the path, not merely exist. Its id then becomes
        // the parent of the invoice.
        if (!existe("entrega", m[2], m[1])) return falha("entrega " + std::string(m[2]) + " inexistente na viagem");
        return cria("notasfiscais", "nota", m[2], "numero");
    }
    if (req.method == "POST" && std::regex_match(c, m, itens)) {
        // The trip in the path is not captured here: the first group is the delivery, the second
        // the invoice.
        if (!existe("nota", m[2], m[1])) return falha("nota fiscal " + std::string(m[2]) + " inexistente na entrega");
        return cria("itens", "item", m[2], "referenciaItem");
    }
    if (req.method == "PUT" && std::regex_match(c, m, cancelar)) {
        if (recusada("cancelar")) return;
        auto j = peer::ParseJson(req.body);
        if (!j || !j->is_object() || !j->contains("motivoId") || !(*j)["motivoId"].is_number())
            return falha("motivoId obrigatório");
        if (!existe("viagem", m[1])) return falha("viagem " + std::string(m[1]) + " inexistente");
        // The trip is marked, not deleted, so Ravex still lists it. `existe` and `procura` skip it
        // from now on, and cancelling it again answers that it does not exist.
        Db().Run("UPDATE ravex SET cancelado = 1 WHERE tipo = 'viagem' AND CAST(id AS TEXT) = ?", {std::string(m[1])});
        return RespostaRavex(res, 200, true, std::string(m[1]));
    }
    // Order registration: groups, states, cities, reference points,
    // products, orders and their items.
    static const std::regex estado(R"(.*/estados/([^/]+)/([^/]+)$)");
    static const std::regex cidade(R"(.*/estados/([^/]+)/cidades/([^/]+)$)");
    static const std::regex ponto_codigo(R"(.*/pontosreferencia/codigo/([^/]*)$)");
    static const std::regex itens_pedido(R"(.*/pedidos/([^/]+)/itens$)");
    if (req.method == "GET" && std::regex_match(c, m, cidade)) {
        // The state comes as the id the state lookup returned, so that lookup has to be made
        // first.
        if (!existe("estado", m[1])) return falha("estado " + std::string(m[1]) + " inexistente");
        std::string id = procura("cidade", m[1], m[2]);
        // A city is created the first time it is asked for, so any name is accepted. Later
        // questions for the same state and name get the same id.
        if (id.empty()) {
            Db().Run("INSERT INTO ravex (tipo, pai, chave, corpo) VALUES ('cidade', ?, ?, '{}')", {std::string(m[1]), std::string(m[2])});
            id = IdRavex("cidade", Db().LastId());
        }
        return achado(id);
    }
    if (req.method == "GET" && std::regex_match(c, m, estado)) {
        static const std::string ufs = "AC AL AP AM BA CE DF ES GO MA MT MS MG PA PB PR PE PI RJ RN RS RO RR SC SP SE TO";
        const std::string sigla = m[2];
        // The length test is needed because the search is for a substring: "A" or "AC AL" would
        // otherwise be found in the list too. Only "Brasil" in that spelling and capital letters
        // pass.
        if (std::string(m[1]) != "Brasil" || sigla.size() != 2 || ufs.find(sigla) == std::string::npos)
            return falha("estado não encontrado");
        std::string id = procura("estado", "Brasil", sigla);
        // As with cities, the row is made on the first question and reused afterwards.
        if (id.empty()) {
            Db().Run("INSERT INTO ravex (tipo, pai, chave, corpo) VALUES ('estado', 'Brasil', ?, '{}')", {sigla});
            id = IdRavex("estado", Db().LastId());
        }
        return achado(id);
    }
    if (req.method == "GET" && std::regex_match(c, m, ponto_codigo)) {
        const std::string id = procura("ponto", "", m[1]);
        // An unknown reference point is a success with null data, not a refusal, so the client can
        // tell that it must register the point.
        if (id.empty()) return RespostaRavex(res, 200, true, nullptr);
        return achado(id);
    }
    // The resources created by suffix match regardless of letter case, unlike those matched by
    // expression.
    if (req.method == "POST" && TerminaCom(c, "/gruposreferencia")) return cria("gruposreferencia", "grupo", "", "nome");
    if (req.method == "POST" && TerminaCom(c, "/pontosreferencia")) {
        auto j = peer::ParseJson(req.body);
        // cidadeId is checked for presence only, not against the stored cities. A body without it
        // is refused before `cria` runs, so a pending refusal stays in place.
        if (!j || !j->is_object() || j->value("cidadeId", "").empty()) return falha("cidadeId obrigatório");
        return cria("pontosreferencia", "ponto", "", "codigo");
    }
    if (req.method == "POST" && TerminaCom(c, "/produtos")) return cria("produtos", "produto", "", "codigo");
    if (req.method == "POST" && TerminaCom(c, "/pedidos")) return cria("pedidos", "pedido", "", "numero");
    if (req.method == "POST" && std::regex_match(c, m, itens_pedido)) {
        // The order must be registered first; its items take the order's id as parent and
        // produtoId as key.
        if (!existe("pedido", m[1])) return falha("pedido " + std::string(m[1]) + " inexistente");
        return cria("itenspedido", "itempedido", m[1], "produtoId");
    }
    // Routes the planner made: those planned inside the asked window, and
    // their stops.
    static const std::regex rotas(R"(.*/rotas$)");
    static const std::regex itens_rota(R"(.*/rotas/([^/]+)/itens$)");
    if (req.method == "GET" && std::regex_match(c, m, rotas)) {
        // An absent bound arrives as empty text and leaves that side of the window open.
        const std::string inicio = req.get_param_value("pDataInicial"), fim = req.get_param_value("pDataFinal");
        nlohmann::json lista = nlohmann::json::array();
        for (const peer::Row& r : Db().Query("SELECT id, corpo FROM ravex WHERE tipo = 'rota' ORDER BY id")) {
            // The body was written by PlanejaRota from a JSON value, so it parses again here and
            // carries "planejada".
            auto j = peer::ParseJson(r.Text("corpo"));
            const std::string quando = j->value("planejada", "");
            // Dates are compared as text and both bounds are inclusive. With a start of
            // 2024-05-06T00:00:00.000Z, a route planned at 2024-05-05T23:59:59.000Z is left out.
            // The bounds must use the same layout as the stored date.
            if ((!inicio.empty() && quando < inicio) || (!fim.empty() && quando > fim)) continue;
            lista.push_back({{"id", std::to_string(r.Int("id"))},
                             {"distanciaAjustadaemMetros", (*j)["distancia_m"]},
                             {"veiculo", {{"Placa", j->value("placa", "")}}}});
        }
        return RespostaRavex(res, 200, true, lista);
    }
    if (req.method == "GET" && std::regex_match(c, m, itens_rota)) {
        // This check also guarantees that the query below returns a row.
        if (!existe("rota", m[1])) return falha("rota " + std::string(m[1]) + " inexistente");
        auto r = Db().Query("SELECT corpo FROM ravex WHERE tipo = 'rota' AND CAST(id AS TEXT) = ?", {std::string(m[1])});
        auto j = peer::ParseJson(r[0].Text("corpo"));
        nlohmann::json paradas = nlohmann::json::array();
        // The position counts every stop, including those given as objects: for the list 10, an
        // object, 12, the two numbers get sequencia 1 and 3.
        int k = 0;
        for (const auto& p : (*j)["pedidos"]) {
            ++k;
            // A stop given whole stands as given; a number is the order at the next position.
            if (p.is_object()) paradas.push_back(p);
            else paradas.push_back({{"sequencia", k}, {"pedido", {{"numero", p}}}});
        }
        return RespostaRavex(res, 200, true, paradas);
    }
    // The optional group tells apart the two cancellations: with /pedidos in the path only the
    // route's orders are meant, without it the route itself.
    static const std::regex roteirizacao(R"(.*/roteirizacoes/([^/]+)(/pedidos)?/cancelar$)");
    if (req.method == "PUT" && std::regex_match(c, m, roteirizacao)) {
        const char* recurso = m[2].matched ? "cancelarpedidos" : "cancelarrota";
        if (recusada(recurso)) return;
        auto j = peer::ParseJson(req.body);
        if (!j || !j->is_object()) return falha("um objeto JSON é esperado");
        // The cancellation is stored as a record of its own under the resource name, with the id
        // from the path as key; the planned route stays untouched and listed. The id is not looked
        // up, and the record can be read back through Ravex("cancelarrota") or
        // Ravex("cancelarpedidos").
        Db().Run("INSERT INTO ravex (tipo, chave, corpo) VALUES (?, ?, ?)", {std::string(recurso), std::string(m[1]), req.body});
        return RespostaRavex(res, 200, true, std::string(m[1]));
    }
    if (req.method == "POST" && TerminaCom(c, "/tiposveiculo")) return cria("tiposveiculo", "tipo", "", "nome");
    if (req.method == "POST" && TerminaCom(c, "/veiculos")) return cria("veiculos", "veiculo", "", "placa");
    if (req.method == "PUT" && std::regex_match(c, m, veiculo)) {
        // Shares its refusal name with the creation of vehicles, so one set refusal stops
        // whichever of the two comes first.
        if (recusada("veiculos")) return;
        if (!existe("veiculo", m[1])) return falha("veículo " + std::string(m[1]) + " inexistente");
        // Replaces the whole stored body, while the key keeps the plate from the creation. The id
        // goes through NumeroRavex because vehicle ids may carry the prefix, and the answer
        // returns it as it came.
        Db().Run("UPDATE ravex SET corpo = ? WHERE tipo = 'veiculo' AND CAST(id AS TEXT) = ?",
                 {req.body, NumeroRavex(m[1])});
        return RespostaRavex(res, 200, true, std::string(m[1]));
    }
    Error(res, 404, "recurso inexistente");
}

// There is no login here: each request must carry the Basic credentials and the application
// header. Trips are dealt with first, then the four kinds of records, which share one path through
// the table of kinds.
void Viagens::Trafegus(const httplib::Request& req, httplib::Response& res) {
    Guarda("trafegus", req);
    if (Preparada(req, res)) return;
    const std::string app = Config().Text("trafegus.app");
    // An unset user or application refuses every request, so an empty header can never match an
    // empty setting.
    if (basicaTrafegus_.empty() || app.empty() ||
        !peer::SameSecret(req.get_header_value("Authorization"), basicaTrafegus_) ||
        !peer::SameSecret(req.get_header_value("X-App-Trafegus"), app))
        return Error(res, 401, "não autorizado");
    // The optional first group is the whole "/7/status" part and the second just the "7"; whether
    // the first matched separates a new trip from a change of status.
    static const std::regex viagens(R"(.*/viagens(/([^/]+)/status)?$)");
    std::smatch m;
    if (std::regex_match(req.path, m, viagens)) {
        auto j = peer::ParseJson(req.body);
        if (req.method == "POST" && !m[1].matched) {
            // A missing trip is reported with HTTP 200 and an "error" list, so the client has to
            // read the body to notice it.
            if (!j || !j->is_object() || !j->contains("viagem") || !(*j)["viagem"].is_array() || (*j)["viagem"].empty())
                return peer::SendJson(res, 200, {{"error", nlohmann::json::array({"viagem não informada"})}});
            // The complete request body is kept, and the trip starts with status 0 until a PUT
            // changes it.
            Db().Run("INSERT INTO viagem (corpo, status) VALUES (?, 0)", {req.body});
            return peer::SendJson(res, 200, {{"cod_viagem", std::to_string(Db().LastId())}});
        }
        if (req.method == "PUT" && m[1].matched) {
            if (!j || !j->is_object() || !j->contains("status_viagem") || !(*j)["status_viagem"].is_object())
                return Error(res, 400, "status_viagem esperado");
            const int novo = (*j)["status_viagem"].value("id_novo_status", 0);
            // A missing id_novo_status reads as 0 and is refused here too. Either value may follow
            // the other, as the present status is not consulted.
            if (novo != 1 && novo != 2) return Error(res, 400, "id_novo_status inválido");
            // No updated row means the code in the path is unknown. It is compared as text, as in
            // ViagemTrafegus.
            if (Db().Run("UPDATE viagem SET status = ? WHERE CAST(codigo AS TEXT) = ?",
                         {std::int64_t{novo}, std::string(m[2])}) == 0)
                return Error(res, 404, "viagem não encontrada");
            return peer::SendJson(res, 201, {{"mensagem", "status alterado"}});
        }
        return Error(res, 405, "método não permitido");
    }
    // The first group is the kind, the third the key when the path has one.
    static const std::regex registro(R"(.*/(veiculos|motoristas|ajudantes|transportadores)(/([^/]+))?$)");
    if (!std::regex_match(req.path, m, registro)) return Error(res, 404, "recurso inexistente");
    const std::string tipo = m[1];
    if (req.method == "GET" && m[3].matched) {
        auto r = Db().Query("SELECT codigo FROM registro WHERE tipo = ? AND chave = ?", {tipo, std::string(m[3])});
        // An unknown record is an answer of its own, without "codigo".
        if (r.empty()) return peer::SendJson(res, 200, {{"mensagem", "registro não encontrado"}});
        return peer::SendJson(res, 200, {{"codigo", std::to_string(r[0].Int("codigo"))}});
    }
    // Creation takes the key from the body, so a POST with a key in the path is refused, as is a
    // PUT on any record.
    if (req.method != "POST" || m[3].matched) return Error(res, 405, "método não permitido");
    // One row for each kind: the path segment, the body member holding the array, the key's name
    // inside its first element, and the name under which the answer gives the code.
    struct Tipo {
        const char *tipo, *membro, *chave, *codigo;
    };
    static const Tipo tipos[] = {{"veiculos", "veiculo", "placa", "codigo_veiculo"},
                                 {"motoristas", "motorista", "cpf_motorista", "codigo_motorista"},
                                 {"ajudantes", "ajudante", "cpf_ajudante", "codigo_embarcador"},
                                 {"transportadores", "transportador", "documento_transportador", "codigo_transportador"}};
    const Tipo* t = nullptr;
    // The expression admits exactly the kinds in the table, so a row is always found. A kind added
    // to one must be added to the other, or the pointer stays null.
    for (const Tipo& x : tipos)
        if (tipo == x.tipo) t = &x;
    // Looked at before the body and used once. Trips returned earlier, so a refusal set for them
    // has no effect here.
    auto recusa = Db().Query("SELECT erro FROM recusa WHERE tipo = ?", {tipo});
    if (!recusa.empty()) {
        Db().Run("DELETE FROM recusa WHERE tipo = ?", {tipo});
        return peer::SendJson(res, 400, {{"error", nlohmann::json::array({recusa[0].Text("erro")})}});
    }
    auto j = peer::ParseJson(req.body);
    if (!j || !j->is_object() || !j->contains(t->membro) || !(*j)[t->membro].is_array() || (*j)[t->membro].empty() ||
        !(*j)[t->membro][0].is_object())
        return peer::SendJson(res, 400, {{"error", nlohmann::json::array({std::string("corpo sem ") + t->membro})}});
    // Only the first element of the array is registered. The reference points into the parsed
    // document, which must stay alive while it is used.
    const nlohmann::json& obj = (*j)[t->membro][0];
    const std::string chave = obj.value(t->chave, "");
    if (chave.empty())
        return peer::SendJson(res, 400, {{"error", nlohmann::json::array({std::string(t->chave) + " obrigatório"})}});
    // Kind and key are unique together, so registering the same one again replaces the row, and
    // the replacement draws a new code: a plate registered first as 1 and sent again right away
    // becomes 2.
    Db().Run("INSERT OR REPLACE INTO registro (tipo, chave, corpo) VALUES (?, ?, ?)", {tipo, chave, obj.dump()});
    // The four kinds share one sequence, so codes are unique across them but not consecutive
    // within a kind.
    peer::SendJson(res, 200, {{t->codigo, std::to_string(Db().LastId())}});
}

}  // namespace viagens
