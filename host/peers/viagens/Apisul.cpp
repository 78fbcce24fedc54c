// The "apisul" listener of fat-viagens: the cargo-risk provider's SOAP 1.1
// service ISMP (document/literal, WCF data contracts) as the module speaks
// to it. SMPs are kept in SQLite by number; numbers start at 4512.
#include <cstring>
#include <ctime>
#include <string>

#include "Viagens.h"

#include "../lib/SoapXml.h"

namespace viagens {

namespace {

// The service namespace kServico does double duty: it qualifies the operation element and opens
// the expected SOAPAction text. kBase is only a stem, to which each use appends the data model's
// name.
constexpr const char* kSoap = "http://schemas.xmlsoap.org/soap/envelope/";
constexpr const char* kServico = "http://tempuri.org/";
constexpr const char* kBase = "http://schemas.datacontract.org/2004/07/";

// Compares the local name only, whatever prefix the sender chose; the namespace is checked apart
// by NoNs. A null node gives false, so lookups can be passed in unchecked.
bool Nome(const xmlNode* n, const char* nome) {
    return n && n->type == XML_ELEMENT_NODE && std::strcmp(reinterpret_cast<const char*>(n->name), nome) == 0;
}
// Compares the namespace address, not the prefix. A node with no namespace at all never matches.
bool NoNs(const xmlNode* n, const std::string& ns) {
    return n && n->ns && n->ns->href && ns == reinterpret_cast<const char*>(n->ns->href);
}

// Looks at direct children only and returns the first match. A null parent gives null, which lets
// calls be nested without a test in between.
const xmlNode* Filho(const xmlNode* pai, const char* nome) {
    for (const xmlNode* c = pai ? pai->children : nullptr; c; c = c->next)
        if (Nome(c, nome)) return c;
    return nullptr;
}
// Steps over the whitespace, text and comment nodes that an indented message leaves between
// elements.
const xmlNode* PrimeiroElemento(const xmlNode* pai) {
    for (const xmlNode* c = pai ? pai->children : nullptr; c; c = c->next)
        if (c->type == XML_ELEMENT_NODE) return c;
    return nullptr;
}

using peer::XmlText;
std::string Escapa(const std::string& s) { return peer::XmlEscape(s); }

// A message list in the messages' model.
std::string Mensagens(const char* membro, const std::vector<std::pair<int, std::string>>& itens) {
    // The namespace is declared once on the list element and inherited by the entries. An empty
    // list still yields the element, just without children.
    const std::string ns = std::string(kBase) + "ApisulLog.Modelo.Retorno";
    std::string r = std::string("<") + membro + " xmlns=\"" + ns + "\">";
    for (const auto& [codigo, texto] : itens)
        r += "<RetornoMensagem><Codigo>" + std::to_string(codigo) + "</Codigo><Mensagem>" + Escapa(texto) +
             "</Mensagem></RetornoMensagem>";
    return r + "</" + membro + ">";
}

// The answer envelope: the result element in the results' model, the base
// members (errors, TransacaoOk) first, then `proprios`.
std::string Resposta(const std::string& operacao, bool ok, const std::vector<std::pair<int, std::string>>& erros,
                     const std::string& proprios) {
    // The flag `ok` and the list `erros` are independent, so the caller keeps them consistent.
    // `proprios` goes in as ready markup: any free text inside it must already have been through
    // Escapa.
    const std::string retorno = std::string(kBase) + "ApisulLog.Modelo.Retorno";
    return std::string("<s:Envelope xmlns:s=\"") + kSoap + "\"><s:Body><" + operacao + "Response xmlns=\"" + kServico +
           "\"><" + operacao + "Result xmlns:i=\"http://www.w3.org/2001/XMLSchema-instance\">" +
           Mensagens("MensagensErro", erros) + "<TransacaoOk xmlns=\"" + retorno + "\">" + (ok ? "true" : "false") +
           "</TransacaoOk>" + proprios + "</" + operacao + "Result></" + operacao + "Response></s:Body></s:Envelope>";
}

// Business refusals also leave with HTTP 200; the client tells them apart by TransacaoOk and
// MensagensErro.
void Envia(httplib::Response& res, const std::string& xml) {
    res.status = 200;
    res.set_content(xml, "text/xml; charset=utf-8");
}

// For messages that break the protocol itself (envelope, operation, action, token position), where
// no operation result can be given.
void Falha(httplib::Response& res, const std::string& texto) { peer::SoapClientFault(res, texto); }

// The year in local time. tm_year counts from 1900, so 125 gives 2025.
int Ano() {
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    return tm.tm_year + 1900;
}

}  // namespace

// Called from the constructor. The script's order matters: SQLite creates sqlite_sequence with the
// first AUTOINCREMENT table, so smp must exist before its counter is seeded. The seed of 4511
// makes 4512 the first number, and it is written only when there is no counter yet, so a restart
// goes on from the last number.
void Viagens::MontaApisul() {
    Db().Script(
        "CREATE TABLE IF NOT EXISTS smp (numero INTEGER PRIMARY KEY AUTOINCREMENT, ano INTEGER, status TEXT,"
        " corpo TEXT);"
        "INSERT OR IGNORE INTO sqlite_sequence (name, seq) SELECT 'smp', 4511 WHERE NOT EXISTS"
        " (SELECT 1 FROM sqlite_sequence WHERE name = 'smp');"
        "CREATE TABLE IF NOT EXISTS apisul_opcao (nome TEXT PRIMARY KEY, valor TEXT)");
    peer::Listener& apisul = AddListener("apisul", std::nullopt);
    // The path is not looked at: the operation comes from the body and the SOAPAction header.
    Route(apisul, "POST", R"(/.*)", [this](const httplib::Request& req, httplib::Response& res) { Apisul(req, res); });
    ControlRoute("POST", "/_peer/smp", [this](const httplib::Request& req, httplib::Response& res) {
        auto j = peer::ParseJson(req.body);
        if (!j || !j->is_object()) return Error(res, 400, "a JSON object is expected");
        // Missing fields fall back to 0 or empty text. No SMP is numbered 0, so a body without
        // numero ends in the 404.
        if (!SetStatusSMP(j->value("numero", 0), j->value("ano", 0), j->value("status", "")))
            return Error(res, 404, "SMP desconhecida");
        res.status = 204;
    });
    ControlRoute("POST", "/_peer/apisul", [this](const httplib::Request& req, httplib::Response& res) {
        auto j = peer::ParseJson(req.body);
        if (!j || !j->is_object()) return Error(res, 400, "a JSON object is expected");
        // A value that is not a string is kept as its JSON text: the boolean true becomes "true",
        // the very text Apisul compares sem_sucesso and nao_cancelar with.
        for (const auto& [k, v] : j->items()) SetOpcaoApisul(k, v.is_string() ? v.get<std::string>() : v.dump());
        res.status = 204;
    });
}

// Number and year must both match. The count of updated rows tells whether the SMP exists, and the
// status text is stored as given, without a list of allowed values.
bool Viagens::SetStatusSMP(int numero, int ano, const std::string& status) {
    return Locked([&] {
        return Db().Run("UPDATE smp SET status = ? WHERE numero = ? AND ano = ?",
                        {status, std::int64_t{numero}, std::int64_t{ano}}) > 0;
    });
}

// The name is the primary key, so setting an option again replaces its value.
void Viagens::SetOpcaoApisul(const std::string& nome, const std::string& valor) {
    Locked([&] { return Db().Run("INSERT OR REPLACE INTO apisul_opcao (nome, valor) VALUES (?, ?)", {nome, valor}); });
}

// An option that was never set and one set to empty text look the same to the caller. Takes no
// lock of its own, unlike the setter.
std::string Viagens::OpcaoApisul(const std::string& nome) {
    auto r = Db().Query("SELECT valor FROM apisul_opcao WHERE nome = ?", {nome});
    return r.empty() ? std::string() : r[0].Text("valor");
}

// Looks up by number alone, which is unique across years. An unknown number gives a default SMP,
// not an error.
Viagens::SMP Viagens::SMPApisul(int numero) {
    return Locked([&] {
        auto r = Db().Query("SELECT numero, ano, status, corpo FROM smp WHERE numero = ?", {std::int64_t{numero}});
        if (r.empty()) return SMP{};
        return SMP{static_cast<int>(r[0].Int("numero")), static_cast<int>(r[0].Int("ano")), r[0].Text("status"),
                   r[0].Text("corpo")};
    });
}

void Viagens::Apisul(const httplib::Request& req, httplib::Response& res) {
    // Recorded before any check, so refused and malformed calls also show up in the request log.
    Guarda("apisul", req);
    // A prepared answer wins over everything below, the token check included.
    if (Preparada(req, res)) return;
    // The node pointers used below point into this document, so it has to outlive them. A null
    // document leaves env null, and the envelope test then refuses it.
    peer::XmlDoc d(req.body);
    const xmlNode* env = d.doc ? xmlDocGetRootElement(d.doc) : nullptr;
    if (!Nome(env, "Envelope") || !NoNs(env, kSoap)) return Falha(res, "A mensagem não é um envelope SOAP 1.1.");
    const xmlNode* op = PrimeiroElemento(Filho(env, "Body"));
    if (!op || !NoNs(op, kServico)) return Falha(res, "Operação não encontrada.");
    const std::string operacao = reinterpret_cast<const char*>(op->name);
    const std::string acao = req.get_header_value("SOAPAction");
    // The double quotes are part of the header value: for InsereSMP the text is kServico followed
    // by ISMP/InsereSMP, enclosed in quotes. The operation named there must be the one in the
    // body.
    if (acao != "\"" + std::string(kServico) + "ISMP/" + operacao + "\"")
        return Falha(res, "A ação SOAP " + acao + " não corresponde à operação " + operacao + ".");
    // The token: an int, the first element of the operation.
    const xmlNode* token = PrimeiroElemento(op);
    if (!Nome(token, "token")) return Falha(res, "O elemento token é esperado primeiro.");
    const std::string esperado = Config().Text("apisul.token");
    // With no token configured every call is refused, instead of an empty token matching an empty
    // setting.
    if (esperado.empty() || !peer::SameSecret(XmlText(token), esperado))
        return Envia(res, Resposta(operacao, false, {{401, "Token inválido"}}, ""));
    const std::string recusa = OpcaoApisul("recusar");
    // The refusal serves one call and is then deleted. Other operations leave it waiting for the
    // next of these three.
    if (!recusa.empty() && (operacao == "InsereSMP" || operacao == "BuscaSMP" || operacao == "CancelaSMP")) {
        Db().Run("DELETE FROM apisul_opcao WHERE nome = 'recusar'");
        return Envia(res, Resposta(operacao, false, {{422, recusa}}, ""));
    }
    // The members of each operation's own result live in this model, while the message lists and
    // TransacaoOk stay in the one Resposta uses.
    const std::string chamada = std::string(kBase) + "ApisulLog.Integracao.Modelo.Retorno";
    // Text that is not a number reads as 0, which matches no stored SMP and so leads to the 404
    // message.
    auto numeroAno = [](const xmlNode* r) {
        return std::pair<int, int>{std::atoi(XmlText(Filho(r, "NumeroSMP")).c_str()),
                                   std::atoi(XmlText(Filho(r, "AnoSMP")).c_str())};
    };
    if (operacao == "InsereSMP") {
        const xmlNode* smp = Filho(op, "smp");
        if (!smp || !Filho(smp, "CNPJTransportadora")) return Envia(res, Resposta(operacao, false, {{400, "SMP sem transportadora"}}, ""));
        xmlBufferPtr b = xmlBufferCreate();
        // Keeps the smp element as serialised XML, unformatted. The text is copied into corpo
        // before the buffer is freed, since xmlBufferContent points into that buffer.
        xmlNodeDump(b, d.doc, const_cast<xmlNode*>(smp), 0, 0);
        const std::string corpo = reinterpret_cast<const char*>(xmlBufferContent(b));
        xmlBufferFree(b);
        // Read once, so that the row, the success message and AnoSMP agree even if the year turns
        // meanwhile.
        const int ano = Ano();
        Db().Run("INSERT INTO smp (ano, status, corpo) VALUES (?, 'Em processamento', ?)", {std::int64_t{ano}, corpo});
        // Must be read before another insert, as it reports the last row added.
        const long long numero = Db().LastId();
        std::string proprios;
        // Unlike recusar, this option stays set and accompanies each insertion until it is
        // changed.
        const std::string aviso = OpcaoApisul("aviso");
        proprios += Mensagens("MensagensAviso", aviso.empty() ? std::vector<std::pair<int, std::string>>{}
                                                              : std::vector<std::pair<int, std::string>>{{2, aviso}});
        // Leaves the success list empty while the SMP is still stored and TransacaoOk stays true.
        if (OpcaoApisul("sem_sucesso") == "true")
            proprios += Mensagens("MensagensSucesso", {});
        else
            proprios += Mensagens("MensagensSucesso", {{1, "SMP " + std::to_string(numero) + "/" + std::to_string(ano) +
                                                               " inserida com sucesso"}});
        // IdSMP is derived from the number, not stored: SMP 4512 answers 904512. The members
        // follow in alphabetical order, as WCF data contracts serialise them.
        proprios += "<AnoSMP xmlns=\"" + chamada + "\">" + std::to_string(ano) + "</AnoSMP><IdSMP xmlns=\"" + chamada +
                    "\">" + std::to_string(900000 + numero) + "</IdSMP><NumeroSMP xmlns=\"" + chamada + "\">" +
                    std::to_string(numero) + "</NumeroSMP>";
        return Envia(res, Resposta(operacao, true, {}, proprios));
    }
    if (operacao == "BuscaSMP" || operacao == "CancelaSMP") {
        // The two operations name their parameter differently, but number and year sit in the same
        // places inside it.
        const auto [numero, ano] =
            numeroAno(Filho(op, operacao == "BuscaSMP" ? "buscaSMPModeloIntegracao" : "cancelaSMPModeloIntegracao"));
        auto r = Db().Query("SELECT status FROM smp WHERE numero = ? AND ano = ?",
                            {std::int64_t{numero}, std::int64_t{ano}});
        if (r.empty())
            return Envia(res, Resposta(operacao, false, {{404, "SMP " + std::to_string(numero) + "/" +
                                                                   std::to_string(ano) + " não encontrada"}}, ""));
        if (operacao == "BuscaSMP") {
            // The SMP element belongs to the return model, but its members belong to this one,
            // hence the separate namespace on each.
            const std::string modelo = std::string(kBase) + "ApisulLog.Integracao.Modelo";
            return Envia(res, Resposta(operacao, true, {},
                                       "<SMP xmlns=\"" + chamada + "\"><AnoSMP xmlns=\"" + modelo + "\">" +
                                           std::to_string(ano) + "</AnoSMP><NumeroSMP xmlns=\"" + modelo + "\">" +
                                           std::to_string(numero) + "</NumeroSMP><Status xmlns=\"" + modelo + "\">" +
                                           Escapa(r[0].Text("status")) + "</Status></SMP>"));
        }
        // With nao_cancelar set, the transaction still succeeds but SMPCancelada is false and the
        // row keeps its status. Otherwise cancelling is repeatable: an SMP already cancelled
        // answers true again.
        const bool cancela = OpcaoApisul("nao_cancelar") != "true";
        if (cancela)
            Db().Run("UPDATE smp SET status = 'Cancelada' WHERE numero = ? AND ano = ?",
                     {std::int64_t{numero}, std::int64_t{ano}});
        return Envia(res, Resposta(operacao, true, {},
                                   "<SMPCancelada xmlns=\"" + chamada + "\">" + (cancela ? "true" : "false") +
                                       "</SMPCancelada>"));
    }
    // The operations the module does not call.
    Envia(res, Resposta(operacao, false, {{501, "Operação " + operacao + " não atendida por este serviço"}}, ""));
}

}  // namespace viagens
