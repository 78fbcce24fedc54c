/*
 * Answers the insurer's endorsement call for a CT-e or its cancellation and remembers each one
 * granted. Atender logs the request, checks operation and login and wraps the text that Responder
 * builds. Responder identifies the document, looks for an earlier answer in the averbacao table
 * and otherwise issues and stores a protocol. Document errors travel inside a 200 answer, while a
 * bad login or unknown operation is an RPC fault. Modo changes the two flags that shape
 * Responder's text.
 */
#include "Averbacao.h"

#include "../lib/SoapXml.h"

#include <ctime>
#include <map>
#include <stdexcept>

namespace averbacao {

namespace {

constexpr const char* kServico = "urn:ATMWebSvr";

// The first element of that local name below n, any namespace.
const xmlNode* Busca(const xmlNode* n, const char* nome) {
    // Depth first, in document order, starting with n itself and going on to the siblings after
    // it. A null n gives null, so calls can be nested.
    for (const xmlNode* c = n; c; c = c->next) {
        if (c->type != XML_ELEMENT_NODE) continue;
        if (std::strcmp(reinterpret_cast<const char*>(c->name), nome) == 0) return c;
        if (const xmlNode* f = Busca(c->children, nome)) return f;
    }
    return nullptr;
}

std::string Texto(const xmlNode* raiz, const char* nome) { return peer::XmlText(Busca(raiz, nome)); }

// The value is escaped but the tag name is not, so nome must be a valid element name.
std::string Elemento(const char* nome, const std::string& valor) {
    return std::string("<") + nome + ">" + peer::XmlEscape(valor) + "</" + nome + ">";
}

// What identifies the CT-e in a reply. Fields that could not be read are still written, as empty
// elements.
struct Documento {
    std::string numero, serie, filial, cnpj;
    std::string Xml() const {
        return Elemento("NUMDOC", numero) + Elemento("SERIEDOC", serie) + Elemento("FILIALDOC", filial) +
               Elemento("CNPJEMISSOR", cnpj);
    }
};

}  // namespace

Averbacao::Averbacao(const peer::Settings& settings, const std::string& dbPath)
    : Service("fat-averbacao", settings, dbPath),
      usuario_(settings.Text("usuario")),
      senha_(settings.Text("senha")),
      codatm_(settings.Text("codatm")) {
    if (usuario_.empty() || senha_.empty() || codatm_.empty())
        throw std::runtime_error("fat-averbacao: the usuario, senha and codatm settings are required");
    // Only the exact text "true" turns a flag on; other values leave it off.
    teste_ = settings.Text("teste") == "true";
    semData_ = settings.Text("sem_data") == "true";
    // The averbacao table decides whether a document is a repeat, and protocolo exists just to
    // hand out numbers. The other two are logs, read by Requisicoes and Documentos.
    Db().Script(
        "CREATE TABLE IF NOT EXISTS averbacao (chave TEXT PRIMARY KEY, protocolo TEXT, data TEXT, hora TEXT);"
        "CREATE TABLE IF NOT EXISTS protocolo (id INTEGER PRIMARY KEY AUTOINCREMENT);"
        "CREATE TABLE IF NOT EXISTS requisicao (id INTEGER PRIMARY KEY AUTOINCREMENT, corpo TEXT);"
        "CREATE TABLE IF NOT EXISTS documento (id INTEGER PRIMARY KEY AUTOINCREMENT, xml TEXT)");
    peer::Listener& ws = AddListener("ws", std::nullopt);
    Route(ws, "POST", "/index.soap", [this](const httplib::Request& req, httplib::Response& res) { Atender(req, res); });
    ControlRoute("POST", "/_peer/modo", [this](const httplib::Request& req, httplib::Response& res) {
        auto j = peer::ParseJson(req.body);
        if (!j || !j->is_object()) return Error(res, 400, "a JSON object is expected");
        // A member left out counts as false, so sending only teste also turns sem_data off.
        Modo(j->value("teste", false), j->value("sem_data", false));
        res.status = 204;
    });
}

// Replaces the values taken from the settings. Nothing is stored, so a restart returns to the
// settings.
void Averbacao::Modo(bool teste, bool semData) {
    Locked([&] {
        teste_ = teste;
        semData_ = semData;
        return 0;
    });
}

std::vector<std::string> Averbacao::Requisicoes() {
    return Locked([&] {
        std::vector<std::string> r;
        for (const peer::Row& l : Db().Query("SELECT corpo FROM requisicao ORDER BY id")) r.push_back(l.Text("corpo"));
        return r;
    });
}

std::vector<std::string> Averbacao::Documentos() {
    return Locked([&] {
        std::vector<std::string> r;
        for (const peer::Row& l : Db().Query("SELECT xml FROM documento ORDER BY id")) r.push_back(l.Text("xml"));
        return r;
    });
}

void Averbacao::Error(httplib::Response& res, int status, const std::string& message) {
    peer::RpcFault(res, message);
    res.status = status;
}

void Averbacao::Atender(const httplib::Request& req, httplib::Response& res) {
    // Logged before parsing, so that Requisicoes also shows bodies that are then refused.
    Db().Run("INSERT INTO requisicao (corpo) VALUES (?)", {req.body});
    std::string operacao;
    std::map<std::string, std::string> p;
    if (!peer::LerPedidoRpc(req, kServico, operacao, p, res)) return;
    if (operacao != "averbaCTe20") return peer::RpcFault(res, "Operation " + operacao + " is not available");
    // Kept before the login check, so a call with a wrong login still appears in Documentos.
    Db().Run("INSERT INTO documento (xml) VALUES (?)", {p["xmlCTe"]});
    // A parameter missing from the call reads as an empty string, which cannot match because the
    // constructor refuses empty settings.
    if (p["usuario"] != usuario_ || !peer::SameSecret(p["senha"], senha_) || p["codatm"] != codatm_)
        return peer::RpcFault(res, "Usuario, senha ou codigo ATM invalido");
    res.status = 200;
    // The insurer's XML is the string result of the call, so it is escaped: its tags arrive as
    // text inside return and not as elements of the envelope.
    res.set_content(std::string(peer::kRpcEnvelope) + "<NS1:averbaCTe20Response xmlns:NS1=\"" + kServico +
                        "\"><return xsi:type=\"xsd:string\">" + peer::XmlEscape(Responder(p["xmlCTe"])) +
                        "</return></NS1:averbaCTe20Response>" + peer::kRpcEnvelopeEnd,
                    "text/xml; charset=utf-8");
}

std::string Averbacao::Responder(const std::string& xml) {
    peer::XmlDoc doc(xml);
    const xmlNode* raiz = doc.doc ? xmlDocGetRootElement(doc.doc) : nullptr;
    // Found at any depth, so the CT-e may be the root or sit inside a wrapper. XML that cannot be
    // parsed leaves raiz and infCte null and ends in the 002 answer.
    const xmlNode* infCte = Busca(raiz, "infCte");
    Documento d;
    std::string chave;
    if (infCte) {
        d.numero = Texto(infCte, "nCT");
        d.serie = Texto(infCte, "serie");
        // Searched from emit because other parties in a CT-e carry a CNPJ too.
        d.cnpj = Texto(Busca(infCte, "emit"), "CNPJ");
        const xmlChar* id = xmlGetProp(const_cast<xmlNode*>(infCte), BAD_CAST "Id");
        chave = id ? reinterpret_cast<const char*>(id) : "";
        xmlFree(const_cast<xmlChar*>(id));
        // The Id is "CTe" followed by the access key. Without the prefix it has the same form as
        // chCTe, which lets a cancellation find its endorsement.
        if (chave.rfind("CTe", 0) == 0) chave = chave.substr(3);
    }
    // infCte takes precedence: an authorised CT-e also names chCTe in its protocol, yet must count
    // as an endorsement.
    const bool cancelamento = !infCte && !Texto(raiz, "chCTe").empty();
    if (cancelamento) {
        chave = Texto(raiz, "chCTe");
        // A cancellation lacks these fields, so they are cut from the 44-digit key: CNPJ at 6,
        // series at 22, number at 25. stoi drops the leading zeros, so "001" gives "1" and
        // "000001234" gives "1234". With another length numero stays empty and the 002 answer
        // follows.
        if (chave.size() == 44) {
            d.cnpj = chave.substr(6, 14);
            d.serie = std::to_string(std::stoi(chave.substr(22, 3)));
            d.numero = std::to_string(std::stoi(chave.substr(25, 9)));
        }
    }
    // Digits 9 to 12 of a CNPJ are the branch: 12345678000195 gives "0001".
    if (d.cnpj.size() == 14) d.filial = d.cnpj.substr(8, 4);
    if ((!infCte && !cancelamento) || d.numero.empty() || chave.empty()) {
        return "<Response><ERRO>" + d.Xml() + "<ERRODETALHE>" + Elemento("CODIGO", "002") +
               Elemento("VALORENVIADO", "") + Elemento("VALORESPERADO", "CT-e 4.00") + Elemento("LIMITE", "") +
               Elemento("DESCCOMPLETA", "XML do CT-e invalido ou ilegivel") + "</ERRODETALHE></ERRO></Response>";
    }
    auto protocoloXml = [&](const std::string& protocolo, const std::string& data, const std::string& hora) {
        return "<PROTOCOLO>" + (semData_ ? std::string() : Elemento("DATA", data) + Elemento("HORA", hora)) +
               Elemento("PROTOCOLONUMERO", protocolo) + "</PROTOCOLO>";
    };
    // The letter lets one key be stored twice, once as endorsed and once as cancelled. Repeating
    // either finds its own row and gets error 001 with the stored protocol, writing nothing new.
    const std::string registro = (cancelamento ? "C" : "A") + chave;
    auto anterior = Db().Query("SELECT protocolo, data, hora FROM averbacao WHERE chave = ?", {registro});
    if (!anterior.empty()) {
        return "<Response><ERRO>" + d.Xml() + "<ERRODETALHE>" + Elemento("CODIGO", "001") +
               Elemento("VALORENVIADO", chave) + Elemento("VALORESPERADO", "") + Elemento("LIMITE", "") +
               Elemento("DESCCOMPLETA", "Documento ja averbado") +
               protocoloXml(anterior[0].Text("protocolo"), anterior[0].Text("data"), anterior[0].Text("hora")) +
               "</ERRODETALHE></ERRO></Response>";
    }
    // A cancellation is answered under the endorsement's own protocol.
    auto averbada = cancelamento ? Db().Query("SELECT protocolo FROM averbacao WHERE chave = ?", {"A" + chave})
                                 : std::vector<peer::Row>{};
    std::string protocolo;
    // A cancellation whose CT-e was not endorsed here finds nothing and gets a new number, like an
    // endorsement.
    if (!averbada.empty()) {
        protocolo = averbada[0].Text("protocolo");
    } else {
        Db().Run("INSERT INTO protocolo DEFAULT VALUES", {});
        // With CNPJ 12345678000195 and the first counter row, id 1, this joins "0", "12345678" and
        // 9939001 into "0123456789939001".
        protocolo = "0" + d.cnpj.substr(0, 8) +
                    std::to_string(Db().Query("SELECT MAX(id) n FROM protocolo")[0].Int("n") + 9939000);
    }
    std::time_t agora = std::time(nullptr);
    std::tm t{};
    localtime_r(&agora, &t);
    char data[16], hora[16];
    std::strftime(data, sizeof data, "%d/%m/%Y", &t);
    std::strftime(hora, sizeof hora, "%H:%M:%S", &t);
    // Stored in test mode as well, so a repeat gets error 001 there too; the mode only changes the
    // tag around the answer.
    Db().Run("INSERT INTO averbacao (chave, protocolo, data, hora) VALUES (?,?,?,?)", {registro, protocolo, data, hora});
    const char* grupo = teste_ ? "TESTE" : "AVERBADO";
    return std::string("<Response><") + grupo + ">" + d.Xml() + protocoloXml(protocolo, data, hora) + "</" + grupo +
           "></Response>";
}

}  // namespace averbacao
