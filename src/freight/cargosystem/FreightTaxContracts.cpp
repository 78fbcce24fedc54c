#include "freight/cargosystem/FreightTaxContracts.h"

#include "freight/cargosystem/Catalogue.h"
#include "freight/cargosystem/Contracts.h"

namespace cargosystem {

NET_REMOTABLE_IMPL(FreteValor, CARGOSYSTEM_FreteValor)
NET_REMOTABLE_IMPL(ComponenteAdicional, CARGOSYSTEM_ComponenteAdicional)
NET_REMOTABLE_IMPL(Componente, CARGOSYSTEM_Componente)
NET_REMOTABLE_IMPL(ICMS, CARGOSYSTEM_ICMS)
NET_REMOTABLE_IMPL(ISS, CARGOSYSTEM_ISS)
NET_REMOTABLE_IMPL(FreteRota, CARGOSYSTEM_FreteRota)

const Catalogue& FreightTaxCatalogue() {
    static const Catalogue catalogue{
        {
            {&FreteValor::ClassInfo, "Dominio.ObjetosDeValor.Embarcador.Frete", "FreteValor", ServiceLoads | ServiceNFe | ServiceCTe, {{"ComponentesAdicionais", "ComponenteAdicional"}}},
            {&ComponenteAdicional::ClassInfo, "Dominio.ObjetosDeValor.Embarcador.Frete", "ComponenteAdicional", ServiceLoads | ServiceNFe | ServiceCTe, {}},
            {&Componente::ClassInfo, "Dominio.ObjetosDeValor.Embarcador.Frete", "Componente", ServiceLoads | ServiceNFe | ServiceCTe, {}},
            {&ICMS::ClassInfo, "Dominio.ObjetosDeValor.Embarcador.ICMS", "ICMS", ServiceLoads | ServiceNFe | ServiceCTe, {}},
            {&ISS::ClassInfo, "Dominio.ObjetosDeValor.Embarcador.ISS", "ISS", ServiceLoads | ServiceNFe | ServiceCTe, {}},
            {&FreteRota::ClassInfo, "Dominio.ObjetosDeValor.Embarcador.Frete", "FreteRota", ServiceLoads, {}},
        },
        {
            {&ListOf<net::Owned<cargosystem::ComponenteAdicional>>, "Dominio.ObjetosDeValor.Embarcador.Frete", "ArrayOfComponenteAdicional", ServiceLoads | ServiceNFe | ServiceCTe},
        }};
    return catalogue;
}

}  // namespace cargosystem
