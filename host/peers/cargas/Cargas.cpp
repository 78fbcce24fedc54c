#include "Cargas.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <cstring>
#include <ctime>
#include <functional>
#include <stdexcept>

namespace cargas {

namespace {

constexpr const char* kSoap = "http://schemas.xmlsoap.org/soap/envelope/";
constexpr const char* kServico = "http://tempuri.org/";
constexpr const char* kBase = "http://schemas.datacontract.org/2004/07/";
const std::string kSgt = std::string(kBase) + "SGT.WebService";
const std::string kCarga = std::string(kBase) + "Dominio.ObjetosDeValor.WebService.Carga";
const std::string kPedido = std::string(kBase) + "Dominio.ObjetosDeValor.Embarcador.Pedido";
const std::string kMotorista = std::string(kBase) + "Dominio.ObjetosDeValor.Embarcador.Carga";

struct Doc {
    explicit Doc(const std::string& xml)
        : doc(xmlReadMemory(xml.data(), static_cast<int>(xml.size()), "req.xml", nullptr, XML_PARSE_NONET | XML_PARSE_NOBLANKS | XML_PARSE_NOWARNING | XML_PARSE_NOERROR)) {}
    ~Doc() {
        if (doc) xmlFreeDoc(doc);
    }
    Doc(const Doc&) = delete;
    Doc& operator=(const Doc&) = delete;
    xmlDoc* doc;
};

bool E(const xmlNode* n, const char* nome, const std::string& ns) {
    return n && n->type == XML_ELEMENT_NODE && std::strcmp(reinterpret_cast<const char*>(n->name), nome) == 0 &&
           n->ns && n->ns->href && ns == reinterpret_cast<const char*>(n->ns->href);
}

const xmlNode* Filho(const xmlNode* pai, const char* nome, const std::string& ns) {
    if (!pai) return nullptr;
    for (const xmlNode* c = pai->children; c; c = c->next)
        if (E(c, nome, ns)) return c;
    return nullptr;
}

std::string Texto(const xmlNode* n) {
    if (!n) return {};
    xmlChar* t = xmlNodeGetContent(n);
    std::string s = t ? reinterpret_cast<const char*>(t) : "";
    xmlFree(t);
    return s;
}

// Every element of a local name below n, whatever its namespace.
void Todos(const xmlNode* n, const char* nome, std::vector<const xmlNode*>& saida) {
    for (const xmlNode* c = n ? n->children : nullptr; c; c = c->next) {
        if (c->type != XML_ELEMENT_NODE) continue;
        if (std::strcmp(reinterpret_cast<const char*>(c->name), nome) == 0) saida.push_back(c);
        Todos(c, nome, saida);
    }
}

std::string Escapa(const std::string& s) {
    std::string r;
    for (char c : s) {
        switch (c) {
            case '&': r += "&amp;"; break;
            case '<': r += "&lt;"; break;
            case '>': r += "&gt;"; break;
            default: r += c;
        }
    }
    return r;
}

std::string Agora() {
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    char b[32];
    std::strftime(b, sizeof b, "%d/%m/%Y %H:%M:%S", &tm);
    return b;
}

// The answer envelope: RetornoOf with the operation's Objeto ("" leaves it out).
std::string Retorno(const std::string& operacao, int codigo, const std::string& mensagem, const std::string& objeto) {
    const bool ok = codigo >= 200 && codigo <= 299;
    std::string r = std::string("<s:Envelope xmlns:s=\"") + kSoap + "\"><s:Body><" + operacao + "Response xmlns=\"" +
                    kServico + "\"><" + operacao + "Result xmlns:a=\"" + kSgt +
                    "\" xmlns:i=\"http://www.w3.org/2001/XMLSchema-instance\"><a:CodigoMensagem>" +
                    std::to_string(codigo) + "</a:CodigoMensagem><a:DataRetorno>" + Agora() + "</a:DataRetorno>";
    r += mensagem.empty() ? "<a:Mensagem i:nil=\"true\"/>" : "<a:Mensagem>" + Escapa(mensagem) + "</a:Mensagem>";
    if (!objeto.empty()) r += "<a:Objeto xmlns:b=\"" + kCarga + "\">" + objeto + "</a:Objeto>";
    r += std::string("<a:Status>") + (ok ? "true" : "false") + "</a:Status></" + operacao + "Result></" + operacao +
         "Response></s:Body></s:Envelope>";
    return r;
}

void Fault(httplib::Response& res, const std::string& texto) {
    res.status = 500;
    res.set_content(std::string("<s:Envelope xmlns:s=\"") + kSoap +
                        "\"><s:Body><s:Fault><faultcode>s:Client</faultcode><faultstring xml:lang=\"pt-BR\">" +
                        Escapa(texto) + "</faultstring></s:Fault></s:Body></s:Envelope>",
                    "text/xml; charset=utf-8");
}

void Soap(httplib::Response& res, const std::string& corpo) {
    res.status = 200;
    res.set_content(corpo, "text/xml; charset=utf-8");
}

}  // namespace

Cargas::Cargas(const peer::Settings& settings, const std::string& dbPath)
    : Service("fat-cargas", settings, dbPath), token_(settings.Text("token")) {
    if (token_.empty()) throw std::runtime_error("fat-cargas: the token setting is required");
    Db().Script(
        "CREATE TABLE IF NOT EXISTS carga (numero TEXT PRIMARY KEY, protocolo INTEGER, fechada INTEGER,"
        " situacao TEXT);"
        "CREATE TABLE IF NOT EXISTS pedido (numero_carga TEXT, numero_pedido TEXT, protocolo INTEGER,"
        " produtos INTEGER, motoristas INTEGER, PRIMARY KEY (numero_carga, numero_pedido));"
        "CREATE TABLE IF NOT EXISTS codigo (operacao TEXT PRIMARY KEY, codigo INTEGER, mensagem TEXT, vezes INTEGER);"
        "CREATE TABLE IF NOT EXISTS requisicao (id INTEGER PRIMARY KEY AUTOINCREMENT, operacao TEXT, caminho TEXT,"
        " corpo TEXT);"
        "CREATE TABLE IF NOT EXISTS sequencia (nome TEXT PRIMARY KEY, valor INTEGER)");
    peer::Listener& ws = AddListener("ws", std::nullopt);
    Route(ws, "POST", R"(/.*Cargas\.svc)", [this](const httplib::Request& req, httplib::Response& res) { Atender(req, res); });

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
    ControlRoute("POST", "/_peer/codigo", [this, corpo](const httplib::Request& req, httplib::Response& res) {
        auto j = corpo(req);
        SetCodigo(j.value("operacao", ""), j.value("codigo", 200), j.value("mensagem", ""), j.value("times", 1));
        res.status = 204;
    });
}

void Cargas::Error(httplib::Response& res, int status, const std::string& message) {
    Fault(res, message);
    res.status = status;
}

void Cargas::SetSituacao(int protocolo, const std::string& situacao) {
    Locked([&] { return Db().Run("UPDATE carga SET situacao = ? WHERE protocolo = ?", {situacao, std::int64_t{protocolo}}); });
}

void Cargas::SetCodigo(const std::string& operacao, int codigo, const std::string& mensagem, int times) {
    Locked([&] {
        Db().Run("DELETE FROM codigo WHERE operacao = ?", {operacao});
        if (times != 0)
            Db().Run("INSERT INTO codigo VALUES (?, ?, ?, ?)",
                     {operacao, std::int64_t{codigo}, mensagem, std::int64_t{times}});
        return 0;
    });
}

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
    Doc d(req.body);
    const xmlNode* env = d.doc ? xmlDocGetRootElement(d.doc) : nullptr;
    if (!E(env, "Envelope", kSoap)) return Fault(res, "A mensagem não é um envelope SOAP 1.1.");
    const xmlNode* corpo = Filho(env, "Body", kSoap);
    const xmlNode* op = nullptr;
    for (const xmlNode* c = corpo ? corpo->children : nullptr; c && !op; c = c->next)
        if (c->type == XML_ELEMENT_NODE) op = c;
    if (!op || !op->ns || kServico != std::string(reinterpret_cast<const char*>(op->ns->href)))
        return Fault(res, "Operação não encontrada.");
    const std::string operacao = reinterpret_cast<const char*>(op->name);
    Db().Run("INSERT INTO requisicao (operacao, caminho, corpo) VALUES (?, ?, ?)", {operacao, req.path, req.body});

