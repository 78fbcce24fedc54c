#include "ServidorSmtp.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

#include "EdocTextos.h"
#include "rtl/Base64.h"
#include "rtl/Strings.h"

namespace edoc_test {

struct TServidorSmtp::Tls {
    SSL_CTX* ctx = nullptr;
    ~Tls() {
        if (ctx) SSL_CTX_free(ctx);
    }
};

TServidorSmtp::TServidorSmtp(TOpcoes opcoes) : opcoes_(std::move(opcoes)), tls_(new Tls) {
    tls_->ctx = SSL_CTX_new(TLS_server_method());
    if (SSL_CTX_use_certificate_chain_file(tls_->ctx, Certificados().servidorPem.c_str()) != 1 ||
        SSL_CTX_use_PrivateKey_file(tls_->ctx, Certificados().servidorChavePem.c_str(), SSL_FILETYPE_PEM) != 1)
        throw std::runtime_error("servidor SMTP de teste sem certificado");
    escuta_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = 0;
    if (::bind(escuta_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(escuta_, 4) != 0)
        throw std::runtime_error("servidor SMTP de teste sem porta");
    socklen_t n = sizeof a;
    ::getsockname(escuta_, reinterpret_cast<sockaddr*>(&a), &n);
    porta_ = ntohs(a.sin_port);
    thread_ = std::thread([this] { Rodar(); });
}

TServidorSmtp::~TServidorSmtp() {
    parar_ = true;
    thread_.join();
    ::close(escuta_);
    delete tls_;
}

std::vector<TServidorSmtp::TMensagem> TServidorSmtp::Mensagens() const {
    std::lock_guard<std::mutex> l(mutex_);
    return mensagens_;
}

std::vector<std::string> TServidorSmtp::Comandos() const {
    std::lock_guard<std::mutex> l(mutex_);
    return comandos_;
}

void TServidorSmtp::Rodar() {
    while (!parar_) {
        pollfd p{escuta_, POLLIN, 0};
        if (::poll(&p, 1, 50) <= 0) continue;
        int fd = ::accept(escuta_, nullptr, nullptr);
        if (fd < 0) continue;
        Atender(fd);
        ::close(fd);
    }
}

namespace {

// One client connection, plain or under TLS once it is negotiated.
struct Conexao {
    explicit Conexao(int f) : fd(f) {}
    int fd;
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
    // A line without its CR LF; false when the client is gone.
    bool Linha(std::string& linha) {
        for (;;) {
            size_t p = buffer.find("\r\n");
            if (p != std::string::npos) {
                linha = buffer.substr(0, p);
                buffer.erase(0, p + 2);
                return true;
            }
            pollfd pf{fd, POLLIN, 0};
            if (!(ssl && SSL_pending(ssl) > 0) && ::poll(&pf, 1, 10000) <= 0) return false;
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
    return a == std::string::npos || f == std::string::npos ? "" : comando.substr(a + 1, f - a - 1);
}

}  // namespace

void TServidorSmtp::Atender(int fd) {
    Conexao c(fd);
    if (opcoes_.tlsImplicito && !c.Tls(tls_->ctx)) return;
    c.Enviar("220 smtp.teste ESMTP\r\n");
    bool autenticado = false;
    TMensagem atual;
    std::string linha;
    auto anotar = [&](const std::string& nome) {
        std::lock_guard<std::mutex> l(mutex_);
        comandos_.push_back(nome);
    };
    auto credenciais = [&](const std::string& usuario, const std::string& senha) {
        autenticado = usuario == opcoes_.usuario && senha == opcoes_.senha;
        c.Enviar(autenticado ? "235 2.7.0 Authentication successful\r\n" : "535 5.7.8 Authentication credentials invalid\r\n");
    };
    while (c.Linha(linha)) {
        const std::string verbo = rtl::UpperCase(linha.substr(0, linha.find(' ')));
        anotar(verbo);
        const bool tls = c.ssl != nullptr;
        if (verbo == "EHLO") {
            std::string r = "250-smtp.teste\r\n";
            if (opcoes_.starttls && !tls) r += "250-STARTTLS\r\n";
            if (tls || !opcoes_.starttls) r += "250-AUTH PLAIN LOGIN\r\n";
            c.Enviar(r + "250 8BITMIME\r\n");
        } else if (verbo == "STARTTLS" && opcoes_.starttls && !tls) {
            c.Enviar("220 2.0.0 Ready to start TLS\r\n");
            if (!c.Tls(tls_->ctx)) return;
        } else if (verbo == "AUTH") {
            std::string resto = linha.substr(5);
            std::string mecanismo = rtl::UpperCase(resto.substr(0, resto.find(' ')));
            std::string inicial = resto.find(' ') == std::string::npos ? "" : resto.substr(resto.find(' ') + 1);
            if (mecanismo == "PLAIN") {
                if (inicial.empty()) {
                    c.Enviar("334 \r\n");
                    if (!c.Linha(inicial)) return;
                }
                std::string d = Decodificar(inicial);
                size_t p1 = d.find('\0'), p2 = d.find('\0', p1 + 1);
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
            atual = TMensagem{Endereco(linha), {}, "", tls};
            c.Enviar("250 2.1.0 Ok\r\n");
        } else if (verbo == "RCPT") {
            const std::string a = Endereco(linha);
            bool recusado = false;
            for (const std::string& r : opcoes_.recusados) recusado = recusado || r == a;
            if (recusado) {
                c.Enviar("550 5.1.1 <" + a + ">: Recipient address rejected: User unknown\r\n");
            } else {
                atual.destinatarios.push_back(a);
                c.Enviar("250 2.1.5 Ok\r\n");
            }
        } else if (verbo == "DATA") {
            c.Enviar("354 End data with <CR><LF>.<CR><LF>\r\n");
            while (c.Linha(linha) && linha != ".") atual.dados += (linha.rfind("..", 0) == 0 ? linha.substr(1) : linha) + "\r\n";
            {
                std::lock_guard<std::mutex> l(mutex_);
                mensagens_.push_back(atual);
            }
            c.Enviar("250 2.0.0 Ok: queued\r\n");
        } else if (verbo == "QUIT") {
            c.Enviar("221 2.0.0 Bye\r\n");
            return;
        } else if (verbo == "RSET" || verbo == "NOOP" || verbo == "HELO") {
            c.Enviar("250 2.0.0 Ok\r\n");
        } else {
            c.Enviar("502 5.5.2 Error: command not recognized\r\n");
        }
    }
}

}  // namespace edoc_test
