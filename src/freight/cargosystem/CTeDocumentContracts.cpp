#include "freight/cargosystem/CTeDocumentContracts.h"

#include "freight/cargosystem/Catalogue.h"
#include "freight/cargosystem/Contracts.h"

namespace cargosystem {

NET_REMOTABLE_IMPL(CTe, CARGOSYSTEM_CTe)

const Catalogue& CTeDocumentCatalogue() {
    static const Catalogue catalogue{
        {
            {&CTe::ClassInfo, "Dominio.ObjetosDeValor.Embarcador.CTe", "CTe", ServiceLoads | ServiceCTe, {}},
        },
        {}};
    return catalogue;
}

}  // namespace cargosystem
