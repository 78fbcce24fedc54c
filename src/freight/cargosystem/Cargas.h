/*
 * Declares the contract through which the program calls the remote loads service, together with
 * the functions that hand out a client and register its types. A caller gets a shared ICargas from
 * GetICargas, passes request objects or plain values to an operation, and receives a unique_ptr to
 * an envelope holding the answer. The class declares no data members, so state such as the
 * connection belongs to whatever implements it. Default arguments of GetICargas fill from the
 * right, so a caller with its own HTTP object must also spell out the first two.
 */
#pragma once
// The cargo system's loads service ICargas: its operations, its factory
// and its registration. Every operation returns its result envelope, which
// the caller owns; transport failures and SOAP faults raise.
#include <memory>
#include <string>

#include "freight/cargosystem/Conventions.h"
#include "freight/cargosystem/ContractsFwd.h"
#include "freight/cargosystem/Enumerations.h"
#include "net/SOAPHTTPClient.h"

namespace cargosystem {

// Abstract class: apart from the destructor and InterfaceInfo, every member is pure virtual.
// Adding an operation or changing a signature therefore leaves an implementing class abstract
// until it overrides the new form, and code that calls through this class must be rebuilt because
// the virtual table changes. Object arguments come as pointers to const, so an implementer cannot
// alter them through the parameter, and the types allow null without saying what it means.
class ICargas {
public:
    // Virtual so that deleting an implementation through an ICargas pointer runs the derived
    // destructor as well; without it, such a delete would be undefined behaviour.
    virtual ~ICargas() = default;
    // Static, so the interface's description can be read before any client exists. It comes back
    // by const reference, so the caller neither owns nor frees it.
    static const net::InterfaceTypeInfo& InterfaceInfo();

