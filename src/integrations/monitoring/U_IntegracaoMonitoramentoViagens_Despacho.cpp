// What each button of the trip-monitoring screen runs: the checks of the
// company's monitoring parameters and of the loading list's state against
// the action, the login, then the provider's operations in their order,
// ending at the first that fails.
#include "db/Fields.h"
#include "db/Query.h"
#include "integrations/monitoring/U_IntegracaoMonitoramentoViagens.h"
#include "rtl/Strings.h"
#include "vcl/StdCtrls.h"

namespace {

constexpr const char* kApiNaoParametrizada =
    "Atenção, API para comunicação com sistema de monitoramento não parametrizada. Verifique nos Parâmetros "
    "Comerciais, aba Sistema Monitoramento";
constexpr const char* kPgrNaoParametrizado =
    "Atenção, Código PGR Padrão para comunicação com sistema de monitoramento não parametrizada. Verifique nos "
    "Parâmetros Comerciais, aba Sistema Monitoramento";

// The login resource of an action: ApisulLog checks its "SMP" resource.
const char* RecursoLogin(const std::string& AIntegracao) { return AIntegracao == "A" ? "SMP" : "Authenticate"; }

}  // namespace

bool TF_IntegracaoMonitoramentoViagens::ValidaParametrizacao(double, const std::string& AIntegracao) {
    bool resultado = true;
    // The failure fields always; the red line, vErro and a false result only
    // where the check fails the action.
    auto marca = [&](const std::string& recurso, const std::string& identificador, const std::string& mensagem,
                     bool falha = true) {
        vStatusCode = 999;
        vRecurso = recurso;
        vJsonEnvio.clear();
        vIdentificador = identificador;
        if (!falha) return;
        exibirLog(mensagem, kCorErro);
        vErro = true;
        resultado = false;
    };
    auto nulo = [this](const char* coluna) {
        return Q_Parametros->IsEmpty() || Q_Parametros->FieldByName(coluna).IsNull();
    };
    db::TQuery& s = *Q_ValidaStatusRomaneio;
    s.Close();
    s.ParamByName("codigo_empresa").SetAsInteger(vCodigoEmpresa);
    s.ParamByName("sequencial_romaneio").SetAsFloat(vSequencialRomaneio);
    s.Open();
    const std::string status = s.IsEmpty() ? "0" : rtl::Trim(s.FieldByName("status_monitoramento").AsString());
    const int numero = rtl::StrToIntDef(status, 0);
    const std::string romaneio = Chave();
    const bool envia = actionButton == "Envia", cancela = actionButton == "Cancela",
               resolve = actionButton == "Resolve";

    if (AIntegracao == "P") {
        if (nulo("id_api_carga_pathfind"))
            marca("Parametrização", "API não encontrada", kApiNaoParametrizada);
        else if (numero != 3 && cancela)
            marca("Validação Romaneio ", "Viagem não liberada", "Atenção viagem não liberada!");
    } else if (AIntegracao == "T") {
        if (nulo("id_api_carga_trafegus"))
            marca("Parametrização", "API não encontrada", kApiNaoParametrizada);
        else if (nulo("codigo_pgr_padrao"))
            marca("Parametrização", "Código PGR Padrão não encontrada", kPgrNaoParametrizado);
        if (status == "1" && envia)
            marca("Validação Romaneio Trafegus", romaneio, "Atenção Viagem Agendada, utilize a opção resolve!");
        if (status == "3" && cancela) marca("Validação Romaneio Trafegus", romaneio, "Atenção, Viagem Cancelada");
    } else if (AIntegracao == "X") {
        if (nulo("id_api_ravex")) marca("Parametrização", "API não encontrada", kApiNaoParametrizada);
    }

    if (AIntegracao != "X") {
        const bool p = AIntegracao == "P", t = AIntegracao == "T";
        const std::string recurso = p ? "Validação Romaneio Pathfind" : t ? "Validação Romaneio Trafegus" : "";
        if (status == "0" && resolve) marca(recurso, romaneio, "Atenção, viagem não enviada, utilize o botão Envia");
        if (status == "3" && (envia || resolve))
            marca(recurso, romaneio, p ? "Viagem Liberada" : "Atenção Viagem Cancelada", p || t);
        if (status == "2" && envia)
            marca(recurso, romaneio, p ? "Viagem em Liberação, utilize a opção Resolve" : "Atenção Viagem Enviada!",
                  p || t);
    }
    if (AIntegracao != "P") return resultado;

    db::TQuery& rota = *Q_ValidaRotaIdRomaneio;
    rota.Close();
    rota.ParamByName("codigo_empresa").SetAsInteger(vCodigoEmpresa);
    rota.ParamByName("sequencial_romaneio").SetAsFloat(vSequencialRomaneio);
    rota.Open();
    if (!rota.IsEmpty())
        marca("Validação Romaneio", "Pedido sem id de monitoramento",
              "Atenção, pedido " + rota.FieldByName("sequencial_pedido").AsString() +
                  " não possui id de monitoramento informado ");
    if (!resultado) return resultado;

    db::TQuery& poi = *Q_ValidaRotaMonitoramentoPOI;
    poi.Close();
    poi.ParamByName("codigo_empresa").SetAsInteger(vCodigoEmpresa);
    poi.ParamByName("sequencial_romaneio").SetAsFloat(vSequencialRomaneio);
    poi.Open();
    // No order has a point of interest here, so the message names none.
    if (poi.IsEmpty())
        marca("Validação Romaneio", "Pedido sem poi de monitoramento",
              std::string("Atenção, pedido ") + " não possui poi de monitoramento informado ");
    return resultado;
}

