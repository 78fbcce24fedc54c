#pragma once
// The received-document repository of the ERP's makers (interface ISDM):
// the documents the national distribution delivered to the company, kept
// by the document-manager server. SOAP 1.1 RPC with SOAP encoding; the
// module calls only ConsultaNotasDestinadas.
#include <cstdint>
#include <memory>
#include <string>

#include "integrations/AppServerSoap.h"
#include "net/Remotable.h"
#include "net/SOAPHTTPClient.h"

namespace U_SDM {

#define U_SDM_NFeStruct(M)                       \
    M(Optional, std::string, chave, 0)           \
    M(Optional, std::string, situacao, 0)        \
    M(Optional, std::string, serie, 0)           \
    M(Optional, std::string, dtautorizacao, 0)   \
    M(Optional, std::string, dtemissao, 0)       \
    M(Optional, std::string, dtcancelamento, 0)  \
    M(Optional, std::string, docdestinatario, 0) \
    M(Optional, std::string, nomedestinatario, 0) \
    M(Optional, std::string, cnpj, 0)            \
    M(Optional, int32_t, nnf, 0)                 \
    M(Optional, int32_t, codnf, 0)               \
    M(Optional, std::string, xmldestinatario, 0) \
    M(Optional, int32_t, eventos, 0)             \
    M(Optional, std::string, email, 0)
NET_REMOTABLE(NFeStruct, U_SDM_NFeStruct)

using NFeStructArray = net::List<net::Owned<NFeStruct>>;

// {6607CE3B-B9F4-6F4A-23F9-A2B5F01AC181}
class ISDM : public integrations::IAppServerSOAP {
public:
    static const net::InterfaceTypeInfo& InterfaceInfo();

    virtual uint8_t XmlArmazenado(const std::string& grupo, const std::string& chave) = 0;
    virtual NFeStructArray ConsultaNotasDestinadas(const std::string& grupo, const std::string& cnpj,
                                                   const std::string& datainicial, const std::string& datafinal,
                                                   int32_t limit, const std::string& customwhere) = 0;
};

// The paths of the service under its host. The host is an installation
// setting (FAT_ISDM_ENDERECO, or "Endereco" of section "ISDM" in
// Faturamento.ini): no host of the makers is built in. Unset, an error
// naming the setting.
inline constexpr const char* kCaminhoSoap = "/XmlDbWS.dll/soap/ISDM";
inline constexpr const char* kCaminhoWsdl = "/XmlDbWS.dll/wsdl/ISDM";
std::string EnderecoServico();

// The interface over HTTPRIO, or over a new one when none is given. An
// empty Addr takes the service's address from the settings: the WSDL
// document (service "ISDMservice", port "ISDMPort") with UseWSDL, else the
// SOAP endpoint.
std::shared_ptr<ISDM> GetISDM(bool UseWSDL = false, const std::string& Addr = "",
                              std::shared_ptr<net::THTTPRIO> HTTPRIO = nullptr);

// The interface and its types in the SOAP registries (once; also at load).
void Registra();

}  // namespace U_SDM
