#include "freight/cargosystem/MDFeContracts.h"

#include "freight/cargosystem/Catalogue.h"
#include "freight/cargosystem/Contracts.h"

namespace cargosystem {

NET_REMOTABLE_IMPL(MDFe, CARGOSYSTEM_MDFe)
NET_REMOTABLE_IMPL(ProtocoloMDFeManual, CARGOSYSTEM_ProtocoloMDFeManual)

const Catalogue& MDFeCatalogue() {
    static const Catalogue catalogue{
        {
            {&MDFe::ClassInfo, "Dominio.ObjetosDeValor.WebService.MDFe", "MDFe", ServiceMDFe, {}},
            {&ProtocoloMDFeManual::ClassInfo, "Dominio.ObjetosDeValor.WebService.MDFe", "ProtocoloMDFeManual", ServiceMDFe, {}},
        },
        {}};
    return catalogue;
}

}  // namespace cargosystem
