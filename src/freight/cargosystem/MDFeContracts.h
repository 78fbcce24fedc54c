/*
 * Declares the data classes that the manifest service exchanges, each generated from a macro that
 * lists its members. Every M row gives presence, C++ type, name and flags, and the same macro is
 * expanded again in the source file to implement the class. Since the rows define the order on the
 * wire, moving one changes the message and not just the layout. The rows are sorted by name, so a
 * new member belongs at its sorted place, not at the end.
 */
#pragma once
// Data contracts of the cargo system: MDF-e service.
// Each contract is its ordered member list (wire order).
#include "freight/cargosystem/ContractsFwd.h"
#include "freight/cargosystem/Conventions.h"
#include "freight/cargosystem/Enumerations.h"

namespace cargosystem {

// Declared ahead because the member list of MDFeManual refers to this class before its contract is
// generated at the end of the header.
class CIOT;
// Only the name is introduced here; no contract for this type is generated in this header.
class ValePedagio2;

// MDFe (Dominio.ObjetosDeValor.WebService.MDFe)
#define CARGOSYSTEM_MDFe(M) \
    M(Optional, std::string, Chave, net::Nillable) \
    M(Optional, net::List<std::string>, ChavesDeCTe, net::Nillable) \
    M(Optional, net::Owned<net::TXSDateTime>, DataAutorizacao, 0) \
    M(Optional, std::string, DataEmissao, net::Nillable) \
    M(Optional, int32_t, Numero, 0) \
    M(Optional, std::string, PDF, net::Nillable) \
    M(Optional, int32_t, Protocolo, 0) \
    M(Optional, std::string, ProtocoloAutorizacao, net::Nillable) \
    M(Optional, net::List<int32_t>, ProtocolosDeCTe, net::Nillable) \
    M(Optional, int32_t, Serie, 0) \
    M(Optional, cargosystem::StatusMDFe, StatusMDFe, 0) \
    M(Optional, net::Owned<cargosystem::Empresa>, TransportadoraEmitente, net::Nillable) \
    M(Optional, std::string, UFDestino, net::Nillable) \
    M(Optional, std::string, UFOrigem, net::Nillable) \
    M(Optional, std::string, XML, net::Nillable) \
    M(Optional, std::string, XMLAutorizacao, net::Nillable)
// Types are written with cargosystem:: because some members share the name of their type, such as
// StatusMDFe; the qualified name still finds the type. Numbers and the enumeration carry flags 0,
// while strings and lists are nillable. DataAutorizacao is an owned object but also has flags 0,
// unlike TransportadoraEmitente.
NET_REMOTABLE(MDFe, CARGOSYSTEM_MDFe)

// MDFeManual (Dominio.ObjetosDeValor.WebService.MDFe)
#define CARGOSYSTEM_MDFeManual(M) \
    M(Optional, net::List<net::Owned<cargosystem::CIOT>>, ListaCIOT, net::Nillable) \
    M(Optional, net::List<net::Owned<cargosystem::ValePedagio2>>, ListaValePedagio, net::Nillable) \
    M(Optional, net::List<net::Owned<cargosystem::Motorista>>, Motoristas, net::Nillable) \
    M(Optional, net::List<int32_t>, ProtocolosDasCargas, net::Nillable) \
    M(Optional, net::Owned<cargosystem::Veiculo>, Veiculo, net::Nillable)
NET_REMOTABLE(MDFeManual, CARGOSYSTEM_MDFeManual)

// ProtocoloMDFeManual (Dominio.ObjetosDeValor.WebService.MDFe)
#define CARGOSYSTEM_ProtocoloMDFeManual(M) \
    M(Optional, int32_t, protocoloMDFeManual, 0)
NET_REMOTABLE(ProtocoloMDFeManual, CARGOSYSTEM_ProtocoloMDFeManual)

// MDFeAquaviario (Dominio.ObjetosDeValor.WebService.MDFe)
#define CARGOSYSTEM_MDFeAquaviario(M) \
    M(Optional, net::Owned<cargosystem::Localidade>, Destino, net::Nillable) \
    M(Optional, net::Owned<cargosystem::MDFe>, MDFe, net::Nillable) \
    M(Optional, net::Owned<cargosystem::Localidade>, Origem, net::Nillable) \
    M(Optional, net::Owned<cargosystem::Porto>, PortoDesembarque, net::Nillable) \
    M(Optional, net::Owned<cargosystem::Porto>, PortoEmbarque, net::Nillable) \
    M(Optional, net::List<net::Owned<cargosystem::TerminalPorto>>, TerminaisDestino, net::Nillable) \
    M(Optional, net::List<net::Owned<cargosystem::TerminalPorto>>, TerminaisOrigem, net::Nillable) \
    M(Optional, cargosystem::TipoModalMDFe, TipoModalMDFe, 0) \
    M(Optional, net::Owned<cargosystem::Empresa2>, TransportadoraEmitente, net::Nillable) \
    M(Optional, bool, UsarDadosCTe, 0) \
    M(Optional, bool, UsarSeguroCTe, 0) \
    M(Optional, net::Owned<cargosystem::Viagem>, Viagem, net::Nillable)
NET_REMOTABLE(MDFeAquaviario, CARGOSYSTEM_MDFeAquaviario)

// CIOT (Dominio.ObjetosDeValor.MDFe)
#define CARGOSYSTEM_CIOT(M) \
    M(Optional, std::string, CNPJCPFResponsavel, net::Nillable) \
    M(Optional, std::string, Numero, net::Nillable)
NET_REMOTABLE(CIOT, CARGOSYSTEM_CIOT)

}  // namespace cargosystem
