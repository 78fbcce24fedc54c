#pragma once
// The traceability service's own SOAP interface: one operation, `xml`,
// taking the message, the company code and the password and answering a
// text. Declared and registered; the module sends through the client
// library instead.
#include <memory>
#include <string>

#include "net/Remotable.h"
#include "net/SOAPHTTPClient.h"

namespace LeitorCarnes {

class LeitorCarnesWS {
public:
    virtual ~LeitorCarnesWS() = default;
    static const net::InterfaceTypeInfo& InterfaceInfo();
    virtual std::string xml(const std::string& xml, const std::string& codigoEmpresa, const std::string& senha) = 0;
};

// The service's target namespace, its maker's own address: an installation
// setting (FAT_SAFE_TRACE_NAMESPACE, or "Namespace" of section "SafeTrace"
// in Faturamento.ini).
std::string Namespace();

// The interface in the SOAP registry (once; also at load).
void Registra();

}  // namespace LeitorCarnes
