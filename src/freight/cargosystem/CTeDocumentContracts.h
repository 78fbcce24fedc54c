/*
 * Describes a CT-e and the documents, cargo figures and transport details nested in it, as macro
 * lists that expand into serializable classes. CTe is the root: it owns single parts such as
 * InformacaoCarga, one member per transport mode, and lists of notes, insurance and earlier
 * documents. Each row gives the presence flag, C++ type, member name and nillable flag, and each
 * list is handed to NET_REMOTABLE here and to NET_REMOTABLE_IMPL in the source file. The same
 * member name can have another type elsewhere: Emitente is an Empresa in CTe, a Pessoa in
 * DocumentoAnterior and a double in CTeSubstituicao.
 */
#pragma once
// Data contracts of the cargo system: CT-e documents.
// Each contract is its ordered member list, in wire order; the list
// yields the class, its accessors and the description that the
// serializer reads.
#include <cstdint>
#include <string>

#include "freight/cargosystem/ContractsFwd.h"
#include "freight/cargosystem/Conventions.h"
#include "freight/cargosystem/Enumerations.h"

namespace cargosystem {

// CTe (Dominio.ObjetosDeValor.Embarcador.CTe)
#define CARGOSYSTEM_CTe(M) \
    M(Optional, int32_t, CFOP, 0) \
    M(Optional, net::Owned<cargosystem::CTeAnulacao>, CTeAnulacao, net::Nillable) \
    M(Optional, net::Owned<cargosystem::CTeComplementar>, CTeComplementar, net::Nillable) \
    M(Optional, net::Owned<cargosystem::CTeSubstituicao>, CTeSubstituicao, net::Nillable) \
    M(Optional, std::string, Chave, net::Nillable) \
    M(Optional, std::string, ChaveCTEReferenciado, net::Nillable) \
    M(Optional, std::string, ChaveCTeComplementado, net::Nillable) \
    M(Optional, int32_t, Codigo, 0) \
    M(Optional, int32_t, CodigoDuplicado, 0) \
    M(Optional, net::List<net::Owned<cargosystem::ModalAquaviarioContainer>>, Containers, net::Nillable) \
    M(Optional, net::Owned<net::TXSDateTime>, DataCancelamento, net::Nillable) \
    M(Optional, net::Owned<net::TXSDateTime>, DataEmissao, 0) \
    M(Optional, net::Owned<cargosystem::Pessoa>, Destinatario, net::Nillable) \
    M(Optional, std::string, DetalhesRetira, net::Nillable) \
    M(Optional, net::List<net::Owned<cargosystem::DocumentoAnterior>>, DocumentosAnteriores, net::Nillable) \
    M(Optional, net::List<net::Owned<cargosystem::DocumentoAnteriorPapel>>, DocumentosAnterioresDePapel, net::Nillable) \
    M(Optional, net::Owned<cargosystem::Duplicata>, Duplicata, net::Nillable) \
    M(Optional, net::Owned<cargosystem::Empresa>, Emitente, net::Nillable) \
    M(Optional, net::Owned<cargosystem::Pessoa>, Expedidor, net::Nillable) \
    M(Optional, cargosystem::OpcaoSimNao, IndicadorGlobalizado, 0) \
    M(Optional, cargosystem::IndicadorIE, IndicadorIETomador, net::Nillable) \
    M(Optional, std::string, InformacaoAdicionalContribuinte, net::Nillable) \
    M(Optional, std::string, InformacaoAdicionalFisco, net::Nillable) \
    M(Optional, net::Owned<cargosystem::InformacaoCarga>, InformacaoCarga, net::Nillable) \
    M(Optional, net::Owned<cargosystem::InformacaoModal>, InformacaoModal, net::Nillable) \
    M(Optional, net::Owned<cargosystem::Localidade>, LocalidadeFimPrestacao, net::Nillable) \
    M(Optional, net::Owned<cargosystem::Localidade>, LocalidadeInicioPrestacao, net::Nillable) \
    M(Optional, std::string, MensagemRetornoSefaz, net::Nillable) \
    M(Optional, net::Owned<cargosystem::ModalAereo>, ModalAereo, net::Nillable) \
    M(Optional, net::Owned<cargosystem::ModalAquaviario>, ModalAquaviario, net::Nillable) \
    M(Optional, net::Owned<cargosystem::ModalDutoviario>, ModalDutoviario, net::Nillable) \
    M(Optional, net::Owned<cargosystem::ModalFerroviario>, ModalFerroviario, net::Nillable) \
    M(Optional, net::Owned<cargosystem::ModalMultimodal>, ModalMultimodal, net::Nillable) \
    M(Optional, net::Owned<cargosystem::ModalRodoviario>, ModalRodoviario, net::Nillable) \
    M(Optional, net::List<net::Owned<cargosystem::NFe>>, NFEs, net::Nillable) \
    M(Optional, std::string, NaturezaOP, net::Nillable) \
    M(Optional, net::List<net::Owned<cargosystem::NotaFiscal2>>, NotasFiscais, net::Nillable) \
    M(Optional, int32_t, Numero, 0) \
    M(Optional, std::string, NumeroPedido, net::Nillable) \
    M(Optional, std::string, NumeroRomaneio, net::Nillable) \
    M(Optional, std::string, NumeroViagem, net::Nillable) \
    M(Optional, net::List<net::Owned<cargosystem::Observacao>>, ObservacoesContribuinte, net::Nillable) \
    M(Optional, net::List<net::Owned<cargosystem::Observacao>>, ObservacoesFisco, net::Nillable) \
    M(Optional, net::Owned<cargosystem::Observacao>, ObservacoesGeral, net::Nillable) \
    M(Optional, net::List<net::Owned<cargosystem::OutroDocumento>>, OutrosDocumentos, net::Nillable) \
    M(Optional, net::Owned<net::TXSDecimal>, PesoTotal, 0) \
    M(Optional, net::List<net::Owned<cargosystem::ProdutoPerigoso>>, ProdutosPerigosos, net::Nillable) \
    M(Optional, std::string, Protocolo, net::Nillable) \
    M(Optional, std::string, ProtocoloCancelamentoInutilizacao, net::Nillable) \
    M(Optional, net::List<net::Owned<cargosystem::QuantidadeCarga>>, QuantidadesCarga, net::Nillable) \
    M(Optional, net::Owned<cargosystem::Pessoa>, Recebedor, net::Nillable) \
    M(Optional, net::Owned<cargosystem::Pessoa>, Remetente, net::Nillable) \
    M(Optional, bool, Retira, 0) \
    M(Optional, net::List<net::Owned<cargosystem::Seguro>>, Seguros, net::Nillable) \
    M(Optional, std::string, Serie, net::Nillable) \
    M(Optional, cargosystem::SituacaoCTeSefaz, SituacaoCTeSefaz, 0) \
    M(Optional, cargosystem::TipoAmbiente, TipoAmbiente, 0) \
    M(Optional, cargosystem::TipoCTE, TipoCTE, 0) \
    M(Optional, cargosystem::TipoImpressao, TipoImpressao, 0) \
    M(Optional, cargosystem::TipoModal, TipoModal, 0) \
    M(Optional, cargosystem::TipoPagamento, TipoPagamento, 0) \
    M(Optional, cargosystem::TipoServico, TipoServico, 0) \
    M(Optional, cargosystem::TipoTomador, TipoTomador, 0) \
    M(Optional, net::Owned<cargosystem::Pessoa>, Tomador, net::Nillable) \
    M(Optional, net::Owned<cargosystem::FreteValor>, ValorFrete, net::Nillable) \
    M(Optional, std::string, Versao, net::Nillable) \
    M(Optional, std::string, Xml, net::Nillable)
// Members stand in byte order, capitals before small letters, so CFOP and CTeAnulacao precede
// Chave; put a new member at its sorted place, not at the end. Every member is Optional, but only
// some are nillable: DataCancelamento is, DataEmissao is not. Types are written with cargosystem::
// because members such as Duplicata share their type's name, which would otherwise be hidden
// inside the class. Several part types are defined only further down, so this class relies on
// their forward declarations.
NET_REMOTABLE(CTe, CARGOSYSTEM_CTe)

// CTeAnulacao (Dominio.ObjetosDeValor.Embarcador.CTe)
#define CARGOSYSTEM_CTeAnulacao(M) \
    M(Optional, std::string, ChaveCTeAnulado, net::Nillable) \
    M(Optional, net::Owned<net::TXSDateTime>, DataAnulacao, 0)
NET_REMOTABLE(CTeAnulacao, CARGOSYSTEM_CTeAnulacao)

// CTeComplementar (Dominio.ObjetosDeValor.Embarcador.CTe)
#define CARGOSYSTEM_CTeComplementar(M) \
    M(Optional, std::string, ChaveCTeComplementado, net::Nillable)
NET_REMOTABLE(CTeComplementar, CARGOSYSTEM_CTeComplementar)

// CTeSubstituicao (Dominio.ObjetosDeValor.Embarcador.CTe)
#define CARGOSYSTEM_CTeSubstituicao(M) \
    M(Optional, std::string, Chave, net::Nillable) \
    M(Optional, std::string, ChaveCTeSubstituido, net::Nillable) \
    M(Optional, cargosystem::OpcaoSimNao, ContribuinteICMS, 0) \
    M(Optional, net::Owned<net::TXSDateTime>, DataEmissao, 0) \
    M(Optional, double, Emitente, 0) \
    M(Optional, int32_t, ModeloDocumentoFiscal, 0) \
    M(Optional, std::string, Numero, net::Nillable) \
    M(Optional, std::string, Serie, net::Nillable) \
    M(Optional, std::string, Subserie, net::Nillable) \
    M(Optional, cargosystem::TipoDocumentoAnulacao, Tipo, 0) \
    M(Optional, net::Owned<net::TXSDecimal>, Valor, 0)
NET_REMOTABLE(CTeSubstituicao, CARGOSYSTEM_CTeSubstituicao)

// NFe (Dominio.ObjetosDeValor.Embarcador.CTe)
#define CARGOSYSTEM_NFe(M) \
    M(Optional, std::string, CFOP, net::Nillable) \
    M(Optional, std::string, Chave, net::Nillable) \
    M(Optional, net::Owned<net::TXSDateTime>, DataEmissao, 0) \
    M(Optional, std::string, NCMPredominante, net::Nillable) \
    M(Optional, int32_t, Numero, 0) \
    M(Optional, std::string, NumeroControleCliente, net::Nillable) \
    M(Optional, std::string, NumeroPedido, net::Nillable) \
    M(Optional, std::string, NumeroReferenciaEDI, net::Nillable) \
    M(Optional, std::string, NumeroRomaneio, net::Nillable) \
    M(Optional, std::string, PINSuframa, net::Nillable) \
    M(Optional, net::Owned<net::TXSDecimal>, Peso, 0) \
    M(Optional, net::Owned<net::TXSDecimal>, PesoCubado, 0) \
    M(Optional, std::string, Protocolo, net::Nillable) \
    M(Optional, net::Owned<cargosystem::Empresa>, Transportador, net::Nillable) \
    M(Optional, net::Owned<net::TXSDecimal>, Valor, 0) \
    M(Optional, net::Owned<net::TXSDecimal>, Volumes, 0)
NET_REMOTABLE(NFe, CARGOSYSTEM_NFe)

// NotaFiscal (Dominio.ObjetosDeValor.Embarcador.CTe)
#define CARGOSYSTEM_NotaFiscal2(M) \
    M(Optional, net::Owned<net::TXSDecimal>, BaseCalculoICMS, 0) \
    M(Optional, net::Owned<net::TXSDecimal>, BaseCalculoICMSST, 0) \
    M(Optional, std::string, CFOP, net::Nillable) \
    M(Optional, net::Owned<net::TXSDateTime>, DataEmissao, 0) \
    M(Optional, cargosystem::ModeloNotaFiscal, ModeloNotaFiscal, 0) \
    M(Optional, std::string, NCMPredominante, net::Nillable) \
    M(Optional, std::string, Numero, net::Nillable) \
    M(Optional, std::string, NumeroControleCliente, net::Nillable) \
    M(Optional, std::string, NumeroReferenciaEDI, net::Nillable) \
    M(Optional, std::string, PIN, net::Nillable) \
    M(Optional, std::string, PINSuframa, net::Nillable) \
    M(Optional, net::Owned<net::TXSDecimal>, Peso, 0) \
    M(Optional, std::string, Serie, net::Nillable) \
    M(Optional, net::Owned<net::TXSDecimal>, Valor, 0) \
    M(Optional, net::Owned<net::TXSDecimal>, ValorICMS, 0) \
    M(Optional, net::Owned<net::TXSDecimal>, ValorICMSST, 0) \
    M(Optional, net::Owned<net::TXSDecimal>, ValorProdutos, 0)
NET_REMOTABLE(NotaFiscal2, CARGOSYSTEM_NotaFiscal2)

// OutroDocumento (Dominio.ObjetosDeValor.Embarcador.CTe)
#define CARGOSYSTEM_OutroDocumento(M) \
    M(Optional, std::string, CFOP, net::Nillable) \
    M(Optional, net::Owned<net::TXSDateTime>, DataEmissao, 0) \
    M(Optional, std::string, Descricao, net::Nillable) \
    M(Optional, std::string, NCMPredominante, net::Nillable) \
    M(Optional, std::string, Numero, net::Nillable) \
    M(Optional, std::string, NumeroControleCliente, net::Nillable) \
    M(Optional, std::string, NumeroReferenciaEDI, net::Nillable) \
    M(Optional, std::string, PINSuframa, net::Nillable) \
    M(Optional, net::Owned<net::TXSDecimal>, Peso, 0) \
    M(Optional, cargosystem::TipoOutroDocumento, Tipo, 0) \
    M(Optional, net::Owned<net::TXSDecimal>, Valor, 0)
NET_REMOTABLE(OutroDocumento, CARGOSYSTEM_OutroDocumento)

// DocumentoAnterior (Dominio.ObjetosDeValor.Embarcador.CTe)
#define CARGOSYSTEM_DocumentoAnterior(M) \
    M(Optional, std::string, ChaveAcesso, net::Nillable) \
    M(Optional, net::Owned<cargosystem::Pessoa>, Emitente, net::Nillable)
NET_REMOTABLE(DocumentoAnterior, CARGOSYSTEM_DocumentoAnterior)

// DocumentoAnteriorPapel (Dominio.ObjetosDeValor.Embarcador.CTe)
#define CARGOSYSTEM_DocumentoAnteriorPapel(M) \
    M(Optional, net::Owned<net::TXSDateTime>, DataEmissao, 0) \
    M(Optional, net::Owned<cargosystem::Pessoa>, Emitente, net::Nillable) \
    M(Optional, std::string, Numero, net::Nillable) \
    M(Optional, std::string, Serie, net::Nillable) \
    M(Optional, std::string, TipoDocumentoTransportaAnteriorPapel, net::Nillable)
NET_REMOTABLE(DocumentoAnteriorPapel, CARGOSYSTEM_DocumentoAnteriorPapel)

// InformacaoCarga (Dominio.ObjetosDeValor.Embarcador.CTe)
#define CARGOSYSTEM_InformacaoCarga(M) \
    M(Optional, std::string, CaracteristicaServico, net::Nillable) \
    M(Optional, std::string, CaracteristicaTransporte, net::Nillable) \
    M(Optional, std::string, Container, net::Nillable) \
    M(Optional, net::Owned<net::TXSDateTime>, DataEntregaContainer, 0) \
    M(Optional, std::string, NumeroLacreContainer, net::Nillable) \
    M(Optional, std::string, OutrasCaracteristicas, net::Nillable) \
    M(Optional, std::string, ProdutoPredominante, net::Nillable) \
    M(Optional, net::Owned<net::TXSDecimal>, ValorCargaAverbacao, 0) \
    M(Optional, net::Owned<net::TXSDecimal>, ValorTotalCarga, 0)
NET_REMOTABLE(InformacaoCarga, CARGOSYSTEM_InformacaoCarga)

// QuantidadeCarga (Dominio.ObjetosDeValor.Embarcador.CTe)
#define CARGOSYSTEM_QuantidadeCarga(M) \
    M(Optional, std::string, Medida, net::Nillable) \
    M(Optional, net::Owned<net::TXSDecimal>, Quantidade, 0) \
    M(Optional, cargosystem::UnidadeMedida2, Unidade, 0) \
    M(Optional, net::Owned<cargosystem::UnidadeMedida>, UnidadeMedida, net::Nillable)
NET_REMOTABLE(QuantidadeCarga, CARGOSYSTEM_QuantidadeCarga)

// UnidadeMedida (Dominio.ObjetosDeValor.Embarcador.CTe)
#define CARGOSYSTEM_UnidadeMedida(M) \
    M(Optional, int32_t, Codigo, 0) \
    M(Optional, std::string, Descricao, net::Nillable)
NET_REMOTABLE(UnidadeMedida, CARGOSYSTEM_UnidadeMedida)

// ProdutoPerigoso (Dominio.ObjetosDeValor.Embarcador.CTe)
#define CARGOSYSTEM_ProdutoPerigoso(M) \
    M(Optional, std::string, ClasseRisco, net::Nillable) \
    M(Optional, std::string, Grupo, net::Nillable) \
    M(Optional, std::string, NomeApropriado, net::Nillable) \
    M(Optional, int32_t, NumeroONU, 0) \
    M(Optional, std::string, PontoFulgor, net::Nillable) \
    M(Optional, std::string, Quantidade, net::Nillable) \
    M(Optional, net::Owned<net::TXSDecimal>, QuantidadeTotal, net::Nillable) \
    M(Optional, cargosystem::UnidadeDeMedidaCTeAereo, UnidadeDeMedida, net::Nillable) \
    M(Optional, std::string, Volumes, net::Nillable)
NET_REMOTABLE(ProdutoPerigoso, CARGOSYSTEM_ProdutoPerigoso)

// Seguro (Dominio.ObjetosDeValor.Embarcador.CTe)
#define CARGOSYSTEM_Seguro(M) \
    M(Optional, std::string, Apolice, net::Nillable) \
    M(Optional, std::string, Averbacao, net::Nillable) \
    M(Optional, std::string, CNPJSeguradora, net::Nillable) \
    M(Optional, cargosystem::TipoSeguro, ResponsavelSeguro, 0) \
    M(Optional, std::string, Seguradora, net::Nillable) \
    M(Optional, net::Owned<net::TXSDecimal>, Valor, 0)
NET_REMOTABLE(Seguro, CARGOSYSTEM_Seguro)

// Duplicata (Dominio.ObjetosDeValor.Embarcador.CTe)
#define CARGOSYSTEM_Duplicata(M) \
    M(Optional, net::Owned<net::TXSDateTime>, DataDuplicata, 0) \
    M(Optional, int32_t, Parcela, 0) \
    M(Optional, net::Owned<net::TXSDecimal>, ValorDuplicata, 0)
NET_REMOTABLE(Duplicata, CARGOSYSTEM_Duplicata)

// Observacao (Dominio.ObjetosDeValor.Embarcador.CTe)
#define CARGOSYSTEM_Observacao(M) \
    M(Optional, std::string, Campo, net::Nillable) \
    M(Optional, std::string, Texto, net::Nillable)
NET_REMOTABLE(Observacao, CARGOSYSTEM_Observacao)

// InformacaoModal (Dominio.ObjetosDeValor.Embarcador.CTe)
#define CARGOSYSTEM_InformacaoModal(M) \
    M(Optional, std::string, CodigoDocumentacaoPortoDestino, net::Nillable) \
    M(Optional, std::string, CodigoDocumentacaoPortoOrigem, net::Nillable) \
    M(Optional, std::string, CodigoDocumentacaoPortoPassagemCinco, net::Nillable) \
    M(Optional, std::string, CodigoDocumentacaoPortoPassagemDois, net::Nillable) \
    M(Optional, std::string, CodigoDocumentacaoPortoPassagemQuatro, net::Nillable) \
    M(Optional, std::string, CodigoDocumentacaoPortoPassagemTres, net::Nillable) \
    M(Optional, std::string, CodigoDocumentacaoPortoPassagemUm, net::Nillable) \
    M(Optional, std::string, CodigoDocumentacaoTerminalDestino, net::Nillable) \
    M(Optional, std::string, CodigoDocumentacaoTerminalOrigem, net::Nillable) \
    M(Optional, std::string, DescricaoCarrier, net::Nillable) \
    M(Optional, std::string, DescricaoViagem, net::Nillable) \
    M(Optional, std::string, NumeroBooking, net::Nillable) \
    M(Optional, std::string, NumeroControle, net::Nillable) \
    M(Optional, bool, OcorreuSinistroAvaria, 0) \
    M(Optional, int32_t, PortoDestino, 0) \
    M(Optional, int32_t, PortoOrigem, 0) \
    M(Optional, int32_t, PortoPassagemCinco, 0) \
    M(Optional, int32_t, PortoPassagemDois, 0) \
    M(Optional, int32_t, PortoPassagemQuatro, 0) \
    M(Optional, int32_t, PortoPassagemTres, 0) \
    M(Optional, int32_t, PortoPassagemUm, 0) \
    M(Optional, int32_t, TerminalDestino, 0) \
    M(Optional, int32_t, TerminalOrigem, 0) \
    M(Optional, cargosystem::TipoPropostaFeeder, TipoPropostaFeeder, 0) \
    M(Optional, int32_t, Viagem, 0)
NET_REMOTABLE(InformacaoModal, CARGOSYSTEM_InformacaoModal)

// ModalRodoviario (Dominio.ObjetosDeValor.Embarcador.CTe)
#define CARGOSYSTEM_ModalRodoviario(M) \
    M(Optional, std::string, CIOT, net::Nillable) \
    M(Optional, std::string, DataEntrega, net::Nillable) \
    M(Optional, bool, Lotacao, 0) \
    M(Optional, net::List<net::Owned<cargosystem::Motorista2>>, Motoristas, net::Nillable) \
    M(Optional, std::string, RNTRC, net::Nillable) \
    M(Optional, net::List<net::Owned<cargosystem::Veiculo>>, Veiculos, net::Nillable)
NET_REMOTABLE(ModalRodoviario, CARGOSYSTEM_ModalRodoviario)

// ModalAereo (Dominio.ObjetosDeValor.Embarcador.CTe)
#define CARGOSYSTEM_ModalAereo(M) \
    M(Optional, std::string, ClasseTarifa, net::Nillable) \
    M(Optional, std::string, CodigoTarifa, net::Nillable) \
    M(Optional, net::Owned<net::TXSDateTime>, DataPrevistaEntrega, 0) \
    M(Optional, std::string, Dimensao, net::Nillable) \
    M(Optional, net::List<net::Owned<cargosystem::ModalAereoManuseio>>, Manuseios, net::Nillable) \
    M(Optional, int64_t, NumeroMinuta, net::Nillable) \
    M(Optional, int64_t, NumeroOperacionalConhecimentoAereo, net::Nillable) \
    M(Optional, net::Owned<net::TXSDecimal>, ValorTarifa, net::Nillable)
NET_REMOTABLE(ModalAereo, CARGOSYSTEM_ModalAereo)

// ModalAereoManuseio (Dominio.ObjetosDeValor.Embarcador.CTe)
#define CARGOSYSTEM_ModalAereoManuseio(M) \
    M(Optional, cargosystem::InformacaoManuseio, InformacaoManuseio, 0)
NET_REMOTABLE(ModalAereoManuseio, CARGOSYSTEM_ModalAereoManuseio)

// ModalAquaviario (Dominio.ObjetosDeValor.Embarcador.CTe)
#define CARGOSYSTEM_ModalAquaviario(M) \
    M(Optional, net::List<net::Owned<cargosystem::ModalAquaviarioBalsa>>, Balsas, net::Nillable) \
    M(Optional, std::string, Direcao, net::Nillable) \
    M(Optional, int32_t, Navio, 0) \
    M(Optional, std::string, NumeroViagem, net::Nillable) \
    M(Optional, net::Owned<net::TXSDecimal>, ValorAdicionalAfrmm, net::Nillable) \
    M(Optional, net::Owned<net::TXSDecimal>, ValorPrestacaoAfrmm, net::Nillable)
NET_REMOTABLE(ModalAquaviario, CARGOSYSTEM_ModalAquaviario)

// ModalAquaviarioBalsa (Dominio.ObjetosDeValor.Embarcador.CTe)
#define CARGOSYSTEM_ModalAquaviarioBalsa(M) \
    M(Optional, std::string, Balsa, net::Nillable)
NET_REMOTABLE(ModalAquaviarioBalsa, CARGOSYSTEM_ModalAquaviarioBalsa)

// ModalAquaviarioContainer (Dominio.ObjetosDeValor.Embarcador.CTe)
#define CARGOSYSTEM_ModalAquaviarioContainer(M) \
    M(Optional, int32_t, Container, 0) \
    M(Optional, net::List<net::Owned<cargosystem::ModalAquaviarioContainerDocumento>>, Documentos, net::Nillable) \
    M(Optional, std::string, Lacre1, net::Nillable) \
    M(Optional, std::string, Lacre2, net::Nillable) \
    M(Optional, std::string, Lacre3, net::Nillable) \
    M(Optional, std::string, NumeroContainer, net::Nillable)
NET_REMOTABLE(ModalAquaviarioContainer, CARGOSYSTEM_ModalAquaviarioContainer)

// ModalAquaviarioContainerDocumento (Dominio.ObjetosDeValor.Embarcador.CTe)
#define CARGOSYSTEM_ModalAquaviarioContainerDocumento(M) \
    M(Optional, std::string, Chave, net::Nillable) \
    M(Optional, std::string, Numero, net::Nillable) \
    M(Optional, std::string, Serie, net::Nillable) \
    M(Optional, cargosystem::TipoDocumentoCTe, TipoDocumento, 0) \
    M(Optional, net::Owned<net::TXSDecimal>, UnidadeMedidaRateada, 0)
NET_REMOTABLE(ModalAquaviarioContainerDocumento, CARGOSYSTEM_ModalAquaviarioContainerDocumento)

// ModalFerroviario (Dominio.ObjetosDeValor.Embarcador.CTe)
#define CARGOSYSTEM_ModalFerroviario(M) \
    M(Optional, std::string, ChaveCTeFerroviaOrigem, net::Nillable) \
    M(Optional, cargosystem::FerroviaResponsavel, FerroviaEmitente, net::Nillable) \
    M(Optional, net::List<net::Owned<cargosystem::ModalFerroviarioFerrovia>>, Ferrovias, net::Nillable) \
    M(Optional, std::string, NumeroFluxoFerroviario, net::Nillable) \
    M(Optional, cargosystem::FerroviaResponsavel, ResponsavelFaturamento, net::Nillable) \
    M(Optional, cargosystem::TipoTrafego, TipoTrafego, 0) \
    M(Optional, net::Owned<net::TXSDecimal>, ValorFrete, 0)
NET_REMOTABLE(ModalFerroviario, CARGOSYSTEM_ModalFerroviario)

// ModalFerroviarioFerrovia (Dominio.ObjetosDeValor.Embarcador.CTe)
#define CARGOSYSTEM_ModalFerroviarioFerrovia(M) \
    M(Optional, double, Ferrovia, 0)
NET_REMOTABLE(ModalFerroviarioFerrovia, CARGOSYSTEM_ModalFerroviarioFerrovia)

// ModalDutoviario (Dominio.ObjetosDeValor.Embarcador.CTe)
#define CARGOSYSTEM_ModalDutoviario(M) \
    M(Optional, net::Owned<net::TXSDateTime>, DataFimPrestacaoServico, net::Nillable) \
    M(Optional, net::Owned<net::TXSDateTime>, DataInicioPrestacaoServico, net::Nillable) \
    M(Optional, net::Owned<net::TXSDecimal>, ValorTarifa, net::Nillable)
NET_REMOTABLE(ModalDutoviario, CARGOSYSTEM_ModalDutoviario)

// ModalMultimodal (Dominio.ObjetosDeValor.Embarcador.CTe)
#define CARGOSYSTEM_ModalMultimodal(M) \
    M(Optional, net::List<net::Owned<cargosystem::ModalMultimodalContainer>>, Containers, net::Nillable) \
    M(Optional, cargosystem::OpcaoSimNao, IndicadorNegociavel, net::Nillable) \
    M(Optional, std::string, NumeroCOTM, net::Nillable)
NET_REMOTABLE(ModalMultimodal, CARGOSYSTEM_ModalMultimodal)

// ModalMultimodalContainer (Dominio.ObjetosDeValor.Embarcador.CTe)
#define CARGOSYSTEM_ModalMultimodalContainer(M) \
    M(Optional, int32_t, Container, 0) \
    M(Optional, net::List<net::Owned<cargosystem::ModalMultimodalContainerDocumento>>, Documentos, net::Nillable) \
    M(Optional, std::string, Lacre1, net::Nillable) \
    M(Optional, std::string, Lacre2, net::Nillable) \
    M(Optional, std::string, Lacre3, net::Nillable)
NET_REMOTABLE(ModalMultimodalContainer, CARGOSYSTEM_ModalMultimodalContainer)

// ModalMultimodalContainerDocumento (Dominio.ObjetosDeValor.Embarcador.CTe)
#define CARGOSYSTEM_ModalMultimodalContainerDocumento(M) \
    M(Optional, std::string, Chave, net::Nillable) \
    M(Optional, std::string, Numero, net::Nillable) \
    M(Optional, std::string, Serie, net::Nillable) \
    M(Optional, cargosystem::TipoDocumentoCTe, TipoDocumento, 0) \
    M(Optional, net::Owned<net::TXSDecimal>, UnidadeMedidaRateada, 0)
NET_REMOTABLE(ModalMultimodalContainerDocumento, CARGOSYSTEM_ModalMultimodalContainerDocumento)

// Observacao (Dominio.ObjetosDeValor.CTe)
#define CARGOSYSTEM_Observacao2(M) \
    M(Optional, std::string, Descricao, net::Nillable) \
    M(Optional, std::string, Identificador, net::Nillable)
NET_REMOTABLE(Observacao2, CARGOSYSTEM_Observacao2)

}  // namespace cargosystem
