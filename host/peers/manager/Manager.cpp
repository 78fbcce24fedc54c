#include "Manager.h"

#include <openssl/evp.h>

#include "../lib/Text.h"
#include "Internal.h"
#include "rtl/Files.h"
#include "rtl/Strings.h"

namespace manager {

namespace {

void Texto(httplib::Response& res, int status, const std::string& texto) {
    res.status = status;
    res.set_content(texto, "text/plain; charset=utf-8");
}

std::string Base64(const std::string& s) {
    std::string out((s.size() / 4 + 1) * 3, '\0');
    int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()), reinterpret_cast<const unsigned char*>(s.data()),
                            static_cast<int>(s.size()));
    if (n < 0) return {};
    out.resize(static_cast<size_t>(n));
    size_t pad = s.size() - s.find_last_not_of('=') - 1;  // EVP_DecodeBlock keeps the padding's zero bytes
    out.resize(out.size() > pad ? out.size() - pad : 0);
    return out;
}

// "NORMAL", "FSDA", ... from the words and numbers the features send.
std::string NormalizarModo(const std::string& modo) {
    std::string m = rtl::UpperCase(rtl::Trim(modo));
    if (m == "NORMAL" || m == "1") return "NORMAL";
    if (m == "FSDA" || m == "FS-DA" || m == "FS" || m == "5") return "FSDA";
    if (m == "SVCAN" || m == "SVC-AN") return "SVCAN";
    if (m == "SVCRS" || m == "SVC-RS") return "SVCRS";
    if (m == "SVCSP" || m == "SVC-SP") return "SVCSP";
    if (m == "OFFLINE" || m == "10" || m == "9") return "OFFLINE";
    if (m == "EPEC" || m == "DPEC" || m == "SCAN" || m == "CONTINGENCIA") return m;
    return {};
}

}  // namespace

// ---- the server -----------------------------------------------------------------------

Servidor::Servidor(peer::Store& db, const peer::Settings& cfg, std::function<std::string()> urlBase)
    : db_(db), cfg_(cfg), urlBase_(std::move(urlBase)) {
    d_ = cfg.Text("delimitador", "|");
    if (d_.empty()) d_ = "|";
    ambiente_ = cfg.Integer("ambiente", 2) == 1 ? "1" : "2";
    esquemas_ = cfg.File("esquemas");
    if (const nlohmann::json* grupos = cfg.Find("grupos"); grupos && grupos->is_array()) {
        for (const nlohmann::json& g : *grupos) {
            for (const nlohmann::json& e : g.value("empresas", nlohmann::json::array())) {
                TEmpresa emp;
                emp.cnpj = peer::OnlyDigits(e.value("cnpj", ""));
                emp.uf = e.value("uf", "");
                emp.cidade = e.value("cidade", "");
                emp.certificado = cfg.Resolve(e.value("certificado", ""));
                emp.senhaCertificado = e.value("senha_certificado", "");
                for (const nlohmann::json& k : e.value("numeracao_automatica", nlohmann::json::array()))
                    if (k.is_string()) emp.numeracaoAutomatica.push_back(rtl::LowerCase(k.get<std::string>()));
                empresas_.emplace_back(g.value("nome", ""), std::move(emp));
            }
        }
    }
}

const TEmpresa* Servidor::Empresa(const std::string& grupo, const std::string& cnpj) const {
    std::string digitos = peer::OnlyDigits(cnpj);
    for (const auto& [g, e] : empresas_)
        if (g == grupo && e.cnpj == digitos) return &e;
    return nullptr;
}

const TEmpresa& Servidor::EmpresaDoGrupo(TTipo tipo, const TLogin& login, const std::string& cnpj) const {
    const TEmpresa* e = Empresa(login.grupo, cnpj);
    if (!e) Falha(tipo, "Empresa " + peer::OnlyDigits(cnpj) + " não configurada no grupo " + login.grupo);
    return *e;
}

