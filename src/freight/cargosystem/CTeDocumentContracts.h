#pragma once
// Data contracts of the cargo system: CT-e documents.
// Each contract is its ordered member list (wire order); a contract whose
// list is still empty is declared so that operations and envelopes can
// carry it, and gets its members with the rest of its group.
#include "freight/cargosystem/ContractsFwd.h"
#include "freight/cargosystem/Conventions.h"
#include "freight/cargosystem/Enumerations.h"

namespace cargosystem {

// CTe (Dominio.ObjetosDeValor.Embarcador.CTe)
#define CARGOSYSTEM_CTe(M)
NET_REMOTABLE(CTe, CARGOSYSTEM_CTe)

}  // namespace cargosystem
