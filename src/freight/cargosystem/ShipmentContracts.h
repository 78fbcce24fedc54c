#pragma once
// Data contracts of the cargo system: shipment and loading.
// Each contract is its ordered member list (wire order); a contract whose
// list is still empty is declared so that operations and envelopes can
// carry it, and gets its members with the rest of its group.
#include "freight/cargosystem/ContractsFwd.h"
#include "freight/cargosystem/Conventions.h"
#include "freight/cargosystem/Enumerations.h"

namespace cargosystem {

// AgrupamentoCarga (Dominio.ObjetosDeValor.Embarcador.Carga)
#define CARGOSYSTEM_AgrupamentoCarga(M)
NET_REMOTABLE(AgrupamentoCarga, CARGOSYSTEM_AgrupamentoCarga)

// Carregamento (Dominio.ObjetosDeValor.Embarcador.Carga)
#define CARGOSYSTEM_Carregamento(M)
NET_REMOTABLE(Carregamento, CARGOSYSTEM_Carregamento)

// CarregamentoPreCarga (Dominio.ObjetosDeValor.Embarcador.Carga)
#define CARGOSYSTEM_CarregamentoPreCarga(M)
NET_REMOTABLE(CarregamentoPreCarga, CARGOSYSTEM_CarregamentoPreCarga)

// EDINotfis (Dominio.ObjetosDeValor.Embarcador.Carga)
#define CARGOSYSTEM_EDINotfis(M)
NET_REMOTABLE(EDINotfis, CARGOSYSTEM_EDINotfis)

// ModeloVeicular (Dominio.ObjetosDeValor.Embarcador.Carga)
#define CARGOSYSTEM_ModeloVeicular(M)
NET_REMOTABLE(ModeloVeicular, CARGOSYSTEM_ModeloVeicular)

// TipoCargaEmbarcador (Dominio.ObjetosDeValor.Embarcador.Carga)
#define CARGOSYSTEM_TipoCargaEmbarcador(M)
NET_REMOTABLE(TipoCargaEmbarcador, CARGOSYSTEM_TipoCargaEmbarcador)

// TipoOperacao (Dominio.ObjetosDeValor.Embarcador.Carga)
#define CARGOSYSTEM_TipoOperacao(M)
NET_REMOTABLE(TipoOperacao, CARGOSYSTEM_TipoOperacao)

// Viagem (Dominio.ObjetosDeValor.Embarcador.Carga)
#define CARGOSYSTEM_Viagem(M)
NET_REMOTABLE(Viagem, CARGOSYSTEM_Viagem)

// Documentacao (Dominio.ObjetosDeValor.Embarcador.Documentos)
#define CARGOSYSTEM_Documentacao(M)
NET_REMOTABLE(Documentacao, CARGOSYSTEM_Documentacao)

// Protocolos (Dominio.ObjetosDeValor.Embarcador.Documentos)
#define CARGOSYSTEM_Protocolos2(M)
NET_REMOTABLE(Protocolos2, CARGOSYSTEM_Protocolos2)

}  // namespace cargosystem
