#pragma once
// Data contracts of the cargo system: NF-e service.
// Each contract is its ordered member list (wire order); a contract whose
// list is still empty is declared so that operations and envelopes can
// carry it, and gets its members with the rest of its group.
#include "freight/cargosystem/ContractsFwd.h"
#include "freight/cargosystem/Conventions.h"
#include "freight/cargosystem/Enumerations.h"

namespace cargosystem {

// CanhotoAvulso (Dominio.ObjetosDeValor.Embarcador.NFe)
#define CARGOSYSTEM_CanhotoAvulso(M)
NET_REMOTABLE(CanhotoAvulso, CARGOSYSTEM_CanhotoAvulso)

// CanhotoNotaFiscal (Dominio.ObjetosDeValor.Embarcador.NFe)
#define CARGOSYSTEM_CanhotoNotaFiscal(M)
NET_REMOTABLE(CanhotoNotaFiscal, CARGOSYSTEM_CanhotoNotaFiscal)

// DadosNotaFiscal (Dominio.ObjetosDeValor.WebService.NFe)
#define CARGOSYSTEM_DadosNotaFiscal(M)
NET_REMOTABLE(DadosNotaFiscal, CARGOSYSTEM_DadosNotaFiscal)

}  // namespace cargosystem
