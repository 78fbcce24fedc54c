#include "integrations/U_RoterizacaoVisilogWS.h"

#include <string>

#include "net/Registry.h"

const net::InterfaceTypeInfo& VisiLog_Rotas_PRO_WSSoap::InterfaceInfo() {
    // No proxy: nothing in the module calls the planner.
    static const net::InterfaceTypeInfo info{
        "VisiLog_Rotas_PRO_WSSoap",
        {{"getRotas", {"SeacAut", "Lote", "status", "codRota", "date"}},
         {"deletePedidosLote", {"SeacAut", "Lote", "Justificativa"}},
         {"getRotasPer", {"SeacAut", "Lote", "status", "codRota", "dateI", "dateF"}}},
        nullptr};
    return info;
}

namespace U_RoterizacaoVisilogWS {

namespace {
bool Registra() {
    auto& inv = net::InvRegistry();
    const auto& i = VisiLog_Rotas_PRO_WSSoap::InterfaceInfo();
    inv.RegisterInterface(i, kNamespace, "utf-8");
    inv.RegisterDefaultSOAPAction(i, std::string(kNamespace) + "%operationName%");
    inv.RegisterInvokeOptions(i, net::ioDocument);
    return true;
}
}  // namespace

const bool Registrado = Registra();

}  // namespace U_RoterizacaoVisilogWS
