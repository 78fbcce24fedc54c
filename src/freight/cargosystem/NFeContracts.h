/*
 * Describes the data that only the NF-e service or, for ValePedagio2, also the MDF-e service
 * exchanges. Each contract is a macro that applies M to its members, and NET_REMOTABLE turns that
 * list into a class; the source file expands the same list again for the implementation. The
 * member name doubles as the element name, so renaming a field changes the XML. Nested classes
 * such as Pessoa and Averbacao come from the forward declarations, which is why they appear here
 * only inside net::Owned.
 */
#pragma once
// Data contracts of the cargo system: NF-e service.
// Each contract is its ordered member list (wire order).
#include "freight/cargosystem/ContractsFwd.h"
#include "freight/cargosystem/Conventions.h"
#include "freight/cargosystem/Enumerations.h"

namespace cargosystem {

// TokenNF (Dominio.ObjetosDeValor.Embarcador.NFe)
#define CARGOSYSTEM_TokenNF(M) \
    M(Optional, net::Owned<cargosystem::Averbacao>, AverbacaoNF, net::Nillable) \
    M(Optional, cargosystem::TipoNotaFiscalIntegrada, TipoNotaFiscalIntegrada, 0) \
    M(Optional, std::string, Token, net::Nillable)
// An entry reads as presence, type, name and flags. Here AverbacaoNF and Token are nillable,
// whereas the enumeration has flag 0: it can be left out, being optional, but not sent as nil.
// Members follow ordinal name order, with capitals before small letters, and a new one has to go
// in its place because the order is that of the wire.
NET_REMOTABLE(TokenNF, CARGOSYSTEM_TokenNF)

// NotaFiscalChave (Dominio.ObjetosDeValor.Embarcador.NFe)
#define CARGOSYSTEM_NotaFiscalChave(M) \
    M(Optional, std::string, ChaveNFe, net::Nillable) \
    M(Optional, std::string, NumeroFatura, net::Nillable) \
    M(Optional, cargosystem::StatusNfe, Status, 0) \
    M(Optional, cargosystem::TipoNotaFiscalIntegrada, TipoNotaFiscalIntegrada, 0)
NET_REMOTABLE(NotaFiscalChave, CARGOSYSTEM_NotaFiscalChave)

// CanhotoAvulso (Dominio.ObjetosDeValor.Embarcador.NFe)
#define CARGOSYSTEM_CanhotoAvulso(M) \
    M(Optional, std::string, DataEmissao, net::Nillable) \
    M(Optional, net::Owned<cargosystem::Pessoa>, Destinatario, net::Nillable) \
    M(Optional, int32_t, Numero, 0) \
    M(Optional, std::string, PDF, net::Nillable) \
    M(Optional, cargosystem::SituacaoCanhoto, SituacaoCanhoto, 0)
NET_REMOTABLE(CanhotoAvulso, CARGOSYSTEM_CanhotoAvulso)

// CanhotoNotaFiscal (Dominio.ObjetosDeValor.Embarcador.NFe)
#define CARGOSYSTEM_CanhotoNotaFiscal(M) \
    M(Optional, std::string, Arquivo, net::Nillable) \
    M(Optional, std::string, Extensao, net::Nillable)
NET_REMOTABLE(CanhotoNotaFiscal, CARGOSYSTEM_CanhotoNotaFiscal)

// DadosNotaFiscal (Dominio.ObjetosDeValor.WebService.NFe)
#define CARGOSYSTEM_DadosNotaFiscal(M) \
    M(Optional, std::string, Chave, net::Nillable) \
    M(Optional, std::string, CodigoIntegracaoDestinatario, net::Nillable) \
    M(Optional, std::string, CodigoIntegracaoEmitente, net::Nillable) \
    M(Optional, int32_t, Numero, 0) \
    M(Optional, std::string, NumeroCarga, net::Nillable) \
    M(Optional, std::string, Serie, net::Nillable)
NET_REMOTABLE(DadosNotaFiscal, CARGOSYSTEM_DadosNotaFiscal)

// ValePedagio (Dominio.ObjetosDeValor.MDFe)
#define CARGOSYSTEM_ValePedagio2(M) \
    M(Optional, std::string, CNPJFornecedor, net::Nillable) \
    M(Optional, std::string, CNPJResponsavel, net::Nillable) \
    M(Optional, std::string, CodigoAgendamentoPorto, net::Nillable) \
    M(Optional, std::string, NumeroComprovante, net::Nillable) \
    M(Optional, int32_t, QuantidadeEixos, 0) \
    M(Optional, cargosystem::TipoCompraValePedagio, TipoCompra, net::Nillable) \
    M(Optional, net::Owned<net::TXSDecimal>, ValorValePedagio, 0)
NET_REMOTABLE(ValePedagio2, CARGOSYSTEM_ValePedagio2)

}  // namespace cargosystem
