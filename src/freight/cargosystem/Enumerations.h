#pragma once
// The enumerations of the cargo-system contracts, each travelling as the
// name of its value; values are listed in declaration order and the first
// is the one a member holds until it is set.
#include "freight/cargosystem/Conventions.h"

namespace cargosystem {

// ---- Dominio.ObjetosDeValor.Embarcador.Enumeradores

#define CARGOSYSTEM_ENUM_AcondicionamentoCarga(V, W) \
    V(NaoDefinido) V(Paletizado) V(Estivado) V(Pendurado) V(Granel) V(Outros)
// The list is passed by name and its values are spelled only there, so adding one means editing
// the list alone, with a backslash ending every line but the last. Position matters: with
// NaoDefinido first, an unset member reads as undefined, and putting Paletizado ahead would make
// unset cargo read as palletized. Lists that look alike don't line up, so convert by name: Collect
// comes first in FretePrepaid but second in PagamentoMaritimo, after NaoDefinido. Where the text
// needs a character kept out of the identifier, W carries both, as in W(Poupanca, "Poupança");
// plain V there would send the name without its cedilla.
NET_ENUM(AcondicionamentoCarga, CARGOSYSTEM_ENUM_AcondicionamentoCarga)

#define CARGOSYSTEM_ENUM_ClassificacaoNFe(V, W) \
    V(Todos) V(SemClassificacao) V(Revenda) V(NaoRevenda) V(NFEletronicos) V(GrandesVolumes) \
    V(MateriaPrima) V(Retira) V(VM)
NET_ENUM(ClassificacaoNFe, CARGOSYSTEM_ENUM_ClassificacaoNFe)

#define CARGOSYSTEM_ENUM_DiaSemana(V, W) \
    V(Domingo) V(Segunda) V(Terca) V(Quarta) V(Quinta) V(Sexta) V(Sabado)
NET_ENUM(DiaSemana, CARGOSYSTEM_ENUM_DiaSemana)

#define CARGOSYSTEM_ENUM_DirecaoViagemMultimodal(V, W) \
    V(Todos) V(Norte) V(Sul) V(Leste) V(Oeste)
NET_ENUM(DirecaoViagemMultimodal, CARGOSYSTEM_ENUM_DirecaoViagemMultimodal)

#define CARGOSYSTEM_ENUM_Escolaridade(V, W) \
    V(SemInstrucaoFormal) V(EnsinoFundamental) V(EnsinoMedio) V(EnsinoSuperior) \
    V(PosGraduacao) V(Mestrado) V(Doutorado)
NET_ENUM(Escolaridade, CARGOSYSTEM_ENUM_Escolaridade)

#define CARGOSYSTEM_ENUM_EstadoCivil(V, W) \
    V(Outros) V(Solteiro) V(Casado) V(Divorciado) V(Desquitado) V(Viuvo)
NET_ENUM(EstadoCivil, CARGOSYSTEM_ENUM_EstadoCivil)

#define CARGOSYSTEM_ENUM_FerroviaResponsavel(V, W) \
    V(FerroviaOrigem) V(FerroviaDestino)
NET_ENUM(FerroviaResponsavel, CARGOSYSTEM_ENUM_FerroviaResponsavel)

#define CARGOSYSTEM_ENUM_FretePrepaid(V, W) \
    V(Collect) V(Prepaid) V(PrepaidAbroad)
NET_ENUM(FretePrepaid, CARGOSYSTEM_ENUM_FretePrepaid)

#define CARGOSYSTEM_ENUM_IndicadorIE(V, W) \
    V(ContribuinteICMS) V(ContribuinteIsento) V(NaoContribuinte)
NET_ENUM(IndicadorIE, CARGOSYSTEM_ENUM_IndicadorIE)

#define CARGOSYSTEM_ENUM_IndicativoColetaEntrega(V, W) \
    V(NaoInformado) V(Coleta) V(Entrega)
NET_ENUM(IndicativoColetaEntrega, CARGOSYSTEM_ENUM_IndicativoColetaEntrega)

#define CARGOSYSTEM_ENUM_InformacaoManuseio(V, W) \
    V(Im01) V(Im02) V(Im03) V(Im04) V(Im05) V(Im06) V(Im07) V(Im08) V(Im09) V(Im10) V(Im11) \
    V(Im12) V(Im13) V(Im14) V(Im15) V(Im99)
NET_ENUM(InformacaoManuseio, CARGOSYSTEM_ENUM_InformacaoManuseio)

#define CARGOSYSTEM_ENUM_ModalPropostaMultimodal(V, W) \
    V(Nenhum) V(PortoPorta) V(PortaPorto) V(PortaPorta) V(PortoPorto)
NET_ENUM(ModalPropostaMultimodal, CARGOSYSTEM_ENUM_ModalPropostaMultimodal)

#define CARGOSYSTEM_ENUM_ModalidadePagamentoFrete(V, W) \
    V(Pago) V(A_Pagar) V(Outros) V(NaoDefinido)
NET_ENUM(ModalidadePagamentoFrete, CARGOSYSTEM_ENUM_ModalidadePagamentoFrete)

#define CARGOSYSTEM_ENUM_ModeloNotaFiscal(V, W) \
    V(NFModelo01Avulsa) V(Produtor)
NET_ENUM(ModeloNotaFiscal, CARGOSYSTEM_ENUM_ModeloNotaFiscal)

#define CARGOSYSTEM_ENUM_ModoCompraValePedagioTarget(V, W) \
    V(CartaoTarget) V(PedagioTagViaFacil) V(PedagioTagVeloe) V(PedagioTagMoveMais)
NET_ENUM(ModoCompraValePedagioTarget, CARGOSYSTEM_ENUM_ModoCompraValePedagioTarget)

#define CARGOSYSTEM_ENUM_PagamentoMaritimo(V, W) \
    V(NaoDefinido) V(Collect) V(Prepaid) V(PrepaidAbroad)
NET_ENUM(PagamentoMaritimo, CARGOSYSTEM_ENUM_PagamentoMaritimo)

#define CARGOSYSTEM_ENUM_ParametroRateioFormula(V, W) \
    V(todos) V(peso) V(distancia) V(porNotaFiscal) V(ValorMercadoria) V(porCTe) \
    V(porValorCTe) V(MetroCubico) V(porFracionadaTonelada) V(porFracionadaMetroCubico) \
    V(PesoLiquido) V(Volume)
NET_ENUM(ParametroRateioFormula, CARGOSYSTEM_ENUM_ParametroRateioFormula)

#define CARGOSYSTEM_ENUM_RegimeTributario(V, W) \
    V(NaoInformado) V(SimplesNacional) V(LucroReal) V(LucroPresumido)
NET_ENUM(RegimeTributario, CARGOSYSTEM_ENUM_RegimeTributario)

#define CARGOSYSTEM_ENUM_ResponsavelSeguro(V, W) \
    V(Transportador) V(Embarcador)
NET_ENUM(ResponsavelSeguro, CARGOSYSTEM_ENUM_ResponsavelSeguro)

#define CARGOSYSTEM_ENUM_RetornoSolicitacaoCancelamento(V, W) \
    V(Cancelada) V(EmCancelamento) V(CancelamentoRejeitado) V(AguardandoAprovacao)
NET_ENUM(RetornoSolicitacaoCancelamento, CARGOSYSTEM_ENUM_RetornoSolicitacaoCancelamento)

#define CARGOSYSTEM_ENUM_SeguradoraAverbacao(V, W) \
    V(NaoDefinido) V(ATM) V(Bradesco) V(PortoSeguro) V(ELT) V(Senig)
NET_ENUM(SeguradoraAverbacao, CARGOSYSTEM_ENUM_SeguradoraAverbacao)

#define CARGOSYSTEM_ENUM_SituacaoAlteracaoPedido(V, W) \
    V(AguardandoAprovacao) V(AguardandoAprovacaoTransportador) V(Aprovada) V(Reprovada)
NET_ENUM(SituacaoAlteracaoPedido, CARGOSYSTEM_ENUM_SituacaoAlteracaoPedido)

#define CARGOSYSTEM_ENUM_SituacaoAverbacaoFechamento(V, W) \
    V(Todas) V(EmAberto) V(EmFechamento) V(Finalizada)
NET_ENUM(SituacaoAverbacaoFechamento, CARGOSYSTEM_ENUM_SituacaoAverbacaoFechamento)

#define CARGOSYSTEM_ENUM_SituacaoCTeSefaz(V, W) \
    V(Autorizada) V(Cancelada) V(Denegada) V(Rejeitada) V(Pendente) V(Enviada) \
    V(Inutilizada) V(EmDigitacao) V(EmCancelamento) V(EmInutilizacao) V(Anulado) \
    V(AguardandoAssinatura) V(AguardandoAssinaturaCancelamento) \
    V(AguardandoAssinaturaInutilizacao) V(AguardandoEmissaoEmail) V(AguardandoNFSe) \
    V(ContingenciaFSDA) V(AnuladoGerencialmente)
NET_ENUM(SituacaoCTeSefaz, CARGOSYSTEM_ENUM_SituacaoCTeSefaz)

#define CARGOSYSTEM_ENUM_SituacaoCancelamentoCarga(V, W) \
    V(AgConfirmacao) V(EmCancelamento) V(Cancelada) V(RejeicaoCancelamento) V(Anulada) \
    V(Reprovada) V(AgCancelamentoMDFe) V(AgCancelamentoAverbacaoMDFe) V(AgCancelamentoCTe) \
    V(AgCancelamentoAverbacaoCTe) V(AgIntegracao) V(FinalizandoCancelamento) \
    V(AgAprovacaoSolicitacao) V(SolicitacaoReprovada)
NET_ENUM(SituacaoCancelamentoCarga, CARGOSYSTEM_ENUM_SituacaoCancelamentoCarga)

#define CARGOSYSTEM_ENUM_SituacaoCanhoto(V, W) \
    V(Todas) V(Pendente) V(Justificado) V(RecebidoFisicamente) V(Extraviado) \
    V(EntregueMotorista) V(EnviadoCliente) V(RecebidoCliente) V(Cancelado)
NET_ENUM(SituacaoCanhoto, CARGOSYSTEM_ENUM_SituacaoCanhoto)

#define CARGOSYSTEM_ENUM_SituacaoCarga(V, W) \
    V(NaLogistica) V(Nova) V(CalculoFrete) V(AgTransportador) V(AgNFe) V(PendeciaDocumentos) \
    V(AgImpressaoDocumentos) V(ProntoTransporte) V(EmTransporte) V(LiberadoPagamento) \
    V(Encerrada) V(Cancelada) V(AgIntegracao) V(EmTransbordo) V(Anulada) V(Todas) \
    V(PermiteCTeManual)
NET_ENUM(SituacaoCarga, CARGOSYSTEM_ENUM_SituacaoCarga)

#define CARGOSYSTEM_ENUM_SituacaoDigitalizacaoCanhoto(V, W) \
    V(Todas) V(PendenteDigitalizacao) V(AgAprovocao) V(Digitalizado) \
    V(DigitalizacaoRejeitada) V(Cancelada)
NET_ENUM(SituacaoDigitalizacaoCanhoto, CARGOSYSTEM_ENUM_SituacaoDigitalizacaoCanhoto)

#define CARGOSYSTEM_ENUM_SituacaoDocumento(V, W) \
    V(NaoLocalizado) V(Aprovado) V(Rejeitado) V(Inconsistente)
NET_ENUM(SituacaoDocumento, CARGOSYSTEM_ENUM_SituacaoDocumento)

#define CARGOSYSTEM_ENUM_SituacaoFatura(V, W) \
    V(EmAntamento) V(Fechado) V(Cancelado) V(Liquidado) V(EmFechamento) V(EmCancelamento) \
    V(SemRegraAprovacao) V(AguardandoAprovacao) V(AprovacaoRejeitada)
NET_ENUM(SituacaoFatura, CARGOSYSTEM_ENUM_SituacaoFatura)

#define CARGOSYSTEM_ENUM_SituacaoFilial(V, W) \
    V(SemSitaucao) V(RecibidoDeMRDR) V(RequisitoDeCompra) V(PrecoPadraoEstimado) \
    V(ProntoTodosUsuarios) V(IntencaoDescontinuar) V(EmDescontinuacao) V(Descontinuado) \
    V(DesativadoCriadoComErro)
NET_ENUM(SituacaoFilial, CARGOSYSTEM_ENUM_SituacaoFilial)

#define CARGOSYSTEM_ENUM_SituacaoNFeSefaz(V, W) \
    V(Autorizada) V(Cancelada) V(Denegada)
NET_ENUM(SituacaoNFeSefaz, CARGOSYSTEM_ENUM_SituacaoNFeSefaz)

#define CARGOSYSTEM_ENUM_SituacaoRetornoFreteRota(V, W) \
    V(Todos) V(FreteValido) V(TabelaNaoEncontrada) V(NaoEncontrouTipoCarga) \
    V(NaoEncontrouModeloVeicularCarga) V(MaisQueUmaTabelaParaRota)
NET_ENUM(SituacaoRetornoFreteRota, CARGOSYSTEM_ENUM_SituacaoRetornoFreteRota)

#define CARGOSYSTEM_ENUM_SituacaoTrackingDocumentacao(V, W) \
    V(Todos) V(SemRegistros) V(TodosRegistros)
NET_ENUM(SituacaoTrackingDocumentacao, CARGOSYSTEM_ENUM_SituacaoTrackingDocumentacao)

#define CARGOSYSTEM_ENUM_StatusEXP(V, W) \
    V(NaoDefinido) V(AguardandoDistrib) V(PEGerado) V(EXPCancelada) V(PEParcialGerado) \
    V(EXPEXPParcialDistrib) V(Distrib) V(PVGerado)
NET_ENUM(StatusEXP, CARGOSYSTEM_ENUM_StatusEXP)

#define CARGOSYSTEM_ENUM_StatusNfe(V, W) \
    V(Autorizado) V(Cancelado)
NET_ENUM(StatusNfe, CARGOSYSTEM_ENUM_StatusNfe)

#define CARGOSYSTEM_ENUM_StatusPedidoEmbarcador(V, W) \
    V(Todos) V(NaoDefinido) V(Aberto) V(BloqueadoPorRegra) V(BloqueadoPorVerba) \
    V(AguardandoSalesForce) V(Liberado) V(Encerrado)
NET_ENUM(StatusPedidoEmbarcador, CARGOSYSTEM_ENUM_StatusPedidoEmbarcador)

#define CARGOSYSTEM_ENUM_StatusTitulo(V, W) \
    V(Todos) V(EmAberto) V(Atrazada) V(Quitada) V(Cancelado) V(EmNegociacao) V(Bloqueado)
NET_ENUM(StatusTitulo, CARGOSYSTEM_ENUM_StatusTitulo)

#define CARGOSYSTEM_ENUM_TipoArea(V, W) \
    V(Raio) V(Poligono) V(Ponto)
NET_ENUM(TipoArea, CARGOSYSTEM_ENUM_TipoArea)

#define CARGOSYSTEM_ENUM_TipoCalculoCargaFracionada(V, W) \
    V(Nenhum) V(Tonelada) V(MetroCubito)
NET_ENUM(TipoCalculoCargaFracionada, CARGOSYSTEM_ENUM_TipoCalculoCargaFracionada)

#define CARGOSYSTEM_ENUM_TipoCancelamentoCarga(V, W) \
    V(Cancelamento) V(Anulacao)
NET_ENUM(TipoCancelamentoCarga, CARGOSYSTEM_ENUM_TipoCancelamentoCarga)

#define CARGOSYSTEM_ENUM_TipoCanhoto(V, W) \
    V(Todos) V(NFe) V(Avulso) V(CTeSubcontratacao) V(CTe)
NET_ENUM(TipoCanhoto, CARGOSYSTEM_ENUM_TipoCanhoto)

#define CARGOSYSTEM_ENUM_TipoCarroceria(V, W) \
    V(NaoAplicavel) V(Aberta) V(FechadaBau) V(Graneleira) V(PortaContainer) V(Utilitario) \
    V(Sider) V(Todos)
NET_ENUM(TipoCarroceria, CARGOSYSTEM_ENUM_TipoCarroceria)

#define CARGOSYSTEM_ENUM_TipoCobrancaMultimodal(V, W) \
    V(Nenhum) V(BLLongoCurso) V(NotaFiscalServico) V(CTeRodoviario) V(CTeMultimodal) \
    V(CTEAquaviario)
NET_ENUM(TipoCobrancaMultimodal, CARGOSYSTEM_ENUM_TipoCobrancaMultimodal)

#define CARGOSYSTEM_ENUM_TipoComercial(V, W) \
    V(NaoComercial) V(Vendedor) V(Gerente) V(Supervisor) V(GerenteNacional) V(GerenteRede) \
    V(GerenteArea) V(Promotor) V(SupervisorDanone)
NET_ENUM(TipoComercial, CARGOSYSTEM_ENUM_TipoComercial)

#define CARGOSYSTEM_ENUM_TipoComponenteFrete(V, W) \
    V(TODOS) V(ICMS) V(PEDAGIO) V(DESCARGA) V(FRETE) V(ADVALOREM) V(ISS) V(OUTROS) \
    V(ValorKM) V(ValorKMExcedente) V(CLIENTE) V(PISCONFIS) V(INCONSISTENTE)
NET_ENUM(TipoComponenteFrete, CARGOSYSTEM_ENUM_TipoComponenteFrete)

#define CARGOSYSTEM_ENUM_TipoContaBanco(V, W) \
    V(Nenhum) V(Corrente) W(Poupanca, "Poupança") V(Salario)
NET_ENUM(TipoContaBanco, CARGOSYSTEM_ENUM_TipoContaBanco)

#define CARGOSYSTEM_ENUM_TipoDocumentoRetorno(V, W) \
    V(Nenhum) V(PDF) V(XML) V(Todos)
NET_ENUM(TipoDocumentoRetorno, CARGOSYSTEM_ENUM_TipoDocumentoRetorno)

#define CARGOSYSTEM_ENUM_TipoEmbarcacao(V, W) \
    V(Nenhum) V(Alvarenga) V(Barcaca) V(BarcacaPropulsada) V(Cargueiro) V(CatamaraMisto) \
    V(CatamaraPassageiros) V(ChataCargueira) V(ChataGraneleira) V(ChataMista) V(ChataTanque) \
    V(Empurrador) V(Estimulacao) V(FerryBoat) V(Flotel) V(Flutuante) V(CabreaGuindaste) \
    V(LanchaMista) V(LanchaPassageiros) V(LanchaPratico) V(ManuseioDeEspias) V(Pesquisa) \
    V(Rebocador) V(Suprimento) V(Transbordador) V(CargaPesada) V(Frigorifico) V(Glp) \
    V(Graneleiro) V(MineroPetroleiro) V(MultiProposito) V(NavioCisterna) V(Passageiros) \
    V(Petroleiro) V(PortaConteiner) V(TanqueQuimico) V(RoRo) V(Draga) V(Outros) V(Balsa) \
    V(Dsv) V(Swath) V(Rov) V(Ahts) V(Ut4000) V(Ut750) V(Rsv) V(TanqueGlp) V(PatrolVessel) \
    V(TanqueGnl) W(LancamentoDeLinhas, "LançamentoDeLinhas") V(BarcoAMotor) \
    V(BalsaMotorizada) V(Mpsv) V(Pesqueiro) V(Psv)
NET_ENUM(TipoEmbarcacao, CARGOSYSTEM_ENUM_TipoEmbarcacao)

#define CARGOSYSTEM_ENUM_TipoEmissaoCTeDocumentos(V, W) \
    V(NaoInformado) V(EmitePorPedidoAgrupado) V(EmitePorNotaFiscalAgrupada) \
    V(EmitePorNotaFiscalIndividual) V(EmitePorPedidoIndividual) \
    V(EmitePorNotaFiscalAgrupadaEntrePedidos)
NET_ENUM(TipoEmissaoCTeDocumentos, CARGOSYSTEM_ENUM_TipoEmissaoCTeDocumentos)

#define CARGOSYSTEM_ENUM_TipoFavorecidoCIOT(V, W) \
    V(Transportador) V(Motorista)
NET_ENUM(TipoFavorecidoCIOT, CARGOSYSTEM_ENUM_TipoFavorecidoCIOT)

#define CARGOSYSTEM_ENUM_TipoFilial(V, W) \
    V(Filial) V(Matriz) V(Agencia)
NET_ENUM(TipoFilial, CARGOSYSTEM_ENUM_TipoFilial)

#define CARGOSYSTEM_ENUM_TipoIMO(V, W) \
    V(Todos) V(ApenasIMO) V(TodosDocumentos)
NET_ENUM(TipoIMO, CARGOSYSTEM_ENUM_TipoIMO)

#define CARGOSYSTEM_ENUM_TipoInclusaoPedagioBaseCalculoICMS(V, W) \
    V(UsarPadrao) V(SempreIncluir) V(NuncaIncluir)
NET_ENUM(TipoInclusaoPedagioBaseCalculoICMS, CARGOSYSTEM_ENUM_TipoInclusaoPedagioBaseCalculoICMS)

#define CARGOSYSTEM_ENUM_TipoIntegracao(V, W) \
    V(NaoInformada) V(NaoPossuiIntegracao) V(Avior) V(FTP) V(Email) V(Avon) V(Natura) \
    V(OpenTech) V(AngelLira) V(SemParar) V(BrasilRisk) V(Buonny) V(NOX) V(Carrefour) \
    V(GoldenService) V(GPA) V(CIOT) V(BuonnyRNTRC) V(Ortec) V(APIGoogle) \
    V(VozazOdovezeredCIOT) V(Magalog) V(MundialRisk) V(DiariaMotoristaProprio) \
    V(Piracanjuba) V(OnixSat) V(Trafegus) V(Marfrig) V(Minerva) V(Sascar) V(Logiun) \
    V(InteliPost) V(GPAMDFe) V(Target) V(Raster) V(GPAEscrituracaoCTe) V(VozazOdovezered) \
    V(MagalogMDFe) V(Omnilink) V(Autotrac) V(UnileverFourKites) V(Digibee) V(Sighra) \
    V(Telerisco) V(Krona) V(CargoX) V(BrasilRiskGestao) V(PH) V(Infolog) V(Ravex) \
    V(SmartTracking) V(MagalogEscrituracao) V(Riachuelo) V(Boticario) V(MercadoLivre) \
    V(Repom) V(MixTelematics) V(SaintGobain) V(Toledo) V(A52) V(Intercement) V(Adagio) \
    V(PagBem) V(Trizy) V(ANTT) V(Qbit) V(AX) V(Sefaz) V(Positron) V(Ultragaz) V(GVSAT) \
    V(Kaboo) V(SAD) V(Correios) V(SystemSat) V(Getrak) V(Michelin) V(KuehneNagel) \
    V(Dansales) V(DBTrans) V(Emillenium) V(DTe) V(MicDta) V(VTEX) V(TelhaNorte) V(Vtrack) \
    V(QualP) V(CadastrosMulti) V(Totvs) V(Gadle) V(Cobasi) V(A2) V(Pamcard) V(Onetrust) \
    V(MarfrigOrdemEmbarque) V(InforDoc) V(Sintegra) V(Isis) V(Magalu) V(GSW) V(DPA) \
    V(DPACiot) V(CTASmart) V(Havan) V(Frota162) V(Dexco) V(Spytruck) V(Intercab) V(Link) \
    V(RastreamentoCSX) V(Traffilog) V(Protheus) V(Unilever) V(NSTech) V(Simonetti) V(Marisa) \
    V(Deca)
NET_ENUM(TipoIntegracao, CARGOSYSTEM_ENUM_TipoIntegracao)

#define CARGOSYSTEM_ENUM_TipoModal(V, W) \
    V(Todos) V(Rodoviario) V(Aereo) V(Aquaviario) V(Ferroviario) V(Dutoviario) V(Multimodal)
NET_ENUM(TipoModal, CARGOSYSTEM_ENUM_TipoModal)

#define CARGOSYSTEM_ENUM_TipoModalMDFe(V, W) \
    V(Todos) V(Rodoviario) V(Aquaviario)
NET_ENUM(TipoModalMDFe, CARGOSYSTEM_ENUM_TipoModalMDFe)

#define CARGOSYSTEM_ENUM_TipoModeloVeicularCarga(V, W) \
    V(SemModeloVeicular) V(Todos) V(Geral) V(Reboque) V(Tracao)
NET_ENUM(TipoModeloVeicularCarga, CARGOSYSTEM_ENUM_TipoModeloVeicularCarga)

#define CARGOSYSTEM_ENUM_TipoMotorista(V, W) \
    V(Todos) V(Proprio) V(Terceiro)
NET_ENUM(TipoMotorista, CARGOSYSTEM_ENUM_TipoMotorista)

#define CARGOSYSTEM_ENUM_TipoNotaFiscalIntegrada(V, W) \
    V(Faturamento) V(RemessaPallet)
NET_ENUM(TipoNotaFiscalIntegrada, CARGOSYSTEM_ENUM_TipoNotaFiscalIntegrada)

#define CARGOSYSTEM_ENUM_TipoOperacaoNotaFiscal(V, W) \
    V(Entrada) V(Saida)
NET_ENUM(TipoOperacaoNotaFiscal, CARGOSYSTEM_ENUM_TipoOperacaoNotaFiscal)

#define CARGOSYSTEM_ENUM_TipoOutroDocumento(V, W) \
    V(Declaracao) V(Dutoviario) V(Outros)
NET_ENUM(TipoOutroDocumento, CARGOSYSTEM_ENUM_TipoOutroDocumento)

#define CARGOSYSTEM_ENUM_TipoPagamentoCIOT(V, W) \
    V(SemPgto) V(Cartao) V(Deposito) V(Transferencia)
NET_ENUM(TipoPagamentoCIOT, CARGOSYSTEM_ENUM_TipoPagamentoCIOT)

#define CARGOSYSTEM_ENUM_TipoParentesco(V, W) \
    V(Nenhum) V(Outro) V(Pai) V(Mae) V(Filhos) V(Irmao) V(Avo) V(Neto) V(Tio) V(Sobrinho) \
    V(Bisavo) V(Bisneto) V(Primo) V(Trisavo) V(Trineto) V(TioAvo) V(SobrinhoNeto) V(Esposo)
NET_ENUM(TipoParentesco, CARGOSYSTEM_ENUM_TipoParentesco)

#define CARGOSYSTEM_ENUM_TipoPedido(V, W) \
    V(Entrega) V(Coleta) V(Reentrega)
NET_ENUM(TipoPedido, CARGOSYSTEM_ENUM_TipoPedido)

#define CARGOSYSTEM_ENUM_TipoProbe(V, W) \
    V(NaoDefinido) V(Probe) V(Termografo)
NET_ENUM(TipoProbe, CARGOSYSTEM_ENUM_TipoProbe)

#define CARGOSYSTEM_ENUM_TipoPropostaMultimodal(V, W) \
    V(Nenhum) V(CargaFechada) V(CargaFracionada) V(Feeder) V(VAS) V(TakePayFeeder) \
    V(TAkePayCabotagem) V(NoShowCabotagem) V(FaturamentoContabilidade)
NET_ENUM(TipoPropostaMultimodal, CARGOSYSTEM_ENUM_TipoPropostaMultimodal)

#define CARGOSYSTEM_ENUM_TipoPropriedadeContainer(V, W) \
    V(Nenhum) V(Proprio) V(Soc)
NET_ENUM(TipoPropriedadeContainer, CARGOSYSTEM_ENUM_TipoPropriedadeContainer)

#define CARGOSYSTEM_ENUM_TipoPropriedadeVeiculo(V, W) \
    V(Proprio) V(Terceiros)
NET_ENUM(TipoPropriedadeVeiculo, CARGOSYSTEM_ENUM_TipoPropriedadeVeiculo)

#define CARGOSYSTEM_ENUM_TipoRodado(V, W) \
    V(NaoAplicavel) V(Truck) V(Toco) V(CavaloMecanico) V(VAN) V(Utilitario) V(Outros)
NET_ENUM(TipoRodado, CARGOSYSTEM_ENUM_TipoRodado)

#define CARGOSYSTEM_ENUM_TipoServicoCarga(V, W) \
    V(Normal) V(SubContratada) V(NormalESubContratada) V(Redespacho) \
    V(RedespachoIntermediario) V(SVMProprio) V(SVMTerceiro) V(Feeder) V(NaoInformado)
NET_ENUM(TipoServicoCarga, CARGOSYSTEM_ENUM_TipoServicoCarga)

#define CARGOSYSTEM_ENUM_TipoServicoMultimodal(V, W) \
    V(Nenhum) V(Normal) V(Subcontratacao) V(RedespachoIntermediario) \
    V(VinculadoMultimodalTerceiro) V(VinculadoMultimodalProprio) V(Redespacho)
NET_ENUM(TipoServicoMultimodal, CARGOSYSTEM_ENUM_TipoServicoMultimodal)

#define CARGOSYSTEM_ENUM_TipoTipoSubareaCliente(V, W) \
    V(Portaria) V(Patio) V(Estacionamento) V(Balanca) V(Carregamento) V(Descarregamento)
NET_ENUM(TipoTipoSubareaCliente, CARGOSYSTEM_ENUM_TipoTipoSubareaCliente)

#define CARGOSYSTEM_ENUM_TipoTrackingDocumentacao(V, W) \
    V(Todos) V(Cabotagem) V(Feeder)
NET_ENUM(TipoTrackingDocumentacao, CARGOSYSTEM_ENUM_TipoTrackingDocumentacao)

#define CARGOSYSTEM_ENUM_TipoTrafego(V, W) \
    V(Proprio) V(Mutuo) V(Rodoferroviario) V(Rodoviario)
NET_ENUM(TipoTrafego, CARGOSYSTEM_ENUM_TipoTrafego)

#define CARGOSYSTEM_ENUM_TipoUltimoPontoRoteirizacao(V, W) \
    V(Todos) V(Retornando) V(AteOrigem) V(PontoMaisDistante)
NET_ENUM(TipoUltimoPontoRoteirizacao, CARGOSYSTEM_ENUM_TipoUltimoPontoRoteirizacao)

#define CARGOSYSTEM_ENUM_TipoVeiculo(V, W) \
    V(Tracao) V(Reboque)
NET_ENUM(TipoVeiculo, CARGOSYSTEM_ENUM_TipoVeiculo)

#define CARGOSYSTEM_ENUM_UnidadeDeMedidaCTeAereo(V, W) \
    V(Quilograma) V(QuilogramaBruto) V(Litros) V(TI) V(Unidades)
NET_ENUM(UnidadeDeMedidaCTeAereo, CARGOSYSTEM_ENUM_UnidadeDeMedidaCTeAereo)

#define CARGOSYSTEM_ENUM_UsoMaterial(V, W) \
    V(Revenda) V(ContinuacaoProcessamento) V(Consumo) V(Imobilizado)
NET_ENUM(UsoMaterial, CARGOSYSTEM_ENUM_UsoMaterial)

#define CARGOSYSTEM_ENUM_Vazio(V, W) \
    V(Todos) V(Ida) V(Volta)
NET_ENUM(Vazio, CARGOSYSTEM_ENUM_Vazio)

// ---- Dominio.Enumeradores

#define CARGOSYSTEM_ENUM_FormaAverbacaoCTE(V, W) \
    V(Definitiva) V(Provisoria)
NET_ENUM(FormaAverbacaoCTE, CARGOSYSTEM_ENUM_FormaAverbacaoCTE)

#define CARGOSYSTEM_ENUM_IntegradoraAverbacao(V, W) \
    V(NaoDefinido) V(ATM) V(Quorum) V(PortoSeguro) V(ELT) V(Senig)
NET_ENUM(IntegradoraAverbacao, CARGOSYSTEM_ENUM_IntegradoraAverbacao)

#define CARGOSYSTEM_ENUM_OpcaoSimNao(V, W) \
    V(Nao) V(Sim) V(Todos)
NET_ENUM(OpcaoSimNao, CARGOSYSTEM_ENUM_OpcaoSimNao)

#define CARGOSYSTEM_ENUM_StatusAverbacaoCTe(V, W) \
    V(Pendente) V(Sucesso) V(Cancelado) V(Enviado) V(AgEmissao) V(AgCancelamento) \
    V(Rejeicao) V(Todos)
NET_ENUM(StatusAverbacaoCTe, CARGOSYSTEM_ENUM_StatusAverbacaoCTe)

#define CARGOSYSTEM_ENUM_StatusCCe(V, W) \
    V(EmDigitacao) V(Pendente) V(Enviado) V(Autorizado) V(Rejeicao)
NET_ENUM(StatusCCe, CARGOSYSTEM_ENUM_StatusCCe)

#define CARGOSYSTEM_ENUM_StatusMDFe(V, W) \
    V(Todos) V(EmDigitacao) V(Pendente) V(Enviado) V(Autorizado) V(EmEncerramento) \
    V(Encerrado) V(EmCancelamento) V(Cancelado) V(Rejeicao) V(EmitidoContingencia) \
    V(AguardandoCompraValePedagio) V(EventoInclusaoMotoristaEnviado)
NET_ENUM(StatusMDFe, CARGOSYSTEM_ENUM_StatusMDFe)

#define CARGOSYSTEM_ENUM_TipoAmbiente(V, W) \
    V(Nenhum) V(Producao) V(Homologacao)
NET_ENUM(TipoAmbiente, CARGOSYSTEM_ENUM_TipoAmbiente)

#define CARGOSYSTEM_ENUM_TipoAverbacaoCTe(V, W) \
    V(Autorizacao) V(Cancelamento)
NET_ENUM(TipoAverbacaoCTe, CARGOSYSTEM_ENUM_TipoAverbacaoCTe)

#define CARGOSYSTEM_ENUM_TipoCTE(V, W) \
    V(Todos) V(Normal) V(Complemento) V(Anulacao) V(Substituto)
NET_ENUM(TipoCTE, CARGOSYSTEM_ENUM_TipoCTE)

#define CARGOSYSTEM_ENUM_TipoCampoCCe(V, W) \
    V(Texto) V(Inteiro) V(Decimal) V(Selecao) V(Data)
NET_ENUM(TipoCampoCCe, CARGOSYSTEM_ENUM_TipoCampoCCe)

#define CARGOSYSTEM_ENUM_TipoCompraValePedagio(V, W) \
    V(Nenhum) V(Cartao) V(Tag) V(Cupom)
NET_ENUM(TipoCompraValePedagio, CARGOSYSTEM_ENUM_TipoCompraValePedagio)

#define CARGOSYSTEM_ENUM_TipoDocumentoAnulacao(V, W) \
    V(NFe) V(CTe) V(CTouNF)
NET_ENUM(TipoDocumentoAnulacao, CARGOSYSTEM_ENUM_TipoDocumentoAnulacao)

#define CARGOSYSTEM_ENUM_TipoDocumentoAverbacao(V, W) \
    V(Conhecimento) V(OrdemServico)
NET_ENUM(TipoDocumentoAverbacao, CARGOSYSTEM_ENUM_TipoDocumentoAverbacao)

#define CARGOSYSTEM_ENUM_TipoDocumentoCTe(V, W) \
    V(NFe) V(NF) V(Outros)
NET_ENUM(TipoDocumentoCTe, CARGOSYSTEM_ENUM_TipoDocumentoCTe)

#define CARGOSYSTEM_ENUM_TipoImpressao(V, W) \
    V(Retrato) V(Paisagem)
NET_ENUM(TipoImpressao, CARGOSYSTEM_ENUM_TipoImpressao)

#define CARGOSYSTEM_ENUM_TipoPagamento(V, W) \
    V(Pago) V(A_Pagar) V(Outros)
NET_ENUM(TipoPagamento, CARGOSYSTEM_ENUM_TipoPagamento)

#define CARGOSYSTEM_ENUM_TipoPessoa(V, W) \
    V(Fisica) V(Juridica)
NET_ENUM(TipoPessoa, CARGOSYSTEM_ENUM_TipoPessoa)

#define CARGOSYSTEM_ENUM_TipoPropostaFeeder(V, W) \
    V(Mercosul) V(Alianca) V(HSBR) V(Outros)
NET_ENUM(TipoPropostaFeeder, CARGOSYSTEM_ENUM_TipoPropostaFeeder)

#define CARGOSYSTEM_ENUM_TipoProprietarioVeiculo(V, W) \
    V(TACAgregado) V(TACIndependente) V(Outros)
NET_ENUM(TipoProprietarioVeiculo, CARGOSYSTEM_ENUM_TipoProprietarioVeiculo)

#define CARGOSYSTEM_ENUM_TipoRateioProdutos(V, W) \
    V(Nenhum) V(Peso) V(Valor)
NET_ENUM(TipoRateioProdutos, CARGOSYSTEM_ENUM_TipoRateioProdutos)

#define CARGOSYSTEM_ENUM_TipoSeguro(V, W) \
    V(Remetente) V(Expedidor) V(Recebedor) V(Destinatario) V(Emitente_CTE) \
    V(Tomador_Servico)
NET_ENUM(TipoSeguro, CARGOSYSTEM_ENUM_TipoSeguro)

#define CARGOSYSTEM_ENUM_TipoServico(V, W) \
    V(Normal) V(SubContratacao) V(Redespacho) V(RedIntermediario) V(ServVinculadoMultimodal) \
    V(TransporteDePessoas) V(TransporteDeValores) V(ExcessoDeBagagem)
NET_ENUM(TipoServico, CARGOSYSTEM_ENUM_TipoServico)

#define CARGOSYSTEM_ENUM_TipoTomador(V, W) \
    V(NaoInformado) V(Remetente) V(Expedidor) V(Recebedor) V(Destinatario) V(Intermediario) \
    V(Outros)
NET_ENUM(TipoTomador, CARGOSYSTEM_ENUM_TipoTomador)

// Travels as UnidadeMedida: the C++ name keeps it apart from the contract of that name.
#define CARGOSYSTEM_ENUM_UnidadeMedida2(V, W) \
    V(M3) V(KG) V(TON) V(UN) V(LT) V(MMBTU) V(M3_ST)
NET_ENUM(UnidadeMedida2, CARGOSYSTEM_ENUM_UnidadeMedida2)

// ---- Dominio.ObjetosDeValor.Enumerador

#define CARGOSYSTEM_ENUM_OrgaoEmissorRG(V, W) \
    V(Nenhum) V(SSP) V(CNH) V(MMA) V(DIC) V(POF) V(IFP) V(POM) V(IPF) V(SES) V(MAE) V(MEX) \
    V(SJS) V(SJ) V(SPTC) V(SECC) V(SEJUSP)
NET_ENUM(OrgaoEmissorRG, CARGOSYSTEM_ENUM_OrgaoEmissorRG)

}  // namespace cargosystem
