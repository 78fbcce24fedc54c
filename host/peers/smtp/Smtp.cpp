#include "smtp/Smtp.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <stdexcept>

#include "lib/Settings.h"
#include "rtl/Base64.h"
#include "rtl/Strings.h"

namespace smtp {

namespace fs = std::filesystem;

TOpcoes OpcoesDe(const peer::Settings& s) {
    TOpcoes o;
    o.usuario = s.Text("usuario");
    o.senha = s.Text("senha");
    o.certificado = s.File("tls.certificate");
    o.chave = s.File("tls.key");
    o.starttls = s.Flag("starttls", true);
    o.tlsImplicito = s.Flag("tls_implicito", false);
    if (!s.Text("mensagens").empty()) o.pasta = s.File("mensagens");
    if (const auto* r = s.Find("recusados"); r && r->is_array())
        for (const auto& a : *r)
            if (a.is_string()) o.recusados.push_back(a.get<std::string>());
    return o;
}

struct TSmtp::Tls {
    SSL_CTX* ctx = nullptr;
    ~Tls() {
        if (ctx) SSL_CTX_free(ctx);
    }
};

TSmtp::TSmtp(TOpcoes opcoes) : opcoes_(std::move(opcoes)), tls_(new Tls) {
    tls_->ctx = SSL_CTX_new(TLS_server_method());
    if (opcoes_.certificado.empty() ||
        SSL_CTX_use_certificate_chain_file(tls_->ctx, opcoes_.certificado.c_str()) != 1 ||
        SSL_CTX_use_PrivateKey_file(tls_->ctx, opcoes_.chave.c_str(), SSL_FILETYPE_PEM) != 1) {
        delete tls_;
        throw std::runtime_error("the server certificate and key (tls.certificate, tls.key) cannot be read");
    }
    if (!opcoes_.pasta.empty()) {
        fs::create_directories(opcoes_.pasta);
        // Numbering goes on after the messages a former run kept.
        for (const auto& e : fs::directory_iterator(opcoes_.pasta)) {
            const std::string n = e.path().filename().string();
            if (e.path().extension() != ".eml") continue;
            try {
                proximo_ = std::max(proximo_, std::stoi(n) + 1);
            } catch (const std::exception&) {
            }
        }
    }
}

TSmtp::~TSmtp() {
    Stop();
    delete tls_;
}

void TSmtp::Start(const std::map<std::string, int>& ports) {
    if (escuta_ >= 0) return;
    auto it = ports.find("smtp");
    escuta_ = ::socket(AF_INET, SOCK_STREAM, 0);
    const int um = 1;
    ::setsockopt(escuta_, SOL_SOCKET, SO_REUSEADDR, &um, sizeof um);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(static_cast<uint16_t>(it == ports.end() ? 0 : it->second));
    if (::bind(escuta_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(escuta_, 8) != 0) {
        ::close(escuta_);
        escuta_ = -1;
        throw std::runtime_error("smtp: cannot listen on 127.0.0.1:" +
                                 std::to_string(it == ports.end() ? 0 : it->second));
    }
    socklen_t n = sizeof a;
    ::getsockname(escuta_, reinterpret_cast<sockaddr*>(&a), &n);
    porta_ = ntohs(a.sin_port);
    parar_ = false;
    thread_ = std::thread([this] { Rodar(); });
}

void TSmtp::Stop() {
    parar_ = true;
    if (thread_.joinable()) thread_.join();
    if (escuta_ >= 0) ::close(escuta_);
    escuta_ = -1;
}

std::string TSmtp::Url(const std::string&) const {
    return std::string(opcoes_.tlsImplicito ? "smtps" : "smtp") + "://127.0.0.1:" + std::to_string(porta_);
}

std::vector<TMensagem> TSmtp::Mensagens() const {
    std::lock_guard<std::mutex> l(mutex_);
    return mensagens_;
}

std::vector<std::string> TSmtp::Comandos() const {
    std::lock_guard<std::mutex> l(mutex_);
    return comandos_;
}

void TSmtp::Registrar(const std::string& linha) const {
    if (log_) std::cout << "fat-smtp " << linha << std::endl;
}

void TSmtp::Rodar() {
    while (!parar_) {
        pollfd p{escuta_, POLLIN, 0};
        if (::poll(&p, 1, 50) <= 0) continue;
        int fd = ::accept(escuta_, nullptr, nullptr);
        if (fd < 0) continue;
        Atender(fd);
        ::close(fd);
    }
}

void TSmtp::Guardar(TMensagem m) {
    std::lock_guard<std::mutex> l(mutex_);
    if (!opcoes_.pasta.empty()) {
        char nome[32];
        std::snprintf(nome, sizeof nome, "%05d.eml", proximo_++);
        const fs::path arquivo = fs::path(opcoes_.pasta) / nome;
        const fs::path tmp = arquivo.string() + ".tmp";
        // Written aside and renamed, so a reader never sees half a message.
        {
            std::ofstream o(tmp, std::ios::binary);
            o << m.dados;
        }
        fs::rename(tmp, arquivo);
        m.arquivo = arquivo.string();
    }
    std::string para;
    for (const std::string& d : m.destinatarios) para += (para.empty() ? "" : ", ") + d;
    Registrar("message from <" + m.remetente + "> to " + para + (m.tls ? " (TLS)" : "") +
              (m.arquivo.empty() ? "" : ": " + fs::path(m.arquivo).filename().string()));
    mensagens_.push_back(std::move(m));
}

namespace {

// One client connection, plain or under TLS once it is negotiated.
struct Conexao {
    Conexao(int f, const std::atomic<bool>& p) : fd(f), parar(p) {}
    int fd;
    const std::atomic<bool>& parar;
    SSL* ssl = nullptr;
    std::string buffer;
    ~Conexao() {
        if (ssl) {
            SSL_shutdown(ssl);
            SSL_free(ssl);
        }
    }
    bool Tls(SSL_CTX* ctx) {
        ssl = SSL_new(ctx);
        SSL_set_fd(ssl, fd);
        if (SSL_accept(ssl) == 1) return true;
        SSL_free(ssl);
        ssl = nullptr;
        return false;
    }
    void Enviar(const std::string& s) {
        if (ssl) SSL_write(ssl, s.data(), int(s.size()));
        else (void)!::send(fd, s.data(), s.size(), MSG_NOSIGNAL);
    }
    // A line without its CR LF; false when the client is gone, silent for
    // 30 s, or the server stops.
    bool Linha(std::string& linha) {
        for (;;) {
            size_t p = buffer.find("\r\n");
            if (p != std::string::npos) {
                linha = buffer.substr(0, p);
                buffer.erase(0, p + 2);
                return true;
            }
            if (!(ssl && SSL_pending(ssl) > 0)) {
                bool pronto = false;
                for (int i = 0; i < 300 && !pronto; ++i) {
                    if (parar) return false;
                    pollfd pf{fd, POLLIN, 0};
                    pronto = ::poll(&pf, 1, 100) > 0;
                }
                if (!pronto) return false;
            }
            char buf[4096];
            int n = ssl ? SSL_read(ssl, buf, sizeof buf) : int(::recv(fd, buf, sizeof buf, 0));
            if (n <= 0) return false;
            buffer.append(buf, size_t(n));
        }
    }
};

std::string Decodificar(const std::string& b64) {
    std::vector<uint8_t> b = rtl::DecodeBase64(b64);
    return std::string(b.begin(), b.end());
}

std::string Endereco(const std::string& comando) {
    size_t a = comando.find('<'), f = comando.find('>');
    return a == std::string::npos || f == std::string::npos || f < a ? "" : comando.substr(a + 1, f - a - 1);
}

}  // namespace

void TSmtp::Atender(int fd) {
    Conexao c(fd, parar_);
    if (opcoes_.tlsImplicito && !c.Tls(tls_->ctx)) return;
    c.Enviar("220 127.0.0.1 ESMTP fat-smtp\r\n");
    bool autenticado = false;
    bool emMensagem = false;
    TMensagem atual;
    std::string linha;
    auto anotar = [&](const std::string& nome) {
        std::lock_guard<std::mutex> l(mutex_);
        comandos_.push_back(nome);
    };
    auto credenciais = [&](const std::string& usuario, const std::string& senha) {
        autenticado = !opcoes_.usuario.empty() && peer::SameSecret(usuario, opcoes_.usuario) &&
                      peer::SameSecret(senha, opcoes_.senha);
        if (!autenticado) Registrar("login refused for " + usuario);
        c.Enviar(autenticado ? "235 2.7.0 Authentication successful\r\n"
                             : "535 5.7.8 Authentication credentials invalid\r\n");
    };
    while (c.Linha(linha)) {
        const std::string verbo = rtl::UpperCase(linha.substr(0, linha.find(' ')));
        anotar(verbo);
        const bool tls = c.ssl != nullptr;
        // The login is offered only where a password cannot travel in the clear.
        const bool loginOferecido = tls || !opcoes_.starttls;
        if (verbo == "EHLO") {
            std::string r = "250-127.0.0.1\r\n";
            if (opcoes_.starttls && !tls) r += "250-STARTTLS\r\n";
            if (loginOferecido) r += "250-AUTH PLAIN LOGIN\r\n";
            c.Enviar(r + "250 8BITMIME\r\n");
        } else if (verbo == "STARTTLS" && opcoes_.starttls && !tls) {
            c.Enviar("220 2.0.0 Ready to start TLS\r\n");
            if (!c.Tls(tls_->ctx)) return;
            autenticado = false;
            c.buffer.clear();
        } else if (verbo == "AUTH") {
            if (!loginOferecido) {
                c.Enviar("530 5.7.0 Must issue a STARTTLS command first\r\n");
                continue;
            }
            std::string resto = linha.size() > 5 ? linha.substr(5) : "";
            std::string mecanismo = rtl::UpperCase(resto.substr(0, resto.find(' ')));
            std::string inicial = resto.find(' ') == std::string::npos ? "" : resto.substr(resto.find(' ') + 1);
            if (mecanismo == "PLAIN") {
                if (inicial.empty()) {
                    c.Enviar("334 \r\n");
                    if (!c.Linha(inicial)) return;
                }
                std::string d = Decodificar(inicial);
                size_t p1 = d.find('\0'), p2 = p1 == std::string::npos ? p1 : d.find('\0', p1 + 1);
                credenciais(p2 == std::string::npos ? "" : d.substr(p1 + 1, p2 - p1 - 1),
                            p2 == std::string::npos ? "" : d.substr(p2 + 1));
            } else if (mecanismo == "LOGIN") {
                std::string u, s;
                c.Enviar("334 VXNlcm5hbWU6\r\n");
                if (!c.Linha(u)) return;
                c.Enviar("334 UGFzc3dvcmQ6\r\n");
                if (!c.Linha(s)) return;
                credenciais(Decodificar(u), Decodificar(s));
            } else {
                c.Enviar("504 5.5.4 Unrecognized authentication type\r\n");
            }
        } else if (verbo == "MAIL") {
            if (!opcoes_.usuario.empty() && !autenticado) {
                c.Enviar("530 5.7.0 Authentication required\r\n");
                continue;
            }
            atual = TMensagem{Endereco(linha), {}, "", tls, ""};
            emMensagem = true;
            c.Enviar("250 2.1.0 Ok\r\n");
        } else if (verbo == "RCPT") {
            if (!emMensagem) {
                c.Enviar("503 5.5.1 Error: need MAIL command\r\n");
                continue;
            }
            const std::string a = Endereco(linha);
            bool recusado = false;
            for (const std::string& r : opcoes_.recusados) recusado = recusado || rtl::SameText(r, a);
            if (recusado) {
                Registrar("recipient <" + a + "> refused");
                c.Enviar("550 5.1.1 <" + a + ">: Recipient address rejected: User unknown\r\n");
            } else {
                atual.destinatarios.push_back(a);
                c.Enviar("250 2.1.5 Ok\r\n");
            }
        } else if (verbo == "DATA") {
            if (!emMensagem || atual.destinatarios.empty()) {
                c.Enviar("503 5.5.1 Error: need RCPT command\r\n");
                continue;
            }
            c.Enviar("354 End data with <CR><LF>.<CR><LF>\r\n");
            bool fim = false;
            while (c.Linha(linha)) {
                if (linha == ".") {
                    fim = true;
                    break;
                }
                atual.dados += (linha.rfind("..", 0) == 0 ? linha.substr(1) : linha) + "\r\n";
            }
            if (!fim) return;  // the client left in the middle: nothing is kept
            Guardar(atual);
            emMensagem = false;
            c.Enviar("250 2.0.0 Ok: queued\r\n");
        } else if (verbo == "QUIT") {
            c.Enviar("221 2.0.0 Bye\r\n");
            return;
        } else if (verbo == "RSET") {
            emMensagem = false;
            c.Enviar("250 2.0.0 Ok\r\n");
        } else if (verbo == "NOOP" || verbo == "HELO") {
            c.Enviar("250 2.0.0 Ok\r\n");
        } else {
            c.Enviar("502 5.5.2 Error: command not recognized\r\n");
        }
    }
}

}  // namespace smtp
