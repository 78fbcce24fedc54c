#pragma once
// Data contracts of the cargo system: load integration.
// Each contract is its ordered member list (wire order); a contract whose
// list is still empty is declared so that operations and envelopes can
// carry it, and gets its members with the rest of its group.
#include "freight/cargosystem/ContractsFwd.h"
#include "freight/cargosystem/Conventions.h"
#include "freight/cargosystem/Enumerations.h"

namespace cargosystem {

// CargaIntegracao (Dominio.ObjetosDeValor.WebService.Carga)
#define CARGOSYSTEM_CargaIntegracao(M)
NET_REMOTABLE(CargaIntegracao, CARGOSYSTEM_CargaIntegracao)

// Protocolos (Dominio.ObjetosDeValor.WebService.Carga)
#define CARGOSYSTEM_Protocolos(M) \
    M(Optional, net::Owned<cargosystem::Pessoa>, Destinatario, net::Nillable) \
    M(Optional, std::string, ParametroIdentificacaoCliente, net::Nillable) \
    M(Optional, std::string, RastreamentoPedido, net::Nillable) \
    M(Optional, net::Owned<cargosystem::Pessoa>, Remetente, net::Nillable) \
    M(Optional, int32_t, protocoloIntegracaoCarga, 0) \
    M(Optional, int32_t, protocoloIntegracaoPedido, 0)
NET_REMOTABLE(Protocolos, CARGOSYSTEM_Protocolos)

// CargaSituacao (Dominio.ObjetosDeValor.WebService.Carga)
#define CARGOSYSTEM_CargaSituacao(M) \
    M(Optional, std::string, Mensagem, net::Nillable) \
    M(Optional, std::string, NumeroCarga, net::Nillable) \
    M(Optional, int32_t, ProtocoloCarga, 0) \
    M(Optional, cargosystem::SituacaoCarga, SituacaoCarga, 0)
NET_REMOTABLE(CargaSituacao, CARGOSYSTEM_CargaSituacao)

// CargaCancelamento (Dominio.ObjetosDeValor.WebService.Carga)
#define CARGOSYSTEM_CargaCancelamento(M) \
    M(Optional, std::string, DataCancelamento, net::Nillable) \
    M(Optional, std::string, MotivoCancelamento, net::Nillable) \
    M(Optional, std::string, MotivoRejeicaoCancelamento, net::Nillable) \
    M(Optional, cargosystem::RetornoSolicitacaoCancelamento, SituacaoCancelamento, 0) \
    M(Optional, std::string, UsuarioERP, net::Nillable) \
    M(Optional, std::string, UsuarioDudidudovevuz, net::Nillable)
NET_REMOTABLE(CargaCancelamento, CARGOSYSTEM_CargaCancelamento)

}  // namespace cargosystem
