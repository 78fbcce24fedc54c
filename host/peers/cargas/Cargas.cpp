/*
 * Answers SOAP calls about cargo loads and keeps its state in an SQL database. Atender is the
 * single entry: it parses the envelope, records the call, checks the token, gives a forced answer
 * if one is set, and then runs the block for the operation's name. AdicionarCarga hands out
 * protocols for loads and orders, EnviarArquivoXMLNFe hands out tokens for invoices, and
 * IntegrarNotasFiscais ties the two together. EmiteDocumentos then issues the transport documents
 * that the Buscar operations page through. Control routes and the Set methods change situations,
 * cancellation outcomes, documents and forced codes from outside.
 */
#include "Cargas.h"

#include "../lib/SoapXml.h"
#include "../lib/Text.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <functional>
#include <stdexcept>
#include <utility>
#include <vector>

#include "rtl/CNumbers.h"

namespace cargas {

namespace {

constexpr const char* kSoap = "http://schemas.xmlsoap.org/soap/envelope/";
constexpr const char* kServico = "http://tempuri.org/";
constexpr const char* kBase = "http://schemas.datacontract.org/2004/07/";
const std::string kSgt = std::string(kBase) + "SGT.WebService";
const std::string kCarga = std::string(kBase) + "Dominio.ObjetosDeValor.WebService.Carga";
const std::string kPedido = std::string(kBase) + "Dominio.ObjetosDeValor.Embarcador.Pedido";
const std::string kMotorista = std::string(kBase) + "Dominio.ObjetosDeValor.Embarcador.Carga";

using Doc = peer::XmlDoc;

// Matches an element by local name and namespace address, never by prefix, since clients are free
// to choose prefixes. A null node, a text node or an element without a namespace gives false, so
// callers can pass a search result straight in.
bool E(const xmlNode* n, const char* nome, const std::string& ns) {
    return n && n->type == XML_ELEMENT_NODE && std::strcmp(reinterpret_cast<const char*>(n->name), nome) == 0 &&
           n->ns && n->ns->href && ns == reinterpret_cast<const char*>(n->ns->href);
}

// Looks at direct children only. A null parent gives null, which lets calls be nested, as in
// Filho(Filho(env, "Header", ...), "Token", ...), without a test at each step.
const xmlNode* Filho(const xmlNode* pai, const char* nome, const std::string& ns) {
    if (!pai) return nullptr;
    for (const xmlNode* c = pai->children; c; c = c->next)
        if (E(c, nome, ns)) return c;
    return nullptr;
}

std::string Texto(const xmlNode* n) { return peer::XmlText(n); }

// Every element of a local name below n, whatever its namespace.
void Todos(const xmlNode* n, const char* nome, std::vector<const xmlNode*>& saida) {
    // Collects in document order, each element before its own descendants. The node n itself is
    // not tested, elements nested in a match are searched as well, and saida is added to, not
    // cleared.
    for (const xmlNode* c = n ? n->children : nullptr; c; c = c->next) {
        if (c->type != XML_ELEMENT_NODE) continue;
        if (std::strcmp(reinterpret_cast<const char*>(c->name), nome) == 0) saida.push_back(c);
        Todos(c, nome, saida);
    }
}

std::string Escapa(const std::string& s) { return peer::XmlEscape(s); }

std::string Agora() { return peer::LocalNow("%d/%m/%Y %H:%M:%S"); }

// The state of an IBGE municipality code (its first two digits).
std::string UfIbge(const std::string& ibge) {
    static const std::pair<const char*, const char*> ufs[] = {
        {"11", "RO"}, {"12", "AC"}, {"13", "AM"}, {"14", "RR"}, {"15", "PA"}, {"16", "AP"}, {"17", "TO"},
        {"21", "MA"}, {"22", "PI"}, {"23", "CE"}, {"24", "RN"}, {"25", "PB"}, {"26", "PE"}, {"27", "AL"},
        {"28", "SE"}, {"29", "BA"}, {"31", "MG"}, {"32", "ES"}, {"33", "RJ"}, {"35", "SP"}, {"41", "PR"},
        {"42", "SC"}, {"43", "RS"}, {"50", "MS"}, {"51", "MT"}, {"52", "GO"}, {"53", "DF"}};
    // "3550308" starts with 35 and gives SP. A code that matches no entry, an empty one included,
    // falls through to MS.
    for (const auto& [codigo, uf] : ufs)
        if (ibge.compare(0, 2, codigo) == 0) return uf;
    return "MS";
}

// The same moment as a fiscal document writes it (dhEmi): Brasília's clock and offset.
std::string AgoraXml() { return peer::BrasiliaNow(); }

// The answer envelope: RetornoOf with the operation's Objeto ("" leaves it out).
std::string Retorno(const std::string& operacao, int codigo, const std::string& mensagem, const std::string& objeto) {
    // Status in the answer follows from the code alone: 200 to 299 is true, anything else false.
    const bool ok = codigo >= 200 && codigo <= 299;
    // The prefixes a and i are declared on the Result element and b on Objeto, so fragments passed
    // as objeto can use all three without declaring them. The elements go out in alphabetical
    // order, the default order of .NET data contracts; a new one has to keep its place in it.
    std::string r = std::string("<s:Envelope xmlns:s=\"") + kSoap + "\"><s:Body><" + operacao + "Response xmlns=\"" +
                    kServico + "\"><" + operacao + "Result xmlns:a=\"" + kSgt +
                    "\" xmlns:i=\"http://www.w3.org/2001/XMLSchema-instance\"><a:CodigoMensagem>" +
                    std::to_string(codigo) + "</a:CodigoMensagem><a:DataRetorno>" + Agora() + "</a:DataRetorno>";
    r += mensagem.empty() ? "<a:Mensagem i:nil=\"true\"/>" : "<a:Mensagem>" + Escapa(mensagem) + "</a:Mensagem>";
    // objeto goes in as markup and is not escaped here, so callers escape the values they put in
    // it. mensagem is escaped above and must be passed plain.
    if (!objeto.empty()) r += "<a:Objeto xmlns:b=\"" + kCarga + "\">" + objeto + "</a:Objeto>";
    r += std::string("<a:Status>") + (ok ? "true" : "false") + "</a:Status></" + operacao + "Result></" + operacao +
         "Response></s:Body></s:Envelope>";
    return r;
}

const std::string kNFe = "http://www.portalfiscal.inf.br/nfe";
const std::string kTokenNF = std::string(kBase) + "Dominio.ObjetosDeValor.Embarcador.NFe";
const std::string kCTe = std::string(kBase) + "Dominio.ObjetosDeValor.WebService.CTe";
const std::string kMDFe = std::string(kBase) + "Dominio.ObjetosDeValor.WebService.MDFe";
const std::string kArrays = "http://schemas.microsoft.com/2003/10/Serialization/Arrays";

std::vector<unsigned char> DeBase64(const std::string& t) {
    std::vector<unsigned char> r;
    // bits counts how many bits beyond one full byte are waiting. It starts at -8, and each
    // character adds 6, so the first byte is ready after two characters. For "TQ==": T is 19 and Q
    // is 16, val is 19 * 64 + 16 = 1232, bits is 4, and 1232 >> 4 is 77, the letter M.
    int val = 0, bits = -8;
    for (unsigned char c : t) {
        int d;
        // Characters outside the alphabet are skipped, so line breaks inside the text do no harm
        // and the padding signs add nothing.
        if (c >= 'A' && c <= 'Z') d = c - 'A';
        else if (c >= 'a' && c <= 'z') d = c - 'a' + 26;
        else if (c >= '0' && c <= '9') d = c - '0' + 52;
        else if (c == '+') d = 62;
        else if (c == '/') d = 63;
        else continue;
        val = (val << 6) + d;
        bits += 6;
        if (bits >= 0) {
            r.push_back(static_cast<unsigned char>((val >> bits) & 0xFF));
            bits -= 8;
        }
    }
    return r;
}

std::string Base64(const std::string& b) {
    static const char* t = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string r;
    size_t i = 0;
    // Written as i + 2 < size because size - 2 would wrap around for texts shorter than two bytes.
    // After the loop zero, one or two bytes are left.
    for (; i + 2 < b.size(); i += 3) {
        const unsigned v = (unsigned char)b[i] << 16 | (unsigned char)b[i + 1] << 8 | (unsigned char)b[i + 2];
        r += {t[v >> 18], t[(v >> 12) & 63], t[(v >> 6) & 63], t[v & 63]};
    }
    // One byte left gives two characters and two padding signs: "M" is 77, shifted left by 16, and
    // comes out as "TQ==". Two bytes left give three characters and one sign.
    if (i + 1 == b.size()) {
        const unsigned v = (unsigned char)b[i] << 16;
        r += {t[v >> 18], t[(v >> 12) & 63], '=', '='};
    } else if (i + 2 == b.size()) {
        const unsigned v = (unsigned char)b[i] << 16 | (unsigned char)b[i + 1] << 8;
        r += {t[v >> 18], t[(v >> 12) & 63], t[(v >> 6) & 63], '='};
    }
    return r;
}

// UTF-16LE bytes as UTF-8; false for an odd count or a broken surrogate.
bool DeUtf16LE(const std::vector<unsigned char>& b, std::string& out) {
    // Text is appended to out as it is decoded, so after a false result out can hold a part of it.
    // EnviarArquivoXMLNFe parses an empty text in that case.
    if (b.size() % 2) return false;
    for (size_t i = 0; i < b.size(); i += 2) {
        uint32_t u = b[i] | (b[i + 1] << 8);
        // A high surrogate needs its low partner in the next two bytes. The bytes 3D D8 00 DE give
        // D83D and DE00, so u is 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. The extra step of i
        // skips the partner.
        if (u >= 0xD800 && u <= 0xDBFF) {
            if (i + 3 >= b.size()) return false;
            const uint32_t l = b[i + 2] | (b[i + 3] << 8);
            if (l < 0xDC00 || l > 0xDFFF) return false;
            u = 0x10000 + ((u - 0xD800) << 10) + (l - 0xDC00);
            i += 2;
        } else if (u >= 0xDC00 && u <= 0xDFFF) {
            return false;
        }
        // Chooses one to four UTF-8 bytes by the size of the code point. The surrogate range needs
        // no test here because it was resolved or refused above.
        if (u < 0x80) out += char(u);
        else if (u < 0x800) out += {char(0xC0 | (u >> 6)), char(0x80 | (u & 63))};
        else if (u < 0x10000) out += {char(0xE0 | (u >> 12)), char(0x80 | ((u >> 6) & 63)), char(0x80 | (u & 63))};
        else
            out += {char(0xF0 | (u >> 18)), char(0x80 | ((u >> 12) & 63)), char(0x80 | ((u >> 6) & 63)),
                    char(0x80 | (u & 63))};
    }
    return true;
}

// The 44 digits of a fiscal document's access key with its check digit.
std::string ChaveAcesso(const std::string& cnpj, const char* modelo, int serie, long long numero) {
    char b[64];
    // The widths add up to 43: 2 + 4 + 14 + 2 + 3 + 9 + 1 + 8. EmiteDocumentos cuts the eight
    // digits at position 35 and the check digit at 43 out of the key, so changing a width here
    // means changing those offsets too. For number 1201 the last field is 1201 * 7 = 8407, written
    // 00008407.
    std::snprintf(b, sizeof b, "50%s%14s%s%03d%09lld1%08lld", "2612", cnpj.c_str(), modelo, serie, numero, numero * 7 % 100000000);
    std::string k = b;
    // %14s pads a short cnpj with spaces on the left; they become zeros so that the key keeps its
    // length and the sum below sees digits.
    for (char& c : k)
        if (c == ' ') c = '0';
    // Modulo 11 from right to left with the weights 2 to 9, starting again at 2. A sum of 25
    // leaves 3 and gives the digit 8; a remainder of 0 or 1 gives 0, because 11 minus it would not
    // be a single digit.
    int soma = 0, peso = 2;
    for (auto it = k.rbegin(); it != k.rend(); ++it) {
        soma += (*it - '0') * peso;
        peso = peso == 9 ? 2 : peso + 1;
    }
    const int resto = soma % 11;
    return k + std::to_string(resto < 2 ? 0 : 11 - resto);
}

void Fault(httplib::Response& res, const std::string& texto) { peer::SoapClientFault(res, texto); }

// Business refusals go through here as well: they are status 200 with a code outside 200 to 299 in
// the envelope. Only calls that cannot be matched to an operation get a Fault.
void Soap(httplib::Response& res, const std::string& corpo) {
    res.status = 200;
    res.set_content(corpo, "text/xml; charset=utf-8");
}

}  // namespace

Cargas::Cargas(const peer::Settings& settings, const std::string& dbPath)
    : Service("fat-cargas", settings, dbPath), token_(settings.Text("token")) {
    // Without this check an empty setting would become the value that each caller's token is
    // compared with.
    if (token_.empty()) throw std::runtime_error("fat-cargas: the token setting is required");
    // IF NOT EXISTS keeps the rows of an earlier run. Several inserts below give values by
    // position, without column names, so adding or moving a column here means changing those
    // inserts too.
    Db().Script(
        "CREATE TABLE IF NOT EXISTS carga (numero TEXT PRIMARY KEY, protocolo INTEGER, fechada INTEGER,"
        " situacao TEXT);"
        "CREATE TABLE IF NOT EXISTS pedido (numero_carga TEXT, numero_pedido TEXT, protocolo INTEGER,"
        " produtos INTEGER, motoristas INTEGER, PRIMARY KEY (numero_carga, numero_pedido));"
        "CREATE TABLE IF NOT EXISTS codigo (operacao TEXT PRIMARY KEY, codigo INTEGER, mensagem TEXT, vezes INTEGER);"
        "CREATE TABLE IF NOT EXISTS requisicao (id INTEGER PRIMARY KEY AUTOINCREMENT, operacao TEXT, caminho TEXT,"
        " corpo TEXT);"
        "CREATE TABLE IF NOT EXISTS sequencia (nome TEXT PRIMARY KEY, valor INTEGER);"
        "CREATE TABLE IF NOT EXISTS cancelamento (protocolo INTEGER PRIMARY KEY, situacao TEXT, motivo TEXT,"
        " usuario TEXT, motivo_rejeicao TEXT, data TEXT, solicitada INTEGER);"
        "CREATE TABLE IF NOT EXISTS parte (numero_carga TEXT, numero_pedido TEXT, emit_cnpj TEXT, emit_nome TEXT,"
        " rem_cnpj TEXT, rem_nome TEXT, PRIMARY KEY (numero_carga, numero_pedido));"
        "CREATE TABLE IF NOT EXISTS frete (numero_carga TEXT, numero_pedido TEXT, dest_cnpj TEXT, dest_nome TEXT,"
        " ibge_ini TEXT, mun_ini TEXT, ibge_fim TEXT, mun_fim TEXT, peso REAL,"
        " PRIMARY KEY (numero_carga, numero_pedido));"
        "CREATE TABLE IF NOT EXISTS nfe (token TEXT PRIMARY KEY, numero TEXT, xml TEXT);"
        "CREATE TABLE IF NOT EXISTS integracao (protocolo_pedido INTEGER PRIMARY KEY, token TEXT);"
        "CREATE TABLE IF NOT EXISTS cte (protocolo INTEGER PRIMARY KEY, protocolo_carga INTEGER, protocolo_pedido INTEGER,"
        " numero INTEGER, serie INTEGER, chave TEXT, data TEXT, situacao TEXT, xml TEXT, pdf TEXT);"
        "CREATE TABLE IF NOT EXISTS mdfe (protocolo_carga INTEGER PRIMARY KEY, numero INTEGER, serie INTEGER, chave TEXT,"
        " data TEXT, status TEXT, pdf TEXT)");
    peer::Listener& ws = AddListener("ws", std::nullopt);
    // Any path ending in one of the four service names reaches the same handler. The operation
    // comes from the body, so a call is answered the same way on each of them; the path is only
    // recorded.
    Route(ws, "POST", R"(/.*(Cargas|NFe|CTe|MDFe)\.svc)", [this](const httplib::Request& req, httplib::Response& res) { Atender(req, res); });

    // Shared by the control routes. A body that is not a JSON object ends the route with an
    // exception before any setter runs.
    auto corpo = [](const httplib::Request& req) {
        auto j = peer::ParseJson(req.body);
        if (!j || !j->is_object()) throw std::runtime_error("a JSON object is expected");
        return *j;
    };
    ControlRoute("POST", "/_peer/situacao", [this, corpo](const httplib::Request& req, httplib::Response& res) {
        auto j = corpo(req);
        SetSituacao(j.value("protocolo", 0), j.value("situacao", ""));
        res.status = 204;
    });
    ControlRoute("POST", "/_peer/cancelamento", [this, corpo](const httplib::Request& req, httplib::Response& res) {
        auto j = corpo(req);
        SetCancelamento(j.value("protocolo", 0), j.value("resultado", ""), j.value("motivo_rejeicao", ""));
        res.status = 204;
    });
    // One call can change the situation, the XML or both; a member that is absent leaves its
    // column alone.
    ControlRoute("POST", "/_peer/cte", [this, corpo](const httplib::Request& req, httplib::Response& res) {
        auto j = corpo(req);
        if (j.contains("situacao")) SetSituacaoCTe(j.value("protocolo", 0), j.value("situacao", ""));
        if (j.contains("xml")) SetXmlCTe(j.value("protocolo", 0), j.value("xml", ""));
        res.status = 204;
    });
    ControlRoute("POST", "/_peer/codigo", [this, corpo](const httplib::Request& req, httplib::Response& res) {
        auto j = corpo(req);
        SetCodigo(j.value("operacao", ""), j.value("codigo", 200), j.value("mensagem", ""), j.value("times", 1));
        res.status = 204;
    });
}

void Cargas::Error(httplib::Response& res, int status, const std::string& message) {
    // Fault comes first and the status second, so that the caller's status is the one that stays
    // on the answer.
    Fault(res, message);
    res.status = status;
}

// A protocol that does not exist changes no row and raises no error. Setting Cancelada here also
// makes the next AdicionarCarga of that number start a new load.
void Cargas::SetSituacao(int protocolo, const std::string& situacao) {
    Locked([&] { return Db().Run("UPDATE carga SET situacao = ? WHERE protocolo = ?", {situacao, std::int64_t{protocolo}}); });
}

namespace {
// The words a cancellation can be set to. The SQL in SetCancelamento and the test in
// AplicaCancelamento compare against the same spellings, so they have to change together.
bool ResultadoValido(const std::string& r) {
    return r == "Cancelada" || r == "EmCancelamento" || r == "AguardandoAprovacao" || r == "CancelamentoRejeitado";
}
}  // namespace

void Cargas::SetCancelamento(int protocolo, const std::string& resultado, const std::string& motivoRejeicao) {
    if (!ResultadoValido(resultado)) throw std::runtime_error("resultado: Cancelada, EmCancelamento, AguardandoAprovacao or CancelamentoRejeitado");
    Locked([&] {
        // Makes sure a row exists, so the update below always has something to change. A new row
        // has solicitada 0 and no situacao; an existing one is left as it is.
        Db().Run("INSERT OR IGNORE INTO cancelamento (protocolo, solicitada) VALUES (?, 0)", {std::int64_t{protocolo}});
        // A pending request is decided; otherwise the outcome waits for the next request.
        Db().Run("UPDATE cancelamento SET solicitada = CASE WHEN solicitada = 1 AND situacao IN ('EmCancelamento',"
                 " 'AguardandoAprovacao') THEN 1 ELSE 0 END, situacao = ?, motivo_rejeicao = ? WHERE protocolo = ?",
                 {resultado, motivoRejeicao, std::int64_t{protocolo}});
        AplicaCancelamento(protocolo);
        return 0;
    });
}

// A cancellation granted: the load reads cancelled and a later load of the
// same number is a new one.
void Cargas::AplicaCancelamento(int protocolo) {
    auto rows = Db().Query("SELECT situacao, solicitada FROM cancelamento WHERE protocolo = ?", {std::int64_t{protocolo}});
    // Does nothing until a request exists and its outcome is Cancelada. An outcome set in advance
    // therefore leaves the load untouched until somebody asks for the cancellation.
    if (rows.empty() || rows[0].Int("solicitada") == 0 || rows[0].Text("situacao") != "Cancelada") return;
    // COALESCE keeps the first date when this runs again for a cancellation that was already
    // granted.
    Db().Run("UPDATE cancelamento SET data = COALESCE(data, ?) WHERE protocolo = ?", {Agora(), std::int64_t{protocolo}});
    Db().Run("UPDATE carga SET situacao = 'Cancelada' WHERE protocolo = ?", {std::int64_t{protocolo}});
}

void Cargas::SetSituacaoCTe(int protocolo, const std::string& situacao) {
    Locked([&] { return Db().Run("UPDATE cte SET situacao = ? WHERE protocolo = ?", {situacao, std::int64_t{protocolo}}); });
}

// Replaces the stored text without parsing it. An empty text makes BuscarCTesPorCarga answer the
// XML element as nil.
void Cargas::SetXmlCTe(int protocolo, const std::string& xml) {
    Locked([&] { return Db().Run("UPDATE cte SET xml = ? WHERE protocolo = ?", {xml, std::int64_t{protocolo}}); });
}

std::vector<Cargas::Documento> Cargas::CTes(int protocoloCarga) {
    return Locked([&] {
        std::vector<Documento> r;
        for (const peer::Row& row : Db().Query("SELECT protocolo, protocolo_pedido, numero, chave, situacao, xml FROM cte"
                                               " WHERE protocolo_carga = ? ORDER BY protocolo", {std::int64_t{protocoloCarga}}))
            r.push_back({static_cast<int>(row.Int("protocolo")), static_cast<int>(row.Int("protocolo_pedido")),
                         static_cast<int>(row.Int("numero")), row.Text("chave"), row.Text("situacao"), row.Text("xml")});
        return r;
    });
}

// Once every order of a closed load is integrated the cargo system issues
// one CT-e per order (issuer the carrier, payer the sender) and one MDF-e.
void Cargas::EmiteDocumentos(const std::string& numeroCarga) {
    // Called after each integration and returns early until everything is in place: the load is
    // closed, no order lacks a token, and no CT-e has been issued yet.
    auto carga = Db().Query("SELECT protocolo, fechada FROM carga WHERE numero = ?", {numeroCarga});
    if (carga.empty() || carga[0].Int("fechada") == 0) return;
    const std::int64_t protocoloCarga = carga[0].Int("protocolo");
    // Looks for an order without an integration row; one is enough to wait. With three orders the
    // first two calls stop here, and the third goes on to issue the documents.
    if (!Db().Query("SELECT 1 FROM pedido p WHERE p.numero_carga = ? AND NOT EXISTS (SELECT 1 FROM integracao i"
                    " WHERE i.protocolo_pedido = p.protocolo)", {numeroCarga}).empty())
        return;
    // Makes the call repeatable: integrating an order again does not issue a second set of
    // documents.
    if (!Db().Query("SELECT 1 FROM cte WHERE protocolo_carga = ?", {protocoloCarga}).empty()) return;
    // Counters live in the database and go on after a restart. The base is stored first and then
    // raised, so a base of 1200 gives 1201 as the first number. The names used here differ from
    // those in Atender, which keeps the counters apart.
    auto proximo = [&](const char* nome, std::int64_t base) {
        Db().Run("INSERT OR IGNORE INTO sequencia VALUES (?, ?)", {std::string(nome), base});
        Db().Run("UPDATE sequencia SET valor = valor + 1 WHERE nome = ?", {std::string(nome)});
        return Db().Query("SELECT valor FROM sequencia WHERE nome = ?", {std::string(nome)})[0].Int("valor");
    };
    std::string emitCnpj, emitNome;
    std::vector<std::string> chaves;
    // The outer joins keep an order in the result even without rows in parte or frete. Sorting by
    // protocol gives out the CT-e numbers in the order in which the orders were registered.
    for (const peer::Row& p : Db().Query("SELECT p.numero_pedido, p.protocolo, t.emit_cnpj, t.emit_nome, t.rem_cnpj,"
                                         " t.rem_nome, f.dest_cnpj, f.dest_nome, f.ibge_ini, f.mun_ini, f.ibge_fim,"
                                         " f.mun_fim, COALESCE(f.peso, 0) peso"
                                         " FROM pedido p LEFT JOIN parte t ON t.numero_carga = p.numero_carga"
                                         " AND t.numero_pedido = p.numero_pedido LEFT JOIN frete f"
                                         " ON f.numero_carga = p.numero_carga AND f.numero_pedido = p.numero_pedido"
                                         " WHERE p.numero_carga = ? ORDER BY p.protocolo", {numeroCarga})) {
        const std::int64_t numero = proximo("cte_numero", 1200);
        // Declared outside the loop because the MDF-e after it needs an issuer too; it uses the
        // one from the last order.
        emitCnpj = p.Text("emit_cnpj");
        emitNome = p.Text("emit_nome");
        const std::string chave = ChaveAcesso(emitCnpj, "57", 1, numero);
        const std::string agora = Agora();
        // Freight of 0.12 a kilogram, ICMS at 12% on it (the shipper pays).
        const double frete = std::round(p.Real("peso") * 12.0) / 100.0;
        // The tax is worked out on the freight already rounded to cents, so the printed figures
        // agree. For 10.3 kg the freight is 123.6 rounded to 124, thus 1.24, and the tax is 14.88
        // rounded to 15, thus 0.15.
        const double icms = std::round(frete * 12.0) / 100.0;
        auto valor = [](double v) { return rtl::CFixed(v, 2); };
        // The transported NF-e by its access key, as the shipper uploaded it.
        std::string chaveNFe = p.Text("numero_pedido");
        for (const peer::Row& n : Db().Query("SELECT n.xml FROM integracao i JOIN nfe n ON n.token = i.token"
                                             " WHERE i.protocolo_pedido = ?", {p.Int("protocolo")})) {
            // The key is taken from the text right after Id="NFe, 44 characters long. The size
            // test keeps a cut-off file from giving a shorter key; without a match the order
            // number stays in its place.
            const std::string x = n.Text("xml");
            const std::string marca = "Id=\"NFe";
            const size_t k = x.find(marca);
            if (k != std::string::npos && x.size() >= k + marca.size() + 44) chaveNFe = x.substr(k + marca.size(), 44);
        }
        // An order without an origin code gets this fixed one, and without a destination it takes
        // the origin. Both ends are then in the same state, which selects CFOP 5353 below;
        // different states select 6353.
        const std::string ini = p.Text("ibge_ini").empty() ? "5002704" : p.Text("ibge_ini");
        const std::string fim = p.Text("ibge_fim").empty() ? ini : p.Text("ibge_fim");
        // The number fields repeat parts of the key: cCT is its eight digits from position 35 and
        // cDV its last digit. Names and CNPJs from the request are escaped because they are free
        // text. A recipient id of 11 characters is written as CPF, any other as CNPJ.
        const std::string xml =
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?><cteProc xmlns=\"http://www.portalfiscal.inf.br/cte\" "
            "versao=\"3.00\"><CTe><infCte Id=\"CTe" + chave + "\" versao=\"3.00\"><ide><cUF>50</cUF><cCT>" +
            chave.substr(35, 8) + "</cCT><CFOP>" + (UfIbge(ini) == UfIbge(fim) ? "5353" : "6353") +
            "</CFOP><natOp>PRESTACAO DE SERVICO DE TRANSPORTE</natOp><mod>57</mod><serie>1</serie><nCT>" +
            std::to_string(numero) + "</nCT><dhEmi>" + AgoraXml() + "</dhEmi><tpImp>1</tpImp><tpEmis>1</tpEmis><cDV>" +
            chave.substr(43) + "</cDV><tpAmb>2</tpAmb><tpCTe>0</tpCTe><procEmi>0</procEmi><verProc>fat-cargas</verProc>"
            "<cMunEnv>" + ini + "</cMunEnv><xMunEnv>" + Escapa(p.Text("mun_ini")) + "</xMunEnv><UFEnv>" + UfIbge(ini) +
            "</UFEnv><modal>01</modal><tpServ>0</tpServ><cMunIni>" + ini + "</cMunIni><xMunIni>" +
            Escapa(p.Text("mun_ini")) + "</xMunIni><UFIni>" + UfIbge(ini) + "</UFIni><cMunFim>" + fim +
            "</cMunFim><xMunFim>" + Escapa(p.Text("mun_fim")) + "</xMunFim><UFFim>" + UfIbge(fim) +
            "</UFFim><retira>1</retira><indIEToma>1</indIEToma><toma3><toma>0</toma></toma3></ide><emit><CNPJ>" +
            Escapa(emitCnpj) + "</CNPJ><xNome>" + Escapa(emitNome) + "</xNome></emit><rem><CNPJ>" +
            Escapa(p.Text("rem_cnpj")) + "</CNPJ><xNome>" + Escapa(p.Text("rem_nome")) + "</xNome></rem><dest>" +
            (p.Text("dest_cnpj").size() == 11 ? "<CPF>" : "<CNPJ>") + Escapa(p.Text("dest_cnpj")) +
            (p.Text("dest_cnpj").size() == 11 ? "</CPF>" : "</CNPJ>") + "<xNome>" + Escapa(p.Text("dest_nome")) +
            "</xNome></dest><vPrest><vTPrest>" + valor(frete) + "</vTPrest><vRec>" + valor(frete) +
            "</vRec><Comp><xNome>FRETE PESO</xNome><vComp>" + valor(frete) + "</vComp></Comp></vPrest><imp><ICMS><ICMS00>"
            "<CST>00</CST><vBC>" + valor(frete) + "</vBC><pICMS>12.00</pICMS><vICMS>" + valor(icms) +
            "</vICMS></ICMS00></ICMS></imp><infCTeNorm><infCarga><proPred>CARNE BOVINA</proPred><infQ><cUnid>01</cUnid>"
            "<tpMed>PESO BRUTO</tpMed><qCarga>" + valor(p.Real("peso")) + "</qCarga></infQ></infCarga><infDoc><infNFe><chave>" +
            Escapa(chaveNFe) + "</chave></infNFe></infDoc></infCTeNorm></infCte></CTe><protCTe versao=\"3.00\">"
            "<infProt><chCTe>" + chave + "</chCTe><cStat>100</cStat><xMotivo>Autorizado o uso do CT-e</xMotivo></infProt>"
            "</protCTe></cteProc>";
        const std::string pdf = peer::TextPdf({{"DACTE - Documento Auxiliar do CT-e", "CT-e " + std::to_string(numero) + " Serie 1",
                                                "Chave " + chave, "Emitente " + emitNome, "Tomador (remetente) " + p.Text("rem_nome"),
                                                "Pedido " + p.Text("numero_pedido"), "Emissao " + agora}});
        // The row's protocol comes from a counter of its own, separate from the document number,
        // and starts at 880001. The PDF is stored as Base64 text, ready to be placed in the
        // answer.
        Db().Run("INSERT INTO cte VALUES (?, ?, ?, ?, 1, ?, ?, 'Autorizada', ?, ?)",
                 {proximo("cte", 880000), protocoloCarga, p.Int("protocolo"), numero, chave, agora, xml, Base64(pdf)});
        chaves.push_back(chave);
    }
    // One MDF-e covers the whole load. It is built after the loop because it lists the key of each
    // CT-e issued there.
    const std::int64_t numero = proximo("mdfe_numero", 300);
    const std::string chave = ChaveAcesso(emitCnpj, "58", 1, numero);
    std::vector<std::string> linhas{"DAMDFE - Documento Auxiliar do MDF-e", "MDF-e " + std::to_string(numero) + " Serie 1",
                                    "Chave " + chave, "Emitente " + emitNome};
    for (const std::string& c : chaves) linhas.push_back("CT-e " + c);
    Db().Run("INSERT INTO mdfe VALUES (?, ?, 1, ?, ?, 'Autorizado', ?)",
             {protocoloCarga, numero, chave, Agora(), Base64(peer::TextPdf({linhas}))});
}

void Cargas::SetCodigo(const std::string& operacao, int codigo, const std::string& mensagem, int times) {
    Locked([&] {
        // Any earlier setting for the operation goes first, so times 0 just clears it. A positive
        // count is used up call by call in Atender; a negative one is never lowered and lasts
        // until the next SetCodigo.
        Db().Run("DELETE FROM codigo WHERE operacao = ?", {operacao});
        if (times != 0)
            Db().Run("INSERT INTO codigo VALUES (?, ?, ?, ?)",
                     {operacao, std::int64_t{codigo}, mensagem, std::int64_t{times}});
        return 0;
    });
}

// Returns the recorded calls of one operation in order of arrival. Calls with a wrong token are
// among them, since Atender records before it checks the token.
std::vector<Cargas::Requisicao> Cargas::Requisicoes(const std::string& operacao) {
    return Locked([&] {
        std::vector<Requisicao> r;
        for (const peer::Row& row : Db().Query("SELECT caminho, corpo FROM requisicao WHERE operacao = ? ORDER BY id",
                                               {operacao}))
            r.push_back({row.Text("caminho"), row.Text("corpo")});
        return r;
    });
}

Cargas::Carga Cargas::CargaDe(const std::string& numeroCarga) {
    return Locked([&] {
        Carga c;
        auto rows = Db().Query("SELECT protocolo, fechada, situacao, (SELECT COUNT(*) FROM pedido p"
                               " WHERE p.numero_carga = c.numero) pedidos FROM carga c WHERE numero = ?",
                               {numeroCarga});
        // An unknown load gives a Carga as constructed; its fields are filled in only when a row
        // was found.
        if (rows.empty()) return c;
        c.Existe = true;
        c.Protocolo = static_cast<int>(rows[0].Int("protocolo"));
        c.Fechada = rows[0].Int("fechada") != 0;
        c.Situacao = rows[0].Text("situacao");
        c.Pedidos = static_cast<int>(rows[0].Int("pedidos"));
        return c;
    });
}

void Cargas::Atender(const httplib::Request& req, httplib::Response& res) {
    // A body that is not well-formed XML leaves no document, so env is null, E answers false, and
    // the caller gets the same fault as for a wrong envelope.
    Doc d(req.body);
    const xmlNode* env = d.doc ? xmlDocGetRootElement(d.doc) : nullptr;
    if (!E(env, "Envelope", kSoap)) return Fault(res, "A mensagem não é um envelope SOAP 1.1.");
    const xmlNode* corpo = Filho(env, "Body", kSoap);
    const xmlNode* op = nullptr;
    // The operation is the first element in the Body; white space and comments before it are
    // passed over.
    for (const xmlNode* c = corpo ? corpo->children : nullptr; c && !op; c = c->next)
        if (c->type == XML_ELEMENT_NODE) op = c;
    if (!op || !op->ns || kServico != std::string(reinterpret_cast<const char*>(op->ns->href)))
        return Fault(res, "Operação não encontrada.");
    const std::string operacao = reinterpret_cast<const char*>(op->name);
    // From here on the call is on record, whatever the answer. Anything refused above this line,
    // such as a body that is not an envelope, is not.
    Db().Run("INSERT INTO requisicao (operacao, caminho, corpo) VALUES (?, ?, ?)", {operacao, req.path, req.body});

    const xmlNode* token = Filho(Filho(env, "Header", kSoap), "Token", "Token");
    // A wrong token is an ordinary answer with code 401 inside status 200, not a fault. The check
    // comes before the forced answers, so a call with a bad token does not use one up.
    if (!token || !peer::SameSecret(Texto(token), token_))
        return Soap(res, Retorno(operacao, 401, "Token inválido. Verifique se o token informado é o mesmo autorizado "
                                                "para a integração.", ""));
    // A forced answer replaces the operation completely: nothing is stored or changed, even when
    // the forced code is 200, and Objeto is left out.
    auto forcado = Db().Query("SELECT codigo, mensagem, vezes FROM codigo WHERE operacao = ?", {operacao});
    if (!forcado.empty()) {
        const std::int64_t vezes = forcado[0].Int("vezes");
        if (vezes > 0) {
            // The last use deletes the row. Lowering it to 0 instead would leave a row that still
            // matches and is never counted down again.
            if (vezes == 1) Db().Run("DELETE FROM codigo WHERE operacao = ?", {operacao});
            else Db().Run("UPDATE codigo SET vezes = vezes - 1 WHERE operacao = ?", {operacao});
        }
        return Soap(res, Retorno(operacao, static_cast<int>(forcado[0].Int("codigo")), forcado[0].Text("mensagem"), ""));
    }
    auto proximo = [&](const char* nome) {
        // The first letter picks the starting value: "carga" begins at 4701, while "pedido" and
        // "token" each count from 81501 on their own. A new name beginning with c would start at
        // 4700 as well.
        Db().Run("INSERT OR IGNORE INTO sequencia VALUES (?, ?)", {std::string(nome), std::int64_t{nome[0] == 'c' ? 4700 : 81500}});
        Db().Run("UPDATE sequencia SET valor = valor + 1 WHERE nome = ?", {std::string(nome)});
        return Db().Query("SELECT valor FROM sequencia WHERE nome = ?", {std::string(nome)})[0].Int("valor");
    };

    if (operacao == "AdicionarCarga") {
        const xmlNode* carga = Filho(op, "cargaIntegracao", kServico);
        // Numbers are read from the expected namespace only, and both are required before anything
        // is written.
        const std::string numero = Texto(Filho(carga, "NumeroCarga", kCarga));
        const std::string pedido = Texto(Filho(carga, "NumeroPedidoEmbarcador", kCarga));
        if (!carga || numero.empty() || pedido.empty())
            return Soap(res, Retorno(operacao, 300, "É obrigatório informar o número da carga e o número do pedido.", ""));
        // Products and drivers outside their data contracts are not read by
        // the service: a load that names them elsewhere is refused.
        for (const auto& [nome, ns] : {std::pair<const char*, std::string>{"Produto", kPedido}, {"Motorista", kMotorista}}) {
            // The search goes by local name and then tests the namespace, so an element in the
            // wrong place in the contract is found and refused instead of being silently counted
            // as absent.
            std::vector<const xmlNode*> achados;
            Todos(carga, nome, achados);
            for (const xmlNode* n : achados)
                if (!E(n, nome, ns))
                    return Soap(res, Retorno(operacao, 300, std::string("O elemento ") + nome +
                                                                " não pertence ao contrato de dados esperado.", ""));
        }
        std::vector<const xmlNode*> produtos, motoristas;
        Todos(carga, "Produto", produtos);
        Todos(carga, "Motorista", motoristas);
        // This has to come before the lookup below. With the cancelled load and its orders gone,
        // the number counts as new and gets fresh protocols; otherwise the old protocol would be
        // used again.
        auto cancelada = Db().Query("SELECT protocolo FROM carga WHERE numero = ? AND situacao = 'Cancelada'", {numero});
        if (!cancelada.empty()) {
            Db().Run("DELETE FROM pedido WHERE numero_carga = ?", {numero});
            Db().Run("DELETE FROM carga WHERE numero = ?", {numero});
        }
        // A number already known keeps its protocol, so several calls with different orders build
        // up one load. A new load starts open, in the situation Nova.
        auto existente = Db().Query("SELECT protocolo FROM carga WHERE numero = ?", {numero});
        std::int64_t protocolo = existente.empty() ? proximo("carga") : existente[0].Int("protocolo");
        if (existente.empty()) Db().Run("INSERT INTO carga VALUES (?, ?, 0, 'Nova')", {numero, protocolo});
        // An order sent again keeps its protocol too, while its product and driver counts are
        // replaced by those of this call.
        auto ped = Db().Query("SELECT protocolo FROM pedido WHERE numero_carga = ? AND numero_pedido = ?", {numero, pedido});
        std::int64_t protocoloPedido = ped.empty() ? proximo("pedido") : ped[0].Int("protocolo");
        Db().Run("INSERT OR REPLACE INTO pedido VALUES (?, ?, ?, ?, ?)",
                 {numero, pedido, protocoloPedido, std::int64_t(produtos.size()), std::int64_t(motoristas.size())});
        {
            std::vector<const xmlNode*> emit, rem;
            Todos(carga, "TransportadoraEmitente", emit);
            Todos(carga, "Remetente", rem);
            // Takes the first block of a name and the first element of the given name at any depth
            // inside it. A missing block or field gives an empty text instead of failing.
            auto campo = [](const std::vector<const xmlNode*>& v, const char* nome) {
                std::vector<const xmlNode*> a;
                if (!v.empty()) Todos(v.front(), nome, a);
                return a.empty() ? std::string() : Texto(a.front());
            };
            Db().Run("INSERT OR REPLACE INTO parte VALUES (?, ?, ?, ?, ?, ?)",
                     {numero, pedido, campo(emit, "CNPJ"), campo(emit, "RazaoSocial"), campo(rem, "CPFCNPJ"),
                      campo(rem, "RazaoSocial")});
            // What the CT-e tells of the route, the recipient and the weight.
            std::vector<const xmlNode*> dest;
            Todos(carga, "Destinatario", dest);
            Db().Run("INSERT OR REPLACE INTO frete VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
                     {numero, pedido, campo(dest, "CPFCNPJ"), campo(dest, "RazaoSocial"), campo(rem, "IBGE"),
                      campo(rem, "Descricao"), campo(dest, "IBGE"), campo(dest, "Descricao"),
                      rtl::CStrtod(Texto(Filho(carga, "PesoBruto", kCarga)))});
        }
        // Only the exact text "true" closes the load. A later call without it does not open the
        // load again, since nothing here sets fechada back to 0.
        if (Texto(Filho(carga, "FecharCargaAutomaticamente", kCarga)) == "true")
            Db().Run("UPDATE carga SET fechada = 1, situacao = 'AgNFe' WHERE numero = ?", {numero});
        return Soap(res, Retorno(operacao, 200, "", "<b:protocoloIntegracaoCarga>" + std::to_string(protocolo) +
                                                        "</b:protocoloIntegracaoCarga><b:protocoloIntegracaoPedido>" +
                                                        std::to_string(protocoloPedido) + "</b:protocoloIntegracaoPedido>"));
    }
    if (operacao == "BuscarSituacaoCarga") {
        const std::string protocolo =
            Texto(Filho(Filho(op, "protocolo", kServico), "protocoloIntegracaoCarga", kCarga));
        // atoll gives 0 for text that does not begin with a number, so such a protocol finds no
        // row and ends in the refusal below.
        auto rows = Db().Query("SELECT numero, protocolo, situacao FROM carga WHERE protocolo = ?",
                               {static_cast<std::int64_t>(std::atoll(protocolo.c_str()))});
        if (protocolo.empty() || rows.empty())
            return Soap(res, Retorno(operacao, 300, "Carga não encontrada para o protocolo informado.", ""));
        const peer::Row& r = rows[0];
        return Soap(res, Retorno(operacao, 200, "",
                                 "<b:CargaSituacao><b:Mensagem i:nil=\"true\"/><b:NumeroCarga>" + Escapa(r.Text("numero")) +
                                     "</b:NumeroCarga><b:ProtocoloCarga>" + r.Text("protocolo") +
                                     "</b:ProtocoloCarga><b:SituacaoCarga>" + r.Text("situacao") +
                                     "</b:SituacaoCarga></b:CargaSituacao>"));
    }
    if (operacao == "SolicitarCancelamentoDaCarga" || operacao == "ConsultarDetalhesCancelamentoDaCarga") {
        const std::int64_t protocolo = std::atoll(Texto(Filho(op, "protocoloIntegracaoCarga", kServico)).c_str());
        if (Db().Query("SELECT 1 FROM carga WHERE protocolo = ?", {protocolo}).empty())
            return Soap(res, Retorno(operacao, 300, "Carga não encontrada para o protocolo informado.", ""));
        if (operacao == "SolicitarCancelamentoDaCarga") {
            const std::string motivo = Texto(Filho(op, "motivoDoCancelamento", kServico));
            if (motivo.size() < 20)
                return Soap(res, Retorno(operacao, 300, "O motivo do cancelamento deve possuir ao menos 20 caracteres.", ""));
            // Creates the row for a first request, so that the update finds it; a row left by
            // SetCancelamento keeps its prepared outcome.
            Db().Run("INSERT OR IGNORE INTO cancelamento (protocolo, solicitada) VALUES (?, 0)", {protocolo});
            // solicitada 0 with a situacao means an outcome was set in advance: it is kept, with
            // its rejection reason, and takes effect now. In every other case the request becomes
            // EmCancelamento and the older reason is cleared, because a CASE without ELSE gives
            // NULL.
            Db().Run("UPDATE cancelamento SET situacao = CASE WHEN solicitada = 0 AND situacao IS NOT NULL THEN situacao"
                     " ELSE 'EmCancelamento' END, motivo = ?, usuario = ?, solicitada = 1, data = NULL,"
                     " motivo_rejeicao = CASE WHEN solicitada = 0 THEN motivo_rejeicao END WHERE protocolo = ?",
                     {motivo, Texto(Filho(op, "usuarioERPSolicitouCancelamento", kServico)), protocolo});
            // If the prepared outcome was Cancelada, the load is cancelled within this same call.
            // The situation is read again afterwards because the update chose it in SQL.
            AplicaCancelamento(static_cast<int>(protocolo));
            const std::string situacao =
                Db().Query("SELECT situacao FROM cancelamento WHERE protocolo = ?", {protocolo})[0].Text("situacao");
            return Soap(res, Retorno(operacao, 200, "", situacao));
        }
        // Only requested cancellations are shown, so an outcome prepared by SetCancelamento stays
        // hidden until the request comes in.
        auto c = Db().Query("SELECT situacao, motivo, usuario, motivo_rejeicao, data FROM cancelamento"
                            " WHERE protocolo = ? AND solicitada = 1", {protocolo});
        if (c.empty())
            return Soap(res, Retorno(operacao, 300, "Não existe solicitação de cancelamento para a carga.", ""));
        const peer::Row& r = c[0];
        // Empty values are sent as nil elements, so the answer has the same five elements in each
        // case. Values are escaped here because Retorno inserts the fragment as it is.
        auto campo = [](const char* nome, const std::string& v) {
            return v.empty() ? std::string("<b:") + nome + " i:nil=\"true\"/>"
                             : std::string("<b:") + nome + ">" + Escapa(v) + "</b:" + nome + ">";
        };
        return Soap(res, Retorno(operacao, 200, "",
                                 campo("DataCancelamento", r.Text("data")) + campo("MotivoCancelamento", r.Text("motivo")) +
                                     campo("MotivoRejeicaoCancelamento", r.Text("motivo_rejeicao")) +
                                     campo("SituacaoCancelamento", r.Text("situacao")) +
                                     campo("UsuarioERP", r.Text("usuario"))));
    }
    if (operacao == "EnviarArquivoXMLNFe") {
        std::string xml;
        // The file arrives as Base64 of UTF-16 text. It is converted to UTF-8 before parsing and
        // stored in that form, which is what EmiteDocumentos searches for the access key.
        const auto bytes = DeBase64(Texto(Filho(op, "arquivo", kServico)));
        Doc nfe(DeUtf16LE(bytes, xml) ? xml : std::string());
        const xmlNode* raiz = nfe.doc ? xmlDocGetRootElement(nfe.doc) : nullptr;
        // Accepts the invoice alone or inside its nfeProc wrapper, in the fiscal namespace. A
        // failed conversion gives no document and ends here as well.
        if (!E(raiz, "nfeProc", kNFe) && !E(raiz, "NFe", kNFe))
            return Soap(res, Retorno(operacao, 300, "O arquivo enviado não é um XML de NF-e.", ""));
        std::vector<const xmlNode*> n;
        Todos(raiz, "nNF", n);
        const std::string token = "NFE" + std::to_string(proximo("token"));
        // The token, such as NFE81501, is the only handle the client gets; IntegrarNotasFiscais
        // looks the invoice up by it. A file without nNF is stored with an empty number.
        Db().Run("INSERT INTO nfe VALUES (?, ?, ?)", {token, n.empty() ? std::string() : Texto(n.front()), xml});
        return Soap(res, Retorno(operacao, 200, "", token));
    }
    if (operacao == "IntegrarNotasFiscais") {
        const xmlNode* p = Filho(op, "protocolo", kServico);
        const std::int64_t carga = std::atoll(Texto(Filho(p, "protocoloIntegracaoCarga", kCarga)).c_str());
        const std::int64_t pedido = std::atoll(Texto(Filho(p, "protocoloIntegracaoPedido", kCarga)).c_str());
        // The join demands that the order belongs to the given load; two valid protocols that do
        // not go together are refused.
        auto c = Db().Query("SELECT c.numero FROM carga c JOIN pedido p ON p.numero_carga = c.numero"
                            " WHERE c.protocolo = ? AND p.protocolo = ?", {carga, pedido});
        if (c.empty()) return Soap(res, Retorno(operacao, 300, "Pedido não encontrado na carga informada.", ""));
        std::vector<const xmlNode*> tokens;
        Todos(Filho(op, "TokensXMLNotasFiscais", kServico), "Token", tokens);
        if (tokens.empty()) return Soap(res, Retorno(operacao, 300, "Nenhum token de NF-e informado.", ""));
        for (const xmlNode* t : tokens) {
            // An unknown token and one in the wrong namespace get the same answer.
            if (!E(t, "Token", kTokenNF) || Db().Query("SELECT 1 FROM nfe WHERE token = ?", {Texto(t)}).empty())
                return Soap(res, Retorno(operacao, 300, "Token de NF-e não encontrado: " + Texto(t), ""));
            // The table's key is the order, so an order holds one token and the last of a list is
            // the one that remains.
            Db().Run("INSERT OR REPLACE INTO integracao VALUES (?, ?)", {pedido, Texto(t)});
        }
        // Tried after each integration; EmiteDocumentos decides by itself whether the load is
        // ready, so the documents already exist when the answer for the last order goes out.
        EmiteDocumentos(c[0].Text("numero"));
        return Soap(res, Retorno(operacao, 200, "", "true"));
    }
    if (operacao == "BuscarCTesPorCarga" || operacao == "BuscarMDFesPorCarga") {
        const std::int64_t carga = std::atoll(Texto(Filho(op, "protocoloIntegracaoCarga", kServico)).c_str());
        const std::int64_t inicio = std::atoll(Texto(Filho(op, "inicio", kServico)).c_str());
        const std::int64_t limite = std::atoll(Texto(Filho(op, "limite", kServico)).c_str());
        if (Db().Query("SELECT 1 FROM carga WHERE protocolo = ?", {carga}).empty())
            return Soap(res, Retorno(operacao, 300, "Carga não encontrada para o protocolo informado.", ""));
        const bool cte = operacao == "BuscarCTesPorCarga";
        std::vector<const xmlNode*> tipos;  // in the enumerations' data contract
        Todos(op, "tipoDocumentoRetorno", tipos);
        const std::string tipo = tipos.empty() ? std::string() : Texto(tipos.front());
        const bool comPdf = tipo == "PDF" || tipo == "Todos", comXml = tipo == "XML" || tipo == "Todos";
        // Counts all documents of the load, not only the page below, so a client can tell when to
        // stop asking. With limite 0 the list is empty and the total still correct.
        const std::int64_t total = Db().Query(cte ? "SELECT COUNT(*) n FROM cte WHERE protocolo_carga = ?"
                                                  : "SELECT COUNT(*) n FROM mdfe WHERE protocolo_carga = ?", {carga})[0].Int("n");
        std::string itens;
        // inicio is a count of rows to skip, starting at 0: with limite 10 the second page is
        // inicio 10. The CT-e rows are sorted so that pages do not overlap; a load has at most one
        // MDF-e, since its protocol is the key of that table.
        for (const peer::Row& r : Db().Query(cte ? "SELECT * FROM cte WHERE protocolo_carga = ? ORDER BY protocolo LIMIT ? OFFSET ?"
                                                 : "SELECT * FROM mdfe WHERE protocolo_carga = ? LIMIT ? OFFSET ?",
                                             {carga, limite, inicio})) {
            const std::string e = cte ? "CTe" : "MDFe";
            // The elements keep alphabetical order, and PDF comes before ProtocolosDePedidos
            // because capitals sort first. The PDF goes in as stored, being Base64 text, while the
            // XML must be escaped to travel as text.
            std::string item = "<c:" + e + " xmlns:c=\"" + (cte ? kCTe : kMDFe) + "\"><c:Chave>" + r.Text("chave") +
                               "</c:Chave><c:DataEmissao>" + r.Text("data") + "</c:DataEmissao><c:Numero>" +
                               r.Text("numero") + "</c:Numero>";
            item += comPdf ? "<c:PDF>" + r.Text("pdf") + "</c:PDF>" : "<c:PDF i:nil=\"true\"/>";
            if (cte)
                item += "<c:ProtocolosDePedidos xmlns:d=\"" + kArrays + "\"><d:int>" + r.Text("protocolo_pedido") +
                        "</d:int></c:ProtocolosDePedidos><c:Serie>" + r.Text("serie") + "</c:Serie><c:SituacaoCTeSefaz>" +
                        r.Text("situacao") + "</c:SituacaoCTeSefaz>" +
                        (comXml && !r.Text("xml").empty() ? "<c:XML>" + Escapa(r.Text("xml")) + "</c:XML>"
                                                           : "<c:XML i:nil=\"true\"/>");
            else
                item += "<c:Serie>" + r.Text("serie") + "</c:Serie><c:StatusMDFe>" + r.Text("status") + "</c:StatusMDFe>";
            itens += item + "</c:" + e + ">";
        }
        return Soap(res, Retorno(operacao, 200, "", "<a:Itens>" + itens + "</a:Itens><a:NumeroTotalDeRegistro>" +
                                                        std::to_string(total) + "</a:NumeroTotalDeRegistro>"));
    }
    // Reached by names that no block above handles. The call is already recorded by then, and a
    // code set for such a name has been answered earlier.
    Fault(res, "A operação " + operacao + " não é atendida por este serviço.");
}

}  // namespace cargas
