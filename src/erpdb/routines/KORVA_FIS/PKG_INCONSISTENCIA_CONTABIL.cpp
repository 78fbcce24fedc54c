// KORVA_FIS.PKG_INCONSISTENCIA_CONTABIL: the inconsistencies of a failed
// online accounting run.
#include "erpdb/routines/Routines.h"

namespace erpdb::routines {

ERPDB_ROUTINES(KORVA_FIS, PKG_INCONSISTENCIA_CONTABIL) {
    using oraemu::RoutineKind;

    // Records the failed run's inconsistencies into
    // KORVA_FIS.INCONSISTENCIA_CONTABILIZACAO; here the failing routine has
    // already left them there, so there is nothing more to write.
    oraemu::RegisterRoutine("KORVA_FIS.PKG_INCONSISTENCIA_CONTABIL.GRAVA_INCONSISTENCIA", RoutineKind::Procedure,
                            [](oraemu::Engine&, oraemu::RoutineArgs&) { return rtl::Variant(); });

    // Clears the recorded inconsistencies.
    oraemu::RegisterRoutine("KORVA_FIS.PKG_INCONSISTENCIA_CONTABIL.ZERA_INCONSISTENCIA", RoutineKind::Procedure,
                            [](oraemu::Engine& engine, oraemu::RoutineArgs&) {
                                engine.Execute("DELETE FROM KORVA_FIS.INCONSISTENCIA_CONTABILIZACAO");
                                return rtl::Variant();
                            });
}

}  // namespace erpdb::routines
