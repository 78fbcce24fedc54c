/*
 * Describes each record once as a list macro and expands it into a remotable class, so the C++
 * members and what the wire layer knows of them come from a single source. Requests go into an
 * ISMP method with the token, and the answer comes back as a new record whose base part carries
 * the outcome and whose derived part carries the data. A caller gets the contract from GetISMP,
 * fills a request, makes the call, then reads TransacaoOk and the message lists before using the
 * rest. The order of members inside a list macro is wire order, so it is part of the protocol and
 * not a matter of style.
 */
#pragma once
// The cargo-risk provider's SOAP service ISMP (ApisulLog): its twelve
// operations, the records they exchange and the factory that binds the
// contract to an HTTP client. Every record member is optional and carries
// its presence mark; strings, lists and records are nillable, value members
// only where the service declares them nullable (std::optional here). A
// record owns its records, lists, decimals and date-times.
//
// Wire rules: document/literal SOAP 1.1, the operation element in the
// service namespace holding "token" and then the parameters; each record in
// its model's data-contract namespace, members in ordinal name order, the
// base's members first; a list is "ArrayOf" + item, its items named after
// the item type, in the item's namespace.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "net/Remotable.h"
#include "net/SOAPHTTPClient.h"

namespace ApisulLog {

namespace ns {
// The service platform's default target namespace and data-contract base.
inline constexpr const char* Servico = "http://tempuri.org/";
// A base only: the model's own namespace is appended after the closing slash to form the full
// name. XML namespaces are compared character by character, so a dropped slash or a change of case
// makes a different namespace, and elements written under it are not the ones the service knows.
inline constexpr const char* DataContract = "http://schemas.datacontract.org/2004/07/";
}  // namespace ns

// These declarations let a list or an owned record name a type whose definition comes further
// down, as SMPModeloIntegracao does with its vehicles, drivers and points. A new record that is
// used above its own definition needs a line here too. RetornoMensagem itself is the item type of
// three lists: errors in RetornoModelo, and warnings and successes in RetornoMensagemModelo.
class RetornoMensagem;
// Travels in both directions: InsereSMP sends it and RetornoBuscaSMP brings it back. A change to
// its member list therefore alters what is written and what can be read.
class SMPModeloIntegracao;
// Shared by the SMP, the travel plan and the loading pre-SMP, so an edit reaches all three. It has
// its own Rastreadores list, while the SMP has another at its top level; the two are separate
// members and filling one does not fill the other.
class VeiculoModeloIntegracao;
class RastreadorModeloIntegracao;
class MotoristaModeloIntegracao;
// The most widely shared part: the SMP, the travel plan, the loading pre-SMP and InserePontoSMP
// all carry lists of it, and SMPPontoReprogramacaoModeloIntegracao derives from it. A member added
// here appears in all of those messages.
class SMPPontoModeloIntegracao;
class SMPPontoCargaModeloIntegracao;
// Recursive: ListDocumentoSMP holds further records of this same type, so a document can carry
// documents to any depth. This works because the list stores owned pointers and not the records
// themselves; a member held by value would need the size of a type that is not yet complete. Since
// each parent owns its children, the nesting must stay a tree, never a cycle.
class SMPPontoDocumentoSMPModeloIntegracao;
// Has no base record, unlike the point that holds it. Both members are plain doubles and cannot be
// nil, and 0 is a valid latitude or longitude, so the presence mark and not the value tells
// whether one was given.
class Coordenada;
// The short form returned by BuscaListaSMP. It carries NumeroSMP but neither AnoSMP nor IdSMP, so
// a summary alone does not fill the year and number that the cancel, finish and plan requests
// hold; the year has to come from elsewhere.
class SMPResumidaModeloIntegracao;
class TipoCargaModeloIntegracao;
class FiltroBuscaSMPPlanoViagem;
class SMPPlanoViagemModeloIntegracao;
class SMPPlanoViagemPontoInteresseModeloIntegracao;
// A route point plus StatusPonto, and a good case of the base-first rule. All the point's members
// are written first, down to Telefone and TempoPermanencia, and StatusPonto follows them. One
// merged alphabetical list would put StatusPonto before Telefone, which is not the order of the
// contract.
class SMPPontoReprogramacaoModeloIntegracao;
// The PreSMP records are separate types and not subclasses of their SMP counterparts, so neither
// can stand in for the other. This one leaves out Ativo, DataInclusao, IdMotorista and IdPais from
// MotoristaModeloIntegracao.
class PreSMPMotoristaModeloIntegracao;
class PreSMPPontoModeloIntegracao;
class PreSMPRastreadorModeloIntegracao;
// Close to VeiculoModeloIntegracao but not the same: Autonomo, Emblemado and IdTipoClassificacao
// are nullable here and plain values there, and IdVeiculo, Rastreadores and VelocidadeMedia do not
// exist here. Code that copies one into the other has to decide what an empty optional becomes.
class PreSMPVeiculoModeloIntegracao;
// Identifies the cargo by text alone, through CNPJRemetente, Projeto and TipoCarga. The numeric
// identifiers of SMPPontoCargaModeloIntegracao have no place here.
class PreSMPPontoCargaModeloIntegracao;

// The items are owned pointers, so destroying a list destroys its records and, through them,
// whatever they own. The alias also lets a list name a record that is only declared so far. These
// types are passed as macro arguments, and the preprocessor does not treat angle brackets as
// grouping: a type with a comma outside parentheses, such as a map with key and value, would split
// into two arguments and needs an alias of its own first.
template <class T>
using Lista = net::List<net::Owned<T>>;
using Data = net::Owned<net::TXSDateTime>;
using Decimal = net::Owned<net::TXSDecimal>;
// The last argument of each member entry is this flag or 0. An absent element, a nil element and
// an empty one are three different things in XML, and the flag permits the second. Numbers and
// booleans show it in their type as well, through std::optional. Data looks the same either way,
// so there the flag is the only sign: DataInclusao and JanelaFinal may be nil, while
// DataInicioViagem may not and is either sent with a value or left out.
constexpr unsigned kNil = net::Nillable;

// ---- answers ----------------------------------------------------------------
#define APISUL_RetornoMensagem(M) \
    M(Optional, int32_t, Codigo, 0) \
    M(Optional, std::string, Mensagem, kNil)
// Each M entry gives the presence kind, the C++ type, the member name and the flags, and
// NET_REMOTABLE receives the whole list by its macro name. To add a member, insert its entry at
// its ordinal place, where capitals sort before small letters: CNPJ precedes Cargas because N is
// 0x4E and a is 0x61. The presence mark separates a Codigo of 0 that was received from a Codigo
// that never came. An empty list is legal and gives a record with no members of its own, as in
// BaseModeloIntegracao and RetornoInserePontoSMP.
NET_REMOTABLE(RetornoMensagem, APISUL_RetornoMensagem)

#define APISUL_RetornoModelo(M) \
    M(Optional, Lista<RetornoMensagem>, MensagensErro, kNil) \
    M(Optional, bool, TransacaoOk, 0)
NET_REMOTABLE(RetornoModelo, APISUL_RetornoModelo)

#define APISUL_RetornoMensagemModelo(M) \
    M(Optional, Lista<RetornoMensagem>, MensagensAviso, kNil) \
    M(Optional, Lista<RetornoMensagem>, MensagensSucesso, kNil)
NET_REMOTABLE_DERIVED(RetornoMensagemModelo, RetornoModelo, APISUL_RetornoMensagemModelo)

// ---- the SMP and its parts ----------------------------------------------------
#define APISUL_BaseModeloIntegracao(M)
NET_REMOTABLE(BaseModeloIntegracao, APISUL_BaseModeloIntegracao)

#define APISUL_SMPModeloIntegracao(M) \
    M(Optional, int16_t, AnoSMP, 0) \
    M(Optional, std::string, CNPJEmbarcador, kNil) \
    M(Optional, std::string, CNPJTransportadora, kNil) \
    M(Optional, Data, DataInicioViagem, 0) \
    M(Optional, std::string, DocumentoControle, kNil) \
    M(Optional, int32_t, IdEmitenteEmbarcador, 0) \
    M(Optional, int32_t, IdEmitenteTransportadora, 0) \
    M(Optional, std::optional<int32_t>, IdRota, kNil) \
    M(Optional, int64_t, IdSMP, 0) \
    M(Optional, int16_t, IdTipoOperacao, 0) \
    M(Optional, std::string, Manifesto, kNil) \
    M(Optional, Lista<MotoristaModeloIntegracao>, Motoristas, kNil) \
    M(Optional, std::string, NomeRota, kNil) \
    M(Optional, std::string, NomeSolicitante, kNil) \
    M(Optional, int32_t, NumeroSMP, 0) \
    M(Optional, std::string, Observacao, kNil) \
    M(Optional, Lista<SMPPontoModeloIntegracao>, Pontos, kNil) \
    M(Optional, Lista<RastreadorModeloIntegracao>, Rastreadores, kNil) \
    M(Optional, std::string, Status, kNil) \
    M(Optional, Lista<VeiculoModeloIntegracao>, Veiculos, kNil)
NET_REMOTABLE_DERIVED(SMPModeloIntegracao, BaseModeloIntegracao, APISUL_SMPModeloIntegracao)

#define APISUL_VeiculoModeloIntegracao(M) \
    M(Optional, std::string, ANTT, kNil) \
    M(Optional, std::optional<int32_t>, Altura, kNil) \
    M(Optional, std::optional<int16_t>, AnoFabricacao, kNil) \
    M(Optional, std::optional<int16_t>, AnoModelo, kNil) \
    M(Optional, bool, Autonomo, 0) \
    M(Optional, std::optional<int32_t>, Capacidade, kNil) \
    M(Optional, std::string, Chassi, kNil) \
    M(Optional, bool, Emblemado, 0) \
    M(Optional, std::string, EmitenteCNPJ, kNil) \
    M(Optional, std::string, Frota, kNil) \
    M(Optional, std::optional<int16_t>, IdCor, kNil) \
    M(Optional, std::optional<int16_t>, IdPerfil, kNil) \
    M(Optional, int16_t, IdTipoClassificacao, 0) \
    M(Optional, std::optional<int16_t>, IdTipoCombustivel, kNil) \
    M(Optional, std::optional<uint8_t>, IdTipoFaturamento, kNil) \
    M(Optional, int32_t, IdVeiculo, 0) \
    M(Optional, std::optional<int32_t>, Largura, kNil) \
    M(Optional, std::string, Marca, kNil) \
    M(Optional, std::string, Modelo, kNil) \
    M(Optional, std::string, Observacao, kNil) \
    M(Optional, std::string, Placa, kNil) \
    M(Optional, std::optional<int32_t>, Profundidade, kNil) \
    M(Optional, Lista<RastreadorModeloIntegracao>, Rastreadores, kNil) \
    M(Optional, std::string, Renavam, kNil) \
    M(Optional, std::string, TipoVeiculo, kNil) \
    M(Optional, std::optional<int16_t>, VelocidadeMedia, kNil)
NET_REMOTABLE_DERIVED(VeiculoModeloIntegracao, BaseModeloIntegracao, APISUL_VeiculoModeloIntegracao)

#define APISUL_RastreadorModeloIntegracao(M) \
    M(Optional, std::string, EmitenteCNPJ, kNil) \
    M(Optional, bool, EquipamentoMovel, 0) \
    M(Optional, int32_t, IdFabricante, 0) \
    M(Optional, int32_t, IdRastreador, 0) \
    M(Optional, uint8_t, IdTipoComunicacao, 0) \
    M(Optional, std::string, Numero, kNil)
NET_REMOTABLE_DERIVED(RastreadorModeloIntegracao, BaseModeloIntegracao, APISUL_RastreadorModeloIntegracao)

#define APISUL_MotoristaModeloIntegracao(M) \
    M(Optional, bool, Ativo, 0) \
    M(Optional, Data, DataInclusao, kNil) \
    M(Optional, int32_t, IdMotorista, 0) \
    M(Optional, std::optional<int32_t>, IdPais, kNil) \
    M(Optional, int16_t, IdTipoDocumento, 0) \
    M(Optional, int16_t, IdTipoMotorista, 0) \
    M(Optional, std::string, Nome, kNil) \
    M(Optional, std::string, NumeroDocumento, kNil) \
    M(Optional, std::string, Sobrenome, kNil)
NET_REMOTABLE_DERIVED(MotoristaModeloIntegracao, BaseModeloIntegracao, APISUL_MotoristaModeloIntegracao)

#define APISUL_SMPPontoModeloIntegracao(M) \
    M(Optional, std::string, Apelido, kNil) \
    M(Optional, std::string, ApelidoRota, kNil) \
    M(Optional, std::string, CEP, kNil) \
    M(Optional, std::string, CNPJ, kNil) \
    M(Optional, Lista<SMPPontoCargaModeloIntegracao>, Cargas, kNil) \
    M(Optional, std::string, Cidade, kNil) \
    M(Optional, std::optional<int32_t>, CodigoIBGECidade, kNil) \
    M(Optional, Lista<Coordenada>, Coordenadas, kNil) \
    M(Optional, Lista<SMPPontoDocumentoSMPModeloIntegracao>, Documentos, kNil) \
    M(Optional, std::string, Endereco, kNil) \
    M(Optional, std::string, Estado, kNil) \
    M(Optional, std::optional<int32_t>, IdPontoGeografico, kNil) \
    M(Optional, int64_t, IdSMPPonto, 0) \
    M(Optional, uint8_t, IdTipoPontoSMP, 0) \
    M(Optional, std::string, Identificador, kNil) \
    M(Optional, Data, JanelaFinal, kNil) \
    M(Optional, Data, JanelaInicial, kNil) \
    M(Optional, std::string, NomeRota, kNil) \
    M(Optional, std::string, Pais, kNil) \
    M(Optional, Data, PrevisaoChegada, kNil) \
    M(Optional, std::optional<int32_t>, Raio, kNil) \
    M(Optional, std::string, Telefone, kNil) \
    M(Optional, std::optional<int32_t>, TempoPermanencia, kNil)
NET_REMOTABLE_DERIVED(SMPPontoModeloIntegracao, BaseModeloIntegracao, APISUL_SMPPontoModeloIntegracao)

#define APISUL_SMPPontoCargaModeloIntegracao(M) \
    M(Optional, std::string, CNPJRemetente, kNil) \
    M(Optional, int32_t, IdEmitente, 0) \
    M(Optional, int32_t, IdProjeto, 0) \
    M(Optional, int64_t, IdSMPPonto, 0) \
    M(Optional, int32_t, IdTipoCarga, 0) \
    M(Optional, std::string, Projeto, kNil) \
    M(Optional, std::string, TipoCarga, kNil) \
    M(Optional, Decimal, ValorCarga, 0)
NET_REMOTABLE_DERIVED(SMPPontoCargaModeloIntegracao, BaseModeloIntegracao, APISUL_SMPPontoCargaModeloIntegracao)

#define APISUL_SMPPontoDocumentoSMPModeloIntegracao(M) \
    M(Optional, std::string, Documento, kNil) \
    M(Optional, uint8_t, IdTipoDocumentoSMP, 0) \
    M(Optional, Lista<SMPPontoDocumentoSMPModeloIntegracao>, ListDocumentoSMP, kNil) \
    M(Optional, Decimal, Valor, 0)
NET_REMOTABLE_DERIVED(SMPPontoDocumentoSMPModeloIntegracao, BaseModeloIntegracao,
                      APISUL_SMPPontoDocumentoSMPModeloIntegracao)

#define APISUL_Coordenada(M) \
    M(Optional, double, Latitude, 0) \
    M(Optional, double, Longitude, 0)
NET_REMOTABLE(Coordenada, APISUL_Coordenada)

// ---- operation records --------------------------------------------------------
#define APISUL_RetornoInsereSMP(M) \
    M(Optional, int16_t, AnoSMP, 0) \
    M(Optional, int64_t, IdSMP, 0) \
    M(Optional, int32_t, NumeroSMP, 0)
NET_REMOTABLE_DERIVED(RetornoInsereSMP, RetornoMensagemModelo, APISUL_RetornoInsereSMP)

#define APISUL_BuscaSMPModeloIntegracao(M) \
    M(Optional, int16_t, AnoSMP, 0) \
    M(Optional, int64_t, IdSMP, 0) \
    M(Optional, int32_t, NumeroSMP, 0)
NET_REMOTABLE(BuscaSMPModeloIntegracao, APISUL_BuscaSMPModeloIntegracao)

#define APISUL_RetornoBuscaSMP(M) M(Optional, net::Owned<SMPModeloIntegracao>, SMP, kNil)
NET_REMOTABLE_DERIVED(RetornoBuscaSMP, RetornoModelo, APISUL_RetornoBuscaSMP)

#define APISUL_CancelaSMPModeloIntegracao(M) \
    M(Optional, int16_t, AnoSMP, 0) \
    M(Optional, int32_t, NumeroSMP, 0)
NET_REMOTABLE(CancelaSMPModeloIntegracao, APISUL_CancelaSMPModeloIntegracao)

#define APISUL_RetornoCancelaSMP(M) M(Optional, bool, SMPCancelada, 0)
NET_REMOTABLE_DERIVED(RetornoCancelaSMP, RetornoModelo, APISUL_RetornoCancelaSMP)

#define APISUL_RetornoBuscaListaSMP(M) M(Optional, Lista<SMPResumidaModeloIntegracao>, ListaResumidaSMPs, kNil)
NET_REMOTABLE_DERIVED(RetornoBuscaListaSMP, RetornoModelo, APISUL_RetornoBuscaListaSMP)

#define APISUL_SMPResumidaModeloIntegracao(M) \
    M(Optional, std::string, CNPJTransportadora, kNil) \
    M(Optional, Data, DataInicioViagem, 0) \
    M(Optional, std::string, DocumentoControle, kNil) \
    M(Optional, std::string, Frota, kNil) \
    M(Optional, int32_t, NumeroSMP, 0) \
    M(Optional, std::string, Placa, kNil) \
    M(Optional, std::string, Status, kNil)
NET_REMOTABLE(SMPResumidaModeloIntegracao, APISUL_SMPResumidaModeloIntegracao)

#define APISUL_RetornoInserePontoSMP(M)
NET_REMOTABLE_DERIVED(RetornoInserePontoSMP, RetornoMensagemModelo, APISUL_RetornoInserePontoSMP)

#define APISUL_FinalizaSMPModeloIntegracao(M) \
    M(Optional, int16_t, AnoSMP, 0) \
    M(Optional, int32_t, NumeroSMP, 0)
NET_REMOTABLE(FinalizaSMPModeloIntegracao, APISUL_FinalizaSMPModeloIntegracao)

#define APISUL_RetornoFinalizaSMP(M) M(Optional, bool, SMPFinalizada, 0)
NET_REMOTABLE_DERIVED(RetornoFinalizaSMP, RetornoModelo, APISUL_RetornoFinalizaSMP)

#define APISUL_BuscaTiposCargaModeloIntegracao(M) M(Optional, std::string, TipoCarga, kNil)
NET_REMOTABLE(BuscaTiposCargaModeloIntegracao, APISUL_BuscaTiposCargaModeloIntegracao)

#define APISUL_RetornoBuscaTiposCarga(M) M(Optional, Lista<TipoCargaModeloIntegracao>, TiposCarga, kNil)
NET_REMOTABLE_DERIVED(RetornoBuscaTiposCarga, RetornoModelo, APISUL_RetornoBuscaTiposCarga)

#define APISUL_TipoCargaModeloIntegracao(M) \
    M(Optional, int32_t, IdTipoCarga, 0) \
    M(Optional, std::string, TipoCarga, kNil)
NET_REMOTABLE(TipoCargaModeloIntegracao, APISUL_TipoCargaModeloIntegracao)

#define APISUL_BuscaTipoCargaModeloIntegracao(M) M(Optional, std::string, TipoCarga, kNil)
NET_REMOTABLE(BuscaTipoCargaModeloIntegracao, APISUL_BuscaTipoCargaModeloIntegracao)

#define APISUL_RetornoBuscaTipoCarga(M) M(Optional, net::Owned<TipoCargaModeloIntegracao>, TipoCarga, kNil)
NET_REMOTABLE_DERIVED(RetornoBuscaTipoCarga, RetornoModelo, APISUL_RetornoBuscaTipoCarga)

#define APISUL_BuscaSMPPlanoViagemModeloIntegracao(M) \
    M(Optional, Lista<FiltroBuscaSMPPlanoViagem>, BuscaSMPPlanoViagem, kNil)
NET_REMOTABLE(BuscaSMPPlanoViagemModeloIntegracao, APISUL_BuscaSMPPlanoViagemModeloIntegracao)

#define APISUL_FiltroBuscaSMPPlanoViagem(M) \
    M(Optional, int16_t, AnoSMP, 0) \
    M(Optional, int32_t, NumeroSMP, 0)
NET_REMOTABLE(FiltroBuscaSMPPlanoViagem, APISUL_FiltroBuscaSMPPlanoViagem)

#define APISUL_RetornoBuscaSMPPlanoViagem(M) \
    M(Optional, Lista<SMPPlanoViagemModeloIntegracao>, ListaSMPPlanoViagem, kNil)
NET_REMOTABLE_DERIVED(RetornoBuscaSMPPlanoViagem, RetornoModelo, APISUL_RetornoBuscaSMPPlanoViagem)

#define APISUL_SMPPlanoViagemModeloIntegracao(M) \
    M(Optional, int16_t, AnoSMP, 0) \
    M(Optional, std::string, DescricaoRota, kNil) \
    M(Optional, std::string, DocumentoControle, kNil) \
    M(Optional, std::string, Embarcador, kNil) \
    M(Optional, std::string, LocalizacaoDestino, kNil) \
    M(Optional, std::string, LocalizacaoOrigem, kNil) \
    M(Optional, Lista<MotoristaModeloIntegracao>, Motoristas, kNil) \
    M(Optional, int32_t, NumeroSMP, 0) \
    M(Optional, std::string, ObservacaoSMP, kNil) \
    M(Optional, std::string, OrientacoesGerais, kNil) \
    M(Optional, Lista<SMPPontoModeloIntegracao>, Pontos, kNil) \
    M(Optional, Lista<SMPPlanoViagemPontoInteresseModeloIntegracao>, PontosInteresse, kNil) \
    M(Optional, Data, PrevisaoChegada, 0) \
    M(Optional, Data, PrevisaoInicio, 0) \
    M(Optional, std::string, TipoOperacao, kNil) \
    M(Optional, std::string, Transportador, kNil) \
    M(Optional, Lista<VeiculoModeloIntegracao>, Veiculos, kNil)
NET_REMOTABLE(SMPPlanoViagemModeloIntegracao, APISUL_SMPPlanoViagemModeloIntegracao)

#define APISUL_SMPPlanoViagemPontoInteresseModeloIntegracao(M) \
    M(Optional, std::string, Cidade, kNil) \
    M(Optional, std::string, Endereco, kNil) \
    M(Optional, std::string, Identificador, kNil) \
    M(Optional, std::string, Tipo, kNil) \
    M(Optional, std::string, UF, kNil)
NET_REMOTABLE(SMPPlanoViagemPontoInteresseModeloIntegracao, APISUL_SMPPlanoViagemPontoInteresseModeloIntegracao)

#define APISUL_PreSMPCarregamentoModeloIntegracao(M) \
    M(Optional, int16_t, AnoSMP, 0) \
    M(Optional, std::string, CNPJEmbarcador, kNil) \
    M(Optional, std::string, CNPJTransportadora, kNil) \
    M(Optional, Data, DataInicioCarregamento, 0) \
    M(Optional, std::string, DocumentoControle, kNil) \
    M(Optional, int16_t, IdTipoOperacao, 0) \
    M(Optional, int32_t, NumeroSMP, 0) \
    M(Optional, Lista<SMPPontoModeloIntegracao>, Pontos, kNil) \
    M(Optional, Lista<VeiculoModeloIntegracao>, Veiculos, kNil)
NET_REMOTABLE_DERIVED(PreSMPCarregamentoModeloIntegracao, BaseModeloIntegracao,
                      APISUL_PreSMPCarregamentoModeloIntegracao)

#define APISUL_RetornoAtualizaPreSMPCarregamento(M) \
    M(Optional, int16_t, AnoSMP, 0) \
    M(Optional, int32_t, NumeroSMP, 0)
NET_REMOTABLE_DERIVED(RetornoAtualizaPreSMPCarregamento, RetornoMensagemModelo,
                      APISUL_RetornoAtualizaPreSMPCarregamento)

#define APISUL_ReprogramaSMPModeloIntegracao(M) \
    M(Optional, int16_t, AnoSMP, 0) \
    M(Optional, std::string, NomeRota, kNil) \
    M(Optional, int32_t, NumeroSMP, 0) \
    M(Optional, Lista<SMPPontoReprogramacaoModeloIntegracao>, Pontos, kNil)
NET_REMOTABLE_DERIVED(ReprogramaSMPModeloIntegracao, BaseModeloIntegracao, APISUL_ReprogramaSMPModeloIntegracao)

#define APISUL_SMPPontoReprogramacaoModeloIntegracao(M) M(Optional, int32_t, StatusPonto, 0)
NET_REMOTABLE_DERIVED(SMPPontoReprogramacaoModeloIntegracao, SMPPontoModeloIntegracao,
                      APISUL_SMPPontoReprogramacaoModeloIntegracao)

#define APISUL_RetornoReprogramaSMP(M) \
    M(Optional, int16_t, AnoSMP, 0) \
    M(Optional, int64_t, IdSMP, 0) \
    M(Optional, int32_t, NumeroSMP, 0)
NET_REMOTABLE_DERIVED(RetornoReprogramaSMP, RetornoMensagemModelo, APISUL_RetornoReprogramaSMP)

#define APISUL_PreSMPModeloIntegracao(M) \
    M(Optional, std::string, CNPJEmbarcador, kNil) \
    M(Optional, std::string, CNPJTransportadora, kNil) \
    M(Optional, Data, DataInicioViagem, 0) \
    M(Optional, std::string, DocumentoControle, kNil) \
    M(Optional, int16_t, IdTipoOperacao, 0) \
    M(Optional, Lista<PreSMPMotoristaModeloIntegracao>, Motoristas, kNil) \
    M(Optional, std::string, NomeRota, kNil) \
    M(Optional, std::string, Observacao, kNil) \
    M(Optional, Lista<PreSMPPontoModeloIntegracao>, Pontos, kNil) \
    M(Optional, Lista<PreSMPRastreadorModeloIntegracao>, Rastreadores, kNil) \
    M(Optional, Lista<PreSMPVeiculoModeloIntegracao>, Veiculos, kNil)
NET_REMOTABLE_DERIVED(PreSMPModeloIntegracao, BaseModeloIntegracao, APISUL_PreSMPModeloIntegracao)

#define APISUL_PreSMPVeiculoModeloIntegracao(M) \
    M(Optional, std::string, ANTT, kNil) \
    M(Optional, std::optional<int32_t>, Altura, kNil) \
    M(Optional, std::optional<int16_t>, AnoFabricacao, kNil) \
    M(Optional, std::optional<int16_t>, AnoModelo, kNil) \
    M(Optional, std::optional<bool>, Autonomo, kNil) \
    M(Optional, std::optional<int32_t>, Capacidade, kNil) \
    M(Optional, std::string, Chassi, kNil) \
    M(Optional, std::optional<bool>, Emblemado, kNil) \
    M(Optional, std::string, EmitenteCNPJ, kNil) \
    M(Optional, std::string, Frota, kNil) \
    M(Optional, std::optional<int16_t>, IdCor, kNil) \
    M(Optional, std::optional<int16_t>, IdPerfil, kNil) \
    M(Optional, std::optional<int16_t>, IdTipoClassificacao, kNil) \
    M(Optional, std::optional<int16_t>, IdTipoCombustivel, kNil) \
    M(Optional, std::optional<uint8_t>, IdTipoFaturamento, kNil) \
    M(Optional, std::optional<int32_t>, Largura, kNil) \
    M(Optional, std::string, Marca, kNil) \
    M(Optional, std::string, Modelo, kNil) \
    M(Optional, std::string, Observacao, kNil) \
    M(Optional, std::string, Placa, kNil) \
    M(Optional, std::optional<int32_t>, Profundidade, kNil) \
    M(Optional, std::string, Renavam, kNil) \
    M(Optional, std::string, TipoVeiculo, kNil)
NET_REMOTABLE_DERIVED(PreSMPVeiculoModeloIntegracao, BaseModeloIntegracao, APISUL_PreSMPVeiculoModeloIntegracao)

#define APISUL_PreSMPRastreadorModeloIntegracao(M) \
    M(Optional, std::string, EmitenteCNPJ, kNil) \
    M(Optional, bool, EquipamentoMovel, 0) \
    M(Optional, int32_t, IdFabricante, 0) \
    M(Optional, uint8_t, IdTipoComunicacao, 0) \
    M(Optional, std::string, Numero, kNil)
NET_REMOTABLE_DERIVED(PreSMPRastreadorModeloIntegracao, BaseModeloIntegracao,
                      APISUL_PreSMPRastreadorModeloIntegracao)

#define APISUL_PreSMPMotoristaModeloIntegracao(M) \
    M(Optional, int16_t, IdTipoDocumento, 0) \
    M(Optional, int16_t, IdTipoMotorista, 0) \
    M(Optional, std::string, Nome, kNil) \
    M(Optional, std::string, NumeroDocumento, kNil) \
    M(Optional, std::string, Sobrenome, kNil)
NET_REMOTABLE_DERIVED(PreSMPMotoristaModeloIntegracao, BaseModeloIntegracao, APISUL_PreSMPMotoristaModeloIntegracao)

#define APISUL_PreSMPPontoModeloIntegracao(M) \
    M(Optional, std::string, Apelido, kNil) \
    M(Optional, std::string, ApelidoRota, kNil) \
    M(Optional, std::string, CEP, kNil) \
    M(Optional, std::string, CNPJ, kNil) \
    M(Optional, Lista<PreSMPPontoCargaModeloIntegracao>, Cargas, kNil) \
    M(Optional, std::string, Cidade, kNil) \
    M(Optional, std::optional<int32_t>, CodigoIBGECidade, kNil) \
    M(Optional, Lista<Coordenada>, Coordenadas, kNil) \
    M(Optional, std::string, Endereco, kNil) \
    M(Optional, std::string, Estado, kNil) \
    M(Optional, uint8_t, IdTipoPontoSMP, 0) \
    M(Optional, std::string, Identificador, kNil) \
    M(Optional, Data, JanelaFinal, kNil) \
    M(Optional, Data, JanelaInicial, kNil) \
    M(Optional, std::string, NomeRota, kNil) \
    M(Optional, std::string, Pais, kNil) \
    M(Optional, Data, PrevisaoChegada, kNil) \
    M(Optional, std::optional<int32_t>, Raio, kNil) \
    M(Optional, std::string, Telefone, kNil) \
    M(Optional, std::optional<int32_t>, TempoPermanencia, kNil)
NET_REMOTABLE_DERIVED(PreSMPPontoModeloIntegracao, BaseModeloIntegracao, APISUL_PreSMPPontoModeloIntegracao)

#define APISUL_PreSMPPontoCargaModeloIntegracao(M) \
    M(Optional, std::string, CNPJRemetente, kNil) \
    M(Optional, std::string, Projeto, kNil) \
    M(Optional, std::string, TipoCarga, kNil) \
    M(Optional, Decimal, ValorCarga, 0)
NET_REMOTABLE_DERIVED(PreSMPPontoCargaModeloIntegracao, BaseModeloIntegracao,
                      APISUL_PreSMPPontoCargaModeloIntegracao)

#define APISUL_RetornoInserePreSMP(M) \
    M(Optional, int16_t, AnoSMP, 0) \
    M(Optional, int32_t, NumeroSMP, 0)
NET_REMOTABLE_DERIVED(RetornoInserePreSMP, RetornoMensagemModelo, APISUL_RetornoInserePreSMP)

// ---- the contract -------------------------------------------------------------
// Every operation takes the provider's token first and returns its result
// record, which the caller owns; a transport error, an HTTP error or a SOAP
// fault raises instead.
class ISMP {
public:
    // Virtual, so that deleting an implementation through an ISMP pointer runs that
    // implementation's own destructor.
    virtual ~ISMP() = default;
    // Static, so the description of the contract can be read with no instance and no client at
    // hand. The reference is constant and the caller does not own what it refers to.
    static const net::InterfaceTypeInfo& InterfaceInfo();

