/*
 * Sends the calls made on the manifest interface IMDFe as SOAP operations and hands back the reply
 * envelopes. GetIMDFe gives the caller an object to call; each proxy method passes its operation
 * name and arguments to the inherited Call, while the operations table holds the parameter names
 * and registration details that the call itself does not carry. One binding object ties proxy
 * type, table and parameter catalogue together, and all the public functions at the end go through
 * it. An operation therefore lives in three places that must change together: interface, proxy and
 * table.
 */
#include "freight/cargosystem/MDFe.h"

#include "freight/cargosystem/CTe.h"
#include "freight/cargosystem/Catalogue.h"
#include "freight/cargosystem/Contracts.h"
#include "freight/cargosystem/Envelopes.h"
#include "freight/cargosystem/DocumentService.h"

namespace cargosystem {

namespace {

// Adds no state to TRioProxy. Arguments are passed without their names, so their order has to
// match the parameter list in MDFeOperations: the third value of BuscarMDFes pairs with the third
// entry there, inicio. The compiler checks neither that order nor the spelling of the operation
// name.
class MDFeProxy : public IMDFe, public net::TRioProxy {
public:
    using TRioProxy::TRioProxy;
    std::unique_ptr<RetornoOfPaginacaoOfMDFeUBGeyIFJ51p1vPsU> BuscarMDFes(int32_t protocoloIntegracaoCarga, TipoDocumentoRetorno tipoDocumentoRetorno, int32_t inicio, int32_t limite) override {
        return Call<RetornoOfPaginacaoOfMDFeUBGeyIFJ51p1vPsU>("BuscarMDFes", {net::Arg(protocoloIntegracaoCarga), net::Arg(tipoDocumentoRetorno), net::Arg(inicio), net::Arg(limite)});
    }
    // Has the same parameters and envelope type as BuscarMDFes, so only the name string tells the
    // two requests apart.
    std::unique_ptr<RetornoOfPaginacaoOfMDFeUBGeyIFJ51p1vPsU> BuscarMDFesPorCarga(int32_t protocoloIntegracaoCarga, TipoDocumentoRetorno tipoDocumentoRetorno, int32_t inicio, int32_t limite) override {
        return Call<RetornoOfPaginacaoOfMDFeUBGeyIFJ51p1vPsU>("BuscarMDFesPorCarga", {net::Arg(protocoloIntegracaoCarga), net::Arg(tipoDocumentoRetorno), net::Arg(inicio), net::Arg(limite)});
    }
    // The period travels as two plain strings, with no parsing or format check here. Swapping them
    // still compiles, so keep dataInicial first.
    std::unique_ptr<RetornoOfPaginacaoOfMDFeUBGeyIFJ51p1vPsU> BuscarMDFesPorPeriodo(const std::string& dataInicial, const std::string& dataFinal, TipoDocumentoRetorno tipoDocumentoRetorno, int32_t inicio, int32_t limite) override {
        return Call<RetornoOfPaginacaoOfMDFeUBGeyIFJ51p1vPsU>("BuscarMDFesPorPeriodo", {net::Arg(dataInicial), net::Arg(dataFinal), net::Arg(tipoDocumentoRetorno), net::Arg(inicio), net::Arg(limite)});
    }
    std::unique_ptr<RetornoOfMDFeUBGeyIFJ> BuscarMDFePorProtocolo(int32_t protocoloMDFe, TipoDocumentoRetorno tipoDocumentoRetorno) override {
        return Call<RetornoOfMDFeUBGeyIFJ>("BuscarMDFePorProtocolo", {net::Arg(protocoloMDFe), net::Arg(tipoDocumentoRetorno)});
    }
    // The key is that of a CT-e, not of the manifest. Both kinds are plain strings in this
    // interface, so the type does not catch a mix-up.
    std::unique_ptr<RetornoOfboolean> SolicitarEncerramentoMDFePorChaveCTe(const std::string& chaveCTe) override {
        return Call<RetornoOfboolean>("SolicitarEncerramentoMDFePorChaveCTe", {net::Arg(chaveCTe)});
    }
    std::unique_ptr<RetornoOfstring> EnviarArquivoXMLMDFe(const StreamBody& arquivo) override {
        return Call<RetornoOfstring>("EnviarArquivoXMLMDFe", {net::Arg(arquivo)});
    }
    std::unique_ptr<RetornoOfStatusMDFeCgwIm_SdB> ConsultaStatusMDFePorChaveCTe(const std::string& chaveCTe) override {
        return Call<RetornoOfStatusMDFeCgwIm_SdB>("ConsultaStatusMDFePorChaveCTe", {net::Arg(chaveCTe)});
    }
    // The request object is only read through a const pointer and stays the caller's; the returned
    // envelope is a new object that the caller owns.
    std::unique_ptr<RetornoOfProtocoloMDFeManualUBGeyIFJ> SolicitarEmissaoMDFe(const MDFeManual* mdfeManual) override {
        return Call<RetornoOfProtocoloMDFeManualUBGeyIFJ>("SolicitarEmissaoMDFe", {net::Arg(mdfeManual)});
    }
    std::unique_ptr<RetornoOfPaginacaoOfMDFeUBGeyIFJ51p1vPsU> BuscarMDFesPorMDFeManual(int32_t protocoloIntegracaoMDFeManual, TipoDocumentoRetorno tipoDocumentoRetorno, int32_t inicio, int32_t limite) override {
        return Call<RetornoOfPaginacaoOfMDFeUBGeyIFJ51p1vPsU>("BuscarMDFesPorMDFeManual", {net::Arg(protocoloIntegracaoMDFeManual), net::Arg(tipoDocumentoRetorno), net::Arg(inicio), net::Arg(limite)});
    }
    std::unique_ptr<RetornoOfboolean> EnviarMDFeAquaviario(const MDFeAquaviario* mdfeAquaviario) override {
        return Call<RetornoOfboolean>("EnviarMDFeAquaviario", {net::Arg(mdfeAquaviario)});
    }
    // Three of the four strings, protocolo, mensagemRetornoSefaz and motivo, can be exchanged
    // without a compile error, so check their order against the table when editing. The event date
    // is passed by pointer, unlike the string dates of BuscarMDFesPorPeriodo.
    std::unique_ptr<RetornoOfboolean> AtualizarSituacaoMDFeAquaviario(const std::string& chaveMDFe, StatusMDFe statusMDFe, const std::string& protocolo, const net::TXSDateTime* dataEvento, const std::string& mensagemRetornoSefaz, const std::string& motivo) override {
        return Call<RetornoOfboolean>("AtualizarSituacaoMDFeAquaviario", {net::Arg(chaveMDFe), net::Arg(statusMDFe), net::Arg(protocolo), net::Arg(dataEvento), net::Arg(mensagemRetornoSefaz), net::Arg(motivo)});
    }
};

// The operations in the interface's order, each with its parameters in order
// and the registration of those that have one.
const std::vector<OperationDecl>& MDFeOperations() {
    // Built on the first call and shared afterwards. An entry with only a name, such as inicio,
    // has no special registration; the longer form adds a namespace, a list item name and flags.
    // In BuscarMDFes only tipoDocumentoRetorno needs the longer form, for the namespace of its
    // enumeration. Strings give no namespace but are marked nillable.
    static const std::vector<OperationDecl> ops{
        {"BuscarMDFes", {{"protocoloIntegracaoCarga"}, {"tipoDocumentoRetorno", true, "Dominio.ObjetosDeValor.Embarcador.Enumeradores", nullptr, net::pfNone}, {"inicio"}, {"limite"}}},
        {"BuscarMDFesPorCarga", {{"protocoloIntegracaoCarga"}, {"tipoDocumentoRetorno", true, "Dominio.ObjetosDeValor.Embarcador.Enumeradores", nullptr, net::pfNone}, {"inicio"}, {"limite"}}},
        {"BuscarMDFesPorPeriodo", {{"dataInicial", true, nullptr, nullptr, net::pfNillable}, {"dataFinal", true, nullptr, nullptr, net::pfNillable}, {"tipoDocumentoRetorno", true, "Dominio.ObjetosDeValor.Embarcador.Enumeradores", nullptr, net::pfNone}, {"inicio"}, {"limite"}}},
        {"BuscarMDFePorProtocolo", {{"protocoloMDFe"}, {"tipoDocumentoRetorno", true, "Dominio.ObjetosDeValor.Embarcador.Enumeradores", nullptr, net::pfNone}}},
        {"SolicitarEncerramentoMDFePorChaveCTe", {{"chaveCTe", true, nullptr, nullptr, net::pfNillable}}},
        {"EnviarArquivoXMLMDFe", {{"arquivo", true, ns::Message, nullptr, net::pfNone}}},
        {"ConsultaStatusMDFePorChaveCTe", {{"chaveCTe", true, nullptr, nullptr, net::pfNillable}}},
        {"SolicitarEmissaoMDFe", {{"mdfeManual", true, "Dominio.ObjetosDeValor.WebService.MDFe", nullptr, net::pfNillable}}},
        {"BuscarMDFesPorMDFeManual", {{"protocoloIntegracaoMDFeManual"}, {"tipoDocumentoRetorno", true, "Dominio.ObjetosDeValor.Embarcador.Enumeradores", nullptr, net::pfNone}, {"inicio"}, {"limite"}}},
        {"EnviarMDFeAquaviario", {{"mdfeAquaviario", true, "Dominio.ObjetosDeValor.WebService.MDFe", nullptr, net::pfNillable}}},
        {"AtualizarSituacaoMDFeAquaviario", {{"chaveMDFe", true, nullptr, nullptr, net::pfNillable}, {"statusMDFe", true, "Dominio.Enumeradores", nullptr, net::pfNone}, {"protocolo", true, nullptr, nullptr, net::pfNillable}, {"dataEvento"}, {"mensagemRetornoSefaz", true, nullptr, nullptr, net::pfNillable}, {"motivo", true, nullptr, nullptr, net::pfNillable}}},
    };
    return ops;
}

// The list types and the byte stream that the operations carry as parameters.
const Catalogue& MDFeParameterCatalogue() {
    // The first list is for classes and is empty here, since the manifest classes are entered in
    // MDFeCatalogue. No operation above takes a list, which leaves the stream as the single entry.
    static const Catalogue catalogue{
        {},
        {
            {&StreamBodyInfo, ns::Message, "StreamBody", ServiceMDFe},
        }};
    return catalogue;
}

using MDFeBinding = DocumentService<IMDFe, MDFeProxy>;

// The binding is a local static, so it is constructed on first use and does not depend on the
// initialisation order of other source files. The table and the catalogue are handed over as
// functions, not as finished objects.
MDFeBinding& TheMDFe() {
    static MDFeBinding binding({"MDFe.svc", "MDFe", "BasicHttpBinding_IMDFe", "IMDFe"}, ServiceMDFe, MDFeOperations, MDFeParameterCatalogue,
                           InitializeCTe);  // the CT-e client registers first
    return binding;
}

}  // namespace

const net::InterfaceTypeInfo& IMDFe::InterfaceInfo() { return TheMDFe().Info(); }

void InitializeMDFe() { TheMDFe().Initialize(); }

// Pair each call with one to InitializeMDFe, as both work on the same binding.
void FinalizeMDFe() { TheMDFe().Finalize(); }

// The HTTP object is taken by value and moved on, so the binding receives this function's share
// while the caller's own pointer stays valid.
std::shared_ptr<IMDFe> GetIMDFe(bool useWSDL, const std::string& addr, std::shared_ptr<net::THTTPRIO> httpRio) {
    return TheMDFe().Get(useWSDL, addr, std::move(httpRio));
}

}  // namespace cargosystem