TLogin Servidor::Autenticar(const httplib::Request& req, const TParams& p) const {
    const EManager recusa{"EspdAPIWebAuthenticationException", "Falha na autenticação: usuário, senha, grupo ou CNPJ inválidos"};
    TLogin login;
    std::string senha;
    std::string cookie = req.get_header_value("Cookie");
    if (auto at = cookie.find("ManagerAPIWeb="); at != std::string::npos) {
        // The values go in as they are, without encoding.
        std::string valor = cookie.substr(at + 14);
        valor = valor.substr(0, valor.find(';'));
        for (size_t i = 0; i <= valor.size();) {
            size_t amp = valor.find('&', i);
            std::string par = valor.substr(i, amp == std::string::npos ? std::string::npos : amp - i);
            auto eq = par.find('=');
            std::string nome = rtl::LowerCase(par.substr(0, eq)), v = eq == std::string::npos ? "" : par.substr(eq + 1);
            if (nome == "cnpj") login.cnpj = v;
            else if (nome == "grupo") login.grupo = v;
            else if (nome == "usuario") login.usuario = v;
            else if (nome == "senha") senha = v;
            if (amp == std::string::npos) break;
            i = amp + 1;
        }
    } else if (std::string auth = req.get_header_value("Authorization"); rtl::StartsText("Basic ", auth)) {
        // The registry query: basic authentication, group and company in headers.
        std::string cred = Base64(rtl::Trim(auth.substr(6)));
        auto colon = cred.find(':');
        login.usuario = cred.substr(0, colon);
        senha = colon == std::string::npos ? "" : cred.substr(colon + 1);
        login.grupo = req.has_header("grupo") ? req.get_header_value("grupo") : p.Valor("grupo");
        login.cnpj = req.has_header("cnpj") ? req.get_header_value("cnpj") : p.Valor("cnpj");
    } else {
        throw EManager{recusa.classe, "Falha na autenticação: requisição sem o cookie ManagerAPIWeb"};
    }
    login.cnpj = peer::OnlyDigits(login.cnpj);
    const nlohmann::json* grupos = cfg_.Find("grupos");
    bool valido = false;
    for (const nlohmann::json& g : grupos && grupos->is_array() ? *grupos : nlohmann::json::array()) {
        if (g.value("nome", "") != login.grupo) continue;
        for (const nlohmann::json& u : g.value("usuarios", nlohmann::json::array()))
            if (u.value("usuario", "") == login.usuario && peer::SameSecret(u.value("senha", ""), senha)) valido = true;
    }
    if (!valido || !Empresa(login.grupo, login.cnpj)) throw recusa;
    return login;
}

std::string Servidor::Atender(TTipo tipo, const std::string& operacao, const TParams& p, const TLogin& login) {
    const std::string op = rtl::LowerCase(operacao);
    const bool nfse = tipo == TTipo::NFSe;
    if (op == "envia") return nfse ? EnviarNFSe(p, login) : Enviar(tipo, p, login);
    if (op == "consulta") return Consultar(tipo, p, login);
    if (op == "cancela") return nfse ? CancelarNFSe(p, login) : Cancelar(tipo, p, login);
    if (op == "inutiliza") return Inutilizar(tipo, p, login);
    if (op == "imprime") return Imprimir(tipo, p, login);
    if (op == "modo") return ModoOperacao(tipo, p, login);
    if (op == "status") return Status(tipo, login);
    if (op == "resolve") return nfse ? ResolverNFSe(p, login) : Resolver(tipo, p, login);
    if (op == "descarta") return nfse ? DescartarNFSe(p, login) : Descartar(tipo, p, login);
    if (op == "email") return Email(tipo, p, login);
    if (op == "xml" && !nfse) return Xml(tipo, p, login);
    if (op == "exportaxml" && nfse) return ExportarNFSe(p, login);
    if (op == "encerra" && tipo == TTipo::MDFe) return Encerrar(p, login);
    if (op == "inccond" && tipo == TTipo::MDFe) return IncluirCondutor(p, login);
    if (op == "conscad" && tipo == TTipo::NFe) return ConsultarCadastro(p);
    if (op == "consultaoffline" && tipo == TTipo::NFCe) return ConsultarCFe(p, login);
    Invalido("Caminho desconhecido: /ManagerAPIWeb/" + std::string(Info(tipo).caminho) + "/" + operacao);
}

