#pragma once
// The trip-monitoring integration screen as its callers drive it: the
// company and loading list set, the show handler run, then the send button's
// handler; vViagemFaturada is 1 when the monitoring service accepted the
// trip, and the answer memo holds the service's text.
#include <functional>
#include <memory>
#include <string>

#include "foundation/Gancho.h"

namespace rtl {
class TComponent;
}

namespace U_IntegracaoMonitoramentoViagens {

class TF_IntegracaoMonitoramentoViagens {
public:
    virtual ~TF_IntegracaoMonitoramentoViagens() = default;
    int vCodigoEmpresa = 0;
    double vSequencialRomaneio = 0;
    int vViagemFaturada = 0;
    virtual void FormShow() = 0;
    virtual void btn_EnviaClick() = 0;
    // The text of the answer memo (memoRetorno).
    virtual std::string memoRetorno() const = 0;
};

// Makes the screen for one loading list, released with the handle; installed
// by the trip-monitoring screen's library at load (integrations/monitoring).
// Empty in a program without it: the managers then send no list.
using TCriaIntegracaoMonitoramentoViagens =
    std::function<std::unique_ptr<TF_IntegracaoMonitoramentoViagens>(rtl::TComponent* AOwner)>;
inline constinit Gancho::TGancho<TCriaIntegracaoMonitoramentoViagens> CriaIntegracaoMonitoramentoViagens;

}  // namespace U_IntegracaoMonitoramentoViagens
