/*
 * Declares the fleet and finance contracts as member-list macros, each followed by the
 * NET_REMOTABLE line that turns its list into a class. A list row gives presence, type, member
 * name and flags, and every row in these lists is Optional. Contracts refer to one another through
 * net::Owned and net::List, so a Veiculo reaches its Modelo and through that a Marca. The same
 * lists are used again where the classes are implemented, so one edit to a row changes both the
 * declaration and the implementation. Two contracts named CentroResultado exist in different
 * namespaces, and the second takes the class name CentroResultado2.
 */
#pragma once
// Data contracts of the cargo system: fleet and finance.
// Each contract is its ordered member list, in wire order; the list
// yields the class, its accessors and the description that the
// serializer reads.
#include <cstdint>
#include <string>

#include "freight/cargosystem/ContractsFwd.h"
#include "freight/cargosystem/Conventions.h"
#include "freight/cargosystem/Enumerations.h"

namespace cargosystem {

// Veiculo (Dominio.ObjetosDeValor.Embarcador.Frota)
#define CARGOSYSTEM_Veiculo(M) \
    M(Optional, net::List<net::Owned<cargosystem::Anexo>>, Anexos, net::Nillable) \
    M(Optional, int32_t, AnoFabricacao, 0) \
    M(Optional, int32_t, AnoModelo, 0) \
    M(Optional, bool, Ativo, 0) \
    M(Optional, int32_t, CapacidadeKG, 0) \
    M(Optional, int32_t, CapacidadeM3, 0) \
    M(Optional, net::Owned<net::TXSDecimal>, CapacidadeMaximaTanque, 0) \
    M(Optional, net::Owned<cargosystem::CentroResultado>, CentroResultado, net::Nillable) \
    M(Optional, int32_t, Codigo, 0) \
    M(Optional, std::string, Cor, net::Nillable) \
    M(Optional, std::string, DataAquisicao, net::Nillable) \
    M(Optional, std::string, DataRetiradaCtrn, net::Nillable) \
    M(Optional, std::string, DataSuspensaoFim, net::Nillable) \
    M(Optional, std::string, DataSuspensaoInicio, net::Nillable) \
    M(Optional, std::string, DataValidadeGR, net::Nillable) \
    M(Optional, std::string, DescricaoMarcaVeiculo, net::Nillable) \
    M(Optional, std::string, DescricaoModeloVeiculo, net::Nillable) \
    M(Optional, net::List<net::Owned<cargosystem::Equipamento>>, Equipamentos, net::Nillable) \
    M(Optional, net::Owned<cargosystem::GrupoPessoa>, GrupoPessoaSegmento, net::Nillable) \
    M(Optional, int32_t, KilometragemAtual, 0) \
    M(Optional, int32_t, MaxGross, 0) \
    M(Optional, net::Owned<cargosystem::Modelo>, Modelo, net::Nillable) \
    M(Optional, net::Owned<cargosystem::ModeloVeicular>, ModeloVeicular, net::Nillable) \
    M(Optional, std::string, MotivoBloqueio, net::Nillable) \
    M(Optional, net::List<net::Owned<cargosystem::Motorista>>, Motoristas, net::Nillable) \
    M(Optional, std::string, NumeroCartaoValePedagio, net::Nillable) \
    M(Optional, std::string, NumeroChassi, net::Nillable) \
    M(Optional, std::string, NumeroContainer, net::Nillable) \
    M(Optional, std::string, NumeroEquipamentoRastreador, net::Nillable) \
    M(Optional, std::string, NumeroFrota, net::Nillable) \
    M(Optional, std::string, NumeroMotor, net::Nillable) \
    M(Optional, int32_t, OrdemReboque, 0) \
    M(Optional, std::string, Placa, net::Nillable) \
    M(Optional, bool, PossuiRastreador, 0) \
    M(Optional, bool, PossuiTagValePedagio, net::Nillable) \
    M(Optional, net::Owned<cargosystem::Proprietario>, Proprietario, net::Nillable) \
    M(Optional, std::string, RNTC, net::Nillable) \
    M(Optional, net::List<net::Owned<cargosystem::Veiculo>>, Reboques, net::Nillable) \
    M(Optional, std::string, Renavam, net::Nillable) \
    M(Optional, net::Owned<cargosystem::SegmentoVeiculo>, SegmentoVeiculo, net::Nillable) \
    M(Optional, int32_t, Tara, 0) \
    M(Optional, int32_t, TaraContainer, 0) \
    M(Optional, net::Owned<cargosystem::TecnologiaRastreador>, TecnologiaRastreador, net::Nillable) \
    M(Optional, cargosystem::TipoCarroceria, TipoCarroceria, 0) \
    M(Optional, net::Owned<cargosystem::TipoComunicacaoRastreador>, TipoComunicacaoRastreador, net::Nillable) \
    M(Optional, cargosystem::TipoPropriedadeVeiculo, TipoPropriedadeVeiculo, 0) \
    M(Optional, cargosystem::TipoRodado, TipoRodado, 0) \
    M(Optional, cargosystem::ModoCompraValePedagioTarget, TipoTagValePedagio, net::Nillable) \
    M(Optional, cargosystem::TipoVeiculo, TipoVeiculo, 0) \
    M(Optional, net::Owned<cargosystem::Empresa>, Transportador, net::Nillable) \
    M(Optional, std::string, UF, net::Nillable) \
    M(Optional, net::Owned<net::TXSDecimal>, ValorContainerAverbacao, 0) \
    M(Optional, std::string, XCampo, net::Nillable) \
    M(Optional, std::string, XTexto, net::Nillable)
// Modelo, Proprietario and other types used by this list are defined further down, and Reboques
// holds Veiculo itself, so those types are incomplete here and need only a prior declaration. The
// cargosystem:: prefix matters because members such as Modelo share their type's name and would
// hide it inside the class. Rows are sorted by character code, RNTC before Reboques since N
// precedes e; moving a row changes the wire order. Flags do not follow from the type:
// PossuiTagValePedagio is a nillable bool while Ativo is not, and the TXSDecimal members are owned
// objects without net::Nillable. Dates are plain strings, so this list imposes no format.
NET_REMOTABLE(Veiculo, CARGOSYSTEM_Veiculo)

// Equipamento (Dominio.ObjetosDeValor.Embarcador.Frota)
#define CARGOSYSTEM_Equipamento(M) \
    M(Optional, int32_t, AnoFabricacao, 0) \
    M(Optional, int32_t, AnoModelo, 0) \
    M(Optional, bool, Ativo, 0) \
    M(Optional, net::Owned<net::TXSDecimal>, CapacidadeTanque, 0) \
    M(Optional, net::Owned<cargosystem::CentroResultado>, CentroResultado, net::Nillable) \
    M(Optional, std::string, Chassi, net::Nillable) \
    M(Optional, int32_t, Codigo, 0) \
    M(Optional, std::string, Cor, net::Nillable) \
    M(Optional, std::string, DataAquisicao, net::Nillable) \
    M(Optional, std::string, Descricao, net::Nillable) \
    M(Optional, net::Owned<net::TXSDecimal>, Hodometro, 0) \
    M(Optional, net::Owned<net::TXSDecimal>, Horimetro, 0) \
    M(Optional, std::string, Marca, net::Nillable) \
    M(Optional, std::string, Modelo, net::Nillable) \
    M(Optional, std::string, Numero, net::Nillable) \
    M(Optional, std::string, Renavan, net::Nillable) \
    M(Optional, std::string, Segmento, net::Nillable)
NET_REMOTABLE(Equipamento, CARGOSYSTEM_Equipamento)

// Modelo (Dominio.ObjetosDeValor.Embarcador.Frota)
#define CARGOSYSTEM_Modelo(M) \
    M(Optional, bool, Ativo, 0) \
    M(Optional, std::string, CodigoFIPE, net::Nillable) \
    M(Optional, std::string, CodigoIntegracao, net::Nillable) \
    M(Optional, std::string, Descricao, net::Nillable) \
    M(Optional, net::Owned<cargosystem::Marca>, Marca, net::Nillable) \
    M(Optional, int32_t, NumeroEixos, 0) \
    M(Optional, bool, PossuiArla32, 0)
NET_REMOTABLE(Modelo, CARGOSYSTEM_Modelo)

// Marca (Dominio.ObjetosDeValor.Embarcador.Frota)
#define CARGOSYSTEM_Marca(M) \
    M(Optional, bool, Ativo, 0) \
    M(Optional, std::string, CodigoIntegracao, net::Nillable) \
    M(Optional, std::string, Descricao, net::Nillable) \
    M(Optional, cargosystem::TipoVeiculo, TipoVeiculo, 0)
NET_REMOTABLE(Marca, CARGOSYSTEM_Marca)

// Proprietario (Dominio.ObjetosDeValor.Embarcador.Frota)
#define CARGOSYSTEM_Proprietario(M) \
    M(Optional, std::string, CIOT, net::Nillable) \
    M(Optional, net::Owned<cargosystem::Pessoa>, FornecedorValePedagio, net::Nillable) \
    M(Optional, std::string, NumeroCompraValePedagio, net::Nillable) \
    M(Optional, net::Owned<cargosystem::Pessoa>, ResponsavelValePedagio, net::Nillable) \
    M(Optional, cargosystem::TipoProprietarioVeiculo, TipoTACVeiculo, 0) \
    M(Optional, net::Owned<cargosystem::Empresa>, TransportadorTerceiro, net::Nillable) \
    M(Optional, net::Owned<net::TXSDecimal>, ValorValePedagio, 0)
NET_REMOTABLE(Proprietario, CARGOSYSTEM_Proprietario)

// SegmentoVeiculo (Dominio.ObjetosDeValor.Embarcador.Frota)
#define CARGOSYSTEM_SegmentoVeiculo(M) \
    M(Optional, int32_t, Codigo, 0) \
    M(Optional, std::string, Descricao, net::Nillable)
NET_REMOTABLE(SegmentoVeiculo, CARGOSYSTEM_SegmentoVeiculo)

// TecnologiaRastreador (Dominio.ObjetosDeValor.Embarcador.Frota)
#define CARGOSYSTEM_TecnologiaRastreador(M) \
    M(Optional, std::string, CodigoIntegracao, net::Nillable) \
    M(Optional, int32_t, CodigoInterno, 0) \
    M(Optional, std::string, Descricao, net::Nillable)
NET_REMOTABLE(TecnologiaRastreador, CARGOSYSTEM_TecnologiaRastreador)

// TipoComunicacaoRastreador (Dominio.ObjetosDeValor.Embarcador.Frota)
#define CARGOSYSTEM_TipoComunicacaoRastreador(M) \
    M(Optional, std::string, CodigoIntegracao, net::Nillable) \
    M(Optional, std::string, Descricao, net::Nillable)
NET_REMOTABLE(TipoComunicacaoRastreador, CARGOSYSTEM_TipoComunicacaoRastreador)

// CentroResultado (Dominio.ObjetosDeValor.Embarcador.Financeiro)
#define CARGOSYSTEM_CentroResultado(M) \
    M(Optional, int32_t, Codigo, 0) \
    M(Optional, std::string, Descricao, net::Nillable)
NET_REMOTABLE(CentroResultado, CARGOSYSTEM_CentroResultado)

// PlanoDeConta (Dominio.ObjetosDeValor.Embarcador.Financeiro)
#define CARGOSYSTEM_PlanoDeConta(M) \
    M(Optional, int32_t, Codigo, 0) \
    M(Optional, std::string, CodigoIntegracao, net::Nillable) \
    M(Optional, std::string, Descricao, net::Nillable) \
    M(Optional, std::string, Plano, net::Nillable)
NET_REMOTABLE(PlanoDeConta, CARGOSYSTEM_PlanoDeConta)

// Justificativa (Dominio.ObjetosDeValor.Embarcador.Financeiro)
#define CARGOSYSTEM_Justificativa(M) \
    M(Optional, int32_t, Codigo, 0) \
    M(Optional, std::string, CodigoIntegradao, net::Nillable) \
    M(Optional, std::string, Descricao, net::Nillable)
NET_REMOTABLE(Justificativa, CARGOSYSTEM_Justificativa)

// CentroResultado (Dominio.ObjetosDeValor.Embarcador.ConfiguracaoContabil)
#define CARGOSYSTEM_CentroResultado2(M) \
    M(Optional, std::string, CodigoIntegracao, net::Nillable) \
    M(Optional, net::Owned<net::TXSDecimal>, Valor, 0)
NET_REMOTABLE(CentroResultado2, CARGOSYSTEM_CentroResultado2)

// ContaContabil (Dominio.ObjetosDeValor.Embarcador.ConfiguracaoContabil)
#define CARGOSYSTEM_ContaContabil(M) \
    M(Optional, std::string, CodigoIntegracao, net::Nillable)
NET_REMOTABLE(ContaContabil, CARGOSYSTEM_ContaContabil)

}  // namespace cargosystem
