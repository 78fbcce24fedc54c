#pragma once
// Data contracts of the cargo system: shipment and loading.
// Each contract is its ordered member list, in wire order; the list
// yields the class, its accessors and the description that the
// serializer reads.
#include <cstdint>
#include <string>

#include "freight/cargosystem/ContractsFwd.h"
#include "freight/cargosystem/Conventions.h"
#include "freight/cargosystem/Enumerations.h"

namespace cargosystem {

// AgrupamentoCarga (Dominio.ObjetosDeValor.Embarcador.Carga)
#define CARGOSYSTEM_AgrupamentoCarga(M) \
    M(Optional, int32_t, ProtocoloCargaAgrupadora, 0) \
    M(Optional, net::List<int32_t>, ProtocoloCargasAgrupadas, net::Nillable)
NET_REMOTABLE(AgrupamentoCarga, CARGOSYSTEM_AgrupamentoCarga)

// Anexo (Dominio.ObjetosDeValor.Embarcador.Carga)
#define CARGOSYSTEM_Anexo(M) \
    M(Optional, std::string, Arquivo, net::Nillable) \
    M(Optional, std::string, Extensao, net::Nillable) \
    M(Optional, std::string, Nome, net::Nillable)
NET_REMOTABLE(Anexo, CARGOSYSTEM_Anexo)

// Averbacao (Dominio.ObjetosDeValor.Embarcador.Carga)
#define CARGOSYSTEM_Averbacao(M) \
    M(Optional, std::string, CNPJResponsavel, net::Nillable) \
    M(Optional, std::string, CNPJSeguradora, net::Nillable) \
    M(Optional, std::string, NomeSeguradora, net::Nillable) \
    M(Optional, std::string, NumeroApolice, net::Nillable) \
    M(Optional, std::string, NumeroAverbacao, net::Nillable)
NET_REMOTABLE(Averbacao, CARGOSYSTEM_Averbacao)

// BlocoCarregamento (Dominio.ObjetosDeValor.Embarcador.Carga)
#define CARGOSYSTEM_BlocoCarregamento(M) \
    M(Optional, std::string, CodigoIntegracao, net::Nillable) \
    M(Optional, std::string, Descricao, net::Nillable)
NET_REMOTABLE(BlocoCarregamento, CARGOSYSTEM_BlocoCarregamento)

// CargaPedidoProduto (Dominio.ObjetosDeValor.Embarcador.Carga)
#define CARGOSYSTEM_CargaPedidoProduto(M) \
    M(Optional, std::string, NumeroLotePedidoProdutoLote, net::Nillable) \
    M(Optional, net::Owned<net::TXSDecimal>, PesoTotalEmbalagem, 0) \
    M(Optional, net::Owned<net::TXSDecimal>, PesoUnitario, 0) \
    M(Optional, std::string, Produto, net::Nillable) \
    M(Optional, net::Owned<net::TXSDecimal>, Quantidade, 0) \
    M(Optional, net::Owned<net::TXSDecimal>, QuantidadePlanejada, 0) \
    M(Optional, net::Owned<net::TXSDecimal>, Valor, 0) \
    M(Optional, net::Owned<net::TXSDecimal>, ValorUnitario, 0)
NET_REMOTABLE(CargaPedidoProduto, CARGOSYSTEM_CargaPedidoProduto)

// Carregamento (Dominio.ObjetosDeValor.Embarcador.Carga)
#define CARGOSYSTEM_Carregamento(M) \
    M(Optional, net::List<net::Owned<cargosystem::BlocosPedidosCarregamento>>, BlocosPedidosCarregamento, net::Nillable) \
    M(Optional, std::string, CodigoIntegracaoFilial, net::Nillable) \
    M(Optional, std::string, CodigoIntegracaoTipoCarga, net::Nillable) \
    M(Optional, std::string, CodigoIntegracaoTipoOperacao, net::Nillable) \
    M(Optional, std::string, CodigoModeloVeicular, net::Nillable) \
    M(Optional, net::Owned<cargosystem::Motorista>, Motorista, net::Nillable) \
    M(Optional, std::string, NumeroCarregamento, net::Nillable) \
    M(Optional, std::string, Observacao, net::Nillable) \
    M(Optional, int32_t, ProtocoloCarregamento, 0) \
    M(Optional, int32_t, ProtocoloIntegracaoCarga, 0) \
    M(Optional, std::string, ProtocoloPreCarga, net::Nillable) \
    M(Optional, net::List<int32_t>, ProtocolosPedidos, net::Nillable) \
    M(Optional, net::Owned<cargosystem::Veiculo>, Reboque1, net::Nillable) \
    M(Optional, net::Owned<cargosystem::Veiculo>, Veiculo, net::Nillable)
NET_REMOTABLE(Carregamento, CARGOSYSTEM_Carregamento)

// CarregamentoPreCarga (Dominio.ObjetosDeValor.Embarcador.Carga)
#define CARGOSYSTEM_CarregamentoPreCarga(M) \
    M(Optional, net::List<net::Owned<cargosystem::Motorista>>, Motoristas, net::Nillable) \
    M(Optional, std::string, NumeroPreCarga, net::Nillable) \
    M(Optional, net::Owned<cargosystem::Empresa>, Transportador, net::Nillable) \
    M(Optional, net::Owned<cargosystem::Veiculo>, Veiculo, net::Nillable)
NET_REMOTABLE(CarregamentoPreCarga, CARGOSYSTEM_CarregamentoPreCarga)

// CentroCusto (Dominio.ObjetosDeValor.Embarcador.Carga)
#define CARGOSYSTEM_CentroCusto(M) \
    M(Optional, std::string, CodigoIntegracao, net::Nillable) \
    M(Optional, std::string, Descricao, net::Nillable)
NET_REMOTABLE(CentroCusto, CARGOSYSTEM_CentroCusto)

// Container (Dominio.ObjetosDeValor.Embarcador.Carga)
#define CARGOSYSTEM_Container(M) \
    M(Optional, bool, Atualizar, 0) \
    M(Optional, int32_t, Codigo, 0) \
    M(Optional, int32_t, CodigoIntegracao, 0) \
    M(Optional, net::Owned<net::TXSDecimal>, DencidadeProduto, 0) \
    M(Optional, std::string, Descricao, net::Nillable) \
    M(Optional, bool, InativarCadastro, 0) \
    M(Optional, std::string, Lacre1, net::Nillable) \
    M(Optional, std::string, Lacre2, net::Nillable) \
    M(Optional, std::string, Lacre3, net::Nillable) \
    M(Optional, std::string, Numero, net::Nillable) \
    M(Optional, net::Owned<net::TXSDecimal>, PesoLiquido, 0) \
    M(Optional, int32_t, Tara, 0) \
    M(Optional, net::Owned<cargosystem::TipoContainer>, TipoContainer, net::Nillable) \
    M(Optional, cargosystem::TipoPropriedadeContainer, TipoPropriedade, 0) \
    M(Optional, net::Owned<net::TXSDecimal>, Volume, 0)
NET_REMOTABLE(Container, CARGOSYSTEM_Container)

// Distribuicao (Dominio.ObjetosDeValor.Embarcador.Carga)
#define CARGOSYSTEM_Distribuicao(M) \
    M(Optional, net::Owned<cargosystem::TipoOperacao>, TipoOperacao, net::Nillable) \
    M(Optional, net::Owned<cargosystem::Empresa>, TransportadorDistribuidor, net::Nillable) \
    M(Optional, net::Owned<cargosystem::Veiculo>, Veiculo, net::Nillable)
NET_REMOTABLE(Distribuicao, CARGOSYSTEM_Distribuicao)

// DivisaoCapacidadeModeloVeicular (Dominio.ObjetosDeValor.Embarcador.Carga)
#define CARGOSYSTEM_DivisaoCapacidadeModeloVeicular(M) \
    M(Optional, net::Owned<net::TXSDecimal>, Capacidade, 0) \
    M(Optional, int32_t, Codigo, 0) \
    M(Optional, int32_t, Coluna, net::Nillable) \
    M(Optional, std::string, Descricao, net::Nillable) \
    M(Optional, int32_t, Piso, net::Nillable) \
    M(Optional, net::Owned<cargosystem::UnidadeDeMedida>, UnidadeDeMedida, net::Nillable)
NET_REMOTABLE(DivisaoCapacidadeModeloVeicular, CARGOSYSTEM_DivisaoCapacidadeModeloVeicular)

// Doca (Dominio.ObjetosDeValor.Embarcador.Carga)
#define CARGOSYSTEM_Doca(M) \
    M(Optional, std::string, CodigoIntegracao, net::Nillable)
NET_REMOTABLE(Doca, CARGOSYSTEM_Doca)

// EDINotfis (Dominio.ObjetosDeValor.Embarcador.Carga)
#define CARGOSYSTEM_EDINotfis(M) \
    M(Optional, std::string, DataCriacaoEDI, net::Nillable) \
    M(Optional, std::string, EDI, net::Nillable) \
    M(Optional, int32_t, ProtocoloCarga, 0)
NET_REMOTABLE(EDINotfis, CARGOSYSTEM_EDINotfis)

// EmpresaResponsavel (Dominio.ObjetosDeValor.Embarcador.Carga)
#define CARGOSYSTEM_EmpresaResponsavel(M) \
    M(Optional, std::string, CodigoIntegracao, net::Nillable) \
    M(Optional, std::string, Descricao, net::Nillable)
NET_REMOTABLE(EmpresaResponsavel, CARGOSYSTEM_EmpresaResponsavel)

// FaixaTemperatura (Dominio.ObjetosDeValor.Embarcador.Carga)
#define CARGOSYSTEM_FaixaTemperatura(M) \
    M(Optional, std::string, CodigoIntegracao, net::Nillable) \
    M(Optional, std::string, Descricao, net::Nillable)
NET_REMOTABLE(FaixaTemperatura, CARGOSYSTEM_FaixaTemperatura)

// FreteNegociado (Dominio.ObjetosDeValor.Embarcador.Carga)
#define CARGOSYSTEM_FreteNegociado(M) \
    M(Optional, net::List<net::Owned<cargosystem::FreteNegociadoAprovador>>, Aprovadores, net::Nillable) \
    M(Optional, std::string, CPFOperador, net::Nillable) \
    M(Optional, std::string, NomeOperador, net::Nillable)
NET_REMOTABLE(FreteNegociado, CARGOSYSTEM_FreteNegociado)

// FreteNegociadoAprovador (Dominio.ObjetosDeValor.Embarcador.Carga)
#define CARGOSYSTEM_FreteNegociadoAprovador(M) \
    M(Optional, std::string, CPF, net::Nillable) \
    M(Optional, std::string, Nome, net::Nillable)
NET_REMOTABLE(FreteNegociadoAprovador, CARGOSYSTEM_FreteNegociadoAprovador)

// Funcionario (Dominio.ObjetosDeValor.Embarcador.Carga)
#define CARGOSYSTEM_Funcionario(M) \
    M(Optional, std::string, CNPJ, net::Nillable) \
    M(Optional, std::string, CPF, net::Nillable) \
    M(Optional, std::string, CodigoIntegracao, net::Nillable) \
    M(Optional, std::string, Email, net::Nillable) \
    M(Optional, std::string, Login, net::Nillable) \
    M(Optional, std::string, Nome, net::Nillable) \
    M(Optional, net::Owned<cargosystem::PerfilAcesso>, PerfilAcesso, net::Nillable) \
    M(Optional, std::string, RG, net::Nillable) \
    M(Optional, std::string, Telefone, net::Nillable) \
    M(Optional, cargosystem::TipoComercial, TipoComercial, 0)
NET_REMOTABLE(Funcionario, CARGOSYSTEM_Funcionario)

// ModeloVeicular (Dominio.ObjetosDeValor.Embarcador.Carga)
#define CARGOSYSTEM_ModeloVeicular(M) \
    M(Optional, std::string, CodigoAgrupamentoCarga, net::Nillable) \
    M(Optional, std::string, CodigoIntegracao, net::Nillable) \
    M(Optional, int32_t, CodigoInterno, 0) \
    M(Optional, std::string, Descricao, net::Nillable) \
    M(Optional, net::List<net::Owned<cargosystem::DivisaoCapacidadeModeloVeicular>>, DivisaoCapacidade, net::Nillable) \
    M(Optional, net::Owned<net::TXSDecimal>, QuantidadeExtraExcedenteTolerado, 0) \
    M(Optional, cargosystem::TipoModeloVeicularCarga, TipoModeloVeicular, 0)
NET_REMOTABLE(ModeloVeicular, CARGOSYSTEM_ModeloVeicular)

// Motorista (Dominio.ObjetosDeValor.Embarcador.Carga)
#define CARGOSYSTEM_Motorista(M) \
    M(Optional, bool, Ativo, net::Nillable) \
    M(Optional, std::string, CPF, net::Nillable) \
    M(Optional, std::string, CategoriaCNH, net::Nillable) \
    M(Optional, int32_t, Codigo, 0) \
    M(Optional, std::string, CodigoIntegracao, net::Nillable) \
    M(Optional, net::Owned<cargosystem::DadosBancarios>, DadosBancarios, net::Nillable) \
    M(Optional, std::string, DataAdmissao, net::Nillable) \
    M(Optional, std::string, DataEmissaoRG, net::Nillable) \
    M(Optional, std::string, DataHabilitacao, net::Nillable) \
    M(Optional, std::string, DataNascimento, net::Nillable) \
    M(Optional, std::string, DataSuspensaoFim, net::Nillable) \
    M(Optional, std::string, DataSuspensaoInicio, net::Nillable) \
    M(Optional, std::string, DataValidadeGR, net::Nillable) \
    M(Optional, std::string, DataVencimentoHabilitacao, net::Nillable) \
    M(Optional, std::string, Email, net::Nillable) \
    M(Optional, net::Owned<cargosystem::Endereco>, Endereco, net::Nillable) \
    M(Optional, cargosystem::Escolaridade, Escolaridade, net::Nillable) \
    M(Optional, cargosystem::EstadoCivil, EstadoCivil, net::Nillable) \
    M(Optional, std::string, EstadoRG, net::Nillable) \
    M(Optional, net::List<net::Owned<cargosystem::MotoristaContato>>, ListaContatos, net::Nillable) \
    M(Optional, net::List<net::Owned<cargosystem::DadosBancarios>>, ListaDadosBancarios, net::Nillable) \
    M(Optional, std::string, MotivoBloqueio, net::Nillable) \
    M(Optional, std::string, Nome, net::Nillable) \
    M(Optional, std::string, NumeroCartao, net::Nillable) \
    M(Optional, std::string, NumeroHabilitacao, net::Nillable) \
    M(Optional, std::string, NumeroPISPASEP, net::Nillable) \
    M(Optional, cargosystem::OrgaoEmissorRG, OrgaoEmissorRG, net::Nillable) \
    M(Optional, std::string, RG, net::Nillable) \
    M(Optional, net::Owned<cargosystem::Empresa>, Transportador, net::Nillable) \
    M(Optional, cargosystem::TipoMotorista, tipoMotorista, 0)
NET_REMOTABLE(Motorista, CARGOSYSTEM_Motorista)

// MotoristaContato (Dominio.ObjetosDeValor.Embarcador.Carga)
#define CARGOSYSTEM_MotoristaContato(M) \
    M(Optional, std::string, CPF, net::Nillable) \
    M(Optional, std::string, DataNascimento, net::Nillable) \
    M(Optional, std::string, Email, net::Nillable) \
    M(Optional, std::string, Nome, net::Nillable) \
    M(Optional, std::string, Telefone, net::Nillable) \
    M(Optional, cargosystem::TipoParentesco, TipoParentesco, 0)
NET_REMOTABLE(MotoristaContato, CARGOSYSTEM_MotoristaContato)

// Navio (Dominio.ObjetosDeValor.Embarcador.Carga)
#define CARGOSYSTEM_Navio(M) \
    M(Optional, bool, Atualizar, 0) \
    M(Optional, int32_t, Codigo, 0) \
    M(Optional, std::string, CodigoDocumento, net::Nillable) \
    M(Optional, std::string, CodigoEmbarcacao, net::Nillable) \
    M(Optional, std::string, CodigoIMO, net::Nillable) \
    M(Optional, std::string, CodigoIRIN, net::Nillable) \
    M(Optional, int32_t, CodigoIntegracao, 0) \
    M(Optional, std::string, Descricao, net::Nillable) \
    M(Optional, bool, InativarCadastro, 0) \
    M(Optional, cargosystem::TipoEmbarcacao, TipoEmbarcacao, 0)
NET_REMOTABLE(Navio, CARGOSYSTEM_Navio)

// Porto (Dominio.ObjetosDeValor.Embarcador.Carga)
#define CARGOSYSTEM_Porto(M) \
    M(Optional, bool, AtivarDespachanteComoConsignatario, 0) \
    M(Optional, bool, Atualizar, 0) \
    M(Optional, int32_t, Codigo, 0) \
    M(Optional, std::string, CodigoDocumento, net::Nillable) \
    M(Optional, std::string, CodigoIATA, net::Nillable) \
    M(Optional, int32_t, CodigoIntegracao, 0) \
    M(Optional, std::string, CodigoMercante, net::Nillable) \
    M(Optional, std::string, Descricao, net::Nillable) \
    M(Optional, int32_t, DiasAntesDoPodParaEnvioDaDocumentacao, net::Nillable) \
    M(Optional, net::Owned<cargosystem::Empresa>, Empresa, net::Nillable) \
    M(Optional, bool, InativarCadastro, 0) \
    M(Optional, net::Owned<cargosystem::Endereco>, Localidade, net::Nillable) \
    M(Optional, int32_t, QuantidadeHorasFaturamentoAutomatico, 0)
NET_REMOTABLE(Porto, CARGOSYSTEM_Porto)

// PropostaComercial (Dominio.ObjetosDeValor.Embarcador.Carga)
#define CARGOSYSTEM_PropostaComercial(M) \
    M(Optional, int32_t, CodigoIntegracao, 0) \
    M(Optional, std::string, Descricao, net::Nillable)
NET_REMOTABLE(PropostaComercial, CARGOSYSTEM_PropostaComercial)

// Schedule (Dominio.ObjetosDeValor.Embarcador.Carga)
#define CARGOSYSTEM_Schedule(M) \
    M(Optional, bool, Atualizar, 0) \
    M(Optional, std::string, DataDeadLine, net::Nillable) \
    M(Optional, std::string, DataPrevisaoChegadaNavio, net::Nillable) \
    M(Optional, std::string, DataPrevisaoSaidaNavio, net::Nillable) \
    M(Optional, bool, ETAConfirmado, 0) \
    M(Optional, bool, ETSConfirmado, 0) \
    M(Optional, bool, InativarCadastro, 0) \
    M(Optional, net::Owned<cargosystem::Porto>, PortoAtracacao, net::Nillable) \
    M(Optional, net::Owned<cargosystem::TerminalPorto>, TerminalAtracacao, net::Nillable)
NET_REMOTABLE(Schedule, CARGOSYSTEM_Schedule)

// TerminalPorto (Dominio.ObjetosDeValor.Embarcador.Carga)
#define CARGOSYSTEM_TerminalPorto(M) \
    M(Optional, bool, Atualizar, 0) \
    M(Optional, int32_t, Codigo, 0) \
    M(Optional, std::string, CodigoDocumento, net::Nillable) \
    M(Optional, int32_t, CodigoIntegracao, 0) \
    M(Optional, std::string, CodigoMercante, net::Nillable) \
    M(Optional, std::string, CodigoObservacaoContribuinte, net::Nillable) \
    M(Optional, std::string, CodigoTerminal, net::Nillable) \
    M(Optional, std::string, Descricao, net::Nillable) \
    M(Optional, bool, InativarCadastro, 0) \
    M(Optional, net::Owned<cargosystem::Porto>, Porto, net::Nillable) \
    M(Optional, int32_t, QuantidadeDiasEnvioDocumentacao, 0) \
    M(Optional, net::Owned<cargosystem::Pessoa>, Terminal, net::Nillable)
NET_REMOTABLE(TerminalPorto, CARGOSYSTEM_TerminalPorto)

// TipoCargaEmbarcador (Dominio.ObjetosDeValor.Embarcador.Carga)
#define CARGOSYSTEM_TipoCargaEmbarcador(M) \
    M(Optional, net::List<std::string>, CNPJsDoTipoCargaNoEmbarcador, net::Nillable) \
    M(Optional, std::string, ClasseONU, net::Nillable) \
    M(Optional, std::string, CodigoIntegracao, net::Nillable) \
    M(Optional, std::string, CodigoPSNONU, net::Nillable) \
    M(Optional, std::string, Descricao, net::Nillable) \
    M(Optional, std::string, ObservacaoONU, net::Nillable) \
    M(Optional, std::string, SequenciaONU, net::Nillable)
NET_REMOTABLE(TipoCargaEmbarcador, CARGOSYSTEM_TipoCargaEmbarcador)

// TipoContainer (Dominio.ObjetosDeValor.Embarcador.Carga)
#define CARGOSYSTEM_TipoContainer(M) \
    M(Optional, bool, Atualizar, 0) \
    M(Optional, int32_t, Codigo, 0) \
    M(Optional, std::string, CodigoDocumento, net::Nillable) \
    M(Optional, int32_t, CodigoIntegracao, 0) \
    M(Optional, std::string, Descricao, net::Nillable) \
    M(Optional, std::string, FFE, net::Nillable) \
    M(Optional, bool, InativarCadastro, 0) \
    M(Optional, net::Owned<net::TXSDecimal>, MetrosCubicos, 0) \
    M(Optional, net::Owned<net::TXSDecimal>, PesoLiquido, 0) \
    M(Optional, net::Owned<net::TXSDecimal>, PesoMaximo, 0) \
    M(Optional, std::string, TEU, net::Nillable) \
    M(Optional, net::Owned<net::TXSDecimal>, Tara, 0) \
    M(Optional, net::Owned<net::TXSDecimal>, Valor, 0)
NET_REMOTABLE(TipoContainer, CARGOSYSTEM_TipoContainer)

// TipoDetalhe (Dominio.ObjetosDeValor.Embarcador.Carga)
#define CARGOSYSTEM_TipoDetalhe(M) \
    M(Optional, std::string, CodigoIntegracao, net::Nillable) \
    M(Optional, std::string, Descricao, net::Nillable)
NET_REMOTABLE(TipoDetalhe, CARGOSYSTEM_TipoDetalhe)

// TipoOperacao (Dominio.ObjetosDeValor.Embarcador.Carga)
#define CARGOSYSTEM_TipoOperacao(M) \
    M(Optional, bool, Atualizar, 0) \
    M(Optional, bool, BloquearEmissaoDeEntidadeSemCadastro, 0) \
    M(Optional, bool, BloquearEmissaoDosDestinatario, 0) \
    M(Optional, net::List<std::string>, CNPJsDaOperacao, net::Nillable) \
    M(Optional, net::List<std::string>, CNPJsDestinatariosNaoAutorizados, net::Nillable) \
    M(Optional, std::string, CodigoIntegracao, net::Nillable) \
    M(Optional, std::string, Descricao, net::Nillable) \
    M(Optional, cargosystem::ModalPropostaMultimodal, ModalPropostaMultimodal, 0) \
    M(Optional, cargosystem::TipoCobrancaMultimodal, TipoCobrancaMultimodal, 0) \
    M(Optional, cargosystem::TipoPropostaMultimodal, TipoPropostaMultimodal, 0) \
    M(Optional, cargosystem::TipoServicoMultimodal, TipoServicoMultimodal, 0)
NET_REMOTABLE(TipoOperacao, CARGOSYSTEM_TipoOperacao)

// Transbordo (Dominio.ObjetosDeValor.Embarcador.Carga)
#define CARGOSYSTEM_Transbordo(M) \
    M(Optional, int32_t, CodigoIntegracao, 0) \
    M(Optional, net::Owned<cargosystem::Navio>, Navio, net::Nillable) \
    M(Optional, net::Owned<cargosystem::Porto>, Porto, net::Nillable) \
    M(Optional, int32_t, Sequencia, 0) \
    M(Optional, net::Owned<cargosystem::TerminalPorto>, Terminal, net::Nillable) \
    M(Optional, net::Owned<cargosystem::Viagem>, Viagem, net::Nillable)
NET_REMOTABLE(Transbordo, CARGOSYSTEM_Transbordo)

// UnidadeDeMedida (Dominio.ObjetosDeValor.Embarcador.Carga)
#define CARGOSYSTEM_UnidadeDeMedida(M) \
    M(Optional, int32_t, Codigo, 0) \
    M(Optional, std::string, Descricao, net::Nillable) \
    M(Optional, cargosystem::UnidadeMedida2, UnidadeMedida, 0)
NET_REMOTABLE(UnidadeDeMedida, CARGOSYSTEM_UnidadeDeMedida)

// Viagem (Dominio.ObjetosDeValor.Embarcador.Carga)
#define CARGOSYSTEM_Viagem(M) \
    M(Optional, bool, Atualizar, 0) \
    M(Optional, int32_t, Codigo, 0) \
    M(Optional, int32_t, CodigoIntegracao, 0) \
    M(Optional, std::string, DataDeadLine, net::Nillable) \
    M(Optional, std::string, DataPrevisaoChegadaNavio, net::Nillable) \
    M(Optional, std::string, DataPrevisaoSaidaNavio, net::Nillable) \
    M(Optional, std::string, Descricao, net::Nillable) \
    M(Optional, cargosystem::DirecaoViagemMultimodal, Direcao, 0) \
    M(Optional, bool, ETAConfirmado, 0) \
    M(Optional, bool, ETSConfirmado, 0) \
    M(Optional, bool, InativarCadastro, 0) \
    M(Optional, net::Owned<cargosystem::Navio>, Navio, net::Nillable) \
    M(Optional, int32_t, NumeroViagem, 0) \
    M(Optional, net::Owned<cargosystem::Porto>, PortoAtracacao, net::Nillable) \
    M(Optional, net::List<net::Owned<cargosystem::Schedule>>, Schedules, net::Nillable) \
    M(Optional, net::Owned<cargosystem::TerminalPorto>, TerminalAtracacao, net::Nillable)
NET_REMOTABLE(Viagem, CARGOSYSTEM_Viagem)

// BlocoCarregamento (Dominio.ObjetosDeValor.Embarcador.Carga.MontagemCarga)
#define CARGOSYSTEM_BlocoCarregamento2(M) \
    M(Optional, std::string, Bloco, net::Nillable) \
    M(Optional, int32_t, Codigo, 0)
NET_REMOTABLE(BlocoCarregamento2, CARGOSYSTEM_BlocoCarregamento2)

// Documentacao (Dominio.ObjetosDeValor.Embarcador.Documentos)
#define CARGOSYSTEM_Documentacao(M) \
    M(Optional, std::string, CPFOperadorCarga, net::Nillable) \
    M(Optional, bool, CargaIMO, 0) \
    M(Optional, std::string, DataGeracao, net::Nillable) \
    M(Optional, std::string, EmailOperadorCarga, net::Nillable) \
    M(Optional, std::string, EmailOperadorTrakingDocumentacao, net::Nillable) \
    M(Optional, std::string, NomeOperadorCarga, net::Nillable) \
    M(Optional, net::Owned<cargosystem::Porto>, PortoDestino, net::Nillable) \
    M(Optional, net::Owned<cargosystem::Porto>, PortoOrigem, net::Nillable) \
    M(Optional, int64_t, Protocolo, 0) \
    M(Optional, cargosystem::SituacaoTrackingDocumentacao, SituacaoTrackingDocumentacao, 0) \
    M(Optional, cargosystem::TipoIMO, TipoIMO, 0) \
    M(Optional, cargosystem::TipoTrackingDocumentacao, TipoTrackingDocumentacao, 0) \
    M(Optional, net::Owned<cargosystem::Viagem>, Viagem, net::Nillable)
NET_REMOTABLE(Documentacao, CARGOSYSTEM_Documentacao)

// Protocolos (Dominio.ObjetosDeValor.Embarcador.Documentos)
#define CARGOSYSTEM_Protocolos2(M) \
    M(Optional, int64_t, Protocolo, 0)
NET_REMOTABLE(Protocolos2, CARGOSYSTEM_Protocolos2)

// PerfilAcesso (Dominio.ObjetosDeValor.Embarcador.Usuarios)
#define CARGOSYSTEM_PerfilAcesso(M) \
    M(Optional, std::string, CodigoIntegracao, net::Nillable) \
    M(Optional, std::string, Descricao, net::Nillable) \
    M(Optional, std::string, HorarioFinalAcesso, net::Nillable) \
    M(Optional, std::string, HorarioInicioAcesso, net::Nillable) \
    M(Optional, int32_t, Protocolo, 0) \
    M(Optional, std::string, Situacao, net::Nillable)
NET_REMOTABLE(PerfilAcesso, CARGOSYSTEM_PerfilAcesso)

}  // namespace cargosystem
