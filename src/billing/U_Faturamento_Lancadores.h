#pragma once
// The screens the workspace's launchers open that live in other units of the
// module: each unit installs its opener here when it is linked in, so the
// workspace reaches the screen without depending on it.
#include <functional>
#include <string>

#include "foundation/Gancho.h"

namespace rtl {
class TComponent;
}

namespace U_Faturamento_Lancadores {

// What the billing tab hands the trip-monitoring screen before showing it.
struct TMonitoramentoViagens {
    int vCodigoEmpresa = 0;
    double vSequencialRomaneio = 0;
    std::string vForm;            // "Faturamento" for the integration layout "X"
    bool OcultaCorrige = false;   // hide the screen's btnCorrige
    int LeftCancela = -1;         // the new left of its btnCancela; -1 keeps it
    // Run once the screen exists, before it is shown: what the layout changes
    // in the database only happens for a screen that could be created.
    std::function<void()> AoCriar;
};

// Creates the trip-monitoring screen (owner: the application) with these
// fields, runs AoCriar, shows it modally and releases it.
using TAbreMonitoramentoViagens = std::function<void(const TMonitoramentoViagens&)>;

// Installed by the screen's unit at load; empty while the screen is not part
// of the module, and the launcher then says so instead of opening it. (The
// cargo-system screen is reached through its opener, foundation/aberturas/
// MultiCTe.h.)
extern constinit Gancho::TGancho<TAbreMonitoramentoViagens> AbreMonitoramentoViagens;

}  // namespace U_Faturamento_Lancadores
