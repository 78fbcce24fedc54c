/*
 * Lays out the data exchanged about invoices, their products and changes to orders. A NotaFiscal
 * is the root of the largest tree: it holds volumes, a receipt, accounting data and products, and
 * a Produto in turn holds lots, capacity divisions, branches and packaging. Classes are used
 * before they are defined, so the forward declarations must come first and nested objects are held
 * through net::Owned or net::List. Each member is optional, so a reader has to allow for absent
 * values. Flag 0 marks values that may be absent but not nil, as with the decimals; strings,
 * nested objects and lists are nillable.
 */
#pragma once
// Data contracts of the cargo system: orders, products and invoices.
// Each contract is its ordered member list, in wire order; the list
// yields the class, its accessors and the description that the
// serializer reads.
#include <cstdint>
#include <string>

#include "freight/cargosystem/ContractsFwd.h"
#include "freight/cargosystem/Conventions.h"
#include "freight/cargosystem/Enumerations.h"

namespace cargosystem {

// NotaFiscal (Dominio.ObjetosDeValor.Embarcador.NFe)
#define CARGOSYSTEM_NotaFiscal(M) \
    M(Optional, net::Owned<net::TXSDecimal>, AliquotaICMS, 0) \
    M(Optional, net::Owned<net::TXSDecimal>, BaseCalculoICMS, 0) \
    M(Optional, net::Owned<net::TXSDecimal>, BaseCalculoST, 0) \
    M(Optional, std::string, CFOPPredominante, net::Nillable) \
    M(Optional, net::Owned<cargosystem::Canhoto>, Canhoto, net::Nillable) \
    M(Optional, std::string, Chave, net::Nillable) \
    M(Optional, std::string, ChaveCTe, net::Nillable) \
    M(Optional, cargosystem::ClassificacaoNFe, ClassificacaoNFe, net::Nillable) \
    M(Optional, std::string, CodigoIntegracaoCliente, net::Nillable) \
    M(Optional, std::string, CodigoProduto, net::Nillable) \
    M(Optional, net::Owned<cargosystem::NotaFiscalContabilizacao>, Contabilizacao, net::Nillable) \
    M(Optional, net::List<net::Owned<cargosystem::Container>>, Containeres, net::Nillable) \
    M(Optional, net::Owned<net::TXSDecimal>, Cubagem, 0) \
    M(Optional, std::string, DataEmissao, net::Nillable) \
    M(Optional, std::string, DataEmissaoDT, net::Nillable) \
    M(Optional, std::string, DataHoraCriacaoEmbrcador, net::Nillable) \
    M(Optional, std::string, DataPrevisao, net::Nillable) \
    M(Optional, std::string, DescricaoMercadoria, net::Nillable) \
    M(Optional, net::Owned<cargosystem::Pessoa>, Destinatario, net::Nillable) \
    M(Optional, bool, DocumentoRecebidoViaNOTFIS, 0) \
    M(Optional, net::Owned<cargosystem::Pessoa>, Emitente, net::Nillable) \
    M(Optional, net::Owned<cargosystem::Pessoa>, Expedidor, net::Nillable) \
    M(Optional, std::string, GrauRisco, net::Nillable) \
    M(Optional, std::string, IBGEInicioPrestacao, net::Nillable) \
    M(Optional, std::string, InformacoesComplementares, net::Nillable) \
    M(Optional, net::Owned<net::TXSDecimal>, KMRota, 0) \
    M(Optional, std::string, MasterBL, net::Nillable) \
    M(Optional, net::Owned<net::TXSDecimal>, MetroCubico, 0) \
    M(Optional, cargosystem::ModalidadePagamentoFrete, ModalidadeFrete, 0) \
    M(Optional, std::string, Modelo, net::Nillable) \
    M(Optional, std::string, ModeloVeicular, net::Nillable) \
    M(Optional, std::string, NCMPredominante, net::Nillable) \
    M(Optional, std::string, NaturezaOP, net::Nillable) \
    M(Optional, int32_t, Numero, 0) \
    M(Optional, std::string, NumeroCanhoto, net::Nillable) \
    M(Optional, std::string, NumeroCarregamento, net::Nillable) \
    M(Optional, std::string, NumeroControleCliente, net::Nillable) \
    M(Optional, std::string, NumeroDT, net::Nillable) \
    M(Optional, std::string, NumeroDocumentoEmbarcador, net::Nillable) \
    M(Optional, std::string, NumeroOutroDocumento, net::Nillable) \
    M(Optional, std::string, NumeroPedido, net::Nillable) \
    M(Optional, std::string, NumeroReferenciaEDI, net::Nillable) \
    M(Optional, std::string, NumeroRomaneio, net::Nillable) \
    M(Optional, std::string, NumeroSolicitacao, net::Nillable) \
    M(Optional, std::string, NumeroTransporte, net::Nillable) \
    M(Optional, std::string, ObsPlaca, net::Nillable) \
    M(Optional, std::string, ObsTransporte, net::Nillable) \
    M(Optional, std::string, Observacao, net::Nillable) \
    M(Optional, std::string, PINSuframa, net::Nillable) \
    M(Optional, net::Owned<net::TXSDecimal>, PesoAferido, 0) \
    M(Optional, net::Owned<net::TXSDecimal>, PesoBruto, 0) \
    M(Optional, net::Owned<net::TXSDecimal>, PesoLiquido, 0) \
    M(Optional, std::string, PesoMiligrama, net::Nillable) \
    M(Optional, net::List<net::Owned<cargosystem::Produto>>, Produtos, net::Nillable) \
    M(Optional, int32_t, Protocolo, 0) \
    M(Optional, net::Owned<net::TXSDecimal>, QuantidadePallets, 0) \
    M(Optional, net::Owned<cargosystem::Pessoa>, Recebedor, net::Nillable) \
    M(Optional, std::string, Rota, net::Nillable) \
    M(Optional, std::string, Serie, net::Nillable) \
    M(Optional, cargosystem::SituacaoNFeSefaz, SituacaoNFeSefaz, 0) \
    M(Optional, std::string, SubRota, net::Nillable) \
    M(Optional, net::Owned<cargosystem::TipoCargaEmbarcador>, TipoCarga, net::Nillable) \
    M(Optional, std::string, TipoDeCarga, net::Nillable) \
    M(Optional, std::string, TipoDocumento, net::Nillable) \
    M(Optional, std::string, TipoOperacao, net::Nillable) \
    M(Optional, cargosystem::TipoOperacaoNotaFiscal, TipoOperacaoNotaFiscal, 0) \
    M(Optional, net::Owned<cargosystem::Pessoa>, Tomador, net::Nillable) \
    M(Optional, net::Owned<cargosystem::Empresa>, Transportador, net::Nillable) \
    M(Optional, std::string, Ultimos7DigitosNumeroPedido, net::Nillable) \
    M(Optional, net::Owned<net::TXSDecimal>, Valor, 0) \
    M(Optional, net::Owned<net::TXSDecimal>, ValorCOFINS, 0) \
    M(Optional, net::Owned<net::TXSDecimal>, ValorComponenteAdValorem, 0) \
    M(Optional, net::Owned<net::TXSDecimal>, ValorComponenteAdicionalEntrega, 0) \
    M(Optional, net::Owned<net::TXSDecimal>, ValorComponenteDescarga, 0) \
    M(Optional, net::Owned<net::TXSDecimal>, ValorComponenteFreteCrossDocking, 0) \
    M(Optional, net::Owned<net::TXSDecimal>, ValorComponentePedagio, 0) \
    M(Optional, net::Owned<net::TXSDecimal>, ValorDesconto, 0) \
    M(Optional, net::Owned<net::TXSDecimal>, ValorFrete, 0) \
    M(Optional, net::Owned<net::TXSDecimal>, ValorFreteLiquido, 0) \
    M(Optional, net::Owned<net::TXSDecimal>, ValorICMS, 0) \
    M(Optional, net::Owned<net::TXSDecimal>, ValorIPI, 0) \
    M(Optional, net::Owned<net::TXSDecimal>, ValorImpostoImportacao, 0) \
    M(Optional, net::Owned<net::TXSDecimal>, ValorOutros, 0) \
    M(Optional, net::Owned<net::TXSDecimal>, ValorPIS, 0) \
    M(Optional, net::Owned<net::TXSDecimal>, ValorST, 0) \
    M(Optional, net::Owned<net::TXSDecimal>, ValorSeguro, 0) \
    M(Optional, net::Owned<net::TXSDecimal>, ValorTotalProdutos, 0) \
    M(Optional, net::Owned<cargosystem::Veiculo>, Veiculo, net::Nillable) \
    M(Optional, net::List<net::Owned<cargosystem::Volume>>, Volumes, net::Nillable) \
    M(Optional, net::Owned<net::TXSDecimal>, VolumesTotal, 0)
// Several members look alike but differ in type: TipoCarga is an object and TipoDeCarga a string,
// TipoOperacao is a string and TipoOperacaoNotaFiscal an enumeration, Volumes is a list and
// VolumesTotal a decimal. The dates are strings, whereas Lote uses TXSDateTime. Order is ordinal,
// capitals before small letters: NCMPredominante precedes NaturezaOP, and ObsTransporte precedes
// Observacao. A new member goes in by that rule, not by topic, because the list is the wire order.
// ClassificacaoNFe is nillable although it is an enumeration, unlike ModalidadeFrete.
NET_REMOTABLE(NotaFiscal, CARGOSYSTEM_NotaFiscal)

// NotaFiscalContabilizacao (Dominio.ObjetosDeValor.Embarcador.NFe)
#define CARGOSYSTEM_NotaFiscalContabilizacao(M) \
    M(Optional, std::string, CFOPEntrada, net::Nillable) \
    M(Optional, bool, CalcularPisCofins, 0) \
    M(Optional, int32_t, CodigoEmpresa, 0) \
    M(Optional, std::string, CodigoTransacaoRecebimento, net::Nillable) \
    M(Optional, std::string, CodigoUnicoNF, net::Nillable) \
    M(Optional, std::string, ContaTransacao, net::Nillable) \
    M(Optional, std::string, DataContabilizacao, net::Nillable) \
    M(Optional, std::string, DataOrdemVenda, net::Nillable) \
    M(Optional, std::string, DataRecebimentoFisico, net::Nillable) \
    M(Optional, std::string, Especie, net::Nillable) \
    M(Optional, std::string, EstruturaVenda, net::Nillable) \
    M(Optional, std::string, ItemFrete, net::Nillable) \
    M(Optional, std::string, NomeEmpresa, net::Nillable) \
    M(Optional, int32_t, NumeroRecebimento, 0) \
    M(Optional, std::string, OrdemVenda, net::Nillable) \
    M(Optional, bool, ReversaoRecebimento, 0) \
    M(Optional, std::string, TransacaoRecebimento, net::Nillable) \
    M(Optional, std::string, UC, net::Nillable)
NET_REMOTABLE(NotaFiscalContabilizacao, CARGOSYSTEM_NotaFiscalContabilizacao)

// Volume (Dominio.ObjetosDeValor.Embarcador.NFe)
#define CARGOSYSTEM_Volume(M) \
    M(Optional, std::string, Especie, net::Nillable) \
    M(Optional, std::string, MarcaVolume, net::Nillable) \
    M(Optional, std::string, Numeracao, net::Nillable) \
    M(Optional, std::string, NumeroLacre, net::Nillable) \
    M(Optional, net::Owned<net::TXSDecimal>, PesoBruto, 0) \
    M(Optional, net::Owned<net::TXSDecimal>, PesoLiquido, 0) \
    M(Optional, int32_t, Quantidade, 0)
NET_REMOTABLE(Volume, CARGOSYSTEM_Volume)

// Canhoto (Dominio.ObjetosDeValor.Embarcador.NFe)
#define CARGOSYSTEM_Canhoto(M) \
    M(Optional, std::string, ChaveAcesso, net::Nillable) \
    M(Optional, std::string, DataEntregaNota, net::Nillable) \
    M(Optional, std::string, DataEnvioCanhoto, net::Nillable) \
    M(Optional, std::string, ImagemCanhotoBase64, net::Nillable) \
    M(Optional, std::string, Latitude, net::Nillable) \
    M(Optional, std::string, Longitude, net::Nillable) \
    M(Optional, std::string, NomeImagemCanhoto, net::Nillable) \
    M(Optional, std::string, Observacao, net::Nillable) \
    M(Optional, int32_t, Protocolo, 0) \
    M(Optional, cargosystem::SituacaoCanhoto, SituacaoCanhoto, 0) \
    M(Optional, cargosystem::SituacaoDigitalizacaoCanhoto, SituacaoDigitalizacaoCanhoto, 0) \
    M(Optional, cargosystem::TipoCanhoto, TipoCanhoto, 0)
NET_REMOTABLE(Canhoto, CARGOSYSTEM_Canhoto)

// Lote (Dominio.ObjetosDeValor.Embarcador.NFe)
#define CARGOSYSTEM_Lote(M) \
    M(Optional, net::Owned<net::TXSDateTime>, DataFabricacao, 0) \
    M(Optional, net::Owned<net::TXSDateTime>, DataValidade, 0) \
    M(Optional, std::string, NumeroLote, net::Nillable) \
    M(Optional, net::Owned<net::TXSDecimal>, QuantidadeLote, 0)
NET_REMOTABLE(Lote, CARGOSYSTEM_Lote)

// Produto (Dominio.ObjetosDeValor.Embarcador.Pedido)
#define CARGOSYSTEM_Produto(M) \
    M(Optional, net::Owned<net::TXSDecimal>, Altura, 0) \
    M(Optional, net::Owned<net::TXSDecimal>, AlturaCM, 0) \
    M(Optional, bool, Atualizar, 0) \
    M(Optional, std::string, CSTICMS, net::Nillable) \
    M(Optional, net::Owned<net::TXSDecimal>, Camada, 0) \
    M(Optional, std::string, Canal, net::Nillable) \
    M(Optional, std::string, CanalDistribuicao, net::Nillable) \
    M(Optional, std::string, ClasseLogistica, net::Nillable) \
    M(Optional, int32_t, Codigo, 0) \
    M(Optional, std::string, CodigoDocumentacao, net::Nillable) \
    M(Optional, std::string, CodigoEAN, net::Nillable) \
    M(Optional, std::string, CodigoGrupoProduto, net::Nillable) \
    M(Optional, std::string, CodigoNCM, net::Nillable) \
    M(Optional, std::string, CodigoNFCI, net::Nillable) \
    M(Optional, std::string, CodigoOrganizacao, net::Nillable) \
    M(Optional, std::string, CodigoProduto, net::Nillable) \
    M(Optional, std::string, CodigocEAN, net::Nillable) \
    M(Optional, net::Owned<net::TXSDecimal>, Comprimento, 0) \
    M(Optional, net::Owned<net::TXSDecimal>, ComprimentoCM, 0) \
    M(Optional, std::string, DescricaoGrupoProduto, net::Nillable) \
    M(Optional, std::string, DescricaoProduto, net::Nillable) \
    M(Optional, net::Owned<cargosystem::EnderecoProduto>, EnderecoProduto, net::Nillable) \
    M(Optional, net::List<net::Owned<cargosystem::Filiais>>, Filiais, net::Nillable) \
    M(Optional, net::Owned<cargosystem::FinalidadeProduto>, FinalidadeProduto, net::Nillable) \
    M(Optional, std::string, IdDemanda, net::Nillable) \
    M(Optional, int32_t, Imuno, net::Nillable) \
    M(Optional, bool, InativarCadastro, 0) \
    M(Optional, net::Owned<net::TXSDecimal>, Largura, 0) \
    M(Optional, net::Owned<net::TXSDecimal>, LarguraCM, 0) \
    M(Optional, net::Owned<net::TXSDecimal>, Lastro, 0) \
    M(Optional, net::Owned<cargosystem::LinhaSeparacao>, LinhaSeparacao, net::Nillable) \
    M(Optional, net::Owned<cargosystem::MarcaProduto>, MarcaProduto, net::Nillable) \
    M(Optional, net::Owned<net::TXSDecimal>, MetroCubito, 0) \
    M(Optional, std::string, Observacao, net::Nillable) \
    M(Optional, std::string, ObservacaoCarga, net::Nillable) \
    M(Optional, net::List<net::Owned<cargosystem::Organizacao>>, Organizacao, net::Nillable) \
    M(Optional, std::string, OrigemMercadoria, net::Nillable) \
    M(Optional, bool, PalletFechado, 0) \
    M(Optional, net::Owned<net::TXSDecimal>, PesoLiquidoUnitario, 0) \
    M(Optional, net::Owned<net::TXSDecimal>, PesoTotalEmbalagem, 0) \
    M(Optional, net::Owned<net::TXSDecimal>, PesoUnitario, 0) \
    M(Optional, net::List<net::Owned<cargosystem::ProdutoDivisaoCapacidade>>, ProdutoDivisoesCapacidade, net::Nillable) \
    M(Optional, net::List<net::Owned<cargosystem::Lote>>, ProdutoLotes, net::Nillable) \
    M(Optional, net::Owned<net::TXSDecimal>, QtdPalet, 0) \
    M(Optional, net::Owned<net::TXSDecimal>, Quantidade, 0) \
    M(Optional, int32_t, QuantidadeCaixa, 0) \
    M(Optional, int32_t, QuantidadeCaixaPorPallet, 0) \
    M(Optional, int32_t, QuantidadeCaixasVazias, 0) \
    M(Optional, int32_t, QuantidadeCaixasVaziasPlanejadas, 0) \
    M(Optional, net::Owned<net::TXSDecimal>, QuantidadeEmbalagem, 0) \
    M(Optional, net::Owned<net::TXSDecimal>, QuantidadePallet, 0) \
    M(Optional, net::Owned<net::TXSDecimal>, QuantidadePlanejada, 0) \
    M(Optional, int32_t, QuantidadePorCaixa, 0) \
    M(Optional, std::string, Setor, net::Nillable) \
    M(Optional, std::string, SetorLogistica, net::Nillable) \
    M(Optional, std::string, SiglaModalidade, net::Nillable) \
    M(Optional, std::string, SiglaUnidade, net::Nillable) \
    M(Optional, std::string, TemperaturaTransporte, net::Nillable) \
    M(Optional, net::Owned<cargosystem::TipoEmbalagem>, TipoEmbalagem, net::Nillable) \
    M(Optional, std::string, UnidadeMedida, net::Nillable) \
    M(Optional, net::Owned<net::TXSDecimal>, ValorDesconto, 0) \
    M(Optional, net::Owned<net::TXSDecimal>, ValorTotal, 0) \
    M(Optional, net::Owned<net::TXSDecimal>, ValorUnitario, 0)
NET_REMOTABLE(Produto, CARGOSYSTEM_Produto)

// FinalidadeProduto (Dominio.ObjetosDeValor.Embarcador.Pedido)
#define CARGOSYSTEM_FinalidadeProduto(M) \
    M(Optional, std::string, CodigoIntegracao, net::Nillable) \
    M(Optional, std::string, Descricao, net::Nillable) \
    M(Optional, net::Owned<cargosystem::PlanoDeConta>, PlanoContaCredito, net::Nillable) \
    M(Optional, net::Owned<cargosystem::PlanoDeConta>, PlanoContaDebito, net::Nillable)
NET_REMOTABLE(FinalidadeProduto, CARGOSYSTEM_FinalidadeProduto)

// MarcaProduto (Dominio.ObjetosDeValor.Embarcador.Pedido)
#define CARGOSYSTEM_MarcaProduto(M) \
    M(Optional, std::string, CodigoIntegracao, net::Nillable) \
    M(Optional, std::string, Descricao, net::Nillable)
NET_REMOTABLE(MarcaProduto, CARGOSYSTEM_MarcaProduto)

// LinhaSeparacao (Dominio.ObjetosDeValor.Embarcador.Pedido)
#define CARGOSYSTEM_LinhaSeparacao(M) \
    M(Optional, std::string, CodigoIntegracao, net::Nillable) \
    M(Optional, std::string, Descricao, net::Nillable) \
    M(Optional, net::Owned<cargosystem::Filial2>, Filial, net::Nillable) \
    M(Optional, int32_t, NivelPrioridade, 0) \
    M(Optional, bool, Roteiriza, 0)
NET_REMOTABLE(LinhaSeparacao, CARGOSYSTEM_LinhaSeparacao)

// TipoEmbalagem (Dominio.ObjetosDeValor.Embarcador.Pedido)
#define CARGOSYSTEM_TipoEmbalagem(M) \
    M(Optional, std::string, CodigoIntegracao, net::Nillable) \
    M(Optional, std::string, Descricao, net::Nillable)
NET_REMOTABLE(TipoEmbalagem, CARGOSYSTEM_TipoEmbalagem)

// ProdutoDivisaoCapacidade (Dominio.ObjetosDeValor.Embarcador.Pedido)
#define CARGOSYSTEM_ProdutoDivisaoCapacidade(M) \
    M(Optional, net::Owned<net::TXSDecimal>, Capacidade, 0) \
    M(Optional, int32_t, Coluna, net::Nillable) \
    M(Optional, std::string, Descricao, net::Nillable) \
    M(Optional, int32_t, Piso, net::Nillable) \
    M(Optional, net::Owned<net::TXSDecimal>, Quantidade, 0) \
    M(Optional, net::Owned<net::TXSDecimal>, QuantidadePlanejada, 0) \
    M(Optional, net::Owned<cargosystem::UnidadeDeMedida>, UnidadeDeMedida, net::Nillable)
NET_REMOTABLE(ProdutoDivisaoCapacidade, CARGOSYSTEM_ProdutoDivisaoCapacidade)

// CanalEntrega (Dominio.ObjetosDeValor.Embarcador.Pedido)
#define CARGOSYSTEM_CanalEntrega(M) \
    M(Optional, std::string, CodigoIntegracao, net::Nillable) \
    M(Optional, std::string, Descricao, net::Nillable) \
    M(Optional, net::Owned<cargosystem::Filial2>, Filial, net::Nillable)
NET_REMOTABLE(CanalEntrega, CARGOSYSTEM_CanalEntrega)

// CanalVenda (Dominio.ObjetosDeValor.Embarcador.Pedido)
#define CARGOSYSTEM_CanalVenda(M) \
    M(Optional, std::string, CodigoIntegracao, net::Nillable) \
    M(Optional, std::string, Descricao, net::Nillable) \
    M(Optional, net::Owned<cargosystem::Filial2>, Filial, net::Nillable)
NET_REMOTABLE(CanalVenda, CARGOSYSTEM_CanalVenda)

// Deposito (Dominio.ObjetosDeValor.Embarcador.Pedido)
#define CARGOSYSTEM_Deposito(M) \
    M(Optional, std::string, CodigoIntegracao, net::Nillable) \
    M(Optional, std::string, Descricao, net::Nillable)
NET_REMOTABLE(Deposito, CARGOSYSTEM_Deposito)

// BlocosPedidosCarregamento (Dominio.ObjetosDeValor.Embarcador.Pedido)
#define CARGOSYSTEM_BlocosPedidosCarregamento(M) \
    M(Optional, net::List<net::Owned<cargosystem::BlocoCarregamento2>>, BlocosCarregamento, net::Nillable) \
    M(Optional, int32_t, ProtocoloPedido, 0)
NET_REMOTABLE(BlocosPedidosCarregamento, CARGOSYSTEM_BlocosPedidosCarregamento)

// RateioFreteProduto (Dominio.ObjetosDeValor.Embarcador.Pedido)
#define CARGOSYSTEM_RateioFreteProduto(M) \
    M(Optional, std::string, ChaveNFe, net::Nillable) \
    M(Optional, std::string, CodigoProduto, net::Nillable) \
    M(Optional, std::string, DescricaoProduto, net::Nillable) \
    M(Optional, net::List<net::Owned<cargosystem::RateioFreteProdutoComponentes>>, ListaRateioComponentes, net::Nillable) \
    M(Optional, std::string, NumeroCarga, net::Nillable) \
    M(Optional, std::string, NumeroPedido, net::Nillable) \
    M(Optional, net::Owned<net::TXSDecimal>, ValorRateado, 0) \
    M(Optional, net::Owned<net::TXSDecimal>, ValorRateadoFreteLiquido, 0) \
    M(Optional, net::Owned<net::TXSDecimal>, ValorRateadoICMS, 0) \
    M(Optional, net::Owned<net::TXSDecimal>, ValorRateadoValePedagio, 0)
NET_REMOTABLE(RateioFreteProduto, CARGOSYSTEM_RateioFreteProduto)

// RateioFreteProdutoComponentes (Dominio.ObjetosDeValor.Embarcador.Pedido)
#define CARGOSYSTEM_RateioFreteProdutoComponentes(M) \
    M(Optional, std::string, CodigoIntegracaoComponente, net::Nillable) \
    M(Optional, std::string, DescricaoComponente, net::Nillable) \
    M(Optional, net::Owned<net::TXSDecimal>, ValorRateadoComponete, 0)
NET_REMOTABLE(RateioFreteProdutoComponentes, CARGOSYSTEM_RateioFreteProdutoComponentes)

// EnderecoProduto (Dominio.ObjetosDeValor.Embarcador.Produtos)
#define CARGOSYSTEM_EnderecoProduto(M) \
    M(Optional, std::string, CodigoIntegracao, net::Nillable) \
    M(Optional, std::string, Descricao, net::Nillable) \
    M(Optional, net::Owned<cargosystem::Filial2>, Filial, net::Nillable) \
    M(Optional, int32_t, NivelPrioridade, 0)
NET_REMOTABLE(EnderecoProduto, CARGOSYSTEM_EnderecoProduto)

// Filiais (Dominio.ObjetosDeValor.WebService.Pedido)
#define CARGOSYSTEM_Filiais(M) \
    M(Optional, std::string, CodigoIntegracao, net::Nillable) \
    M(Optional, std::string, NCM, net::Nillable) \
    M(Optional, cargosystem::SituacaoFilial, Situacao, 0) \
    M(Optional, cargosystem::UsoMaterial, UsoMaterial, 0)
NET_REMOTABLE(Filiais, CARGOSYSTEM_Filiais)

// Organizacao (Dominio.ObjetosDeValor.WebService.Pedido)
#define CARGOSYSTEM_Organizacao(M) \
    M(Optional, std::string, Canal, net::Nillable) \
    M(Optional, std::string, CodigoIntegracao, net::Nillable) \
    M(Optional, std::string, DescricaoHierarquia, net::Nillable) \
    M(Optional, std::string, Hierarquia, net::Nillable) \
    M(Optional, std::string, Nivel, net::Nillable) \
    M(Optional, std::string, Setor, net::Nillable)
NET_REMOTABLE(Organizacao, CARGOSYSTEM_Organizacao)

// AlteracaoPedido (Dominio.ObjetosDeValor.WebService.Pedido)
#define CARGOSYSTEM_AlteracaoPedido(M) \
    M(Optional, std::string, Companhia, net::Nillable) \
    M(Optional, std::string, DataPrevisaoEntrega, net::Nillable) \
    M(Optional, net::Owned<cargosystem::Pessoa>, Destinatario, net::Nillable) \
    M(Optional, std::string, ETA, net::Nillable) \
    M(Optional, std::string, Navio, net::Nillable) \
    M(Optional, std::string, Ordem, net::Nillable) \
    M(Optional, net::Owned<net::TXSDecimal>, PesoBrutoTotal, 0) \
    M(Optional, std::string, PortoChegada, net::Nillable) \
    M(Optional, std::string, PortoSaida, net::Nillable) \
    M(Optional, int32_t, ProtocoloIntegracaoPedido, 0) \
    M(Optional, net::Owned<cargosystem::Pessoa>, Recebedor, net::Nillable) \
    M(Optional, net::Owned<cargosystem::Pessoa>, Remetente, net::Nillable) \
    M(Optional, std::string, Reserva, net::Nillable) \
    M(Optional, std::string, Resumo, net::Nillable) \
    M(Optional, std::string, Temperatura, net::Nillable) \
    M(Optional, std::string, TipoEmbarque, net::Nillable) \
    M(Optional, std::string, Vendedor, net::Nillable)
NET_REMOTABLE(AlteracaoPedido, CARGOSYSTEM_AlteracaoPedido)

// RetornoAlteracaoPedido (Dominio.ObjetosDeValor.WebService.Pedido)
#define CARGOSYSTEM_RetornoAlteracaoPedido(M) \
    M(Optional, std::string, MotivoRejeicao, net::Nillable) \
    M(Optional, int32_t, ProtocoloIntegracaoPedido, 0) \
    M(Optional, cargosystem::SituacaoAlteracaoPedido, Situacao, 0)
NET_REMOTABLE(RetornoAlteracaoPedido, CARGOSYSTEM_RetornoAlteracaoPedido)

}  // namespace cargosystem
