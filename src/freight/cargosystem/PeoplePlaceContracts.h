/*
 * Declares the contract classes for persons, companies, branches, addresses and regions through
 * list macros, which the matching source file expands again to implement them. An entry gives M
 * the member's presence kind, C++ type, wire name and flags. Within a list the names stand in
 * ordinal order, capitals before small letters, so NumeroCUITRUIT precedes NumeroCartaoCIOT; a new
 * member belongs at its ordinal place, not at the end. The contracts refer to one another, even in
 * a circle: Pessoa holds DadosBancarios, whose PortadorConta is again a Pessoa. Such members use
 * net::Owned and rely on forward declarations, since a class cannot contain itself by value.
 */
#pragma once
// Data contracts of the cargo system: people and places.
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

// Pessoa (Dominio.ObjetosDeValor.Embarcador.Pessoas)
#define CARGOSYSTEM_Pessoa(M) \
    M(Optional, bool, AdicionarComoOutroEndereco, 0) \
    M(Optional, bool, AtualizarEnderecoPessoa, 0) \
    M(Optional, std::string, CNAE, net::Nillable) \
    M(Optional, std::string, CPFCNPJ, net::Nillable) \
    M(Optional, bool, Cliente, 0) \
    M(Optional, bool, ClienteExterior, 0) \
    M(Optional, std::string, Codigo, net::Nillable) \
    M(Optional, int32_t, CodigoAtividade, 0) \
    M(Optional, std::string, CodigoCategoria, net::Nillable) \
    M(Optional, std::string, CodigoDocumento, net::Nillable) \
    M(Optional, std::string, CodigoDocumentoFornecedor, net::Nillable) \
    M(Optional, std::string, CodigoIntegracao, net::Nillable) \
    M(Optional, net::Owned<cargosystem::DadosBancarios>, DadosBancarios, net::Nillable) \
    M(Optional, std::string, Email, net::Nillable) \
    M(Optional, std::string, EmailFatura, net::Nillable) \
    M(Optional, net::Owned<cargosystem::Endereco>, Endereco, net::Nillable) \
    M(Optional, bool, ExigeAgendamento, net::Nillable) \
    M(Optional, bool, ExigirNumeroControleCliente, 0) \
    M(Optional, bool, ExigirNumeroNumeroReferenciaCliente, 0) \
    M(Optional, bool, Fornecedor, 0) \
    M(Optional, bool, GerarCIOT, net::Nillable) \
    M(Optional, net::Owned<cargosystem::GrupoPessoa>, GrupoPessoa, net::Nillable) \
    M(Optional, std::string, IM, net::Nillable) \
    M(Optional, bool, InativarCliente, 0) \
    M(Optional, cargosystem::IndicadorIE, IndicadorIE, net::Nillable) \
    M(Optional, net::Owned<cargosystem::MesoRegiao>, MesoRegiao, net::Nillable) \
    M(Optional, bool, NaoEObrigatorioInformarNfeNaColeta, net::Nillable) \
    M(Optional, bool, NaoEnviarParaDocsys, 0) \
    M(Optional, bool, NaoExigePreenchimentoDeChecklistEntrega, net::Nillable) \
    M(Optional, std::string, NomeFantasia, net::Nillable) \
    M(Optional, std::string, NumeroCUITRUIT, net::Nillable) \
    M(Optional, std::string, NumeroCartaoCIOT, net::Nillable) \
    M(Optional, std::string, Observacao, net::Nillable) \
    M(Optional, cargosystem::ParametroRateioFormula, ParametroRateioFormulaExclusivo, 0) \
    M(Optional, std::string, RGIE, net::Nillable) \
    M(Optional, std::string, RNTRC, net::Nillable) \
    M(Optional, int32_t, RaioEmMetros, 0) \
    M(Optional, std::string, RazaoSocial, net::Nillable) \
    M(Optional, cargosystem::RegimeTributario, RegimeTributario, 0) \
    M(Optional, cargosystem::TipoEmissaoCTeDocumentos, TipoEmissaoCTeDocumentosExclusivo, 0) \
    M(Optional, cargosystem::TipoFavorecidoCIOT, TipoFavorecidoCIOT, net::Nillable) \
    M(Optional, cargosystem::TipoPagamentoCIOT, TipoPagamentoCIOT, net::Nillable) \
    M(Optional, cargosystem::TipoPessoa, TipoPessoa, 0)
