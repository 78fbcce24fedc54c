#include "fiscal/U_AverbacaoSeguroATM.h"

#include <mutex>

#include "foundation/U_DataModule_Library.h"

namespace U_AverbacaoSeguroATM {

namespace {

constexpr const char* kNamespace = "urn:ATMWebSvr";

class Proxy final : public ATMWebSvrPortType, public net::TRioProxy {
public:
    using TRioProxy::TRioProxy;
    using S = const std::string&;
    std::string averbaCTe(S usuario, S senha, S codatm, S xmlCTe) override {
        return Texto("averbaCTe", usuario, senha, codatm, xmlCTe);
    }
    std::string averbaCTe20(S usuario, S senha, S codatm, S xmlCTe) override {
        return Texto("averbaCTe20", usuario, senha, codatm, xmlCTe);
    }
    std::string averbaNFe(S usuario, S senha, S codatm, S xmlNFe) override {
        return Texto("averbaNFe", usuario, senha, codatm, xmlNFe);
    }
    std::string averbaNFe20(S usuario, S senha, S codatm, S xmlNFe) override {
        return Texto("averbaNFe20", usuario, senha, codatm, xmlNFe);
    }
    std::string averbaATM(S usuario, S senha, S codatm, S dados) override {
        return Texto("averbaATM", usuario, senha, codatm, dados);
    }
    std::string listaErros(S usuario, S senha, S codatm) override {
        return CallValue<std::string>("listaErros", {net::Arg(usuario), net::Arg(senha), net::Arg(codatm)});
    }
    std::string AddBackMail(S usuario, S senha, S codatm, S email) override {
        return Texto("AddBackMail", usuario, senha, codatm, email);
    }

private:
    std::string Texto(const char* operacao, S usuario, S senha, S codatm, S quarto) const {
        return CallValue<std::string>(operacao, {net::Arg(usuario), net::Arg(senha), net::Arg(codatm), net::Arg(quarto)});
    }
};

const bool Registrado = (Registra(), true);

}  // namespace

const net::InterfaceTypeInfo& ATMWebSvrPortType::InterfaceInfo() {
    static const net::InterfaceTypeInfo info{
        "ATMWebSvrPortType",
        {{"averbaCTe", {"usuario", "senha", "codatm", "xmlCTe"}},
         {"averbaCTe20", {"usuario", "senha", "codatm", "xmlCTe"}},
         {"averbaNFe", {"usuario", "senha", "codatm", "xmlNFe"}},
         {"averbaNFe20", {"usuario", "senha", "codatm", "xmlNFe"}},
         {"averbaATM", {"usuario", "senha", "codatm", "dados"}},
         {"listaErros", {"usuario", "senha", "codatm"}},
         {"AddBackMail", {"usuario", "senha", "codatm", "email"}}},
        [](std::shared_ptr<net::THTTPRIO> rio) -> std::shared_ptr<void> {
            return std::make_shared<Proxy>(std::move(rio), InterfaceInfo());
        }};
    return info;
}

void Registra() {
    static std::once_flag uma;
    std::call_once(uma, [] {
        auto& inv = net::InvRegistry();
        const auto& i = ATMWebSvrPortType::InterfaceInfo();
        inv.RegisterInterface(i, kNamespace, "ISO-8859-1");
        inv.RegisterDefaultSOAPAction(i, std::string(kNamespace) + "#%operationName%");
    });
}

const std::string& EnderecoServico() {
    // Read once it is set: an installation without it may be configured
    // while the module stays loaded.
    static std::string endereco;
    if (endereco.empty())
        endereco = U_DataModule_Library::EnderecoServicoInstalacao("de averbação do seguro", "FAT_AVERBACAO_ENDERECO",
                                                                   "AverbacaoSeguro", "Endereco");
    return endereco;
}

std::shared_ptr<ATMWebSvrPortType> GetATMWebSvrPortType(bool UseWSDL, const std::string& Addr,
                                                        std::shared_ptr<net::THTTPRIO> HTTPRIO) {
    Registra();
    std::string endereco = Addr;
    if (endereco.empty()) endereco = EnderecoServico() + (UseWSDL ? kCaminhoWsdl : kCaminhoSoap);
    return net::BindService<ATMWebSvrPortType>(std::move(HTTPRIO), UseWSDL, endereco, "ATMWebSvr", "ATMWebSvrPort");
}

}  // namespace U_AverbacaoSeguroATM
