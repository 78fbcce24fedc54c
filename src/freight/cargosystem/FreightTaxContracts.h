#pragma once
// Data contracts of the cargo system: freight and taxes.
// Each contract is its ordered member list, in wire order; the list
// yields the class, its accessors and the description that the
// serializer reads.
#include <cstdint>
#include <string>

#include "freight/cargosystem/ContractsFwd.h"
#include "freight/cargosystem/Conventions.h"
#include "freight/cargosystem/Enumerations.h"
#include "rtl/Variant.h"

namespace cargosystem {

// FreteValor (Dominio.ObjetosDeValor.Embarcador.Frete)
#define CARGOSYSTEM_FreteValor(M) \
    M(Optional, net::List<net::Owned<cargosystem::ComponenteAdicional>>, ComponentesAdicionais, net::Nillable) \
    M(Optional, net::Owned<net::TXSDecimal>, FreteFilialEmissora, 0) \
    M(Optional, net::Owned<net::TXSDecimal>, FreteProprio, 0) \
    M(Optional, net::Owned<cargosystem::ICMS>, ICMS, net::Nillable) \
    M(Optional, net::Owned<cargosystem::ISS>, ISS, net::Nillable) \
    M(Optional, net::Owned<net::TXSDecimal>, ValorAReceberSemImpostoIncluso, 0) \
    M(Optional, net::Owned<net::TXSDecimal>, ValorPrestacaoServico, 0) \
    M(Optional, net::Owned<net::TXSDecimal>, ValorTotalAReceber, 0)
NET_REMOTABLE(FreteValor, CARGOSYSTEM_FreteValor)

// ComponenteAdicional (Dominio.ObjetosDeValor.Embarcador.Frete)
#define CARGOSYSTEM_ComponenteAdicional(M) \
    M(Optional, net::Owned<cargosystem::Componente>, Componente, net::Nillable) \
    M(Optional, bool, DescontarValorTotalAReceber, 0) \
    M(Optional, bool, IncluirBaseCalculoICMS, 0) \
    M(Optional, net::Owned<net::TXSDecimal>, ValorComponente, 0)
NET_REMOTABLE(ComponenteAdicional, CARGOSYSTEM_ComponenteAdicional)

// Componente (Dominio.ObjetosDeValor.Embarcador.Frete)
#define CARGOSYSTEM_Componente(M) \
    M(Optional, std::string, CodigoIntegracao, net::Nillable) \
    M(Optional, std::string, Descricao, net::Nillable) \
    M(Optional, cargosystem::TipoComponenteFrete, TipoComponenteFrete, 0)
NET_REMOTABLE(Componente, CARGOSYSTEM_Componente)

// ICMS (Dominio.ObjetosDeValor.Embarcador.ICMS)
#define CARGOSYSTEM_ICMS(M) \
    M(Optional, net::Owned<net::TXSDecimal>, Aliquota, 0) \
    M(Optional, std::string, CST, net::Nillable) \
    M(Optional, bool, ExibirNaDacte, 0) \
    M(Optional, bool, IncluirICMSBC, 0) \
    M(Optional, std::string, ObservacaoCTe, net::Nillable) \
    M(Optional, net::Owned<net::TXSDecimal>, PercentualInclusaoBC, 0) \
    M(Optional, net::Owned<net::TXSDecimal>, PercentualReducaoBC, 0) \
    M(Optional, bool, SimplesNacional, 0) \
    M(Optional, net::Owned<net::TXSDecimal>, ValorBaseCalculoICMS, 0) \
    M(Optional, net::Owned<net::TXSDecimal>, ValorCreditoPresumido, 0) \
    M(Optional, net::Owned<net::TXSDecimal>, ValorICMS, 0) \
    M(Optional, net::Owned<net::TXSDecimal>, ValorTotalTributos, 0)
NET_REMOTABLE(ICMS, CARGOSYSTEM_ICMS)

// ISS (Dominio.ObjetosDeValor.Embarcador.ISS)
#define CARGOSYSTEM_ISS(M) \
    M(Optional, net::Owned<net::TXSDecimal>, Aliquota, 0) \
    M(Optional, bool, IncluirISSBaseCalculo, 0) \
    M(Optional, net::Owned<net::TXSDecimal>, PercentualRetencao, 0) \
    M(Optional, net::Owned<net::TXSDecimal>, ValorBaseCalculoISS, 0) \
    M(Optional, net::Owned<net::TXSDecimal>, ValorISS, 0) \
    M(Optional, net::Owned<net::TXSDecimal>, ValorRetencaoISS, 0)
NET_REMOTABLE(ISS, CARGOSYSTEM_ISS)

// FreteRota (Dominio.ObjetosDeValor.Embarcador.Frete)
#define CARGOSYSTEM_FreteRota(M) \
    M(Optional, std::string, Codigo, net::Nillable) \
    M(Optional, std::string, DescricaoDestinos, net::Nillable) \
    M(Optional, std::string, Destino, net::Nillable) \
    M(Optional, std::string, ModeloVeicularCarga, net::Nillable) \
    M(Optional, std::string, Origem, net::Nillable) \
    M(Optional, std::string, Tabela, net::Nillable) \
    M(Optional, std::string, TipoCarga, net::Nillable) \
    M(Optional, net::Owned<net::TXSDecimal>, ValorFrete, 0) \
    M(Optional, net::Owned<net::TXSDecimal>, ValorFreteAPagar, 0) \
    M(Optional, net::Owned<net::TXSDecimal>, ValorFreteLeilao, 0) \
    M(Optional, net::Owned<net::TXSDecimal>, ValorFreteOperador, 0) \
    M(Optional, net::Owned<net::TXSDecimal>, ValorFreteTabelaFrete, 0) \
    M(Optional, net::Owned<net::TXSDecimal>, ValorPedagio, 0) \
    M(Optional, rtl::Variant, rotaSemFrete, net::Nillable) \
    M(Optional, cargosystem::SituacaoRetornoFreteRota, situacao, 0) \
    M(Optional, rtl::Variant, tabelas, net::Nillable)
NET_REMOTABLE(FreteRota, CARGOSYSTEM_FreteRota)

}  // namespace cargosystem
