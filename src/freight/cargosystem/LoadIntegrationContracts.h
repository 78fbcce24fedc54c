#pragma once
// Data contracts of the cargo system: load integration.
// Each contract is its ordered member list, in wire order; the list
// yields the class, its accessors and the description that the
// serializer reads.
#include <cstdint>
#include <string>

#include "freight/cargosystem/ContractsFwd.h"
#include "freight/cargosystem/Conventions.h"
#include "freight/cargosystem/Enumerations.h"

namespace cargosystem {

// CargaIntegracao (Dominio.ObjetosDeValor.WebService.Carga)
#define CARGOSYSTEM_CargaIntegracao(M) \
    M(Optional, cargosystem::AcondicionamentoCarga, AcondicionamentoCarga, net::Nillable) \
    M(Optional, std::string, Adicional1, net::Nillable) \
    M(Optional, std::string, Adicional2, net::Nillable) \
    M(Optional, std::string, Adicional3, net::Nillable) \
    M(Optional, std::string, Adicional4, net::Nillable) \
    M(Optional, std::string, Adicional5, net::Nillable) \
    M(Optional, std::string, Adicional6, net::Nillable) \
    M(Optional, std::string, Adicional7, net::Nillable) \
    M(Optional, bool, AntecipacaoICMS, 0) \
    M(Optional, net::Owned<cargosystem::Averbacao>, Averbacao, net::Nillable) \
    M(Optional, net::List<net::Owned<cargosystem::BlocoCarregamento>>, BlocosCarregamento, net::Nillable) \
    M(Optional, int32_t, CFOP, 0) \
    M(Optional, net::List<std::string>, CNPJsDestinatariosNaoAutorizados, net::Nillable) \
    M(Optional, net::List<net::Owned<cargosystem::CTe>>, CTes, net::Nillable) \
    M(Optional, net::Owned<cargosystem::CanalEntrega>, CanalEntrega, net::Nillable) \
    M(Optional, net::Owned<cargosystem::CanalVenda>, CanalVenda, net::Nillable) \
    M(Optional, bool, CargaDePreCarga, 0) \
    M(Optional, bool, CargaPaletizada, 0) \
    M(Optional, bool, CargaRefrigeradaPrecisaEnergia, 0) \
    M(Optional, net::Owned<cargosystem::CentroCusto>, CentroCusto, net::Nillable) \
    M(Optional, net::List<std::string>, ChavesCTes, net::Nillable) \
    M(Optional, net::Owned<cargosystem::Pessoa>, ClienteAdicional, net::Nillable) \
    M(Optional, net::Owned<cargosystem::Pessoa>, ClienteDonoContainer, net::Nillable) \
    M(Optional, net::Owned<cargosystem::Pessoa>, ClientePropostaComercial, net::Nillable) \
    M(Optional, std::string, ClusterRota, net::Nillable) \
    M(Optional, std::string, CodigoAgrupamento, net::Nillable) \
    M(Optional, std::string, CodigoAgrupamentoCarregamento, net::Nillable) \
    M(Optional, int32_t, CodigoBooking, 0) \
    M(Optional, std::string, CodigoIntegracaoRota, net::Nillable) \
    M(Optional, int32_t, CodigoOrdemServico, 0) \
    M(Optional, std::string, CodigoPedidoCliente, net::Nillable) \
    M(Optional, std::string, Companhia, net::Nillable) \
    M(Optional, std::string, CondicaoExpedicao, net::Nillable) \
    M(Optional, net::Owned<cargosystem::Container>, Container, net::Nillable) \
    M(Optional, bool, ContainerADefinir, 0) \
    M(Optional, bool, ContemCargaPerigosa, 0) \
    M(Optional, bool, ContemCargaRefrigerada, 0) \
    M(Optional, net::Owned<net::TXSDecimal>, CubagemTotal, 0) \
    M(Optional, net::Owned<cargosystem::DadosTransporteMaritimo>, DadosTransporteMaritimo, net::Nillable) \
    M(Optional, std::string, DataAgendamento, net::Nillable) \
    M(Optional, std::string, DataAnulacaoCarga, net::Nillable) \
    M(Optional, std::string, DataCancelamentoCarga, net::Nillable) \
    M(Optional, std::string, DataColeta, net::Nillable) \
    M(Optional, std::string, DataCriacaoCarga, net::Nillable) \
    M(Optional, std::string, DataCriacaoRemessa, net::Nillable) \
    M(Optional, std::string, DataCriacaoVenda, net::Nillable) \
    M(Optional, std::string, DataEstufagem, net::Nillable) \
    M(Optional, std::string, DataFinalAcerto, net::Nillable) \
    M(Optional, std::string, DataFinalCarregamento, net::Nillable) \
    M(Optional, std::string, DataInclusaoBooking, net::Nillable) \
    M(Optional, std::string, DataInclusaoPCP, net::Nillable) \
    M(Optional, std::string, DataInicialAcerto, net::Nillable) \
    M(Optional, std::string, DataInicioCarregamento, net::Nillable) \
    M(Optional, std::string, DataInicioViagem, net::Nillable) \
    M(Optional, std::string, DataPrevisaoChegadaDestinatario, net::Nillable) \
    M(Optional, std::string, DataPrevisaoEntrega, net::Nillable) \
    M(Optional, std::string, DataPrevisaoInicioViagem, net::Nillable) \
    M(Optional, std::string, DataSeparacaoMercadoria, net::Nillable) \
    M(Optional, std::string, DataTerminoCarregamento, net::Nillable) \
    M(Optional, std::string, DataUltimaLiberacao, net::Nillable) \
    M(Optional, std::string, DataValidade, net::Nillable) \
    M(Optional, std::string, DeliveryTerm, net::Nillable) \
    M(Optional, net::Owned<cargosystem::Deposito>, Deposito, net::Nillable) \
    M(Optional, std::string, DescricaoCarrierNavioViagem, net::Nillable) \
    M(Optional, std::string, DescricaoRota, net::Nillable) \
    M(Optional, std::string, DescricaoTipoPropostaFeeder, net::Nillable) \
    M(Optional, net::Owned<cargosystem::Despachante>, Despachante, net::Nillable) \
    M(Optional, net::Owned<cargosystem::Pessoa>, Destinatario, net::Nillable) \
    M(Optional, net::Owned<cargosystem::Endereco>, Destino, net::Nillable) \
    M(Optional, net::Owned<cargosystem::TipoDetalhe>, DetalheEntrega, net::Nillable) \
    M(Optional, int32_t, DiasItinerario, 0) \
    M(Optional, net::List<cargosystem::DiaSemana>, DiasRestricaoEntrega, net::Nillable) \
    M(Optional, int32_t, DiasUteisPrazoTransportador, 0) \
    M(Optional, net::Owned<net::TXSDecimal>, Distancia, 0) \
    M(Optional, net::List<net::Owned<cargosystem::Distribuicao>>, Distribuicoes, net::Nillable) \
    M(Optional, net::Owned<cargosystem::Doca>, Doca, net::Nillable) \
    M(Optional, std::string, ETA, net::Nillable) \
    M(Optional, std::string, ETS, net::Nillable) \
    M(Optional, net::Owned<cargosystem::Pessoa>, Embarcador, net::Nillable) \
    M(Optional, std::string, Embarque, net::Nillable) \
    M(Optional, net::Owned<cargosystem::EmpresaResponsavel>, EmpresaResponsavel, net::Nillable) \
    M(Optional, bool, EntregaAgendada, 0) \
    M(Optional, net::Owned<cargosystem::Especie>, Especie, net::Nillable) \
    M(Optional, bool, ExecaoCab, net::Nillable) \
    M(Optional, net::Owned<cargosystem::Pessoa>, Expedidor, net::Nillable) \
    M(Optional, net::Owned<cargosystem::FaixaTemperatura>, FaixaTemperatura, net::Nillable) \
    M(Optional, bool, FecharCargaAutomaticamente, 0) \
    M(Optional, net::Owned<cargosystem::Filial2>, Filial, net::Nillable) \
    M(Optional, net::Owned<cargosystem::Filial2>, FilialVenda, net::Nillable) \
    M(Optional, cargosystem::FormaAverbacaoCTE, FormaAverbacaoCTE, net::Nillable) \
    M(Optional, int32_t, FreeDeten, 0) \
    M(Optional, net::Owned<cargosystem::FreteNegociado>, FreteNegociado, net::Nillable) \
    M(Optional, net::Owned<cargosystem::FreteRota>, FreteRota, net::Nillable) \
    M(Optional, net::Owned<cargosystem::Fronteira>, Fronteira, net::Nillable) \
    M(Optional, net::Owned<cargosystem::Funcionario>, FuncionarioGerente, net::Nillable) \
    M(Optional, net::Owned<cargosystem::Funcionario>, FuncionarioSupervisor, net::Nillable) \
    M(Optional, net::Owned<cargosystem::Funcionario>, FuncionarioVendedor, net::Nillable) \
    M(Optional, std::string, GrupoFreteMaterial, net::Nillable) \
    M(Optional, std::string, HoraPrevisaoEntrega, net::Nillable) \
    M(Optional, net::Owned<cargosystem::TipoDetalhe>, HorarioEntrega, net::Nillable) \
    M(Optional, int32_t, IDLoteTrizy, 0) \
    M(Optional, int32_t, IDPropostaTrizy, 0) \
    M(Optional, std::string, IMOClasse, net::Nillable) \
    M(Optional, std::string, IMOSequencia, net::Nillable) \
    M(Optional, std::string, IMOUnidade, net::Nillable) \
    M(Optional, std::string, IdAutorizacao, net::Nillable) \
    M(Optional, std::string, IdentificacaoAdicional, net::Nillable) \
    M(Optional, std::string, ImpressoraNumero, net::Nillable) \
    M(Optional, net::Owned<cargosystem::InLand>, InLand, net::Nillable) \
    M(Optional, std::string, IndicadorPOF, net::Nillable) \
    M(Optional, cargosystem::IndicativoColetaEntrega, IndicativoColetaEntrega, 0) \
    M(Optional, net::Owned<net::TXSDecimal>, KMAsfaltoAteDestino, 0) \
    M(Optional, net::Owned<net::TXSDecimal>, KMChaoAteDestino, 0) \
    M(Optional, net::List<std::string>, Lacres, net::Nillable) \
    M(Optional, std::string, MasterBL, net::Nillable) \
    M(Optional, net::Owned<cargosystem::ModeloVeicular>, ModeloVeicular, net::Nillable) \
    M(Optional, net::List<net::Owned<cargosystem::Motorista>>, Motoristas, net::Nillable) \
    M(Optional, bool, NaoAtualizarDadosDoPedido, 0) \
    M(Optional, bool, NaoGlobalizarPedido, 0) \
    M(Optional, std::string, Navio, net::Nillable) \
    M(Optional, net::Owned<cargosystem::NavioViagem>, NavioViagem, net::Nillable) \
    M(Optional, bool, NecessarioAjudante, 0) \
    M(Optional, bool, NecessitaAverbacao, 0) \
    M(Optional, net::List<net::Owned<cargosystem::NotaFiscal>>, NotasFiscais, net::Nillable) \
    M(Optional, int32_t, NumeroAcerto, 0) \
    M(Optional, std::string, NumeroAutorizacaoColetaEntrega, net::Nillable) \
    M(Optional, std::string, NumeroBL, net::Nillable) \
    M(Optional, std::string, NumeroBooking, net::Nillable) \
    M(Optional, std::string, NumeroCE, net::Nillable) \
    M(Optional, std::string, NumeroCIOT, net::Nillable) \
    M(Optional, std::string, NumeroCarga, net::Nillable) \
    M(Optional, net::Owned<net::TXSDecimal>, NumeroCombis, 0) \
    M(Optional, net::Owned<net::TXSDecimal>, NumeroCombisPagas, 0) \
    M(Optional, std::string, NumeroControlePedido, net::Nillable) \
    M(Optional, std::string, NumeroDIEmbarque, net::Nillable) \
    M(Optional, std::string, NumeroEXP, net::Nillable) \
    M(Optional, int32_t, NumeroEntregasFinais, 0) \
    M(Optional, std::string, NumeroLacre1, net::Nillable) \
    M(Optional, std::string, NumeroLacre2, net::Nillable) \
    M(Optional, std::string, NumeroLacre3, net::Nillable) \
    M(Optional, std::string, NumeroOSMae, net::Nillable) \
    M(Optional, std::string, NumeroOrdem, net::Nillable) \
    M(Optional, std::string, NumeroOrdemServico, net::Nillable) \
    M(Optional, std::string, NumeroPager, net::Nillable) \
    M(Optional, int32_t, NumeroPaletes, 0) \
    M(Optional, net::Owned<net::TXSDecimal>, NumeroPaletesFracionado, 0) \
    M(Optional, net::Owned<net::TXSDecimal>, NumeroPaletesPagos, 0) \
    M(Optional, std::string, NumeroPedidoCliente, net::Nillable) \
    M(Optional, std::string, NumeroPedidoDevolucao, net::Nillable) \
    M(Optional, std::string, NumeroPedidoEmbarcador, net::Nillable) \
    M(Optional, std::string, NumeroPedidoICT, net::Nillable) \
    M(Optional, std::string, NumeroPedidoProvisorio, net::Nillable) \
    M(Optional, std::string, NumeroPedidoTrocaNota, net::Nillable) \
    M(Optional, std::string, NumeroPreCarga, net::Nillable) \
    M(Optional, std::string, NumeroRastreioCorreios, net::Nillable) \
    M(Optional, net::Owned<net::TXSDecimal>, NumeroSemiPaletes, 0) \
    M(Optional, net::Owned<net::TXSDecimal>, NumeroSemiPaletesPagos, 0) \
    M(Optional, std::string, Observacao, net::Nillable) \
    M(Optional, std::string, ObservacaoCTe, net::Nillable) \
    M(Optional, std::string, ObservacaoInterna, net::Nillable) \
    M(Optional, std::string, ObservacaoLocalEntrega, net::Nillable) \
    M(Optional, std::string, ObservacaoProposta, net::Nillable) \
    M(Optional, std::string, ObservacaoTransportador, net::Nillable) \
    M(Optional, std::string, Onda, net::Nillable) \
    M(Optional, std::string, OperadorCargaCPF, net::Nillable) \
    M(Optional, std::string, OperadorCargaEmail, net::Nillable) \
    M(Optional, std::string, OperadorCargaNome, net::Nillable) \
    M(Optional, std::string, Ordem, net::Nillable) \
    M(Optional, int32_t, OrdemColeta, 0) \
    M(Optional, int32_t, OrdemColetaProgramada, 0) \
    M(Optional, int32_t, OrdemEntrega, 0) \
    M(Optional, net::Owned<cargosystem::Endereco>, Origem, net::Nillable) \
    M(Optional, cargosystem::PagamentoMaritimo, PagamentoMaritimo, net::Nillable) \
    M(Optional, std::string, ParametroIdentificacaoCliente, net::Nillable) \
    M(Optional, bool, PedidoDeDevolucao, 0) \
    M(Optional, bool, PedidoDeSVMTerceiro, 0) \
    M(Optional, bool, PedidoPallet, 0) \
    M(Optional, bool, PedidoTrocaNota, 0) \
    M(Optional, net::Owned<net::TXSDecimal>, PercentualADValorem, 0) \
    M(Optional, net::Owned<cargosystem::TipoDetalhe>, PeriodoEntrega, net::Nillable) \
    M(Optional, bool, PermiteQuebraPedidoMultiplosCarregamentos, 0) \
    M(Optional, net::Owned<net::TXSDecimal>, PesoBruto, 0) \
    M(Optional, net::Owned<net::TXSDecimal>, PesoLiquido, 0) \
    M(Optional, net::Owned<net::TXSDecimal>, PesoTotalPaletes, 0) \
    M(Optional, net::Owned<cargosystem::Pessoa>, PontoPartida, net::Nillable) \
    M(Optional, std::string, PortoChegada, net::Nillable) \
    M(Optional, net::Owned<cargosystem::Porto>, PortoDestino, net::Nillable) \
    M(Optional, net::Owned<cargosystem::Porto>, PortoOrigem, net::Nillable) \
    M(Optional, std::string, PortoSaida, net::Nillable) \
    M(Optional, net::Owned<cargosystem::PortoViagem>, PortoViagemDestino, net::Nillable) \
    M(Optional, net::Owned<cargosystem::PortoViagem>, PortoViagemOrigem, net::Nillable) \
    M(Optional, bool, PossuiGenset, 0) \
    M(Optional, bool, PossuiPendenciaRoteirizacao, 0) \
    M(Optional, std::string, PrevisaoEntregaTransportador, net::Nillable) \
    M(Optional, net::Owned<cargosystem::TipoDetalhe>, ProcessamentoEspecial, net::Nillable) \
    M(Optional, net::Owned<cargosystem::Produto>, ProdutoPredominante, net::Nillable) \
    M(Optional, bool, ProdutoVolumoso, 0) \
    M(Optional, net::List<net::Owned<cargosystem::Produto>>, Produtos, net::Nillable) \
    M(Optional, net::Owned<cargosystem::PropostaComercial>, PropostaComercial, net::Nillable) \
    M(Optional, int32_t, ProtocoloCarga, 0) \
    M(Optional, int64_t, ProtocoloCotacao, 0) \
    M(Optional, int32_t, ProtocoloPedido, 0) \
    M(Optional, net::Owned<cargosystem::Pessoa>, ProvedorOS, net::Nillable) \
    M(Optional, int32_t, QuantidadeConhecimentosTaxaDocumentacao, 0) \
    M(Optional, int32_t, QuantidadeContainerBooking, 0) \
    M(Optional, int32_t, QuantidadeTipoContainerReserva, 0) \
    M(Optional, int32_t, QuantidadeVolumes, 0) \
    M(Optional, bool, RealizarCobrancaTaxaDocumentacao, 0) \
    M(Optional, net::Owned<cargosystem::Pessoa>, Recebedor, net::Nillable) \
    M(Optional, std::string, RefEXPTransferencia, net::Nillable) \
    M(Optional, net::Owned<cargosystem::Regiao>, RegiaoDestino, net::Nillable) \
    M(Optional, net::Owned<cargosystem::Pessoa>, Remetente, net::Nillable) \
    M(Optional, std::string, Reserva, net::Nillable) \
    M(Optional, std::string, RestricaoEntrega, net::Nillable) \
    M(Optional, std::string, Resumo, net::Nillable) \
    M(Optional, std::string, RotaEmbarcador, net::Nillable) \
    M(Optional, std::string, SenhaAgendamentoEntrega, net::Nillable) \
    M(Optional, cargosystem::SituacaoCarga, SituacaoCarga, 0) \
    M(Optional, cargosystem::StatusEXP, StatusEXP, net::Nillable) \
    M(Optional, cargosystem::StatusPedidoEmbarcador, StatusPedidoEmbarcador, net::Nillable) \
    M(Optional, int32_t, TaraContainer, 0) \
    M(Optional, std::string, Temperatura, net::Nillable) \
    M(Optional, std::string, TemperaturaObservacao, net::Nillable) \
    M(Optional, net::Owned<cargosystem::TerminalPorto>, TerminalPortoDestino, net::Nillable) \
    M(Optional, net::Owned<cargosystem::TerminalPorto>, TerminalPortoOrigem, net::Nillable) \
    M(Optional, cargosystem::TipoCalculoCargaFracionada, TipoCalculoCargaFracionada, net::Nillable) \
    M(Optional, net::Owned<cargosystem::TipoCargaEmbarcador>, TipoCargaEmbarcador, net::Nillable) \
    M(Optional, net::Owned<cargosystem::TipoContainer>, TipoContainerReserva, net::Nillable) \
    M(Optional, cargosystem::TipoDocumentoAverbacao, TipoDocumentoAverbacao, net::Nillable) \
    M(Optional, std::string, TipoEmbarque, net::Nillable) \
    M(Optional, net::Owned<cargosystem::TipoOperacao>, TipoOperacao, net::Nillable) \
    M(Optional, cargosystem::TipoPagamento, TipoPagamento, 0) \
    M(Optional, cargosystem::TipoPedido, TipoPedido, net::Nillable) \
    M(Optional, cargosystem::TipoProbe, TipoProbe, net::Nillable) \
    M(Optional, cargosystem::TipoPropostaFeeder, TipoPropostaFeeder, net::Nillable) \
    M(Optional, cargosystem::TipoRateioProdutos, TipoRateioProdutos, 0) \
    M(Optional, std::string, TipoSeguro, net::Nillable) \
    M(Optional, std::string, TipoServico, net::Nillable) \
    M(Optional, cargosystem::TipoServicoCarga, TipoServicoCarga, net::Nillable) \
    M(Optional, cargosystem::TipoTomador, TipoTomador, 0) \
    M(Optional, net::Owned<cargosystem::Pessoa>, Tomador, net::Nillable) \
    M(Optional, net::List<net::Owned<cargosystem::Transbordo>>, Transbordo, net::Nillable) \
    M(Optional, net::Owned<cargosystem::Empresa>, TransportadoraEmitente, net::Nillable) \
    M(Optional, bool, UsarOutroEnderecoDestino, 0) \
    M(Optional, bool, UsarOutroEnderecoOrigem, 0) \
    M(Optional, std::string, UsuarioCriacaoRemessa, net::Nillable) \
    M(Optional, bool, UtilizarTipoTomadorInformado, 0) \
    M(Optional, bool, ValidarNumeroContainer, 0) \
    M(Optional, net::Owned<net::TXSDecimal>, ValorCusteioSVM, 0) \
    M(Optional, net::Owned<net::TXSDecimal>, ValorCustoFrete, 0) \
    M(Optional, net::Owned<net::TXSDecimal>, ValorDescarga, 0) \
    M(Optional, net::Owned<cargosystem::FreteValor>, ValorFrete, net::Nillable) \
    M(Optional, bool, ValorFreteCalculado, 0) \
    M(Optional, net::Owned<net::TXSDecimal>, ValorFreteCobradoCliente, 0) \
    M(Optional, net::Owned<cargosystem::FreteValor>, ValorFreteFilialEmissora, net::Nillable) \
    M(Optional, net::Owned<net::TXSDecimal>, ValorFreteInformativo, 0) \
    M(Optional, net::Owned<net::TXSDecimal>, ValorPedagio, 0) \
    M(Optional, net::Owned<net::TXSDecimal>, ValorTaxaDocumento, 0) \
    M(Optional, net::Owned<net::TXSDecimal>, ValorTaxaFeeder, 0) \
    M(Optional, net::Owned<net::TXSDecimal>, ValorTotalPaletes, 0) \
    M(Optional, net::Owned<net::TXSDecimal>, ValorTotalPedido, 0) \
    M(Optional, net::Owned<cargosystem::Veiculo>, Veiculo, net::Nillable) \
    M(Optional, net::Owned<cargosystem::Veiculo>, VeiculoDaNota, net::Nillable) \
    M(Optional, std::string, Vendedor, net::Nillable) \
    M(Optional, net::Owned<cargosystem::ViaTransporte>, ViaTransporte, net::Nillable) \
    M(Optional, net::Owned<cargosystem::Viagem>, Viagem, net::Nillable) \
    M(Optional, bool, ViagemJaFoiFinalizada, 0) \
    M(Optional, net::Owned<cargosystem::Viagem>, ViagemLongoCurso, net::Nillable) \
    M(Optional, net::Owned<cargosystem::TipoDetalhe>, ZonaTransporte, net::Nillable)
NET_REMOTABLE(CargaIntegracao, CARGOSYSTEM_CargaIntegracao)

// DadosTransporteMaritimo (Dominio.ObjetosDeValor.WebService.Carga)
#define CARGOSYSTEM_DadosTransporteMaritimo(M) \
    M(Optional, std::string, CodigoContratoFOB, net::Nillable) \
    M(Optional, std::string, CodigoIdentificacaoCarga, net::Nillable) \
    M(Optional, std::string, CodigoNCM, net::Nillable) \
    M(Optional, std::string, CodigoPortoCarregamentoTransbordo, net::Nillable) \
    M(Optional, std::string, CodigoPortoDestinoTransbordo, net::Nillable) \
    M(Optional, std::string, CodigoRota, net::Nillable) \
    M(Optional, std::string, CodigoViagem, net::Nillable) \
    M(Optional, std::string, DataBooking, net::Nillable) \
    M(Optional, std::string, DataDepositoContainer, net::Nillable) \
    M(Optional, std::string, DataETADestino, net::Nillable) \
    M(Optional, std::string, DataETADestinoFinal, net::Nillable) \
    M(Optional, std::string, DataETASegundaOrigem, net::Nillable) \
    M(Optional, std::string, DataETASegundoDestino, net::Nillable) \
    M(Optional, std::string, DataETATransbordo, net::Nillable) \
    M(Optional, std::string, DataETSTransbordo, net::Nillable) \
    M(Optional, std::string, DataRetiradaContainerDestino, net::Nillable) \
    M(Optional, std::string, DescricaoIdentificacaoCarga, net::Nillable) \
    M(Optional, std::string, DescricaoPortoCarregamentoTransbordo, net::Nillable) \
    M(Optional, std::string, DescricaoPortoDestinoTransbordo, net::Nillable) \
    M(Optional, cargosystem::FretePrepaid, FretePrepaid, 0) \
    M(Optional, std::string, Halal, net::Nillable) \
    M(Optional, std::string, Incoterm, net::Nillable) \
    M(Optional, std::string, MensagemTransbordo, net::Nillable) \
    M(Optional, std::string, MetragemCarga, net::Nillable) \
    M(Optional, std::string, NomeNavioTransbordo, net::Nillable) \
    M(Optional, std::string, NumeroBL, net::Nillable) \
    M(Optional, std::string, NumeroViagem, net::Nillable) \
    M(Optional, std::string, NumeroViagemTransbordo, net::Nillable) \
    M(Optional, std::string, SegundaDataDeadLineCarga, net::Nillable) \
    M(Optional, std::string, SegundaDataDeadLineDraf, net::Nillable) \
    M(Optional, std::string, TipoEnvio, net::Nillable) \
    M(Optional, std::string, Transbordo, net::Nillable)
NET_REMOTABLE(DadosTransporteMaritimo, CARGOSYSTEM_DadosTransporteMaritimo)

// Despachante (Dominio.ObjetosDeValor.WebService.Carga)
#define CARGOSYSTEM_Despachante(M) \
    M(Optional, std::string, Codigo, net::Nillable) \
    M(Optional, std::string, Descricao, net::Nillable)
NET_REMOTABLE(Despachante, CARGOSYSTEM_Despachante)

// Especie (Dominio.ObjetosDeValor.WebService.Carga)
#define CARGOSYSTEM_Especie(M) \
    M(Optional, std::string, Codigo, net::Nillable) \
    M(Optional, std::string, Descricao, net::Nillable)
NET_REMOTABLE(Especie, CARGOSYSTEM_Especie)

// InLand (Dominio.ObjetosDeValor.WebService.Carga)
#define CARGOSYSTEM_InLand(M) \
    M(Optional, std::string, Codigo, net::Nillable) \
    M(Optional, std::string, Descricao, net::Nillable)
NET_REMOTABLE(InLand, CARGOSYSTEM_InLand)

// NavioViagem (Dominio.ObjetosDeValor.WebService.Carga)
#define CARGOSYSTEM_NavioViagem(M) \
    M(Optional, std::string, Codigo, net::Nillable) \
    M(Optional, std::string, DataDeadLCarga, net::Nillable) \
    M(Optional, std::string, DataDeadLine, net::Nillable) \
    M(Optional, std::string, Nome, net::Nillable)
NET_REMOTABLE(NavioViagem, CARGOSYSTEM_NavioViagem)

// PortoViagem (Dominio.ObjetosDeValor.WebService.Carga)
#define CARGOSYSTEM_PortoViagem(M) \
    M(Optional, std::string, Codigo, net::Nillable) \
    M(Optional, std::string, Descricao, net::Nillable) \
    M(Optional, std::string, Pais, net::Nillable) \
    M(Optional, std::string, SiglaPais, net::Nillable)
NET_REMOTABLE(PortoViagem, CARGOSYSTEM_PortoViagem)

// ViaTransporte (Dominio.ObjetosDeValor.WebService.Carga)
#define CARGOSYSTEM_ViaTransporte(M) \
    M(Optional, std::string, Codigo, net::Nillable) \
    M(Optional, std::string, Descricao, net::Nillable)
NET_REMOTABLE(ViaTransporte, CARGOSYSTEM_ViaTransporte)

// Protocolos (Dominio.ObjetosDeValor.WebService.Carga)
#define CARGOSYSTEM_Protocolos(M) \
    M(Optional, net::Owned<cargosystem::Pessoa>, Destinatario, net::Nillable) \
    M(Optional, std::string, ParametroIdentificacaoCliente, net::Nillable) \
    M(Optional, std::string, RastreamentoPedido, net::Nillable) \
    M(Optional, net::Owned<cargosystem::Pessoa>, Remetente, net::Nillable) \
    M(Optional, int32_t, protocoloIntegracaoCarga, 0) \
    M(Optional, int32_t, protocoloIntegracaoPedido, 0)
NET_REMOTABLE(Protocolos, CARGOSYSTEM_Protocolos)

// CargaSituacao (Dominio.ObjetosDeValor.WebService.Carga)
#define CARGOSYSTEM_CargaSituacao(M) \
    M(Optional, std::string, Mensagem, net::Nillable) \
    M(Optional, std::string, NumeroCarga, net::Nillable) \
    M(Optional, int32_t, ProtocoloCarga, 0) \
    M(Optional, cargosystem::SituacaoCarga, SituacaoCarga, 0)
NET_REMOTABLE(CargaSituacao, CARGOSYSTEM_CargaSituacao)

// CargaCancelamento (Dominio.ObjetosDeValor.WebService.Carga)
#define CARGOSYSTEM_CargaCancelamento(M) \
    M(Optional, std::string, DataCancelamento, net::Nillable) \
    M(Optional, std::string, MotivoCancelamento, net::Nillable) \
    M(Optional, std::string, MotivoRejeicaoCancelamento, net::Nillable) \
    M(Optional, cargosystem::RetornoSolicitacaoCancelamento, SituacaoCancelamento, 0) \
    M(Optional, std::string, UsuarioERP, net::Nillable) \
    M(Optional, std::string, UsuarioDudidudovevuz, net::Nillable)
NET_REMOTABLE(CargaCancelamento, CARGOSYSTEM_CargaCancelamento)

}  // namespace cargosystem
