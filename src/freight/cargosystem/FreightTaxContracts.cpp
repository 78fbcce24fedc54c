#include "freight/cargosystem/FreightTaxContracts.h"

#include "freight/cargosystem/Catalogue.h"
#include "freight/cargosystem/Contracts.h"

namespace cargosystem {

NET_REMOTABLE_IMPL(FreteValor, CARGOSYSTEM_FreteValor)

const Catalogue& FreightTaxCatalogue() {
    static const Catalogue catalogue{
        {
            {&FreteValor::ClassInfo, "Dominio.ObjetosDeValor.Embarcador.Frete", "FreteValor", ServiceLoads | ServiceNFe | ServiceCTe, {}},
        },
        {}};
    return catalogue;
}

}  // namespace cargosystem
