// KORVA.PKG_RPL: the replication mode of the session.
#include "erpdb/routines/Routines.h"

namespace erpdb::routines {

ERPDB_ROUTINES(KORVA, PKG_RPL) {
    using oraemu::RoutineKind;

    // Marks the session's following writes as replication writes.
    oraemu::RegisterRoutine("KORVA.PKG_RPL.ENABLE_REPLICATION_MODE", RoutineKind::Procedure,
                            [](oraemu::Engine& engine, oraemu::RoutineArgs&) {
                                engine.GetSession().ReplicationMode = true;
                                return rtl::Variant();
                            });

    // Ends the replication mode; harmless when it is already off.
    oraemu::RegisterRoutine("KORVA.PKG_RPL.DISABLE_REPLICATION_MODE", RoutineKind::Procedure,
                            [](oraemu::Engine& engine, oraemu::RoutineArgs&) {
                                engine.GetSession().ReplicationMode = false;
                                return rtl::Variant();
                            });
}

}  // namespace erpdb::routines
