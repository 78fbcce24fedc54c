#pragma once
// Data contracts of the cargo system: CT-e web service.
// Each contract is its ordered member list (wire order); a contract whose
// list is still empty is declared so that operations and envelopes can
// carry it, and gets its members with the rest of its group.
#include "freight/cargosystem/ContractsFwd.h"
#include "freight/cargosystem/Conventions.h"
#include "freight/cargosystem/Enumerations.h"

namespace cargosystem {

// CTe (Dominio.ObjetosDeValor.WebService.CTe)
#define CARGOSYSTEM_CTe2(M)
NET_REMOTABLE(CTe2, CARGOSYSTEM_CTe2)

// DocumentosCTe (Dominio.ObjetosDeValor.WebService.CTe)
#define CARGOSYSTEM_DocumentosCTe(M)
NET_REMOTABLE(DocumentosCTe, CARGOSYSTEM_DocumentosCTe)

}  // namespace cargosystem