void Servidor::GravarEstado(const std::string& chave, const std::string& valor) {
    db_.Run("INSERT INTO estado (chave, valor) VALUES (?, ?) ON CONFLICT(chave) DO UPDATE SET valor = excluded.valor",
            {chave, valor});
}

std::string Servidor::Estado(const std::string& chave, const std::string& padrao) const {
    auto r = db_.Query("SELECT valor FROM estado WHERE chave = ?", {chave});
    return r.empty() ? padrao : r.front().Text("valor");
}

std::string Servidor::Modo(TTipo tipo) const { return Estado(std::string("modo.") + Info(tipo).caminho, "NORMAL"); }

void Servidor::SetModo(TTipo tipo, const std::string& modo) {
    std::string m = NormalizarModo(modo);
    if (m.empty()) Falha(tipo, "Modo de operação inválido: " + modo);
    GravarEstado(std::string("modo.") + Info(tipo).caminho, m);
}

bool Servidor::HandlePerdido() {
    if (Estado("handle_perdido") != "1") return false;
    GravarEstado("handle_perdido", "0");
    return true;
}

std::string Servidor::Fuso() const {
    if (std::string f = rtl::Trim(cfg_.Text("fuso")); !f.empty()) return f;
    // Brasília: the schemas take no other offset, so not the machine's.
    return "-03:00";
}

std::string Servidor::Protocolo(const std::string& uf) {
    std::int64_t seq = rtl::StrToInt64Def(Estado("seq.protocolo"), 0) + 1;
    GravarEstado("seq.protocolo", std::to_string(seq));
    return "1" + rtl::PadLeft(uf, 2, "0") + rtl::FormatDateTime("yy", rtl::Now()) + rtl::PadLeft(std::to_string(seq), 10, "0");
}

// ---- the peer ---------------------------------------------------------------------------

struct Manager::Impl {
    Impl(peer::Store& db, const peer::Settings& cfg, std::function<std::string()> url) : srv(db, cfg, std::move(url)) {}
    Servidor srv;
    // Method and target of every request of the API listener, in order.
    std::vector<std::string> pedidos;
    std::vector<std::string> corpos;
};

