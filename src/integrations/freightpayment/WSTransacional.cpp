#include "integrations/freightpayment/WSTransacional.h"

#include <mutex>

#include "foundation/U_DataModule_Library.h"
#include "net/Registry.h"
#include "rtl/Strings.h"

namespace WSTransacional {

NET_REMOTABLE_IMPL(fieldTO, FREIGHTPAY_fieldTO)
NET_REMOTABLE_IMPL(requestTO, FREIGHTPAY_requestTO)

namespace {

class WSTransacionalProxy final : public WSTransacional, public net::TRioProxy {
public:
    using TRioProxy::TRioProxy;
    responseTO execute(const requestTO* arg0) override { return CallValue<responseTO>("execute", {net::Arg(arg0)}); }
};

}  // namespace

const net::InterfaceTypeInfo& WSTransacional::InterfaceInfo() {
    static const net::InterfaceTypeInfo info{
        "WSTransacional",
        {{"execute", {"arg0"}}},
        [](std::shared_ptr<net::THTTPRIO> rio) -> std::shared_ptr<void> {
            return std::make_shared<WSTransacionalProxy>(std::move(rio), InterfaceInfo());
        }};
    return info;
}

std::string Namespace() {
    return rtl::Trim(
        U_DataModule_Library::ConfiguracaoInstalacao("FAT_PAGAMENTO_FRETE_NAMESPACE", "PagamentoFrete", "Namespace"));
}

void Registra() {
    static std::once_flag uma;
    std::call_once(uma, [] {
        const std::string ns = Namespace();
        auto& inv = net::InvRegistry();
        const auto& i = WSTransacional::InterfaceInfo();
        // No SOAP action; document style.
        inv.RegisterInterface(i, ns, "utf-8");
        inv.RegisterInvokeOptions(i, net::ioDocument);
        inv.RegisterMethodInfo(i, "execute", "return", net::pfOptional | net::pfUnqualified);
        inv.RegisterParamInfo(i, "execute", "arg0", "", "", net::pfUnqualified);
        inv.RegisterParamInfo(i, "execute", "return", "", "fields", net::pfOptional | net::pfUnqualified);
        auto& reg = net::RemClassRegistry();
        reg.RegisterXSInfo(net::ListTypeOf<net::Owned<fieldTO>>(), ns, "responseTO", "responseTO");
        reg.RegisterXSClass(requestTO::ClassInfo(), ns, "requestTO");
        reg.RegisterExternalPropName(requestTO::ClassInfo(), "fields", "fields");
        reg.RegisterSerializeOptions(requestTO::ClassInfo(), net::xoInlineArrays | net::xoUnqualifiedMembers);
        reg.RegisterXSClass(fieldTO::ClassInfo(), ns, "fieldTO");
        reg.RegisterSerializeOptions(fieldTO::ClassInfo(), net::xoUnqualifiedMembers);
    });
}

}  // namespace WSTransacional
