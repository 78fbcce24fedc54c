#pragma once
// fat-smtp: the company's mail server on 127.0.0.1. One account (AUTH PLAIN
// and LOGIN, offered only under TLS when STARTTLS is on), STARTTLS or TLS
// from the first byte, recipients it refuses, and every accepted message
// kept as received: in memory for a test and, with a folder, as one .eml
// file each (00001.eml, 00002.eml, ... continuing after the files there).
//
// Settings (JSON):
//   usuario, senha       the account; without usuario no login is asked
//                        (the password is compared, never printed)
//   tls.certificate, tls.key   the server certificate (PEM); required
//   starttls             true (default): offers STARTTLS on the plain line
//   tls_implicito        false (default): true speaks TLS from the start
//   mensagens            folder of the .eml files ("" keeps none)
//   recusados            addresses answered 550 at RCPT
//
// Listener: "smtp" (smtp://127.0.0.1:PORT, or smtps:// with tls_implicito).
#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "lib/Runnable.h"

namespace peer {
class Settings;
}

namespace smtp {

struct TOpcoes {
    bool tlsImplicito = false;
    bool starttls = true;
    std::string usuario;
    std::string senha;
    std::vector<std::string> recusados;
    std::string certificado;  // PEM files of the server certificate
    std::string chave;
    std::string pasta;  // where each message is kept as a .eml file
};

struct TMensagem {
    std::string remetente;
    std::vector<std::string> destinatarios;
    std::string dados;  // headers and body as received
    bool tls = false;
    std::string arquivo;  // the .eml file, when a folder is set
};

TOpcoes OpcoesDe(const peer::Settings& settings);

class TSmtp : public peer::Runnable {
public:
    explicit TSmtp(TOpcoes opcoes);
    ~TSmtp() override;
    TSmtp(const TSmtp&) = delete;
    TSmtp& operator=(const TSmtp&) = delete;

    void Start(const std::map<std::string, int>& ports = {}) override;
    void Stop() override;
    std::string Url(const std::string& listener) const override;
    std::vector<std::string> ListenerNames() const override { return {"smtp"}; }
    void SetRequestLog(bool on) override { log_ = on; }

    int Porta() const { return porta_; }
    std::vector<TMensagem> Mensagens() const;
    // The commands' names in order ("EHLO", "STARTTLS", "AUTH", ...).
    std::vector<std::string> Comandos() const;

private:
    void Rodar();
    void Atender(int fd);
    void Guardar(TMensagem m);
    void Registrar(const std::string& linha) const;

    TOpcoes opcoes_;
    int escuta_ = -1;
    int porta_ = 0;
    int proximo_ = 1;  // the next .eml number
    std::atomic<bool> parar_{false};
    std::atomic<bool> log_{false};
    mutable std::mutex mutex_;
    std::vector<TMensagem> mensagens_;
    std::vector<std::string> comandos_;
    struct Tls;
    Tls* tls_;
    std::thread thread_;
};

}  // namespace smtp
