// At load: the cargo-risk service's contract, and the trip-monitoring screen
// as the fiscal-document managers run it without showing it (a fresh screen
// per loading list, released with the handle).
#include <memory>

#include "integrations/U_IntegracaoMonitoramentoViagens.h"
#include "integrations/monitoring/ApisulLog.SMP.h"
#include "integrations/monitoring/U_IntegracaoMonitoramentoViagens.h"
#include "foundation/Aberturas.h"
#include "vcl/ComCtrls.h"
#include "vcl/Forms.h"

namespace {

class TInvisivel : public U_IntegracaoMonitoramentoViagens::TF_IntegracaoMonitoramentoViagens {
public:
    TInvisivel() : tela_(vcl::CreateForm<::TF_IntegracaoMonitoramentoViagens>(nullptr, F_IntegracaoMonitoramentoViagens)) {}
    ~TInvisivel() override { tela_->Free(); }
    void FormShow() override {
        tela_->vCodigoEmpresa = vCodigoEmpresa;
        tela_->vSequencialRomaneio = vSequencialRomaneio;
        tela_->FormShow(tela_);
    }
    void btn_EnviaClick() override {
        tela_->btn_EnviaClick(tela_);
        vViagemFaturada = tela_->vViagemFaturada ? 1 : 0;
    }
    std::string memoRetorno() const override { return tela_->memoRetorno->Text(); }

private:
    ::TF_IntegracaoMonitoramentoViagens* tela_;
};

}  // namespace

FAT_REGISTRO_ABERTURAS(integrations_monitoring) {
    // The cargo-risk service's contract, before any screen can call it.
    ApisulLog::Registra();
    U_IntegracaoMonitoramentoViagens::CriaIntegracaoMonitoramentoViagens = [](rtl::TComponent*) {
        return std::unique_ptr<U_IntegracaoMonitoramentoViagens::TF_IntegracaoMonitoramentoViagens>(new TInvisivel);
    };
}
