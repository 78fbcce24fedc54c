#pragma once
// fat-pixbank: the bank's PIX API as the module speaks it, over HTTPS on one
// listener ("api") that serves both of the bank's forms:
//
//   production: token "/as/token.oauth2", API "/pix_recebimentos/v2", client
//               certificate required (mutual TLS), certificate request and
//               renewal under "/seguranca/v1/certificado/";
//   sandbox:    token "/api/jwt", API "/sandboxapi/pix_recebimentos_ext_v2/v2",
//               no client certificate, the token also in "x-sandbox-token",
//               "status_code" simulating an answer, certificate paths under
//               "/sandboxapi/seguranca/v1/certificado/".
//
// The API is the BACEN API Pix v2 for payload locations ("/loc"), immediate
// charges ("/cob") and due-date charges ("/cobv"), with its problem answers.
// Settings: client_id, client_secret, certificate_request_token (the bank's
// temporary token for the first certificate), token_lifetime (seconds),
// chaves (the receiver's PIX keys), recebedor {nome, cidade, cep, cnpj,
// logradouro, uf}, ispb, tls {certificate, key, key_password | pkcs12,
// pkcs12_password}, client_ca {certificate, key, key_password} (trusts client
// certificates and signs the ones requested), control_token.
#include <map>
#include <optional>
#include <string>

#include "../lib/Service.h"

namespace pixbank {

class PixBank : public peer::Service {
public:
    PixBank(const peer::Settings& settings, const std::string& dbPath);

    // The addresses the module's settings take, for one form of the bank.
    std::string ApiBase(bool production) const;
    std::string TokenUrl(bool production) const;
    std::string CertificateUrl(bool production, bool renewal) const;

    // What happens outside the API: a payer pays a charge (its amount unless
    // valor is given; returns the endToEndId), the bank removes a charge,
    // every token held expires.
    std::string Pay(const std::string& txid, const std::string& valor = {});
    void RemoveByPsp(const std::string& txid);
    void ExpireTokens();
    // How many API requests of a method the bank has taken for a resource
    // ("loc", "cob", "cobv"), in both forms, refused ones included (the
    // answers of a failure switch aside).
    int Requests(const std::string& method, const std::string& resource);

protected:
    void Error(httplib::Response& res, int status, const std::string& message) override;

private:
    struct Env;
    void AddRoutes(peer::Listener& api, const Env& env);
    bool Authorize(const httplib::Request& req, httplib::Response& res, const Env& env);
    bool ValidToken(const Env& env, const std::string& token);
    void Token(const httplib::Request& req, httplib::Response& res, const Env& env);
    void Certificate(const httplib::Request& req, httplib::Response& res, const Env& env, bool renewal);
    void CreateLocation(const httplib::Request& req, httplib::Response& res, const Env& env);
    void GetLocation(const httplib::Request& req, httplib::Response& res, const Env& env);
    void PutCharge(const httplib::Request& req, httplib::Response& res, const Env& env, const std::string& kind);
    void GetCharge(const httplib::Request& req, httplib::Response& res, const Env& env, const std::string& kind);
    void PatchCharge(const httplib::Request& req, httplib::Response& res, const Env& env, const std::string& kind);
    // The charge, brought up to date; a 404 answered when there is none.
    std::optional<peer::Row> FindCharge(const Env& env, const std::string& txid, const std::string& kind,
                                        httplib::Response& res);
    nlohmann::json Render(const peer::Row& charge, bool withPayments);
    std::int64_t NewLocation(const Env& env, const std::string& tipoCob);
    std::string LocationUrl();
    void Expire(peer::Row& charge);

    std::map<std::pair<std::string, std::string>, int> requests_;  // (method, resource); under the handlers' lock
};

// The dynamic BR Code (EMV QR Code of the PIX arrangement) for a location.
std::string DynamicBrCode(const std::string& location, const std::string& name, const std::string& city);

}  // namespace pixbank
