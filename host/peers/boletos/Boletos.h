#pragma once
// fat-boletos: the outside bank-slip REST service as the module speaks it.
//
// Listeners: "service" (HTTP) and "service-tls" (HTTPS, only with the tls
// setting) serve the service host's paths: "/api/v1/boletos" (status by
// IdIntegracao), "/api/v1/boletos/lote" (inclusion), "/api/v1/boletos/impressao/lote"
// (print request) and "/api/v1/boletos/descarta/lote" (discard); "print"
// (HTTP) serves the print host's "/api/v1/boletos/impressao/lote/<protocol>".
// Every request carries "cnpj-sh" and "token-sh" (the software house) and
// "cnpj-cedente" (the payee), checked against the settings, and basic
// authentication with an empty user name and password. Request bodies
// are read in the Windows ANSI code page; answers are JSON in plain ASCII,
// other characters escaped as \uXXXX.
//
// Settings: software_house {cnpj, token}, cedentes [{cnpj, razao_social,
// contas [{banco, agencia, conta, dv, convenios [..]}]}], ambiente
// ("homologacao" or "producao", printed on the slips), processing_polls (how
// many downloads of a protocol answer "PROCESSANDO" before the PDF), tls,
// control_token.
#include <optional>
#include <string>
#include <vector>

#include "../lib/Service.h"

namespace boletos {

class Boletos : public peer::Service {
public:
    Boletos(const peer::Settings& settings, const std::string& dbPath);

    // What happens at the bank afterwards: a slip is registered, rejected,
    // paid... (any situation word), with its reason.
    void SetSituation(const std::string& id, const std::string& situacao, const std::string& motivo = {});
    // Downloads that answer "PROCESSANDO" before the PDF, for new protocols.
    void SetProcessingPolls(int polls);
    // The bank refuses the next slip included: the service keeps it as
    // failed, with its id, and tells the reason only in the failure's
    // message, without field errors.
    void RefuseNextInclusion(const std::string& motivo);

    // The API requests as they arrived: method, target (path and query) and
    // the body's bytes.
    struct Received {
        std::string Method, Target, Body;
    };
    std::vector<Received> Requests();

protected:
    void Error(httplib::Response& res, int status, const std::string& message) override;

private:
    bool Authorize(const httplib::Request& req, httplib::Response& res, std::string& cedente);
    void Include(const httplib::Request& req, httplib::Response& res, const std::string& cedente);
    void Status(const httplib::Request& req, httplib::Response& res, const std::string& cedente);
    void RequestPrint(const httplib::Request& req, httplib::Response& res, const std::string& cedente);
    void Download(const httplib::Request& req, httplib::Response& res, const std::string& cedente);
    void Discard(const httplib::Request& req, httplib::Response& res, const std::string& cedente);
    const nlohmann::json* Cedente(const std::string& cnpj) const;
    int processingPolls_ = 0;
    std::optional<std::string> refusal_;
    std::vector<Received> received_;
};

}  // namespace boletos