// The list must be defined before this line, which expands it. Types in it are written with
// cargosystem:: because members such as DadosBancarios and Endereco bear the name of their own
// type, and inside the class the bare name could then mean the member. Flags are chosen per
// member, not per type: the bool ExigeAgendamento is nillable while the bool Cliente is not.
// Across these lists strings, nested contracts and net::List members are nillable, whereas
// int32_t, double and the two dates of Certificado carry 0. A changed flag changes what the
// serializer is told about the element.
NET_REMOTABLE(Pessoa, CARGOSYSTEM_Pessoa)

// Empresa (Dominio.ObjetosDeValor.Embarcador.Pessoas)
#define CARGOSYSTEM_Empresa(M) \
    M(Optional, int32_t, Atividade, 0) \
    M(Optional, bool, Ativo, net::Nillable) \
    M(Optional, std::string, CNPJ, net::Nillable) \
    M(Optional, net::Owned<cargosystem::Certificado>, Certificado, net::Nillable) \
    M(Optional, std::string, CodigoDocumento, net::Nillable) \
    M(Optional, std::string, CodigoIntegracao, net::Nillable) \
    M(Optional, net::Owned<cargosystem::DadosBancarios>, DadosBancarios, net::Nillable) \
    M(Optional, std::string, Emails, net::Nillable) \
    M(Optional, bool, EmissaoDocumentosForaDoSistema, 0) \
    M(Optional, net::Owned<cargosystem::Endereco>, Endereco, net::Nillable) \
    M(Optional, std::string, IE, net::Nillable) \
    M(Optional, std::string, InscricaoMunicipal, net::Nillable) \
    M(Optional, std::string, InscricaoST, net::Nillable) \
    M(Optional, bool, LiberacaoParaPagamentoAutomatico, 0) \
    M(Optional, std::string, NomeFantasia, net::Nillable) \
    M(Optional, std::string, RNTRC, net::Nillable) \
    M(Optional, std::string, RazaoSocial, net::Nillable) \
    M(Optional, cargosystem::RegimeTributario, RegimeTributario, 0) \
    M(Optional, bool, SimplesNacional, 0)
NET_REMOTABLE(Empresa, CARGOSYSTEM_Empresa)

// DadosBancarios (Dominio.ObjetosDeValor.Embarcador.Pessoas)
#define CARGOSYSTEM_DadosBancarios(M) \
    M(Optional, std::string, Agencia, net::Nillable) \
    M(Optional, net::Owned<cargosystem::Banco>, Banco, net::Nillable) \
    M(Optional, std::string, DigitoAgencia, net::Nillable) \
    M(Optional, std::string, NumeroConta, net::Nillable) \
    M(Optional, net::Owned<cargosystem::Pessoa>, PortadorConta, net::Nillable) \
    M(Optional, cargosystem::TipoContaBanco, TipoContaBanco, 0)
NET_REMOTABLE(DadosBancarios, CARGOSYSTEM_DadosBancarios)

// Banco (Dominio.ObjetosDeValor.Embarcador.Pessoas)
#define CARGOSYSTEM_Banco(M) \
    M(Optional, std::string, CodigoBanco, net::Nillable) \
    M(Optional, std::string, NomeBanco, net::Nillable)
NET_REMOTABLE(Banco, CARGOSYSTEM_Banco)

