#pragma once
// The delivery-scheduling provider's SOAP service (Ravex "SiviraFull"): the
// interface SiviraFullWebServiceSoap with its 27 operations, the two plain
// HTTP interfaces the service also offers (declared and registered only),
// the records they exchange and the factory that binds the SOAP interface to
// an address.
//
// Records: text and list members are optional (written only when assigned,
// an empty text as an empty element); integer, Boolean, decimal and
// date-time members are always written, a decimal or date-time without an
// object as nil. A record owns its decimals, date-times, records and list
// entries. The "2" pairs (Retorno2/Retorno, ...) name one XML type.
#include <cstdint>
#include <memory>
#include <string>

#include "net/Remotable.h"
#include "net/SOAPHTTPClient.h"

namespace SiviraFull {

template <class T>
using Lista = net::List<net::Owned<T>>;
using Data = net::Owned<net::TXSDateTime>;
using Decimal = net::Owned<net::TXSDecimal>;
constexpr unsigned kNil = net::Nillable;

class Entrega;
class NotaFiscal;
class Item;
class sgrRetornaReservasCliente;
class ReturnDataset;
class ReturnDataset2;
class Table1;
class DestinatarioProgramacao;
class ItemAnomalia;
class CoordenadaRoteiro;
class EntregaPlanejada;
class ItemDevolucao;

#define SIVIRA_Viagem(M) \
    M(Optional, std::string, Identificador, 0) \
    M(Required, Data, EstimativaInicio, 0) \
    M(Required, Data, EstimativaFim, 0) \
    M(Required, int32_t, IdCliente, kNil) \
    M(Required, int32_t, IdEmbarcador, kNil) \
    M(Required, int32_t, IdUnidade, kNil) \
    M(Optional, std::string, CNPJUnidade, 0) \
    M(Required, int32_t, IdCooperativa, kNil) \
    M(Required, int32_t, IdTransportadora, kNil) \
    M(Optional, std::string, CodigoOrigem, 0) \
    M(Optional, std::string, Origem, 0) \
    M(Optional, std::string, CodigoDestino, 0) \
    M(Optional, std::string, Destino, 0) \
    M(Required, int32_t, TemperaturaMinima, kNil) \
    M(Required, int32_t, TemperaturaMaxima, kNil) \
    M(Optional, std::string, Produto, 0) \
    M(Optional, std::string, Observacoes, 0) \
    M(Optional, std::string, Motorista, 0) \
    M(Optional, std::string, Placa, 0) \
    M(Optional, std::string, FoneMotorista, 0) \
    M(Optional, std::string, Tipo, 0) \
    M(Required, Decimal, Peso, kNil) \
    M(Required, Decimal, Valor, kNil) \
    M(Required, Decimal, Cubagem, kNil) \
    M(Required, int32_t, ViagemPrioritaria, 0) \
    M(Optional, Lista<Entrega>, Entregas, kNil) \
    M(Optional, std::string, NumeroOrdemCarregamento, 0) \
    M(Required, int32_t, QtdCaixas, 0) \
    M(Required, bool, PossuiOrdemEspecial, 0) \
    M(Required, Data, InicioCarregamento, kNil) \
    M(Required, Data, FimCarregamento, kNil) \
    M(Required, Data, InicioPreFrio, kNil)
NET_REMOTABLE(Viagem, SIVIRA_Viagem)

#define SIVIRA_Entrega(M) \
    M(Required, int16_t, Sequencia, 0) \
    M(Optional, std::string, Codigo, 0) \
    M(Optional, std::string, Referencia, 0) \
    M(Required, Decimal, Latitude, kNil) \
    M(Required, Decimal, Longitude, kNil) \
    M(Required, Data, EstimativaInicio, 0) \
    M(Required, Data, EstimativaFim, 0) \
    M(Required, Decimal, Peso, kNil) \
    M(Required, Decimal, Cubagem, kNil) \
    M(Required, Decimal, Valor, kNil) \
    M(Optional, std::string, Endereco, 0) \
    M(Optional, std::string, Bairro, 0) \
    M(Optional, std::string, Cidade, 0) \
    M(Optional, std::string, TipoCliente, 0) \
    M(Optional, Lista<NotaFiscal>, NotasFiscais, kNil) \
    M(Required, int32_t, QtdCaixas, 0) \
    M(Required, int32_t, TempoEntrega, kNil) \
    M(Optional, std::string, IniRecebManha, 0) \
    M(Optional, std::string, FimRecebManha, 0) \
    M(Optional, std::string, IniRecebTarde, 0) \
    M(Optional, std::string, FimRecebTarde, 0)
NET_REMOTABLE(Entrega, SIVIRA_Entrega)

#define SIVIRA_NotaFiscal(M) \
    M(Required, int16_t, Sequencia, 0) \
    M(Optional, std::string, Numero, 0) \
    M(Required, int32_t, Serie, kNil) \
    M(Optional, std::string, TipoOperacao, 0) \
    M(Optional, std::string, Referencia, 0) \
    M(Required, Data, EstimativaInicio, 0) \
    M(Required, Data, EstimativaFim, 0) \
    M(Required, Decimal, Peso, kNil) \
    M(Required, Decimal, PesoLiquido, kNil) \
    M(Required, Decimal, Cubagem, kNil) \
    M(Required, Decimal, Valor, kNil) \
    M(Optional, std::string, Observacoes, 0) \
    M(Optional, std::string, CodigoVendedor, 0) \
    M(Optional, std::string, CodigoPromotor, 0) \
    M(Optional, std::string, CodigoSupervisor, 0) \
    M(Optional, std::string, CodigoGerente, 0) \
    M(Optional, std::string, IdVendedor, 0) \
    M(Optional, std::string, NomeVendedor, 0) \
    M(Optional, std::string, FoneVendedor, 0) \
    M(Optional, std::string, EmailVendedor, 0) \
    M(Optional, std::string, NomeSupervisor, 0) \
    M(Optional, std::string, FoneSupervisor, 0) \
    M(Optional, std::string, EmailSupervisor, 0) \
    M(Optional, std::string, IdPromotor, 0) \
    M(Optional, std::string, NomePromotor, 0) \
    M(Optional, std::string, FonePromotor, 0) \
    M(Optional, std::string, EmailPromotor, 0) \
    M(Optional, std::string, IdGerente, 0) \
    M(Optional, std::string, NomeGerente, 0) \
    M(Optional, std::string, FoneGerente, 0) \
    M(Optional, std::string, EmailGerente, 0) \
    M(Optional, Lista<Item>, Itens, kNil) \
    M(Required, int32_t, DivisaoEmpresarial, kNil) \
    M(Optional, std::string, NumeroOrdem, 0) \
    M(Required, int32_t, QtdCaixas, 0) \
    M(Required, bool, OrdemEspecial, 0) \
    M(Required, int32_t, NumeroPedido, kNil)
NET_REMOTABLE(NotaFiscal, SIVIRA_NotaFiscal)

#define SIVIRA_Item(M) \
    M(Required, uint8_t, Sequencia, 0) \
    M(Optional, std::string, Codigo, 0) \
    M(Optional, std::string, Descricao, 0) \
    M(Optional, std::string, Unidade, 0) \
    M(Required, Decimal, Quantidade, 0) \
    M(Required, Decimal, ValorUnitario, 0) \
    M(Required, Decimal, PesoUnitario, 0) \
    M(Required, Decimal, PesoTotalBruto, 0) \
    M(Required, Decimal, PesoTotalLiquido, 0) \
    M(Required, Decimal, PesoLiquidoUnitario, 0) \
    M(Required, Decimal, CubagemUnitaria, 0) \
    M(Optional, std::string, Lote, 0) \
    M(Required, Data, ValidoAte, kNil) \
    M(Required, Data, FabricadoEm, kNil) \
    M(Required, int32_t, DiasValidade, 0)
NET_REMOTABLE(Item, SIVIRA_Item)

#define SIVIRA_Retorno2(M) \
    M(Required, int32_t, Id, 0) \
    M(Optional, std::string, Mensagem, 0) \
    M(Optional, std::string, Identificador, 0)
NET_REMOTABLE(Retorno2, SIVIRA_Retorno2)

#define SIVIRA_Retorno(M)
NET_REMOTABLE_DERIVED(Retorno, Retorno2, SIVIRA_Retorno)

#define SIVIRA_sgrRetornaReservasClienteResult2(M) \
    M(Required, net::Owned<::SiviraFull::sgrRetornaReservasCliente>, sgrRetornaReservasCliente, kNil)
NET_REMOTABLE(sgrRetornaReservasClienteResult2, SIVIRA_sgrRetornaReservasClienteResult2)

#define SIVIRA_ReturnDataset(M) \
    M(Optional, net::TXMLData, schema, 0)
NET_REMOTABLE(ReturnDataset, SIVIRA_ReturnDataset)

#define SIVIRA_ReturnDataset2(M) \
    M(Optional, net::TXMLData, schema, 0)
NET_REMOTABLE(ReturnDataset2, SIVIRA_ReturnDataset2)

#define SIVIRA_sgrRetornaReservasCliente(M) \
    M(Optional, Lista<Table1>, Table, kNil)
NET_REMOTABLE(sgrRetornaReservasCliente, SIVIRA_sgrRetornaReservasCliente)

#define SIVIRA_sgrRetornaReservasClienteResult(M)
NET_REMOTABLE_DERIVED(sgrRetornaReservasClienteResult, sgrRetornaReservasClienteResult2, SIVIRA_sgrRetornaReservasClienteResult)

#define SIVIRA_sgrAdicionarProgramacaoResult(M) \
    M(Required, int32_t, ReturnID, 0) \
    M(Optional, std::string, ReturnDescription, 0) \
    M(Required, net::Owned<::SiviraFull::ReturnDataset>, ReturnDataset, kNil)
NET_REMOTABLE(sgrAdicionarProgramacaoResult, SIVIRA_sgrAdicionarProgramacaoResult)

#define SIVIRA_Table1(M) \
    M(Optional, std::string, CDMONIT, 0) \
    M(Optional, std::string, CDPROGRAMACAO, 0) \
    M(Optional, std::string, NRPLACA, 0) \
    M(Optional, std::string, CARRETA1, 0) \
    M(Optional, std::string, NRCPFMOT, 0) \
    M(Optional, std::string, DSMOT, 0) \
    M(Optional, std::string, FLSITUACAO, 0) \
    M(Optional, std::string, DSFLSITUACAO, 0) \
    M(Optional, std::string, CDCIDORIG, 0) \
    M(Optional, std::string, DSNOMECIDORIG, 0) \
    M(Optional, std::string, CDCIDDEST, 0) \
    M(Optional, std::string, DSNOMECIDDEST, 0) \
    M(Optional, std::string, NRCONTROLEPROGRAMACAO1, 0) \
    M(Optional, std::string, NRCONTROLEPROGRAMACAO2, 0) \
    M(Optional, std::string, NRCONTROLEPROGRAMACAO3, 0) \
    M(Optional, std::string, NRCONTROLEPROGRAMACAO4, 0) \
    M(Optional, std::string, NRCONTROLEPROGRAMACAO6, 0) \
    M(Required, Data, DTINCL, 0) \
    M(Optional, std::string, CARACTERISTICAVEICULO, 0) \
    M(Optional, std::string, DSNOMEDESTINATARIO, 0) \
    M(Required, Data, DTPREVORIG, 0) \
    M(Required, Data, DTPREVCHEGADA, 0) \
    M(Required, Data, DTULTPOS, 0) \
    M(Optional, std::string, PROGRAMADORINCLUSAO, 0)
NET_REMOTABLE(Table1, SIVIRA_Table1)

#define SIVIRA_sgrCancelaProgramacaoResult2(M) \
    M(Required, int32_t, Codigo, 0) \
    M(Optional, std::string, Mensagem, 0)
NET_REMOTABLE(sgrCancelaProgramacaoResult2, SIVIRA_sgrCancelaProgramacaoResult2)

#define SIVIRA_sgrCancelaProgramacaoResult(M)
NET_REMOTABLE_DERIVED(sgrCancelaProgramacaoResult, sgrCancelaProgramacaoResult2, SIVIRA_sgrCancelaProgramacaoResult)

#define SIVIRA_sgrEditarProgramacaoResult(M) \
    M(Required, int32_t, ReturnID, 0) \
    M(Optional, std::string, ReturnDescription, 0) \
    M(Required, net::Owned<::SiviraFull::ReturnDataset2>, ReturnDataset, kNil)
NET_REMOTABLE(sgrEditarProgramacaoResult, SIVIRA_sgrEditarProgramacaoResult)

#define SIVIRA_programacao(M) \
    M(Optional, std::string, nrProgramacao, 0) \
    M(Optional, std::string, cdProduto, 0) \
    M(Required, Decimal, vlPeso, kNil) \
    M(Optional, std::string, cdTipoCarga, 0) \
    M(Optional, std::string, nrCGCCPFLocalCarregamento, 0) \
    M(Required, Data, dtPrevIniCarreg, 0) \
    M(Required, Data, dtPrevFimCarreg, 0) \
    M(Required, Data, dtConfirmacao, 0) \
    M(Optional, Lista<DestinatarioProgramacao>, destinatarios, kNil)
NET_REMOTABLE(programacao, SIVIRA_programacao)

#define SIVIRA_DestinatarioProgramacao(M) \
    M(Optional, std::string, nrCGCCPFLocalDescarga, 0) \
    M(Optional, std::string, dsCliDestino, 0) \
    M(Optional, std::string, cdCidDestino, 0) \
    M(Required, Data, dtPrevChegada, 0) \
    M(Optional, std::string, cdProdutoDestinatario, 0) \
    M(Required, Decimal, vlProdutoDestinatario, kNil) \
    M(Optional, std::string, nrControleProgramacao1, 0) \
    M(Optional, std::string, Observacao, 0) \
    M(Optional, std::string, flTrocaNota, 0)
NET_REMOTABLE(DestinatarioProgramacao, SIVIRA_DestinatarioProgramacao)

#define SIVIRA_Anomalia(M) \
    M(Required, int32_t, TipoRetorno, 0) \
    M(Optional, std::string, SenhaControle, 0) \
    M(Optional, std::string, CodigoMotivo, 0) \
    M(Optional, std::string, Motivo, 0) \
    M(Required, int32_t, IdSetor, 0) \
    M(Optional, std::string, Setor, 0) \
    M(Required, int32_t, IdArea, 0) \
    M(Optional, std::string, Area, 0) \
    M(Optional, std::string, Observacao, 0) \
    M(Required, int32_t, IdUsuario, 0) \
    M(Required, int32_t, IdOperador, 0) \
    M(Optional, std::string, LoginUsuario, 0) \
    M(Optional, std::string, Operador, 0) \
    M(Optional, std::string, NumeroViagem, 0) \
    M(Optional, std::string, CNPJUnidade, 0) \
    M(Optional, std::string, NumeroNF, 0) \
    M(Optional, std::string, SerieNF, 0) \
    M(Optional, std::string, Placa, 0) \
    M(Required, int32_t, IdViagem, 0) \
    M(Required, bool, DevolucaoContabil, 0) \
    M(Optional, Lista<ItemAnomalia>, ItensDevolvidos, kNil)
NET_REMOTABLE(Anomalia, SIVIRA_Anomalia)

#define SIVIRA_CoordenadaRoteiro(M) \
    M(Required, Decimal, Latitude, 0) \
    M(Required, Decimal, Longitude, 0) \
    M(Required, int32_t, Orderm, 0)
NET_REMOTABLE(CoordenadaRoteiro, SIVIRA_CoordenadaRoteiro)

#define SIVIRA_Indicadores(M) \
    M(Required, int32_t, TripId, 0) \
    M(Required, Decimal, EfetividadeNF, 0) \
    M(Required, Decimal, Devolucao, 0) \
    M(Required, Decimal, Reentrega, 0) \
    M(Required, Decimal, ViagensAprovadasFrio, 0) \
    M(Required, Decimal, Homologacao, 0) \
    M(Required, Decimal, Largada, 0) \
    M(Optional, std::string, Motivo, 0)
NET_REMOTABLE(Indicadores, SIVIRA_Indicadores)

#define SIVIRA_RoteiroViagem(M) \
    M(Optional, std::string, Identificador, 0) \
    M(Optional, std::string, Placa, 0) \
    M(Optional, Lista<CoordenadaRoteiro>, Coordenadas, kNil) \
    M(Optional, std::string, Observacoes, 0)
NET_REMOTABLE(RoteiroViagem, SIVIRA_RoteiroViagem)

#define SIVIRA_ViagemPlanejada(M) \
    M(Required, int32_t, Id, 0) \
    M(Optional, std::string, Identificador, 0) \
    M(Required, Data, DataCriacao, 0) \
    M(Required, Data, DataEstimada, 0) \
    M(Optional, std::string, CodigoRota, 0) \
    M(Required, int32_t, IdVeiculo, 0) \
    M(Required, Decimal, PesoTotal, 0) \
    M(Required, Decimal, PesoLiquidoTotal, 0) \
    M(Required, Decimal, CubagemTotal, 0) \
    M(Required, Decimal, ValorTotal, 0) \
    M(Required, int32_t, QtdCaixas, 0) \
    M(Required, int32_t, QtdEntregas, 0) \
    M(Required, Data, DataConfirmacao, kNil) \
    M(Optional, std::string, Observacoes, 0) \
    M(Required, int32_t, IdEmbarcador, kNil) \
    M(Required, int32_t, IdUnidade, kNil) \
    M(Required, int32_t, IdCooperativa, kNil) \
    M(Required, int32_t, IdTransportadora, kNil) \
    M(Required, int32_t, Status, 0) \
    M(Optional, std::string, Placa, 0) \
    M(Optional, std::string, CNPJUnidade, 0) \
    M(Optional, std::string, OrdemEmbarque, 0) \
    M(Optional, std::string, Doca, 0) \
    M(Optional, Lista<EntregaPlanejada>, Entregas, kNil)
NET_REMOTABLE(ViagemPlanejada, SIVIRA_ViagemPlanejada)

#define SIVIRA_EntregaPlanejada(M) \
    M(Required, int32_t, Id, 0) \
    M(Required, Data, DataCriacao, 0) \
    M(Optional, std::string, CodigoCliente, 0) \
    M(Required, int32_t, IdReferencia, 0) \
    M(Required, Decimal, PesoTotal, 0) \
    M(Required, Decimal, PesoLiquidoTotal, 0) \
    M(Required, Decimal, CubagemTotal, 0) \
    M(Required, Decimal, ValorTotal, 0) \
    M(Required, int32_t, QtdCaixas, 0) \
    M(Required, int32_t, Sequencia, 0) \
    M(Optional, std::string, Observacoes, 0) \
    M(Required, int32_t, Status, 0) \
    M(Required, Data, EstimativaInicio, 0) \
    M(Required, Data, EstimativaFim, 0)
NET_REMOTABLE(EntregaPlanejada, SIVIRA_EntregaPlanejada)

#define SIVIRA_StatusVeiculo2(M) \
    M(Optional, std::string, Placa, 0) \
    M(Optional, std::string, Status, 0) \
    M(Required, int32_t, CodigoStatus, 0)
NET_REMOTABLE(StatusVeiculo2, SIVIRA_StatusVeiculo2)

#define SIVIRA_StatusVeiculo(M)
NET_REMOTABLE_DERIVED(StatusVeiculo, StatusVeiculo2, SIVIRA_StatusVeiculo)

#define SIVIRA_ItemAnomalia(M) \
    M(Optional, std::string, Codigo, 0) \
    M(Required, Decimal, QtdeDevolvida, kNil) \
    M(Required, Decimal, PesoBrutoDevolvido, kNil) \
    M(Required, Decimal, PesoLiquidoDevolvido, kNil) \
    M(Optional, std::string, NFDevolucao, 0) \
    M(Optional, std::string, SerieNFDevolucao, 0) \
    M(Optional, std::string, CodigoMotivo, 0) \
    M(Optional, std::string, Motivo, 0) \
    M(Required, int32_t, IdSetor, 0) \
    M(Optional, std::string, Setor, 0) \
    M(Required, int32_t, IdArea, 0) \
    M(Optional, std::string, Area, 0)
NET_REMOTABLE(ItemAnomalia, SIVIRA_ItemAnomalia)

#define SIVIRA_NotaEntregue(M) \
    M(Optional, std::string, Identificador, 0) \
    M(Required, int32_t, IdViagem, 0) \
    M(Optional, std::string, Placa, 0) \
    M(Optional, std::string, NotaFiscal, 0) \
    M(Required, int32_t, Serie, 0) \
    M(Required, Data, InicioEntrega, 0) \
    M(Required, Data, ConclusaoEntrega, 0) \
    M(Required, bool, EntregaManual, 0) \
    M(Required, int32_t, IdOperador, 0) \
    M(Optional, std::string, Operador, 0)
NET_REMOTABLE(NotaEntregue, SIVIRA_NotaEntregue)

#define SIVIRA_Pessoa(M) \
    M(Optional, std::string, Cargo, 0) \
    M(Optional, std::string, Celular, 0) \
    M(Optional, std::string, Codigo, 0) \
    M(Optional, std::string, Email, 0) \
    M(Optional, std::string, Fone, 0) \
    M(Optional, std::string, Nome, 0)
NET_REMOTABLE(Pessoa, SIVIRA_Pessoa)

#define SIVIRA_Motorista(M) \
    M(Optional, std::string, Apelido, 0) \
    M(Optional, std::string, Nome, 0) \
    M(Optional, std::string, Endereco, 0) \
    M(Optional, std::string, Complemento, 0) \
    M(Optional, std::string, Cep, 0) \
    M(Optional, std::string, Cidade, 0) \
    M(Optional, std::string, Estado, 0) \
    M(Optional, std::string, RG, 0) \
    M(Optional, std::string, CPF, 0) \
    M(Optional, std::string, CNH, 0) \
    M(Optional, std::string, Categoria, 0) \
    M(Optional, std::string, TelefoneCasa, 0) \
    M(Optional, std::string, Celular, 0) \
    M(Optional, std::string, Email, 0) \
    M(Required, Data, DataAdmissao, kNil) \
    M(Required, Data, DataDemissao, kNil) \
    M(Required, bool, Ativo, 0) \
    M(Required, Data, LicencaMotoristaVencimento, kNil) \
    M(Required, Data, DataLicenca, kNil) \
    M(Optional, std::string, NomePai, 0) \
    M(Optional, std::string, NomeMae, 0) \
    M(Required, int32_t, TempoServico, 0) \
    M(Required, Data, DataValidadeCNH, kNil) \
    M(Optional, std::string, TelefoneTrabalho, 0)
NET_REMOTABLE(Motorista, SIVIRA_Motorista)

#define SIVIRA_RetornoDevolucao(M) \
    M(Required, int32_t, TipoRetorno, 0) \
    M(Optional, std::string, SenhaControle, 0) \
    M(Optional, std::string, CodigoMotivo, 0) \
    M(Optional, std::string, Motivo, 0) \
    M(Optional, std::string, NumeroViagem, 0) \
    M(Optional, std::string, CNPJUnidade, 0) \
    M(Optional, std::string, NumeroNF, 0) \
    M(Optional, std::string, Placa, 0) \
    M(Required, int32_t, IdViagem, 0) \
    M(Optional, Lista<ItemDevolucao>, ItensDevolvidos, kNil)
NET_REMOTABLE(RetornoDevolucao, SIVIRA_RetornoDevolucao)

#define SIVIRA_ItemDevolucao(M) \
    M(Optional, std::string, Codigo, 0) \
    M(Required, Decimal, QtdeDevolvida, kNil) \
    M(Required, Decimal, ValorDevolvido, kNil) \
    M(Required, Decimal, PesoBrutoDevolvido, kNil) \
    M(Required, Decimal, PesoLiquidoDevolvido, kNil) \
    M(Required, Decimal, CubagemDevolida, kNil) \
    M(Optional, std::string, NFDevolucao, 0) \
    M(Optional, std::string, SerieNFDevolucao, 0)
NET_REMOTABLE(ItemDevolucao, SIVIRA_ItemDevolucao)

#define SIVIRA_Cliente(M) \
    M(Required, Decimal, Latitude, 0) \
    M(Required, Decimal, Longitude, 0) \
    M(Optional, std::string, Nome, 0) \
    M(Optional, std::string, Cidade, 0) \
    M(Optional, std::string, Codigo, 0) \
    M(Optional, std::string, Endereco, 0) \
    M(Optional, std::string, Email, 0) \
    M(Optional, std::string, Telefone, 0) \
    M(Optional, std::string, Cep, 0) \
    M(Optional, std::string, Bairro, 0)
NET_REMOTABLE(Cliente, SIVIRA_Cliente)

#define SIVIRA_Transportadora(M) \
    M(Optional, std::string, Nome, 0) \
    M(Optional, std::string, NomeFantasia, 0) \
    M(Optional, std::string, CNPJ, 0) \
    M(Optional, std::string, Endereco, 0) \
    M(Optional, std::string, Complemento, 0) \
    M(Optional, std::string, CEP, 0) \
    M(Optional, std::string, Cidade, 0) \
    M(Optional, std::string, Estado, 0) \
    M(Optional, std::string, Fone, 0) \
    M(Optional, std::string, Fax, 0) \
    M(Optional, std::string, Celular, 0) \
    M(Optional, std::string, Fone2, 0) \
    M(Optional, std::string, Email, 0) \
    M(Optional, std::string, Skype, 0) \
    M(Optional, std::string, Email2, 0) \
    M(Optional, std::string, EmailsPanico, 0) \
    M(Optional, std::string, Observacoes, 0) \
    M(Optional, std::string, Website, 0) \
    M(Required, bool, Unidade, 0) \
    M(Required, bool, Cooperativa, 0)
NET_REMOTABLE(Transportadora, SIVIRA_Transportadora)

#define SIVIRA_Produto(M) \
    M(Optional, std::string, Codigo, 0) \
    M(Optional, std::string, Descricao, 0) \
    M(Required, Decimal, Peso, kNil) \
    M(Required, Decimal, Cubagem, kNil) \
    M(Required, Decimal, Valor, kNil) \
    M(Optional, std::string, Unidade, 0) \
    M(Required, int32_t, Status, 0)
NET_REMOTABLE(Produto, SIVIRA_Produto)

// ---- the SOAP interface -------------------------------------------------------
// Login and Senha first in every operation. The answer belongs to the
// caller; transport errors, SOAP faults and unreadable answers raise.
class SiviraFullWebServiceSoap {
public:
    virtual ~SiviraFullWebServiceSoap() = default;
    static const net::InterfaceTypeInfo& InterfaceInfo();
    virtual std::unique_ptr<sgrAdicionarProgramacaoResult> sgrImportarProgramacao(const std::string& Login, const std::string& Senha, const std::string& CNPJUnidade, int32_t IdUnidade, const programacao* programacao) = 0;
    virtual std::unique_ptr<sgrAdicionarProgramacaoResult> sgrAdicionarProgramacao(const std::string& Login, const std::string& Senha, const std::string& CNPJUnidade, int32_t IdUnidade, const programacao* programacao) = 0;
    virtual std::unique_ptr<sgrCancelaProgramacaoResult2> sgrCancelaProgramacao(const std::string& Login, const std::string& Senha, const std::string& CNPJUnidade, int32_t IdUnidade, const std::string& cdProgramacao, const std::string& cdMotivoCancelaProg, const std::string& dsDetalhamentoCancela, const std::string& dsEmail) = 0;
    virtual std::unique_ptr<sgrEditarProgramacaoResult> sgrEditarProgramacao(const std::string& Login, const std::string& Senha, const std::string& CNPJUnidade, int32_t IdUnidade, const programacao* programacao) = 0;
    virtual std::unique_ptr<sgrRetornaReservasClienteResult2> sgrRetornaReservasCliente(const std::string& Login, const std::string& Senha, const std::string& CNPJUnidade, int32_t IdUnidade, const net::TXSDateTime* dtInicial, const net::TXSDateTime* dtFinal) = 0;
    virtual std::unique_ptr<Retorno2> Autenticar(const std::string& Login, const std::string& Senha) = 0;
    virtual std::unique_ptr<Retorno2> ImportarViagem(const std::string& Login, const std::string& Senha, const Viagem* Viagem) = 0;
    virtual std::unique_ptr<Retorno2> ImportarVendedor(const std::string& Login, const std::string& Senha, const Pessoa* Vendedor) = 0;
    virtual std::unique_ptr<Retorno2> ImportarGerente(const std::string& Login, const std::string& Senha, const Pessoa* Gerente) = 0;
    virtual std::unique_ptr<Retorno2> ImportarSupervisor(const std::string& Login, const std::string& Senha, const Pessoa* Supervisor) = 0;
    virtual std::unique_ptr<Retorno2> ImportarPromotor(const std::string& Login, const std::string& Senha, const Pessoa* Promotor) = 0;
    virtual std::unique_ptr<Retorno2> ImportarMotorista(const std::string& Login, const std::string& Senha, const Motorista* Motorista) = 0;
    virtual void GravarLog(const std::string& Login, const std::string& Senha, const std::string& Texto, const std::string& Arquivo) = 0;
    virtual std::unique_ptr<Retorno2> ImportarCliente(const std::string& Login, const std::string& Senha, const Cliente* Cliente) = 0;
    virtual std::unique_ptr<Retorno2> ImportarTransportadora(const std::string& Login, const std::string& Senha, const Transportadora* Transportadora) = 0;
    virtual std::unique_ptr<Retorno2> ImportarProduto(const std::string& Login, const std::string& Senha, const Produto* Produto) = 0;
    virtual Lista<RetornoDevolucao> RetornarViagemDevolucao(const std::string& Login, const std::string& Senha, const std::string& CNPJEmissor, bool viagemFechadas, bool viagensCanceladas, int32_t periodoHoras) = 0;
    virtual std::unique_ptr<Retorno2> CancelarViagem(const std::string& Login, const std::string& Senha, int32_t IdViagem, const std::string& Identificador, const std::string& Cnpj, const std::string& Anomalia) = 0;
    virtual Lista<Indicadores> ConsultaIndicadores(const std::string& Login, const std::string& Senha, int32_t IdUnidade, const std::string& TipoRetorno, const std::string& CNPJTransportadora, const net::TXSDateTime* InicioPeriodo, const net::TXSDateTime* FimPeriodo) = 0;
    virtual std::unique_ptr<Retorno2> ImportarRoteiroViagem(const std::string& Login, const std::string& Senha, const RoteiroViagem* Roteiro) = 0;
    virtual Lista<Anomalia> RetornarAnomalias(const std::string& Login, const std::string& Senha, const std::string& CNPJEmissor, bool viagemFechadas, bool viagensCanceladas, int32_t periodoHoras) = 0;
    virtual Lista<NotaEntregue> RetornarNFsEntregues(const std::string& Login, const std::string& Senha, const std::string& CNPJEmissor, bool viagemFechadas, int32_t periodoHoras) = 0;
    virtual std::unique_ptr<StatusVeiculo2> RetornarStatusVeiculo(const std::string& Login, const std::string& Senha, const std::string& Placa) = 0;
    virtual std::unique_ptr<StatusVeiculo2> ConsultarPlacaDisponivel(const std::string& Login, const std::string& Senha, const std::string& Placa) = 0;
    virtual std::unique_ptr<Retorno2> ImportarViagemFaturada(const std::string& Login, const std::string& Senha, const Viagem* Viagem) = 0;
    virtual std::unique_ptr<Retorno2> ImportarViagemPlanejada(const std::string& Login, const std::string& Senha, const ViagemPlanejada* ViagemPlanejada) = 0;
    virtual std::unique_ptr<Retorno2> CancelarViagemPlanejada(const std::string& Login, const std::string& Senha, int32_t IdViagem, const std::string& Identificador, const std::string& Anomalia) = 0;};

// The plain HTTP GET and POST bindings of eleven operations, every
// parameter as text. Declared and registered so that the registries cover
// the whole service; the platform's client speaks SOAP only, so they yield
// no proxy (EIntfCastError).
class SiviraFullWebServiceHttp {
public:
    virtual ~SiviraFullWebServiceHttp() = default;
    virtual std::unique_ptr<sgrCancelaProgramacaoResult> sgrCancelaProgramacao(const std::string& Login, const std::string& Senha, const std::string& CNPJUnidade, const std::string& IdUnidade, const std::string& cdProgramacao, const std::string& cdMotivoCancelaProg, const std::string& dsDetalhamentoCancela, const std::string& dsEmail) = 0;
    virtual std::unique_ptr<sgrRetornaReservasClienteResult> sgrRetornaReservasCliente(const std::string& Login, const std::string& Senha, const std::string& CNPJUnidade, const std::string& IdUnidade, const std::string& dtInicial, const std::string& dtFinal) = 0;
    virtual std::unique_ptr<Retorno> Autenticar(const std::string& Login, const std::string& Senha) = 0;
    virtual void GravarLog(const std::string& Login, const std::string& Senha, const std::string& Texto, const std::string& Arquivo) = 0;
    virtual Lista<RetornoDevolucao> RetornarViagemDevolucao(const std::string& Login, const std::string& Senha, const std::string& CNPJEmissor, const std::string& viagemFechadas, const std::string& viagensCanceladas, const std::string& periodoHoras) = 0;
    virtual std::unique_ptr<Retorno> CancelarViagem(const std::string& Login, const std::string& Senha, const std::string& IdViagem, const std::string& Identificador, const std::string& Cnpj, const std::string& Anomalia) = 0;
    virtual Lista<Anomalia> RetornarAnomalias(const std::string& Login, const std::string& Senha, const std::string& CNPJEmissor, const std::string& viagemFechadas, const std::string& viagensCanceladas, const std::string& periodoHoras) = 0;
    virtual Lista<NotaEntregue> RetornarNFsEntregues(const std::string& Login, const std::string& Senha, const std::string& CNPJEmissor, const std::string& viagemFechadas, const std::string& periodoHoras) = 0;
    virtual std::unique_ptr<StatusVeiculo> RetornarStatusVeiculo(const std::string& Login, const std::string& Senha, const std::string& Placa) = 0;
    virtual std::unique_ptr<StatusVeiculo> ConsultarPlacaDisponivel(const std::string& Login, const std::string& Senha, const std::string& Placa) = 0;
    virtual std::unique_ptr<Retorno> CancelarViagemPlanejada(const std::string& Login, const std::string& Senha, const std::string& IdViagem, const std::string& Identificador, const std::string& Anomalia) = 0;};

class SiviraFullWebServiceHttpGet : public SiviraFullWebServiceHttp {
public:
    static const net::InterfaceTypeInfo& InterfaceInfo();
};

class SiviraFullWebServiceHttpPost : public SiviraFullWebServiceHttp {
public:
    static const net::InterfaceTypeInfo& InterfaceInfo();
};

// Installation settings: the service's target namespace (an address of the
// provider's host ending in "/sivirafull/Service.asmx"; FAT_AGENDAMENTO_NAMESPACE
// or "Namespace" of section "Agendamento" in Faturamento.ini) and its default
// host (FAT_AGENDAMENTO_HOST or "Host"; unset, an error naming the setting).
std::string Namespace();
std::string HostPadrao();
inline constexpr const char* kCaminhoServico = "/sivirafull/Service.asmx";

// The SOAP interface over HTTPRIO, or over a transport made here (freed when
// the interface cannot be had). An empty Addr takes the default host's
// endpoint, or its WSDL ("?WSDL", service "SiviraFullWebService", port
// "SiviraFullWebServiceSoap12") with UseWSDL.
std::shared_ptr<SiviraFullWebServiceSoap> GetSiviraFullWebServiceSoap(bool UseWSDL = false,
                                                                      const std::string& Addr = "",
                                                                      std::shared_ptr<net::THTTPRIO> HTTPRIO = nullptr);

// The interfaces and their types in the SOAP registries (once; also at load).
void Registra();

}  // namespace SiviraFull
