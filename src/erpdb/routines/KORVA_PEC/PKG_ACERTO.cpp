// KORVA_PEC.PKG_ACERTO: lookups of a cattle settlement.
#include "erpdb/routines/Routines.h"

namespace erpdb::routines {

ERPDB_ROUTINES(KORVA_PEC, PKG_ACERTO) {
    // NUMERO_MAPA_INCENTIVO_PRECOCE(id_acerto): the settlement's early-slaughter
    // incentive map number; null without one.
    oraemu::RegisterRoutine(
        "KORVA_PEC.PKG_ACERTO.NUMERO_MAPA_INCENTIVO_PRECOCE", oraemu::RoutineKind::Function,
        [](oraemu::Engine& engine, oraemu::RoutineArgs& args) {
            oraemu::Params p{{"ACERTO", Arg(args, 0, "NUMERO_MAPA_INCENTIVO_PRECOCE"), false}};
            auto r = engine.Execute(
                "SELECT NUMERO_MAPA_INCENTIVO_PRECOCE FROM KORVA_PEC.ACERTO WHERE ID_ACERTO = :ACERTO", p);
            return r.Rows.empty() ? rtl::Variant() : r.Rows[0][0];
        },
        oraemu::RoutineType::String);
}

}  // namespace erpdb::routines
