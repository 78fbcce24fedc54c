#include "freight/cargosystem/NFeContracts.h"

#include "freight/cargosystem/Catalogue.h"
#include "freight/cargosystem/Contracts.h"

namespace cargosystem {

NET_REMOTABLE_IMPL(CanhotoAvulso, CARGOSYSTEM_CanhotoAvulso)
NET_REMOTABLE_IMPL(CanhotoNotaFiscal, CARGOSYSTEM_CanhotoNotaFiscal)
NET_REMOTABLE_IMPL(DadosNotaFiscal, CARGOSYSTEM_DadosNotaFiscal)

const Catalogue& NFeCatalogue() {
    static const Catalogue catalogue{
        {
            {&CanhotoAvulso::ClassInfo, "Dominio.ObjetosDeValor.Embarcador.NFe", "CanhotoAvulso", ServiceNFe, {}},
            {&CanhotoNotaFiscal::ClassInfo, "Dominio.ObjetosDeValor.Embarcador.NFe", "CanhotoNotaFiscal", ServiceNFe, {}},
            {&DadosNotaFiscal::ClassInfo, "Dominio.ObjetosDeValor.WebService.NFe", "DadosNotaFiscal", ServiceNFe, {}},
        },
        {}};
    return catalogue;
}

}  // namespace cargosystem
