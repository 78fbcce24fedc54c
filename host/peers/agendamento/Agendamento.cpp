/*
 * Takes the scheduling service's SOAP calls, keeps imported trips in a table and marks them
 * cancelled. The constructor requires the settings, creates the table and registers the routes; a
 * call then goes to Atender, which checks envelope, body, namespace and operation before the
 * login. Failures up to that point are SOAP faults, while a wrong login or a refused trip is a
 * normal 200 answer with Id 0. Recusar leaves a message in recusa_ that Atender spends on one
 * import, and Viagem reads back what an import stored.
 */
#include "Agendamento.h"

#include "../lib/SoapXml.h"

#include <cstring>
#include <stdexcept>

namespace agendamento {

namespace {

constexpr const char* kSoap = "http://schemas.xmlsoap.org/soap/envelope/";
constexpr const char* kXsi = "http://www.w3.org/2001/XMLSchema-instance";

bool Nome(const xmlNode* n, const char* nome) {
    return n && n->type == XML_ELEMENT_NODE && std::strcmp(reinterpret_cast<const char*>(n->name), nome) == 0;
}

// Both the local name and the namespace must match, so an Envelope with no namespace, or with that
// of another SOAP version, is not taken.
bool No(const xmlNode* n, const char* nome, const char* ns) {
    return Nome(n, nome) && n->ns && n->ns->href && std::strcmp(reinterpret_cast<const char*>(n->ns->href), ns) == 0;
}

// Looks at direct children only and ignores their namespace. A null parent gives null, so lookups
// can be chained without a check between them.
const xmlNode* Filho(const xmlNode* pai, const char* nome) {
    for (const xmlNode* c = pai ? pai->children : nullptr; c; c = c->next)
        if (Nome(c, nome)) return c;
    return nullptr;
}

std::string Texto(const xmlNode* pai, const char* nome) { return peer::XmlText(Filho(pai, nome)); }

// Only the literal value "true" of the nil attribute counts. xmlGetNsProp returns an allocated
// copy, which is why it is freed here.
bool Nulo(const xmlNode* n) {
    xmlChar* v = xmlGetNsProp(n, reinterpret_cast<const xmlChar*>("nil"), reinterpret_cast<const xmlChar*>(kXsi));
    const bool nulo = v && std::strcmp(reinterpret_cast<const char*>(v), "true") == 0;
    xmlFree(v);
    return nulo;
}

// Text nodes, such as the white space between tags, do not count; this is how Registro tells a
// nested record from a plain value. n must not be null.
bool TemElementos(const xmlNode* n) {
    for (const xmlNode* c = n->children; c; c = c->next)
        if (c->type == XML_ELEMENT_NODE) return true;
    return false;
}

// A record as JSON: members by name, a nil one as null, the lists of a trip
// as arrays of their entries.
nlohmann::json Registro(const xmlNode* n) {
    // Starting from an object makes a record without members come out as {} and not as null.
    nlohmann::json j = nlohmann::json::object();
    for (const xmlNode* c = n->children; c; c = c->next) {
        if (c->type != XML_ELEMENT_NODE) continue;
        const std::string nome = reinterpret_cast<const char*>(c->name);
        // The list names are matched at whatever depth they occur, and before the nil test, so an
        // empty or nil list becomes []. The entries' own tag names are dropped: an Entregas with
        // two children gives an array of two objects.
        if (nome == "Entregas" || nome == "NotasFiscais" || nome == "Itens") {
            nlohmann::json lista = nlohmann::json::array();
            for (const xmlNode* e = c->children; e; e = e->next)
                if (e->type == XML_ELEMENT_NODE) lista.push_back(Registro(e));
            j[nome] = lista;
        } else if (Nulo(c)) {
            j[nome] = nullptr;
        } else {
            // Values stay text, without conversion to numbers. A member name that repeats within
            // one record keeps its last value.
            j[nome] = TemElementos(c) ? Registro(c) : nlohmann::json(peer::XmlText(c));
        }
    }
    return j;
}

}  // namespace

Agendamento::Agendamento(const peer::Settings& settings, const std::string& dbPath)
    : Service("fat-agendamento", settings, dbPath),
      namespace_(settings.Text("namespace")),
      usuario_(settings.Text("usuario")),
      senha_(settings.Text("senha")) {
    if (namespace_.empty() || usuario_.empty() || senha_.empty())
        throw std::runtime_error("fat-agendamento: the namespace, usuario and senha settings are required");
    // Existing trips survive a restart on the same database. AUTOINCREMENT starts at 1 and does
    // not reuse ids, which leaves 0 free to mean failure in the replies.
    Db().Script(
        "CREATE TABLE IF NOT EXISTS viagem (id INTEGER PRIMARY KEY AUTOINCREMENT, identificador TEXT, corpo TEXT,"
        " cancelada INTEGER NOT NULL DEFAULT 0, anomalia TEXT)");
    peer::Listener& ws = AddListener("ws", std::nullopt);
    Route(ws, "POST", "/sivirafull/Service.asmx",
          [this](const httplib::Request& req, httplib::Response& res) { Atender(req, res); });
    ControlRoute("POST", "/_peer/recusar", [this](const httplib::Request& req, httplib::Response& res) {
        auto j = peer::ParseJson(req.body);
        if (!j || !j->is_object()) return Error(res, 400, "a JSON object is expected");
        Recusar(j->value("mensagem", ""));
        res.status = 204;
    });
    ControlRoute("POST", "/_peer/viagem", [this](const httplib::Request& req, httplib::Response& res) {
        auto j = peer::ParseJson(req.body);
        if (!j || !j->is_object()) return Error(res, 400, "a JSON object is expected");
        const nlohmann::json v = Viagem(j->value("identificador", ""));
        if (v.is_null()) return peer::SendJson(res, 404, {{"mensagem", "Viagem não encontrada"}});
        peer::SendJson(res, 200, v);
    });
}

// An empty recusa_ means that no refusal is pending, so an empty message is replaced by a default
// text. A second call before the next import overwrites the first.
void Agendamento::Recusar(const std::string& mensagem) {
    Locked([&] {
        recusa_ = mensagem.empty() ? "Viagem recusada" : mensagem;
        return 0;
    });
}

nlohmann::json Agendamento::Viagem(const std::string& identificador) {
    return Locked([&]() -> nlohmann::json {
        // The same identifier may have been imported more than once; the highest id wins. With
        // rows 3 and 7 under one identifier, row 7 is returned.
        auto r = Db().Query("SELECT * FROM viagem WHERE identificador = ? ORDER BY id DESC LIMIT 1", {identificador});
        if (r.empty()) return nullptr;
        return {{"id", r[0].Int("id")}, {"cancelada", r[0].Int("cancelada") != 0}, {"anomalia", r[0].Text("anomalia")},
                {"viagem", nlohmann::json::parse(r[0].Text("corpo"))}};
    });
}

void Agendamento::Error(httplib::Response& res, int status, const std::string& message) {
    peer::SoapClientFault(res, message);
    // Set after the fault is written, so the caller's status is the one that stands.
    res.status = status;
}

void Agendamento::Atender(const httplib::Request& req, httplib::Response& res) {
    peer::XmlDoc doc(req.body);
    const xmlNode* env = doc.doc ? xmlDocGetRootElement(doc.doc) : nullptr;
    if (!No(env, "Envelope", kSoap)) return peer::SoapClientFault(res, "Invalid SOAP request");
    const xmlNode* corpo = nullptr;
    // Stops at the first Body, passing over a Header. The loop after it takes the Body's first
    // element as the operation, skipping white space.
    for (const xmlNode* c = env->children; c && !corpo; c = c->next)
        if (No(c, "Body", kSoap)) corpo = c;
    const xmlNode* op = nullptr;
    for (const xmlNode* c = corpo ? corpo->children : nullptr; c && !op; c = c->next)
        if (c->type == XML_ELEMENT_NODE) op = c;
    if (!op || !op->ns || !op->ns->href || namespace_ != reinterpret_cast<const char*>(op->ns->href))
        return peer::SoapClientFault(res, "No operation of this service in the request");
    const std::string operacao = reinterpret_cast<const char*>(op->name);
    // Besides refusing other names before the login is looked at, this guarantees that the last
    // else below means CancelarViagem and that operacao can go into the reply's tags unescaped.
    if (operacao != "Autenticar" && operacao != "ImportarViagem" && operacao != "CancelarViagem")
        return peer::SoapClientFault(res, "Operation " + operacao + " is not available");

    // An id of 0 is the failure answer; a branch changes it only on success.
    int id = 0;
    std::string mensagem, identificador;
    const bool autenticado =
        peer::SameSecret(Texto(op, "Login"), usuario_) && peer::SameSecret(Texto(op, "Senha"), senha_);
    if (!autenticado) {
        mensagem = "Usuário ou senha inválidos";
    } else if (operacao == "Autenticar") {
        id = 1;
        mensagem = "Autenticado";
    } else if (operacao == "ImportarViagem") {
        const xmlNode* viagem = Filho(op, "Viagem");
        identificador = Texto(viagem, "Identificador");
        if (!viagem) {
            mensagem = "Viagem não informada";
        } else if (!recusa_.empty()) {
            // The refusal serves one import. A call with a wrong login or without a Viagem does
            // not use it up.
            mensagem = recusa_;
            recusa_.clear();
        } else {
            // Each import adds a row, even for an identifier already kept. LastId has to be read
            // straight after this insert to give the new trip's id.
            Db().Run("INSERT INTO viagem (identificador, corpo) VALUES (?, ?)", {identificador, Registro(viagem).dump()});
            id = static_cast<int>(Db().LastId());
            mensagem = "Viagem importada";
        }
    } else {
        identificador = Texto(op, "Identificador");
        std::int64_t idViagem = 0;
        // Text that is empty, not numeric or out of range makes stoll throw. idViagem then stays
        // 0, which matches no row, and the answer is "Viagem não encontrada".
        try {
            idViagem = std::stoll(Texto(op, "IdViagem"));
        } catch (const std::exception&) {
        }
        // The test on cancelada makes a second cancellation change no row: it answers Id 0 and the
        // first anomaly text is kept.
        if (Db().Run("UPDATE viagem SET cancelada = 1, anomalia = ? WHERE id = ? AND cancelada = 0",
                     {Texto(op, "Anomalia"), idViagem}) > 0) {
            id = static_cast<int>(idViagem);
            mensagem = "Viagem cancelada";
        } else {
            mensagem = "Viagem não encontrada";
        }
    }
    // The element names derive from the operation: ImportarViagem is answered by
    // ImportarViagemResponse holding ImportarViagemResult.
    const std::string r = operacao + "Result";
    res.status = 200;
    res.set_content("<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope xmlns:soap=\"" + std::string(kSoap) +
                        "\"><soap:Body><" + operacao + "Response xmlns=\"" + peer::XmlEscape(namespace_) + "\"><" + r +
                        "><Id>" + std::to_string(id) + "</Id><Mensagem>" + peer::XmlEscape(mensagem) +
                        "</Mensagem><Identificador>" + peer::XmlEscape(identificador) + "</Identificador></" + r +
                        "></" + operacao + "Response></soap:Body></soap:Envelope>",
                    "text/xml; charset=utf-8");
}

}  // namespace agendamento
