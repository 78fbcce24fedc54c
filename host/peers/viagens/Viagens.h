#pragma once
// fat-viagens: the trip-monitoring providers' REST services as the
// trip-monitoring screen speaks to them.
//
// Listener "pathfind" (HTTP, JSON):
//   POST <any path ending in "authenticate"> {operationCode, userCode, uuid}
//        checked against the settings: {"token"}; 401 {"message"} otherwise.
//   Every other route needs a bearer token the peer gave out (401 otherwise):
//   POST /routes/loading                 [{idRoute, pois}]: 200 {"idRoute"}
//   POST /routes/<id>/release            {}: 202 {"status": "REQUESTED"}
//   GET  /routes/<id>/release            {"status": "NONE" | "REQUESTED" | "DONE"}
//   POST /routes/<id>/revert             {}: 200 {"status": "REVERTED"}
//   (a revert of a route without a release answers {"status": "NONE"}).
// Listener "trafegus" (HTTP, JSON): every request needs basic
// authentication with trafegus.usuario/trafegus.senha and the header
// "X-App-Trafegus" equal to trafegus.app (401 otherwise).
//   GET  .../<kind>/<key>   kind veiculos, motoristas, ajudantes or
//        transportadores: {"codigo"} of the record kept under that key,
//        {"mensagem"} without it when none (a 404 only for an unknown
//        path or by a failure switch)
//   POST .../<kind>         {"veiculo"|"motorista"|"ajudante"|
//        "transportador": [{...}]}: the record kept under its plate or tax
//        number, answered {"codigo_veiculo"|"codigo_motorista"|
//        "codigo_embarcador"|"codigo_transportador"}, or {"error": [...]}
//        when a refusal was set for the kind
//   POST .../viagens        {"viagem": [{...}]}: the trip kept,
//        {"cod_viagem"}; without a trip {"error": [...]}
//   PUT  .../viagens/<cod>/status  {"status_viagem": {"id_novo_status"}}:
//        201 (1 activates, 2 cancels), 404 for an unknown trip
// Listener "apisul" (SOAP 1.1 document/literal, the cargo-risk service
// ISMP at any path): the SOAP action must be "http://tempuri.org/ISMP/" +
// the operation and the int "token" equal apisul.token (else TransacaoOk
// false with the message 401 "Token inválido").
//   InsereSMP   keeps the SMP (numbers from 4512, the current year, status
//               "Em processamento"), answers NumeroSMP, AnoSMP, IdSMP and
//               one success message
//   BuscaSMP    the SMP's Status; CancelaSMP SMPCancelada true (status
//               "Cancelada"); an unknown SMP TransacaoOk false
//   the other nine operations TransacaoOk false
// Listener "ravex" (HTTP, JSON; every answer {"success", "data"}):
//   POST <any path ending in "token"> multipart form username/password/
//        grant_type "password": {"access_token", "token_type": "bearer"}.
//   Every other route needs a bearer token the peer gave out (401 otherwise).
//   Created records answer {"success": true, "data": <new id>} (a number,
//   or text for some kinds after IdsTexto); a lookup finds
//   {"success": true, "data": {"id"}} or {"success": false}.
//   GET  .../viagensfaturadas/identificador/<identificador>
//   POST .../viagensfaturadas                       {identificador, ...}
//   GET  .../viagensfaturadas/<v>/entregas/pontoreferencia/<ponto>
//   POST .../viagensfaturadas/<v>/entregas          {pontoReferenciaId, ...}
//   POST .../viagensfaturadas/<v>/entregas/<e>/notasfiscais   {numero, serie}
//   POST .../entregas/<e>/notasfiscais/<n>/itens    {referenciaItem, ...}
//        (a trip, delivery or invoice that does not exist answers
//        {"success": false})
//   PUT  .../viagensfaturadas/<v>/cancelar          {"motivoId": number}
//   POST .../tiposveiculo  {nome, ...};  POST .../veiculos  {placa, ...};
//   PUT  .../veiculos/<id>
//   POST .../gruposreferencia {nome}; GET .../estados/Brasil/<sigla> (the
//        27 states); GET .../estados/<estado>/cidades/<nome> (any name of a
//        known state); GET .../pontosreferencia/codigo/<codigo> ("data" null
//        when absent); POST .../pontosreferencia {codigo, cidadeId, ...};
//        POST .../produtos {codigo}; POST .../pedidos {numero};
//        POST .../pedidos/<pedido>/itens {produtoId}
//   GET  .../rotas?pDataInicial=&pDataFinal= the routes planned inside the
//        window [{id, distanciaAjustadaemMetros, veiculo: {Placa}}];
//   GET  .../rotas/<id>/itens  [{sequencia, pedido: {numero}}]
//   PUT  .../roteirizacoes/<id>/cancelar, .../roteirizacoes/<id>/pedidos/
//        cancelar  {}: kept as cancelarrota / cancelarpedidos records
//   GET  .../transportadoras/cnpj/<cnpj>: {"success": true, "data": [{"id",
//        "cnpj"}]}, 404 {"success": false} unless registered by
//        /_peer/transportadora.
//
// Settings:
//   pathfind.operation_code, pathfind.usuario, pathfind.senha   (required)
//   ravex.usuario, ravex.senha                                   (required)
//   control_token    enables the control routes
//
// Control routes (with control_token), besides /_peer/fail:
//   POST /_peer/liberar {idRoute}   a requested release becomes "DONE"
//   POST /_peer/resposta {trecho, status_http, corpo}
//        the next request whose path contains `trecho` gets this answer
//        as it stands (a release answered 200, a revert in plain text)
//   POST /_peer/recusar {recurso, erro}
//        the next inclusion of that kind (veiculos, motoristas, ...)
//        answers {"error": [erro]}; for Ravex {recurso, data} (recurso
//        viagensfaturadas, entregas, notasfiscais, itens, cancelar,
//        tiposveiculo, veiculos, cancelarrota, cancelarpedidos,
//        gruposreferencia, pontosreferencia, produtos, pedidos, itenspedido):
//        {"success": false, "data": data}
//   POST /_peer/transportadora {cnpj}   a carrier Ravex knows
//   POST /_peer/rota {placa, distancia_m, pedidos, planejada?}   a route planned
//   GET  /_peer/requisicoes         what was received, oldest first
//   POST /_peer/smp {numero, ano, status}   the SMP's status at the provider
//   POST /_peer/apisul {recusar | aviso | sem_sucesso | nao_cancelar}
//        "recusar": the next InsereSMP/BuscaSMP/CancelaSMP answers
//        TransacaoOk false with that message (422); "aviso": every
//        InsereSMP adds that warning; "sem_sucesso" "true": InsereSMP
//        without success messages; "nao_cancelar" "true": CancelaSMP
//        answers SMPCancelada false
#include <string>
#include <vector>

