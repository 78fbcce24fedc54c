#pragma once
// fat-safetrace: the meat-traceability service behind DLLSafeTrace.dll.
//
// One listener, "ws" (HTTP): POST /ws with basic authentication and one
// order message ("pedido" root) as the body, in Windows-1252. Answers, as
// text with status 200:
//   "FALHA: usuário ou senha inválidos"   wrong user or password (401)
//   "FALHA: estrutura inválida"           not a well-formed "pedido"
//   "OK Protocolo N"                      kept, N its number from 1
//
// Settings: usuario, senha (required); control_token enables:
//   POST /_peer/falhar {texto}   the next answer is that text
//   GET  /_peer/mensagens        [{protocolo, usuario, corpo}] oldest first
#include <string>
#include <vector>

#include "../lib/Service.h"

namespace safetrace {

struct Mensagem {
    long long Protocolo = 0;
    std::string Usuario, Corpo;
};

class SafeTrace : public peer::Service {
public:
    SafeTrace(const peer::Settings& settings, const std::string& dbPath);

    std::vector<Mensagem> Mensagens();
    void Falhar(const std::string& texto);

protected:
    void Error(httplib::Response& res, int status, const std::string& message) override;

private:
    void Atender(const httplib::Request& req, httplib::Response& res);
    std::string usuario_, autorizacao_;
};

}  // namespace safetrace
