#pragma once
// The data-provider operations every SOAP service of the ERP's makers
// declares ahead of its own (the module calls none of them), and the proxy
// part that speaks them. A service's interface derives from
// IAppServerSOAP and its proxy from TAppServerProxy<its interface>.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "net/Registry.h"
#include "net/SOAPHTTPClient.h"
#include "rtl/Variant.h"

namespace integrations {

class IAppServerSOAP {
public:
    virtual ~IAppServerSOAP() = default;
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
};

// The seven operations with their parameters, in the interfaces' order,
// followed by the service's own.
inline std::vector<net::InterfaceTypeInfo::Method> OperacoesAppServer(std::vector<net::InterfaceTypeInfo::Method> proprias) {
    std::vector<net::InterfaceTypeInfo::Method> m{
        {"AS_ApplyUpdates", {"ProviderName", "Delta", "MaxErrors", "OwnerData", "ErrorCount"}},
        {"AS_GetRecords", {"ProviderName", "Count", "Options", "CommandText", "Params", "OwnerData", "RecsOut"}},
        {"AS_DataRequest", {"ProviderName", "Data"}},
        {"AS_GetProviderNames", {}},
        {"AS_GetParams", {"ProviderName", "OwnerData"}},
        {"AS_RowRequest", {"ProviderName", "Row", "RequestType", "OwnerData"}},
        {"AS_Execute", {"ProviderName", "CommandText", "Params", "OwnerData"}}};
    m.insert(m.end(), proprias.begin(), proprias.end());
    return m;
}

// The client of a service at `endereco`: the WSDL document with its service
// and port under UseWSDL, else the SOAP endpoint; over HTTPRIO when given.
inline std::shared_ptr<net::THTTPRIO> ClienteServico(bool UseWSDL, const std::string& endereco,
                                                     std::shared_ptr<net::THTTPRIO> HTTPRIO, const char* servico,
                                                     const char* porta) {
    auto rio = HTTPRIO ? std::move(HTTPRIO) : net::THTTPRIO::Create();
    if (UseWSDL) {
        rio->SetWSDLLocation(endereco);
        rio->SetService(servico);
        rio->SetPort(porta);
    } else {
        rio->SetURL(endereco);
    }
    return rio;
}

template <class I>
class TAppServerProxy : public I, public net::TRioProxy {
public:
    using TRioProxy::TRioProxy;
    using V = rtl::Variant;
    V AS_ApplyUpdates(const std::string& ProviderName, const V& Delta, int32_t MaxErrors, const V& OwnerData,
                      int32_t ErrorCount) override {
        return CallValue<V>("AS_ApplyUpdates", {net::Arg(ProviderName), net::Arg(Delta), net::Arg(MaxErrors),
                                                net::Arg(OwnerData), net::Arg(ErrorCount)});
    }
    V AS_GetRecords(const std::string& ProviderName, int32_t Count, int32_t Options, const std::string& CommandText,
                    const V& Params, const V& OwnerData, int32_t RecsOut) override {
        return CallValue<V>("AS_GetRecords", {net::Arg(ProviderName), net::Arg(Count), net::Arg(Options),
                                              net::Arg(CommandText), net::Arg(Params), net::Arg(OwnerData),
                                              net::Arg(RecsOut)});
    }
    V AS_DataRequest(const std::string& ProviderName, const V& Data) override {
        return CallValue<V>("AS_DataRequest", {net::Arg(ProviderName), net::Arg(Data)});
    }
    V AS_GetProviderNames() override { return CallValue<V>("AS_GetProviderNames", {}); }
    V AS_GetParams(const std::string& ProviderName, const V& OwnerData) override {
        return CallValue<V>("AS_GetParams", {net::Arg(ProviderName), net::Arg(OwnerData)});
    }
    V AS_RowRequest(const std::string& ProviderName, const V& Row, int32_t RequestType, const V& OwnerData) override {
        return CallValue<V>("AS_RowRequest",
                            {net::Arg(ProviderName), net::Arg(Row), net::Arg(RequestType), net::Arg(OwnerData)});
    }
    void AS_Execute(const std::string& ProviderName, const std::string& CommandText, const V& Params,
                    const V& OwnerData) override {
        CallVoid("AS_Execute", {net::Arg(ProviderName), net::Arg(CommandText), net::Arg(Params), net::Arg(OwnerData)});
    }
};

}  // namespace integrations
