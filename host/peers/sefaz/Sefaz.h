#pragma once
// fat-sefaz: the state tax services (SEFAZ), their virtual contingency
// services and the national environment, as the fiscal-document components
// speak to them: SOAP 1.2 web services of NF-e 4.00, NFC-e, CT-e 4.00 and
// MDF-e 3.00 over HTTPS, with the company's certificate asked for at the
// handshake.
//
// One listener, "ws" (HTTPS, the client certificate required). Each service
// of each authoriser lives at
//     /ws/<document>/<authoriser>/<environment>/<service>
// document NFe, NFCe, CTe or MDFe; authoriser a state (SP, MG...), SVRS,
// SVAN, SVC-AN, SVC-RS, SVC-SP or AN (the national environment);
// environment producao or homologacao; service the servers file's name
// (NFeAutorizacao, CTeRecepcaoSinc...). ServersFile() writes the file that
// points the components here.
//
// Every message is checked against the official schema and every document
// and event against its signature, the signer's CNPJ-Base and its access
// key; the answers are the services' own (codes and texts of the layouts)
// and validate against their schemas. What was authorised, cancelled,
// closed, voided or manifested stays in the peer's database, so a later
// query or a resolve sees it.
//
// Settings: tls {certificate, key, client_ca, client_certificate}, esquemas
// (folder of the official schemas, holding nfe_4.00, cte_4.00, mdfe_3.00),
// confiaveis (PEM file of the authorities whose certificates may sign
// documents; tls.client_ca when absent), polls_processamento (receipt
// queries answered "105" before the batch is processed; 0), consultas_cte_processamento
// (CT-e status queries answered "105", the CT-e still being processed; 0), prazo_cancelamento
// {NFe, CTe, MDFe} (hours; 24, 168, 24), cadastro [{cnpj, uf, ie, nome,
// fantasia, situacao, regime, cnae, logradouro, numero, bairro, cmun,
// municipio, cep}] (the taxpayer registry), recebidos [{tipo, arquivo,
// ambiente?, cancelado?}] (documents of other issuers kept at start as
// /_peer/recebido keeps them, cancelled by their issuer with cancelado; a
// key already kept stays as it is), servers_file (written at start),
// control_token.
//
// Control routes (with control_token): POST /_peer/paralisar
// {"autorizador", "cstat"} (108 or 109; 107 runs again), /_peer/envelhecer
// {"chave", "horas"}, /_peer/processamento {"polls", "consultas_cte"?}, /_peer/restricao
// {"cnpj", "cstat"} (NF-e to that recipient denied with a denial code, 110 or
// 301-303, rejected with another code; 0 lifts it), /_peer/recusa {"tipo",
// "cstat"} (RecusarDocumentos), /_peer/recebido {"tipo", "xml", "ambiente"?}
// (an NF-e or CT-e another issuer authorised, kept as authorised for the
// distribution, the events and the status query; answers {"chave"}),
// /_peer/cancelar {"chave"} (a kept authorised document cancelled by its
// issuer: the status query answers 101, the summary cSitNFe 3).
#include <map>
#include <string>

#include "../lib/Service.h"

namespace sefaz {

class Sefaz : public peer::Service {
public:
    Sefaz(const peer::Settings& settings, const std::string& dbPath);
    // The listeners stop before the handlers' object goes.
    ~Sefaz() override { Stop(); }

    std::string Base() const { return Url("ws"); }
    // The components' servers file: every state, environment and
    // contingency service of every document at this peer.
    std::string ServersFile() const;
    // Writes ServersFile() to the setting servers_file, when there is one.
    void Started() override;

    // The services of an authoriser stop (108 paralysed for a short time,
    // 109 without forecast: the status says so, the other services answer
    // HTTP 503) or run again (107).
    void Paralisar(const std::string& autorizador, int cStat);
    // Moves a document's authorisation `horas` into the past (deadlines).
    void Envelhecer(const std::string& chave, int horas);
    // NF-e to the recipient `cnpj` (CT-e to that taker) answered with
    // `cStat`: a denial code (110, 301, 302, 303) denies their use, kept with
    // its protocol and that code for the status query; any other code
    // rejects them; 0 lifts the restriction.
    void Restringir(const std::string& cnpj, int cStat);
    // EPEC events answered `cStat` (a rejection) instead of registered; 0
    // registers them again.
    void RecusarEpec(int cStat);
    // Documents of `tipo` (NFe, CTe, MDFe) that pass the checks answered
    // `cStat` (a rejection) instead of authorised, one already kept still a
    // duplicate; 0 authorises them again.
    void RecusarDocumentos(const std::string& tipo, int cStat);
    // Receipt queries of new batches answered "105" before "104".
    void SetPollsProcessamento(int polls);
    // The next `consultas` CT-e status queries answered "105", as while the
    // service is still processing the CT-e.
    void SetConsultasCTeProcessamento(int consultas);
    // A registration of the taxpayer registry.
    void Cadastrar(const nlohmann::json& contribuinte);
    // An NF-e or CT-e (the NFe or CTe element, signed by its issuer or not)
    // kept as authorised in the environment given ("1" or "2"), as if its
    // issuer had sent it: its recipient (an NF-e) or each party (a CT-e) finds
    // it in the distribution. Returns its key; raises for another kind, a
    // document without a valid key or a key already kept.
    std::string Receber(const std::string& tipo, const std::string& documento, const std::string& ambiente = "2");
    // An authorised document cancelled by its issuer; raises for a key not
    // kept or not authorised.
    void Cancelar(const std::string& chave);

protected:
    void Error(httplib::Response& res, int status, const std::string& message) override;

private:
    struct Pedido;
    void Atender(const httplib::Request& req, httplib::Response& res);
    std::string Despachar(Pedido& p);
    std::string Autorizacao(Pedido& p);
    std::string RetAutorizacao(Pedido& p);
    std::string ConsultaNFe(Pedido& p);
    std::string Status(Pedido& p);
    std::string Inutilizacao(Pedido& p);
    std::string EventoNFe(Pedido& p);
    std::string Cadastro(Pedido& p);
    std::string DistribuicaoNFe(Pedido& p);
    std::string AutorizacaoCTe(Pedido& p);
    std::string ConsultaCTe(Pedido& p);
    std::string EventoCTe(Pedido& p);
    std::string DistribuicaoCTe(Pedido& p);
    std::string AutorizacaoMDFe(Pedido& p);
    std::string ConsultaMDFe(Pedido& p);
    std::string EventoMDFe(Pedido& p);
    // The protocol of one document (NFe, CTe, MDFe): its checks, and the
    // authorisation stored when they pass.
    std::string Protocolar(Pedido& p, const std::string& documento, const char* tipo);
    struct Guardado {
        std::string chave, nProt, digVal;
    };
    // Keeps an accepted document (denied with `denegada` when not 0).
    Guardado Guardar(const std::string& tipo, const std::string& tpAmb, const std::string& autorizador,
                     const std::string& documento, const std::string& dhRecbto, int denegada);
    std::string NovoNumero(const std::string& serie, int digitos);
    std::string NovoProtocolo(const std::string& servico, const std::string& cUF, const std::string& dh);
    std::string Esquema(const char* pasta, const char* arquivo) const;
    int polls_ = 0;
    int recusaEpec_ = 0;
    std::map<std::string, int> recusaDocumentos_;
    int consultasCTeProcessamento_ = 0;
};

}  // namespace sefaz
