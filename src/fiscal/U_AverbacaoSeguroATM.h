#pragma once
// The insurer's endorsement web service (interface ATMWebSvrPortType):
// SOAP 1.1 RPC with SOAP encoding, namespace "urn:ATMWebSvr", ISO-8859-1.
// Every operation answers the insurer's XML as text; the module calls only
// averbaCTe20.
#include <memory>
#include <string>

#include "net/Registry.h"
#include "net/SOAPHTTPClient.h"

namespace U_AverbacaoSeguroATM {

class ATMWebSvrPortType {
public:
    static const net::InterfaceTypeInfo& InterfaceInfo();
    virtual ~ATMWebSvrPortType() = default;

    virtual std::string averbaCTe(const std::string& usuario, const std::string& senha, const std::string& codatm,
                                  const std::string& xmlCTe) = 0;
    virtual std::string averbaCTe20(const std::string& usuario, const std::string& senha, const std::string& codatm,
                                    const std::string& xmlCTe) = 0;
    virtual std::string averbaNFe(const std::string& usuario, const std::string& senha, const std::string& codatm,
                                  const std::string& xmlNFe) = 0;
    virtual std::string averbaNFe20(const std::string& usuario, const std::string& senha, const std::string& codatm,
                                    const std::string& xmlNFe) = 0;
    // A manual endorsement: its fields travel as one text.
    virtual std::string averbaATM(const std::string& usuario, const std::string& senha, const std::string& codatm,
                                  const std::string& dados) = 0;
    virtual std::string listaErros(const std::string& usuario, const std::string& senha, const std::string& codatm) = 0;
    virtual std::string AddBackMail(const std::string& usuario, const std::string& senha, const std::string& codatm,
                                    const std::string& email) = 0;
};

// The SOAP endpoint and the WSDL document under the service's host.
inline constexpr const char* kCaminhoSoap = "/index.soap";
inline constexpr const char* kCaminhoWsdl = "/index.soap?wsdl/averbaCTeRequest";
// The service's host: FAT_AVERBACAO_ENDERECO, or "Endereco" of section
// "AverbacaoSeguro" in Faturamento.ini; read once per process. Unset, it
// raises an error naming the setting.
const std::string& EnderecoServico();

// The interface over HTTPRIO, or over a new one when none is given. An
// empty Addr takes the WSDL document (service "ATMWebSvr", port
// "ATMWebSvrPort") with UseWSDL, else the SOAP endpoint; with the service's
// host unset it raises an error saying so, and nothing is sent.
std::shared_ptr<ATMWebSvrPortType> GetATMWebSvrPortType(bool UseWSDL = false, const std::string& Addr = "",
                                                        std::shared_ptr<net::THTTPRIO> HTTPRIO = nullptr);

// The interface in the invokable registry (once; also at load).
void Registra();

}  // namespace U_AverbacaoSeguroATM
