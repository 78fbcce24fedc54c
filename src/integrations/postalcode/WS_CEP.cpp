#include "integrations/postalcode/WS_CEP.h"

#include <mutex>

#include "foundation/U_DataModule_Library.h"
#include "net/Registry.h"
#include "rtl/Strings.h"

namespace WS_CEP {

NET_REMOTABLE_IMPL(CepStruct, WS_CEP_CepStruct)

namespace {

constexpr const char* kNamespace = "urn:U_SDM-ISDMCep";
constexpr const char* kNamespaceTipos = "urn:ActionWebService";

class ISDMCepProxy final : public ISDMCep, public net::TRioProxy {
public:
    using TRioProxy::TRioProxy;
    using V = rtl::Variant;
    V AS_ApplyUpdates(const std::string& ProviderName, const V& Delta, int32_t MaxErrors, const V& OwnerData,
                      int32_t ErrorCount) override {
        return CallValue<V>("AS_ApplyUpdates", {net::Arg(ProviderName), net::Arg(Delta), net::Arg(MaxErrors),
                                                net::Arg(OwnerData), net::Arg(ErrorCount)});
    }
    V AS_GetRecords(const std::string& ProviderName, int32_t Count, int32_t Options, const std::string& CommandText,
                    const V& Params, const V& OwnerData, int32_t RecsOut) override {
        return CallValue<V>("AS_GetRecords", {net::Arg(ProviderName), net::Arg(Count), net::Arg(Options),
                                              net::Arg(CommandText), net::Arg(Params), net::Arg(OwnerData),
                                              net::Arg(RecsOut)});
    }
    V AS_DataRequest(const std::string& ProviderName, const V& Data) override {
        return CallValue<V>("AS_DataRequest", {net::Arg(ProviderName), net::Arg(Data)});
    }
    V AS_GetProviderNames() override { return CallValue<V>("AS_GetProviderNames", {}); }
    V AS_GetParams(const std::string& ProviderName, const V& OwnerData) override {
        return CallValue<V>("AS_GetParams", {net::Arg(ProviderName), net::Arg(OwnerData)});
    }
    V AS_RowRequest(const std::string& ProviderName, const V& Row, int32_t RequestType, const V& OwnerData) override {
        return CallValue<V>("AS_RowRequest",
                            {net::Arg(ProviderName), net::Arg(Row), net::Arg(RequestType), net::Arg(OwnerData)});
    }
    void AS_Execute(const std::string& ProviderName, const std::string& CommandText, const V& Params,
                    const V& OwnerData) override {
        CallVoid("AS_Execute", {net::Arg(ProviderName), net::Arg(CommandText), net::Arg(Params), net::Arg(OwnerData)});
    }
    CepStructArray ConsultaCep(const std::string& pHashAut, const std::string& cep, const std::string& pInfo) override {
        return CallValue<CepStructArray>("ConsultaCep", {net::Arg(pHashAut), net::Arg(cep), net::Arg(pInfo)});
    }
    CepStructArray ConsultaEndereco(const std::string& pHashAut, const std::string& endereco,
                                    const std::string& bairro, const std::string& nome_munic, const std::string& uf,
                                    int32_t limit, const std::string& pInfo) override {
        return CallValue<CepStructArray>("ConsultaEndereco",
                                         {net::Arg(pHashAut), net::Arg(endereco), net::Arg(bairro),
                                          net::Arg(nome_munic), net::Arg(uf), net::Arg(limit), net::Arg(pInfo)});
    }
};

// The installation's settings of section "CEP".
std::string Configuracao(const char* variavel, const char* chave) {
    return U_DataModule_Library::ConfiguracaoInstalacao(variavel, "CEP", chave);
}

const bool Registrado = (Registra(), true);

}  // namespace

const net::InterfaceTypeInfo& ISDMCep::InterfaceInfo() {
    static const net::InterfaceTypeInfo info{
        "ISDMCep",
        {{"AS_ApplyUpdates", {"ProviderName", "Delta", "MaxErrors", "OwnerData", "ErrorCount"}},
         {"AS_GetRecords", {"ProviderName", "Count", "Options", "CommandText", "Params", "OwnerData", "RecsOut"}},
         {"AS_DataRequest", {"ProviderName", "Data"}},
         {"AS_GetProviderNames", {}},
         {"AS_GetParams", {"ProviderName", "OwnerData"}},
         {"AS_RowRequest", {"ProviderName", "Row", "RequestType", "OwnerData"}},
         {"AS_Execute", {"ProviderName", "CommandText", "Params", "OwnerData"}},
         {"ConsultaCep", {"pHashAut", "cep", "pInfo"}},
         {"ConsultaEndereco", {"pHashAut", "endereco", "bairro", "nome_munic", "uf", "limit", "pInfo"}}},
        [](std::shared_ptr<net::THTTPRIO> rio) -> std::shared_ptr<void> {
            return std::make_shared<ISDMCepProxy>(std::move(rio), InterfaceInfo());
        }};
    return info;
}

void Registra() {
    static std::once_flag uma;
    std::call_once(uma, [] {
        auto& inv = net::InvRegistry();
        const auto& i = ISDMCep::InterfaceInfo();
        inv.RegisterInterface(i, kNamespace, "utf-8");
        inv.RegisterDefaultSOAPAction(i, std::string(kNamespace) + "#%operationName%");
        auto& reg = net::RemClassRegistry();
        reg.RegisterXSClass(CepStruct::ClassInfo(), kNamespaceTipos, "CepStruct");
        reg.RegisterXSInfo(net::ListTypeOf<net::Owned<CepStruct>>(), kNamespaceTipos, "CepStructArray");
    });
}

std::string EnderecoServico() {
    std::string e = rtl::Trim(Configuracao("FAT_CEP_ENDERECO", "Endereco"));
    while (!e.empty() && e.back() == '/') e.pop_back();
    return e;
}

std::string HashAutenticacao() { return Configuracao("FAT_CEP_HASH", "HashAut"); }

std::shared_ptr<ISDMCep> GetISDMCep(bool UseWSDL, const std::string& Addr, std::shared_ptr<net::THTTPRIO> HTTPRIO) {
    Registra();
    std::string endereco = Addr;
    if (endereco.empty()) endereco = EnderecoServico() + (UseWSDL ? kCaminhoWsdl : kCaminhoSoap);
    auto rio = HTTPRIO ? HTTPRIO : net::THTTPRIO::Create();
    if (UseWSDL) {
        rio->SetWSDLLocation(endereco);
        rio->SetService("ISDMCepservice");
        rio->SetPort("ISDMCepPort");
    } else {
        rio->SetURL(endereco);
    }
    return rio->As<ISDMCep>();
}

}  // namespace WS_CEP
