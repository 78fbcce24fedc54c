#pragma once
// fat-cargas: the outside cargo system "Multi CTe" as the cargo-system
// screen speaks to it: SOAP 1.1 document/literal over HTTP.
//
// One listener, "ws" (HTTP). "Cargas.svc" (at any path prefix, so a base
// address ending in "/" still reaches it) answers:
//   AdicionarCarga       one load per NumeroCarga with its load protocol, one
//                        order protocol per NumeroPedidoEmbarcador; the load
//                        is closed by FecharCargaAutomaticamente. Products
//                        and drivers are read only in their data-contract
//                        namespaces (Embarcador.Pedido, Embarcador.Carga).
//   BuscarSituacaoCarga  the load's situation by its protocol.
//   SolicitarCancelamentoDaCarga          a reason of 20 characters or more;
//                        the request stays EmCancelamento until the control
//                        route decides (or takes the result given before).
//   ConsultarDetalhesCancelamentoDaCarga  the request's details. A granted
//                        cancellation makes the load Cancelada and its number
//                        free for a new load.
// "NFe.svc": EnviarArquivoXMLNFe (the Base64 bytes read as UTF-16LE; only
// an NF-e XML gets a token), IntegrarNotasFiscais (the token linked to the
// order protocol). Once every order of a closed load is integrated, one CT-e
// per order (cteProc 3.00, issuer the carrier, payer the sender, with a text
// PDF) and one MDF-e are issued; "CTe.svc" BuscarCTesPorCarga and
// "MDFe.svc" BuscarMDFesPorCarga page them by inicio/limite.
// Every answer is a RetornoOf (CodigoMensagem, DataRetorno, Mensagem,
// Objeto, Status). A request whose header lacks the element Token in the
// namespace "Token" carrying the configured token gets the service's
// refusal (code 401, Status false). Other operations get a SOAP fault.
//
// Settings:
//   token          the token the service authorised for the shipper (required)
//   control_token  enables the control routes
//
// Control routes (with control_token):
//   POST /_peer/situacao {protocolo, situacao}   the load's situation there
//   POST /_peer/cancelamento {protocolo, resultado, motivo_rejeicao}
//        the cancellation's outcome (Cancelada | EmCancelamento |
//        AguardandoAprovacao | CancelamentoRejeitado)
//   POST /_peer/cte {protocolo, situacao, xml}   a CT-e's situation
//        (SituacaoCTeSefaz) and/or its XML (empty: the fetch gets none)
//   POST /_peer/codigo {operacao, codigo, mensagem, times}
//        the next `times` answers of the operation carry this code and
//        message without Objeto (times -1: until set again with times 0)
#include <string>
#include <vector>

#include "../lib/Service.h"

namespace cargas {

class Cargas : public peer::Service {
public:
    Cargas(const peer::Settings& settings, const std::string& dbPath);

    void SetSituacao(int protocolo, const std::string& situacao);
    void SetCodigo(const std::string& operacao, int codigo, const std::string& mensagem, int times = 1);
    void SetSituacaoCTe(int protocolo, const std::string& situacao);
    void SetXmlCTe(int protocolo, const std::string& xml);
    struct Documento {
        int Protocolo = 0, ProtocoloPedido = 0, Numero = 0;
        std::string Chave, Situacao, XML;
    };
    std::vector<Documento> CTes(int protocoloCarga);
    // The cargo system's answer to the cancellation of a load: Cancelada,
    // EmCancelamento, AguardandoAprovacao or CancelamentoRejeitado. Given
    // before the request, the request gets it at once.
    void SetCancelamento(int protocolo, const std::string& resultado, const std::string& motivoRejeicao = "");

    // What the service saw, for the tests: the requests of an operation in
    // their order (path and body) and the load as it stands.
    struct Requisicao {
        std::string Caminho, Corpo;
    };
    std::vector<Requisicao> Requisicoes(const std::string& operacao);
    struct Carga {
        bool Existe = false;
        int Protocolo = 0;
        bool Fechada = false;
        int Pedidos = 0;
        std::string Situacao;
    };
    Carga CargaDe(const std::string& numeroCarga);

protected:
    void Error(httplib::Response& res, int status, const std::string& message) override;

private:
    void Atender(const httplib::Request& req, httplib::Response& res);
    void AplicaCancelamento(int protocolo);
    void EmiteDocumentos(const std::string& numeroCarga);
    std::string token_;
};

}  // namespace cargas
