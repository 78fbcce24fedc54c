#include "SafeTrace.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <cstring>
#include <memory>
#include <span>
#include <stdexcept>

#include "rtl/Base64.h"
#include "rtl/CodePage.h"

namespace safetrace {

namespace {

// The library hands the answer on as the workstation's 8-bit text.
void Texto(httplib::Response& res, int status, const std::string& texto) {
    res.status = status;
    res.set_content(rtl::ToAnsi(texto), "text/plain; charset=windows-1252");
}

}  // namespace

SafeTrace::SafeTrace(const peer::Settings& settings, const std::string& dbPath)
    : Service("fat-safetrace", settings, dbPath), usuario_(settings.Text("usuario")) {
    const std::string senha = settings.Text("senha");
    if (usuario_.empty() || senha.empty()) throw std::runtime_error("fat-safetrace: usuario and senha are required");
    const std::string credenciais = usuario_ + ":" + senha;
    autorizacao_ = "Basic " + rtl::EncodeBase64(std::span(reinterpret_cast<const uint8_t*>(credenciais.data()),
                                                          credenciais.size()));
    Db().Script(
        "CREATE TABLE IF NOT EXISTS mensagem (protocolo INTEGER PRIMARY KEY AUTOINCREMENT, usuario TEXT, corpo TEXT);"
        "CREATE TABLE IF NOT EXISTS falha (id INTEGER PRIMARY KEY CHECK (id = 1), texto TEXT)");
    peer::Listener& ws = AddListener("ws", std::nullopt);
    Route(ws, "POST", "/ws", [this](const httplib::Request& req, httplib::Response& res) { Atender(req, res); });
    ControlRoute("POST", "/_peer/falhar", [this](const httplib::Request& req, httplib::Response& res) {
        auto j = peer::ParseJson(req.body);
        if (!j || !j->is_object() || !j->contains("texto") || !(*j)["texto"].is_string())
            return Error(res, 400, "{texto} is expected");
        Falhar((*j)["texto"].get<std::string>());
        res.status = 204;
    });
    ControlRoute("GET", "/_peer/mensagens", [this](const httplib::Request&, httplib::Response& res) {
        nlohmann::json lista = nlohmann::json::array();
        for (const peer::Row& r : Db().Query("SELECT protocolo, usuario, corpo FROM mensagem ORDER BY protocolo"))
            // Kept as received (8-bit); listed as UTF-8.
            lista.push_back({{"protocolo", r.Text("protocolo")}, {"usuario", r.Text("usuario")},
                             {"corpo", rtl::FromAnsi(r.Text("corpo"))}});
        peer::SendJson(res, 200, lista);
    });
}

void SafeTrace::Falhar(const std::string& texto) {
    Locked([&] { return Db().Run("INSERT OR REPLACE INTO falha (id, texto) VALUES (1, ?)", {texto}); });
}

std::vector<Mensagem> SafeTrace::Mensagens() {
    return Locked([&] {
        std::vector<Mensagem> m;
        for (const peer::Row& r : Db().Query("SELECT protocolo, usuario, corpo FROM mensagem ORDER BY protocolo"))
            m.push_back({std::stoll(r.Text("protocolo")), r.Text("usuario"), r.Text("corpo")});
        return m;
    });
}

void SafeTrace::Error(httplib::Response& res, int status, const std::string& message) {
    Texto(res, status, "FALHA: " + message);
}

void SafeTrace::Atender(const httplib::Request& req, httplib::Response& res) {
    if (!peer::SameSecret(req.get_header_value("Authorization"), autorizacao_))
        return Texto(res, 401, "FALHA: usuário ou senha inválidos");
    if (auto f = Db().Query("SELECT texto FROM falha WHERE id = 1"); !f.empty()) {
        Db().Run("DELETE FROM falha");
        return Texto(res, 200, f[0].Text("texto"));
    }
    // The library sends the workstation's 8-bit text.
    std::unique_ptr<xmlDoc, void (*)(xmlDoc*)> doc(
        xmlReadMemory(req.body.data(), static_cast<int>(req.body.size()), "pedido.xml", "WINDOWS-1252",
                      XML_PARSE_NONET | XML_PARSE_NOWARNING | XML_PARSE_NOERROR),
        xmlFreeDoc);
    const xmlNode* raiz = doc ? xmlDocGetRootElement(doc.get()) : nullptr;
    if (!raiz || std::strcmp(reinterpret_cast<const char*>(raiz->name), "pedido") != 0)
        return Texto(res, 200, "FALHA: estrutura inválida");
    Db().Run("INSERT INTO mensagem (usuario, corpo) VALUES (?, ?)", {usuario_, req.body});
    const auto id = Db().Query("SELECT MAX(protocolo) p FROM mensagem");
    Texto(res, 200, "OK Protocolo " + id[0].Text("p"));
}

}  // namespace safetrace
