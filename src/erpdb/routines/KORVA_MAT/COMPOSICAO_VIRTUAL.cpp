// KORVA_MAT.COMPOSICAO_VIRTUAL(material): 1 when the material is a
// composition of others only on paper, else 0 (also for an unknown one).
#include "erpdb/routines/Routines.h"

namespace erpdb::routines {

ERPDB_ROUTINES(KORVA_MAT, COMPOSICAO_VIRTUAL) {
    oraemu::RegisterRoutine(
        "KORVA_MAT.COMPOSICAO_VIRTUAL", oraemu::RoutineKind::Function,
        [](oraemu::Engine& engine, oraemu::RoutineArgs& args) {
            oraemu::Params p{{"MATERIAL", Arg(args, 0, "COMPOSICAO_VIRTUAL"), false}};
            auto r = engine.Execute(
                "SELECT NVL(MAX(COMPOSICAO_VIRTUAL), 0) FROM KORVA_MAT.MATERIAL WHERE CODIGO_MATERIAL = :MATERIAL", p);
            return r.Rows.empty() ? rtl::Variant(0) : r.Rows[0][0];
        },
        oraemu::RoutineType::Number);
}

}  // namespace erpdb::routines
