#pragma once
// The tax services' side of the XML: the documents of a signed batch, the
// authorised document with its protocol (nfeProc, cteProc, mdfeProc), the
// event with its registration (procEvento*), the number voiding with its
// answer and the taxpayer registry's answer. Each is built by the published
// layouts and validated against its official schema before it is kept.
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "Internal.h"

namespace manager {

struct TDocumentoAssinado {
    std::string chave, numero, serie, modelo, tpEmis, cnpjEmitente, dhEmi, idLote;
    std::string xml;     // the document alone (NFe, CTe, MDFe), signed
    std::string digVal;  // the digest its signature carries
};
// The documents of a signed batch (enviNFe, enviMDFe) or of one document.
std::vector<TDocumentoAssinado> DocumentosAssinados(TTipo tipo, const std::string& xml);

struct TProtocolo {
    std::string tpAmb, chave, dhRecbto, nProt, digVal, cStat, xMotivo;
};
std::string ProcDocumento(TTipo tipo, const std::string& documento, const TProtocolo& p, const std::string& esquemas);

struct TRegistroEvento {
    std::string tpAmb, cStat, xMotivo, xEvento, dhRegEvento, nProt;
};
// eventoAssinado is an envEvento batch (NF-e) or one event (CT-e, MDF-e).
std::string ProcEvento(TTipo tipo, const std::string& eventoAssinado, const TRegistroEvento& r,
                       const std::string& esquemas);

// The NF-e number voiding (inutNFe) with its answer: ProcInutNFe.
std::string ProcInutilizacao(const std::string& inutAssinado, const std::string& tpAmb, const std::string& dhRecbto,
                             const std::string& nProt, const std::string& esquemas);

// retConsCad of the registrations found (each a JSON object of the
// settings' "cadastro"); 111 for one, 112 for several, 259 for none.
std::string RetornoCadastro(const std::string& cnpj, const std::string& uf, const std::vector<nlohmann::json>& cadastros,
                            const std::string& dhCons, const std::string& esquemas);

}  // namespace manager
