/*
 * Describes the one-operation traceability interface to the SOAP layer: a proxy that forwards
 * `xml`, the type information that creates it, and the registration under the configured
 * namespace.
 */
#include "integrations/traceability/LeitorCarnesWS.h"

#include <mutex>

#include "foundation/U_DataModule_Library.h"
#include "net/Registry.h"
#include "rtl/Strings.h"

namespace LeitorCarnes {

namespace {

class LeitorCarnesWSProxy final : public LeitorCarnesWS, public net::TRioProxy {
public:
    using TRioProxy::TRioProxy;
    std::string xml(const std::string& xml, const std::string& codigoEmpresa, const std::string& senha) override {
        return CallValue<std::string>("xml", {net::Arg(xml), net::Arg(codigoEmpresa), net::Arg(senha)});
    }
};

}  // namespace

const net::InterfaceTypeInfo& LeitorCarnesWS::InterfaceInfo() {
    static const net::InterfaceTypeInfo info{
        "LeitorCarnesWS",
        {{"xml", {"xml", "codigoEmpresa", "senha"}}},
        [](std::shared_ptr<net::THTTPRIO> rio) -> std::shared_ptr<void> {
            // The factory runs later than the initialization of `info`, which is why it can call
            // InterfaceInfo() again.
            return std::make_shared<LeitorCarnesWSProxy>(std::move(rio), InterfaceInfo());
        }};
    return info;
}

std::string Namespace() {
    return rtl::Trim(U_DataModule_Library::ConfiguracaoInstalacao("FAT_SAFE_TRACE_NAMESPACE", "SafeTrace", "Namespace"));
}

void Registra() {
    static std::once_flag uma;
    // The namespace setting is read inside the once block, so a change made after a successful
    // registration takes effect only in a new process.
    std::call_once(uma, [] {
        const auto& i = LeitorCarnesWS::InterfaceInfo();
        auto& inv = net::InvRegistry();
        // No SOAP action; document style.
        inv.RegisterInterface(i, Namespace(), "UTF-8");
        inv.RegisterInvokeOptions(i, net::ioDocument);
    });
}

}  // namespace LeitorCarnes
