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

class ISDMCepProxy final : public integrations::TAppServerProxy<ISDMCep> {
public:
    using TAppServerProxy::TAppServerProxy;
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
        integrations::OperacoesAppServer(
            {{"ConsultaCep", {"pHashAut", "cep", "pInfo"}},
             {"ConsultaEndereco", {"pHashAut", "endereco", "bairro", "nome_munic", "uf", "limit", "pInfo"}}}),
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
    return U_DataModule_Library::EnderecoServicoInstalacao("de consulta de CEP", "FAT_CEP_ENDERECO", "CEP", "Endereco");
}

std::string HashAutenticacao() { return Configuracao("FAT_CEP_HASH", "HashAut"); }

std::shared_ptr<ISDMCep> GetISDMCep(bool UseWSDL, const std::string& Addr, std::shared_ptr<net::THTTPRIO> HTTPRIO) {
    Registra();
    std::string endereco = Addr;
    if (endereco.empty()) endereco = EnderecoServico() + (UseWSDL ? kCaminhoWsdl : kCaminhoSoap);
    return integrations::ClienteServico(UseWSDL, endereco, std::move(HTTPRIO), "ISDMCepservice", "ISDMCepPort")->As<ISDMCep>();
}

}  // namespace WS_CEP
