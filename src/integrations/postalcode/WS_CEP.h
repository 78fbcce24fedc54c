#pragma once
// The postal-code service of the ERP's makers: SOAP 1.1 RPC with SOAP
// encoding. The module calls ConsultaCep and ConsultaEndereco; the data
// provider's operations are declared as the service offers them.
#include <cstdint>
#include <memory>
#include <string>

#include "integrations/AppServerSoap.h"
#include "net/Remotable.h"
#include "net/SOAPHTTPClient.h"

namespace WS_CEP {

#define WS_CEP_CepStruct(M)                \
    M(Optional, std::string, cod_munic, 0) \
    M(Optional, std::string, cep, 0)       \
    M(Optional, std::string, endereco, 0)  \
    M(Optional, std::string, uf, 0)        \
    M(Optional, std::string, nome_munic, 0) \
    M(Optional, std::string, bairro, 0)
NET_REMOTABLE(CepStruct, WS_CEP_CepStruct)

using CepStructArray = net::List<net::Owned<CepStruct>>;

// {FBC15975-7967-BAC4-3087-4AD43087F34B}
class ISDMCep : public integrations::IAppServerSOAP {
public:
    static const net::InterfaceTypeInfo& InterfaceInfo();

    virtual CepStructArray ConsultaCep(const std::string& pHashAut, const std::string& cep,
                                       const std::string& pInfo) = 0;
    virtual CepStructArray ConsultaEndereco(const std::string& pHashAut, const std::string& endereco,
                                            const std::string& bairro, const std::string& nome_munic,
                                            const std::string& uf, int32_t limit, const std::string& pInfo) = 0;
};

// The paths of the service under its host; the host is an installation
// setting (FAT_CEP_ENDERECO, or "Endereco" of section "CEP" in
// Faturamento.ini); unset, an error naming the setting.
inline constexpr const char* kCaminhoSoap = "/WS/ConsultaCepWS.dll/soap/ISDMCep";
inline constexpr const char* kCaminhoWsdl = "/WS/ConsultaCepWS.dll/wsdl/ISDMCep";
std::string EnderecoServico();
// The authentication text the module sends: FAT_CEP_HASH, or "HashAut" of
// section "CEP".
std::string HashAutenticacao();

// The interface over HTTPRIO, or over a new one when none is given. An
// empty Addr takes the service's address from the settings: the WSDL
// document (service "ISDMCepservice", port "ISDMCepPort") with UseWSDL,
// else the SOAP endpoint.
std::shared_ptr<ISDMCep> GetISDMCep(bool UseWSDL = false, const std::string& Addr = "",
                                    std::shared_ptr<net::THTTPRIO> HTTPRIO = nullptr);

// The interface and its types in the SOAP registries (once; also at load).
void Registra();

}  // namespace WS_CEP
