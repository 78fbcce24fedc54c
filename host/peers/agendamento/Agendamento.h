#pragma once
// fat-agendamento: the delivery-scheduling service (SiviraFull), SOAP 1.1
// document/literal over HTTP.
//
// One listener, "ws", at "/sivirafull/Service.asmx"; the operation element
// in the settings' namespace:
//   Autenticar(Login, Senha)        Retorno: Id 1 "Autenticado", or Id 0
//   ImportarViagem(Login, Senha, Viagem)
//        keeps the trip (its deliveries, invoices and items) and answers
//        Id >= 1, "Viagem importada", Identificador; wrong credentials or a
//        refusal set by /_peer/recusar answer Id 0 with a message
//   CancelarViagem(Login, Senha, IdViagem, Identificador, Cnpj, Anomalia)
//        Id >= 1 "Viagem cancelada" for a kept trip, Id 0 otherwise
//   any other operation or request: a SOAP fault
//
// Settings:
//   namespace      the service's target namespace (required)
//   usuario, senha the credentials the module sends (required)
//   control_token  enables the control routes
//
// Control routes (with control_token):
//   POST /_peer/recusar {mensagem}     the next import answers Id 0 with it
//   POST /_peer/viagem {identificador} the last trip kept under it as JSON
//        ({id, cancelada, anomalia, viagem: {member: text, Entregas: [...]}}),
//        404 when none
#include <string>

#include <nlohmann/json.hpp>

#include "../lib/Service.h"

namespace agendamento {

class Agendamento : public peer::Service {
public:
    Agendamento(const peer::Settings& settings, const std::string& dbPath);

    // The last trip kept under that identifier; null when none.
    nlohmann::json Viagem(const std::string& identificador);
    void Recusar(const std::string& mensagem);

protected:
    void Error(httplib::Response& res, int status, const std::string& message) override;

private:
    void Atender(const httplib::Request& req, httplib::Response& res);
    std::string namespace_, usuario_, senha_, recusa_;
};

}  // namespace agendamento
