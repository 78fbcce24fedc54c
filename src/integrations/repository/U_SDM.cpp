/*
 * Gives the rest of the program a typed client for the repository's SOAP service. Registra puts
 * the interface, its SOAP action and its remotable types in the net registries, and GetISDM calls
 * it before building a client, so no proxy is requested ahead of that registration. The registered
 * factory wraps the HTTPRIO in an ISDMProxy, whose methods turn a C++ call into a named SOAP
 * operation.
 */
#include "integrations/repository/U_SDM.h"

#include <mutex>

#include "foundation/U_DataModule_Library.h"
#include "net/Registry.h"
#include "rtl/Strings.h"

namespace U_SDM {

NET_REMOTABLE_IMPL(NFeStruct, U_SDM_NFeStruct)

namespace {

constexpr const char* kNamespace = "urn:U_SDM-ISDM";
constexpr const char* kNamespaceTipos = "urn:U_SDM";

class ISDMProxy final : public integrations::TAppServerProxy<ISDM> {
public:
    using TAppServerProxy::TAppServerProxy;
    uint8_t XmlArmazenado(const std::string& grupo, const std::string& chave) override {
        return CallValue<uint8_t>("XmlArmazenado", {net::Arg(grupo), net::Arg(chave)});
    }
    NFeStructArray ConsultaNotasDestinadas(const std::string& grupo, const std::string& cnpj,
                                           const std::string& datainicial, const std::string& datafinal, int32_t limit,
                                           const std::string& customwhere) override {
        return CallValue<NFeStructArray>("ConsultaNotasDestinadas",
                                         {net::Arg(grupo), net::Arg(cnpj), net::Arg(datainicial),
                                          net::Arg(datafinal), net::Arg(limit), net::Arg(customwhere)});
    }
};

const bool Registrado = (Registra(), true);

}  // namespace

const net::InterfaceTypeInfo& ISDM::InterfaceInfo() {
    // The parameter names stand in the same order as the argument lists in ISDMProxy; change both
    // together.
    static const net::InterfaceTypeInfo info{
        "ISDM",
        integrations::OperacoesAppServer(
            {{"XmlArmazenado", {"grupo", "chave"}},
             {"ConsultaNotasDestinadas", {"grupo", "cnpj", "datainicial", "datafinal", "limit", "customwhere"}}}),
        [](std::shared_ptr<net::THTTPRIO> rio) -> std::shared_ptr<void> {
            // Runs when a proxy is asked for, after `info` is complete; InterfaceInfo() called
            // during the static's own initialization would be a recursive entry.
            return std::make_shared<ISDMProxy>(std::move(rio), InterfaceInfo());
        }};
    return info;
}

void Registra() {
    // If a registration throws, the flag stays unset and the next call tries again.
    static std::once_flag uma;
    std::call_once(uma, [] {
        auto& inv = net::InvRegistry();
        const auto& i = ISDM::InterfaceInfo();
        inv.RegisterInterface(i, kNamespace, "utf-8");
        inv.RegisterDefaultSOAPAction(i, std::string(kNamespace) + "#%operationName%");
        auto& reg = net::RemClassRegistry();
        reg.RegisterXSClass(NFeStruct::ClassInfo(), kNamespaceTipos, "NFeStruct");
        reg.RegisterXSInfo(net::ListTypeOf<net::Owned<NFeStruct>>(), kNamespaceTipos, "NFeStructArray");
    });
}

std::string EnderecoServico() {
    return U_DataModule_Library::EnderecoServicoInstalacao("ISDM", "FAT_ISDM_ENDERECO", "ISDM", "Endereco");
}

std::shared_ptr<ISDM> GetISDM(bool UseWSDL, const std::string& Addr, std::shared_ptr<net::THTTPRIO> HTTPRIO) {
    Registra();
    std::string endereco = Addr;
    // Only an empty Addr reads the settings, so a caller with its own address needs none.
    if (endereco.empty()) endereco = EnderecoServico() + (UseWSDL ? kCaminhoWsdl : kCaminhoSoap);
    return integrations::ClienteServico(UseWSDL, endereco, std::move(HTTPRIO), "ISDMservice", "ISDMPort")->As<ISDM>();
}

}  // namespace U_SDM