#include "../lib/Service.h"

namespace viagens {

class Viagens : public peer::Service {
public:
    Viagens(const peer::Settings& settings, const std::string& dbPath);

    // The monitoring centre grants a requested release: false when the
    // route has none pending.
    bool Liberar(const std::string& idRoute);
    // The release state of a route: "NONE", "REQUESTED" or "DONE".
    std::string Liberacao(const std::string& idRoute);
    // The next inclusion of that kind answers {"error": [erro]}.
    void Recusar(const std::string& recurso, const std::string& erro);
    // The Trafegus code kept for a record of that kind and key, 0 for none.
    long long CodigoTrafegus(const std::string& tipo, const std::string& chave);
    // A trip as received (its body) and its status (0 scheduled, 1 active,
    // 2 cancelled); an empty body for an unknown code.
    struct Viagem {
        std::string Corpo;
        int Status = 0;
    };
    Viagem ViagemTrafegus(const std::string& codigo);
    // The next request whose path contains `trecho` answers this instead.
    void SetResposta(const std::string& trecho, int statusHttp, const std::string& corpo);
    // The Ravex records of one kind (viagem, entrega, nota, item, tipo,
    // veiculo, grupo, estado, cidade, ponto, produto, pedido, itempedido),
    // oldest first.
    struct RegistroRavex {
        std::string Id, Pai, Chave, Corpo;
        bool Cancelado = false;
    };
    std::vector<RegistroRavex> Ravex(const std::string& tipo);
    // From now on the records the ERP keeps by a text id (groups, states,
    // cities, reference points, products, orders and their items, vehicle
    // types, vehicles and carriers) get ids of the form prefixo + number,
    // answered as JSON strings; the others stay numbers. Empty: numbers.
    void IdsTexto(const std::string& prefixo);
    // A route the planner made ({placa, distancia_m, pedidos: [numero or
    // {sequencia, pedido: {numero}}], planejada?}; planned now unless
    // "planejada" says when, in the module's window form): its id.
    std::string PlanejaRota(nlohmann::json rota);
    // A carrier Ravex answers for: its id.
    std::string RegistraTransportadora(const std::string& cnpj);
    struct Requisicao {
        std::string Listener, Metodo, Caminho, Autorizacao /* "Basic", "Bearer" or "" */, Corpo, ContentType,
            AppTrafegus;
    };
    std::vector<Requisicao> Requisicoes();

    // ApisulLog: an SMP as kept (number 0 when unknown) and its status set.
    struct SMP {
        int Numero = 0, Ano = 0;
        std::string Status, Corpo;
    };
    SMP SMPApisul(int numero);
    bool SetStatusSMP(int numero, int ano, const std::string& status);
    void SetOpcaoApisul(const std::string& nome, const std::string& valor);

protected:
    void Error(httplib::Response& res, int status, const std::string& message) override;

private:
    void Guarda(const std::string& listener, const httplib::Request& req);
    bool Preparada(const httplib::Request& req, httplib::Response& res);
    bool Portador(const httplib::Request& req, httplib::Response& res);
    std::string EmiteToken();
    void PathFind(const httplib::Request& req, httplib::Response& res);
    void RavexRota(const httplib::Request& req, httplib::Response& res);
    void Trafegus(const httplib::Request& req, httplib::Response& res);
    std::string basicaTrafegus_;
    // ApisulLog (Apisul.cpp).
    void MontaApisul();
    void Apisul(const httplib::Request& req, httplib::Response& res);
    std::string OpcaoApisul(const std::string& nome);
    // Ravex ids as handed out, and the record number behind one.
    std::string IdRavex(const std::string& tipo, long long numero);
    std::string NumeroRavex(const std::string& id);
    std::string prefixoId_;
};

}  // namespace viagens
