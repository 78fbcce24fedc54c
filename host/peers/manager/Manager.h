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
// Settings:
//   grupos [{nome, usuarios [{usuario, senha}],
//            empresas [{cnpj, uf, cidade, certificado (PKCS#12), senha_certificado,
//                       numeracao_automatica [kinds whose numbers the server gives]}]}]
//   esquemas          folder of the official schemas (nfe_4.00, cte_4.00, mdfe_3.00)
//   ambiente          1 production, 2 homologation (default)
//   delimitador       field separator of the answers (default "|")
//   fuso              offset of the times in the XML ("-03:00"; default the machine's)
//   url_publica       base of the addresses handed out (default the listener's)
//   nfce {url_qrcode, url_consulta}   the state's addresses for the NFC-e QR code
//   cadastro [{cnpj, uf, ie, xNome, xFant, cSit, xRegApur, CNAE, xLgr, nro, xCpl,
//              xBairro, cMun, xMun, CEP}]   the taxpayer registry
//   control_token     enables the control routes
#include <memory>
#include <string>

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
    // The town hall accepts RPS without handing their NFS-e key back.
    void SetPrefeituraSemChave(bool semChave);

protected:
    void Error(httplib::Response& res, int status, const std::string& message) override;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace manager
