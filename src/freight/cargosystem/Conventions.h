#pragma once
// What the cargo system's four SOAP clients share: the namespaces, the
// services, the default host setting and the factory steps.
#include <memory>
#include <string>
#include <string_view>

#include "net/SOAPHTTPClient.h"

namespace cargosystem {

namespace ns {
// The standard WCF namespaces.
inline constexpr const char* DataContractBase = "http://schemas.datacontract.org/2004/07/";
inline constexpr const char* SerializationArrays = "http://schemas.microsoft.com/2003/10/Serialization/Arrays";
inline constexpr const char* DefaultService = "http://tempuri.org/";
// The XML namespace of a CLR namespace ("Dominio.Enumeradores"); a full
// namespace URI is returned as it is.
std::string Of(std::string_view clr);
}  // namespace ns

// The services that declare a contract, list type or enumeration.
enum Service : unsigned { ServiceLoads = 1, ServiceNFe = 2, ServiceCTe = 4, ServiceMDFe = 8 };

// The cargo system's host ("https://host:port"), a setting with no built-in
// value; the factories build their default addresses from it.
void SetDefaultHost(std::string host);
const std::string& DefaultHost();

struct ServiceBinding {
    const char* file;           // "Cargas.svc"
    const char* service;        // "Cargas"
    const char* port;           // "BasicHttpBinding_ICargas"
    const char* interfaceName;  // "ICargas"
};

// DefaultHost + "/SGT.WebService/" + file, with "?wsdl" for the WSDL mode.
std::string DefaultAddress(const ServiceBinding& binding, bool useWSDL);

// The factory steps that every service client follows.
template <class I>
std::shared_ptr<I> GetService(const ServiceBinding& binding, bool useWSDL, std::string addr,
                              std::shared_ptr<net::THTTPRIO> httpRio) {
    if (addr.empty()) addr = DefaultAddress(binding, useWSDL);
    // An object made here goes with the interface, or with the failure.
    if (!httpRio) httpRio = net::THTTPRIO::Create();
    std::shared_ptr<I> result = httpRio->As<I>();
    if (useWSDL) {
        httpRio->SetWSDLLocation(addr);
        httpRio->SetService(binding.service);
        httpRio->SetPort(binding.port);
    } else {
        httpRio->SetURL(addr);
    }
    return result;
}

}  // namespace cargosystem
