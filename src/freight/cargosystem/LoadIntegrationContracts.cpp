#include "freight/cargosystem/LoadIntegrationContracts.h"

#include "freight/cargosystem/Catalogue.h"
#include "freight/cargosystem/Contracts.h"

namespace cargosystem {

NET_REMOTABLE_IMPL(CargaIntegracao, CARGOSYSTEM_CargaIntegracao)
NET_REMOTABLE_IMPL(Protocolos, CARGOSYSTEM_Protocolos)
NET_REMOTABLE_IMPL(CargaSituacao, CARGOSYSTEM_CargaSituacao)
NET_REMOTABLE_IMPL(CargaCancelamento, CARGOSYSTEM_CargaCancelamento)

const Catalogue& LoadIntegrationCatalogue() {
    static const Catalogue catalogue{
        {
            {&CargaIntegracao::ClassInfo, "Dominio.ObjetosDeValor.WebService.Carga", "CargaIntegracao", ServiceLoads, {}},
            {&Protocolos::ClassInfo, "Dominio.ObjetosDeValor.WebService.Carga", "Protocolos", ServiceLoads | ServiceNFe | ServiceCTe, {}},
            {&CargaSituacao::ClassInfo, "Dominio.ObjetosDeValor.WebService.Carga", "CargaSituacao", ServiceLoads, {}},
            {&CargaCancelamento::ClassInfo, "Dominio.ObjetosDeValor.WebService.Carga", "CargaCancelamento", ServiceLoads, {}},
        },
        {}};
    return catalogue;
}

}  // namespace cargosystem
