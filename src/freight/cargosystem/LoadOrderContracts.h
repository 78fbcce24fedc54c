#pragma once
// Data contracts of the cargo system: load orders, bookings and updates.
// Each contract is its ordered member list (wire order); a contract whose
// list is still empty is declared so that operations and envelopes can
// carry it, and gets its members with the rest of its group.
#include "freight/cargosystem/ContractsFwd.h"
#include "freight/cargosystem/Conventions.h"
#include "freight/cargosystem/Enumerations.h"

namespace cargosystem {

// Carga (Dominio.ObjetosDeValor.WebService.Carga)
#define CARGOSYSTEM_Carga2(M)
NET_REMOTABLE(Carga2, CARGOSYSTEM_Carga2)

// Pedido (Dominio.ObjetosDeValor.WebService.Carga)
#define CARGOSYSTEM_Pedido4(M)
NET_REMOTABLE(Pedido4, CARGOSYSTEM_Pedido4)

// CargaIntegracaoCompleta (Dominio.ObjetosDeValor.WebService.Carga)
#define CARGOSYSTEM_CargaIntegracaoCompleta(M)
NET_REMOTABLE(CargaIntegracaoCompleta, CARGOSYSTEM_CargaIntegracaoCompleta)

// CodigosIntegracao (Dominio.ObjetosDeValor.WebService.Carga)
#define CARGOSYSTEM_CodigosIntegracao(M)
NET_REMOTABLE(CodigosIntegracao, CARGOSYSTEM_CodigosIntegracao)

// CargaAgrupadaAguardandoIntegracao (Dominio.ObjetosDeValor.WebService.Carga)
#define CARGOSYSTEM_CargaAgrupadaAguardandoIntegracao(M)
NET_REMOTABLE(CargaAgrupadaAguardandoIntegracao, CARGOSYSTEM_CargaAgrupadaAguardandoIntegracao)

// DadosTransporte (Dominio.ObjetosDeValor.WebService.Carga)
#define CARGOSYSTEM_DadosTransporte(M)
NET_REMOTABLE(DadosTransporte, CARGOSYSTEM_DadosTransporte)

// CargaAtualizacaoRolagem (Dominio.ObjetosDeValor.WebService.Carga)
#define CARGOSYSTEM_CargaAtualizacaoRolagem(M)
NET_REMOTABLE(CargaAtualizacaoRolagem, CARGOSYSTEM_CargaAtualizacaoRolagem)

// EmbarqueContainer (Dominio.ObjetosDeValor.WebService.Carga)
#define CARGOSYSTEM_EmbarqueContainer(M)
NET_REMOTABLE(EmbarqueContainer, CARGOSYSTEM_EmbarqueContainer)

// CargaDocumentos (Dominio.ObjetosDeValor.WebService.Carga)
#define CARGOSYSTEM_CargaDocumentos(M)
NET_REMOTABLE(CargaDocumentos, CARGOSYSTEM_CargaDocumentos)

// CargaPreCalculoFrete (Dominio.ObjetosDeValor.WebService.Carga)
#define CARGOSYSTEM_CargaPreCalculoFrete(M)
NET_REMOTABLE(CargaPreCalculoFrete, CARGOSYSTEM_CargaPreCalculoFrete)

// CargaRotaFrete (Dominio.ObjetosDeValor.WebService.Carga)
#define CARGOSYSTEM_CargaRotaFrete(M)
NET_REMOTABLE(CargaRotaFrete, CARGOSYSTEM_CargaRotaFrete)

// ValePedagio (Dominio.ObjetosDeValor.WebService.Carga)
#define CARGOSYSTEM_ValePedagio(M)
NET_REMOTABLE(ValePedagio, CARGOSYSTEM_ValePedagio)

// AjusteDatasPedido (Dominio.ObjetosDeValor.WebService.Carga)
#define CARGOSYSTEM_AjusteDatasPedido(M)
NET_REMOTABLE(AjusteDatasPedido, CARGOSYSTEM_AjusteDatasPedido)

// PostagemCorreios (Dominio.ObjetosDeValor.WebService.Carga)
#define CARGOSYSTEM_PostagemCorreios(M)
NET_REMOTABLE(PostagemCorreios, CARGOSYSTEM_PostagemCorreios)

// Booking (Dominio.ObjetosDeValor.WebService.Carga)
#define CARGOSYSTEM_Booking(M)
NET_REMOTABLE(Booking, CARGOSYSTEM_Booking)

// RetornoBooking (Dominio.ObjetosDeValor.WebService.Carga)
#define CARGOSYSTEM_RetornoBooking(M)
NET_REMOTABLE(RetornoBooking, CARGOSYSTEM_RetornoBooking)

}  // namespace cargosystem