Manager::Manager(const peer::Settings& settings, const std::string& dbPath) : Service("fat-manager", settings, dbPath) {
    CriarTabelas(Db());
    impl_ = std::make_unique<Impl>(Db(), Config(), [this] {
        std::string base = Config().Text("url_publica");
        return base.empty() ? Url("api") : base;
    });
    peer::Listener& api = AddListener("api", std::nullopt);
    Servidor& srv = impl_->srv;
    if (const nlohmann::json* d = Config().Find("destinadas"); d && d->is_array())
        for (const nlohmann::json& j : *d) Destinar(j);
    // The XML store's documents the demo starts with: the text itself or a
    // file named beside the settings.
    if (const nlohmann::json* r = Config().Find("recebidos"); r && r->is_array())
        for (const nlohmann::json& j : *r) {
            std::string xml = j.value("xml", "");
            if (xml.empty() && j.contains("arquivo")) xml = rtl::ReadFileText(Config().Resolve(j.value("arquivo", "")));
            if (peer::OnlyDigits(j.value("chave", "")).size() != 44 || xml.empty())
                throw std::runtime_error("recebidos: a chave de 44 dígitos e o XML são exigidos");
            Receber(j.value("cnpj", ""), j.value("chave", ""), xml);
        }
    peer::Listener& isdm = AddListener("isdm", std::nullopt);
    Route(isdm, "POST", "/XmlDbWS.dll/soap/ISDM",
          [&srv](const httplib::Request& req, httplib::Response& res) { srv.AtenderIsdm(req, res); });
    auto responder = [&srv](httplib::Response& res, const std::function<std::string()>& f) {
        try {
            Texto(res, 200, f());
        } catch (const EManager& e) {
            Texto(res, 200, "EXCEPTION" + srv.Delimitador() + e.classe + srv.Delimitador() + e.mensagem);
        } catch (const EPedido& e) {
            Texto(res, 400, e.mensagem);
        }
    };
    auto operacao = [&srv, responder](const httplib::Request& req, httplib::Response& res) {
        responder(res, [&] {
            auto tipo = TipoDoCaminho(req.matches[1].str());
            if (!tipo) Invalido("Caminho desconhecido: " + req.path);
            TParams p = LerParams(req);
            return srv.Atender(*tipo, req.matches[2].str(), p, srv.Autenticar(req, p));
        });
    };
    auto printManager = [&srv, responder](const httplib::Request& req, httplib::Response& res) {
        responder(res, [&] {
            TParams p = LerParams(req);
            return srv.PrintManager(p, srv.Autenticar(req, p));
        });
    };
    auto desconhecido = [responder](const httplib::Request& req, httplib::Response& res) {
        responder(res, [&]() -> std::string { Invalido("Caminho desconhecido: " + req.path); });
    };
    auto registrado = [this](peer::Service::Handler h) {
        return [this, h](const httplib::Request& req, httplib::Response& res) {
            impl_->pedidos.push_back(req.method + " " + req.target);
            if (req.method == "POST") impl_->corpos.push_back(req.body);
            h(req, res);
        };
    };
    // The addresses handed out for PDFs and exports: fetched without the cookie.
    Route(api, "GET", "/ManagerAPIWeb/arquivos/([A-Za-z0-9]+)\\.[a-z]+",
          registrado([&srv](const httplib::Request& req, httplib::Response& res) {
              if (auto a = srv.Arquivo(req.matches[1].str())) {
                  res.status = 200;
                  res.set_content(a->first, a->second.c_str());
              } else {
                  Texto(res, 404, "Arquivo não encontrado");
              }
          }));

    for (const char* metodo : {"GET", "POST"}) {
        Route(api, metodo, "/ManagerAPIWeb/printmanager", registrado(printManager));
        Route(api, metodo, "/ManagerAPIWeb/([^/]+)/([^/]+)", registrado(operacao));
        Route(api, metodo, "/ManagerAPIWeb(/.*)?", registrado(desconhecido));
    }
    auto corpo = [](const httplib::Request& req) {
        auto j = peer::ParseJson(req.body.empty() ? "{}" : req.body);
        if (!j || !j->is_object()) throw std::runtime_error("um objeto JSON é esperado");
        return *j;
    };
    ControlRoute("POST", "/_peer/modo", [this, corpo](const httplib::Request& req, httplib::Response& res) {
        auto j = corpo(req);
        SetModo(j.value("tipo", "nfe"), j.value("modo", "NORMAL"));
        res.status = 204;
    });
    ControlRoute("POST", "/_peer/paralisado", [this, corpo](const httplib::Request& req, httplib::Response& res) {
        SetParalisado(corpo(req).value("ativo", true));
        res.status = 204;
    });
    ControlRoute("POST", "/_peer/recusar-modo", [this, corpo](const httplib::Request& req, httplib::Response& res) {
        RecusarModo(corpo(req).value("ativo", true));
        res.status = 204;
    });
    ControlRoute("POST", "/_peer/rejeitar", [this, corpo](const httplib::Request& req, httplib::Response& res) {
        auto j = corpo(req);
        RejeitarProximo(j.value("cstat", "233"), j.value("motivo", "Rejeição: IE do destinatário não cadastrada"));
        res.status = 204;
    });
    ControlRoute("POST", "/_peer/handle-perdido", [this](const httplib::Request&, httplib::Response& res) {
        PerderProximoHandle();
        res.status = 204;
    });
    ControlRoute("POST", "/_peer/recebido", [this, corpo](const httplib::Request& req, httplib::Response& res) {
        auto j = corpo(req);
        Receber(j.value("cnpj", ""), j.value("chave", ""), j.value("xml", ""));
        res.status = 204;
    });
    ControlRoute("POST", "/_peer/destinada", [this, corpo](const httplib::Request& req, httplib::Response& res) {
        Destinar(corpo(req));
        res.status = 204;
    });
    ControlRoute("POST", "/_peer/consumo-indevido", [this, corpo](const httplib::Request& req, httplib::Response& res) {
        SetConsumoIndevido(corpo(req).value("ativo", true));
        res.status = 204;
    });
    ControlRoute("POST", "/_peer/falhar-impressao", [this, corpo](const httplib::Request& req, httplib::Response& res) {
        FalharImpressao(corpo(req).value("depois", 0));
        res.status = 204;
    });
    ControlRoute("POST", "/_peer/prefeitura-sem-chave", [this, corpo](const httplib::Request& req, httplib::Response& res) {
        SetPrefeituraSemChave(corpo(req).value("ativo", true));
        res.status = 204;
    });
}

