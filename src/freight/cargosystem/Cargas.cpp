/*
 * Implements the client side of the loads service: calls on ICargas become named remote operations
 * sent through an HTTP transport object. GetICargas is the way in; it makes sure the interface and
 * its list types are registered, then asks GetService for a proxy. The proxy hands over an
 * operation name and bare argument values, while CargasOperations holds the parameter names,
 * namespaces and flags. The two therefore have to agree on spelling, number and order.
 * Registration happens once per process, whichever entry point gets there first.
 */
#include "freight/cargosystem/Cargas.h"

#include <mutex>

#include "freight/cargosystem/Catalogue.h"
#include "freight/cargosystem/Envelopes.h"
#include "freight/cargosystem/Contracts.h"

namespace cargosystem {

namespace {

// Joins the ICargas interface to the transport code inherited from net::TRioProxy and holds no
// data of its own. A new operation needs a virtual method in ICargas, an override here and a row
// in CargasOperations. If it takes a list of a new item type, it also needs an entry in
// CargasParameterCatalogue. The compiler checks the override, but not the row or the catalogue
// entry.
class CargasProxy : public ICargas, public net::TRioProxy {
public:
    using TRioProxy::TRioProxy;
    // Shows the pattern the other methods follow: the reply envelope is the template argument of
    // Call, and the caller owns the returned object through the unique_ptr. Carregamento2 is the
    // contract from the EncaixeRetira namespace and is a different type from the Carregamento that
    // GerarCarregamento takes.
    std::unique_ptr<RetornoOfArrayOfProtocolosVQbIXuKl> GerarEncaixeRetira(const Carregamento2* carregamentoIntegracao) override {
        // The braces hold values without names. The first value belongs to the first parameter of
        // the GerarEncaixeRetira row in CargasOperations, and so on, so reordering either side
        // alone attaches values to the wrong parameters.
        return Call<RetornoOfArrayOfProtocolosVQbIXuKl>("GerarEncaixeRetira", {net::Arg(carregamentoIntegracao)});
    }
    // Lists come in by const reference, whereas single contracts come in as pointers. A caller can
    // thus pass an empty list but has no null to pass. The item type has its own list entry in
    // CargasParameterCatalogue.
    std::unique_ptr<RetornoOfboolean> AtualizarPLPeObejtoPostalCorreios(const net::List<net::Owned<PostagemCorreios>>& postagensCorreios) override {
        // The string is the operation's identity and appears with exactly these letters in
        // CargasOperations. The C++ method name has no part in the lookup, so renaming the method
        // is harmless to the wire while respelling the string is not.
        return Call<RetornoOfboolean>("AtualizarPLPeObejtoPostalCorreios", {net::Arg(postagensCorreios)});
    }
    std::unique_ptr<RetornoOfboolean> RecebimentoBooking(const Booking* booking) override {
        return Call<RetornoOfboolean>("RecebimentoBooking", {net::Arg(booking)});
    }
    std::unique_ptr<RetornoOfboolean> SolicitarPreCalculoCarga(const CargaPreCalculoFrete* cargaIntegracaoPreCalculo) override {
        return Call<RetornoOfboolean>("SolicitarPreCalculoCarga", {net::Arg(cargaIntegracaoPreCalculo)});
    }
    std::unique_ptr<RetornoOfboolean> InformarRotaCarga(const CargaRotaFrete* rotaFrete) override {
        return Call<RetornoOfboolean>("InformarRotaCarga", {net::Arg(rotaFrete)});
    }
    std::unique_ptr<RetornoOfboolean> IntegrarValePedagioCarga(const ValePedagio* integracaoValePedagio) override {
        return Call<RetornoOfboolean>("IntegrarValePedagioCarga", {net::Arg(integracaoValePedagio)});
    }
    std::unique_ptr<RetornoOfboolean> InformarDadosTransporteCarga(const DadosTransporte* dadosTransporte) override {
        return Call<RetornoOfboolean>("InformarDadosTransporteCarga", {net::Arg(dadosTransporte)});
    }
    std::unique_ptr<RetornoOfboolean> InformarEmbarqueContainer(const EmbarqueContainer* embarqueContainer) override {
        return Call<RetornoOfboolean>("InformarEmbarqueContainer", {net::Arg(embarqueContainer)});
    }
    // The envelope holds an int here, not the boolean that many neighbouring operations return, so
    // success cannot be read from it as a true or false value.
    std::unique_ptr<RetornoOfint> GerarCarregamento(const Carregamento* carregamento) override {
        return Call<RetornoOfint>("GerarCarregamento", {net::Arg(carregamento)});
    }
    std::unique_ptr<RetornoOfboolean> AjustarDatasPedido(const AjusteDatasPedido* ajusteDatasPedido) override {
        return Call<RetornoOfboolean>("AjustarDatasPedido", {net::Arg(ajusteDatasPedido)});
    }
    // Takes RetornoBooking, not the Booking contract of RecebimentoBooking. The two operations are
    // separate on the wire and nothing in the proxy links one call to the other.
    std::unique_ptr<RetornoOfboolean> CallbackIntegracaoBooking(const RetornoBooking* retornoBooking) override {
        return Call<RetornoOfboolean>("CallbackIntegracaoBooking", {net::Arg(retornoBooking)});
    }
    std::unique_ptr<RetornoOfint> SalvarDocumentoTransporte(const DocumentoTransporte* documentoTransporte) override {
        return Call<RetornoOfint>("SalvarDocumentoTransporte", {net::Arg(documentoTransporte)});
    }
    // Takes the CargaIntegracaoCompleta contract and answers with an int, while AdicionarCarga
    // takes CargaIntegracao and answers with a Protocolos envelope. Code that moves from one to
    // the other has to change how it reads the reply as well as what it sends.
    std::unique_ptr<RetornoOfint> AdicionarCargaCompleta(const CargaIntegracaoCompleta* cargaIntegracaoCompleta) override {
        return Call<RetornoOfint>("AdicionarCargaCompleta", {net::Arg(cargaIntegracaoCompleta)});
    }
    std::unique_ptr<RetornoOfboolean> EnviarCancelamentoCarga(const EnvioCancelamentoCarga* envioCancelamentoCarga) override {
        return Call<RetornoOfboolean>("EnviarCancelamentoCarga", {net::Arg(envioCancelamentoCarga)});
    }
    std::unique_ptr<RetornoOfboolean> EnviarCargaDocumentos(const CargaDocumentos* cargaDocumentos) override {
        return Call<RetornoOfboolean>("EnviarCargaDocumentos", {net::Arg(cargaDocumentos)});
    }
    std::unique_ptr<RetornoOfboolean> ConfirmarFrete(const Protocolos* protocolo) override {
        return Call<RetornoOfboolean>("ConfirmarFrete", {net::Arg(protocolo)});
    }
    // All three values are scalars, so their rows in the table consist of a name alone. The
    // percentage is not range checked on this side: a value of 150 is handed on just as 50 would
    // be.
    std::unique_ptr<RetornoOfboolean> InformarSeparacaoMercadoria(int32_t protocolo, int32_t percentualSeparacao, bool separacaoMercadoriaConfirmada) override {
        return Call<RetornoOfboolean>("InformarSeparacaoMercadoria", {net::Arg(protocolo), net::Arg(percentualSeparacao), net::Arg(separacaoMercadoriaConfirmada)});
    }
    std::unique_ptr<RetornoOfboolean> SalvarNavioViagemDirecao(const Viagem* viagem) override {
        return Call<RetornoOfboolean>("SalvarNavioViagemDirecao", {net::Arg(viagem)});
    }
    // The new quantity comes first and the booking number second. Their types differ, so the
    // compiler rejects a swap in a caller, but it does not check the order inside the braces
    // below.
    std::unique_ptr<RetornoOfboolean> AlterarQuantidadeContainerBooking(int32_t novaQuantidade, const std::string& numeroBooking) override {
        return Call<RetornoOfboolean>("AlterarQuantidadeContainerBooking", {net::Arg(novaQuantidade), net::Arg(numeroBooking)});
    }
    // Has no parameters, and its table row has an empty list to match. The arguments therefore say
    // nothing about which carrier is asking.
    std::unique_ptr<RetornoOfArrayOfCargaVQbIXuKl> BuscarCargasPorTransportador() override {
        return Call<RetornoOfArrayOfCargaVQbIXuKl>("BuscarCargasPorTransportador", {});
    }
    // This is an operation of its own and not an overload, because the wire tells operations apart
    // by name. Its row marks the flag as nillable, yet the C++ parameter is a plain bool, so a
    // caller here states true or false and cannot leave it out.
    std::unique_ptr<RetornoOfArrayOfCargaVQbIXuKl> BuscarCargasPorTransportadorV2(bool naoRetornarCargasComplementares) override {
        return Call<RetornoOfArrayOfCargaVQbIXuKl>("BuscarCargasPorTransportadorV2", {net::Arg(naoRetornarCargasComplementares)});
    }
    // The envelope carries a string here and in ConfirmarIntegracaoCancelamentoTransportador,
    // while the other Confirmar operations of this proxy answer with a boolean. Code that handles
    // confirmations in common has to allow for both.
    std::unique_ptr<RetornoOfstring> ConfirmarIntegracaoCargaTransportador(int32_t protocolo) override {
        return Call<RetornoOfstring>("ConfirmarIntegracaoCargaTransportador", {net::Arg(protocolo)});
    }
    // The capital O of ObservacaoEncerramento matters in the table row, since XML names are
    // case-sensitive. The C++ parameter merely copies it and could be renamed without effect on
    // the message.
    std::unique_ptr<RetornoOfboolean> EncerrarCarga(int32_t protocoloIntegracaoCarga, const std::string& ObservacaoEncerramento) override {
        return Call<RetornoOfboolean>("EncerrarCarga", {net::Arg(protocoloIntegracaoCarga), net::Arg(ObservacaoEncerramento)});
    }
    // One call fetches one page; nothing here loops, so a caller who wants the full set repeats
    // the call with a new inicio. Both arguments are int32_t, so a swap compiles: (0, 50) sends 0
    // as inicio and 50 as limite, and (50, 0) sends the reverse. The other operations with inicio
    // and limite follow the same order.
    std::unique_ptr<RetornoOfPaginacaoOfTipoOperacaoYCIsJlsP51p1vPsU> BuscaTiposDeOperacao(int32_t inicio, int32_t limite) override {
        return Call<RetornoOfPaginacaoOfTipoOperacaoYCIsJlsP51p1vPsU>("BuscaTiposDeOperacao", {net::Arg(inicio), net::Arg(limite)});
    }
    std::unique_ptr<RetornoOfPaginacaoOfModeloVeicularYCIsJlsP51p1vPsU> BuscarModelosVeiculares(int32_t inicio, int32_t limite) override {
        return Call<RetornoOfPaginacaoOfModeloVeicularYCIsJlsP51p1vPsU>("BuscarModelosVeiculares", {net::Arg(inicio), net::Arg(limite)});
    }
    std::unique_ptr<RetornoOfPaginacaoOfTipoCargaEmbarcadorYCIsJlsP51p1vPsU> BuscarTiposDeCargaEmbarcador(int32_t inicio, int32_t limite) override {
        return Call<RetornoOfPaginacaoOfTipoCargaEmbarcadorYCIsJlsP51p1vPsU>("BuscarTiposDeCargaEmbarcador", {net::Arg(inicio), net::Arg(limite)});
    }
    // Looks up by the load number as text, not by the integer protocol that many other operations
    // take. The number goes out as given, with no trimming or format check.
    std::unique_ptr<RetornoOfProtocolosVQbIXuKl> ConsultarCargaAtivaPorNumero(const std::string& numeroCarga) override {
        return Call<RetornoOfProtocolosVQbIXuKl>("ConsultarCargaAtivaPorNumero", {net::Arg(numeroCarga)});
    }
    // Two integers of the same type follow the contract, the load's protocol first and the order's
    // second. Exchanging them compiles and would address a different pair of records.
    std::unique_ptr<RetornoOfboolean> AtualizarPedido(const CargaIntegracao* dadosIntegracao, int32_t protocoloCarga, int32_t protocoloPedido) override {
        return Call<RetornoOfboolean>("AtualizarPedido", {net::Arg(dadosIntegracao), net::Arg(protocoloCarga), net::Arg(protocoloPedido)});
    }
    std::unique_ptr<RetornoOfProtocolosVQbIXuKl> AdicionarCarga(const CargaIntegracao* cargaIntegracao) override {
        return Call<RetornoOfProtocolosVQbIXuKl>("AdicionarCarga", {net::Arg(cargaIntegracao)});
    }
    // The parameter has the same name as its type. The type is looked up before the parameter
    // comes into scope, so the declaration works, but inside the body Agrupador means the pointer
    // and the type would need a qualified name.
    std::unique_ptr<RetornoOfint> AdicionarAgrupamentoDeCargas(const Agrupador* Agrupador) override {
        return Call<RetornoOfint>("AdicionarAgrupamentoDeCargas", {net::Arg(Agrupador)});
    }
    // Lists of integers are described by two entries: the row in CargasOperations gives the array
    // namespace and the item name int, and CargasParameterCatalogue registers ListOf<int32_t> as
    // ArrayOfint. The two other operations that take integer lists depend on the same catalogue
    // entry.
    std::unique_ptr<RetornoOfint> AgruparCargas(const net::List<int32_t>& ProtocoloCargas) override {
        return Call<RetornoOfint>("AgruparCargas", {net::Arg(ProtocoloCargas)});
    }
    // The contract goes first and the protocol second, the reverse of AdicionarPedido, which takes
    // the same two types. The order has to be read from each signature and not carried over from a
    // neighbour.
    std::unique_ptr<RetornoOfboolean> AtualizarCarga(const CargaIntegracao* cargaIntegracao, const Protocolos* protocolo) override {
        return Call<RetornoOfboolean>("AtualizarCarga", {net::Arg(cargaIntegracao), net::Arg(protocolo)});
    }
    // The two contracts come from different namespaces, Protocolos from WebService.Carga and
    // FreteValor from Embarcador.Frete. That is why the table states a namespace for each
    // parameter and not one for the whole operation.
    std::unique_ptr<RetornoOfboolean> AtualizarValorFrete(const Protocolos* protocolo, const FreteValor* valorFrete) override {
        return Call<RetornoOfboolean>("AtualizarValorFrete", {net::Arg(protocolo), net::Arg(valorFrete)});
    }
    // Mixes a single contract with a list. The list row names its item element,
    // AtualizacaoStatusEtapa, while the row for the single contract has nullptr in that place.
    std::unique_ptr<RetornoOfboolean> AtualizarStatusPreCarga(const Protocolos* protocolo, const net::List<net::Owned<AtualizacaoStatusEtapa>>& etapas) override {
        return Call<RetornoOfboolean>("AtualizarStatusPreCarga", {net::Arg(protocolo), net::Arg(etapas)});
    }
    std::unique_ptr<RetornoOfboolean> AtualizarRolagemCarga(const CargaAtualizacaoRolagem* cargaAtualizacaoRolagem, const Protocolos* protocolo) override {
        return Call<RetornoOfboolean>("AtualizarRolagemCarga", {net::Arg(cargaAtualizacaoRolagem), net::Arg(protocolo)});
    }
    // The reply is an array even though one Protocolos object goes in, so a caller has to be ready
    // for no entry or for several.
    std::unique_ptr<RetornoOfArrayOfCargaIntegracaoVQbIXuKl> BuscarCarga(const Protocolos* protocolo) override {
        return Call<RetornoOfArrayOfCargaIntegracaoVQbIXuKl>("BuscarCarga", {net::Arg(protocolo)});
    }
    // Fetching sends no confirmation from this side. ConfirmarIntegracaoCargasAgrupadas is a
    // separate call that takes a list of integers, so a caller can store the results first and
    // confirm afterwards, several at a time.
    std::unique_ptr<RetornoOfArrayOfCargaAgrupadaAguardandoIntegracaoVQbIXuKl> BuscarCargasAgrupadasAguardandoIntegracao() override {
        return Call<RetornoOfArrayOfCargaAgrupadaAguardandoIntegracaoVQbIXuKl>("BuscarCargasAgrupadasAguardandoIntegracao", {});
    }
    std::unique_ptr<RetornoOfboolean> ConfirmarIntegracaoCargasAgrupadas(const net::List<int32_t>& ListaProtocoloCarga) override {
        return Call<RetornoOfboolean>("ConfirmarIntegracaoCargasAgrupadas", {net::Arg(ListaProtocoloCarga)});
    }
    std::unique_ptr<RetornoOfArrayOfCargaSituacaoVQbIXuKl> BuscarSituacaoCarga(const Protocolos* protocolo) override {
        return Call<RetornoOfArrayOfCargaSituacaoVQbIXuKl>("BuscarSituacaoCarga", {net::Arg(protocolo)});
    }
    // Takes Protocolos2, which the table places in the Embarcador.Documentos namespace. It is not
    // interchangeable with the Protocolos of the load operations, although both parameters are
    // called protocolo.
    std::unique_ptr<RetornoOfArrayOfDocumentacaooGuvdyq5> BuscarDocumentacao(const Protocolos2* protocolo) override {
        return Call<RetornoOfArrayOfDocumentacaooGuvdyq5>("BuscarDocumentacao", {net::Arg(protocolo)});
    }
    std::unique_ptr<RetornoOfPaginacaoOfProtocolosoGuvdyq551p1vPsU> BuscarDocumentacoesPendentesIntegracao(int32_t inicio, int32_t limite) override {
        return Call<RetornoOfPaginacaoOfProtocolosoGuvdyq551p1vPsU>("BuscarDocumentacoesPendentesIntegracao", {net::Arg(inicio), net::Arg(limite)});
    }
    // Adds two text filters to the usual page arguments, the operation type code before the branch
    // code. Both are strings, so the compiler does not notice a swap. A filter the caller does not
    // need still has to be passed, for example as an empty string, because the signature has no
    // defaults.
    std::unique_ptr<RetornoOfPaginacaoOfProtocolosVQbIXuKl51p1vPsU> BuscarCargasPendentesIntegracao(int32_t inicio, int32_t limite, const std::string& codigoIntegracaoTipoOperacao, const std::string& codigoIntegracaoFilial) override {
        return Call<RetornoOfPaginacaoOfProtocolosVQbIXuKl51p1vPsU>("BuscarCargasPendentesIntegracao", {net::Arg(inicio), net::Arg(limite), net::Arg(codigoIntegracaoTipoOperacao), net::Arg(codigoIntegracaoFilial)});
    }
    std::unique_ptr<RetornoOfPaginacaoOfProtocolosVQbIXuKl51p1vPsU> BuscarCargasRedespachoPendenteIntegracao(int32_t inicio, int32_t limite) override {
        return Call<RetornoOfPaginacaoOfProtocolosVQbIXuKl51p1vPsU>("BuscarCargasRedespachoPendenteIntegracao", {net::Arg(inicio), net::Arg(limite)});
    }
    std::unique_ptr<RetornoOfProtocolosVQbIXuKl> AdicionarPedido(const Protocolos* protocolo, const CargaIntegracao* cargaIntegracao) override {
        // The protocol stands first here. Inside the braces the compiler accepts either order, so
        // this line has to be compared by eye with the AdicionarPedido row whenever the signature
        // changes.
        return Call<RetornoOfProtocolosVQbIXuKl>("AdicionarPedido", {net::Arg(protocolo), net::Arg(cargaIntegracao)});
    }
    // Both arguments have the same type and their order sets the direction: the original load
    // first, the final one second. A swapped call compiles and asks for the opposite move.
    std::unique_ptr<RetornoOfboolean> TransferirPedidoEntreCargas(const Protocolos* protocoloOriginal, const Protocolos* protocoloFinal) override {
        return Call<RetornoOfboolean>("TransferirPedidoEntreCargas", {net::Arg(protocoloOriginal), net::Arg(protocoloFinal)});
    }
    std::unique_ptr<RetornoOfboolean> RemoverPedido(const Protocolos* protocolo) override {
        return Call<RetornoOfboolean>("RemoverPedido", {net::Arg(protocolo)});
    }
    std::unique_ptr<RetornoOfboolean> ConfirmarIntegracaoCarga(const Protocolos* protocolo) override {
        return Call<RetornoOfboolean>("ConfirmarIntegracaoCarga", {net::Arg(protocolo)});
    }
    // Identifies the load by a bare integer and not by a Protocolos object. EncerrarCarga takes
    // the same integer plus a remark and is a separate operation with its own name, so neither
    // stands in for the other.
    std::unique_ptr<RetornoOfboolean> FecharCarga(int32_t protocoloIntegracaoCarga) override {
        return Call<RetornoOfboolean>("FecharCarga", {net::Arg(protocoloIntegracaoCarga)});
    }
    // Takes several ways to identify the load next to each other: its protocol, a booking code and
    // number, and a service order code and number. The proxy does not check that they agree or
    // that any is filled. The enumeration forma is registered with its own namespace and
    // net::pfNone, since it is a plain value and has no null state.
    std::unique_ptr<RetornoOfboolean> AverbarCarga(int32_t protocoloIntegracaoCarga, int32_t codigoBooking, const std::string& numeroBooking, int32_t codigoOrdemServico, const std::string& numeroOrgemServico, FormaAverbacaoCTE forma, const net::TXSDecimal* novoValorMercadoria) override {
        // Seven values match seven entries in the row. Counting from one, the strings are at
        // positions 3 and 5, forma at 6 and the decimal pointer at 7. Leaving out a value near the
        // front would shift every later one to the wrong parameter.
        return Call<RetornoOfboolean>("AverbarCarga", {net::Arg(protocoloIntegracaoCarga), net::Arg(codigoBooking), net::Arg(numeroBooking), net::Arg(codigoOrdemServico), net::Arg(numeroOrgemServico), net::Arg(forma), net::Arg(novoValorMercadoria)});
    }
    // Shares its first five parameters, in the same order, with AverbarCarga and
    // InformarSinitroAvariaCarga. A change to this common prefix has to be made in three
    // signatures, three argument lists and three table rows.
    std::unique_ptr<RetornoOfboolean> BloquearCancelamentoCarga(int32_t protocoloIntegracaoCarga, int32_t codigoBooking, const std::string& numeroBooking, int32_t codigoOrdemServico, const std::string& numeroOrgemServico) override {
        return Call<RetornoOfboolean>("BloquearCancelamentoCarga", {net::Arg(protocoloIntegracaoCarga), net::Arg(codigoBooking), net::Arg(numeroBooking), net::Arg(codigoOrdemServico), net::Arg(numeroOrgemServico)});
    }
    // Adds chaveCTe as the sixth value after the common prefix. Positions 3, 5 and 6 are all
    // strings, so mixing up the booking number, the service order number and the key is not caught
    // at compile time.
    std::unique_ptr<RetornoOfboolean> InformarSinitroAvariaCarga(int32_t protocoloIntegracaoCarga, int32_t codigoBooking, const std::string& numeroBooking, int32_t codigoOrdemServico, const std::string& numeroOrgemServico, const std::string& chaveCTe) override {
        return Call<RetornoOfboolean>("InformarSinitroAvariaCarga", {net::Arg(protocoloIntegracaoCarga), net::Arg(codigoBooking), net::Arg(numeroBooking), net::Arg(codigoOrdemServico), net::Arg(numeroOrgemServico), net::Arg(chaveCTe)});
    }
    // The page holds integers, not whole load records, and ConfirmarRecebimentoCancelamentoCarga
    // takes one integer per call. Working through a page therefore means one confirming call for
    // each entry.
    std::unique_ptr<RetornoOfPaginacaoOfint51p1vPsU> BuscarCargasAguardandoConfirmacaoCancelamento(int32_t inicio, int32_t limite) override {
        return Call<RetornoOfPaginacaoOfint51p1vPsU>("BuscarCargasAguardandoConfirmacaoCancelamento", {net::Arg(inicio), net::Arg(limite)});
    }
    std::unique_ptr<RetornoOfboolean> ConfirmarRecebimentoCancelamentoCarga(int32_t protocoloIntegracaoCarga) override {
        return Call<RetornoOfboolean>("ConfirmarRecebimentoCancelamentoCarga", {net::Arg(protocoloIntegracaoCarga)});
    }
    // This requests a cancellation and returns a reply contract of its own in place of a boolean,
    // so the caller has to look inside the envelope for the outcome. The reason comes before the
    // user name, and both are strings that can be swapped unnoticed.
    std::unique_ptr<RetornoOfRetornoSolicitacaoCancelamentoTRAZTvlX> SolicitarCancelamentoDaCarga(int32_t protocoloIntegracaoCarga, const std::string& motivoDoCancelamento, const std::string& usuarioERPSolicitouCancelamento) override {
        return Call<RetornoOfRetornoSolicitacaoCancelamentoTRAZTvlX>("SolicitarCancelamentoDaCarga", {net::Arg(protocoloIntegracaoCarga), net::Arg(motivoDoCancelamento), net::Arg(usuarioERPSolicitouCancelamento)});
    }
    // Has the same parameters and reply type as SolicitarCancelamentoDaCarga. The operation string
    // is what separates cancelling the documents from cancelling the load, so a string copied from
    // the method above would compile and send the other request.
    std::unique_ptr<RetornoOfRetornoSolicitacaoCancelamentoTRAZTvlX> SolicitarCancelamentoDosDocumentosDaCarga(int32_t protocoloIntegracaoCarga, const std::string& motivoDoCancelamento, const std::string& usuarioERPSolicitouCancelamento) override {
        return Call<RetornoOfRetornoSolicitacaoCancelamentoTRAZTvlX>("SolicitarCancelamentoDosDocumentosDaCarga", {net::Arg(protocoloIntegracaoCarga), net::Arg(motivoDoCancelamento), net::Arg(usuarioERPSolicitouCancelamento)});
    }
    // The integer is the protocol of the order, not of the load, and no user name is sent. Passing
    // a load protocol compiles because both are int32_t.
    std::unique_ptr<RetornoOfRetornoSolicitacaoCancelamentoTRAZTvlX> SolicitarCancelamentoDoPedido(int32_t protocoloIntegracaoPedido, const std::string& motivoDoCancelamento) override {
        return Call<RetornoOfRetornoSolicitacaoCancelamentoTRAZTvlX>("SolicitarCancelamentoDoPedido", {net::Arg(protocoloIntegracaoPedido), net::Arg(motivoDoCancelamento)});
    }
    std::unique_ptr<RetornoOfCargaCancelamentoVQbIXuKl> ConsultarDetalhesCancelamentoDaCarga(int32_t protocoloIntegracaoCarga) override {
        return Call<RetornoOfCargaCancelamentoVQbIXuKl>("ConsultarDetalhesCancelamentoDaCarga", {net::Arg(protocoloIntegracaoCarga)});
    }
    // Differs from ConsultarDetalhesCancelamentoDaCarga in the operation string alone, since
    // parameter and envelope are the same. It belongs with the request that cancels the documents,
    // as the other one belongs with the request that cancels the load.
    std::unique_ptr<RetornoOfCargaCancelamentoVQbIXuKl> ConsultarDetalhesCancelamentoDocumentosDaCarga(int32_t protocoloIntegracaoCarga) override {
        return Call<RetornoOfCargaCancelamentoVQbIXuKl>("ConsultarDetalhesCancelamentoDocumentosDaCarga", {net::Arg(protocoloIntegracaoCarga)});
    }
    std::unique_ptr<RetornoOfArrayOfRateioFreteProdutoknUzgH84> ConsultarRateioFreteProdutos(const Protocolos* protocolo) override {
        return Call<RetornoOfArrayOfRateioFreteProdutoknUzgH84>("ConsultarRateioFreteProdutos", {net::Arg(protocolo)});
    }
    std::unique_ptr<RetornoOfArrayOfCargaIntegracaoVQbIXuKl> BuscarCargaPorCodigosIntegracao(const CodigosIntegracao* codigosIntegracao) override {
        return Call<RetornoOfArrayOfCargaIntegracaoVQbIXuKl>("BuscarCargaPorCodigosIntegracao", {net::Arg(codigosIntegracao)});
    }
    // Uses the same CodigosIntegracao argument as BuscarCargaPorCodigosIntegracao but returns a
    // single load envelope where that one returns an array, so the two replies need different
    // handling.
    std::unique_ptr<RetornoOfCargapqvO6z3K> BuscarResumoCargaPorCodigosIntegracao(const CodigosIntegracao* codigosIntegracao) override {
        return Call<RetornoOfCargapqvO6z3K>("BuscarResumoCargaPorCodigosIntegracao", {net::Arg(codigosIntegracao)});
    }
    // The search for loads still being assembled and BuscarCarregamentosPendentesIntegracao below
    // have identical signatures. Each has its own confirming operation, with and without
    // EmMontagem in the name, and results should be confirmed with the one that matches the
    // search.
    std::unique_ptr<RetornoOfPaginacaoOfCarregamentoYCIsJlsP51p1vPsU> BuscarCarregamentoEmMontagemPendenteIntegracao(int32_t inicio, int32_t limite) override {
        return Call<RetornoOfPaginacaoOfCarregamentoYCIsJlsP51p1vPsU>("BuscarCarregamentoEmMontagemPendenteIntegracao", {net::Arg(inicio), net::Arg(limite)});
    }
    std::unique_ptr<RetornoOfPaginacaoOfCarregamentoYCIsJlsP51p1vPsU> BuscarCarregamentosPendentesIntegracao(int32_t inicio, int32_t limite) override {
        return Call<RetornoOfPaginacaoOfCarregamentoYCIsJlsP51p1vPsU>("BuscarCarregamentosPendentesIntegracao", {net::Arg(inicio), net::Arg(limite)});
    }
    std::unique_ptr<RetornoOfCarregamentoPreCargaYCIsJlsP> BuscarPreCarga(int32_t protocoloPreCarga) override {
        return Call<RetornoOfCarregamentoPreCargaYCIsJlsP>("BuscarPreCarga", {net::Arg(protocoloPreCarga)});
    }
    std::unique_ptr<RetornoOfboolean> ConfirmarIntegracaoCarregamento(int32_t protocolo) override {
        return Call<RetornoOfboolean>("ConfirmarIntegracaoCarregamento", {net::Arg(protocolo)});
    }
    // Counterpart of the EmMontagem search. ConfirmarIntegracaoCarregamento accepts the same
    // integer and returns the same type, so a call to the wrong one of the two shows up neither at
    // compile time nor in the reply type.
    std::unique_ptr<RetornoOfboolean> ConfirmarIntegracaoCarregamentoEmMontagem(int32_t protocolo) override {
        return Call<RetornoOfboolean>("ConfirmarIntegracaoCarregamentoEmMontagem", {net::Arg(protocolo)});
    }
    // Sends a list of whole Protocolos objects, unlike AgruparCargas, which sends bare integers.
    // The item element is called Protocolos and the list itself is registered as
    // ArrayOfProtocolos.
    std::unique_ptr<RetornoOfboolean> VincularCargas(const net::List<net::Owned<Protocolos>>& protocolos) override {
        return Call<RetornoOfboolean>("VincularCargas", {net::Arg(protocolos)});
    }
    std::unique_ptr<RetornoOfboolean> BloquearCargaFilaCarregamento(int32_t protocolo) override {
        return Call<RetornoOfboolean>("BloquearCargaFilaCarregamento", {net::Arg(protocolo)});
    }
    // Counterpart of BloquearCargaFilaCarregamento with the same parameter and reply. The proxy
    // keeps no record of which loads were blocked, so pairing the two calls is up to the caller.
    std::unique_ptr<RetornoOfboolean> LiberarCargaFilaCarregamento(int32_t protocolo) override {
        return Call<RetornoOfboolean>("LiberarCargaFilaCarregamento", {net::Arg(protocolo)});
    }
    std::unique_ptr<RetornoOfboolean> LiberarEmissaoSemNFe(int32_t protocoloIntegracaoCarga) override {
        return Call<RetornoOfboolean>("LiberarEmissaoSemNFe", {net::Arg(protocoloIntegracaoCarga)});
    }
    // Several addresses have to fit into one string. It is neither split nor checked on this side,
    // so the separator is a matter between the caller and the service.
    std::unique_ptr<RetornoOfboolean> SolicitarEnvioEmailDocumentosDaCarga(int32_t protocoloIntegracaoCarga, const std::string& emails) override {
        return Call<RetornoOfboolean>("SolicitarEnvioEmailDocumentosDaCarga", {net::Arg(protocoloIntegracaoCarga), net::Arg(emails)});
    }
    std::unique_ptr<RetornoOfboolean> ConfirmarImpressaoCarga(int32_t protocolo) override {
        return Call<RetornoOfboolean>("ConfirmarImpressaoCarga", {net::Arg(protocolo)});
    }
    std::unique_ptr<RetornoOfboolean> ConfirmarIntegracaoCargaComCanhotosDigitalizados(int32_t protocolo) override {
        return Call<RetornoOfboolean>("ConfirmarIntegracaoCargaComCanhotosDigitalizados", {net::Arg(protocolo)});
    }
    std::unique_ptr<RetornoOfboolean> AlterarNumeroCarga(int32_t protocoloCarga, const std::string& numeroCarga) override {
        return Call<RetornoOfboolean>("AlterarNumeroCarga", {net::Arg(protocoloCarga), net::Arg(numeroCarga)});
    }
    std::unique_ptr<RetornoOfboolean> RemoverOutrosNumerosCarga(int32_t protocoloCarga, const std::string& numeroCarga) override {
        return Call<RetornoOfboolean>("RemoverOutrosNumerosCarga", {net::Arg(protocoloCarga), net::Arg(numeroCarga)});
    }
    std::unique_ptr<RetornoOfboolean> ConsultarCargaPedido(int32_t protocoloPedido) override {
        return Call<RetornoOfboolean>("ConsultarCargaPedido", {net::Arg(protocoloPedido)});
    }
    // The moment travels as text. No date type, format check or time zone conversion lies between
    // the caller and the message, so the caller has to build the string in the form the service
    // expects.
    std::unique_ptr<RetornoOfboolean> InformarInicioViagemCarga(int32_t protocoloCarga, const std::string& dataHora) override {
        return Call<RetornoOfboolean>("InformarInicioViagemCarga", {net::Arg(protocoloCarga), net::Arg(dataHora)});
    }
    std::unique_ptr<RetornoOfArrayOfCargaCancelamentog6I2ue_Sm> BuscarCargasCanceladasPorTransportador() override {
        return Call<RetornoOfArrayOfCargaCancelamentog6I2ue_Sm>("BuscarCargasCanceladasPorTransportador", {});
    }
    std::unique_ptr<RetornoOfstring> ConfirmarIntegracaoCancelamentoTransportador(int32_t protocolo) override {
        return Call<RetornoOfstring>("ConfirmarIntegracaoCancelamentoTransportador", {net::Arg(protocolo)});
    }
    std::unique_ptr<RetornoOfstring> BuscarDiarioBordo(int32_t protocoloCarga) override {
        return Call<RetornoOfstring>("BuscarDiarioBordo", {net::Arg(protocoloCarga)});
    }
    // Takes the AlteracaoPedido contract from the WebService.Pedido namespace. AtualizarPedido
    // instead takes a CargaIntegracao and two protocols, so despite the similar names the two are
    // not variants of one call.
    std::unique_ptr<RetornoOfboolean> AlterarPedido(const AlteracaoPedido* alteracaoPedido) override {
        return Call<RetornoOfboolean>("AlterarPedido", {net::Arg(alteracaoPedido)});
    }
    std::unique_ptr<RetornoOfboolean> AtualizarModeloVeicularCarga(const ModeloVeicular* modeloVeicular, const Protocolos* protocolo) override {
        return Call<RetornoOfboolean>("AtualizarModeloVeicularCarga", {net::Arg(modeloVeicular), net::Arg(protocolo)});
    }
    std::unique_ptr<RetornoOfstring> BuscarReciboValePedagio(int32_t protocoloCarga) override {
        return Call<RetornoOfstring>("BuscarReciboValePedagio", {net::Arg(protocoloCarga)});
    }
    // Takes the same load protocol as BuscarReciboValePedagio but returns an array of strings
    // where that one returns a single string. The contents are handed back as received, without
    // decoding here.
    std::unique_ptr<RetornoOfArrayOfstringuHEDJ7Dj> BuscarListaReciboValePedagio(int32_t protocoloCarga) override {
        return Call<RetornoOfArrayOfstringuHEDJ7Dj>("BuscarListaReciboValePedagio", {net::Arg(protocoloCarga)});
    }
    std::unique_ptr<RetornoOfstring> BuscarDocumentoCIOT(int32_t protocoloCarga) override {
        return Call<RetornoOfstring>("BuscarDocumentoCIOT", {net::Arg(protocoloCarga)});
    }
    // Reads one page of finished changes and marks nothing as read from this side.
    // ConfirmarConsultaAlteracoesPedidosFinalizadas does that in a separate call and takes a list
    // of order protocols, so a whole page can be confirmed at once.
    std::unique_ptr<RetornoOfPaginacaoOfRetornoAlteracaoPedidoR2jBdO9H51p1vPsU> ConsultarAlteracoesPedidosFinalizadas(int32_t inicio, int32_t limite) override {
        return Call<RetornoOfPaginacaoOfRetornoAlteracaoPedidoR2jBdO9H51p1vPsU>("ConsultarAlteracoesPedidosFinalizadas", {net::Arg(inicio), net::Arg(limite)});
    }
    std::unique_ptr<RetornoOfPaginacaoOfint51p1vPsU> BuscarCargasComCanhotosDigitalizados(int32_t inicio, int32_t limite) override {
        return Call<RetornoOfPaginacaoOfint51p1vPsU>("BuscarCargasComCanhotosDigitalizados", {net::Arg(inicio), net::Arg(limite)});
    }
    // The limits are pointers to net::TXSDecimal, which keeps decimal text out of binary floating
    // point. They go in the order first, last: for a range from 2 to 8, faixaInicial is 2 and
    // faixaFinal is 8. The proxy does not compare them, so a reversed range is passed on as it
    // stands.
    std::unique_ptr<RetornoOfboolean> CriarFaixaTemperatura(const std::string& codigoIntegracao, const std::string& descricao, const net::TXSDecimal* faixaInicial, const net::TXSDecimal* faixaFinal) override {
        return Call<RetornoOfboolean>("CriarFaixaTemperatura", {net::Arg(codigoIntegracao), net::Arg(descricao), net::Arg(faixaInicial), net::Arg(faixaFinal)});
    }
    // Has the same signature as CriarFaixaTemperatura, but the table describes the limits
    // differently: here both are marked nillable, there they are listed by name alone. The two
    // rows are therefore not copies of each other and should be edited separately.
    std::unique_ptr<RetornoOfboolean> AtualizarFaixaTemperatura(const std::string& codigoIntegracao, const std::string& descricao, const net::TXSDecimal* faixaInicial, const net::TXSDecimal* faixaFinal) override {
        return Call<RetornoOfboolean>("AtualizarFaixaTemperatura", {net::Arg(codigoIntegracao), net::Arg(descricao), net::Arg(faixaInicial), net::Arg(faixaFinal)});
    }
    std::unique_ptr<RetornoOfArrayOfEDINotfisYCIsJlsP> BuscarEDINotfisCargas(const std::string& dataHoraInicio) override {
        return Call<RetornoOfArrayOfEDINotfisYCIsJlsP>("BuscarEDINotfisCargas", {net::Arg(dataHoraInicio)});
    }
    std::unique_ptr<RetornoOfAgrupamentoCargaYCIsJlsP> BuscarAgrupamentoCarga(int32_t protocoloCarga) override {
        return Call<RetornoOfAgrupamentoCargaYCIsJlsP>("BuscarAgrupamentoCarga", {net::Arg(protocoloCarga)});
    }
    std::unique_ptr<RetornoOfboolean> ConfirmarConsultaAlteracoesPedidosFinalizadas(const net::List<int32_t>& protocolosIntegracaoPedido) override {
        return Call<RetornoOfboolean>("ConfirmarConsultaAlteracoesPedidosFinalizadas", {net::Arg(protocolosIntegracaoPedido)});
    }
    std::unique_ptr<RetornoOfArrayOfCargaVQbIXuKl> BuscarCargaPedidoDestinado() override {
        return Call<RetornoOfArrayOfCargaVQbIXuKl>("BuscarCargaPedidoDestinado", {});
    }
    // The envelope is a paged type although the operation takes no inicio or limite, so a caller
    // cannot ask for a further page through this method.
    std::unique_ptr<RetornoOfPaginacaoOfValePedagioVQbIXuKl51p1vPsU> BuscarDetalhesValePedagio(int32_t protocoloCarga) override {
        return Call<RetornoOfPaginacaoOfValePedagioVQbIXuKl51p1vPsU>("BuscarDetalhesValePedagio", {net::Arg(protocoloCarga)});
    }
    std::unique_ptr<RetornoOfboolean> ConfirmarIntegracaoCargaPedidoDestinado(int32_t protocolo) override {
        return Call<RetornoOfboolean>("ConfirmarIntegracaoCargaPedidoDestinado", {net::Arg(protocolo)});
    }
    // The C++ type is Pedido4, but the message knows it as Pedido: the table gives that item name
    // and the catalogue registers the list as ArrayOfPedido. The digit is a matter of C++ naming
    // and must not reach the wire names.
    std::unique_ptr<RetornoOfboolean> DisponibilizarCargaPedidosDestinadoParaSeparacao(const net::List<net::Owned<Pedido4>>& pedidos) override {
        return Call<RetornoOfboolean>("DisponibilizarCargaPedidosDestinadoParaSeparacao", {net::Arg(pedidos)});
    }
    // Returns one load for a given protocol, whereas BuscarCargasPorTransportador takes no
    // argument and returns an array.
    std::unique_ptr<RetornoOfCargaVQbIXuKl> BuscarCargaPorTransportador(int32_t protocoloCarga) override {
        return Call<RetornoOfCargaVQbIXuKl>("BuscarCargaPorTransportador", {net::Arg(protocoloCarga)});
    }
    std::unique_ptr<RetornoOfboolean> SalvarProduto(const Produto* produto) override {
        return Call<RetornoOfboolean>("SalvarProduto", {net::Arg(produto)});
    }
    // The trip is identified by the CT-e key and not by a load protocol as in
    // InformarInicioViagemCarga. All three parameters are strings, so the order key, date, name is
    // not protected by the compiler. FinalizarViagem and AtualizarPrevisaoEntrega also start with
    // the key, followed by a date.
    std::unique_ptr<RetornoOfboolean> IniciarViagem(const std::string& chaveCTe, const std::string& dataInicioViagem, const std::string& nomeEmpurrador) override {
        return Call<RetornoOfboolean>("IniciarViagem", {net::Arg(chaveCTe), net::Arg(dataInicioViagem), net::Arg(nomeEmpurrador)});
    }
    std::unique_ptr<RetornoOfboolean> FinalizarViagem(const std::string& chaveCTe, const std::string& dataFinalViagem) override {
        return Call<RetornoOfboolean>("FinalizarViagem", {net::Arg(chaveCTe), net::Arg(dataFinalViagem)});
    }
    std::unique_ptr<RetornoOfboolean> AtualizarPrevisaoEntrega(const std::string& chaveCTe, const std::string& dataPrevisaoEntrega) override {
        return Call<RetornoOfboolean>("AtualizarPrevisaoEntrega", {net::Arg(chaveCTe), net::Arg(dataPrevisaoEntrega)});
    }
};

// The operations in the interface's order, each with its parameters in order
// and the registration of those that have one.
const std::vector<OperationDecl>& CargasOperations() {
    // Each row pairs an operation name with its parameters. A parameter given by name alone, such
    // as protocolo, keeps the defaults for the rest. A fuller entry adds the registration mark, a
    // namespace or nullptr, an item name for lists, and flags. For example, etapas carries the
    // GestaoPatio namespace and the item name AtualizacaoStatusEtapa, while numeroCarga has
    // nullptr for both and is just nillable. The rows follow the order of the interface, so a new
    // operation goes where its method stands and not simply at the end.
    static const std::vector<OperationDecl> ops{
        {"GerarEncaixeRetira", {{"carregamentoIntegracao", true, "Dominio.ObjetosDeValor.WebService.Carregamento.EncaixeRetira", nullptr, net::pfNillable}}},
        {"AtualizarPLPeObejtoPostalCorreios", {{"postagensCorreios", true, "Dominio.ObjetosDeValor.WebService.Carga", "PostagemCorreios", net::pfNillable}}},
        {"RecebimentoBooking", {{"booking", true, "Dominio.ObjetosDeValor.WebService.Carga", nullptr, net::pfNillable}}},
        {"SolicitarPreCalculoCarga", {{"cargaIntegracaoPreCalculo", true, "Dominio.ObjetosDeValor.WebService.Carga", nullptr, net::pfNillable}}},
        {"InformarRotaCarga", {{"rotaFrete", true, "Dominio.ObjetosDeValor.WebService.Carga", nullptr, net::pfNillable}}},
        {"IntegrarValePedagioCarga", {{"integracaoValePedagio", true, "Dominio.ObjetosDeValor.WebService.Carga", nullptr, net::pfNillable}}},
        {"InformarDadosTransporteCarga", {{"dadosTransporte", true, "Dominio.ObjetosDeValor.WebService.Carga", nullptr, net::pfNillable}}},
        {"InformarEmbarqueContainer", {{"embarqueContainer", true, "Dominio.ObjetosDeValor.WebService.Carga", nullptr, net::pfNillable}}},
        {"GerarCarregamento", {{"carregamento", true, "Dominio.ObjetosDeValor.Embarcador.Carga", nullptr, net::pfNillable}}},
        {"AjustarDatasPedido", {{"ajusteDatasPedido", true, "Dominio.ObjetosDeValor.WebService.Carga", nullptr, net::pfNillable}}},
        {"CallbackIntegracaoBooking", {{"retornoBooking", true, "Dominio.ObjetosDeValor.WebService.Carga", nullptr, net::pfNillable}}},
        {"SalvarDocumentoTransporte", {{"documentoTransporte", true, "Dominio.ObjetosDeValor.WebService.Rest", nullptr, net::pfNillable}}},
        {"AdicionarCargaCompleta", {{"cargaIntegracaoCompleta", true, "Dominio.ObjetosDeValor.WebService.Carga", nullptr, net::pfNillable}}},
        {"EnviarCancelamentoCarga", {{"envioCancelamentoCarga", true, "Dominio.ObjetosDeValor.WebService.CargaCancelamento", nullptr, net::pfNillable}}},
        {"EnviarCargaDocumentos", {{"cargaDocumentos", true, "Dominio.ObjetosDeValor.WebService.Carga", nullptr, net::pfNillable}}},
        {"ConfirmarFrete", {{"protocolo", true, "Dominio.ObjetosDeValor.WebService.Carga", nullptr, net::pfNillable}}},
        {"InformarSeparacaoMercadoria", {{"protocolo"}, {"percentualSeparacao"}, {"separacaoMercadoriaConfirmada"}}},
        {"SalvarNavioViagemDirecao", {{"viagem", true, "Dominio.ObjetosDeValor.Embarcador.Carga", nullptr, net::pfNillable}}},
        {"AlterarQuantidadeContainerBooking", {{"novaQuantidade"}, {"numeroBooking", true, nullptr, nullptr, net::pfNillable}}},
        {"BuscarCargasPorTransportador", {}},
        {"BuscarCargasPorTransportadorV2", {{"naoRetornarCargasComplementares", true, nullptr, nullptr, net::pfNillable}}},
        {"ConfirmarIntegracaoCargaTransportador", {{"protocolo"}}},
        {"EncerrarCarga", {{"protocoloIntegracaoCarga"}, {"ObservacaoEncerramento", true, nullptr, nullptr, net::pfNillable}}},
        {"BuscaTiposDeOperacao", {{"inicio"}, {"limite"}}},
        {"BuscarModelosVeiculares", {{"inicio"}, {"limite"}}},
        {"BuscarTiposDeCargaEmbarcador", {{"inicio"}, {"limite"}}},
        {"ConsultarCargaAtivaPorNumero", {{"numeroCarga", true, nullptr, nullptr, net::pfNillable}}},
        {"AtualizarPedido", {{"dadosIntegracao", true, "Dominio.ObjetosDeValor.WebService.Carga", nullptr, net::pfNillable}, {"protocoloCarga"}, {"protocoloPedido"}}},
        {"AdicionarCarga", {{"cargaIntegracao", true, "Dominio.ObjetosDeValor.WebService.Carga", nullptr, net::pfNillable}}},
        {"AdicionarAgrupamentoDeCargas", {{"Agrupador", true, "Dominio.ObjetosDeValor.WebService.Carga.Agrupamento", nullptr, net::pfNillable}}},
        {"AgruparCargas", {{"ProtocoloCargas", true, kArrays, "int", net::pfNillable}}},
        {"AtualizarCarga", {{"cargaIntegracao", true, "Dominio.ObjetosDeValor.WebService.Carga", nullptr, net::pfNillable}, {"protocolo", true, "Dominio.ObjetosDeValor.WebService.Carga", nullptr, net::pfNillable}}},
        {"AtualizarValorFrete", {{"protocolo", true, "Dominio.ObjetosDeValor.WebService.Carga", nullptr, net::pfNillable}, {"valorFrete", true, "Dominio.ObjetosDeValor.Embarcador.Frete", nullptr, net::pfNillable}}},
        {"AtualizarStatusPreCarga", {{"protocolo", true, "Dominio.ObjetosDeValor.WebService.Carga", nullptr, net::pfNillable}, {"etapas", true, "Dominio.ObjetosDeValor.WebService.GestaoPatio", "AtualizacaoStatusEtapa", net::pfNillable}}},
        {"AtualizarRolagemCarga", {{"cargaAtualizacaoRolagem", true, "Dominio.ObjetosDeValor.WebService.Carga", nullptr, net::pfNillable}, {"protocolo", true, "Dominio.ObjetosDeValor.WebService.Carga", nullptr, net::pfNillable}}},
        {"BuscarCarga", {{"protocolo", true, "Dominio.ObjetosDeValor.WebService.Carga", nullptr, net::pfNillable}}},
        {"BuscarCargasAgrupadasAguardandoIntegracao", {}},
        {"ConfirmarIntegracaoCargasAgrupadas", {{"ListaProtocoloCarga", true, kArrays, "int", net::pfNillable}}},
        {"BuscarSituacaoCarga", {{"protocolo", true, "Dominio.ObjetosDeValor.WebService.Carga", nullptr, net::pfNillable}}},
        {"BuscarDocumentacao", {{"protocolo", true, "Dominio.ObjetosDeValor.Embarcador.Documentos", nullptr, net::pfNillable}}},
        {"BuscarDocumentacoesPendentesIntegracao", {{"inicio"}, {"limite"}}},
        {"BuscarCargasPendentesIntegracao", {{"inicio"}, {"limite"}, {"codigoIntegracaoTipoOperacao", true, nullptr, nullptr, net::pfNillable}, {"codigoIntegracaoFilial", true, nullptr, nullptr, net::pfNillable}}},
        {"BuscarCargasRedespachoPendenteIntegracao", {{"inicio"}, {"limite"}}},
        {"AdicionarPedido", {{"protocolo", true, "Dominio.ObjetosDeValor.WebService.Carga", nullptr, net::pfNillable}, {"cargaIntegracao", true, "Dominio.ObjetosDeValor.WebService.Carga", nullptr, net::pfNillable}}},
        {"TransferirPedidoEntreCargas", {{"protocoloOriginal", true, "Dominio.ObjetosDeValor.WebService.Carga", nullptr, net::pfNillable}, {"protocoloFinal", true, "Dominio.ObjetosDeValor.WebService.Carga", nullptr, net::pfNillable}}},
        {"RemoverPedido", {{"protocolo", true, "Dominio.ObjetosDeValor.WebService.Carga", nullptr, net::pfNillable}}},
        {"ConfirmarIntegracaoCarga", {{"protocolo", true, "Dominio.ObjetosDeValor.WebService.Carga", nullptr, net::pfNillable}}},
        {"FecharCarga", {{"protocoloIntegracaoCarga"}}},
        {"AverbarCarga", {{"protocoloIntegracaoCarga"}, {"codigoBooking"}, {"numeroBooking", true, nullptr, nullptr, net::pfNillable}, {"codigoOrdemServico"}, {"numeroOrgemServico", true, nullptr, nullptr, net::pfNillable}, {"forma", true, "Dominio.Enumeradores", nullptr, net::pfNone}, {"novoValorMercadoria"}}},
        {"BloquearCancelamentoCarga", {{"protocoloIntegracaoCarga"}, {"codigoBooking"}, {"numeroBooking", true, nullptr, nullptr, net::pfNillable}, {"codigoOrdemServico"}, {"numeroOrgemServico", true, nullptr, nullptr, net::pfNillable}}},
        {"InformarSinitroAvariaCarga", {{"protocoloIntegracaoCarga"}, {"codigoBooking"}, {"numeroBooking", true, nullptr, nullptr, net::pfNillable}, {"codigoOrdemServico"}, {"numeroOrgemServico", true, nullptr, nullptr, net::pfNillable}, {"chaveCTe", true, nullptr, nullptr, net::pfNillable}}},
        {"BuscarCargasAguardandoConfirmacaoCancelamento", {{"inicio"}, {"limite"}}},
        {"ConfirmarRecebimentoCancelamentoCarga", {{"protocoloIntegracaoCarga"}}},
        {"SolicitarCancelamentoDaCarga", {{"protocoloIntegracaoCarga"}, {"motivoDoCancelamento", true, nullptr, nullptr, net::pfNillable}, {"usuarioERPSolicitouCancelamento", true, nullptr, nullptr, net::pfNillable}}},
        {"SolicitarCancelamentoDosDocumentosDaCarga", {{"protocoloIntegracaoCarga"}, {"motivoDoCancelamento", true, nullptr, nullptr, net::pfNillable}, {"usuarioERPSolicitouCancelamento", true, nullptr, nullptr, net::pfNillable}}},
        {"SolicitarCancelamentoDoPedido", {{"protocoloIntegracaoPedido"}, {"motivoDoCancelamento", true, nullptr, nullptr, net::pfNillable}}},
        {"ConsultarDetalhesCancelamentoDaCarga", {{"protocoloIntegracaoCarga"}}},
        {"ConsultarDetalhesCancelamentoDocumentosDaCarga", {{"protocoloIntegracaoCarga"}}},
        {"ConsultarRateioFreteProdutos", {{"protocolo", true, "Dominio.ObjetosDeValor.WebService.Carga", nullptr, net::pfNillable}}},
        {"BuscarCargaPorCodigosIntegracao", {{"codigosIntegracao", true, "Dominio.ObjetosDeValor.WebService.Carga", nullptr, net::pfNillable}}},
        {"BuscarResumoCargaPorCodigosIntegracao", {{"codigosIntegracao", true, "Dominio.ObjetosDeValor.WebService.Carga", nullptr, net::pfNillable}}},
        {"BuscarCarregamentoEmMontagemPendenteIntegracao", {{"inicio"}, {"limite"}}},
        {"BuscarCarregamentosPendentesIntegracao", {{"inicio"}, {"limite"}}},
        {"BuscarPreCarga", {{"protocoloPreCarga"}}},
        {"ConfirmarIntegracaoCarregamento", {{"protocolo"}}},
        {"ConfirmarIntegracaoCarregamentoEmMontagem", {{"protocolo"}}},
        {"VincularCargas", {{"protocolos", true, "Dominio.ObjetosDeValor.WebService.Carga", "Protocolos", net::pfNillable}}},
        {"BloquearCargaFilaCarregamento", {{"protocolo"}}},
        {"LiberarCargaFilaCarregamento", {{"protocolo"}}},
        {"LiberarEmissaoSemNFe", {{"protocoloIntegracaoCarga"}}},
        {"SolicitarEnvioEmailDocumentosDaCarga", {{"protocoloIntegracaoCarga"}, {"emails", true, nullptr, nullptr, net::pfNillable}}},
        {"ConfirmarImpressaoCarga", {{"protocolo"}}},
        {"ConfirmarIntegracaoCargaComCanhotosDigitalizados", {{"protocolo"}}},
        {"AlterarNumeroCarga", {{"protocoloCarga"}, {"numeroCarga", true, nullptr, nullptr, net::pfNillable}}},
        {"RemoverOutrosNumerosCarga", {{"protocoloCarga"}, {"numeroCarga", true, nullptr, nullptr, net::pfNillable}}},
        {"ConsultarCargaPedido", {{"protocoloPedido"}}},
        {"InformarInicioViagemCarga", {{"protocoloCarga"}, {"dataHora", true, nullptr, nullptr, net::pfNillable}}},
        {"BuscarCargasCanceladasPorTransportador", {}},
        {"ConfirmarIntegracaoCancelamentoTransportador", {{"protocolo"}}},
        {"BuscarDiarioBordo", {{"protocoloCarga"}}},
        {"AlterarPedido", {{"alteracaoPedido", true, "Dominio.ObjetosDeValor.WebService.Pedido", nullptr, net::pfNillable}}},
        {"AtualizarModeloVeicularCarga", {{"modeloVeicular", true, "Dominio.ObjetosDeValor.Embarcador.Carga", nullptr, net::pfNillable}, {"protocolo", true, "Dominio.ObjetosDeValor.WebService.Carga", nullptr, net::pfNillable}}},
        {"BuscarReciboValePedagio", {{"protocoloCarga"}}},
        {"BuscarListaReciboValePedagio", {{"protocoloCarga"}}},
        {"BuscarDocumentoCIOT", {{"protocoloCarga"}}},
        {"ConsultarAlteracoesPedidosFinalizadas", {{"inicio"}, {"limite"}}},
        {"BuscarCargasComCanhotosDigitalizados", {{"inicio"}, {"limite"}}},
        {"CriarFaixaTemperatura", {{"codigoIntegracao", true, nullptr, nullptr, net::pfNillable}, {"descricao", true, nullptr, nullptr, net::pfNillable}, {"faixaInicial"}, {"faixaFinal"}}},
        {"AtualizarFaixaTemperatura", {{"codigoIntegracao", true, nullptr, nullptr, net::pfNillable}, {"descricao", true, nullptr, nullptr, net::pfNillable}, {"faixaInicial", true, nullptr, nullptr, net::pfNillable}, {"faixaFinal", true, nullptr, nullptr, net::pfNillable}}},
        {"BuscarEDINotfisCargas", {{"dataHoraInicio", true, nullptr, nullptr, net::pfNillable}}},
        {"BuscarAgrupamentoCarga", {{"protocoloCarga"}}},
        {"ConfirmarConsultaAlteracoesPedidosFinalizadas", {{"protocolosIntegracaoPedido", true, kArrays, "int", net::pfNillable}}},
        {"BuscarCargaPedidoDestinado", {}},
        {"BuscarDetalhesValePedagio", {{"protocoloCarga"}}},
        {"ConfirmarIntegracaoCargaPedidoDestinado", {{"protocolo"}}},
        {"DisponibilizarCargaPedidosDestinadoParaSeparacao", {{"pedidos", true, "Dominio.ObjetosDeValor.WebService.Carga", "Pedido", net::pfNillable}}},
        {"BuscarCargaPorTransportador", {{"protocoloCarga"}}},
        {"SalvarProduto", {{"produto", true, "Dominio.ObjetosDeValor.Embarcador.Pedido", nullptr, net::pfNillable}}},
        {"IniciarViagem", {{"chaveCTe", true, nullptr, nullptr, net::pfNillable}, {"dataInicioViagem", true, nullptr, nullptr, net::pfNillable}, {"nomeEmpurrador", true, nullptr, nullptr, net::pfNillable}}},
        {"FinalizarViagem", {{"chaveCTe", true, nullptr, nullptr, net::pfNillable}, {"dataFinalViagem", true, nullptr, nullptr, net::pfNillable}}},
        {"AtualizarPrevisaoEntrega", {{"chaveCTe", true, nullptr, nullptr, net::pfNillable}, {"dataPrevisaoEntrega", true, nullptr, nullptr, net::pfNillable}}},
    };
    // InterfaceInfo and RegisterCargas both read this same vector, so the interface description
    // and the registered parameters cannot come from different copies. The static storage keeps
    // the reference valid after the call.
    return ops;
}

// List types that the loads operations carry as parameters.
const Catalogue& CargasParameterCatalogue() {
    // The class block is empty because this catalogue adds list types and no contracts. The second
    // block covers the five item types that occur in list parameters of CargasProxy. The integer
    // list has nullptr where the others have a namespace, as its items are a built-in type and not
    // a contract. Every entry is tied to ServiceLoads, the same value that RegisterCargas passes
    // on.
    static const Catalogue catalogue{
        {},
        {
            {&ListOf<net::Owned<AtualizacaoStatusEtapa>>, "Dominio.ObjetosDeValor.WebService.GestaoPatio", "ArrayOfAtualizacaoStatusEtapa", ServiceLoads},
            {&ListOf<net::Owned<Pedido4>>, "Dominio.ObjetosDeValor.WebService.Carga", "ArrayOfPedido", ServiceLoads},
            {&ListOf<net::Owned<PostagemCorreios>>, "Dominio.ObjetosDeValor.WebService.Carga", "ArrayOfPostagemCorreios", ServiceLoads},
            {&ListOf<net::Owned<Protocolos>>, "Dominio.ObjetosDeValor.WebService.Carga", "ArrayOfProtocolos", ServiceLoads},
            {&ListOf<int32_t>, nullptr, "ArrayOfint", ServiceLoads},
        }};
    return catalogue;
}

// Used for registration and again when GetICargas asks for the service, so both sides refer to the
// same service file, service, port and interface names. Editing it changes the two together.
const ServiceBinding kCargas{"Cargas.svc", "Cargas", "BasicHttpBinding_ICargas", "ICargas"};

// Both InitializeCargas and GetICargas come through here, in either order and possibly from
// several threads. The once flag lets one caller do the work while concurrent callers wait until
// it is finished, so none goes on with a half-filled registry.
void RegisterCargas() {
    static std::once_flag once;
    // If the body throws, std::call_once leaves the flag unset and passes the exception on. The
    // next caller then runs the whole body again, including a first step that may already have
    // succeeded.
    std::call_once(once, [] {
        // Evaluating these arguments also builds the static interface description and the
        // operation table if nothing has asked for them yet, so the first registration bears the
        // cost of both.
        RegisterInterface(ICargas::InterfaceInfo(), kCargas, CargasOperations());
        // Passes the address of the catalogue, which is a function-local static and so outlives
        // this call. A catalogue built as a temporary here would leave a dangling pointer if the
        // address were kept.
        RegisterServiceTypes(ServiceLoads, {&CargasParameterCatalogue()});
    });
}

// Counts the calls to InitializeCargas that have not been matched by FinalizeCargas. It does not
// record whether registration took place; the once flag in RegisterCargas does that, and
// GetICargas leaves this counter alone.
int initCount = 0;

}  // namespace

// Gives the one description of the interface, created on first use and returned by reference from
// then on. It combines the operation table with a factory, so code that knows nothing of
// CargasProxy can still create one from a transport object.
const net::InterfaceTypeInfo& ICargas::InterfaceInfo() {
    // MakeInterfaceInfo has to store the factory without running it. The factory calls
    // InterfaceInfo itself, and entering that function again on the same thread while info is
    // still being initialised is undefined behaviour in C++.
    static const net::InterfaceTypeInfo info = MakeInterfaceInfo(
        "ICargas", CargasOperations(), [](std::shared_ptr<net::THTTPRIO> rio) -> std::shared_ptr<void> {
            // The result is returned as shared_ptr<void>, yet the control block remembers
            // CargasProxy, so the right destructor runs at the end. What is lost is the static
            // type: the pointer refers to the start of the proxy object, and code that casts it
            // back relies on where ICargas lies within it. ICargas is the first base, and changing
            // the base order would affect that.
            return std::make_shared<CargasProxy>(std::move(rio), ICargas::InterfaceInfo());
        });
    return info;
}

// Calls may be nested. With the counter at 0 the first call registers and leaves 1, and a second
// one leaves 2 and does nothing else. After two calls to FinalizeCargas the counter is 0 again,
// and a further InitializeCargas reaches RegisterCargas, where the once flag turns it into a
// no-op.
void InitializeCargas() {
    // The post-increment compares the old value, so the counter has already been raised when
    // RegisterCargas runs, and it stays raised if that call throws.
    if (initCount++ == 0) RegisterCargas();
}

// Lowers the counter and nothing more: the interface and the list types stay registered, and
// proxies already handed out are not touched.
void FinalizeCargas() {
    // The check keeps a surplus call from taking the counter below zero. At -1, the next
    // InitializeCargas would compare -1 with 0 and skip its registration step.
    if (initCount > 0) --initCount;
}

// Can be used without InitializeCargas, since it registers on its own. The returned pointer shares
// ownership of the proxy, which therefore lives as long as some holder keeps it.
std::shared_ptr<ICargas> GetICargas(bool useWSDL, const std::string& addr, std::shared_ptr<net::THTTPRIO> httpRio) {
    // Has to come before GetService, which is given the kCargas binding and would otherwise be
    // asked for an interface that may not be registered yet. On later calls this costs little more
    // than a check of the once flag.
    RegisterCargas();
    // The transport pointer is a by-value parameter, so moving it here saves a reference count
    // change and leaves the caller's own pointer as it was. Address, WSDL choice and transport are
    // passed on without a check, and an empty address or null transport is left to GetService.
    return GetService<ICargas>(kCargas, useWSDL, addr, std::move(httpRio));
}

}  // namespace cargosystem
