#pragma once
// Data contracts of the cargo system: other loads web-service contracts.
// Each contract is its ordered member list, in wire order; the list
// yields the class, its accessors and the description that the
// serializer reads.
#include <cstdint>
#include <string>

#include "freight/cargosystem/ContractsFwd.h"
#include "freight/cargosystem/Conventions.h"
#include "freight/cargosystem/Enumerations.h"

namespace cargosystem {

// EnvioCancelamentoCarga (Dominio.ObjetosDeValor.WebService.CargaCancelamento)
#define CARGOSYSTEM_EnvioCancelamentoCarga(M) \
    M(Optional, net::List<net::Owned<cargosystem::EnvioCancelamentoAverbacaoCTe>>, AverbacaoCTes, net::Nillable) \
    M(Optional, net::List<net::Owned<cargosystem::EnvioCancelamentoCTe>>, CTes, net::Nillable) \
    M(Optional, bool, CancelarDocumentosEmitidosNoEmbarcador, 0) \
    M(Optional, net::Owned<net::TXSDateTime>, DataCancelamento, net::Nillable) \
    M(Optional, bool, DuplicarCarga, 0) \
    M(Optional, bool, EnviouAverbacoesCTesParaCancelamento, 0) \
    M(Optional, net::Owned<cargosystem::Justificativa>, Justificativa, net::Nillable) \
    M(Optional, net::Owned<cargosystem::JustificativaCancelamento>, JustificativaCancelamento, net::Nillable) \
    M(Optional, bool, LiberarPedidosParaMontagemCarga, 0) \
    M(Optional, std::string, MotivoCancelamento, net::Nillable) \
    M(Optional, std::string, OperadorResponsavel, net::Nillable) \
    M(Optional, int32_t, ProtocoloCarga, 0) \
    M(Optional, cargosystem::SituacaoCancelamentoCarga, Situacao, 0) \
    M(Optional, cargosystem::SituacaoCarga, SituacaoCargaNoCancelamento, 0) \
    M(Optional, cargosystem::TipoCancelamentoCarga, Tipo, 0) \
    M(Optional, std::string, Usuario, net::Nillable)
NET_REMOTABLE(EnvioCancelamentoCarga, CARGOSYSTEM_EnvioCancelamentoCarga)

// EnvioCancelamentoCTe (Dominio.ObjetosDeValor.WebService.CargaCancelamento)
#define CARGOSYSTEM_EnvioCancelamentoCTe(M) \
    M(Optional, std::string, Cancelado, net::Nillable) \
    M(Optional, std::string, ChaveCTe, net::Nillable) \
    M(Optional, net::Owned<net::TXSDateTime>, DataAnulacao, net::Nillable) \
    M(Optional, net::Owned<net::TXSDateTime>, DataCancelamento, net::Nillable) \
    M(Optional, net::Owned<net::TXSDateTime>, DataRetornoSefaz, net::Nillable) \
    M(Optional, std::string, MensagemRetornoSefaz, net::Nillable) \
    M(Optional, std::string, ObservacaoCancelamento, net::Nillable) \
    M(Optional, std::string, ProtocoloCancelamentoInutilizacao, net::Nillable) \
    M(Optional, std::string, Status, net::Nillable)
NET_REMOTABLE(EnvioCancelamentoCTe, CARGOSYSTEM_EnvioCancelamentoCTe)

// EnvioCancelamentoAverbacaoCTe (Dominio.ObjetosDeValor.WebService.CargaCancelamento)
#define CARGOSYSTEM_EnvioCancelamentoAverbacaoCTe(M) \
    M(Optional, std::string, ChaveCTe, net::Nillable) \
    M(Optional, int32_t, CodigoIntegracao, 0) \
    M(Optional, std::string, CodigoRetorno, net::Nillable) \
    M(Optional, net::Owned<net::TXSDateTime>, DataRetorno, net::Nillable) \
    M(Optional, std::string, MensagemRetorno, net::Nillable) \
    M(Optional, std::string, Protocolo, net::Nillable) \
    M(Optional, cargosystem::StatusAverbacaoCTe, Status, 0) \
    M(Optional, cargosystem::TipoAverbacaoCTe, Tipo, 0)
NET_REMOTABLE(EnvioCancelamentoAverbacaoCTe, CARGOSYSTEM_EnvioCancelamentoAverbacaoCTe)

// JustificativaCancelamento (Dominio.ObjetosDeValor.WebService.CargaCancelamento)
#define CARGOSYSTEM_JustificativaCancelamento(M) \
    M(Optional, int32_t, Codigo, 0) \
    M(Optional, std::string, CodigoIntegradao, net::Nillable) \
    M(Optional, std::string, Descricao, net::Nillable)
NET_REMOTABLE(JustificativaCancelamento, CARGOSYSTEM_JustificativaCancelamento)

// CargaCancelamento (Dominio.ObjetosDeValor.WebService.CargaCancelamento)
#define CARGOSYSTEM_CargaCancelamento2(M) \
    M(Optional, net::Owned<net::TXSDateTime>, DataCancelamento, net::Nillable) \
    M(Optional, std::string, MotivoCancelamento, net::Nillable) \
    M(Optional, bool, PossuiDocumentoCancelado, 0) \
    M(Optional, int32_t, ProtocoloCancelamento, 0) \
    M(Optional, int32_t, ProtocoloCarga, 0)
NET_REMOTABLE(CargaCancelamento2, CARGOSYSTEM_CargaCancelamento2)

// Agrupador (Dominio.ObjetosDeValor.WebService.Carga.Agrupamento)
#define CARGOSYSTEM_Agrupador(M) \
    M(Optional, std::string, CodigoAgrupador, net::Nillable) \
    M(Optional, std::string, DataPrevisaoInicioViagem, net::Nillable) \
    M(Optional, net::List<net::Owned<cargosystem::PedidoAgrupamento>>, Pedidos, net::Nillable) \
    M(Optional, net::List<net::Owned<cargosystem::Roteirizacao>>, Roteirizacao, net::Nillable) \
    M(Optional, std::string, TipoViagem, net::Nillable) \
    M(Optional, net::Owned<cargosystem::Empresa>, Transportadora, net::Nillable) \
    M(Optional, net::Owned<cargosystem::Veiculo>, Veiculo, net::Nillable)
NET_REMOTABLE(Agrupador, CARGOSYSTEM_Agrupador)

// PedidoAgrupamento (Dominio.ObjetosDeValor.WebService.Carga.Agrupamento)
#define CARGOSYSTEM_PedidoAgrupamento(M) \
    M(Optional, std::string, DataCarregamento, net::Nillable) \
    M(Optional, std::string, DataPrevisaoEntrega, net::Nillable) \
    M(Optional, net::Owned<cargosystem::Pessoa>, Expedidor, net::Nillable) \
    M(Optional, int32_t, IDIntegracao, 0) \
    M(Optional, net::List<net::Owned<cargosystem::NotaFiscal>>, NotasFiscal, net::Nillable) \
    M(Optional, std::string, NumeroCarga, net::Nillable) \
    M(Optional, std::string, NumeroPedido, net::Nillable) \
    M(Optional, bool, PedidoDeEncaixe, 0) \
    M(Optional, net::Owned<cargosystem::Pessoa>, Recebedor, net::Nillable) \
    M(Optional, bool, Reentrega, 0)
NET_REMOTABLE(PedidoAgrupamento, CARGOSYSTEM_PedidoAgrupamento)

// Roteirizacao (Dominio.ObjetosDeValor.WebService.Carga.Agrupamento)
#define CARGOSYSTEM_Roteirizacao(M) \
    M(Optional, std::string, DataInicioDescarregamento, net::Nillable) \
    M(Optional, std::string, DataPrevisaoChegada, net::Nillable) \
    M(Optional, net::Owned<cargosystem::Pessoa>, Destinatario, net::Nillable) \
    M(Optional, std::string, IdEntrega, net::Nillable) \
    M(Optional, std::string, JanelaDeRecebimento, net::Nillable) \
    M(Optional, int32_t, Sequencia, 0) \
    M(Optional, int32_t, TempoDescarregamentoMinutos, 0)
NET_REMOTABLE(Roteirizacao, CARGOSYSTEM_Roteirizacao)

// DocumentoTransporte (Dominio.ObjetosDeValor.WebService.Rest)
#define CARGOSYSTEM_DocumentoTransporte(M) \
    M(Optional, std::string, DataCriacaoCarga, net::Nillable) \
    M(Optional, std::string, DataInicioCarregamento, net::Nillable) \
    M(Optional, std::string, DataTerminoCarregamento, net::Nillable) \
    M(Optional, bool, DocumentoGlobalizado, 0) \
    M(Optional, std::string, ExternalID1, net::Nillable) \
    M(Optional, std::string, ExternalID2, net::Nillable) \
    M(Optional, net::Owned<cargosystem::Filial>, Filial, net::Nillable) \
    M(Optional, net::Owned<cargosystem::InformacoesAdicionais>, InformacoesAdicionais, net::Nillable) \
    M(Optional, net::List<std::string>, Lacres, net::Nillable) \
    M(Optional, net::List<net::Owned<cargosystem::Motorista3>>, Motoristas, net::Nillable) \
    M(Optional, std::string, NumeroCarga, net::Nillable) \
    M(Optional, net::List<net::Owned<cargosystem::Pedido>>, Pedido, net::Nillable) \
    M(Optional, net::Owned<cargosystem::TipoCargaEmbarcador>, TipoCargaEmbarcador, net::Nillable) \
    M(Optional, net::Owned<cargosystem::TipoDT>, TipoDT, net::Nillable) \
    M(Optional, net::Owned<cargosystem::TipoOperacao>, TipoOperacao, net::Nillable) \
    M(Optional, net::Owned<cargosystem::Empresa>, TransportadoraEmitente, net::Nillable) \
    M(Optional, net::Owned<cargosystem::UnidadeNegocio>, UnidadeNegocio, net::Nillable) \
    M(Optional, net::Owned<cargosystem::Veiculo2>, Veiculo, net::Nillable)
NET_REMOTABLE(DocumentoTransporte, CARGOSYSTEM_DocumentoTransporte)

// Motorista (Dominio.ObjetosDeValor.WebService.Rest)
#define CARGOSYSTEM_Motorista3(M) \
    M(Optional, std::string, CPF, net::Nillable) \
    M(Optional, std::string, Nome, net::Nillable)
NET_REMOTABLE(Motorista3, CARGOSYSTEM_Motorista3)

// Veiculo (Dominio.ObjetosDeValor.WebService.Rest)
#define CARGOSYSTEM_Veiculo2(M) \
    M(Optional, std::string, Placa, net::Nillable) \
    M(Optional, net::List<net::Owned<cargosystem::Veiculo2>>, Reboques, net::Nillable)
NET_REMOTABLE(Veiculo2, CARGOSYSTEM_Veiculo2)

// Pedido (Dominio.ObjetosDeValor.WebService.Rest.Unilever)
#define CARGOSYSTEM_Pedido(M) \
    M(Optional, std::string, ProtocoloPedido, net::Nillable) \
    M(Optional, net::List<net::Owned<cargosystem::Stage>>, Stage, net::Nillable) \
    M(Optional, net::Owned<cargosystem::TipoPercurso>, TipoPercurso, net::Nillable)
NET_REMOTABLE(Pedido, CARGOSYSTEM_Pedido)

// Stage (Dominio.ObjetosDeValor.WebService.Rest.Unilever)
#define CARGOSYSTEM_Stage(M) \
    M(Optional, std::string, Agrupamento, net::Nillable) \
    M(Optional, net::Owned<cargosystem::CanalEntrega>, CanalEntrega, net::Nillable) \
    M(Optional, net::Owned<cargosystem::CanalVenda>, CanalVenda, net::Nillable) \
    M(Optional, net::Owned<net::TXSDecimal>, Distancia, 0) \
    M(Optional, net::Owned<cargosystem::Cliente>, Expedidor, net::Nillable) \
    M(Optional, net::Owned<cargosystem::ModeloVeicular>, ModeloVeicular, net::Nillable) \
    M(Optional, bool, NaoPossuiValePedagio, 0) \
    M(Optional, std::string, NumeroStage, net::Nillable) \
    M(Optional, int32_t, NumeroVeiculo, 0) \
    M(Optional, int32_t, OrdemEntrega, 0) \
    M(Optional, net::Owned<cargosystem::Cliente>, Recebedor, net::Nillable) \
    M(Optional, bool, RelevanciaCusto, 0) \
    M(Optional, cargosystem::TipoModal, TipoModal, 0) \
    M(Optional, cargosystem::Vazio, TipoPercurso, 0)
NET_REMOTABLE(Stage, CARGOSYSTEM_Stage)

// Carregamento (Dominio.ObjetosDeValor.WebService.Carregamento.EncaixeRetira)
#define CARGOSYSTEM_Carregamento2(M) \
    M(Optional, std::string, DataHoraEncaixe, net::Nillable) \
    M(Optional, net::Owned<cargosystem::Filial2>, Filial, net::Nillable) \
    M(Optional, net::Owned<cargosystem::ModeloVeicular>, ModeloVeicular, net::Nillable) \
    M(Optional, net::Owned<cargosystem::Motorista>, Motorista, net::Nillable) \
    M(Optional, net::List<net::Owned<cargosystem::Pedido2>>, Pedidos, net::Nillable) \
    M(Optional, net::Owned<cargosystem::TipoCargaEmbarcador>, TipoCarga, net::Nillable) \
    M(Optional, net::Owned<cargosystem::TipoOperacao>, TipoOperacao, net::Nillable) \
    M(Optional, net::Owned<cargosystem::Empresa>, Transportador, net::Nillable) \
    M(Optional, net::Owned<cargosystem::Veiculo>, Veiculo, net::Nillable)
NET_REMOTABLE(Carregamento2, CARGOSYSTEM_Carregamento2)

// Pedido (Dominio.ObjetosDeValor.WebService.Carregamento.EncaixeRetira)
#define CARGOSYSTEM_Pedido2(M) \
    M(Optional, int32_t, CodigoIntegracao, 0) \
    M(Optional, int32_t, IdLote, 0) \
    M(Optional, int32_t, IdProposta, 0) \
    M(Optional, net::List<net::Owned<cargosystem::Produto2>>, Produtos, net::Nillable)
NET_REMOTABLE(Pedido2, CARGOSYSTEM_Pedido2)

// Produto (Dominio.ObjetosDeValor.WebService.Carregamento.EncaixeRetira)
#define CARGOSYSTEM_Produto2(M) \
    M(Optional, std::string, CodigoIntegracao, net::Nillable) \
    M(Optional, net::Owned<net::TXSDecimal>, Peso, 0) \
    M(Optional, net::Owned<net::TXSDecimal>, Quantidade, 0)
NET_REMOTABLE(Produto2, CARGOSYSTEM_Produto2)

// Carga (Dominio.ObjetosDeValor.WebService.Carga.Resumo)
#define CARGOSYSTEM_Carga(M) \
    M(Optional, std::string, NumeroCarga, net::Nillable) \
    M(Optional, net::List<net::Owned<cargosystem::Pedido3>>, Pedidos, net::Nillable) \
    M(Optional, int32_t, Protocolo, 0) \
    M(Optional, std::string, Situacao, net::Nillable)
NET_REMOTABLE(Carga, CARGOSYSTEM_Carga)

// Pedido (Dominio.ObjetosDeValor.WebService.Carga.Resumo)
#define CARGOSYSTEM_Pedido3(M) \
    M(Optional, net::List<net::Owned<cargosystem::Documento>>, CTe, net::Nillable) \
    M(Optional, net::List<net::Owned<cargosystem::Documento>>, NFSe, net::Nillable) \
    M(Optional, std::string, NumeroPedidoEmbarcador, net::Nillable) \
    M(Optional, int32_t, Protocolo, 0)
NET_REMOTABLE(Pedido3, CARGOSYSTEM_Pedido3)

// Documento (Dominio.ObjetosDeValor.WebService.Carga.Resumo)
#define CARGOSYSTEM_Documento(M) \
    M(Optional, std::string, ChaveCTe, net::Nillable) \
    M(Optional, std::string, CodigoMensagem, net::Nillable) \
    M(Optional, std::string, Mensagem, net::Nillable) \
    M(Optional, std::string, Status, net::Nillable)
NET_REMOTABLE(Documento, CARGOSYSTEM_Documento)

// AtualizacaoStatusEtapa (Dominio.ObjetosDeValor.WebService.GestaoPatio)
#define CARGOSYSTEM_AtualizacaoStatusEtapa(M) \
    M(Optional, std::string, Data, net::Nillable) \
    M(Optional, std::string, Hora, net::Nillable) \
    M(Optional, std::string, Status, net::Nillable)
NET_REMOTABLE(AtualizacaoStatusEtapa, CARGOSYSTEM_AtualizacaoStatusEtapa)

}  // namespace cargosystem