Manager::~Manager() { Stop(); }

void Manager::Error(httplib::Response& res, int status, const std::string& message) {
    const std::string& d = impl_ ? impl_->srv.Delimitador() : std::string("|");
    Texto(res, status, "EXCEPTION" + d + "EspdAPIWebException" + d + message);
}

void Manager::SetModo(const std::string& tipo, const std::string& modo) {
    Locked([&] {
        auto t = TipoDoCaminho(tipo);
        if (!t) throw std::runtime_error("tipo de documento desconhecido: " + tipo);
        try {
            impl_->srv.SetModo(*t, modo);
        } catch (const EManager& e) {
            throw std::runtime_error(e.mensagem);
        }
    });
}

void Manager::SetParalisado(bool paralisado) {
    Locked([&] { impl_->srv.GravarEstado("paralisado", paralisado ? "1" : "0"); });
}

void Manager::RecusarModo(bool recusar) {
    Locked([&] { impl_->srv.GravarEstado("recusar_modo", recusar ? "1" : "0"); });
}

void Manager::RejeitarProximo(const std::string& cstat, const std::string& motivo) {
    Locked([&] { impl_->srv.GravarEstado("rejeitar", nlohmann::json{{"cstat", cstat}, {"motivo", motivo}}.dump()); });
}

void Manager::Receber(const std::string& cnpj, const std::string& chave, const std::string& xml) {
    Locked([&] { impl_->srv.Receber(cnpj, chave, xml); });
}

void Manager::PerderProximoHandle() {
    Locked([&] { impl_->srv.GravarEstado("handle_perdido", "1"); });
}

void Manager::Destinar(const nlohmann::json& j) {
    TDestinada d;
    d.cnpj = j.value("cnpj", "");
    d.chave = j.value("chave", "");
    d.situacao = j.value("situacao", "AUTORIZADA");
    d.serie = j.value("serie", "");
    d.nnf = j.value("nnf", 0LL);
    d.dtemissao = j.value("dtemissao", "");
    d.dtautorizacao = j.value("dtautorizacao", "");
    d.dtcancelamento = j.value("dtcancelamento", "");
    d.cnpjEmitente = j.value("cnpj_emitente", "");
    d.xml = j.value("xml", "");
    d.sincronizada = j.value("sincronizada", false);
    if (peer::OnlyDigits(d.chave).size() != 44) throw std::runtime_error("a chave de 44 dígitos é exigida");
    Locked([&] { impl_->srv.Destinar(d); });
}

void Manager::SetConsumoIndevido(bool ativo) {
    Locked([&] { impl_->srv.GravarEstado("dfe.consumo_indevido", ativo ? "1" : "0"); });
}

std::vector<std::string> Manager::Pedidos() {
    return Locked([&] { return impl_->pedidos; });
}

std::vector<std::string> Manager::Corpos() {
    return Locked([&] { return impl_->corpos; });
}

int Manager::Sincronizacoes() {
    return Locked([&] { return static_cast<int>(rtl::StrToInt64Def(impl_->srv.Estado("dfe.pedidos"), 0)); });
}

void Manager::FalharImpressao(int depois) {
    if (depois < 0) throw std::runtime_error("depois deve ser 0 ou mais");
    Locked([&] { impl_->srv.GravarEstado("imprime_falha", std::to_string(depois)); });
}

void Manager::SetPrefeituraSemChave(bool semChave) {
    Locked([&] { impl_->srv.GravarEstado("prefeitura_sem_chave", semChave ? "1" : "0"); });
}

}  // namespace manager
