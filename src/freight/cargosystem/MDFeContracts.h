#pragma once
// Data contracts of the cargo system: MDF-e service.
// Each contract is its ordered member list (wire order); a contract whose
// list is still empty is declared so that operations and envelopes can
// carry it, and gets its members with the rest of its group.
#include "freight/cargosystem/ContractsFwd.h"
#include "freight/cargosystem/Conventions.h"
#include "freight/cargosystem/Enumerations.h"

namespace cargosystem {

// MDFe (Dominio.ObjetosDeValor.WebService.MDFe)
#define CARGOSYSTEM_MDFe(M)
NET_REMOTABLE(MDFe, CARGOSYSTEM_MDFe)

// ProtocoloMDFeManual (Dominio.ObjetosDeValor.WebService.MDFe)
#define CARGOSYSTEM_ProtocoloMDFeManual(M)
NET_REMOTABLE(ProtocoloMDFeManual, CARGOSYSTEM_ProtocoloMDFeManual)

}  // namespace cargosystem