    const xmlNode* token = Filho(Filho(env, "Header", kSoap), "Token", "Token");
    if (!token || !peer::SameSecret(Texto(token), token_))
        return Soap(res, Retorno(operacao, 401, "Token inválido. Verifique se o token informado é o mesmo autorizado "
                                                "para a integração.", ""));
    auto forcado = Db().Query("SELECT codigo, mensagem, vezes FROM codigo WHERE operacao = ?", {operacao});
    if (!forcado.empty()) {
        const std::int64_t vezes = forcado[0].Int("vezes");
        if (vezes > 0) {
            if (vezes == 1) Db().Run("DELETE FROM codigo WHERE operacao = ?", {operacao});
            else Db().Run("UPDATE codigo SET vezes = vezes - 1 WHERE operacao = ?", {operacao});
        }
        return Soap(res, Retorno(operacao, static_cast<int>(forcado[0].Int("codigo")), forcado[0].Text("mensagem"), ""));
    }
    auto proximo = [&](const char* nome) {
        Db().Run("INSERT OR IGNORE INTO sequencia VALUES (?, ?)", {std::string(nome), std::int64_t{nome[0] == 'c' ? 4700 : 81500}});
        Db().Run("UPDATE sequencia SET valor = valor + 1 WHERE nome = ?", {std::string(nome)});
        return Db().Query("SELECT valor FROM sequencia WHERE nome = ?", {std::string(nome)})[0].Int("valor");
    };

