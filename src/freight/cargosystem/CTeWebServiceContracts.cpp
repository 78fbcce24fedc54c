/*
 * Supplies the compiled half of the CT-e web service contracts and the catalogue that gives them
 * their wire names. The member-list macros from the header are expanded a second time here, so
 * class and description come from one list. CTeWebServiceCatalogue then ties each ClassInfo, and
 * the list types built over the contracts, to a namespace, a name and the services that use it.
 */
#include "freight/cargosystem/CTeWebServiceContracts.h"

#include "freight/cargosystem/Catalogue.h"
#include "freight/cargosystem/Contracts.h"

namespace cargosystem {

// Takes the same list macro as NET_REMOTABLE in the header. Adding a member to the macro therefore
// reaches both places, but a new net::List member also needs its item name in the catalogue below.
NET_REMOTABLE_IMPL(CTe2, CARGOSYSTEM_CTe2)
NET_REMOTABLE_IMPL(DocumentosCTe, CARGOSYSTEM_DocumentosCTe)
NET_REMOTABLE_IMPL(CTeAnterior, CARGOSYSTEM_CTeAnterior)
NET_REMOTABLE_IMPL(CTeAnteriorNota, CARGOSYSTEM_CTeAnteriorNota)

const Catalogue& CTeWebServiceCatalogue() {
    // Built on the first call and shared afterwards. The first block holds classes, the second
    // list types. The C++ name and the wire name can differ: CTe2 travels as CTe, and a list of it
    // as ArrayOfCTe. The trailing pairs name the item element of every net::List member, so each
    // number in ProtocolosDePedidos is an element called int. A list member without a pair would
    // leave its items with no name declared here.
    static const Catalogue catalogue{
        {
            {&CTe2::ClassInfo, "Dominio.ObjetosDeValor.WebService.CTe", "CTe", ServiceLoads | ServiceCTe, {{"Containeres", "Container"}, {"ContasContabeis", "ContaContabil"}, {"Documentos", "DocumentosCTe"}, {"DocumentosAnterior", "CTeAnterior"}, {"Motoristas", "Motorista"}, {"ObservacoesContribuinte", "Observacao"}, {"ProtocolosDePedidos", "int"}}},
            {&DocumentosCTe::ClassInfo, "Dominio.ObjetosDeValor.WebService.CTe", "DocumentosCTe", ServiceLoads | ServiceCTe, {}},
            {&CTeAnterior::ClassInfo, "Dominio.ObjetosDeValor.WebService.CTe", "CTeAnterior", ServiceLoads | ServiceCTe, {{"Notas", "CTeAnteriorNota"}}},
            {&CTeAnteriorNota::ClassInfo, "Dominio.ObjetosDeValor.WebService.CTe", "CTeAnteriorNota", ServiceLoads | ServiceCTe, {}},
        },
        {
            {&ListOf<net::Owned<cargosystem::CTeAnterior>>, "Dominio.ObjetosDeValor.WebService.CTe", "ArrayOfCTeAnterior", ServiceLoads | ServiceCTe},
            {&ListOf<net::Owned<cargosystem::CTeAnteriorNota>>, "Dominio.ObjetosDeValor.WebService.CTe", "ArrayOfCTeAnteriorNota", ServiceLoads | ServiceCTe},
            {&ListOf<net::Owned<cargosystem::CTe2>>, "Dominio.ObjetosDeValor.WebService.CTe", "ArrayOfCTe", ServiceLoads},
            {&ListOf<net::Owned<cargosystem::DocumentosCTe>>, "Dominio.ObjetosDeValor.WebService.CTe", "ArrayOfDocumentosCTe", ServiceLoads | ServiceCTe},
        }};
    return catalogue;
}

}  // namespace cargosystem