// Certificado (Dominio.ObjetosDeValor.Embarcador.Pessoas)
#define CARGOSYSTEM_Certificado(M) \
    M(Optional, bool, CertificadoAtivo, 0) \
    M(Optional, net::Owned<net::TXSDateTime>, DataFim, 0) \
    M(Optional, net::Owned<net::TXSDateTime>, DataInicio, 0)
NET_REMOTABLE(Certificado, CARGOSYSTEM_Certificado)

// GrupoPessoa (Dominio.ObjetosDeValor.Embarcador.Pessoas)
#define CARGOSYSTEM_GrupoPessoa(M) \
    M(Optional, std::string, CodigoIntegracao, net::Nillable) \
    M(Optional, std::string, Descricao, net::Nillable) \
    M(Optional, net::List<net::Owned<cargosystem::ModeloVeicular>>, ModelosVeiculares, net::Nillable) \
    M(Optional, net::List<net::Owned<cargosystem::TipoOperacao>>, TiposOperacaoes, net::Nillable)
NET_REMOTABLE(GrupoPessoa, CARGOSYSTEM_GrupoPessoa)

// Endereco (Dominio.ObjetosDeValor.Embarcador.Localidade)
#define CARGOSYSTEM_Endereco(M) \
    M(Optional, std::string, Bairro, net::Nillable) \
    M(Optional, std::string, CEP, net::Nillable) \
    M(Optional, std::string, CEPSemFormato, net::Nillable) \
    M(Optional, net::Owned<cargosystem::Localidade>, Cidade, net::Nillable) \
    M(Optional, std::string, CodigoIntegracao, net::Nillable) \
    M(Optional, std::string, CodigoTelefonicoPais, net::Nillable) \
    M(Optional, std::string, Complemento, net::Nillable) \
    M(Optional, std::string, DDDTelefone, net::Nillable) \
    M(Optional, net::Owned<cargosystem::EnderecoDadosComplementares>, DadosComplementares, net::Nillable) \
    M(Optional, std::string, EnderecoConcatenado, net::Nillable) \
    M(Optional, std::string, InscricaoEstadual, net::Nillable) \
    M(Optional, std::string, Latitude, net::Nillable) \
    M(Optional, std::string, Logradouro, net::Nillable) \
    M(Optional, std::string, Longitude, net::Nillable) \
    M(Optional, std::string, Numero, net::Nillable) \
    M(Optional, std::string, Telefone, net::Nillable) \
    M(Optional, std::string, Telefone2, net::Nillable) \
    M(Optional, std::string, UF, net::Nillable)
NET_REMOTABLE(Endereco, CARGOSYSTEM_Endereco)

// EnderecoDadosComplementares (Dominio.ObjetosDeValor.Embarcador.Localidade)
#define CARGOSYSTEM_EnderecoDadosComplementares(M) \
    M(Optional, std::string, Bairro, net::Nillable) \
    M(Optional, std::string, Complemento, net::Nillable) \
    M(Optional, std::string, Endereco, net::Nillable) \
    M(Optional, std::string, NumeroLote, net::Nillable)
NET_REMOTABLE(EnderecoDadosComplementares, CARGOSYSTEM_EnderecoDadosComplementares)

// Pais (Dominio.ObjetosDeValor.Embarcador.Localidade)
#define CARGOSYSTEM_Pais(M) \
    M(Optional, int32_t, CodigoPais, 0) \
    M(Optional, std::string, NomePais, net::Nillable) \
    M(Optional, std::string, SiglaPais, net::Nillable)
NET_REMOTABLE(Pais, CARGOSYSTEM_Pais)

// Regiao (Dominio.ObjetosDeValor.Embarcador.Localidade)
#define CARGOSYSTEM_Regiao(M) \
    M(Optional, std::string, CodigoIntegracao, net::Nillable) \
    M(Optional, std::string, CodigoIntegracaoLocalidadePolo, net::Nillable) \
    M(Optional, std::string, Descricao, net::Nillable) \
    M(Optional, int32_t, IBGELocalidadePolo, 0)
