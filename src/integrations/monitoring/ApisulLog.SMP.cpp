#include "integrations/monitoring/ApisulLog.SMP.h"

#include <mutex>
#include <vector>

#include "foundation/U_DataModule_Library.h"
#include "net/Registry.h"
#include "rtl/Strings.h"

namespace ApisulLog {

NET_REMOTABLE_IMPL(RetornoMensagem, APISUL_RetornoMensagem)
NET_REMOTABLE_IMPL(RetornoModelo, APISUL_RetornoModelo)
NET_REMOTABLE_DERIVED_IMPL(RetornoMensagemModelo, RetornoModelo, APISUL_RetornoMensagemModelo)
NET_REMOTABLE_IMPL(BaseModeloIntegracao, APISUL_BaseModeloIntegracao)
NET_REMOTABLE_DERIVED_IMPL(SMPModeloIntegracao, BaseModeloIntegracao, APISUL_SMPModeloIntegracao)
NET_REMOTABLE_DERIVED_IMPL(VeiculoModeloIntegracao, BaseModeloIntegracao, APISUL_VeiculoModeloIntegracao)
NET_REMOTABLE_DERIVED_IMPL(RastreadorModeloIntegracao, BaseModeloIntegracao, APISUL_RastreadorModeloIntegracao)
NET_REMOTABLE_DERIVED_IMPL(MotoristaModeloIntegracao, BaseModeloIntegracao, APISUL_MotoristaModeloIntegracao)
NET_REMOTABLE_DERIVED_IMPL(SMPPontoModeloIntegracao, BaseModeloIntegracao, APISUL_SMPPontoModeloIntegracao)
NET_REMOTABLE_DERIVED_IMPL(SMPPontoCargaModeloIntegracao, BaseModeloIntegracao, APISUL_SMPPontoCargaModeloIntegracao)
NET_REMOTABLE_DERIVED_IMPL(SMPPontoDocumentoSMPModeloIntegracao, BaseModeloIntegracao,
                           APISUL_SMPPontoDocumentoSMPModeloIntegracao)
NET_REMOTABLE_IMPL(Coordenada, APISUL_Coordenada)
NET_REMOTABLE_DERIVED_IMPL(RetornoInsereSMP, RetornoMensagemModelo, APISUL_RetornoInsereSMP)
NET_REMOTABLE_IMPL(BuscaSMPModeloIntegracao, APISUL_BuscaSMPModeloIntegracao)
NET_REMOTABLE_DERIVED_IMPL(RetornoBuscaSMP, RetornoModelo, APISUL_RetornoBuscaSMP)
NET_REMOTABLE_IMPL(CancelaSMPModeloIntegracao, APISUL_CancelaSMPModeloIntegracao)
NET_REMOTABLE_DERIVED_IMPL(RetornoCancelaSMP, RetornoModelo, APISUL_RetornoCancelaSMP)
NET_REMOTABLE_DERIVED_IMPL(RetornoBuscaListaSMP, RetornoModelo, APISUL_RetornoBuscaListaSMP)
NET_REMOTABLE_IMPL(SMPResumidaModeloIntegracao, APISUL_SMPResumidaModeloIntegracao)
NET_REMOTABLE_DERIVED_IMPL(RetornoInserePontoSMP, RetornoMensagemModelo, APISUL_RetornoInserePontoSMP)
NET_REMOTABLE_IMPL(FinalizaSMPModeloIntegracao, APISUL_FinalizaSMPModeloIntegracao)
NET_REMOTABLE_DERIVED_IMPL(RetornoFinalizaSMP, RetornoModelo, APISUL_RetornoFinalizaSMP)
NET_REMOTABLE_IMPL(BuscaTiposCargaModeloIntegracao, APISUL_BuscaTiposCargaModeloIntegracao)
NET_REMOTABLE_DERIVED_IMPL(RetornoBuscaTiposCarga, RetornoModelo, APISUL_RetornoBuscaTiposCarga)
NET_REMOTABLE_IMPL(TipoCargaModeloIntegracao, APISUL_TipoCargaModeloIntegracao)
NET_REMOTABLE_IMPL(BuscaTipoCargaModeloIntegracao, APISUL_BuscaTipoCargaModeloIntegracao)
NET_REMOTABLE_DERIVED_IMPL(RetornoBuscaTipoCarga, RetornoModelo, APISUL_RetornoBuscaTipoCarga)
NET_REMOTABLE_IMPL(BuscaSMPPlanoViagemModeloIntegracao, APISUL_BuscaSMPPlanoViagemModeloIntegracao)
NET_REMOTABLE_IMPL(FiltroBuscaSMPPlanoViagem, APISUL_FiltroBuscaSMPPlanoViagem)
NET_REMOTABLE_DERIVED_IMPL(RetornoBuscaSMPPlanoViagem, RetornoModelo, APISUL_RetornoBuscaSMPPlanoViagem)
NET_REMOTABLE_IMPL(SMPPlanoViagemModeloIntegracao, APISUL_SMPPlanoViagemModeloIntegracao)
NET_REMOTABLE_IMPL(SMPPlanoViagemPontoInteresseModeloIntegracao, APISUL_SMPPlanoViagemPontoInteresseModeloIntegracao)
NET_REMOTABLE_DERIVED_IMPL(PreSMPCarregamentoModeloIntegracao, BaseModeloIntegracao,
                           APISUL_PreSMPCarregamentoModeloIntegracao)
NET_REMOTABLE_DERIVED_IMPL(RetornoAtualizaPreSMPCarregamento, RetornoMensagemModelo,
                           APISUL_RetornoAtualizaPreSMPCarregamento)
NET_REMOTABLE_DERIVED_IMPL(ReprogramaSMPModeloIntegracao, BaseModeloIntegracao, APISUL_ReprogramaSMPModeloIntegracao)
NET_REMOTABLE_DERIVED_IMPL(SMPPontoReprogramacaoModeloIntegracao, SMPPontoModeloIntegracao,
                           APISUL_SMPPontoReprogramacaoModeloIntegracao)
NET_REMOTABLE_DERIVED_IMPL(RetornoReprogramaSMP, RetornoMensagemModelo, APISUL_RetornoReprogramaSMP)
NET_REMOTABLE_DERIVED_IMPL(PreSMPModeloIntegracao, BaseModeloIntegracao, APISUL_PreSMPModeloIntegracao)
NET_REMOTABLE_DERIVED_IMPL(PreSMPVeiculoModeloIntegracao, BaseModeloIntegracao, APISUL_PreSMPVeiculoModeloIntegracao)
NET_REMOTABLE_DERIVED_IMPL(PreSMPRastreadorModeloIntegracao, BaseModeloIntegracao,
                           APISUL_PreSMPRastreadorModeloIntegracao)
NET_REMOTABLE_DERIVED_IMPL(PreSMPMotoristaModeloIntegracao, BaseModeloIntegracao,
                           APISUL_PreSMPMotoristaModeloIntegracao)
NET_REMOTABLE_DERIVED_IMPL(PreSMPPontoModeloIntegracao, BaseModeloIntegracao, APISUL_PreSMPPontoModeloIntegracao)
NET_REMOTABLE_DERIVED_IMPL(PreSMPPontoCargaModeloIntegracao, BaseModeloIntegracao,
                           APISUL_PreSMPPontoCargaModeloIntegracao)
NET_REMOTABLE_DERIVED_IMPL(RetornoInserePreSMP, RetornoMensagemModelo, APISUL_RetornoInserePreSMP)

namespace {

// The models that name the records' namespaces.
constexpr const char* kRetorno = "ApisulLog.Modelo.Retorno";
constexpr const char* kModelo = "ApisulLog.Integracao.Modelo";
constexpr const char* kChamada = "ApisulLog.Integracao.Modelo.Chamada";
constexpr const char* kModeloRetorno = "ApisulLog.Integracao.Modelo.Retorno";
constexpr const char* kFiltro = "ApisulLog.Modelo.Filtro.SMPPlanoViagem";
constexpr const char* kPreSMP = "ApisulLog.Negocio.Integracao.Modelo.REST.PreSMP";
constexpr const char* kPreSMPRetorno = "ApisulLog.Negocio.Integracao.Modelo.Retorno";

std::string Namespace(const char* modelo) { return std::string(ns::DataContract) + modelo; }

class ISMPProxy final : public ISMP, public net::TRioProxy {
public:
    using TRioProxy::TRioProxy;
    std::unique_ptr<RetornoInsereSMP> InsereSMP(int32_t token, const SMPModeloIntegracao* smp) override {
        return Call<RetornoInsereSMP>("InsereSMP", {net::Arg(token), net::Arg(smp)});
    }
    std::unique_ptr<RetornoBuscaSMP> BuscaSMP(int32_t token, const BuscaSMPModeloIntegracao* busca) override {
        return Call<RetornoBuscaSMP>("BuscaSMP", {net::Arg(token), net::Arg(busca)});
    }
    std::unique_ptr<RetornoBuscaListaSMP> BuscaListaSMP(int32_t token) override {
        return Call<RetornoBuscaListaSMP>("BuscaListaSMP", {net::Arg(token)});
    }
    std::unique_ptr<RetornoCancelaSMP> CancelaSMP(int32_t token, const CancelaSMPModeloIntegracao* cancela) override {
        return Call<RetornoCancelaSMP>("CancelaSMP", {net::Arg(token), net::Arg(cancela)});
    }
    std::unique_ptr<RetornoInserePontoSMP> InserePontoSMP(int32_t token,
                                                          const Lista<SMPPontoModeloIntegracao>& listPontoSMP,
                                                          int64_t idSMP) override {
        return Call<RetornoInserePontoSMP>("InserePontoSMP", {net::Arg(token), net::Arg(listPontoSMP), net::Arg(idSMP)});
    }
    std::unique_ptr<RetornoFinalizaSMP> FinalizaSMP(int32_t token, const FinalizaSMPModeloIntegracao* f) override {
        return Call<RetornoFinalizaSMP>("FinalizaSMP", {net::Arg(token), net::Arg(f)});
    }
    std::unique_ptr<RetornoBuscaTiposCarga> BuscaTiposCarga(int32_t token,
                                                            const BuscaTiposCargaModeloIntegracao* b) override {
        return Call<RetornoBuscaTiposCarga>("BuscaTiposCarga", {net::Arg(token), net::Arg(b)});
    }
    std::unique_ptr<RetornoBuscaTipoCarga> BuscaTipoCarga(int32_t token, const BuscaTipoCargaModeloIntegracao* b) override {
        return Call<RetornoBuscaTipoCarga>("BuscaTipoCarga", {net::Arg(token), net::Arg(b)});
    }
    std::unique_ptr<RetornoBuscaSMPPlanoViagem> BuscaSMPPlanoViagem(
        int32_t token, const BuscaSMPPlanoViagemModeloIntegracao* b) override {
        return Call<RetornoBuscaSMPPlanoViagem>("BuscaSMPPlanoViagem", {net::Arg(token), net::Arg(b)});
    }
    std::unique_ptr<RetornoAtualizaPreSMPCarregamento> AtualizaPreSMPCarregamento(
        int32_t token, const PreSMPCarregamentoModeloIntegracao* p) override {
        return Call<RetornoAtualizaPreSMPCarregamento>("AtualizaPreSMPCarregamento", {net::Arg(token), net::Arg(p)});
    }
    std::unique_ptr<RetornoReprogramaSMP> ReprogramaSMP(int32_t token, const ReprogramaSMPModeloIntegracao* r) override {
        return Call<RetornoReprogramaSMP>("ReprogramaSMP", {net::Arg(token), net::Arg(r)});
    }
    std::unique_ptr<RetornoInserePreSMP> InserePreSMP(int32_t token, const PreSMPModeloIntegracao* p) override {
        return Call<RetornoInserePreSMP>("InserePreSMP", {net::Arg(token), net::Arg(p)});
    }
};

// One operation: its parameter after the token (with the parameter's model
// and, for a list, its item element) and its result's model.
struct Operacao {
    const char* nome;
    const char* parametro;
    const char* modeloParametro;  // nullptr: a plain value of the contract's namespace
    const char* modeloResultado;
    const char* itemParametro = nullptr;
    const char* segundo = nullptr;  // a second plain value
};

const std::vector<Operacao>& Operacoes() {
    static const std::vector<Operacao> ops{
        {"InsereSMP", "smp", kModelo, kModeloRetorno},
        {"BuscaSMP", "buscaSMPModeloIntegracao", kChamada, kModeloRetorno},
        {"BuscaListaSMP", nullptr, nullptr, kModeloRetorno},
        {"CancelaSMP", "cancelaSMPModeloIntegracao", kChamada, kModeloRetorno},
        {"InserePontoSMP", "listPontoSMP", kModelo, kModeloRetorno, "SMPPontoModeloIntegracao", "idSMP"},
        {"FinalizaSMP", "finalizaSMPModeloIntegracao", kChamada, kModeloRetorno},
        {"BuscaTiposCarga", "buscaTiposCargaModeloIntegracao", kChamada, kModeloRetorno},
        {"BuscaTipoCarga", "buscaTipoCargaModeloIntegracao", kChamada, kModeloRetorno},
        {"BuscaSMPPlanoViagem", "buscaSMPPlanoViagem", kChamada, kModeloRetorno},
        {"AtualizaPreSMPCarregamento", "preSMPModeloIntegracao", kModelo, kModeloRetorno},
        {"ReprogramaSMP", "reprogramacaoModeloIntegracao", kModelo, kModeloRetorno},
        {"InserePreSMP", "preSMP", kPreSMP, kPreSMPRetorno},
    };
    return ops;
}

// Each record under its XML name and model, with the item names of its lists.
struct Tipo {
    const net::ClassTypeInfo& (*info)();
    const char* modelo;
};

template <class T>
const net::ClassTypeInfo& Info() {
    return T::ClassInfo();
}

const bool Registrado = (Registra(), true);

}  // namespace

const net::InterfaceTypeInfo& ISMP::InterfaceInfo() {
    static const net::InterfaceTypeInfo info = [] {
        net::InterfaceTypeInfo i;
        i.name = "ISMP";
        for (const Operacao& op : Operacoes()) {
            net::InterfaceTypeInfo::Method m{op.nome, {"token"}};
            if (op.parametro) m.params.emplace_back(op.parametro);
            if (op.segundo) m.params.emplace_back(op.segundo);
            i.methods.push_back(std::move(m));
        }
        i.makeProxy = [](std::shared_ptr<net::THTTPRIO> rio) -> std::shared_ptr<void> {
            return std::make_shared<ISMPProxy>(std::move(rio), InterfaceInfo());
        };
        return i;
    }();
    return info;
}

void Registra() {
    static std::once_flag uma;
    std::call_once(uma, [] {
        auto& inv = net::InvRegistry();
        const auto& i = ISMP::InterfaceInfo();
        inv.RegisterInterface(i, ns::Servico, "utf-8");
        inv.RegisterDefaultSOAPAction(i, std::string(ns::Servico) + "ISMP/%operationName%");
        inv.RegisterInvokeOptions(i, net::ioDocument);
        for (const Operacao& op : Operacoes()) {
            const std::string resultado = std::string(op.nome) + "Result";
            inv.RegisterMethodInfo(i, op.nome, resultado, net::pfOptional | net::pfNillable);
            if (op.parametro)
                inv.RegisterParamInfo(i, op.nome, op.parametro, Namespace(op.modeloParametro),
                                      op.itemParametro ? op.itemParametro : "", net::pfNillable);
            inv.RegisterParamInfo(i, op.nome, resultado, Namespace(op.modeloResultado), "",
                                  net::pfOptional | net::pfNillable);
        }
        static const Tipo tipos[] = {
            {&Info<RetornoMensagem>, kRetorno},
            {&Info<RetornoModelo>, kRetorno},
            {&Info<RetornoMensagemModelo>, kRetorno},
            {&Info<BaseModeloIntegracao>, kModelo},
            {&Info<SMPModeloIntegracao>, kModelo},
            {&Info<VeiculoModeloIntegracao>, kModelo},
            {&Info<RastreadorModeloIntegracao>, kModelo},
            {&Info<MotoristaModeloIntegracao>, kModelo},
            {&Info<SMPPontoModeloIntegracao>, kModelo},
            {&Info<SMPPontoCargaModeloIntegracao>, kModelo},
            {&Info<SMPPontoDocumentoSMPModeloIntegracao>, kModelo},
            {&Info<Coordenada>, kModelo},
            {&Info<RetornoInsereSMP>, kModeloRetorno},
            {&Info<BuscaSMPModeloIntegracao>, kChamada},
            {&Info<RetornoBuscaSMP>, kModeloRetorno},
            {&Info<CancelaSMPModeloIntegracao>, kChamada},
            {&Info<RetornoCancelaSMP>, kModeloRetorno},
            {&Info<RetornoBuscaListaSMP>, kModeloRetorno},
            {&Info<SMPResumidaModeloIntegracao>, kModelo},
            {&Info<RetornoInserePontoSMP>, kModeloRetorno},
            {&Info<FinalizaSMPModeloIntegracao>, kChamada},
            {&Info<RetornoFinalizaSMP>, kModeloRetorno},
            {&Info<BuscaTiposCargaModeloIntegracao>, kChamada},
            {&Info<RetornoBuscaTiposCarga>, kModeloRetorno},
            {&Info<TipoCargaModeloIntegracao>, kModelo},
            {&Info<BuscaTipoCargaModeloIntegracao>, kChamada},
            {&Info<RetornoBuscaTipoCarga>, kModeloRetorno},
            {&Info<BuscaSMPPlanoViagemModeloIntegracao>, kChamada},
            {&Info<FiltroBuscaSMPPlanoViagem>, kFiltro},
            {&Info<RetornoBuscaSMPPlanoViagem>, kModeloRetorno},
            {&Info<SMPPlanoViagemModeloIntegracao>, kModelo},
            {&Info<SMPPlanoViagemPontoInteresseModeloIntegracao>, kModelo},
            {&Info<PreSMPCarregamentoModeloIntegracao>, kModelo},
            {&Info<RetornoAtualizaPreSMPCarregamento>, kModeloRetorno},
            {&Info<ReprogramaSMPModeloIntegracao>, kModelo},
            {&Info<SMPPontoReprogramacaoModeloIntegracao>, kModelo},
            {&Info<RetornoReprogramaSMP>, kModeloRetorno},
            {&Info<PreSMPModeloIntegracao>, kPreSMP},
            {&Info<PreSMPVeiculoModeloIntegracao>, kPreSMP},
            {&Info<PreSMPRastreadorModeloIntegracao>, kPreSMP},
            {&Info<PreSMPMotoristaModeloIntegracao>, kPreSMP},
            {&Info<PreSMPPontoModeloIntegracao>, kPreSMP},
            {&Info<PreSMPPontoCargaModeloIntegracao>, kPreSMP},
            {&Info<RetornoInserePreSMP>, kPreSMPRetorno},
        };
        auto& reg = net::RemClassRegistry();
        for (const Tipo& t : tipos) reg.RegisterXSClass(t.info(), Namespace(t.modelo), t.info().name);
        // Every list member's items are named after the item type: the
        // writer takes the item type's registered name, so nothing else is
        // registered for them.
    });
}

std::string EnderecoServico() {
    return U_DataModule_Library::EnderecoServicoInstalacao("de monitoramento ApisulLog", "FAT_APISUL_ENDERECO", "ApisulLog",
                                                           "Endereco") +
           kCaminhoServico;
}

std::shared_ptr<ISMP> GetISMP(bool UseWSDL, const std::string& Addr, std::shared_ptr<net::THTTPRIO> HTTPRIO) {
    Registra();
    std::string endereco = Addr;
    if (endereco.empty()) endereco = EnderecoServico() + (UseWSDL ? "?singleWsdl" : "");
    return net::BindService<ISMP>(std::move(HTTPRIO), UseWSDL, endereco, "SMP", "BasicHttpBinding_ISMP");
}

}  // namespace ApisulLog
