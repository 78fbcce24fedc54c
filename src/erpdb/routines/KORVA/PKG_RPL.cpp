// KORVA.PKG_RPL: the replication mode of the session.
#include "erpdb/routines/Routines.h"

namespace erpdb::routines {

const char* const kReplicacaoMaster = "PKG_RPL.REPLICATION_MODE@MASTER";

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

    // The same at the head office, through the link MASTER: the mode of the
    // link's side of the session, kept apart from the local one.
    oraemu::RegisterRoutine("KORVA.PKG_RPL.ENABLE_REPLICATION_MODE@MASTER", RoutineKind::Procedure,
                            [](oraemu::Engine& engine, oraemu::RoutineArgs&) {
                                engine.GetSession().Vars[kReplicacaoMaster] = rtl::Variant(1);
                                return rtl::Variant();
                            });
    oraemu::RegisterRoutine("KORVA.PKG_RPL.DISABLE_REPLICATION_MODE@MASTER", RoutineKind::Procedure,
                            [](oraemu::Engine& engine, oraemu::RoutineArgs&) {
                                engine.GetSession().Vars[kReplicacaoMaster] = rtl::Variant(0);
                                return rtl::Variant();
                            });
}

}  // namespace erpdb::routines