    if (operacao == "AdicionarCarga") {
        const xmlNode* carga = Filho(op, "cargaIntegracao", kServico);
        const std::string numero = Texto(Filho(carga, "NumeroCarga", kCarga));
        const std::string pedido = Texto(Filho(carga, "NumeroPedidoEmbarcador", kCarga));
        if (!carga || numero.empty() || pedido.empty())
            return Soap(res, Retorno(operacao, 300, "É obrigatório informar o número da carga e o número do pedido.", ""));
        // Products and drivers outside their data contracts are not read by
        // the service: a load that names them elsewhere is refused.
        for (const auto& [nome, ns] : {std::pair<const char*, std::string>{"Produto", kPedido}, {"Motorista", kMotorista}}) {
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
        auto existente = Db().Query("SELECT protocolo FROM carga WHERE numero = ?", {numero});
        std::int64_t protocolo = existente.empty() ? proximo("carga") : existente[0].Int("protocolo");
        if (existente.empty()) Db().Run("INSERT INTO carga VALUES (?, ?, 0, 'Nova')", {numero, protocolo});
        auto ped = Db().Query("SELECT protocolo FROM pedido WHERE numero_carga = ? AND numero_pedido = ?", {numero, pedido});
        std::int64_t protocoloPedido = ped.empty() ? proximo("pedido") : ped[0].Int("protocolo");
        Db().Run("INSERT OR REPLACE INTO pedido VALUES (?, ?, ?, ?, ?)",
                 {numero, pedido, protocoloPedido, std::int64_t(produtos.size()), std::int64_t(motoristas.size())});
        if (Texto(Filho(carga, "FecharCargaAutomaticamente", kCarga)) == "true")
            Db().Run("UPDATE carga SET fechada = 1, situacao = 'AgNFe' WHERE numero = ?", {numero});
        return Soap(res, Retorno(operacao, 200, "", "<b:protocoloIntegracaoCarga>" + std::to_string(protocolo) +
                                                        "</b:protocoloIntegracaoCarga><b:protocoloIntegracaoPedido>" +
                                                        std::to_string(protocoloPedido) + "</b:protocoloIntegracaoPedido>"));
    }
    if (operacao == "BuscarSituacaoCarga") {
        const std::string protocolo =
            Texto(Filho(Filho(op, "protocolo", kServico), "protocoloIntegracaoCarga", kCarga));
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
    Fault(res, "A operação " + operacao + " não é atendida por este serviço.");
}

}  // namespace cargas
