#include "freight/cargosystem/CTeWebServiceContracts.h"

#include "freight/cargosystem/Catalogue.h"
#include "freight/cargosystem/Contracts.h"

namespace cargosystem {

NET_REMOTABLE_IMPL(CTe2, CARGOSYSTEM_CTe2)
NET_REMOTABLE_IMPL(DocumentosCTe, CARGOSYSTEM_DocumentosCTe)

const Catalogue& CTeWebServiceCatalogue() {
    static const Catalogue catalogue{
        {
            {&CTe2::ClassInfo, "Dominio.ObjetosDeValor.WebService.CTe", "CTe", ServiceLoads | ServiceCTe, {}},
            {&DocumentosCTe::ClassInfo, "Dominio.ObjetosDeValor.WebService.CTe", "DocumentosCTe", ServiceLoads | ServiceCTe, {}},
        },
        {}};
    return catalogue;
}

}  // namespace cargosystem