NET_REMOTABLE(Regiao, CARGOSYSTEM_Regiao)

// Localidade (Dominio.ObjetosDeValor)
#define CARGOSYSTEM_Localidade(M) \
    M(Optional, bool, Atualizar, 0) \
    M(Optional, int32_t, Codigo, 0) \
    M(Optional, std::string, CodigoDocumento, net::Nillable) \
    M(Optional, std::string, CodigoIntegracao, net::Nillable) \
    M(Optional, std::string, Descricao, net::Nillable) \
    M(Optional, int32_t, IBGE, 0) \
    M(Optional, net::Owned<cargosystem::Pais>, Pais, net::Nillable) \
    M(Optional, net::Owned<cargosystem::Regiao>, Regiao, net::Nillable) \
    M(Optional, std::string, SiglaUF, net::Nillable)
NET_REMOTABLE(Localidade, CARGOSYSTEM_Localidade)

// Empresa (Dominio.ObjetosDeValor)
#define CARGOSYSTEM_Empresa2(M) \
    M(Optional, std::string, ANTT, net::Nillable) \
    M(Optional, std::string, Bairro, net::Nillable) \
    M(Optional, std::string, CEP, net::Nillable) \
    M(Optional, std::string, CNAE, net::Nillable) \
    M(Optional, std::string, CNPJ, net::Nillable) \
    M(Optional, int32_t, CodigoIBGECidade, 0) \
    M(Optional, std::string, CodigoIntegracao, net::Nillable) \
    M(Optional, std::string, Complemento, net::Nillable) \
    M(Optional, std::string, Contato, net::Nillable) \
    M(Optional, std::string, DataEmissaoANTT, net::Nillable) \
    M(Optional, std::string, DataFinalCertificado, net::Nillable) \
    M(Optional, std::string, DataInicialCertificado, net::Nillable) \
    M(Optional, std::string, DataValidadeANTT, net::Nillable) \
    M(Optional, std::string, Email, net::Nillable) \
    M(Optional, std::string, EmailAdministrativo, net::Nillable) \
    M(Optional, std::string, EmailContador, net::Nillable) \
    M(Optional, std::string, Endereco, net::Nillable) \
    M(Optional, std::string, Fax, net::Nillable) \
    M(Optional, std::string, InscricaoEstadual, net::Nillable) \
    M(Optional, std::string, Inscricao_ST, net::Nillable) \
    M(Optional, std::string, NomeContador, net::Nillable) \
    M(Optional, std::string, NomeFantasia, net::Nillable) \
    M(Optional, std::string, Numero, net::Nillable) \
    M(Optional, bool, OptanteSimplesNacional, net::Nillable) \
    M(Optional, std::string, RazaoSocial, net::Nillable) \
    M(Optional, std::string, Responsavel, net::Nillable) \
    M(Optional, std::string, SenhaCertificado, net::Nillable) \
    M(Optional, std::string, SerieCertificado, net::Nillable) \
    M(Optional, std::string, Status, net::Nillable) \
    M(Optional, bool, StatusEmail, 0) \
    M(Optional, bool, StatusEmailAdministrativo, 0) \
    M(Optional, bool, StatusEmailContador, 0) \
    M(Optional, std::string, Suframa, net::Nillable) \
    M(Optional, std::string, Telefone, net::Nillable) \
    M(Optional, std::string, TelefoneContador, net::Nillable) \
    M(Optional, std::string, TelefoneContato, net::Nillable) \
    M(Optional, cargosystem::TipoInclusaoPedagioBaseCalculoICMS, TipoInclusaoPedagioBaseCalculoICMS, 0)
NET_REMOTABLE(Empresa2, CARGOSYSTEM_Empresa2)

