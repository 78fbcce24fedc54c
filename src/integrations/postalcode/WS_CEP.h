#pragma once
// The postal-code service of the ERP's makers: SOAP 1.1 RPC with SOAP
// encoding. The module calls ConsultaCep and ConsultaEndereco; the data
// provider's operations are declared as the service offers them.
#include <cstdint>
#include <memory>
#include <string>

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
class ISDMCep {
public:
    virtual ~ISDMCep() = default;
    static const net::InterfaceTypeInfo& InterfaceInfo();

    virtual rtl::Variant AS_ApplyUpdates(const std::string& ProviderName, const rtl::Variant& Delta, int32_t MaxErrors,
                                         const rtl::Variant& OwnerData, int32_t ErrorCount) = 0;
    virtual rtl::Variant AS_GetRecords(const std::string& ProviderName, int32_t Count, int32_t Options,
                                       const std::string& CommandText, const rtl::Variant& Params,
                                       const rtl::Variant& OwnerData, int32_t RecsOut) = 0;
    virtual rtl::Variant AS_DataRequest(const std::string& ProviderName, const rtl::Variant& Data) = 0;
    virtual rtl::Variant AS_GetProviderNames() = 0;
    virtual rtl::Variant AS_GetParams(const std::string& ProviderName, const rtl::Variant& OwnerData) = 0;
    virtual rtl::Variant AS_RowRequest(const std::string& ProviderName, const rtl::Variant& Row, int32_t RequestType,
                                       const rtl::Variant& OwnerData) = 0;
    virtual void AS_Execute(const std::string& ProviderName, const std::string& CommandText, const rtl::Variant& Params,
                            const rtl::Variant& OwnerData) = 0;
    virtual CepStructArray ConsultaCep(const std::string& pHashAut, const std::string& cep,
                                       const std::string& pInfo) = 0;
    virtual CepStructArray ConsultaEndereco(const std::string& pHashAut, const std::string& endereco,
                                            const std::string& bairro, const std::string& nome_munic,
                                            const std::string& uf, int32_t limit, const std::string& pInfo) = 0;
};

// The paths of the service under its host; the host is an installation
// setting (FAT_CEP_ENDERECO, or "Endereco" of section "CEP" in
// Faturamento.ini).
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
