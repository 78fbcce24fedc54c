#include "integrations/delivery/SiviraFullWebService.h"

#include <mutex>
#include <vector>

#include "foundation/U_DataModule_Library.h"
#include "net/Registry.h"
#include "rtl/Strings.h"

namespace SiviraFull {

NET_REMOTABLE_IMPL(Viagem, SIVIRA_Viagem)
NET_REMOTABLE_IMPL(Entrega, SIVIRA_Entrega)
NET_REMOTABLE_IMPL(NotaFiscal, SIVIRA_NotaFiscal)
NET_REMOTABLE_IMPL(Item, SIVIRA_Item)
NET_REMOTABLE_IMPL(Retorno2, SIVIRA_Retorno2)
NET_REMOTABLE_DERIVED_IMPL(Retorno, Retorno2, SIVIRA_Retorno)
NET_REMOTABLE_IMPL(sgrRetornaReservasClienteResult2, SIVIRA_sgrRetornaReservasClienteResult2)
NET_REMOTABLE_IMPL(ReturnDataset, SIVIRA_ReturnDataset)
NET_REMOTABLE_IMPL(ReturnDataset2, SIVIRA_ReturnDataset2)
NET_REMOTABLE_IMPL(sgrRetornaReservasCliente, SIVIRA_sgrRetornaReservasCliente)
NET_REMOTABLE_DERIVED_IMPL(sgrRetornaReservasClienteResult, sgrRetornaReservasClienteResult2, SIVIRA_sgrRetornaReservasClienteResult)
NET_REMOTABLE_IMPL(sgrAdicionarProgramacaoResult, SIVIRA_sgrAdicionarProgramacaoResult)
NET_REMOTABLE_IMPL(Table1, SIVIRA_Table1)
NET_REMOTABLE_IMPL(sgrCancelaProgramacaoResult2, SIVIRA_sgrCancelaProgramacaoResult2)
NET_REMOTABLE_DERIVED_IMPL(sgrCancelaProgramacaoResult, sgrCancelaProgramacaoResult2, SIVIRA_sgrCancelaProgramacaoResult)
NET_REMOTABLE_IMPL(sgrEditarProgramacaoResult, SIVIRA_sgrEditarProgramacaoResult)
NET_REMOTABLE_IMPL(programacao, SIVIRA_programacao)
NET_REMOTABLE_IMPL(DestinatarioProgramacao, SIVIRA_DestinatarioProgramacao)
NET_REMOTABLE_IMPL(Anomalia, SIVIRA_Anomalia)
NET_REMOTABLE_IMPL(CoordenadaRoteiro, SIVIRA_CoordenadaRoteiro)
NET_REMOTABLE_IMPL(Indicadores, SIVIRA_Indicadores)
NET_REMOTABLE_IMPL(RoteiroViagem, SIVIRA_RoteiroViagem)
NET_REMOTABLE_IMPL(ViagemPlanejada, SIVIRA_ViagemPlanejada)
NET_REMOTABLE_IMPL(EntregaPlanejada, SIVIRA_EntregaPlanejada)
NET_REMOTABLE_IMPL(StatusVeiculo2, SIVIRA_StatusVeiculo2)
NET_REMOTABLE_DERIVED_IMPL(StatusVeiculo, StatusVeiculo2, SIVIRA_StatusVeiculo)
NET_REMOTABLE_IMPL(ItemAnomalia, SIVIRA_ItemAnomalia)
NET_REMOTABLE_IMPL(NotaEntregue, SIVIRA_NotaEntregue)
NET_REMOTABLE_IMPL(Pessoa, SIVIRA_Pessoa)
NET_REMOTABLE_IMPL(Motorista, SIVIRA_Motorista)
NET_REMOTABLE_IMPL(RetornoDevolucao, SIVIRA_RetornoDevolucao)
NET_REMOTABLE_IMPL(ItemDevolucao, SIVIRA_ItemDevolucao)
NET_REMOTABLE_IMPL(Cliente, SIVIRA_Cliente)
NET_REMOTABLE_IMPL(Transportadora, SIVIRA_Transportadora)
NET_REMOTABLE_IMPL(Produto, SIVIRA_Produto)

namespace {

class SiviraFullWebServiceSoapProxy final : public SiviraFullWebServiceSoap, public net::TRioProxy {
public:
    using TRioProxy::TRioProxy;
    std::unique_ptr<sgrAdicionarProgramacaoResult> sgrImportarProgramacao(const std::string& Login, const std::string& Senha, const std::string& CNPJUnidade, int32_t IdUnidade, const programacao* programacao) override {
        return Call<sgrAdicionarProgramacaoResult>("sgrImportarProgramacao", {net::Arg(Login), net::Arg(Senha), net::Arg(CNPJUnidade), net::Arg(IdUnidade), net::Arg(programacao)});
    }
    std::unique_ptr<sgrAdicionarProgramacaoResult> sgrAdicionarProgramacao(const std::string& Login, const std::string& Senha, const std::string& CNPJUnidade, int32_t IdUnidade, const programacao* programacao) override {
        return Call<sgrAdicionarProgramacaoResult>("sgrAdicionarProgramacao", {net::Arg(Login), net::Arg(Senha), net::Arg(CNPJUnidade), net::Arg(IdUnidade), net::Arg(programacao)});
    }
    std::unique_ptr<sgrCancelaProgramacaoResult2> sgrCancelaProgramacao(const std::string& Login, const std::string& Senha, const std::string& CNPJUnidade, int32_t IdUnidade, const std::string& cdProgramacao, const std::string& cdMotivoCancelaProg, const std::string& dsDetalhamentoCancela, const std::string& dsEmail) override {
        return Call<sgrCancelaProgramacaoResult2>("sgrCancelaProgramacao", {net::Arg(Login), net::Arg(Senha), net::Arg(CNPJUnidade), net::Arg(IdUnidade), net::Arg(cdProgramacao), net::Arg(cdMotivoCancelaProg), net::Arg(dsDetalhamentoCancela), net::Arg(dsEmail)});
    }
    std::unique_ptr<sgrEditarProgramacaoResult> sgrEditarProgramacao(const std::string& Login, const std::string& Senha, const std::string& CNPJUnidade, int32_t IdUnidade, const programacao* programacao) override {
        return Call<sgrEditarProgramacaoResult>("sgrEditarProgramacao", {net::Arg(Login), net::Arg(Senha), net::Arg(CNPJUnidade), net::Arg(IdUnidade), net::Arg(programacao)});
    }
    std::unique_ptr<sgrRetornaReservasClienteResult2> sgrRetornaReservasCliente(const std::string& Login, const std::string& Senha, const std::string& CNPJUnidade, int32_t IdUnidade, const net::TXSDateTime* dtInicial, const net::TXSDateTime* dtFinal) override {
        return Call<sgrRetornaReservasClienteResult2>("sgrRetornaReservasCliente", {net::Arg(Login), net::Arg(Senha), net::Arg(CNPJUnidade), net::Arg(IdUnidade), net::Arg(dtInicial), net::Arg(dtFinal)});
    }
    std::unique_ptr<Retorno2> Autenticar(const std::string& Login, const std::string& Senha) override {
        return Call<Retorno2>("Autenticar", {net::Arg(Login), net::Arg(Senha)});
    }
    std::unique_ptr<Retorno2> ImportarViagem(const std::string& Login, const std::string& Senha, const Viagem* Viagem) override {
        return Call<Retorno2>("ImportarViagem", {net::Arg(Login), net::Arg(Senha), net::Arg(Viagem)});
    }
    std::unique_ptr<Retorno2> ImportarVendedor(const std::string& Login, const std::string& Senha, const Pessoa* Vendedor) override {
        return Call<Retorno2>("ImportarVendedor", {net::Arg(Login), net::Arg(Senha), net::Arg(Vendedor)});
    }
    std::unique_ptr<Retorno2> ImportarGerente(const std::string& Login, const std::string& Senha, const Pessoa* Gerente) override {
        return Call<Retorno2>("ImportarGerente", {net::Arg(Login), net::Arg(Senha), net::Arg(Gerente)});
    }
    std::unique_ptr<Retorno2> ImportarSupervisor(const std::string& Login, const std::string& Senha, const Pessoa* Supervisor) override {
        return Call<Retorno2>("ImportarSupervisor", {net::Arg(Login), net::Arg(Senha), net::Arg(Supervisor)});
    }
    std::unique_ptr<Retorno2> ImportarPromotor(const std::string& Login, const std::string& Senha, const Pessoa* Promotor) override {
        return Call<Retorno2>("ImportarPromotor", {net::Arg(Login), net::Arg(Senha), net::Arg(Promotor)});
    }
    std::unique_ptr<Retorno2> ImportarMotorista(const std::string& Login, const std::string& Senha, const Motorista* Motorista) override {
        return Call<Retorno2>("ImportarMotorista", {net::Arg(Login), net::Arg(Senha), net::Arg(Motorista)});
    }
    void GravarLog(const std::string& Login, const std::string& Senha, const std::string& Texto, const std::string& Arquivo) override {
        CallVoid("GravarLog", {net::Arg(Login), net::Arg(Senha), net::Arg(Texto), net::Arg(Arquivo)});
    }
    std::unique_ptr<Retorno2> ImportarCliente(const std::string& Login, const std::string& Senha, const Cliente* Cliente) override {
        return Call<Retorno2>("ImportarCliente", {net::Arg(Login), net::Arg(Senha), net::Arg(Cliente)});
    }
    std::unique_ptr<Retorno2> ImportarTransportadora(const std::string& Login, const std::string& Senha, const Transportadora* Transportadora) override {
        return Call<Retorno2>("ImportarTransportadora", {net::Arg(Login), net::Arg(Senha), net::Arg(Transportadora)});
    }
    std::unique_ptr<Retorno2> ImportarProduto(const std::string& Login, const std::string& Senha, const Produto* Produto) override {
        return Call<Retorno2>("ImportarProduto", {net::Arg(Login), net::Arg(Senha), net::Arg(Produto)});
    }
    Lista<RetornoDevolucao> RetornarViagemDevolucao(const std::string& Login, const std::string& Senha, const std::string& CNPJEmissor, bool viagemFechadas, bool viagensCanceladas, int32_t periodoHoras) override {
        return CallValue<Lista<RetornoDevolucao>>("RetornarViagemDevolucao", {net::Arg(Login), net::Arg(Senha), net::Arg(CNPJEmissor), net::Arg(viagemFechadas), net::Arg(viagensCanceladas), net::Arg(periodoHoras)});
    }
    std::unique_ptr<Retorno2> CancelarViagem(const std::string& Login, const std::string& Senha, int32_t IdViagem, const std::string& Identificador, const std::string& Cnpj, const std::string& Anomalia) override {
        return Call<Retorno2>("CancelarViagem", {net::Arg(Login), net::Arg(Senha), net::Arg(IdViagem), net::Arg(Identificador), net::Arg(Cnpj), net::Arg(Anomalia)});
    }
    Lista<Indicadores> ConsultaIndicadores(const std::string& Login, const std::string& Senha, int32_t IdUnidade, const std::string& TipoRetorno, const std::string& CNPJTransportadora, const net::TXSDateTime* InicioPeriodo, const net::TXSDateTime* FimPeriodo) override {
        return CallValue<Lista<Indicadores>>("ConsultaIndicadores", {net::Arg(Login), net::Arg(Senha), net::Arg(IdUnidade), net::Arg(TipoRetorno), net::Arg(CNPJTransportadora), net::Arg(InicioPeriodo), net::Arg(FimPeriodo)});
    }
    std::unique_ptr<Retorno2> ImportarRoteiroViagem(const std::string& Login, const std::string& Senha, const RoteiroViagem* Roteiro) override {
        return Call<Retorno2>("ImportarRoteiroViagem", {net::Arg(Login), net::Arg(Senha), net::Arg(Roteiro)});
    }
    Lista<Anomalia> RetornarAnomalias(const std::string& Login, const std::string& Senha, const std::string& CNPJEmissor, bool viagemFechadas, bool viagensCanceladas, int32_t periodoHoras) override {
        return CallValue<Lista<Anomalia>>("RetornarAnomalias", {net::Arg(Login), net::Arg(Senha), net::Arg(CNPJEmissor), net::Arg(viagemFechadas), net::Arg(viagensCanceladas), net::Arg(periodoHoras)});
    }
    Lista<NotaEntregue> RetornarNFsEntregues(const std::string& Login, const std::string& Senha, const std::string& CNPJEmissor, bool viagemFechadas, int32_t periodoHoras) override {
        return CallValue<Lista<NotaEntregue>>("RetornarNFsEntregues", {net::Arg(Login), net::Arg(Senha), net::Arg(CNPJEmissor), net::Arg(viagemFechadas), net::Arg(periodoHoras)});
    }
    std::unique_ptr<StatusVeiculo2> RetornarStatusVeiculo(const std::string& Login, const std::string& Senha, const std::string& Placa) override {
        return Call<StatusVeiculo2>("RetornarStatusVeiculo", {net::Arg(Login), net::Arg(Senha), net::Arg(Placa)});
    }
    std::unique_ptr<StatusVeiculo2> ConsultarPlacaDisponivel(const std::string& Login, const std::string& Senha, const std::string& Placa) override {
        return Call<StatusVeiculo2>("ConsultarPlacaDisponivel", {net::Arg(Login), net::Arg(Senha), net::Arg(Placa)});
    }
    std::unique_ptr<Retorno2> ImportarViagemFaturada(const std::string& Login, const std::string& Senha, const Viagem* Viagem) override {
        return Call<Retorno2>("ImportarViagemFaturada", {net::Arg(Login), net::Arg(Senha), net::Arg(Viagem)});
    }
    std::unique_ptr<Retorno2> ImportarViagemPlanejada(const std::string& Login, const std::string& Senha, const ViagemPlanejada* ViagemPlanejada) override {
        return Call<Retorno2>("ImportarViagemPlanejada", {net::Arg(Login), net::Arg(Senha), net::Arg(ViagemPlanejada)});
    }
    std::unique_ptr<Retorno2> CancelarViagemPlanejada(const std::string& Login, const std::string& Senha, int32_t IdViagem, const std::string& Identificador, const std::string& Anomalia) override {
        return Call<Retorno2>("CancelarViagemPlanejada", {net::Arg(Login), net::Arg(Senha), net::Arg(IdViagem), net::Arg(Identificador), net::Arg(Anomalia)});
    }
};

std::string Configuracao(const char* variavel, const char* chave) {
    return rtl::Trim(U_DataModule_Library::ConfiguracaoInstalacao(variavel, "Agendamento", chave));
}

// The plain HTTP bindings have no SOAP proxy.
std::shared_ptr<void> SemProxy(std::shared_ptr<net::THTTPRIO>) {
    throw net::EIntfCastError("The HTTP GET and POST bindings of SiviraFullWebService are not served over SOAP");
}

// The eleven operations of the plain HTTP bindings.
std::vector<net::InterfaceTypeInfo::Method> MetodosHttp() {
    return {{"sgrCancelaProgramacao", {"Login", "Senha", "CNPJUnidade", "IdUnidade", "cdProgramacao", "cdMotivoCancelaProg", "dsDetalhamentoCancela", "dsEmail"}},
         {"sgrRetornaReservasCliente", {"Login", "Senha", "CNPJUnidade", "IdUnidade", "dtInicial", "dtFinal"}},
         {"Autenticar", {"Login", "Senha"}},
         {"GravarLog", {"Login", "Senha", "Texto", "Arquivo"}},
         {"RetornarViagemDevolucao", {"Login", "Senha", "CNPJEmissor", "viagemFechadas", "viagensCanceladas", "periodoHoras"}},
         {"CancelarViagem", {"Login", "Senha", "IdViagem", "Identificador", "Cnpj", "Anomalia"}},
         {"RetornarAnomalias", {"Login", "Senha", "CNPJEmissor", "viagemFechadas", "viagensCanceladas", "periodoHoras"}},
         {"RetornarNFsEntregues", {"Login", "Senha", "CNPJEmissor", "viagemFechadas", "periodoHoras"}},
         {"RetornarStatusVeiculo", {"Login", "Senha", "Placa"}},
         {"ConsultarPlacaDisponivel", {"Login", "Senha", "Placa"}},
         {"CancelarViagemPlanejada", {"Login", "Senha", "IdViagem", "Identificador", "Anomalia"}}};
}

template <class T>
const net::ClassTypeInfo& Info() {
    return T::ClassInfo();
}

struct Tipo {
    const net::ClassTypeInfo& (*info)();
    const char* xml;
};

const bool Registrado = (Registra(), true);

}  // namespace

const net::InterfaceTypeInfo& SiviraFullWebServiceSoap::InterfaceInfo() {
    static const net::InterfaceTypeInfo info{
        "SiviraFullWebServiceSoap",
        {{"sgrImportarProgramacao", {"Login", "Senha", "CNPJUnidade", "IdUnidade", "programacao"}},
         {"sgrAdicionarProgramacao", {"Login", "Senha", "CNPJUnidade", "IdUnidade", "programacao"}},
         {"sgrCancelaProgramacao", {"Login", "Senha", "CNPJUnidade", "IdUnidade", "cdProgramacao", "cdMotivoCancelaProg", "dsDetalhamentoCancela", "dsEmail"}},
         {"sgrEditarProgramacao", {"Login", "Senha", "CNPJUnidade", "IdUnidade", "programacao"}},
         {"sgrRetornaReservasCliente", {"Login", "Senha", "CNPJUnidade", "IdUnidade", "dtInicial", "dtFinal"}},
         {"Autenticar", {"Login", "Senha"}},
         {"ImportarViagem", {"Login", "Senha", "Viagem"}},
         {"ImportarVendedor", {"Login", "Senha", "Vendedor"}},
         {"ImportarGerente", {"Login", "Senha", "Gerente"}},
         {"ImportarSupervisor", {"Login", "Senha", "Supervisor"}},
         {"ImportarPromotor", {"Login", "Senha", "Promotor"}},
         {"ImportarMotorista", {"Login", "Senha", "Motorista"}},
         {"GravarLog", {"Login", "Senha", "Texto", "Arquivo"}},
         {"ImportarCliente", {"Login", "Senha", "Cliente"}},
         {"ImportarTransportadora", {"Login", "Senha", "Transportadora"}},
         {"ImportarProduto", {"Login", "Senha", "Produto"}},
         {"RetornarViagemDevolucao", {"Login", "Senha", "CNPJEmissor", "viagemFechadas", "viagensCanceladas", "periodoHoras"}},
         {"CancelarViagem", {"Login", "Senha", "IdViagem", "Identificador", "Cnpj", "Anomalia"}},
         {"ConsultaIndicadores", {"Login", "Senha", "IdUnidade", "TipoRetorno", "CNPJTransportadora", "InicioPeriodo", "FimPeriodo"}},
         {"ImportarRoteiroViagem", {"Login", "Senha", "Roteiro"}},
         {"RetornarAnomalias", {"Login", "Senha", "CNPJEmissor", "viagemFechadas", "viagensCanceladas", "periodoHoras"}},
         {"RetornarNFsEntregues", {"Login", "Senha", "CNPJEmissor", "viagemFechadas", "periodoHoras"}},
         {"RetornarStatusVeiculo", {"Login", "Senha", "Placa"}},
         {"ConsultarPlacaDisponivel", {"Login", "Senha", "Placa"}},
         {"ImportarViagemFaturada", {"Login", "Senha", "Viagem"}},
         {"ImportarViagemPlanejada", {"Login", "Senha", "ViagemPlanejada"}},
         {"CancelarViagemPlanejada", {"Login", "Senha", "IdViagem", "Identificador", "Anomalia"}}},
        [](std::shared_ptr<net::THTTPRIO> rio) -> std::shared_ptr<void> {
            return std::make_shared<SiviraFullWebServiceSoapProxy>(std::move(rio), InterfaceInfo());
        }};
    return info;
}

const net::InterfaceTypeInfo& SiviraFullWebServiceHttpGet::InterfaceInfo() {
    static const net::InterfaceTypeInfo info{"SiviraFullWebServiceHttpGet", MetodosHttp(), &SemProxy};
    return info;
}

const net::InterfaceTypeInfo& SiviraFullWebServiceHttpPost::InterfaceInfo() {
    static const net::InterfaceTypeInfo info{"SiviraFullWebServiceHttpPost", MetodosHttp(), &SemProxy};
    return info;
}

std::string Namespace() { return Configuracao("FAT_AGENDAMENTO_NAMESPACE", "Namespace"); }

std::string HostPadrao() {
    return U_DataModule_Library::EnderecoServicoInstalacao("de agendamento de entregas", "FAT_AGENDAMENTO_HOST",
                                                           "Agendamento", "Host");
}

void Registra() {
    static std::once_flag uma;
    std::call_once(uma, [] {
        const std::string ns = Namespace();
        auto& inv = net::InvRegistry();
        const auto& soap = SiviraFullWebServiceSoap::InterfaceInfo();
        inv.RegisterInterface(soap, ns, "utf-8");
        inv.RegisterDefaultSOAPAction(soap, ns + "/%operationName%");
        inv.RegisterInvokeOptions(soap, net::ioDocument);
        for (const auto* http : {&SiviraFullWebServiceHttpGet::InterfaceInfo(), &SiviraFullWebServiceHttpPost::InterfaceInfo()})
            inv.RegisterInterface(*http, ns, "utf-8");
        // Each record under its XML name; a "2" pair under the one name.
        static const Tipo tipos[] = {
            {&Info<Viagem>, "Viagem"},
            {&Info<Entrega>, "Entrega"},
            {&Info<NotaFiscal>, "NotaFiscal"},
            {&Info<Item>, "Item"},
            {&Info<Retorno2>, "Retorno"},
            {&Info<Retorno>, "Retorno"},
            {&Info<sgrRetornaReservasClienteResult2>, "sgrRetornaReservasClienteResult"},
            {&Info<ReturnDataset>, "ReturnDataset"},
            {&Info<ReturnDataset2>, "ReturnDataset"},
            {&Info<sgrRetornaReservasCliente>, "sgrRetornaReservasCliente"},
            {&Info<sgrRetornaReservasClienteResult>, "sgrRetornaReservasClienteResult"},
            {&Info<sgrAdicionarProgramacaoResult>, "sgrAdicionarProgramacaoResult"},
            {&Info<Table1>, "Table1"},
            {&Info<sgrCancelaProgramacaoResult2>, "sgrCancelaProgramacaoResult"},
            {&Info<sgrCancelaProgramacaoResult>, "sgrCancelaProgramacaoResult"},
            {&Info<sgrEditarProgramacaoResult>, "sgrEditarProgramacaoResult"},
            {&Info<programacao>, "programacao"},
            {&Info<DestinatarioProgramacao>, "DestinatarioProgramacao"},
            {&Info<Anomalia>, "Anomalia"},
            {&Info<CoordenadaRoteiro>, "CoordenadaRoteiro"},
            {&Info<Indicadores>, "Indicadores"},
            {&Info<RoteiroViagem>, "RoteiroViagem"},
            {&Info<ViagemPlanejada>, "ViagemPlanejada"},
            {&Info<EntregaPlanejada>, "EntregaPlanejada"},
            {&Info<StatusVeiculo2>, "StatusVeiculo"},
            {&Info<StatusVeiculo>, "StatusVeiculo"},
            {&Info<ItemAnomalia>, "ItemAnomalia"},
            {&Info<NotaEntregue>, "NotaEntregue"},
            {&Info<Pessoa>, "Pessoa"},
            {&Info<Motorista>, "Motorista"},
            {&Info<RetornoDevolucao>, "RetornoDevolucao"},
            {&Info<ItemDevolucao>, "ItemDevolucao"},
            {&Info<Cliente>, "Cliente"},
            {&Info<Transportadora>, "Transportadora"},
            {&Info<Produto>, "Produto"},
        };
        auto& reg = net::RemClassRegistry();
        for (const Tipo& t : tipos) reg.RegisterXSClass(t.info(), ns, t.info().name, t.xml);
        reg.RegisterXSInfo(net::ListTypeOf<net::Owned<Entrega>>(), ns, "ArrayOfEntrega");
        reg.RegisterXSInfo(net::ListTypeOf<net::Owned<NotaFiscal>>(), ns, "ArrayOfNotaFiscal");
        reg.RegisterXSInfo(net::ListTypeOf<net::Owned<Item>>(), ns, "ArrayOfItem");
        reg.RegisterXSInfo(net::ListTypeOf<net::Owned<Table1>>(), ns, "ArrayOfTable1");
        reg.RegisterXSInfo(net::ListTypeOf<net::Owned<DestinatarioProgramacao>>(), ns, "ArrayOfDestinatarioProgramacao");
        reg.RegisterXSInfo(net::ListTypeOf<net::Owned<Anomalia>>(), ns, "ArrayOfAnomalia");
        reg.RegisterXSInfo(net::ListTypeOf<net::Owned<ItemAnomalia>>(), ns, "ArrayOfItemAnomalia");
        reg.RegisterXSInfo(net::ListTypeOf<net::Owned<CoordenadaRoteiro>>(), ns, "ArrayOfCoordenadaRoteiro");
        reg.RegisterXSInfo(net::ListTypeOf<net::Owned<EntregaPlanejada>>(), ns, "ArrayOfEntregaPlanejada");
        reg.RegisterXSInfo(net::ListTypeOf<net::Owned<NotaEntregue>>(), ns, "ArrayOfNotaEntregue");
        reg.RegisterXSInfo(net::ListTypeOf<net::Owned<Indicadores>>(), ns, "ArrayOfIndicadores");
        reg.RegisterXSInfo(net::ListTypeOf<net::Owned<ItemDevolucao>>(), ns, "ArrayOfItemDevolucao");
        reg.RegisterXSInfo(net::ListTypeOf<net::Owned<RetornoDevolucao>>(), ns, "ArrayOfRetornoDevolucao");
        reg.RegisterExternalPropName(sgrRetornaReservasCliente::ClassInfo(), "Table", "Table1");
        reg.RegisterExternalPropName(programacao::ClassInfo(), "destinatarios", "DestinatarioProgramacao");
        reg.RegisterExternalPropName(Anomalia::ClassInfo(), "ItensDevolvidos", "ItemAnomalia");
        reg.RegisterExternalPropName(RoteiroViagem::ClassInfo(), "Coordenadas", "CoordenadaRoteiro");
        reg.RegisterExternalPropName(ViagemPlanejada::ClassInfo(), "Entregas", "EntregaPlanejada");
        reg.RegisterExternalPropName(RetornoDevolucao::ClassInfo(), "ItensDevolvidos", "ItemDevolucao");
    });
}

std::shared_ptr<SiviraFullWebServiceSoap> GetSiviraFullWebServiceSoap(bool UseWSDL, const std::string& Addr,
                                                                      std::shared_ptr<net::THTTPRIO> HTTPRIO) {
    Registra();
    std::string endereco = Addr;
    if (endereco.empty()) endereco = HostPadrao() + kCaminhoServico + (UseWSDL ? "?WSDL" : "");
    return net::BindService<SiviraFullWebServiceSoap>(std::move(HTTPRIO), UseWSDL, endereco, "SiviraFullWebService",
                                                       "SiviraFullWebServiceSoap12");
}

}  // namespace SiviraFull
