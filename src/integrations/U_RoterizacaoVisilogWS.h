#pragma once
// The route planner's SOAP interface, registered with the SOAP runtime at
// load. The module calls none of its operations: the planner's answers
// reach the database outside the module.
#include <string>

namespace net {
struct InterfaceTypeInfo;
}

class VisiLog_Rotas_PRO_WSSoap {
public:
    virtual ~VisiLog_Rotas_PRO_WSSoap() = default;
    virtual std::string getRotas(const std::string& SeacAut, const std::string& Lote, const std::string& status,
                                 const std::string& codRota, const std::string& date) = 0;
    virtual std::string deletePedidosLote(const std::string& SeacAut, const std::string& Lote,
                                          const std::string& Justificativa) = 0;
    virtual std::string getRotasPer(const std::string& SeacAut, const std::string& Lote, const std::string& status,
                                    const std::string& codRota, const std::string& dateI, const std::string& dateF) = 0;
    static const net::InterfaceTypeInfo& InterfaceInfo();
};

namespace U_RoterizacaoVisilogWS {
// The service's default target namespace.
inline constexpr const char* kNamespace = "http://tempuri.org/";
// Set once the interface is registered; naming it links the unit.
extern const bool Registrado;
}  // namespace U_RoterizacaoVisilogWS
