#pragma once
// The checkout connection: one JSON request to a resource of an API of the
// integration registry (by the API's id) over the REST client, with basic
// or bearer authentication, and one log entry per attempt. Its own
// database connection (the host's parameters, connected on first use)
// reads the registry and writes the log, every statement committed by
// itself. Nothing it does raises: errors come back as the error object.
#include <string>

#include <nlohmann/json.hpp>

#include "vcl/Forms.h"

namespace db {
class TDatabase;
}
namespace net {
class TRESTClient;
class TRESTRequest;
class TRESTResponse;
class THTTPBasicAuthenticator;
class TOAuth2Authenticator;
}  // namespace net

namespace QuivelorCheckout_API_Conn {

enum class TAutenticacao { BASIC, OAUTH2 };

class TQuivelorCheckoutConn : public vcl::TDataModule {
    VCL_CLASS(TQuivelorCheckoutConn, vcl::TDataModule)
public:
    explicit TQuivelorCheckoutConn(rtl::TComponent* AOwner);
    ~TQuivelorCheckoutConn() override;

    db::TDatabase* FDConnection = nullptr;
    net::TRESTClient* RESTClient = nullptr;
    net::TRESTRequest* RESTRequest = nullptr;
    net::TRESTResponse* RESTResponse = nullptr;
    net::THTTPBasicAuthenticator* HTTPBasicAuthenticator = nullptr;
    net::TOAuth2Authenticator* OAuth2Authenticator = nullptr;

    // Connects with the host's server, user and password; without the
    // host's connection: "Não foi possível conectar ao banco de dados.".
    void FDConnectionBeforeConnect();
    void FDConnectionAfterConnect(db::TDatabase& Sender);
    // The connection's name, connected first.
    const std::string& Banco();

    bool RecursoHabilitado(const std::string& AIdAPI, const std::string& ANomeRecurso);
    std::string RetornaNomeServico(const std::string& AIdAPI, const std::string& ANomeRecurso);
    static std::string RetornaOperacao(const std::string& AOperacao);
    static nlohmann::ordered_json RetornaHeadJson(const std::string& ADocumento, const std::string& AOperacao,
                                                  const std::string& Aid_integracao);

    // Sends AJson to AServico (+ "/" + AParametro when given) of the API
    // AIdAPI with the method of the letter AOperacao (I POST, U PUT, G GET,
    // D DELETE, other PATCH); AJsonRetorno and AStatusCode take the answer.
    // The attempt is logged under ARecurso, AMetodoLog and Aid_integracao.
    // "OK", or the error object's text. With AVerificaVigencia and not
    // ADataVigente an empty 404 is the expired-payment answer.
    std::string RequestJson(const std::string& AIdAPI, const std::string& AOperacao, const std::string& AServico,
                            const std::string& ARecurso, const std::string& Aid_integracao,
                            const nlohmann::ordered_json& AJson, const std::string& AParametro, int& AStatusCode,
                            std::string& AJsonRetorno, const std::string& AMetodoLog, TAutenticacao AAutenticacao,
                            bool AVerificaVigencia, bool ADataVigente);

    // The answer of a payment link whose pre-authorisation lapsed (status
    // "EXPIRED"), stamped with the workstation's time.
    static std::string RespostaPagamentoExpirado();

private:
    static std::string RetornaErroJson(const std::string& AMensagem);
    // Never lets an error out.
    void GravaLogIntegracao(const std::string& AIdAPI, const std::string& ARecurso, const std::string& AMetodo,
                            int AStatusCode, const std::string& AChave, const std::string& AEnvio,
                            const std::string& ARetorno);
};

}  // namespace QuivelorCheckout_API_Conn
