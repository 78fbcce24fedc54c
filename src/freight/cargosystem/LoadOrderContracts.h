/*
 * Declares the contracts as macro lists that take another macro, M, and apply it to one row per
 * member, so a single edit changes the class and its description together. Contracts nest through
 * owned pointers and lists: Carga2 holds Pedido4 items, which hold NotaFiscal3 items, and Booking
 * leads to its status, portage and container parts. Booking and the parts below it mark their
 * members Required; the other contracts, RetornoBooking included, use Optional. The Optional lists
 * run in ordinal name order, with capitals before small letters, so
 * CNPJsDestinatariosNaoAutorizados precedes CargaRefrigeradaPrecisaEnergia. The Booking lists keep
 * a sequence of their own, so sorting them would change the wire order.
 */
#pragma once
// Data contracts of the cargo system: load orders, bookings and updates.
// Each contract is its ordered member list, in wire order; the list
// yields the class, its accessors and the description that the
// serializer reads.
#include <cstdint>
#include <string>

#include "freight/cargosystem/ContractsFwd.h"
#include "freight/cargosystem/Conventions.h"
#include "freight/cargosystem/Enumerations.h"

namespace cargosystem {

// Carga (Dominio.ObjetosDeValor.WebService.Carga)
#define CARGOSYSTEM_Carga2(M) \
    M(Optional, bool, CargaDePreCarga, 0) \
    M(Optional, std::string, DataCriacaoCarga, net::Nillable) \
    M(Optional, std::string, DataPrevisaoEntrega, net::Nillable) \
    M(Optional, std::string, Destino, net::Nillable) \
    M(Optional, std::string, FilialOrigem, net::Nillable) \
    M(Optional, net::List<net::Owned<cargosystem::Motorista>>, Motoristas, net::Nillable) \
    M(Optional, std::string, NumeroCarga, net::Nillable) \
    M(Optional, std::string, Origem, net::Nillable) \
    M(Optional, net::List<net::Owned<cargosystem::Pedido4>>, Pedidos, net::Nillable) \
    M(Optional, int32_t, Protocolo, 0) \
    M(Optional, net::Owned<cargosystem::TipoCargaEmbarcador>, TipoCarga, net::Nillable) \
    M(Optional, net::Owned<cargosystem::Empresa>, Transportador, net::Nillable) \
    M(Optional, net::Owned<cargosystem::Veiculo>, Veiculo, net::Nillable)
// A row gives presence, C++ type, member name and flags. The flag does not follow from the type:
// owned decimals and dates carry 0, while the bool ExecaoCap and the enum TipoServicoCarga are
// Nillable, so set it from the contract. The preprocessor splits rows at commas outside
// parentheses, and angle brackets do not protect them, so a type with two template arguments needs
// an alias. Every row but the last ends in a backslash with nothing after it. Pedido4 is used here
// before its own NET_REMOTABLE line, so its name must already be declared by an include.
NET_REMOTABLE(Carga2, CARGOSYSTEM_Carga2)

// Pedido (Dominio.ObjetosDeValor.WebService.Carga)
#define CARGOSYSTEM_Pedido4(M) \
    M(Optional, net::List<std::string>, CNPJsDestinatariosNaoAutorizados, net::Nillable) \
    M(Optional, bool, CargaRefrigeradaPrecisaEnergia, 0) \
    M(Optional, net::Owned<cargosystem::CentroCusto>, CentroCusto, net::Nillable) \
    M(Optional, int32_t, CodigoBooking, 0) \
    M(Optional, int32_t, CodigoOrdemServico, 0) \
    M(Optional, net::Owned<cargosystem::Container>, Container, net::Nillable) \
    M(Optional, bool, ContainerADefinir, 0) \
    M(Optional, bool, ContemCargaPerigosa, 0) \
    M(Optional, bool, ContemCargaRefrigerada, 0) \
    M(Optional, net::Owned<net::TXSDecimal>, CubagemTotal, 0) \
    M(Optional, std::string, DataFinalCarregamento, net::Nillable) \
    M(Optional, std::string, DataInicioCarregamento, net::Nillable) \
    M(Optional, std::string, DataPrevisaoEntrega, net::Nillable) \
    M(Optional, std::string, DescricaoCarrierNavioViagem, net::Nillable) \
    M(Optional, std::string, DescricaoTipoPropostaFeeder, net::Nillable) \
    M(Optional, net::Owned<cargosystem::Pessoa>, Destinatario, net::Nillable) \
    M(Optional, net::Owned<cargosystem::Endereco>, Destino, net::Nillable) \
    M(Optional, net::Owned<cargosystem::Pessoa>, Embarcador, net::Nillable) \
    M(Optional, net::Owned<cargosystem::Empresa2>, EmpresaResponsavel, net::Nillable) \
    M(Optional, bool, ExecaoCap, net::Nillable) \
    M(Optional, net::Owned<cargosystem::Pessoa>, Expedidor, net::Nillable) \
    M(Optional, cargosystem::FormaAverbacaoCTE, FormaAverbacaoCTE, 0) \
    M(Optional, bool, NecessitaAverbacao, 0) \
    M(Optional, net::List<net::Owned<cargosystem::NotaFiscal3>>, NotasFiscais, net::Nillable) \
    M(Optional, std::string, NumeroBL, net::Nillable) \
    M(Optional, std::string, NumeroBooking, net::Nillable) \
    M(Optional, std::string, NumeroLacre1, net::Nillable) \
    M(Optional, std::string, NumeroLacre2, net::Nillable) \
    M(Optional, std::string, NumeroLacre3, net::Nillable) \
    M(Optional, std::string, NumeroOrdemServico, net::Nillable) \
    M(Optional, std::string, NumeroPedido, net::Nillable) \
    M(Optional, std::string, NumeroPedidoEmbarcador, net::Nillable) \
    M(Optional, std::string, Observacao, net::Nillable) \
    M(Optional, std::string, ObservacaoLocalEntrega, net::Nillable) \
    M(Optional, std::string, ObservacaoProposta, net::Nillable) \
    M(Optional, std::string, Ordem, net::Nillable) \
    M(Optional, net::Owned<cargosystem::Endereco>, Origem, net::Nillable) \
    M(Optional, std::string, PalletAgrupamento, net::Nillable) \
    M(Optional, bool, PedidoCancelado, 0) \
    M(Optional, net::Owned<net::TXSDecimal>, PercentualADValorem, 0) \
    M(Optional, net::Owned<net::TXSDecimal>, PesoBruto, 0) \
    M(Optional, net::Owned<cargosystem::Porto>, PortoDestino, net::Nillable) \
    M(Optional, net::Owned<cargosystem::Porto>, PortoOrigem, net::Nillable) \
    M(Optional, bool, PossuiCTe, 0) \
    M(Optional, bool, PossuiNFS, 0) \
    M(Optional, bool, PossuiNFSManual, 0) \
    M(Optional, net::List<net::Owned<cargosystem::CargaPedidoProduto>>, Produtos, net::Nillable) \
    M(Optional, net::List<net::Owned<cargosystem::Produto>>, ProdutosPedido, net::Nillable) \
    M(Optional, net::Owned<cargosystem::PropostaComercial>, PropostaComercial, net::Nillable) \
    M(Optional, int32_t, Protocolo, 0) \
    M(Optional, net::Owned<cargosystem::Pessoa>, ProvedorOS, net::Nillable) \
    M(Optional, int32_t, QuantidadeConhecimentosTaxaDocumentacao, 0) \
    M(Optional, int32_t, QuantidadeContainerBooking, 0) \
    M(Optional, int32_t, QuantidadeTipoContainerReserva, 0) \
    M(Optional, int32_t, QuantidadeVolumes, 0) \
    M(Optional, bool, RealizarCobrancaTaxaDocumentacao, 0) \
    M(Optional, net::Owned<cargosystem::Pessoa>, Recebedor, net::Nillable) \
    M(Optional, net::Owned<cargosystem::Pessoa>, Remetente, net::Nillable) \
    M(Optional, int32_t, TaraContainer, 0) \
    M(Optional, std::string, Temperatura, net::Nillable) \
    M(Optional, std::string, TemperaturaObservacao, net::Nillable) \
    M(Optional, net::Owned<cargosystem::TerminalPorto>, TerminalPortoDestino, net::Nillable) \
    M(Optional, net::Owned<cargosystem::TerminalPorto>, TerminalPortoOrigem, net::Nillable) \
    M(Optional, net::Owned<cargosystem::TipoCargaEmbarcador>, TipoCargaEmbarcador, net::Nillable) \
    M(Optional, net::Owned<cargosystem::TipoContainer>, TipoContainerReserva, net::Nillable) \
    M(Optional, cargosystem::TipoDocumentoAverbacao, TipoDocumentoAverbacao, 0) \
    M(Optional, net::Owned<cargosystem::TipoOperacao>, TipoOperacao, net::Nillable) \
    M(Optional, cargosystem::TipoPagamento, TipoPagamento, 0) \
    M(Optional, cargosystem::TipoPropostaFeeder, TipoPropostaFeeder, 0) \
    M(Optional, cargosystem::TipoEmissaoCTeDocumentos, TipoRateio, 0) \
    M(Optional, cargosystem::TipoServicoCarga, TipoServicoCarga, net::Nillable) \
    M(Optional, cargosystem::TipoTomador, TipoTomador, 0) \
    M(Optional, net::Owned<cargosystem::Pessoa>, Tomador, net::Nillable) \
    M(Optional, net::List<net::Owned<cargosystem::Transbordo>>, Transbordo, net::Nillable) \
    M(Optional, net::Owned<cargosystem::Empresa2>, TransportadoraEmitente, net::Nillable) \
    M(Optional, net::Owned<cargosystem::Empresa>, TransportadoraEmitentePedido, net::Nillable) \
    M(Optional, bool, UsarOutroEnderecoDestino, 0) \
    M(Optional, bool, UsarOutroEnderecoOrigem, 0) \
    M(Optional, bool, ValidarNumeroContainer, 0) \
    M(Optional, net::Owned<net::TXSDecimal>, ValorDescarga, 0) \
    M(Optional, net::Owned<cargosystem::FreteValor>, ValorFrete, net::Nillable) \
    M(Optional, bool, ValorFreteCalculado, 0) \
    M(Optional, net::Owned<net::TXSDecimal>, ValorPedagio, 0) \
    M(Optional, net::Owned<net::TXSDecimal>, ValorTaxaDocumento, 0) \
    M(Optional, net::Owned<net::TXSDecimal>, ValorTotalPaletes, 0) \
    M(Optional, net::Owned<cargosystem::Viagem>, Viagem, net::Nillable) \
    M(Optional, bool, ViagemJaFoiFinalizada, 0) \
    M(Optional, net::Owned<cargosystem::Viagem>, ViagemLongoCurso, net::Nillable)
NET_REMOTABLE(Pedido4, CARGOSYSTEM_Pedido4)

// NotaFiscal (Dominio.ObjetosDeValor.WebService.Carga)
#define CARGOSYSTEM_NotaFiscal3(M) \
    M(Optional, std::string, Chave, net::Nillable) \
    M(Optional, net::Owned<net::TXSDateTime>, DataEmissao, 0) \
    M(Optional, net::Owned<cargosystem::Pessoa>, Destinatario, net::Nillable) \
    M(Optional, net::Owned<cargosystem::Pessoa>, Emitente, net::Nillable) \
    M(Optional, int32_t, Numero, 0) \
    M(Optional, net::Owned<net::TXSDecimal>, Peso, 0) \
    M(Optional, bool, PossuiCTe, 0) \
    M(Optional, bool, PossuiNFS, 0) \
    M(Optional, bool, PossuiNFSManual, 0) \
    M(Optional, net::List<net::Owned<cargosystem::Produto>>, Produtos, net::Nillable) \
    M(Optional, std::string, Serie, net::Nillable) \
    M(Optional, cargosystem::TipoOperacaoNotaFiscal, TipoOperacaoNotaFiscal, 0) \
    M(Optional, net::Owned<net::TXSDecimal>, Valor, 0) \
    M(Optional, net::Owned<net::TXSDecimal>, ValorFrete, 0) \
    M(Optional, int32_t, Volumes, 0)
NET_REMOTABLE(NotaFiscal3, CARGOSYSTEM_NotaFiscal3)

// CargaIntegracaoCompleta (Dominio.ObjetosDeValor.WebService.Carga)
#define CARGOSYSTEM_CargaIntegracaoCompleta(M) \
    M(Optional, std::string, DataCriacaoCarga, net::Nillable) \
    M(Optional, bool, FecharCargaAutomaticamente, net::Nillable) \
    M(Optional, net::Owned<cargosystem::Filial2>, Filial, net::Nillable) \
    M(Optional, std::string, NumeroCarga, net::Nillable) \
    M(Optional, std::string, NumeroPreCarga, net::Nillable) \
    M(Optional, net::List<net::Owned<cargosystem::Pedido4>>, Pedidos, net::Nillable)
NET_REMOTABLE(CargaIntegracaoCompleta, CARGOSYSTEM_CargaIntegracaoCompleta)

// CodigosIntegracao (Dominio.ObjetosDeValor.WebService.Carga)
#define CARGOSYSTEM_CodigosIntegracao(M) \
    M(Optional, std::string, CodigoIntegracaoFilial, net::Nillable) \
    M(Optional, std::string, NumeroCarga, net::Nillable) \
    M(Optional, std::string, NumeroPedidoEmbarcador, net::Nillable)
NET_REMOTABLE(CodigosIntegracao, CARGOSYSTEM_CodigosIntegracao)

// CargaAgrupadaAguardandoIntegracao (Dominio.ObjetosDeValor.WebService.Carga)
#define CARGOSYSTEM_CargaAgrupadaAguardandoIntegracao(M) \
    M(Optional, net::List<net::Owned<cargosystem::CargaFilhaAguardandoIntegracao>>, CargasFilhas, net::Nillable) \
    M(Optional, int32_t, ProtocoloCarga, 0)
NET_REMOTABLE(CargaAgrupadaAguardandoIntegracao, CARGOSYSTEM_CargaAgrupadaAguardandoIntegracao)

// CargaFilhaAguardandoIntegracao (Dominio.ObjetosDeValor.WebService.Carga)
#define CARGOSYSTEM_CargaFilhaAguardandoIntegracao(M) \
    M(Optional, int32_t, ProtocoloCarga, 0)
NET_REMOTABLE(CargaFilhaAguardandoIntegracao, CARGOSYSTEM_CargaFilhaAguardandoIntegracao)

// DadosTransporte (Dominio.ObjetosDeValor.WebService.Carga)
#define CARGOSYSTEM_DadosTransporte(M) \
    M(Optional, net::List<net::Owned<cargosystem::Motorista>>, Motoristas, net::Nillable) \
    M(Optional, std::string, NumeroCarga, net::Nillable) \
    M(Optional, int32_t, ProtocoloCarga, 0) \
    M(Optional, net::Owned<cargosystem::Veiculo>, Reboque1, net::Nillable) \
    M(Optional, net::Owned<cargosystem::Veiculo>, Reboque2, net::Nillable) \
    M(Optional, net::Owned<cargosystem::Empresa>, Transportador, net::Nillable) \
    M(Optional, net::Owned<cargosystem::Veiculo>, Veiculo, net::Nillable)
NET_REMOTABLE(DadosTransporte, CARGOSYSTEM_DadosTransporte)

// CargaAtualizacaoRolagem (Dominio.ObjetosDeValor.WebService.Carga)
#define CARGOSYSTEM_CargaAtualizacaoRolagem(M) \
    M(Optional, net::Owned<cargosystem::Container>, Container, net::Nillable) \
    M(Optional, std::string, Lacre1, net::Nillable) \
    M(Optional, std::string, Lacre2, net::Nillable) \
    M(Optional, std::string, Lacre3, net::Nillable) \
    M(Optional, std::string, NumeroCarga, net::Nillable) \
    M(Optional, net::Owned<cargosystem::Porto>, PortoDestino, net::Nillable) \
    M(Optional, net::Owned<cargosystem::Porto>, PortoOrigem, net::Nillable) \
    M(Optional, int32_t, ProtocoloCarga, 0) \
    M(Optional, net::Owned<cargosystem::TerminalPorto>, TerminalPortoDestino, net::Nillable) \
    M(Optional, net::Owned<cargosystem::TerminalPorto>, TerminalPortoOrigem, net::Nillable) \
    M(Optional, net::List<net::Owned<cargosystem::Transbordo>>, Transbordo, net::Nillable) \
    M(Optional, net::Owned<cargosystem::Viagem>, Viagem, net::Nillable)
NET_REMOTABLE(CargaAtualizacaoRolagem, CARGOSYSTEM_CargaAtualizacaoRolagem)

// EmbarqueContainer (Dominio.ObjetosDeValor.WebService.Carga)
#define CARGOSYSTEM_EmbarqueContainer(M) \
    M(Optional, std::string, CodigoIntegracaoContainer, net::Nillable) \
    M(Optional, std::string, DataEmbarque, net::Nillable) \
    M(Optional, std::string, Descricao, net::Nillable)
NET_REMOTABLE(EmbarqueContainer, CARGOSYSTEM_EmbarqueContainer)

// CargaDocumentos (Dominio.ObjetosDeValor.WebService.Carga)
#define CARGOSYSTEM_CargaDocumentos(M) \
    M(Optional, net::List<net::Owned<cargosystem::CTe2>>, Conhecimentos, net::Nillable) \
    M(Optional, net::Owned<net::TXSDecimal>, PesoBruto, 0) \
    M(Optional, net::Owned<net::TXSDecimal>, PesoLiquido, 0) \
    M(Optional, int32_t, ProtocoloCarga, 0) \
    M(Optional, net::Owned<net::TXSDecimal>, ValorFrete, 0) \
    M(Optional, net::Owned<net::TXSDecimal>, ValorFreteAPagar, 0) \
    M(Optional, net::Owned<net::TXSDecimal>, ValorFreteEmbarcador, 0) \
    M(Optional, net::Owned<net::TXSDecimal>, ValorFreteLiquido, 0) \
    M(Optional, net::Owned<net::TXSDecimal>, ValorICMS, 0)
NET_REMOTABLE(CargaDocumentos, CARGOSYSTEM_CargaDocumentos)

// CargaPreCalculoFrete (Dominio.ObjetosDeValor.WebService.Carga)
#define CARGOSYSTEM_CargaPreCalculoFrete(M) \
    M(Optional, net::List<net::Owned<cargosystem::CargaPreCalculoFreteDadosPedido>>, DadosPedidos, net::Nillable) \
    M(Optional, int32_t, ProtocoloCarga, 0) \
    M(Optional, std::string, ProtocoloTipoOperacao, net::Nillable)
NET_REMOTABLE(CargaPreCalculoFrete, CARGOSYSTEM_CargaPreCalculoFrete)

// CargaPreCalculoFreteDadosPedido (Dominio.ObjetosDeValor.WebService.Carga)
#define CARGOSYSTEM_CargaPreCalculoFreteDadosPedido(M) \
    M(Optional, net::Owned<net::TXSDecimal>, PesoCargaPedido, 0) \
    M(Optional, int32_t, ProtocoloPedido, 0)
NET_REMOTABLE(CargaPreCalculoFreteDadosPedido, CARGOSYSTEM_CargaPreCalculoFreteDadosPedido)

// CargaRotaFrete (Dominio.ObjetosDeValor.WebService.Carga)
#define CARGOSYSTEM_CargaRotaFrete(M) \
    M(Optional, std::string, Polilinha, net::Nillable) \
    M(Optional, int32_t, ProtocoloCarga, 0) \
    M(Optional, int32_t, TempoViagemMinutos, 0) \
    M(Optional, cargosystem::TipoUltimoPontoRoteirizacao, TipoUltimoPontoRoteirizacao, net::Nillable)
NET_REMOTABLE(CargaRotaFrete, CARGOSYSTEM_CargaRotaFrete)

// ValePedagio (Dominio.ObjetosDeValor.WebService.Carga)
#define CARGOSYSTEM_ValePedagio(M) \
    M(Optional, bool, CompraComEixosSuspensos, 0) \
    M(Optional, std::string, NumeroValePedagio, net::Nillable) \
    M(Optional, std::string, Observacao, net::Nillable) \
    M(Optional, net::List<net::Owned<cargosystem::PracaValePedagio>>, PracasValePedagio, net::Nillable) \
    M(Optional, int32_t, ProtocoloCarga, 0) \
    M(Optional, int32_t, QuantidadeEixos, 0) \
    M(Optional, cargosystem::TipoIntegracao, TipoIntegradora, 0) \
    M(Optional, net::Owned<net::TXSDecimal>, ValorTotalValePedagio, 0)
NET_REMOTABLE(ValePedagio, CARGOSYSTEM_ValePedagio)

// PracaValePedagio (Dominio.ObjetosDeValor.WebService.Carga)
#define CARGOSYSTEM_PracaValePedagio(M) \
    M(Optional, int32_t, CodigoPraca, 0) \
    M(Optional, int32_t, ConcessionariaCodigo, 0) \
    M(Optional, std::string, ConcessionariaNome, net::Nillable) \
    M(Optional, std::string, NomePraca, net::Nillable) \
    M(Optional, std::string, NomeRodovia, net::Nillable) \
    M(Optional, net::Owned<net::TXSDecimal>, Valor, 0)
NET_REMOTABLE(PracaValePedagio, CARGOSYSTEM_PracaValePedagio)

// AjusteDatasPedido (Dominio.ObjetosDeValor.WebService.Carga)
#define CARGOSYSTEM_AjusteDatasPedido(M) \
    M(Optional, std::string, DataPrevisaoEntrega, net::Nillable) \
    M(Optional, std::string, DataValidade, net::Nillable) \
    M(Optional, int32_t, ProtocoloPedido, 0)
NET_REMOTABLE(AjusteDatasPedido, CARGOSYSTEM_AjusteDatasPedido)

// PostagemCorreios (Dominio.ObjetosDeValor.WebService.Carga)
#define CARGOSYSTEM_PostagemCorreios(M) \
    M(Optional, std::string, NumeroEtiqueta, net::Nillable) \
    M(Optional, std::string, NumeroPedidoEmbarcador, net::Nillable) \
    M(Optional, std::string, PLP, net::Nillable)
NET_REMOTABLE(PostagemCorreios, CARGOSYSTEM_PostagemCorreios)

// Booking (Dominio.ObjetosDeValor.WebService.Carga)
#define CARGOSYSTEM_Booking(M) \
    M(Required, std::string, ProtocolReferenceIntegration, net::Nillable) \
    M(Required, std::string, ClientReference, net::Nillable) \
    M(Required, std::string, Reference, net::Nillable) \
    M(Required, int32_t, ModeOfTransport, 0) \
    M(Required, int32_t, TypeOfTransport, 0) \
    M(Required, net::Owned<cargosystem::BookingStatus>, Status, net::Nillable) \
    M(Required, net::Owned<cargosystem::BookingPortage>, Portage, net::Nillable) \
    M(Required, net::Owned<cargosystem::BookingContainer>, Container, net::Nillable)
NET_REMOTABLE(Booking, CARGOSYSTEM_Booking)

// BookingStatus (Dominio.ObjetosDeValor.WebService.Carga)
#define CARGOSYSTEM_BookingStatus(M) \
    M(Required, int32_t, ShipmentStatus, 0) \
    M(Required, net::Owned<cargosystem::BookingStatusMaritme>, StatusMaritme, net::Nillable) \
    M(Required, net::Owned<cargosystem::BookingStatusAir>, StatusAir, net::Nillable)
NET_REMOTABLE(BookingStatus, CARGOSYSTEM_BookingStatus)

// BookingStatusMaritme (Dominio.ObjetosDeValor.WebService.Carga)
#define CARGOSYSTEM_BookingStatusMaritme(M) \
    M(Required, std::string, StatusCode, net::Nillable) \
    M(Required, net::Owned<net::TXSDateTime>, StatusDateTime, 0) \
    M(Required, std::string, UTCTimeDifference, net::Nillable) \
    M(Required, std::string, StatusLocation, net::Nillable) \
    M(Required, std::string, StatusRemarks, net::Nillable)
NET_REMOTABLE(BookingStatusMaritme, CARGOSYSTEM_BookingStatusMaritme)

// BookingStatusAir (Dominio.ObjetosDeValor.WebService.Carga)
#define CARGOSYSTEM_BookingStatusAir(M) \
    M(Required, std::string, StatusCode, net::Nillable) \
    M(Required, net::Owned<net::TXSDateTime>, StatusDateTime, 0) \
    M(Required, std::string, UTCTimeDifference, net::Nillable) \
    M(Required, std::string, StatusLocation, net::Nillable)
NET_REMOTABLE(BookingStatusAir, CARGOSYSTEM_BookingStatusAir)

// BookingPortage (Dominio.ObjetosDeValor.WebService.Carga)
#define CARGOSYSTEM_BookingPortage(M) \
    M(Required, net::Owned<cargosystem::BookingPortageFreight>, Freight, net::Nillable) \
    M(Required, net::Owned<cargosystem::BookingPortageRoutingInformation>, RoutingInformation, net::Nillable) \
    M(Required, net::Owned<cargosystem::BookingPortageCargoDetails>, CargoDetails, net::Nillable)
NET_REMOTABLE(BookingPortage, CARGOSYSTEM_BookingPortage)

// BookingPortageFreight (Dominio.ObjetosDeValor.WebService.Carga)
#define CARGOSYSTEM_BookingPortageFreight(M) \
    M(Required, net::Owned<net::TXSDateTime>, BookingDate, 0) \
    M(Required, int32_t, BookingNumber, 0) \
    M(Required, std::string, Despachante, net::Nillable) \
    M(Required, std::string, PortOfLoading, net::Nillable) \
    M(Required, net::Owned<net::TXSDateTime>, PortOfLoadingETS, 0) \
    M(Required, net::Owned<net::TXSDateTime>, PortOfDischargeETA, 0) \
    M(Required, net::Owned<net::TXSDateTime>, RevisionOfDeparture, 0) \
    M(Required, net::Owned<net::TXSDateTime>, Departure, 0) \
    M(Required, net::Owned<net::TXSDateTime>, RevisionArrival, 0) \
    M(Required, net::Owned<net::TXSDateTime>, FinalArrival, 0) \
    M(Required, net::Owned<net::TXSDateTime>, GateOutDestination, 0) \
    M(Required, std::string, ShippingLineSCACCode, net::Nillable) \
    M(Required, std::string, OceanBLNo, net::Nillable) \
    M(Required, std::string, VoyageNo, net::Nillable) \
    M(Required, std::string, VesselName, net::Nillable) \
    M(Required, int32_t, ShipmentMovement, 0) \
    M(Required, net::Owned<net::TXSDateTime>, CargoDeadline, 0) \
    M(Required, net::Owned<net::TXSDateTime>, DraftDeadline, 0)
NET_REMOTABLE(BookingPortageFreight, CARGOSYSTEM_BookingPortageFreight)

// BookingPortageRoutingInformation (Dominio.ObjetosDeValor.WebService.Carga)
#define CARGOSYSTEM_BookingPortageRoutingInformation(M) \
    M(Required, int32_t, RoutingCode, 0) \
    M(Required, int32_t, VoyageNo, 0) \
    M(Required, std::string, VesselName, net::Nillable) \
    M(Required, std::string, PortOfoadingLocation, net::Nillable) \
    M(Required, net::Owned<net::TXSDateTime>, PortOfLoading, 0) \
    M(Required, std::string, PortOfDischargLocation, net::Nillable) \
    M(Required, net::Owned<net::TXSDateTime>, PortOfDischarge, 0)
NET_REMOTABLE(BookingPortageRoutingInformation, CARGOSYSTEM_BookingPortageRoutingInformation)

// BookingPortageCargoDetails (Dominio.ObjetosDeValor.WebService.Carga)
#define CARGOSYSTEM_BookingPortageCargoDetails(M) \
    M(Required, int32_t, TotalNumberOfPackages, 0)
NET_REMOTABLE(BookingPortageCargoDetails, CARGOSYSTEM_BookingPortageCargoDetails)

// BookingContainer (Dominio.ObjetosDeValor.WebService.Carga)
#define CARGOSYSTEM_BookingContainer(M) \
    M(Required, net::Owned<cargosystem::BookingContainerDetails>, ContainerDetails, net::Nillable)
NET_REMOTABLE(BookingContainer, CARGOSYSTEM_BookingContainer)

// BookingContainerDetails (Dominio.ObjetosDeValor.WebService.Carga)
#define CARGOSYSTEM_BookingContainerDetails(M) \
    M(Required, net::Owned<net::TXSDateTime>, EmptyGate, 0) \
    M(Required, std::string, TerminalName, net::Nillable) \
    M(Required, net::Owned<net::TXSDateTime>, ContainerAtCY, 0) \
    M(Required, std::string, ContainerNumber, net::Nillable) \
    M(Required, std::string, SealNumber, net::Nillable) \
    M(Required, net::Owned<net::TXSDateTime>, EmptyGateInDestination, 0)
NET_REMOTABLE(BookingContainerDetails, CARGOSYSTEM_BookingContainerDetails)

// RetornoBooking (Dominio.ObjetosDeValor.WebService.Carga)
#define CARGOSYSTEM_RetornoBooking(M) \
    M(Optional, int32_t, CodigoMensagem, 0) \
    M(Optional, std::string, Mensagem, net::Nillable) \
    M(Optional, std::string, ProtocoloReferencia, net::Nillable) \
    M(Optional, bool, Status, 0)
NET_REMOTABLE(RetornoBooking, CARGOSYSTEM_RetornoBooking)

}  // namespace cargosystem
