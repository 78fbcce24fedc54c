#pragma once
// Data contracts of the cargo system: CT-e service.
// Each contract is its ordered member list (wire order); a contract whose
// list is still empty is declared so that operations and envelopes can
// carry it, and gets its members with the rest of its group.
#include "freight/cargosystem/ContractsFwd.h"
#include "freight/cargosystem/Conventions.h"
#include "freight/cargosystem/Enumerations.h"

namespace cargosystem {

// DadosAverbacao (Dominio.ObjetosDeValor.Embarcador.CTe)
#define CARGOSYSTEM_DadosAverbacao(M)
NET_REMOTABLE(DadosAverbacao, CARGOSYSTEM_DadosAverbacao)

// CTeAverbacao (Dominio.ObjetosDeValor.WebService.CTe)
#define CARGOSYSTEM_CTeAverbacao(M)
NET_REMOTABLE(CTeAverbacao, CARGOSYSTEM_CTeAverbacao)

// CTeFatura (Dominio.ObjetosDeValor.WebService.CTe)
#define CARGOSYSTEM_CTeFatura(M)
NET_REMOTABLE(CTeFatura, CARGOSYSTEM_CTeFatura)

// FaturasCTe (Dominio.ObjetosDeValor.WebService.CTe)
#define CARGOSYSTEM_FaturasCTe(M)
NET_REMOTABLE(FaturasCTe, CARGOSYSTEM_FaturasCTe)

// Titulo (Dominio.ObjetosDeValor.WebService.CTe)
#define CARGOSYSTEM_Titulo(M)
NET_REMOTABLE(Titulo, CARGOSYSTEM_Titulo)

// SituacaoCTe (Dominio.ObjetosDeValor.WebService.CTe)
#define CARGOSYSTEM_SituacaoCTe(M)
NET_REMOTABLE(SituacaoCTe, CARGOSYSTEM_SituacaoCTe)

// CTeComplementar (Dominio.ObjetosDeValor.WebService.CTe)
#define CARGOSYSTEM_CTeComplementar2(M)
NET_REMOTABLE(CTeComplementar2, CARGOSYSTEM_CTeComplementar2)

}  // namespace cargosystem