std::string TF_IntegracaoMonitoramentoViagens::StatusValidado() const {
    if (!Q_ValidaStatusRomaneio->Active() || Q_ValidaStatusRomaneio->IsEmpty()) return "0";
    return rtl::Trim(Q_ValidaStatusRomaneio->FieldByName("status_monitoramento").AsString());
}

std::string TF_IntegracaoMonitoramentoViagens::OperacaoEnvia(double AIdAPI, const std::string& AIntegracao) {
    vErro = false;
    vViagemFaturada = false;
    if (AIntegracao != "A" && !ValidaParametrizacao(AIdAPI, AIntegracao)) return {};
    if (!vErro && !Autenticacao(AIdAPI, RecursoLogin(AIntegracao))) return {};
    if (vErro) return {};
    if (AIntegracao == "P") {
        exibirLog("Integração Monitoramento de Viagens..", kCorPasso);
        if (ConfirmarCarregamento(AIdAPI, "confirmarCarregamento")) LiberarViagem(AIdAPI, "consultarliberacaoViagem");
    } else if (AIntegracao == "T") {
        auto passo = [&](bool (TF_IntegracaoMonitoramentoViagens::*operacao)(double, const std::string&),
                         const char* recurso) { return !vErro && (this->*operacao)(AIdAPI, recurso); };
        const bool ajudante = Q_BuscaAjudanteRomaneio->Active() && !Q_BuscaAjudanteRomaneio->IsEmpty() &&
                              Q_BuscaAjudanteRomaneio->FieldByName("possui_entregador").AsInteger() == 1;
        if (!passo(&TF_IntegracaoMonitoramentoViagens::BuscarVeiculoTrafegus, "BuscarVeiculo")) return {};
        if (!passo(&TF_IntegracaoMonitoramentoViagens::BuscarMotorista, "BuscarMotorista")) return {};
        if (ajudante && !passo(&TF_IntegracaoMonitoramentoViagens::BuscarAjudante, "BuscarAjudante")) return {};
        if (!passo(&TF_IntegracaoMonitoramentoViagens::BuscarTransportador, "BuscarTransportador")) return {};
        if (!passo(&TF_IntegracaoMonitoramentoViagens::InserirViagem, "InserirViagem")) return {};
        passo(&TF_IntegracaoMonitoramentoViagens::AtualizarViagem, "AtualizarViagem");
    } else if (AIntegracao == "X") {
        EnviaViagemFaturadaRavex(AIdAPI);
    } else if (AIntegracao == "A") {
        btnApisulEnvia->Click();
    }
    return {};
}

std::string TF_IntegracaoMonitoramentoViagens::OperacaoCancela(double AIdAPI, const std::string& AIntegracao) {
    if (AIntegracao != "A" && !ValidaParametrizacao(AIdAPI, AIntegracao)) return {};
    // After a failure the login is skipped and the client's authenticator serves.
    if (!vErro && !Autenticacao(AIdAPI, RecursoLogin(AIntegracao))) return {};
    if (AIntegracao == "P") {
        ReverterLiberacaoViagem(AIdAPI, "reverterliberacaoViagem");
    } else if (AIntegracao == "T") {
        const int status = rtl::StrToIntDef(StatusValidado(), 0);
        if (status == 1 || status == 2) CancelarViagem(AIdAPI, "cancelarViagem");
    } else if (AIntegracao == "X") {
        cancelarViagemFaturada(AIdAPI, "cancelarViagemFaturada");
    } else if (AIntegracao == "A") {
        btnApisulCancela->Click();
    }
    return {};
}

std::string TF_IntegracaoMonitoramentoViagens::OperacaoResolve(double AIdAPI, const std::string& AIntegracao) {
    if (AIntegracao != "A" && !ValidaParametrizacao(AIdAPI, AIntegracao)) return {};
    if (!Autenticacao(AIdAPI, RecursoLogin(AIntegracao))) return {};
    // The state read at validation decides every step of this action.
    const int status = rtl::StrToIntDef(StatusValidado(), 0);
    if (AIntegracao == "P") {
        if (status == 1 && !LiberarViagem(AIdAPI, "liberarViagem")) return {};
        if (status == 2) ConsultarLiberacaoViagem(AIdAPI, "consultaliberacaoViagem");
    } else if (AIntegracao == "T") {
        if (status == 1) AtualizarViagem(AIdAPI, "AtualizarViagem");
    } else if (AIntegracao == "A") {
        btnApisulBusca->Click();
    }
    return {};
}
