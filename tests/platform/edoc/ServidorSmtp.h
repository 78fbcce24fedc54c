#pragma once
// A small SMTP server on 127.0.0.1 and an ephemeral port, standing in for the
// company's mail server: STARTTLS (or TLS from the start) with the tests'
// server certificate, AUTH PLAIN and LOGIN against one user, recipients it
// refuses, and every message kept as received.
#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace edoc_test {

class TServidorSmtp {
public:
    struct TOpcoes {
        bool tlsImplicito = false;  // TLS from the first byte (smtps)
        bool starttls = true;       // offers STARTTLS on the plain connection
        std::string usuario = "faturamento@frigomodelo.com.br";
        std::string senha = "s3nha-smtp";
        std::vector<std::string> recusados;  // recipients answered 550
    };
    struct TMensagem {
        std::string remetente;
        std::vector<std::string> destinatarios;
        std::string dados;  // headers and body as received
        bool tls = false;
    };

    explicit TServidorSmtp(TOpcoes opcoes);
    ~TServidorSmtp();
    TServidorSmtp(const TServidorSmtp&) = delete;
    TServidorSmtp& operator=(const TServidorSmtp&) = delete;

    int Porta() const { return porta_; }
    std::vector<TMensagem> Mensagens() const;
    // The commands' names in order ("EHLO", "STARTTLS", "AUTH", ...).
    std::vector<std::string> Comandos() const;

private:
    void Rodar();
    void Atender(int fd);
    TOpcoes opcoes_;
    int escuta_ = -1;
    int porta_ = 0;
    std::atomic<bool> parar_{false};
    mutable std::mutex mutex_;
    std::vector<TMensagem> mensagens_;
    std::vector<std::string> comandos_;
    struct Tls;
    Tls* tls_;
    std::thread thread_;
};

}  // namespace edoc_test
