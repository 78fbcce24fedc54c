#include "freight/cargosystem/PeoplePlaceContracts.h"

#include "freight/cargosystem/Catalogue.h"
#include "freight/cargosystem/Contracts.h"

namespace cargosystem {

NET_REMOTABLE_IMPL(Pessoa, CARGOSYSTEM_Pessoa)

const Catalogue& PeoplePlaceCatalogue() {
    static const Catalogue catalogue{
        {
            {&Pessoa::ClassInfo, "Dominio.ObjetosDeValor.Embarcador.Pessoas", "Pessoa", ServiceLoads | ServiceNFe | ServiceCTe | ServiceMDFe, {}},
        },
        {}};
    return catalogue;
}

}  // namespace cargosystem
