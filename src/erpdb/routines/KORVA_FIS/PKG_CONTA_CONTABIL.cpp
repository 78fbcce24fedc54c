// KORVA_FIS.PKG_CONTA_CONTABIL: the chart of accounts.
#include "erpdb/routines/Routines.h"

namespace erpdb::routines {

ERPDB_ROUTINES(KORVA_FIS, PKG_CONTA_CONTABIL) {
    // POSSUI_FILHOS(codigo_conta_contabil): 1 when another account names it
    // as its parent (a synthetic account, which takes no entries), else 0.
    oraemu::RegisterRoutine(
        "KORVA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS", oraemu::RoutineKind::Function,
        [](oraemu::Engine& engine, oraemu::RoutineArgs& args) {
            oraemu::Params p{{"C", Arg(args, 0, "POSSUI_FILHOS"), false}};
            auto r = engine.Execute(
                "SELECT COUNT(*) FROM KORVA_FIS.CONTA_CONTABIL WHERE CODIGO_CONTA_PAI = :C"
                " AND CODIGO_CONTA_CONTABIL <> :C",
                p);
            return rtl::Variant(!r.Rows.empty() && r.Rows[0][0].AsInteger() > 0 ? 1 : 0);
        },
        oraemu::RoutineType::Number);
}

}  // namespace erpdb::routines
