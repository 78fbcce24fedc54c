#pragma once
// The tax services' web services as their WSDLs publish them (NF-e 4.00,
// CT-e 4.00, MDF-e 3.00): SOAP 1.2, document/literal, one message element
// in the body and one result element in the answer. The components post
// through this catalogue; the local tax-service peer answers by it.
#include <cstddef>
#include <string>
#include <string_view>

namespace edoc {

struct TServicoSefaz {
    const char* nome;        // key of the servers file: "NFeAutorizacao"
    const char* documento;   // "NFe" (NF-e and NFC-e), "CTe", "MDFe"
    const char* wsdl;        // the service's namespace
    const char* operacao;    // the SOAP action is wsdl + "/" + operacao
    const char* dados;       // the element that carries the message
    const char* envoltorio;  // the element around `dados` (distribution), or null
    const char* resultado;   // the answer's element that carries the answer
    bool compactado;         // the message travels as Base64 of a gzip stream
    bool cabecalho;          // a header with cUF and versaoDados (MDF-e)
    bool nacional;           // served by the national environment only
};

// The service named so, null when none.
const TServicoSefaz* ServicoSefaz(std::string_view nome);
// The service whose namespace is `wsdl`, null when none.
const TServicoSefaz* ServicoSefazPorWsdl(std::string_view wsdl);

constexpr const char* kSoap12 = "http://www.w3.org/2003/05/soap-envelope";
constexpr const char* kNsNFe = "http://www.portalfiscal.inf.br/nfe";
constexpr const char* kNsCTe = "http://www.portalfiscal.inf.br/cte";
constexpr const char* kNsMDFe = "http://www.portalfiscal.inf.br/mdfe";

// Base64 of the gzip stream of a text, and back (EServico-free helpers: a
// text that is not such a stream raises rtl::EConvertError).
// A distributed document is a few MB at most: one that inflates past these
// limits is refused as well.
inline constexpr size_t kLimiteDocumento = size_t(32) << 20;
inline constexpr size_t kRazaoDocumento = 200;
std::string CompactarBase64(std::string_view texto);
std::string DescompactarBase64(std::string_view base64);

}  // namespace edoc
