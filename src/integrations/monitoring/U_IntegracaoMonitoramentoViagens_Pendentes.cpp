// The provider operations the dispatchers call that this screen does not
// have yet (Ravex and the route planning): each ends
// the action with an error naming the operation, which the button shows
// and logs like any other failure, and nothing is sent.
#include <string>

#include "integrations/monitoring/U_IntegracaoMonitoramentoViagens.h"
#include "rtl/Exception.h"

namespace {

[[noreturn]] void Pendente(const char* operacao) {
    throw rtl::Exception(std::string("Operação ") + operacao + " não disponível nesta versão do módulo.");
}

}  // namespace


void TF_IntegracaoMonitoramentoViagens::EnviaViagemFaturadaRavex(double) {
    Pendente("localizarViagemFaturadaIdentificador");
}
bool TF_IntegracaoMonitoramentoViagens::cancelarViagemFaturada(double, const std::string&) {
    Pendente("cancelarViagemFaturada");
}
void TF_IntegracaoMonitoramentoViagens::openQuerys(const std::string&) { Pendente("openQuerys"); }

std::string TF_IntegracaoMonitoramentoViagens::OperacaoEnviaCarga(double, const std::string&) {
    Pendente("OperacaoEnviaCarga");
}
std::string TF_IntegracaoMonitoramentoViagens::OperacaoEnviaPedido(double, const std::string&) {
    Pendente("OperacaoEnviaPedido");
}
std::string TF_IntegracaoMonitoramentoViagens::OperacaoRoteirizadorCancelaRotas(double, const std::string&) {
    Pendente("OperacaoRoteirizadorCancelaRotas");
}
std::string TF_IntegracaoMonitoramentoViagens::OperacaoRoteirizadorRetorno(double, const std::string&) {
    Pendente("OperacaoRoteirizadorRetorno");
}