    // Takes Carregamento2, a different type from the Carregamento that GerarCarregamento accepts;
    // an object built for one cannot be passed to the other.
    virtual std::unique_ptr<RetornoOfArrayOfProtocolosVQbIXuKl> GerarEncaixeRetira(const Carregamento2* carregamentoIntegracao) = 0;
    // The list is passed by const reference, so there is always a list object and having nothing
    // to send is expressed as an empty list, not as null.
    virtual std::unique_ptr<RetornoOfboolean> AtualizarPLPeObejtoPostalCorreios(const net::List<net::Owned<PostagemCorreios>>& postagensCorreios) = 0;
    // Returning without an exception shows only that the exchange took place. The answer itself is
    // inside the envelope, so a caller that drops the returned pointer destroys the answer with
    // it.
    virtual std::unique_ptr<RetornoOfboolean> RecebimentoBooking(const Booking* booking) = 0;
    virtual std::unique_ptr<RetornoOfboolean> SolicitarPreCalculoCarga(const CargaPreCalculoFrete* cargaIntegracaoPreCalculo) = 0;
    virtual std::unique_ptr<RetornoOfboolean> InformarRotaCarga(const CargaRotaFrete* rotaFrete) = 0;
    virtual std::unique_ptr<RetornoOfboolean> IntegrarValePedagioCarga(const ValePedagio* integracaoValePedagio) = 0;
    virtual std::unique_ptr<RetornoOfboolean> InformarDadosTransporteCarga(const DadosTransporte* dadosTransporte) = 0;
    virtual std::unique_ptr<RetornoOfboolean> InformarEmbarqueContainer(const EmbarqueContainer* embarqueContainer) = 0;
    virtual std::unique_ptr<RetornoOfint> GerarCarregamento(const Carregamento* carregamento) = 0;
    virtual std::unique_ptr<RetornoOfboolean> AjustarDatasPedido(const AjusteDatasPedido* ajusteDatasPedido) = 0;
    virtual std::unique_ptr<RetornoOfboolean> CallbackIntegracaoBooking(const RetornoBooking* retornoBooking) = 0;
    virtual std::unique_ptr<RetornoOfint> SalvarDocumentoTransporte(const DocumentoTransporte* documentoTransporte) = 0;
    virtual std::unique_ptr<RetornoOfint> AdicionarCargaCompleta(const CargaIntegracaoCompleta* cargaIntegracaoCompleta) = 0;
    virtual std::unique_ptr<RetornoOfboolean> EnviarCancelamentoCarga(const EnvioCancelamentoCarga* envioCancelamentoCarga) = 0;
    virtual std::unique_ptr<RetornoOfboolean> EnviarCargaDocumentos(const CargaDocumentos* cargaDocumentos) = 0;
    virtual std::unique_ptr<RetornoOfboolean> ConfirmarFrete(const Protocolos* protocolo) = 0;
    // The percentage is a whole number: passing 33.7 would be converted to 33 without an error. It
    // sits next to protocolo with the same type, so swapping the two still compiles and would
    // report a percentage against the wrong load.
    virtual std::unique_ptr<RetornoOfboolean> InformarSeparacaoMercadoria(int32_t protocolo, int32_t percentualSeparacao, bool separacaoMercadoriaConfirmada) = 0;
    virtual std::unique_ptr<RetornoOfboolean> SalvarNavioViagemDirecao(const Viagem* viagem) = 0;
    virtual std::unique_ptr<RetornoOfboolean> AlterarQuantidadeContainerBooking(int32_t novaQuantidade, const std::string& numeroBooking) = 0;
    // Takes no arguments, so the carrier cannot be chosen through the parameters of the call. The
    // same holds for BuscarCargasCanceladasPorTransportador and BuscarCargaPedidoDestinado.
    virtual std::unique_ptr<RetornoOfArrayOfCargaVQbIXuKl> BuscarCargasPorTransportador() = 0;
    // A separate name and not an overload; it returns the same envelope type as
    // BuscarCargasPorTransportador, so code that reads one result can read the other.
    virtual std::unique_ptr<RetornoOfArrayOfCargaVQbIXuKl> BuscarCargasPorTransportadorV2(bool naoRetornarCargasComplementares) = 0;
    virtual std::unique_ptr<RetornoOfstring> ConfirmarIntegracaoCargaTransportador(int32_t protocolo) = 0;
    virtual std::unique_ptr<RetornoOfboolean> EncerrarCarga(int32_t protocoloIntegracaoCarga, const std::string& ObservacaoEncerramento) = 0;
    // The paged queries take inicio first and limite second, both int32_t. A call with (100, 50)
    // asks for start 100 and limit 50; written as (50, 100) it compiles just as well and asks for
    // another slice. A caller wanting the whole set has to repeat the call with a new start.
    virtual std::unique_ptr<RetornoOfPaginacaoOfTipoOperacaoYCIsJlsP51p1vPsU> BuscaTiposDeOperacao(int32_t inicio, int32_t limite) = 0;
    virtual std::unique_ptr<RetornoOfPaginacaoOfModeloVeicularYCIsJlsP51p1vPsU> BuscarModelosVeiculares(int32_t inicio, int32_t limite) = 0;
    virtual std::unique_ptr<RetornoOfPaginacaoOfTipoCargaEmbarcadorYCIsJlsP51p1vPsU> BuscarTiposDeCargaEmbarcador(int32_t inicio, int32_t limite) = 0;
    virtual std::unique_ptr<RetornoOfProtocolosVQbIXuKl> ConsultarCargaAtivaPorNumero(const std::string& numeroCarga) = 0;
    // Load and order are identified here by two adjacent integers, load first, where
    // AtualizarCarga takes a Protocolos object. Swapping them is not caught by the compiler.
    virtual std::unique_ptr<RetornoOfboolean> AtualizarPedido(const CargaIntegracao* dadosIntegracao, int32_t protocoloCarga, int32_t protocoloPedido) = 0;
    // Answers with a protocols envelope, as AdicionarPedido does, while AdicionarCargaCompleta
    // answers with an integer one, so result handling cannot be shared between the two ways of
    // adding a load.
    virtual std::unique_ptr<RetornoOfProtocolosVQbIXuKl> AdicionarCarga(const CargaIntegracao* cargaIntegracao) = 0;
    virtual std::unique_ptr<RetornoOfint> AdicionarAgrupamentoDeCargas(const Agrupador* Agrupador) = 0;
    virtual std::unique_ptr<RetornoOfint> AgruparCargas(const net::List<int32_t>& ProtocoloCargas) = 0;
    virtual std::unique_ptr<RetornoOfboolean> AtualizarCarga(const CargaIntegracao* cargaIntegracao, const Protocolos* protocolo) = 0;
    virtual std::unique_ptr<RetornoOfboolean> AtualizarValorFrete(const Protocolos* protocolo, const FreteValor* valorFrete) = 0;
    virtual std::unique_ptr<RetornoOfboolean> AtualizarStatusPreCarga(const Protocolos* protocolo, const net::List<net::Owned<AtualizacaoStatusEtapa>>& etapas) = 0;
    virtual std::unique_ptr<RetornoOfboolean> AtualizarRolagemCarga(const CargaAtualizacaoRolagem* cargaAtualizacaoRolagem, const Protocolos* protocolo) = 0;
    virtual std::unique_ptr<RetornoOfArrayOfCargaIntegracaoVQbIXuKl> BuscarCarga(const Protocolos* protocolo) = 0;
    virtual std::unique_ptr<RetornoOfArrayOfCargaAgrupadaAguardandoIntegracaoVQbIXuKl> BuscarCargasAgrupadasAguardandoIntegracao() = 0;
    // Confirms a whole list in one call, unlike ConfirmarIntegracaoCarregamento, which takes a
    // single protocol and so needs ten calls for ten entries.
    virtual std::unique_ptr<RetornoOfboolean> ConfirmarIntegracaoCargasAgrupadas(const net::List<int32_t>& ListaProtocoloCarga) = 0;
    virtual std::unique_ptr<RetornoOfArrayOfCargaSituacaoVQbIXuKl> BuscarSituacaoCarga(const Protocolos* protocolo) = 0;
    // Needs a Protocolos2, not the Protocolos used by BuscarCarga and its neighbours. The suffixes
    // on the envelope names are likewise part of the type name and must be kept exactly.
    virtual std::unique_ptr<RetornoOfArrayOfDocumentacaooGuvdyq5> BuscarDocumentacao(const Protocolos2* protocolo) = 0;
    virtual std::unique_ptr<RetornoOfPaginacaoOfProtocolosoGuvdyq551p1vPsU> BuscarDocumentacoesPendentesIntegracao(int32_t inicio, int32_t limite) = 0;
    virtual std::unique_ptr<RetornoOfPaginacaoOfProtocolosVQbIXuKl51p1vPsU> BuscarCargasPendentesIntegracao(int32_t inicio, int32_t limite, const std::string& codigoIntegracaoTipoOperacao, const std::string& codigoIntegracaoFilial) = 0;
    virtual std::unique_ptr<RetornoOfPaginacaoOfProtocolosVQbIXuKl51p1vPsU> BuscarCargasRedespachoPendenteIntegracao(int32_t inicio, int32_t limite) = 0;
    virtual std::unique_ptr<RetornoOfProtocolosVQbIXuKl> AdicionarPedido(const Protocolos* protocolo, const CargaIntegracao* cargaIntegracao) = 0;
    // Both arguments have the same type, and their order sets the direction: source load first,
    // destination second. Reversed arguments compile and ask for the opposite transfer.
    virtual std::unique_ptr<RetornoOfboolean> TransferirPedidoEntreCargas(const Protocolos* protocoloOriginal, const Protocolos* protocoloFinal) = 0;
    virtual std::unique_ptr<RetornoOfboolean> RemoverPedido(const Protocolos* protocolo) = 0;
    virtual std::unique_ptr<RetornoOfboolean> ConfirmarIntegracaoCarga(const Protocolos* protocolo) = 0;
    virtual std::unique_ptr<RetornoOfboolean> FecharCarga(int32_t protocoloIntegracaoCarga) = 0;
    // novoValorMercadoria is a pointer, so the type lets a caller pass null for it. The integer
    // codes are passed by value and always carry some number; the signature does not say which
    // number would mean that a code is not given.
    virtual std::unique_ptr<RetornoOfboolean> AverbarCarga(int32_t protocoloIntegracaoCarga, int32_t codigoBooking, const std::string& numeroBooking, int32_t codigoOrdemServico, const std::string& numeroOrgemServico, FormaAverbacaoCTE forma, const net::TXSDecimal* novoValorMercadoria) = 0;
    virtual std::unique_ptr<RetornoOfboolean> BloquearCancelamentoCarga(int32_t protocoloIntegracaoCarga, int32_t codigoBooking, const std::string& numeroBooking, int32_t codigoOrdemServico, const std::string& numeroOrgemServico) = 0;
    virtual std::unique_ptr<RetornoOfboolean> InformarSinitroAvariaCarga(int32_t protocoloIntegracaoCarga, int32_t codigoBooking, const std::string& numeroBooking, int32_t codigoOrdemServico, const std::string& numeroOrgemServico, const std::string& chaveCTe) = 0;
    virtual std::unique_ptr<RetornoOfPaginacaoOfint51p1vPsU> BuscarCargasAguardandoConfirmacaoCancelamento(int32_t inicio, int32_t limite) = 0;
    virtual std::unique_ptr<RetornoOfboolean> ConfirmarRecebimentoCancelamentoCarga(int32_t protocoloIntegracaoCarga) = 0;
    // The cancellation requests return their own result envelope instead of a boolean one. The
    // motive and the user are adjacent strings, so keep their order; SolicitarCancelamentoDoPedido
    // takes no user.
    virtual std::unique_ptr<RetornoOfRetornoSolicitacaoCancelamentoTRAZTvlX> SolicitarCancelamentoDaCarga(int32_t protocoloIntegracaoCarga, const std::string& motivoDoCancelamento, const std::string& usuarioERPSolicitouCancelamento) = 0;
    virtual std::unique_ptr<RetornoOfRetornoSolicitacaoCancelamentoTRAZTvlX> SolicitarCancelamentoDosDocumentosDaCarga(int32_t protocoloIntegracaoCarga, const std::string& motivoDoCancelamento, const std::string& usuarioERPSolicitouCancelamento) = 0;
    virtual std::unique_ptr<RetornoOfRetornoSolicitacaoCancelamentoTRAZTvlX> SolicitarCancelamentoDoPedido(int32_t protocoloIntegracaoPedido, const std::string& motivoDoCancelamento) = 0;
    virtual std::unique_ptr<RetornoOfCargaCancelamentoVQbIXuKl> ConsultarDetalhesCancelamentoDaCarga(int32_t protocoloIntegracaoCarga) = 0;
    virtual std::unique_ptr<RetornoOfCargaCancelamentoVQbIXuKl> ConsultarDetalhesCancelamentoDocumentosDaCarga(int32_t protocoloIntegracaoCarga) = 0;
    virtual std::unique_ptr<RetornoOfArrayOfRateioFreteProdutoknUzgH84> ConsultarRateioFreteProdutos(const Protocolos* protocolo) = 0;
    virtual std::unique_ptr<RetornoOfArrayOfCargaIntegracaoVQbIXuKl> BuscarCargaPorCodigosIntegracao(const CodigosIntegracao* codigosIntegracao) = 0;
    virtual std::unique_ptr<RetornoOfCargapqvO6z3K> BuscarResumoCargaPorCodigosIntegracao(const CodigosIntegracao* codigosIntegracao) = 0;
    virtual std::unique_ptr<RetornoOfPaginacaoOfCarregamentoYCIsJlsP51p1vPsU> BuscarCarregamentoEmMontagemPendenteIntegracao(int32_t inicio, int32_t limite) = 0;
    virtual std::unique_ptr<RetornoOfPaginacaoOfCarregamentoYCIsJlsP51p1vPsU> BuscarCarregamentosPendentesIntegracao(int32_t inicio, int32_t limite) = 0;
    virtual std::unique_ptr<RetornoOfCarregamentoPreCargaYCIsJlsP> BuscarPreCarga(int32_t protocoloPreCarga) = 0;
    virtual std::unique_ptr<RetornoOfboolean> ConfirmarIntegracaoCarregamento(int32_t protocolo) = 0;
    virtual std::unique_ptr<RetornoOfboolean> ConfirmarIntegracaoCarregamentoEmMontagem(int32_t protocolo) = 0;
    virtual std::unique_ptr<RetornoOfboolean> VincularCargas(const net::List<net::Owned<Protocolos>>& protocolos) = 0;
    virtual std::unique_ptr<RetornoOfboolean> BloquearCargaFilaCarregamento(int32_t protocolo) = 0;
    virtual std::unique_ptr<RetornoOfboolean> LiberarCargaFilaCarregamento(int32_t protocolo) = 0;
    virtual std::unique_ptr<RetornoOfboolean> LiberarEmissaoSemNFe(int32_t protocoloIntegracaoCarga) = 0;
    virtual std::unique_ptr<RetornoOfboolean> SolicitarEnvioEmailDocumentosDaCarga(int32_t protocoloIntegracaoCarga, const std::string& emails) = 0;
    virtual std::unique_ptr<RetornoOfboolean> ConfirmarImpressaoCarga(int32_t protocolo) = 0;
    virtual std::unique_ptr<RetornoOfboolean> ConfirmarIntegracaoCargaComCanhotosDigitalizados(int32_t protocolo) = 0;
    virtual std::unique_ptr<RetornoOfboolean> AlterarNumeroCarga(int32_t protocoloCarga, const std::string& numeroCarga) = 0;
    virtual std::unique_ptr<RetornoOfboolean> RemoverOutrosNumerosCarga(int32_t protocoloCarga, const std::string& numeroCarga) = 0;
    // Despite being a query it returns the boolean envelope, so no load or order data can be read
    // from its result.
    virtual std::unique_ptr<RetornoOfboolean> ConsultarCargaPedido(int32_t protocoloPedido) = 0;
    // The moment is passed as plain text, as in IniciarViagem and FinalizarViagem. The compiler
    // therefore accepts any string, and a badly formed date cannot be caught at this boundary by
    // its type.
    virtual std::unique_ptr<RetornoOfboolean> InformarInicioViagemCarga(int32_t protocoloCarga, const std::string& dataHora) = 0;
    // This envelope is a different type from the one ConsultarDetalhesCancelamentoDaCarga returns,
    // although both names contain CargaCancelamento; the suffix tells them apart.
    virtual std::unique_ptr<RetornoOfArrayOfCargaCancelamentog6I2ue_Sm> BuscarCargasCanceladasPorTransportador() = 0;
    virtual std::unique_ptr<RetornoOfstring> ConfirmarIntegracaoCancelamentoTransportador(int32_t protocolo) = 0;
    virtual std::unique_ptr<RetornoOfstring> BuscarDiarioBordo(int32_t protocoloCarga) = 0;
    virtual std::unique_ptr<RetornoOfboolean> AlterarPedido(const AlteracaoPedido* alteracaoPedido) = 0;
    virtual std::unique_ptr<RetornoOfboolean> AtualizarModeloVeicularCarga(const ModeloVeicular* modeloVeicular, const Protocolos* protocolo) = 0;
    virtual std::unique_ptr<RetornoOfstring> BuscarReciboValePedagio(int32_t protocoloCarga) = 0;
    virtual std::unique_ptr<RetornoOfArrayOfstringuHEDJ7Dj> BuscarListaReciboValePedagio(int32_t protocoloCarga) = 0;
    virtual std::unique_ptr<RetornoOfstring> BuscarDocumentoCIOT(int32_t protocoloCarga) = 0;
    virtual std::unique_ptr<RetornoOfPaginacaoOfRetornoAlteracaoPedidoR2jBdO9H51p1vPsU> ConsultarAlteracoesPedidosFinalizadas(int32_t inicio, int32_t limite) = 0;
    virtual std::unique_ptr<RetornoOfPaginacaoOfint51p1vPsU> BuscarCargasComCanhotosDigitalizados(int32_t inicio, int32_t limite) = 0;
    virtual std::unique_ptr<RetornoOfboolean> CriarFaixaTemperatura(const std::string& codigoIntegracao, const std::string& descricao, const net::TXSDecimal* faixaInicial, const net::TXSDecimal* faixaFinal) = 0;
    // Has exactly the parameters of CriarFaixaTemperatura, so calling one in place of the other
    // compiles. The lower and upper bounds also share a type and depend on position alone.
    virtual std::unique_ptr<RetornoOfboolean> AtualizarFaixaTemperatura(const std::string& codigoIntegracao, const std::string& descricao, const net::TXSDecimal* faixaInicial, const net::TXSDecimal* faixaFinal) = 0;
    // Only a starting moment is passed, with no end and no page limit, so the caller cannot cap
    // the size of the array through the arguments.
    virtual std::unique_ptr<RetornoOfArrayOfEDINotfisYCIsJlsP> BuscarEDINotfisCargas(const std::string& dataHoraInicio) = 0;
    virtual std::unique_ptr<RetornoOfAgrupamentoCargaYCIsJlsP> BuscarAgrupamentoCarga(int32_t protocoloCarga) = 0;
    virtual std::unique_ptr<RetornoOfboolean> ConfirmarConsultaAlteracoesPedidosFinalizadas(const net::List<int32_t>& protocolosIntegracaoPedido) = 0;
    virtual std::unique_ptr<RetornoOfArrayOfCargaVQbIXuKl> BuscarCargaPedidoDestinado() = 0;
    // Returns a paged envelope but takes neither start nor limit, so the caller does not choose
    // the page.
    virtual std::unique_ptr<RetornoOfPaginacaoOfValePedagioVQbIXuKl51p1vPsU> BuscarDetalhesValePedagio(int32_t protocoloCarga) = 0;
    virtual std::unique_ptr<RetornoOfboolean> ConfirmarIntegracaoCargaPedidoDestinado(int32_t protocolo) = 0;
    virtual std::unique_ptr<RetornoOfboolean> DisponibilizarCargaPedidosDestinadoParaSeparacao(const net::List<net::Owned<Pedido4>>& pedidos) = 0;
    virtual std::unique_ptr<RetornoOfCargaVQbIXuKl> BuscarCargaPorTransportador(int32_t protocoloCarga) = 0;
    virtual std::unique_ptr<RetornoOfboolean> SalvarProduto(const Produto* produto) = 0;
    // All three arguments are strings, so their order is the only thing that separates the key,
    // the start date and the name.
    virtual std::unique_ptr<RetornoOfboolean> IniciarViagem(const std::string& chaveCTe, const std::string& dataInicioViagem, const std::string& nomeEmpurrador) = 0;
    virtual std::unique_ptr<RetornoOfboolean> FinalizarViagem(const std::string& chaveCTe, const std::string& dataFinalViagem) = 0;
    virtual std::unique_ptr<RetornoOfboolean> AtualizarPrevisaoEntrega(const std::string& chaveCTe, const std::string& dataPrevisaoEntrega) = 0;
};

// The loads client: an empty address means the default one, built from the
// DefaultHost setting; a passed HTTP object stays the caller's.
std::shared_ptr<ICargas> GetICargas(bool useWSDL = false, const std::string& addr = "",
                                    std::shared_ptr<net::THTTPRIO> httpRio = nullptr);

// Registration of the loads client's interface and types: made once, on the
// first initialisation; finalising only steps the counter back.
void InitializeCargas();
// Call it once for each InitializeCargas, since both work on the same counter: after two
// initialisations, one finalisation still leaves one counted. It does not remove the registered
// interface or types.
void FinalizeCargas();

}  // namespace cargosystem
