#pragma once
// fat-webhooks: the integration REST API that receives the module's
// webhooks (JSON documents with "documento", "operacao", "id_integracao"
// and "dados").
//
// One listener, "api" (HTTP). Every POST, PUT or DELETE under any path needs
// basic authentication with the configured user and password (401 with an
// empty body otherwise), keeps the document by "documento" and
// "id_integracao" with its method and path, and answers
// {"status": "OK", "message": "Documento recebido"}.
//
// Settings:
//   usuario, senha   the basic-authentication credentials (required)
//   chave_mensagem   the answer's message key: "message" (default) or "mensagem"
//   control_token    enables the control routes
//
// Control routes (with control_token):
//   POST /_peer/resposta {status_http, corpo, times}
//        the next `times` documents (default 1; -1 until set again) get
//        this status and body as they stand instead (plain text, a status
//        other than OK, an empty 403, a 5xx); the documents are still kept.
//   GET  /_peer/documentos  what was received, oldest first
#include <string>
#include <vector>

#include "../lib/Service.h"

namespace webhooks {

class Webhooks : public peer::Service {
public:
    Webhooks(const peer::Settings& settings, const std::string& dbPath);

    void SetResposta(int statusHttp, const std::string& corpo, int times = 1);
    struct Documento {
        std::string Metodo, Caminho, Documento, IdIntegracao, Operacao, Corpo;
    };
    std::vector<Documento> Documentos();

protected:
    void Error(httplib::Response& res, int status, const std::string& message) override;

private:
    void Receber(const httplib::Request& req, httplib::Response& res);
    std::string autorizacao_;
    std::string chaveMensagem_;
};

}  // namespace webhooks
