#pragma once
// fat-averbacao: the insurer's endorsement web service (ATMWebSvr), SOAP 1.1
// RPC with SOAP encoding over HTTP, namespace "urn:ATMWebSvr".
//
// One listener, "ws" (HTTP), at "/index.soap" with the SOAP action
// "urn:ATMWebSvr#" + the operation's name; the body is read in the charset
// of its Content-Type. Only averbaCTe20(usuario, senha,
// codatm, xmlCTe) is served; it answers the insurer's XML as a string:
//   - a CT-e XML it can read (infCte with ide/nCT, ide/serie, emit/CNPJ):
//     <Response><AVERBADO> NUMDOC, SERIEDOC, FILIALDOC, CNPJEMISSOR and
//     PROTOCOLO (DATA dd/mm/yyyy, HORA hh:mm:ss, PROTOCOLONUMERO)
//     </AVERBADO></Response>; <TESTE> in place of <AVERBADO> in test mode;
//   - a CT-e endorsed before: <ERRO> with ERRODETALHE CODIGO "001" and the
//     first endorsement's PROTOCOLO;
//   - a cancellation (an event or answer naming chCTe): answered by a
//     protocol of its own, as an endorsement;
//   - anything else: <ERRO> with ERRODETALHE CODIGO "002" (CODIGO,
//     VALORENVIADO, VALORESPERADO, LIMITE, DESCCOMPLETA).
// A wrong user, password or client code is a SOAP fault; so is any other
// operation or request.
//
// Settings:
//   usuario, senha, codatm   the login the module must send (required)
//   teste                    true: answers in test mode
//   sem_data                 true: the protocols carry no DATA and HORA
//   control_token            enables the control routes
//
// Control routes (with control_token): POST /_peer/modo {teste, sem_data};
// POST /_peer/fail (the frame's) makes the next call a SOAP fault.
#include <string>
#include <vector>

#include "../lib/Service.h"

namespace averbacao {

class Averbacao : public peer::Service {
public:
    Averbacao(const peer::Settings& settings, const std::string& dbPath);

    void Modo(bool teste, bool semData);
    // The request bodies received, oldest first.
    std::vector<std::string> Requisicoes();
    // The xmlCTe of each averbaCTe20 call as read from the body in its HTTP
    // charset, as the insurer reads it; oldest first.
    std::vector<std::string> Documentos();

protected:
    void Error(httplib::Response& res, int status, const std::string& message) override;

private:
    void Atender(const httplib::Request& req, httplib::Response& res);
    std::string Responder(const std::string& xml);
    std::string usuario_, senha_, codatm_;
    bool teste_ = false, semData_ = false;
};

}  // namespace averbacao
