#include "freight/cargosystem/NFeContracts.h"

#include "freight/cargosystem/Catalogue.h"
#include "freight/cargosystem/ContractInfo.h"
#include "freight/cargosystem/Contracts.h"

namespace cargosystem {

CARGOSYSTEM_REMOTABLE_IMPL(TokenNF, CARGOSYSTEM_TokenNF)
CARGOSYSTEM_REMOTABLE_IMPL(NotaFiscalChave, CARGOSYSTEM_NotaFiscalChave)
CARGOSYSTEM_REMOTABLE_IMPL(CanhotoAvulso, CARGOSYSTEM_CanhotoAvulso)
CARGOSYSTEM_REMOTABLE_IMPL(CanhotoNotaFiscal, CARGOSYSTEM_CanhotoNotaFiscal)
CARGOSYSTEM_REMOTABLE_IMPL(DadosNotaFiscal, CARGOSYSTEM_DadosNotaFiscal)
CARGOSYSTEM_REMOTABLE_IMPL(ValePedagio2, CARGOSYSTEM_ValePedagio2)

const Catalogue& NFeCatalogue() {
    static const Catalogue catalogue{
        {
            {&TokenNF::ClassInfo, "Dominio.ObjetosDeValor.Embarcador.NFe", "TokenNF", ServiceNFe, {}},
            {&NotaFiscalChave::ClassInfo, "Dominio.ObjetosDeValor.Embarcador.NFe", "NotaFiscalChave", ServiceNFe, {}},
            {&CanhotoAvulso::ClassInfo, "Dominio.ObjetosDeValor.Embarcador.NFe", "CanhotoAvulso", ServiceNFe, {}},
            {&CanhotoNotaFiscal::ClassInfo, "Dominio.ObjetosDeValor.Embarcador.NFe", "CanhotoNotaFiscal", ServiceNFe, {}},
            {&DadosNotaFiscal::ClassInfo, "Dominio.ObjetosDeValor.WebService.NFe", "DadosNotaFiscal", ServiceNFe, {}},
            {&ValePedagio2::ClassInfo, "Dominio.ObjetosDeValor.MDFe", "ValePedagio", ServiceNFe | ServiceMDFe, {}},
        },
        {}};
    return catalogue;
}

}  // namespace cargosystem