// Filial (Dominio.ObjetosDeValor)
#define CARGOSYSTEM_Filial(M) \
    M(Optional, std::string, CNPJ, net::Nillable) \
    M(Optional, int32_t, Codigo, 0) \
    M(Optional, std::string, NomeFantasia, net::Nillable) \
    M(Optional, std::string, RazaoSocial, net::Nillable)
NET_REMOTABLE(Filial, CARGOSYSTEM_Filial)

// Motorista (Dominio.ObjetosDeValor)
#define CARGOSYSTEM_Motorista2(M) \
    M(Optional, bool, Ativo, 0) \
    M(Optional, std::string, CPF, net::Nillable) \
    M(Optional, int32_t, Codigo, 0) \
    M(Optional, bool, Excluir, 0) \
    M(Optional, std::string, Nome, net::Nillable)
NET_REMOTABLE(Motorista2, CARGOSYSTEM_Motorista2)

// Cliente (Dominio.ObjetosDeValor)
#define CARGOSYSTEM_Cliente(M) \
    M(Optional, std::string, Area, net::Nillable) \
    M(Optional, std::string, Bairro, net::Nillable) \
    M(Optional, std::string, CEP, net::Nillable) \
    M(Optional, std::string, CPFCNPJ, net::Nillable) \
    M(Optional, std::string, Cidade, net::Nillable) \
    M(Optional, net::List<rtl::Variant>, Cidades, net::Nillable) \
    M(Optional, std::string, ClassificacaoPessoaCor, net::Nillable) \
    M(Optional, double, Codigo, 0) \
    M(Optional, int32_t, CodigoAtividade, 0) \
    M(Optional, std::string, CodigoIntegracao, net::Nillable) \
    M(Optional, int32_t, CodigoPais, 0) \
    M(Optional, std::string, Complemento, net::Nillable) \
    M(Optional, std::string, DataCadastro, net::Nillable) \
    M(Optional, std::string, DescricaoAtividade, net::Nillable) \
    M(Optional, std::string, DescricaoPais, net::Nillable) \
    M(Optional, std::string, Emails, net::Nillable) \
    M(Optional, std::string, EmailsContador, net::Nillable) \
    M(Optional, std::string, EmailsContato, net::Nillable) \
    M(Optional, std::string, EmailsTransportador, net::Nillable) \
    M(Optional, std::string, Endereco, net::Nillable) \
    M(Optional, bool, Exportacao, 0) \
    M(Optional, std::string, IM, net::Nillable) \
    M(Optional, std::string, InscricaoSuframa, net::Nillable) \
    M(Optional, double, Latitude, 0) \
    M(Optional, int32_t, Localidade, 0) \
    M(Optional, double, Longitude, 0) \
    M(Optional, std::string, Nome, net::Nillable) \
    M(Optional, std::string, NomeFantasia, net::Nillable) \
    M(Optional, std::string, Numero, net::Nillable) \
    M(Optional, std::string, NumeroDocumentoExportacao, net::Nillable) \
    M(Optional, bool, PontoTransbordo, 0) \
    M(Optional, std::string, RGIE, net::Nillable) \
    M(Optional, int32_t, Raio, 0) \
    M(Optional, std::string, RazaoSocial, net::Nillable) \
    M(Optional, bool, SalvarEndereco, 0) \
    M(Optional, std::string, SiglaPais, net::Nillable) \
    M(Optional, bool, StatusEmails, 0) \
    M(Optional, bool, StatusEmailsContador, 0) \
    M(Optional, bool, StatusEmailsContato, 0) \
    M(Optional, bool, StatusEmailsTransportador, 0) \
    M(Optional, net::List<net::Owned<cargosystem::SubareaCliente>>, Subareas, net::Nillable) \
    M(Optional, std::string, Telefone1, net::Nillable) \
    M(Optional, std::string, Telefone2, net::Nillable) \
    M(Optional, std::string, Tipo, net::Nillable) \
    M(Optional, cargosystem::TipoArea, TipoArea, 0) \
    M(Optional, std::string, UF, net::Nillable)
