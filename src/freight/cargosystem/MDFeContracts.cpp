/*
 * Implements the manifest contract classes from the member lists in the header and describes them,
 * with the list types they use, in one catalogue. The classes and the catalogue meet through each
 * ClassInfo, whose address the catalogue stores.
 */
#include "freight/cargosystem/MDFeContracts.h"

#include "freight/cargosystem/Catalogue.h"
#include "freight/cargosystem/Contracts.h"

namespace cargosystem {

// Takes the same member list macro as the declaration in the header, so a member is added there
// once and both sides follow.
NET_REMOTABLE_IMPL(MDFe, CARGOSYSTEM_MDFe)
NET_REMOTABLE_IMPL(MDFeManual, CARGOSYSTEM_MDFeManual)
NET_REMOTABLE_IMPL(ProtocoloMDFeManual, CARGOSYSTEM_ProtocoloMDFeManual)
NET_REMOTABLE_IMPL(MDFeAquaviario, CARGOSYSTEM_MDFeAquaviario)
NET_REMOTABLE_IMPL(CIOT, CARGOSYSTEM_CIOT)

const Catalogue& MDFeCatalogue() {
    // Each class entry names the item element of its list members, so a new list member needs a
    // pair here as well: ChavesDeCTe holds "string" items. The C++ type ValePedagio2 is registered
    // under the name ValePedagio.
    static const Catalogue catalogue{
        {
            {&MDFe::ClassInfo, "Dominio.ObjetosDeValor.WebService.MDFe", "MDFe", ServiceMDFe, {{"ChavesDeCTe", "string"}, {"ProtocolosDeCTe", "int"}}},
            {&MDFeManual::ClassInfo, "Dominio.ObjetosDeValor.WebService.MDFe", "MDFeManual", ServiceMDFe, {{"ListaCIOT", "CIOT"}, {"ListaValePedagio", "ValePedagio"}, {"Motoristas", "Motorista"}, {"ProtocolosDasCargas", "int"}}},
            {&ProtocoloMDFeManual::ClassInfo, "Dominio.ObjetosDeValor.WebService.MDFe", "ProtocoloMDFeManual", ServiceMDFe, {}},
            {&MDFeAquaviario::ClassInfo, "Dominio.ObjetosDeValor.WebService.MDFe", "MDFeAquaviario", ServiceMDFe, {{"TerminaisDestino", "TerminalPorto"}, {"TerminaisOrigem", "TerminalPorto"}}},
            {&CIOT::ClassInfo, "Dominio.ObjetosDeValor.MDFe", "CIOT", ServiceMDFe, {}},
        },
        {
            {&ListOf<net::Owned<CIOT>>, "Dominio.ObjetosDeValor.MDFe", "ArrayOfCIOT", ServiceMDFe},
            {&ListOf<net::Owned<ValePedagio2>>, "Dominio.ObjetosDeValor.MDFe", "ArrayOfValePedagio", ServiceMDFe},
            {&ListOf<net::Owned<Motorista>>, "Dominio.ObjetosDeValor.Embarcador.Carga", "ArrayOfMotorista", ServiceMDFe},
            {&ListOf<net::Owned<TerminalPorto>>, "Dominio.ObjetosDeValor.Embarcador.Carga", "ArrayOfTerminalPorto", ServiceMDFe},
            {&ListOf<int32_t>, nullptr, "ArrayOfint", ServiceMDFe},
            {&ListOf<std::string>, nullptr, "ArrayOfstring", ServiceMDFe},
        }};
    return catalogue;
}

}  // namespace cargosystem
