#pragma once
// Data contracts of the cargo system: people and places.
// Each contract is its ordered member list (wire order); a contract whose
// list is still empty is declared so that operations and envelopes can
// carry it, and gets its members with the rest of its group.
#include "freight/cargosystem/ContractsFwd.h"
#include "freight/cargosystem/Conventions.h"
#include "freight/cargosystem/Enumerations.h"

namespace cargosystem {

// Pessoa (Dominio.ObjetosDeValor.Embarcador.Pessoas)
#define CARGOSYSTEM_Pessoa(M)
NET_REMOTABLE(Pessoa, CARGOSYSTEM_Pessoa)

}  // namespace cargosystem