NET_REMOTABLE(Cliente, CARGOSYSTEM_Cliente)

// Filial (Dominio.ObjetosDeValor.Embarcador.Filial)
#define CARGOSYSTEM_Filial2(M) \
    M(Optional, bool, Ativo, 0) \
    M(Optional, std::string, CNPJ, net::Nillable) \
    M(Optional, int32_t, CodigoAtividade, 0) \
    M(Optional, std::string, CodigoIntegracao, net::Nillable) \
    M(Optional, std::string, Descricao, net::Nillable) \
    M(Optional, net::Owned<cargosystem::Endereco>, Endereco, net::Nillable) \
    M(Optional, cargosystem::TipoFilial, TipoFilial, 0)
NET_REMOTABLE(Filial2, CARGOSYSTEM_Filial2)

// Fronteira (Dominio.ObjetosDeValor.Embarcador.Logistica)
#define CARGOSYSTEM_Fronteira(M) \
    M(Optional, std::string, CodigoFronteiraEmbarcador, net::Nillable) \
    M(Optional, std::string, CodigoIntegracao, net::Nillable) \
    M(Optional, std::string, Descricao, net::Nillable) \
    M(Optional, net::Owned<cargosystem::Fronteira>, FronteiraOutroLado, net::Nillable) \
    M(Optional, net::Owned<cargosystem::Localidade>, Localidade, net::Nillable)
NET_REMOTABLE(Fronteira, CARGOSYSTEM_Fronteira)

// SubareaCliente (Dominio.ObjetosDeValor.Embarcador.Logistica)
#define CARGOSYSTEM_SubareaCliente(M) \
    M(Optional, std::string, Area, net::Nillable) \
    M(Optional, int32_t, Codigo, 0) \
    M(Optional, double, CodigoCliente, 0) \
    M(Optional, std::string, Descricao, net::Nillable) \
    M(Optional, cargosystem::TipoTipoSubareaCliente, TipoSubarea, 0)
NET_REMOTABLE(SubareaCliente, CARGOSYSTEM_SubareaCliente)

// MesoRegiao (Dominio.ObjetosDeValor.WebService)
#define CARGOSYSTEM_MesoRegiao(M) \
    M(Optional, std::string, CodigoIntegracao, net::Nillable) \
    M(Optional, std::string, Descricao, net::Nillable)
NET_REMOTABLE(MesoRegiao, CARGOSYSTEM_MesoRegiao)

// InformacoesAdicionais (Dominio.ObjetosDeValor.WebService)
#define CARGOSYSTEM_InformacoesAdicionais(M) \
    M(Optional, std::string, GlobalStatus, net::Nillable)
NET_REMOTABLE(InformacoesAdicionais, CARGOSYSTEM_InformacoesAdicionais)

// TipoDT (Dominio.ObjetosDeValor.WebService)
#define CARGOSYSTEM_TipoDT(M) \
    M(Optional, std::string, CodigoIntegracao, net::Nillable) \
    M(Optional, std::string, Descricao, net::Nillable)
NET_REMOTABLE(TipoDT, CARGOSYSTEM_TipoDT)

// TipoPercurso (Dominio.ObjetosDeValor.WebService)
#define CARGOSYSTEM_TipoPercurso(M) \
    M(Optional, int32_t, Codigo, 0) \
    M(Optional, std::string, Descricao, net::Nillable)
NET_REMOTABLE(TipoPercurso, CARGOSYSTEM_TipoPercurso)

// UnidadeNegocio (Dominio.ObjetosDeValor.WebService)
#define CARGOSYSTEM_UnidadeNegocio(M) \
    M(Optional, std::string, CodigoIntegracao, net::Nillable) \
    M(Optional, std::string, Descricao, net::Nillable)
NET_REMOTABLE(UnidadeNegocio, CARGOSYSTEM_UnidadeNegocio)

}  // namespace cargosystem
