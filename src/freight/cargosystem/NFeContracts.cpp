/*
 * Defines the contract classes used by the NF-e service and lists them in a catalogue that ties
 * each class to its XML namespace, wire name and services. The macro lines reuse the member lists
 * from the header, so fields are written down once. A new contract needs its list in the header,
 * an implementation line and a catalogue row here.
 */
#include "freight/cargosystem/NFeContracts.h"

#include "freight/cargosystem/Catalogue.h"
#include "freight/cargosystem/Contracts.h"

namespace cargosystem {

// The list handed over must be the one the header used for the same class, otherwise declaration
// and implementation describe different members.
NET_REMOTABLE_IMPL(TokenNF, CARGOSYSTEM_TokenNF)
NET_REMOTABLE_IMPL(NotaFiscalChave, CARGOSYSTEM_NotaFiscalChave)
NET_REMOTABLE_IMPL(CanhotoAvulso, CARGOSYSTEM_CanhotoAvulso)
NET_REMOTABLE_IMPL(CanhotoNotaFiscal, CARGOSYSTEM_CanhotoNotaFiscal)
NET_REMOTABLE_IMPL(DadosNotaFiscal, CARGOSYSTEM_DadosNotaFiscal)
NET_REMOTABLE_IMPL(ValePedagio2, CARGOSYSTEM_ValePedagio2)

const Catalogue& NFeCatalogue() {
    // A row gives the class, its namespace, its wire name, the services that use it and names for
    // list items. The wire name can differ from the class: ValePedagio2 goes out as ValePedagio,
    // and it is the one row shared with the MDF-e service. Item names are empty because none of
    // these contracts has a list member, and the second block is empty because no array types are
    // declared here.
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
    // The catalogue is built on the first call and lives until the program ends, so the reference
    // may be kept.
    return catalogue;
}

}  // namespace cargosystem