    // A normal return does not mean the request was accepted. All the result records derive from
    // RetornoModelo, so a refusal can arrive as data, in TransacaoOk and MensagensErro, with
    // nothing raised. The answer shows how the levels line up on the wire: MensagensErro and
    // TransacaoOk from the first base, then MensagensAviso and MensagensSucesso, then AnoSMP,
    // IdSMP and NumeroSMP. Keep IdSMP as well as the year and number, because later operations use
    // one or the other.
    virtual std::unique_ptr<RetornoInsereSMP> InsereSMP(int32_t token, const SMPModeloIntegracao* smp) = 0;
    // The request has room for both keys, IdSMP and the pair AnoSMP and NumeroSMP, each with its
    // own presence mark. The SMP in the answer is nillable, so test it before reading its members,
    // even after a call that raised nothing.
    virtual std::unique_ptr<RetornoBuscaSMP> BuscaSMP(int32_t token, const BuscaSMPModeloIntegracao* busca) = 0;
    // Takes no filter and no page, so the caller cannot narrow the answer and should expect a list
    // of any length, including none.
    virtual std::unique_ptr<RetornoBuscaListaSMP> BuscaListaSMP(int32_t token) = 0;
    // Keyed by AnoSMP and NumeroSMP; there is no member for IdSMP. SMPCancelada is separate from
    // TransacaoOk and has its own presence mark, so an answer without it is not the same as an
    // answer of false.
    virtual std::unique_ptr<RetornoCancelaSMP> CancelaSMP(int32_t token, const CancelaSMPModeloIntegracao* cancela) = 0;
    // Keyed by the 64-bit IdSMP, unlike cancel and finish, so the year and number are of no use
    // here and the identifier must not pass through a 32-bit variable. The points come as a
    // reference to a list, which cannot be null but can be empty. The answer adds nothing to its
    // bases: the outcome is in TransacaoOk and the three message lists.
    virtual std::unique_ptr<RetornoInserePontoSMP> InserePontoSMP(int32_t token,
                                                                  const Lista<SMPPontoModeloIntegracao>& listPontoSMP,
                                                                  int64_t idSMP) = 0;
    // Its request has the same two members as the cancel request, yet it is a separate type, so
    // the compiler rejects a cancel record passed here by mistake.
    virtual std::unique_ptr<RetornoFinalizaSMP> FinalizaSMP(int32_t token,
                                                            const FinalizaSMPModeloIntegracao* finaliza) = 0;
    // Returns a list, where BuscaTipoCarga returns a single record; the names differ by one
    // letter, but the request and answer types differ too, so a mix-up does not compile. Each item
    // pairs IdTipoCarga with its text, the two members that a cargo of an SMP point also has.
    virtual std::unique_ptr<RetornoBuscaTiposCarga> BuscaTiposCarga(int32_t token,
                                                                    const BuscaTiposCargaModeloIntegracao* busca) = 0;
    // The answer's TipoCarga is an owned, nillable record, while the request's member of the same
    // name is a string. Check the record for nil before reading its IdTipoCarga.
    virtual std::unique_ptr<RetornoBuscaTipoCarga> BuscaTipoCarga(int32_t token,
                                                                  const BuscaTipoCargaModeloIntegracao* busca) = 0;
    // Asks for several plans in one call: the request holds a list of filters, each with a year
    // and a number. The answer is a list of its own, so match plans to filters by AnoSMP and
    // NumeroSMP and not by position or count.
    virtual std::unique_ptr<RetornoBuscaSMPPlanoViagem> BuscaSMPPlanoViagem(
        int32_t token, const BuscaSMPPlanoViagemModeloIntegracao* busca) = 0;
    // Despite its name, the request carries the full SMPPontoModeloIntegracao and
    // VeiculoModeloIntegracao records, not the PreSMP variants that InserePreSMP uses. The pre-SMP
    // is named by AnoSMP and NumeroSMP inside the record, and its date is DataInicioCarregamento,
    // not DataInicioViagem.
    virtual std::unique_ptr<RetornoAtualizaPreSMPCarregamento> AtualizaPreSMPCarregamento(
        int32_t token, const PreSMPCarregamentoModeloIntegracao* preSMP) = 0;
    // The request names the SMP by year and number, and can carry a route name and points with
    // their status. The answer has the same three identifiers as the answer of InsereSMP, IdSMP
    // among them, but is a type of its own.
    virtual std::unique_ptr<RetornoReprogramaSMP> ReprogramaSMP(int32_t token,
                                                                const ReprogramaSMPModeloIntegracao* reprogramacao) = 0;
    // The request has no member for a year, a number or an identifier; AnoSMP and NumeroSMP come
    // back in the answer. Store that pair, since the request of AtualizaPreSMPCarregamento is
    // keyed by it, and note that no IdSMP is returned.
    virtual std::unique_ptr<RetornoInserePreSMP> InserePreSMP(int32_t token, const PreSMPModeloIntegracao* preSMP) = 0;
};

// The service's path under the provider's host; the host is an installation
// setting (FAT_APISUL_ENDERECO, or "Endereco" of section "ApisulLog" in
// Faturamento.ini).
inline constexpr const char* kCaminhoServico = "/ApisulLog.Integracao.SMP.svc";
// The path begins with a slash, so the configured host should not end with one. GetISMP needs this
// address when its Addr is empty, so a missing setting shows up at that point and not when the
// program is built or loaded; a caller that passes its own Addr does not depend on the setting.
std::string EnderecoServico();  // the host + the path; unset, an error naming the setting

// The contract over HTTPRIO, or over a client made here (and released with
// the contract) when none is given. An empty Addr takes the service address,
// with "?singleWsdl" (service "SMP", port "BasicHttpBinding_ISMP") when
// UseWSDL.
std::shared_ptr<ISMP> GetISMP(bool UseWSDL = false, const std::string& Addr = "",
                              std::shared_ptr<net::THTTPRIO> HTTPRIO = nullptr);

// The contract and its records in the SOAP registries (once; also at load).
void Registra();

}  // namespace ApisulLog
