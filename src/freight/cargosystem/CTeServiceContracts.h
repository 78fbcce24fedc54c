#pragma once
// Data contracts of the cargo system: CT-e service.
// Each contract is its ordered member list (wire order).
#include "freight/cargosystem/ContractsFwd.h"
#include "freight/cargosystem/Conventions.h"
#include "freight/cargosystem/Enumerations.h"

namespace cargosystem {

class ApoliceSeguro;
class CampoCCe;
class Faturas;
class Ocorrencia;
class Pedido5;
class Seguradora;

// DadosAverbacao (Dominio.ObjetosDeValor.Embarcador.CTe)
#define CARGOSYSTEM_DadosAverbacao(M) \
    M(Optional, net::Owned<net::TXSDecimal>, Adicional, 0) \
    M(Optional, net::Owned<cargosystem::ApoliceSeguro>, ApoliceSeguroAverbacao, net::Nillable) \
    M(Optional, std::string, Averbacao, net::Nillable) \
    M(Optional, net::Owned<cargosystem::CTe>, CTe, net::Nillable) \
    M(Optional, std::string, ChaveCTe, net::Nillable) \
    M(Optional, std::string, ChaveNFe, net::Nillable) \
    M(Optional, int32_t, CodigoIntegracao, 0) \
    M(Optional, std::string, CodigoRetorno, net::Nillable) \
    M(Optional, net::Owned<net::TXSDateTime>, DataRetorno, net::Nillable) \
    M(Optional, net::Owned<net::TXSDecimal>, Desconto, 0) \
    M(Optional, cargosystem::FormaAverbacaoCTE, Forma, 0) \
    M(Optional, net::Owned<net::TXSDecimal>, IOF, 0) \
    M(Optional, std::string, MensagemRetorno, net::Nillable) \
    M(Optional, std::string, NumeroCarga, net::Nillable) \
    M(Optional, std::string, NumeroOS, net::Nillable) \
    M(Optional, std::string, NummeroBooking, net::Nillable) \
    M(Optional, net::Owned<net::TXSDecimal>, Percentual, net::Nillable) \
    M(Optional, std::string, Protocolo, net::Nillable) \
    M(Optional, cargosystem::IntegradoraAverbacao, SeguradoraAverbacao, 0) \
    M(Optional, cargosystem::SituacaoAverbacaoFechamento, SituacaoFechamento, 0) \
    M(Optional, cargosystem::StatusAverbacaoCTe, Status, 0) \
    M(Optional, cargosystem::TipoAverbacaoCTe, Tipo, 0) \
    M(Optional, int32_t, tentativasIntegracao, 0)
NET_REMOTABLE(DadosAverbacao, CARGOSYSTEM_DadosAverbacao)

// ApoliceSeguro (Dominio.ObjetosDeValor.Embarcador.CTe)
#define CARGOSYSTEM_ApoliceSeguro(M) \
    M(Optional, net::Owned<net::TXSDateTime>, DataUltimoAlerta, net::Nillable) \
    M(Optional, net::Owned<cargosystem::Empresa>, Empresa, net::Nillable) \
    M(Optional, net::Owned<net::TXSDateTime>, FimVigencia, 0) \
    M(Optional, net::Owned<cargosystem::GrupoPessoa>, GrupoPessoa, net::Nillable) \
    M(Optional, net::Owned<net::TXSDateTime>, InicioVigencia, 0) \
    M(Optional, std::string, NumeroApolice, net::Nillable) \
    M(Optional, std::string, NumeroAverbacao, net::Nillable) \
    M(Optional, std::string, Observacao, net::Nillable) \
    M(Optional, net::Owned<cargosystem::Pessoa>, Pessoa, net::Nillable) \
    M(Optional, cargosystem::ResponsavelSeguro, Responsavel, 0) \
    M(Optional, net::Owned<cargosystem::Seguradora>, Seguradora, net::Nillable) \
    M(Optional, cargosystem::SeguradoraAverbacao, SeguradoraAverbacao, 0) \
    M(Optional, net::Owned<net::TXSDecimal>, ValorLimiteApolice, 0)
NET_REMOTABLE(ApoliceSeguro, CARGOSYSTEM_ApoliceSeguro)

// Seguradora (Dominio.ObjetosDeValor.Embarcador.CTe)
#define CARGOSYSTEM_Seguradora(M) \
    M(Optional, net::Owned<cargosystem::Pessoa>, ClienteSeguradora, net::Nillable) \
    M(Optional, std::string, Nome, net::Nillable) \
    M(Optional, std::string, Observacao, net::Nillable)
NET_REMOTABLE(Seguradora, CARGOSYSTEM_Seguradora)

// CTeAverbacao (Dominio.ObjetosDeValor.WebService.CTe)
#define CARGOSYSTEM_CTeAverbacao(M) \
    M(Optional, std::string, Chave, net::Nillable) \
    M(Optional, int32_t, Numero, 0) \
    M(Optional, std::string, NumeroControle, net::Nillable) \
    M(Optional, int32_t, Protocolo, 0) \
    M(Optional, std::string, XMLAverbacaoDefinitiva, net::Nillable) \
    M(Optional, std::string, XMLAverbacaoProvisoria, net::Nillable)
NET_REMOTABLE(CTeAverbacao, CARGOSYSTEM_CTeAverbacao)

// CCe (Dominio.ObjetosDeValor.WebService.CTe)
#define CARGOSYSTEM_CCe(M) \
    M(Optional, net::List<net::Owned<cargosystem::CampoCCe>>, CampoCCe, net::Nillable) \
    M(Optional, std::string, ChaveCTe, net::Nillable) \
    M(Optional, int32_t, CodigoErroSefaz, 0) \
    M(Optional, int32_t, CodigoIntegrador, 0) \
    M(Optional, net::Owned<net::TXSDateTime>, DataEmissao, net::Nillable) \
    M(Optional, net::Owned<net::TXSDateTime>, DataRetornoSefaz, net::Nillable) \
    M(Optional, std::string, Log, net::Nillable) \
    M(Optional, std::string, MensagemRetornoSefaz, net::Nillable) \
    M(Optional, int32_t, NumeroSequencialEvento, 0) \
    M(Optional, std::string, Protocolo, net::Nillable) \
    M(Optional, cargosystem::StatusCCe, Status, 0)
NET_REMOTABLE(CCe, CARGOSYSTEM_CCe)

// CampoCCe (Dominio.ObjetosDeValor.WebService.CTe)
#define CARGOSYSTEM_CampoCCe(M) \
    M(Optional, std::string, Descricao, net::Nillable) \
    M(Optional, std::string, GrupoCampo, net::Nillable) \
    M(Optional, bool, IndicadorRepeticao, 0) \
    M(Optional, std::string, NomeCampo, net::Nillable) \
    M(Optional, int32_t, NumeroItemAlterado, 0) \
    M(Optional, int32_t, QuantidadeCaracteres, 0) \
    M(Optional, int32_t, QuantidadeDecimais, 0) \
    M(Optional, int32_t, QuantidadeInteiros, 0) \
    M(Optional, cargosystem::TipoCampoCCe, TipoCampo, 0) \
    M(Optional, std::string, ValorAlterado, net::Nillable)
NET_REMOTABLE(CampoCCe, CARGOSYSTEM_CampoCCe)

// CamposCCe (Dominio.ObjetosDeValor.WebService.CTe)
#define CARGOSYSTEM_CamposCCe(M) \
    M(Optional, net::List<net::Owned<cargosystem::CampoCCe>>, CampoCCe, net::Nillable)
NET_REMOTABLE(CamposCCe, CARGOSYSTEM_CamposCCe)

// CTeFatura (Dominio.ObjetosDeValor.WebService.CTe)
#define CARGOSYSTEM_CTeFatura(M) \
    M(Optional, std::string, Banco, net::Nillable) \
    M(Optional, std::string, Chave, net::Nillable) \
    M(Optional, std::string, DataEmissao, net::Nillable) \
    M(Optional, net::Owned<net::TXSDateTime>, DataEmissaoFatura, net::Nillable) \
    M(Optional, std::string, DataEmissaoFaturaFormatado, net::Nillable) \
    M(Optional, std::string, DataEmissaoFormatado, net::Nillable) \
    M(Optional, std::string, DataVencimento, net::Nillable) \
    M(Optional, std::string, DataVencimentoFormatado, net::Nillable) \
    M(Optional, net::Owned<net::TXSDecimal>, Desconto, 0) \
    M(Optional, net::Owned<cargosystem::Empresa>, Empresa, net::Nillable) \
    M(Optional, net::Owned<cargosystem::Pessoa>, Favorecido, net::Nillable) \
    M(Optional, int32_t, Numero, 0) \
    M(Optional, std::string, NumeroBoleto, net::Nillable) \
    M(Optional, std::string, NumeroControle, net::Nillable) \
    M(Optional, int32_t, NumeroFaturaAgrupado, 0) \
    M(Optional, int32_t, NumeroFaturaIndividual, 0) \
    M(Optional, std::string, PDFBoleto, net::Nillable) \
    M(Optional, std::string, PDFCTe, net::Nillable) \
    M(Optional, std::string, PDFFatura, net::Nillable) \
    M(Optional, int32_t, Protocolo, 0) \
    M(Optional, cargosystem::SituacaoFatura, SituacaoFatura, net::Nillable) \
    M(Optional, net::Owned<net::TXSDecimal>, ValorAgrupado, 0) \
    M(Optional, net::Owned<net::TXSDecimal>, ValorIndividual, 0) \
    M(Optional, net::Owned<net::TXSDecimal>, ValorTotal, 0) \
    M(Optional, net::Owned<cargosystem::Viagem>, Viagem, net::Nillable)
NET_REMOTABLE(CTeFatura, CARGOSYSTEM_CTeFatura)

// FaturasCTe (Dominio.ObjetosDeValor.WebService.CTe)
#define CARGOSYSTEM_FaturasCTe(M) \
    M(Optional, std::string, Banco, net::Nillable) \
    M(Optional, std::string, Chave, net::Nillable) \
    M(Optional, std::string, DataEmissao, net::Nillable) \
    M(Optional, std::string, DataEmissaoFormatado, net::Nillable) \
    M(Optional, std::string, DataVencimento, net::Nillable) \
    M(Optional, std::string, DataVencimentoFormatado, net::Nillable) \
    M(Optional, net::Owned<net::TXSDecimal>, Desconto, 0) \
    M(Optional, net::Owned<cargosystem::Empresa>, Empresa, net::Nillable) \
    M(Optional, net::List<net::Owned<cargosystem::Faturas>>, Faturas, net::Nillable) \
    M(Optional, net::Owned<cargosystem::Pessoa>, Favorecido, net::Nillable) \
    M(Optional, int32_t, Numero, 0) \
    M(Optional, std::string, NumeroBoleto, net::Nillable) \
    M(Optional, std::string, NumeroControle, net::Nillable) \
    M(Optional, int32_t, NumeroFaturaIndividual, 0) \
    M(Optional, std::string, PDFBoleto, net::Nillable) \
    M(Optional, std::string, PDFCTe, net::Nillable) \
    M(Optional, int32_t, Protocolo, 0) \
    M(Optional, net::Owned<net::TXSDecimal>, ValorIndividual, 0) \
    M(Optional, net::Owned<net::TXSDecimal>, ValorTotal, 0) \
    M(Optional, net::Owned<cargosystem::Viagem>, Viagem, net::Nillable)
NET_REMOTABLE(FaturasCTe, CARGOSYSTEM_FaturasCTe)

// Faturas (Dominio.ObjetosDeValor.WebService.CTe)
#define CARGOSYSTEM_Faturas(M) \
    M(Optional, net::Owned<net::TXSDateTime>, DataEmissaoFatura, net::Nillable) \
    M(Optional, std::string, DataEmissaoFaturaFormatado, net::Nillable) \
    M(Optional, int32_t, NumeroFaturaAgrupado, 0) \
    M(Optional, std::string, PDFFatura, net::Nillable) \
    M(Optional, cargosystem::SituacaoFatura, SituacaoFatura, net::Nillable) \
    M(Optional, net::Owned<net::TXSDecimal>, ValorAgrupado, 0)
NET_REMOTABLE(Faturas, CARGOSYSTEM_Faturas)

// Titulo (Dominio.ObjetosDeValor.WebService.CTe)
#define CARGOSYSTEM_Titulo(M) \
    M(Optional, net::Owned<cargosystem::CTe2>, CTe, net::Nillable) \
    M(Optional, std::string, DataPagamento, net::Nillable) \
    M(Optional, std::string, DataVencimento, net::Nillable) \
    M(Optional, cargosystem::StatusTitulo, StatusPagamento, 0) \
    M(Optional, net::Owned<net::TXSDecimal>, ValorTitulo, 0)
NET_REMOTABLE(Titulo, CARGOSYSTEM_Titulo)

// SituacaoCTe (Dominio.ObjetosDeValor.WebService.CTe)
#define CARGOSYSTEM_SituacaoCTe(M) \
    M(Optional, std::string, ChaveCTe, net::Nillable) \
    M(Optional, int32_t, ProtocoloCTe, 0) \
    M(Optional, cargosystem::SituacaoDocumento, SituacaoDocumento, 0)
NET_REMOTABLE(SituacaoCTe, CARGOSYSTEM_SituacaoCTe)

// CTeComplementar (Dominio.ObjetosDeValor.WebService.CTe)
#define CARGOSYSTEM_CTeComplementar2(M) \
    M(Optional, net::Owned<cargosystem::CTe2>, CTe, net::Nillable) \
    M(Optional, net::Owned<cargosystem::Ocorrencia>, Ocorrencia, net::Nillable) \
    M(Optional, int32_t, ProtocoloCTeComplementado, 0)
NET_REMOTABLE(CTeComplementar2, CARGOSYSTEM_CTeComplementar2)

// Ocorrencia (Dominio.ObjetosDeValor.WebService.Ocorrencia)
#define CARGOSYSTEM_Ocorrencia(M) \
    M(Optional, std::string, CPFResponsavel, net::Nillable) \
    M(Optional, std::string, CodigoIntegracao, net::Nillable) \
    M(Optional, std::string, Descricao, net::Nillable) \
    M(Optional, std::string, NomeResponsavel, net::Nillable) \
    M(Optional, std::string, NumeroCargaEmbarcador, net::Nillable) \
    M(Optional, int32_t, NumeroOcorrencia, 0) \
    M(Optional, net::List<net::Owned<cargosystem::Pedido5>>, Pedidos, net::Nillable) \
    M(Optional, int32_t, Protocolo, 0) \
    M(Optional, int32_t, ProtocoloCarga, 0)
NET_REMOTABLE(Ocorrencia, CARGOSYSTEM_Ocorrencia)

// Pedido (Dominio.ObjetosDeValor.WebService.Ocorrencia)
#define CARGOSYSTEM_Pedido5(M) \
    M(Optional, std::string, NumeroEmbarcador, net::Nillable) \
    M(Optional, int32_t, Protocolo, 0)
NET_REMOTABLE(Pedido5, CARGOSYSTEM_Pedido5)

// DadosCTes (Dominio.ObjetosDeValor.WebService.CTe)
#define CARGOSYSTEM_DadosCTes(M) \
    M(Optional, net::List<net::Owned<cargosystem::CTe>>, ListaCte, net::Nillable) \
    M(Optional, int32_t, ProtocoloDaCarga, 0)
NET_REMOTABLE(DadosCTes, CARGOSYSTEM_DadosCTes)

// TokenCte (Dominio.ObjetosDeValor.Embarcador.CTe)
#define CARGOSYSTEM_TokenCte(M) \
    M(Optional, std::string, Token, net::Nillable)
NET_REMOTABLE(TokenCte, CARGOSYSTEM_TokenCte)

// DadosDoMercante (Dominio.ObjetosDeValor.WebService.CTe)
#define CARGOSYSTEM_DadosDoMercante(M) \
    M(Optional, std::string, ChaveCte, net::Nillable) \
    M(Optional, std::string, NumeroCe, net::Nillable) \
    M(Optional, std::string, NumeroManifesto, net::Nillable) \
    M(Optional, std::string, NumeroManifestoTransbordo, net::Nillable)
NET_REMOTABLE(DadosDoMercante, CARGOSYSTEM_DadosDoMercante)

// RequestAnulacaoGerencial (Dominio.ObjetosDeValor.WebService.CTe)
#define CARGOSYSTEM_RequestAnulacaoGerencial(M) \
    M(Optional, std::string, ChaveCte, net::Nillable) \
    M(Optional, std::string, Motivo, net::Nillable) \
    M(Optional, int32_t, ProtocoloCarga, 0)
NET_REMOTABLE(RequestAnulacaoGerencial, CARGOSYSTEM_RequestAnulacaoGerencial)

// RetornoIntegracaoPagamento (Dominio.ObjetosDeValor.Embarcador.Escrituracao)
#define CARGOSYSTEM_RetornoIntegracaoPagamento(M) \
    M(Optional, std::string, MensagemRetorno, net::Nillable) \
    M(Optional, bool, ProcessadoSucesso, 0) \
    M(Optional, int32_t, ProtolocoIntegracao, 0)
NET_REMOTABLE(RetornoIntegracaoPagamento, CARGOSYSTEM_RetornoIntegracaoPagamento)

}  // namespace cargosystem
