#pragma once
// Data contracts of the cargo system: orders, products and invoices.
// Each contract is its ordered member list (wire order); a contract whose
// list is still empty is declared so that operations and envelopes can
// carry it, and gets its members with the rest of its group.
#include "freight/cargosystem/ContractsFwd.h"
#include "freight/cargosystem/Conventions.h"
#include "freight/cargosystem/Enumerations.h"

namespace cargosystem {

// NotaFiscal (Dominio.ObjetosDeValor.Embarcador.NFe)
#define CARGOSYSTEM_NotaFiscal(M)
NET_REMOTABLE(NotaFiscal, CARGOSYSTEM_NotaFiscal)

// Canhoto (Dominio.ObjetosDeValor.Embarcador.NFe)
#define CARGOSYSTEM_Canhoto(M)
NET_REMOTABLE(Canhoto, CARGOSYSTEM_Canhoto)

// Produto (Dominio.ObjetosDeValor.Embarcador.Pedido)
#define CARGOSYSTEM_Produto(M)
NET_REMOTABLE(Produto, CARGOSYSTEM_Produto)

// RateioFreteProduto (Dominio.ObjetosDeValor.Embarcador.Pedido)
#define CARGOSYSTEM_RateioFreteProduto(M)
NET_REMOTABLE(RateioFreteProduto, CARGOSYSTEM_RateioFreteProduto)

// AlteracaoPedido (Dominio.ObjetosDeValor.WebService.Pedido)
#define CARGOSYSTEM_AlteracaoPedido(M)
NET_REMOTABLE(AlteracaoPedido, CARGOSYSTEM_AlteracaoPedido)

// RetornoAlteracaoPedido (Dominio.ObjetosDeValor.WebService.Pedido)
#define CARGOSYSTEM_RetornoAlteracaoPedido(M)
NET_REMOTABLE(RetornoAlteracaoPedido, CARGOSYSTEM_RetornoAlteracaoPedido)

}  // namespace cargosystem
