/*
 * Expands the description macro for each enumeration of the cargo system and lists the same
 * enumerations in a table with their namespace, XML name and services. RegisterServiceTypes reads
 * that table after the contracts and lists, skips the rows that do not carry the requested
 * service, and calls the function in each remaining row to get the description. The two halves
 * have to be kept in step: a description without a row is never registered from here, and a row
 * refers to its description through EnumOf, which selects NetEnumInfo by the enumeration type.
 */
#include "freight/cargosystem/Enumerations.h"

#include "freight/cargosystem/Catalogue.h"

namespace cargosystem {

// Each line pairs an enumeration with the CARGOSYSTEM_ENUM_ macro that carries its own name, and
// the pair must match. These lines say nothing about services or XML names, which belong to the
// table below. To add an enumeration, add a line here and a row there; the order of the lines
// follows the order of the rows, which makes a missing one easy to spot. UnidadeMedida2 keeps its
// C++ name here although its row gives a different XML name.
NET_ENUM_IMPL(AcondicionamentoCarga, CARGOSYSTEM_ENUM_AcondicionamentoCarga)
NET_ENUM_IMPL(ClassificacaoNFe, CARGOSYSTEM_ENUM_ClassificacaoNFe)
NET_ENUM_IMPL(DiaSemana, CARGOSYSTEM_ENUM_DiaSemana)
NET_ENUM_IMPL(DirecaoViagemMultimodal, CARGOSYSTEM_ENUM_DirecaoViagemMultimodal)
NET_ENUM_IMPL(Escolaridade, CARGOSYSTEM_ENUM_Escolaridade)
NET_ENUM_IMPL(EstadoCivil, CARGOSYSTEM_ENUM_EstadoCivil)
NET_ENUM_IMPL(FerroviaResponsavel, CARGOSYSTEM_ENUM_FerroviaResponsavel)
NET_ENUM_IMPL(FretePrepaid, CARGOSYSTEM_ENUM_FretePrepaid)
NET_ENUM_IMPL(IndicadorIE, CARGOSYSTEM_ENUM_IndicadorIE)
NET_ENUM_IMPL(IndicativoColetaEntrega, CARGOSYSTEM_ENUM_IndicativoColetaEntrega)
NET_ENUM_IMPL(InformacaoManuseio, CARGOSYSTEM_ENUM_InformacaoManuseio)
NET_ENUM_IMPL(ModalPropostaMultimodal, CARGOSYSTEM_ENUM_ModalPropostaMultimodal)
NET_ENUM_IMPL(ModalidadePagamentoFrete, CARGOSYSTEM_ENUM_ModalidadePagamentoFrete)
NET_ENUM_IMPL(ModeloNotaFiscal, CARGOSYSTEM_ENUM_ModeloNotaFiscal)
NET_ENUM_IMPL(ModoCompraValePedagioTarget, CARGOSYSTEM_ENUM_ModoCompraValePedagioTarget)
NET_ENUM_IMPL(PagamentoMaritimo, CARGOSYSTEM_ENUM_PagamentoMaritimo)
NET_ENUM_IMPL(ParametroRateioFormula, CARGOSYSTEM_ENUM_ParametroRateioFormula)
NET_ENUM_IMPL(RegimeTributario, CARGOSYSTEM_ENUM_RegimeTributario)
NET_ENUM_IMPL(ResponsavelSeguro, CARGOSYSTEM_ENUM_ResponsavelSeguro)
NET_ENUM_IMPL(RetornoSolicitacaoCancelamento, CARGOSYSTEM_ENUM_RetornoSolicitacaoCancelamento)
NET_ENUM_IMPL(SeguradoraAverbacao, CARGOSYSTEM_ENUM_SeguradoraAverbacao)
NET_ENUM_IMPL(SituacaoAlteracaoPedido, CARGOSYSTEM_ENUM_SituacaoAlteracaoPedido)
NET_ENUM_IMPL(SituacaoAverbacaoFechamento, CARGOSYSTEM_ENUM_SituacaoAverbacaoFechamento)
NET_ENUM_IMPL(SituacaoCTeSefaz, CARGOSYSTEM_ENUM_SituacaoCTeSefaz)
NET_ENUM_IMPL(SituacaoCancelamentoCarga, CARGOSYSTEM_ENUM_SituacaoCancelamentoCarga)
NET_ENUM_IMPL(SituacaoCanhoto, CARGOSYSTEM_ENUM_SituacaoCanhoto)
NET_ENUM_IMPL(SituacaoCarga, CARGOSYSTEM_ENUM_SituacaoCarga)
NET_ENUM_IMPL(SituacaoDigitalizacaoCanhoto, CARGOSYSTEM_ENUM_SituacaoDigitalizacaoCanhoto)
NET_ENUM_IMPL(SituacaoDocumento, CARGOSYSTEM_ENUM_SituacaoDocumento)
NET_ENUM_IMPL(SituacaoFatura, CARGOSYSTEM_ENUM_SituacaoFatura)
NET_ENUM_IMPL(SituacaoFilial, CARGOSYSTEM_ENUM_SituacaoFilial)
NET_ENUM_IMPL(SituacaoNFeSefaz, CARGOSYSTEM_ENUM_SituacaoNFeSefaz)
NET_ENUM_IMPL(SituacaoRetornoFreteRota, CARGOSYSTEM_ENUM_SituacaoRetornoFreteRota)
NET_ENUM_IMPL(SituacaoTrackingDocumentacao, CARGOSYSTEM_ENUM_SituacaoTrackingDocumentacao)
NET_ENUM_IMPL(StatusEXP, CARGOSYSTEM_ENUM_StatusEXP)
NET_ENUM_IMPL(StatusNfe, CARGOSYSTEM_ENUM_StatusNfe)
NET_ENUM_IMPL(StatusPedidoEmbarcador, CARGOSYSTEM_ENUM_StatusPedidoEmbarcador)
NET_ENUM_IMPL(StatusTitulo, CARGOSYSTEM_ENUM_StatusTitulo)
NET_ENUM_IMPL(TipoArea, CARGOSYSTEM_ENUM_TipoArea)
NET_ENUM_IMPL(TipoCalculoCargaFracionada, CARGOSYSTEM_ENUM_TipoCalculoCargaFracionada)
NET_ENUM_IMPL(TipoCancelamentoCarga, CARGOSYSTEM_ENUM_TipoCancelamentoCarga)
NET_ENUM_IMPL(TipoCanhoto, CARGOSYSTEM_ENUM_TipoCanhoto)
NET_ENUM_IMPL(TipoCarroceria, CARGOSYSTEM_ENUM_TipoCarroceria)
NET_ENUM_IMPL(TipoCobrancaMultimodal, CARGOSYSTEM_ENUM_TipoCobrancaMultimodal)
NET_ENUM_IMPL(TipoComercial, CARGOSYSTEM_ENUM_TipoComercial)
NET_ENUM_IMPL(TipoComponenteFrete, CARGOSYSTEM_ENUM_TipoComponenteFrete)
NET_ENUM_IMPL(TipoContaBanco, CARGOSYSTEM_ENUM_TipoContaBanco)
NET_ENUM_IMPL(TipoDocumentoRetorno, CARGOSYSTEM_ENUM_TipoDocumentoRetorno)
NET_ENUM_IMPL(TipoEmbarcacao, CARGOSYSTEM_ENUM_TipoEmbarcacao)
NET_ENUM_IMPL(TipoEmissaoCTeDocumentos, CARGOSYSTEM_ENUM_TipoEmissaoCTeDocumentos)
NET_ENUM_IMPL(TipoFavorecidoCIOT, CARGOSYSTEM_ENUM_TipoFavorecidoCIOT)
NET_ENUM_IMPL(TipoFilial, CARGOSYSTEM_ENUM_TipoFilial)
NET_ENUM_IMPL(TipoIMO, CARGOSYSTEM_ENUM_TipoIMO)
NET_ENUM_IMPL(TipoInclusaoPedagioBaseCalculoICMS, CARGOSYSTEM_ENUM_TipoInclusaoPedagioBaseCalculoICMS)
NET_ENUM_IMPL(TipoIntegracao, CARGOSYSTEM_ENUM_TipoIntegracao)
NET_ENUM_IMPL(TipoModal, CARGOSYSTEM_ENUM_TipoModal)
NET_ENUM_IMPL(TipoModalMDFe, CARGOSYSTEM_ENUM_TipoModalMDFe)
NET_ENUM_IMPL(TipoModeloVeicularCarga, CARGOSYSTEM_ENUM_TipoModeloVeicularCarga)
NET_ENUM_IMPL(TipoMotorista, CARGOSYSTEM_ENUM_TipoMotorista)
NET_ENUM_IMPL(TipoNotaFiscalIntegrada, CARGOSYSTEM_ENUM_TipoNotaFiscalIntegrada)
NET_ENUM_IMPL(TipoOperacaoNotaFiscal, CARGOSYSTEM_ENUM_TipoOperacaoNotaFiscal)
NET_ENUM_IMPL(TipoOutroDocumento, CARGOSYSTEM_ENUM_TipoOutroDocumento)
NET_ENUM_IMPL(TipoPagamentoCIOT, CARGOSYSTEM_ENUM_TipoPagamentoCIOT)
NET_ENUM_IMPL(TipoParentesco, CARGOSYSTEM_ENUM_TipoParentesco)
NET_ENUM_IMPL(TipoPedido, CARGOSYSTEM_ENUM_TipoPedido)
NET_ENUM_IMPL(TipoProbe, CARGOSYSTEM_ENUM_TipoProbe)
NET_ENUM_IMPL(TipoPropostaMultimodal, CARGOSYSTEM_ENUM_TipoPropostaMultimodal)
NET_ENUM_IMPL(TipoPropriedadeContainer, CARGOSYSTEM_ENUM_TipoPropriedadeContainer)
NET_ENUM_IMPL(TipoPropriedadeVeiculo, CARGOSYSTEM_ENUM_TipoPropriedadeVeiculo)
NET_ENUM_IMPL(TipoRodado, CARGOSYSTEM_ENUM_TipoRodado)
NET_ENUM_IMPL(TipoServicoCarga, CARGOSYSTEM_ENUM_TipoServicoCarga)
NET_ENUM_IMPL(TipoServicoMultimodal, CARGOSYSTEM_ENUM_TipoServicoMultimodal)
NET_ENUM_IMPL(TipoTipoSubareaCliente, CARGOSYSTEM_ENUM_TipoTipoSubareaCliente)
NET_ENUM_IMPL(TipoTrackingDocumentacao, CARGOSYSTEM_ENUM_TipoTrackingDocumentacao)
NET_ENUM_IMPL(TipoTrafego, CARGOSYSTEM_ENUM_TipoTrafego)
NET_ENUM_IMPL(TipoUltimoPontoRoteirizacao, CARGOSYSTEM_ENUM_TipoUltimoPontoRoteirizacao)
NET_ENUM_IMPL(TipoVeiculo, CARGOSYSTEM_ENUM_TipoVeiculo)
NET_ENUM_IMPL(UnidadeDeMedidaCTeAereo, CARGOSYSTEM_ENUM_UnidadeDeMedidaCTeAereo)
NET_ENUM_IMPL(UsoMaterial, CARGOSYSTEM_ENUM_UsoMaterial)
NET_ENUM_IMPL(Vazio, CARGOSYSTEM_ENUM_Vazio)
NET_ENUM_IMPL(FormaAverbacaoCTE, CARGOSYSTEM_ENUM_FormaAverbacaoCTE)
NET_ENUM_IMPL(IntegradoraAverbacao, CARGOSYSTEM_ENUM_IntegradoraAverbacao)
NET_ENUM_IMPL(OpcaoSimNao, CARGOSYSTEM_ENUM_OpcaoSimNao)
NET_ENUM_IMPL(StatusAverbacaoCTe, CARGOSYSTEM_ENUM_StatusAverbacaoCTe)
NET_ENUM_IMPL(StatusCCe, CARGOSYSTEM_ENUM_StatusCCe)
NET_ENUM_IMPL(StatusMDFe, CARGOSYSTEM_ENUM_StatusMDFe)
NET_ENUM_IMPL(TipoAmbiente, CARGOSYSTEM_ENUM_TipoAmbiente)
NET_ENUM_IMPL(TipoAverbacaoCTe, CARGOSYSTEM_ENUM_TipoAverbacaoCTe)
NET_ENUM_IMPL(TipoCTE, CARGOSYSTEM_ENUM_TipoCTE)
NET_ENUM_IMPL(TipoCampoCCe, CARGOSYSTEM_ENUM_TipoCampoCCe)
NET_ENUM_IMPL(TipoCompraValePedagio, CARGOSYSTEM_ENUM_TipoCompraValePedagio)
NET_ENUM_IMPL(TipoDocumentoAnulacao, CARGOSYSTEM_ENUM_TipoDocumentoAnulacao)
NET_ENUM_IMPL(TipoDocumentoAverbacao, CARGOSYSTEM_ENUM_TipoDocumentoAverbacao)
NET_ENUM_IMPL(TipoDocumentoCTe, CARGOSYSTEM_ENUM_TipoDocumentoCTe)
NET_ENUM_IMPL(TipoImpressao, CARGOSYSTEM_ENUM_TipoImpressao)
NET_ENUM_IMPL(TipoPagamento, CARGOSYSTEM_ENUM_TipoPagamento)
NET_ENUM_IMPL(TipoPessoa, CARGOSYSTEM_ENUM_TipoPessoa)
NET_ENUM_IMPL(TipoPropostaFeeder, CARGOSYSTEM_ENUM_TipoPropostaFeeder)
NET_ENUM_IMPL(TipoProprietarioVeiculo, CARGOSYSTEM_ENUM_TipoProprietarioVeiculo)
NET_ENUM_IMPL(TipoRateioProdutos, CARGOSYSTEM_ENUM_TipoRateioProdutos)
NET_ENUM_IMPL(TipoSeguro, CARGOSYSTEM_ENUM_TipoSeguro)
NET_ENUM_IMPL(TipoServico, CARGOSYSTEM_ENUM_TipoServico)
NET_ENUM_IMPL(TipoTomador, CARGOSYSTEM_ENUM_TipoTomador)
NET_ENUM_IMPL(UnidadeMedida2, CARGOSYSTEM_ENUM_UnidadeMedida2)
NET_ENUM_IMPL(OrgaoEmissorRG, CARGOSYSTEM_ENUM_OrgaoEmissorRG)

const std::vector<TypeEntry>& EnumerationCatalogue() {
    // A row holds the address of an EnumOf function, not a description, so building the table asks
    // for no descriptions. The namespace is a CLR name that ns::Of expands, and it must not be
    // null. Most rows use one of two namespaces, while OrgaoEmissorRG has its own, ending in
    // "Enumerador". The XML name repeats the C++ name except for UnidadeMedida2, which goes out as
    // "UnidadeMedida". The last column combines service bits: ServiceNFe | ServiceMDFe is 2 | 8 =
    // 10, so TipoCompraValePedagio is registered for those two services and skipped for
    // ServiceLoads and ServiceCTe.
    static const std::vector<TypeEntry> entries{
        {&EnumOf<AcondicionamentoCarga>, "Dominio.ObjetosDeValor.Embarcador.Enumeradores", "AcondicionamentoCarga", ServiceLoads},
        {&EnumOf<ClassificacaoNFe>, "Dominio.ObjetosDeValor.Embarcador.Enumeradores", "ClassificacaoNFe", ServiceLoads | ServiceNFe},
        {&EnumOf<DiaSemana>, "Dominio.ObjetosDeValor.Embarcador.Enumeradores", "DiaSemana", ServiceLoads},
        {&EnumOf<DirecaoViagemMultimodal>, "Dominio.ObjetosDeValor.Embarcador.Enumeradores", "DirecaoViagemMultimodal", ServiceLoads | ServiceNFe | ServiceCTe | ServiceMDFe},
        {&EnumOf<Escolaridade>, "Dominio.ObjetosDeValor.Embarcador.Enumeradores", "Escolaridade", ServiceLoads | ServiceNFe | ServiceCTe | ServiceMDFe},
        {&EnumOf<EstadoCivil>, "Dominio.ObjetosDeValor.Embarcador.Enumeradores", "EstadoCivil", ServiceLoads | ServiceNFe | ServiceCTe | ServiceMDFe},
        {&EnumOf<FerroviaResponsavel>, "Dominio.ObjetosDeValor.Embarcador.Enumeradores", "FerroviaResponsavel", ServiceLoads | ServiceCTe},
        {&EnumOf<FretePrepaid>, "Dominio.ObjetosDeValor.Embarcador.Enumeradores", "FretePrepaid", ServiceLoads},
        {&EnumOf<IndicadorIE>, "Dominio.ObjetosDeValor.Embarcador.Enumeradores", "IndicadorIE", ServiceLoads | ServiceNFe | ServiceCTe | ServiceMDFe},
        {&EnumOf<IndicativoColetaEntrega>, "Dominio.ObjetosDeValor.Embarcador.Enumeradores", "IndicativoColetaEntrega", ServiceLoads},
        {&EnumOf<InformacaoManuseio>, "Dominio.ObjetosDeValor.Embarcador.Enumeradores", "InformacaoManuseio", ServiceLoads | ServiceCTe},
        {&EnumOf<ModalPropostaMultimodal>, "Dominio.ObjetosDeValor.Embarcador.Enumeradores", "ModalPropostaMultimodal", ServiceLoads | ServiceNFe | ServiceCTe | ServiceMDFe},
        {&EnumOf<ModalidadePagamentoFrete>, "Dominio.ObjetosDeValor.Embarcador.Enumeradores", "ModalidadePagamentoFrete", ServiceLoads | ServiceNFe},
        {&EnumOf<ModeloNotaFiscal>, "Dominio.ObjetosDeValor.Embarcador.Enumeradores", "ModeloNotaFiscal", ServiceLoads | ServiceCTe},
        {&EnumOf<ModoCompraValePedagioTarget>, "Dominio.ObjetosDeValor.Embarcador.Enumeradores", "ModoCompraValePedagioTarget", ServiceLoads | ServiceNFe | ServiceCTe | ServiceMDFe},
        {&EnumOf<PagamentoMaritimo>, "Dominio.ObjetosDeValor.Embarcador.Enumeradores", "PagamentoMaritimo", ServiceLoads},
        {&EnumOf<ParametroRateioFormula>, "Dominio.ObjetosDeValor.Embarcador.Enumeradores", "ParametroRateioFormula", ServiceLoads | ServiceNFe | ServiceCTe | ServiceMDFe},
        {&EnumOf<RegimeTributario>, "Dominio.ObjetosDeValor.Embarcador.Enumeradores", "RegimeTributario", ServiceLoads | ServiceNFe | ServiceCTe | ServiceMDFe},
        {&EnumOf<ResponsavelSeguro>, "Dominio.ObjetosDeValor.Embarcador.Enumeradores", "ResponsavelSeguro", ServiceCTe},
        {&EnumOf<RetornoSolicitacaoCancelamento>, "Dominio.ObjetosDeValor.Embarcador.Enumeradores", "RetornoSolicitacaoCancelamento", ServiceLoads | ServiceNFe},
        {&EnumOf<SeguradoraAverbacao>, "Dominio.ObjetosDeValor.Embarcador.Enumeradores", "SeguradoraAverbacao", ServiceCTe},
        {&EnumOf<SituacaoAlteracaoPedido>, "Dominio.ObjetosDeValor.Embarcador.Enumeradores", "SituacaoAlteracaoPedido", ServiceLoads},
        {&EnumOf<SituacaoAverbacaoFechamento>, "Dominio.ObjetosDeValor.Embarcador.Enumeradores", "SituacaoAverbacaoFechamento", ServiceCTe},
        {&EnumOf<SituacaoCTeSefaz>, "Dominio.ObjetosDeValor.Embarcador.Enumeradores", "SituacaoCTeSefaz", ServiceLoads | ServiceCTe},
        {&EnumOf<SituacaoCancelamentoCarga>, "Dominio.ObjetosDeValor.Embarcador.Enumeradores", "SituacaoCancelamentoCarga", ServiceLoads},
        {&EnumOf<SituacaoCanhoto>, "Dominio.ObjetosDeValor.Embarcador.Enumeradores", "SituacaoCanhoto", ServiceLoads | ServiceNFe},
        {&EnumOf<SituacaoCarga>, "Dominio.ObjetosDeValor.Embarcador.Enumeradores", "SituacaoCarga", ServiceLoads},
        {&EnumOf<SituacaoDigitalizacaoCanhoto>, "Dominio.ObjetosDeValor.Embarcador.Enumeradores", "SituacaoDigitalizacaoCanhoto", ServiceLoads | ServiceNFe},
        {&EnumOf<SituacaoDocumento>, "Dominio.ObjetosDeValor.Embarcador.Enumeradores", "SituacaoDocumento", ServiceCTe},
        {&EnumOf<SituacaoFatura>, "Dominio.ObjetosDeValor.Embarcador.Enumeradores", "SituacaoFatura", ServiceCTe},
        {&EnumOf<SituacaoFilial>, "Dominio.ObjetosDeValor.Embarcador.Enumeradores", "SituacaoFilial", ServiceLoads | ServiceNFe},
        {&EnumOf<SituacaoNFeSefaz>, "Dominio.ObjetosDeValor.Embarcador.Enumeradores", "SituacaoNFeSefaz", ServiceLoads | ServiceNFe},
        {&EnumOf<SituacaoRetornoFreteRota>, "Dominio.ObjetosDeValor.Embarcador.Enumeradores", "SituacaoRetornoFreteRota", ServiceLoads},
        {&EnumOf<SituacaoTrackingDocumentacao>, "Dominio.ObjetosDeValor.Embarcador.Enumeradores", "SituacaoTrackingDocumentacao", ServiceLoads},
        {&EnumOf<StatusEXP>, "Dominio.ObjetosDeValor.Embarcador.Enumeradores", "StatusEXP", ServiceLoads},
        {&EnumOf<StatusNfe>, "Dominio.ObjetosDeValor.Embarcador.Enumeradores", "StatusNfe", ServiceNFe},
        {&EnumOf<StatusPedidoEmbarcador>, "Dominio.ObjetosDeValor.Embarcador.Enumeradores", "StatusPedidoEmbarcador", ServiceLoads},
        {&EnumOf<StatusTitulo>, "Dominio.ObjetosDeValor.Embarcador.Enumeradores", "StatusTitulo", ServiceCTe},
        {&EnumOf<TipoArea>, "Dominio.ObjetosDeValor.Embarcador.Enumeradores", "TipoArea", ServiceLoads},
        {&EnumOf<TipoCalculoCargaFracionada>, "Dominio.ObjetosDeValor.Embarcador.Enumeradores", "TipoCalculoCargaFracionada", ServiceLoads},
        {&EnumOf<TipoCancelamentoCarga>, "Dominio.ObjetosDeValor.Embarcador.Enumeradores", "TipoCancelamentoCarga", ServiceLoads},
        {&EnumOf<TipoCanhoto>, "Dominio.ObjetosDeValor.Embarcador.Enumeradores", "TipoCanhoto", ServiceLoads | ServiceNFe},
        {&EnumOf<TipoCarroceria>, "Dominio.ObjetosDeValor.Embarcador.Enumeradores", "TipoCarroceria", ServiceLoads | ServiceNFe | ServiceCTe | ServiceMDFe},
        {&EnumOf<TipoCobrancaMultimodal>, "Dominio.ObjetosDeValor.Embarcador.Enumeradores", "TipoCobrancaMultimodal", ServiceLoads | ServiceNFe | ServiceCTe | ServiceMDFe},
        {&EnumOf<TipoComercial>, "Dominio.ObjetosDeValor.Embarcador.Enumeradores", "TipoComercial", ServiceLoads},
        {&EnumOf<TipoComponenteFrete>, "Dominio.ObjetosDeValor.Embarcador.Enumeradores", "TipoComponenteFrete", ServiceLoads | ServiceNFe | ServiceCTe},
        {&EnumOf<TipoContaBanco>, "Dominio.ObjetosDeValor.Embarcador.Enumeradores", "TipoContaBanco", ServiceLoads | ServiceNFe | ServiceCTe | ServiceMDFe},
        {&EnumOf<TipoDocumentoRetorno>, "Dominio.ObjetosDeValor.Embarcador.Enumeradores", "TipoDocumentoRetorno", ServiceCTe | ServiceMDFe},
        {&EnumOf<TipoEmbarcacao>, "Dominio.ObjetosDeValor.Embarcador.Enumeradores", "TipoEmbarcacao", ServiceLoads | ServiceNFe | ServiceCTe | ServiceMDFe},
        {&EnumOf<TipoEmissaoCTeDocumentos>, "Dominio.ObjetosDeValor.Embarcador.Enumeradores", "TipoEmissaoCTeDocumentos", ServiceLoads | ServiceNFe | ServiceCTe | ServiceMDFe},
        {&EnumOf<TipoFavorecidoCIOT>, "Dominio.ObjetosDeValor.Embarcador.Enumeradores", "TipoFavorecidoCIOT", ServiceLoads | ServiceNFe | ServiceCTe | ServiceMDFe},
        {&EnumOf<TipoFilial>, "Dominio.ObjetosDeValor.Embarcador.Enumeradores", "TipoFilial", ServiceLoads | ServiceNFe},
        {&EnumOf<TipoIMO>, "Dominio.ObjetosDeValor.Embarcador.Enumeradores", "TipoIMO", ServiceLoads},
        {&EnumOf<TipoInclusaoPedagioBaseCalculoICMS>, "Dominio.ObjetosDeValor.Embarcador.Enumeradores", "TipoInclusaoPedagioBaseCalculoICMS", ServiceLoads | ServiceNFe | ServiceMDFe},
        {&EnumOf<TipoIntegracao>, "Dominio.ObjetosDeValor.Embarcador.Enumeradores", "TipoIntegracao", ServiceLoads},
        {&EnumOf<TipoModal>, "Dominio.ObjetosDeValor.Embarcador.Enumeradores", "TipoModal", ServiceLoads | ServiceCTe},
        {&EnumOf<TipoModalMDFe>, "Dominio.ObjetosDeValor.Embarcador.Enumeradores", "TipoModalMDFe", ServiceMDFe},
        {&EnumOf<TipoModeloVeicularCarga>, "Dominio.ObjetosDeValor.Embarcador.Enumeradores", "TipoModeloVeicularCarga", ServiceLoads | ServiceNFe | ServiceCTe | ServiceMDFe},
        {&EnumOf<TipoMotorista>, "Dominio.ObjetosDeValor.Embarcador.Enumeradores", "TipoMotorista", ServiceLoads | ServiceNFe | ServiceCTe | ServiceMDFe},
        {&EnumOf<TipoNotaFiscalIntegrada>, "Dominio.ObjetosDeValor.Embarcador.Enumeradores", "TipoNotaFiscalIntegrada", ServiceNFe},
        {&EnumOf<TipoOperacaoNotaFiscal>, "Dominio.ObjetosDeValor.Embarcador.Enumeradores", "TipoOperacaoNotaFiscal", ServiceLoads | ServiceNFe},
        {&EnumOf<TipoOutroDocumento>, "Dominio.ObjetosDeValor.Embarcador.Enumeradores", "TipoOutroDocumento", ServiceLoads | ServiceCTe},
        {&EnumOf<TipoPagamentoCIOT>, "Dominio.ObjetosDeValor.Embarcador.Enumeradores", "TipoPagamentoCIOT", ServiceLoads | ServiceNFe | ServiceCTe | ServiceMDFe},
        {&EnumOf<TipoParentesco>, "Dominio.ObjetosDeValor.Embarcador.Enumeradores", "TipoParentesco", ServiceLoads | ServiceNFe | ServiceCTe | ServiceMDFe},
        {&EnumOf<TipoPedido>, "Dominio.ObjetosDeValor.Embarcador.Enumeradores", "TipoPedido", ServiceLoads},
        {&EnumOf<TipoProbe>, "Dominio.ObjetosDeValor.Embarcador.Enumeradores", "TipoProbe", ServiceLoads},
        {&EnumOf<TipoPropostaMultimodal>, "Dominio.ObjetosDeValor.Embarcador.Enumeradores", "TipoPropostaMultimodal", ServiceLoads | ServiceNFe | ServiceCTe | ServiceMDFe},
        {&EnumOf<TipoPropriedadeContainer>, "Dominio.ObjetosDeValor.Embarcador.Enumeradores", "TipoPropriedadeContainer", ServiceLoads | ServiceNFe | ServiceCTe},
        {&EnumOf<TipoPropriedadeVeiculo>, "Dominio.ObjetosDeValor.Embarcador.Enumeradores", "TipoPropriedadeVeiculo", ServiceLoads | ServiceNFe | ServiceCTe | ServiceMDFe},
        {&EnumOf<TipoRodado>, "Dominio.ObjetosDeValor.Embarcador.Enumeradores", "TipoRodado", ServiceLoads | ServiceNFe | ServiceCTe | ServiceMDFe},
        {&EnumOf<TipoServicoCarga>, "Dominio.ObjetosDeValor.Embarcador.Enumeradores", "TipoServicoCarga", ServiceLoads | ServiceNFe},
        {&EnumOf<TipoServicoMultimodal>, "Dominio.ObjetosDeValor.Embarcador.Enumeradores", "TipoServicoMultimodal", ServiceLoads | ServiceNFe | ServiceCTe | ServiceMDFe},
        {&EnumOf<TipoTipoSubareaCliente>, "Dominio.ObjetosDeValor.Embarcador.Enumeradores", "TipoTipoSubareaCliente", ServiceLoads},
        {&EnumOf<TipoTrackingDocumentacao>, "Dominio.ObjetosDeValor.Embarcador.Enumeradores", "TipoTrackingDocumentacao", ServiceLoads},
        {&EnumOf<TipoTrafego>, "Dominio.ObjetosDeValor.Embarcador.Enumeradores", "TipoTrafego", ServiceLoads | ServiceCTe},
        {&EnumOf<TipoUltimoPontoRoteirizacao>, "Dominio.ObjetosDeValor.Embarcador.Enumeradores", "TipoUltimoPontoRoteirizacao", ServiceLoads},
        {&EnumOf<TipoVeiculo>, "Dominio.ObjetosDeValor.Embarcador.Enumeradores", "TipoVeiculo", ServiceLoads | ServiceNFe | ServiceCTe | ServiceMDFe},
        {&EnumOf<UnidadeDeMedidaCTeAereo>, "Dominio.ObjetosDeValor.Embarcador.Enumeradores", "UnidadeDeMedidaCTeAereo", ServiceLoads | ServiceCTe},
        {&EnumOf<UsoMaterial>, "Dominio.ObjetosDeValor.Embarcador.Enumeradores", "UsoMaterial", ServiceLoads | ServiceNFe},
        {&EnumOf<Vazio>, "Dominio.ObjetosDeValor.Embarcador.Enumeradores", "Vazio", ServiceLoads},
        {&EnumOf<FormaAverbacaoCTE>, "Dominio.Enumeradores", "FormaAverbacaoCTE", ServiceLoads | ServiceNFe | ServiceCTe},
        {&EnumOf<IntegradoraAverbacao>, "Dominio.Enumeradores", "IntegradoraAverbacao", ServiceCTe},
        {&EnumOf<OpcaoSimNao>, "Dominio.Enumeradores", "OpcaoSimNao", ServiceLoads | ServiceCTe},
        {&EnumOf<StatusAverbacaoCTe>, "Dominio.Enumeradores", "StatusAverbacaoCTe", ServiceLoads | ServiceCTe},
        {&EnumOf<StatusCCe>, "Dominio.Enumeradores", "StatusCCe", ServiceCTe},
        {&EnumOf<StatusMDFe>, "Dominio.Enumeradores", "StatusMDFe", ServiceLoads | ServiceCTe | ServiceMDFe},
        {&EnumOf<TipoAmbiente>, "Dominio.Enumeradores", "TipoAmbiente", ServiceLoads | ServiceCTe},
        {&EnumOf<TipoAverbacaoCTe>, "Dominio.Enumeradores", "TipoAverbacaoCTe", ServiceLoads | ServiceCTe},
        {&EnumOf<TipoCTE>, "Dominio.Enumeradores", "TipoCTE", ServiceLoads | ServiceCTe},
        {&EnumOf<TipoCampoCCe>, "Dominio.Enumeradores", "TipoCampoCCe", ServiceCTe},
        {&EnumOf<TipoCompraValePedagio>, "Dominio.Enumeradores", "TipoCompraValePedagio", ServiceNFe | ServiceMDFe},
        {&EnumOf<TipoDocumentoAnulacao>, "Dominio.Enumeradores", "TipoDocumentoAnulacao", ServiceLoads | ServiceCTe},
        {&EnumOf<TipoDocumentoAverbacao>, "Dominio.Enumeradores", "TipoDocumentoAverbacao", ServiceLoads | ServiceNFe},
        {&EnumOf<TipoDocumentoCTe>, "Dominio.Enumeradores", "TipoDocumentoCTe", ServiceLoads | ServiceCTe},
        {&EnumOf<TipoImpressao>, "Dominio.Enumeradores", "TipoImpressao", ServiceLoads | ServiceCTe},
        {&EnumOf<TipoPagamento>, "Dominio.Enumeradores", "TipoPagamento", ServiceLoads | ServiceNFe | ServiceCTe},
        {&EnumOf<TipoPessoa>, "Dominio.Enumeradores", "TipoPessoa", ServiceLoads | ServiceNFe | ServiceCTe | ServiceMDFe},
        {&EnumOf<TipoPropostaFeeder>, "Dominio.Enumeradores", "TipoPropostaFeeder", ServiceLoads | ServiceNFe | ServiceCTe},
        {&EnumOf<TipoProprietarioVeiculo>, "Dominio.Enumeradores", "TipoProprietarioVeiculo", ServiceLoads | ServiceNFe | ServiceCTe | ServiceMDFe},
        {&EnumOf<TipoRateioProdutos>, "Dominio.Enumeradores", "TipoRateioProdutos", ServiceLoads},
        {&EnumOf<TipoSeguro>, "Dominio.Enumeradores", "TipoSeguro", ServiceLoads | ServiceCTe},
        {&EnumOf<TipoServico>, "Dominio.Enumeradores", "TipoServico", ServiceLoads | ServiceCTe},
        {&EnumOf<TipoTomador>, "Dominio.Enumeradores", "TipoTomador", ServiceLoads | ServiceNFe | ServiceCTe},
        {&EnumOf<UnidadeMedida2>, "Dominio.Enumeradores", "UnidadeMedida", ServiceLoads | ServiceNFe | ServiceCTe | ServiceMDFe},
        {&EnumOf<OrgaoEmissorRG>, "Dominio.ObjetosDeValor.Enumerador", "OrgaoEmissorRG", ServiceLoads | ServiceNFe | ServiceCTe | ServiceMDFe},
    };
    // The table is built on the first call, which the language makes safe across threads, and the
    // same object is returned from then on. Callers may therefore keep the reference until static
    // objects are destroyed at exit, and since it is const they cannot add rows at run time.
    return entries;
}

}  // namespace cargosystem
