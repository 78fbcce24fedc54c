// The provider operations the dispatchers call that this screen does not
// have yet (ApisulLog): each ends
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




void TF_IntegracaoMonitoramentoViagens::btnApisulEnviaClick(rtl::TObject*) { Pendente("btnApisulEnviaClick"); }
void TF_IntegracaoMonitoramentoViagens::btnApisulCancelaClick(rtl::TObject*) { Pendente("btnApisulCancelaClick"); }
void TF_IntegracaoMonitoramentoViagens::btnApisulBuscaClick(rtl::TObject*) { Pendente("btnApisulBuscaClick"); }
