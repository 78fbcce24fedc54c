// PathFind's trip release: confirm the loading of the orders on the
// monitoring route, ask for the trip's release, query whether it was
// granted and revert it. Each move of the loading list's monitoring status
// follows the provider's successful answer.
#include <nlohmann/json.hpp>

#include "db/Fields.h"
#include "db/Query.h"
#include "integrations/monitoring/U_IntegracaoMonitoramentoViagens.h"
#include "integrations/monitoring/U_IntegracaoMonitoramentoViagens_Detalhe.h"
#include "integrations/registry/U_IntegracaoJson.h"
#include "rtl/Exception.h"
#include "rtl/Strings.h"

namespace {

using json = nlohmann::ordered_json;

using monitoramento_detail::Resposta;

}  // namespace

namespace monitoramento_detail {

// One of the three release operations.
struct TLiberacao {
    const char* Progresso;
    const char* Nome;  // the failure fields' operation name
    net::TRESTRequestMethod Metodo;
    int StatusExigido;        // the HTTP status that succeeds; 0: the answer's "status" decides
    const char* StatusJson;   // the "status" that succeeds
    const char* Gravado;      // STATUS_MONITORAMENTO written on success
    const char* Sucesso;
    vcl::TColor CorSucesso;
    const char* Prefixo;
    const char* Identificador;
    const char* LinhaFalha;
    bool Aborta;
};

}  // namespace monitoramento_detail

using monitoramento_detail::TLiberacao;

std::string TF_IntegracaoMonitoramentoViagens::RotaMonitoramento() const {
    if (!Q_Romaneio->Active() || Q_Romaneio->IsEmpty()) return "0";
    return Q_Romaneio->FieldByName("rota_monitoramento_id").AsString();
}

bool TF_IntegracaoMonitoramentoViagens::ConfirmarCarregamento(double AIdAPI, const std::string& ARecurso) {
    exibirLog("Enviando Carregamento dos Pedidos", kCorPasso);
    if (!RecursoParametrizado(AIdAPI, ARecurso, "confirmarCarregamento")) rtl::Abort();
    const std::string endereco = Q_ParametrosIntegracao->FieldByName("recurso").AsString();
    json pois = json::array();
    db::TQuery& q = *Q_ValidaRotaMonitoramentoPOI;
    if (q.Active())
        for (; !q.Eof(); q.Next()) pois.push_back(q.FieldByName("rota_monitoramento_poi").AsString());
    const std::string corpo = json::array({json{{"idRoute", RotaMonitoramento()}, {"pois", pois}}}).dump();
    try {
        ExecutaRequisicao(endereco, net::rmPOST, corpo);
        if (restResponse->StatusCode != 200) throw rtl::Exception(restResponse->Content);
    } catch (const std::exception& e) {
        Falha(restResponse->StatusCode, "confirmarCarregamento", corpo, "Confirmação de Careregamento Pendente",
              "Atenção! Falha na Confirmação do Carregamento de Pedidos - " + Resposta(*restResponse, e) +
                  ", verique no console de integração");
        rtl::Abort();
    }
    vStatusCode = restResponse->StatusCode;
    GravaStatusMonitoramento("1");
    exibirLog("Carregamento de Pedidos confirmado", kCorSucesso);
    GravaLogIntegracao(ARecurso, 0, "Confirmação de Careregamento Concluído", restResponse->Content, corpo, Chave(),
                       vStatusCode, AIdAPI);
    return true;
}

bool TF_IntegracaoMonitoramentoViagens::Liberacao(const TLiberacao& op, double AIdAPI, const std::string& ARecurso) {
    exibirLog(op.Progresso, kCorPasso);
    if (!RecursoParametrizado(AIdAPI, ARecurso, op.Nome)) rtl::Abort();
    const std::string endereco =
        rtl::StringReplace(Q_ParametrosIntegracao->FieldByName("recurso").AsString(), ":idRoute", RotaMonitoramento(),
                           rtl::rfReplaceAll);
    std::string status;
    try {
        ExecutaRequisicao(endereco, op.Metodo, "{}");
        if (op.StatusExigido) {
            if (restResponse->StatusCode != op.StatusExigido) throw rtl::Exception(restResponse->Content);
        } else {
            const json j = json::parse(restResponse->Content, nullptr, false);
            if (!j.is_object() || !j.contains("status")) throw rtl::Exception(restResponse->Content);
            status = U_IntegracaoJson::Texto(j["status"]);
        }
    } catch (const std::exception& e) {
        Falha(restResponse->StatusCode, op.Nome, "Apenas url: " + endereco, op.Identificador,
              op.LinhaFalha + Resposta(*restResponse, e));
        if (op.Aborta) rtl::Abort();
        return false;
    }
    if (!op.StatusExigido && status != op.StatusJson) {
        // Still being processed, or not reverted: nothing written or logged.
        if (op.Aborta)
            exibirLog("Processo de Liberação Viagem pendente no Pathfind", kCorDestaque);
        else
            exibirLog("statuscode: " + std::to_string(restResponse->StatusCode) + " error: " + restResponse->Content,
                      kCorErro);
        return true;
    }
    vStatusCode = restResponse->StatusCode;
    GravaStatusMonitoramento(op.Gravado);
    exibirLog(op.Sucesso, op.CorSucesso);
    GravaLogIntegracao(ARecurso, 0, op.Prefixo, restResponse->Content, endereco, Chave(), vStatusCode, AIdAPI);
    return true;
}

bool TF_IntegracaoMonitoramentoViagens::LiberarViagem(double AIdAPI, const std::string& ARecurso) {
    static const TLiberacao op{"Enviando Liberação de Viagem", "liberarViagem", net::rmPOST, 202, nullptr, "2",
                               "Liberação de Viagem enviada, utilize o botão Resolve para verificar se a Viagem foi "
                               "Liberada pelo sistema de monitoramento",
                               kCorDestaque, "Liberação de Viagem Concluído", "Liberação de Viagem Pendente",
                               "Atenção! Falha na Liberação da Viagem - ", true};
    return Liberacao(op, AIdAPI, ARecurso);
}

bool TF_IntegracaoMonitoramentoViagens::ConsultarLiberacaoViagem(double AIdAPI, const std::string& ARecurso) {
    static const TLiberacao op{"Consultando Liberação de Viagem", "ConsultarLiberacaoViagem", net::rmGET, 0, "DONE",
                               "3", "Processo de Liberação de Viagem Concluído", kCorSucesso,
                               "Processo de Liberação de Viagem Concluído", "Processo de Liberação de Viagem Pendente",
                               "Atenção! Falha na Liberação da Viagem - ", true};
    return Liberacao(op, AIdAPI, ARecurso);
}

bool TF_IntegracaoMonitoramentoViagens::ReverterLiberacaoViagem(double AIdAPI, const std::string& ARecurso) {
    static const TLiberacao op{"Cancelando Liberação de Viagem", "ReverterLiberacaoViagem", net::rmPOST, 0, "REVERTED",
                               "0", "Liberação de Viagem Cancelada", kCorSucesso,
                               "Processo de Cancelamento da Liberação de Viagem Concluído",
                               "Processo de Cancelamento da Liberação de Viagem Pendente",
                               "Atenção! Falha no Cancelamento da Liberação da Viagem - ", false};
    return Liberacao(op, AIdAPI, ARecurso);
}
