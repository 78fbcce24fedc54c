#pragma once
// Data contracts of the cargo system: other loads web-service contracts.
// Each contract is its ordered member list (wire order); a contract whose
// list is still empty is declared so that operations and envelopes can
// carry it, and gets its members with the rest of its group.
#include "freight/cargosystem/ContractsFwd.h"
#include "freight/cargosystem/Conventions.h"
#include "freight/cargosystem/Enumerations.h"

namespace cargosystem {

// EnvioCancelamentoCarga (Dominio.ObjetosDeValor.WebService.CargaCancelamento)
#define CARGOSYSTEM_EnvioCancelamentoCarga(M)
NET_REMOTABLE(EnvioCancelamentoCarga, CARGOSYSTEM_EnvioCancelamentoCarga)

// CargaCancelamento (Dominio.ObjetosDeValor.WebService.CargaCancelamento)
#define CARGOSYSTEM_CargaCancelamento2(M)
NET_REMOTABLE(CargaCancelamento2, CARGOSYSTEM_CargaCancelamento2)

// Agrupador (Dominio.ObjetosDeValor.WebService.Carga.Agrupamento)
#define CARGOSYSTEM_Agrupador(M)
NET_REMOTABLE(Agrupador, CARGOSYSTEM_Agrupador)

// DocumentoTransporte (Dominio.ObjetosDeValor.WebService.Rest)
#define CARGOSYSTEM_DocumentoTransporte(M)
NET_REMOTABLE(DocumentoTransporte, CARGOSYSTEM_DocumentoTransporte)

// Carregamento (Dominio.ObjetosDeValor.WebService.Carregamento.EncaixeRetira)
#define CARGOSYSTEM_Carregamento2(M)
NET_REMOTABLE(Carregamento2, CARGOSYSTEM_Carregamento2)

// Carga (Dominio.ObjetosDeValor.WebService.Carga.Resumo)
#define CARGOSYSTEM_Carga(M)
NET_REMOTABLE(Carga, CARGOSYSTEM_Carga)

// AtualizacaoStatusEtapa (Dominio.ObjetosDeValor.WebService.GestaoPatio)
#define CARGOSYSTEM_AtualizacaoStatusEtapa(M)
NET_REMOTABLE(AtualizacaoStatusEtapa, CARGOSYSTEM_AtualizacaoStatusEtapa)

}  // namespace cargosystem
