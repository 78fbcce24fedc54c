// The billing screens the rooms below billing open, and the screens of the
// rooms below that the workspace's launchers open.
#include "billing/U_Faturamento.h"
#include "billing/U_Faturamento_Lancadores.h"
#include "billing/detail/TitulosReceber.h"
#include "foundation/Aberturas.h"
#include "foundation/aberturas/Faturamento.h"
#include "integrations/monitoring/U_IntegracaoMonitoramentoViagens.h"
#include "rtl/Classes.h"
#include "vcl/StdCtrls.h"

FAT_REGISTRO_ABERTURAS(billing) {
    billing_detail::LigaTitulosReceber();
    // The trip-monitoring screen, owned by the application, shown modally
    // and released.
    U_Faturamento_Lancadores::AbreMonitoramentoViagens = [](const U_Faturamento_Lancadores::TMonitoramentoViagens& m) {
        rtl::TFreeOnExit<::TF_IntegracaoMonitoramentoViagens> f(
            vcl::CreateForm<::TF_IntegracaoMonitoramentoViagens>(vcl::Application, ::F_IntegracaoMonitoramentoViagens));
        f->vCodigoEmpresa = m.vCodigoEmpresa;
        f->vSequencialRomaneio = m.vSequencialRomaneio;
        f->vForm = m.vForm;
        if (m.OcultaCorrige) f->btnCorrige->SetVisible(false);
        if (m.LeftCancela >= 0) f->btnCancela->Left = m.LeftCancela;
        if (m.AoCriar) m.AoCriar();
        f->ShowModal();
    };
    Aberturas::Registra<Aberturas::TF_Faturamento>([](rtl::TComponent* AOwner) -> vcl::TForm* {
        auto* f = new ::TF_Faturamento(AOwner);
        ::F_Faturamento = f;
        return f;
    });
}
