// Ravex routes: the cancellation of a planned routing and of its orders at
// Ravex. Neither changes an ERP row: the loading lists, order links and
// routing-return rows of an imported route stay.
#include <string>

#include "db/Fields.h"
#include "db/Query.h"
#include "integrations/monitoring/U_IntegracaoMonitoramentoViagens.h"
#include "rtl/Exception.h"
#include "rtl/Strings.h"

namespace {

using TF = TF_IntegracaoMonitoramentoViagens;

// One of the two cancellations: PUT {} to the routing's address; the
// answer's "data" on success, every failure aborting.
std::string CancelaRoteirizacao(TF& t, double AIdAPI, const std::string& ARecurso, const char* ANome,
                                const char* AProgresso, const char* ALinhaFalha) {
    t.exibirLog(AProgresso, TF::kCorPasso);
    if (!t.RecursoVerificado(AIdAPI, ARecurso, ANome)) rtl::Abort();
    const std::string id = rtl::FloatToStr(rtl::StrToFloatDef(rtl::Trim(t.vidRetornoRoteirizador), 0));
    const std::string endereco = rtl::StringReplace(t.Q_ParametrosIntegracao->FieldByName("recurso").AsString(),
                                                    ":roteiro_integracao_ravex", id, rtl::rfReplaceAll);
    std::string data;
    if (!t.RequisicaoRavexOuFalha(endereco, net::rmPUT, "{}", ANome, "Cancelamento da Roteirização Pendente",
                                  ALinhaFalha, ", verifique no console de integração", data))
        rtl::Abort();
    return data;
}

}  // namespace

bool TF::cancelarRota(double AIdAPI, const std::string& ARecurso) {
    const std::string data = CancelaRoteirizacao(*this, AIdAPI, ARecurso, "cancelarRota", "Cancelando Rota...",
                                                 "Atenção! Falha no Cancelamento da Roteirização - ");
    const std::string resposta = restResponse->Content;
    if (cancelarPedido(AIdAPI, "cancelarPedido"))
        GravaLogIntegracao(ARecurso, 0, data, resposta, "{}", vidRetornoRoteirizador, 200, AIdAPI);
    return true;
}

bool TF::cancelarPedido(double AIdAPI, const std::string& ARecurso) {
    const std::string data =
        CancelaRoteirizacao(*this, AIdAPI, ARecurso, "cancelarPedido", "Cancelando Pedidos...",
                            "Atenção! Falha no Cancelamento dos Pedidos da Roteirização - ");
    exibirLog("Roteirização Cancelada com sucesso...", kCorSucesso);
    GravaLogIntegracao(ARecurso, 0, data, restResponse->Content, "{}", vidRetornoRoteirizador, vStatusCode, AIdAPI);
    return true;
}
