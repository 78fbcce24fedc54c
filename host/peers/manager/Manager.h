#pragma once
// fat-manager: the outside document-manager server as the module speaks it.
//
// One listener, "api" (plain HTTP), serves "/ManagerAPIWeb/<kind>/<operation>"
// for the kinds nfe, nfce, nfse, cte and mdfe (envia, consulta, cancela,
// inutiliza, imprime, modo, status, resolve, descarta, email, xml; encerra and
// inccond of MDF-e; exportaxml of NFS-e; conscad of NF-e; consultaoffline of
// the SAT endpoint) and "/ManagerAPIWeb/printmanager". Every request carries
// the login cookie "ManagerAPIWeb=cnpj=...&grupo=...&usuario=...&senha=...;"
// (the registry query may send basic authentication with the headers "grupo"
// and "cnpj" instead). The TX2 of NF-e, NFC-e, CT-e and MDF-e is converted,
// validated and signed with the company's certificate by the fiscal-document
// components; the peer then plays the tax service (authorisation, rejection,
// contingency) and keeps each document with its situation in its own
// database, one table per view ("TspdNFe", "TspdNFCe", "TspdCTe", "TspdMDFe",
// "TspdNFSe", "TspdCFe"). Answers are delimited text, errors
// "EXCEPTION" + delimiter + class + delimiter + message; an unknown path or a
// request that lacks what its operation needs gets HTTP 400 with a text.
// Addresses of PDFs and exports ("/ManagerAPIWeb/arquivos/<token>") are
// fetched without the cookie, as a URL download does.
//
// The synchronisation of received documents ("Documento=dfe" posted to
// nfe/envia) fetches the next batch (dfe_lote) of the company's documents of
// the national distribution into the repository and answers "138" + the
// delimiter while more remain, "137" + the delimiter when none do, "656" +
// the delimiter while the excessive-use switch is on. A second listener,
// "isdm" (plain HTTP), serves the repository service ISDM at
// "/XmlDbWS.dll/soap/ISDM" (SOAP 1.1 RPC with SOAP encoding, action
// "urn:U_SDM-ISDM#" + the operation): ConsultaNotasDestinadas(grupo, cnpj,
// datainicial, datafinal, limit, customwhere) answers the fetched documents
// of that company of the group issued in the period (dd/mm/yyyy), at most
// `limit`, as an NFeStructArray of NFeStruct (urn:U_SDM); customwhere is
// empty or " chave like '<44 digits>'", anything else a SOAP fault.
//
// Settings:
//   grupos [{nome, usuarios [{usuario, senha}],
//            empresas [{cnpj, uf, cidade, certificado (PKCS#12), senha_certificado,
//                       numeracao_automatica [kinds whose numbers the server gives]}]}]
//   esquemas          folder of the official schemas (nfe_4.00, cte_4.00, mdfe_3.00)
//   ambiente          1 production, 2 homologation (default)
//   delimitador       field separator of the answers (default "|")
//   fuso              offset of the times in the XML, their clock converted to it
//                     (default "-03:00", Brasília, whatever the machine's zone)
//   url_publica       base of the addresses handed out (default the listener's)
//   nfce {url_qrcode, url_consulta}   the state's addresses for the NFC-e QR code
//   cadastro [{cnpj, uf, ie, xNome, xFant, cSit, xRegApur, CNAE, xLgr, nro, xCpl,
//              xBairro, cMun, xMun, CEP}]   the taxpayer registry
//   destinadas [{cnpj, chave, situacao (AUTORIZADA), serie, nnf, dtemissao, dtautorizacao,
//                dtcancelamento, cnpj_emitente, xml, sincronizada}]   the distribution's documents
//   dfe_lote          documents one synchronisation fetches (default 50)
//   recebidos [{cnpj, chave, xml or arquivo}]   the XML store's documents (as /_peer/recebido)
//   sat [{caixa, serie, uf}]   the SAT equipment of each point of sale: its number as
//                     numeroCaixa_B14 carries it, the equipment's series and its issuer's
//                     state, which the CF-e key takes; another point of sale's coupon
//                     answers 06002
//   control_token     enables the control routes
#include <memory>
#include <string>
#include <vector>

#include "../lib/Service.h"

namespace manager {

class Manager : public peer::Service {
public:
    Manager(const peer::Settings& settings, const std::string& dbPath);
    ~Manager() override;

    // What happens at the tax services, for the tests and the control routes
    // (POST /_peer/modo {tipo, modo}, /_peer/paralisado {ativo},
    // /_peer/rejeitar {cstat?, motivo?}, /_peer/handle-perdido,
    // /_peer/prefeitura-sem-chave {ativo}).
    // The kind's emission mode, as "modo?Modo=" sets it (NORMAL, FSDA, EPEC ...).
    void SetModo(const std::string& tipo, const std::string& modo);
    // The tax service stopped (status 108) or working again.
    void SetParalisado(bool paralisado);
    // While on, every mode change ("modo?Modo=") answers the error form and
    // leaves the mode as it was (POST /_peer/recusar-modo {ativo}).
    void RecusarModo(bool recusar);
    // The next document sent or resolved is rejected (or denied, for the
    // denial codes 110, 205, 301, 302, 303) with this status and reason; the
    // next cancellation asked first is refused with them instead.
    void RejeitarProximo(const std::string& cstat = "233",
                         const std::string& motivo = "Rejeição: IE do destinatário não cadastrada");
    // The next look-up of a document the server holds answers that its
    // handle was not found (the server lost it).
    void PerderProximoHandle();
    // A document another issuer addressed to the company `cnpj`, answered by
    // "xml?ChaveNota=" to that company's login (POST /_peer/recebido
    // {cnpj, chave, xml}).
    void Receber(const std::string& cnpj, const std::string& chave, const std::string& xml);
    // The print asked after `depois` more good ones answers an exception
    // (POST /_peer/falhar-impressao {depois?}).
    void FalharImpressao(int depois = 0);
    // The town hall accepts RPS without handing their NFS-e key back.
    void SetPrefeituraSemChave(bool semChave);
    // A document of the national distribution addressed to `cnpj`, fetched
    // by the next synchronisation unless already fetched (POST
    // /_peer/destinada with the fields of the setting "destinadas").
    void Destinar(const nlohmann::json& documento);
    // The distribution refuses the synchronisation for excessive use (656)
    // while on (POST /_peer/consumo-indevido {ativo}).
    void SetConsumoIndevido(bool ativo);
    // How many synchronisations were asked for.
    int Sincronizacoes();
    // Method and target ("GET /ManagerAPIWeb/nfce/imprime?...") of each
    // request the API listener took, in order; the PDF downloads too.
    std::vector<std::string> Pedidos();
    // The bodies of the POST requests it took, as they came (still encoded).
    std::vector<std::string> Corpos();

protected:
    void Error(httplib::Response& res, int status, const std::string& message) override;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace manager
