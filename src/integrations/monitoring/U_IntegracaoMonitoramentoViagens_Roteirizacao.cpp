// The route-planning actions of the trip-monitoring screen: each checks
// the company's monitoring parameters, logs in and runs its Ravex
// operations in order, ending at the first that fails. Their buttons are
// hidden: a caller sets what they work on and runs the handler.
#include "db/Fields.h"
#include "db/Query.h"
#include "integrations/monitoring/U_IntegracaoMonitoramentoViagens.h"
#include "rtl/Strings.h"

namespace {
using TF = TF_IntegracaoMonitoramentoViagens;
}  // namespace

std::string TF::OperacaoEnviaCarga(double AIdAPI, const std::string& AIntegracao) {
    if (!ValidaParametrizacao(AIdAPI, AIntegracao)) return {};
    if (!Autenticacao(AIdAPI, "Authenticate")) return {};
    AbreConsultasVeiculo(vCodigoVeiculoCarga);
    if (Q_TipoVeiculo->IsEmpty()) {
        // Without its fleet type and owner the vehicle cannot be registered.
        exibirLog("Atenção, veículo " + rtl::FloatToStr(vCodigoVeiculoCarga) +
                      " sem tipo de frota ou proprietário cadastrado",
                  kCorErro);
        return {};
    }
    if (Q_TipoVeiculo->FieldByName("id_integracao_ravex").IsNull() && !enviarTipoVeiculo(AIdAPI, "enviarTipoVeiculo"))
        return {};
    AbreConsultasVeiculo(vCodigoVeiculoCarga);
    vExisteTransportadora = false;
    if (!Q_Veiculo->FieldByName("cnpj_cpf").IsNull()) {
        if (!localizarTransportadora(AIdAPI, "localizarTransportadora")) return {};
        if (!vExisteTransportadora) exibirLog("Transportadora não localizada", kCorDestaque);
    }
    if (!vExisteTransportadora && Q_Veiculo->FieldByName("equipamentoid").IsNull())
        enviarVeiculoRavex(AIdAPI, "enviarVeiculo");
    return {};
}

std::string TF::OperacaoRoteirizadorCancelaRotas(double AIdAPI, const std::string& AIntegracao) {
    if (!ValidaParametrizacao(AIdAPI, AIntegracao)) return {};
    if (!Autenticacao(AIdAPI, "Authenticate")) return {};
    cancelarRota(AIdAPI, "cancelarRota");
    return {};
}
