// KORVA_FIS.PKG_CONTA_CONTABIL: questions about the chart of accounts.
#include "erpdb/routines/Routines.h"

namespace erpdb::routines {

ERPDB_ROUTINES(KORVA_FIS, PKG_CONTA_CONTABIL) {
    // possui_filhos(codigo_conta_contabil): 1 when another account sits under
    // it, else 0 (also for an unknown account).
    oraemu::RegisterRoutine(
        "KORVA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS", oraemu::RoutineKind::Function,
        [](oraemu::Engine& engine, oraemu::RoutineArgs& args) {
            oraemu::Params p{{"CONTA", Arg(args, 0, "POSSUI_FILHOS"), false}};
            auto r = engine.Execute("SELECT COUNT(*) FROM KORVA_FIS.CONTA_CONTABIL WHERE CODIGO_CONTA_CONTABIL_PAI = :CONTA",
                                    p);
            return rtl::Variant(!r.Rows.empty() && r.Rows[0][0].AsInteger() > 0 ? 1 : 0);
        },
        oraemu::RoutineType::Number);
}

}  // namespace erpdb::routines
