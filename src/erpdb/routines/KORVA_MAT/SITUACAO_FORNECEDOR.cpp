// KORVA_MAT.SITUACAO_FORNECEDOR: the situation a supplier is dealt with in.
#include "erpdb/routines/Routines.h"

namespace erpdb::routines {

ERPDB_ROUTINES(KORVA_MAT, SITUACAO_FORNECEDOR) {
    // (codigo_fornecedor): 'B' for a blocked supplier, else its SITUACAO;
    // null for an unknown one.
    oraemu::RegisterRoutine(
        "KORVA_MAT.SITUACAO_FORNECEDOR", oraemu::RoutineKind::Function,
        [](oraemu::Engine& engine, oraemu::RoutineArgs& args) {
            oraemu::Params p{{"F", Arg(args, 0, "SITUACAO_FORNECEDOR"), false}};
            auto r = engine.Execute(
                "SELECT CASE WHEN NVL(BLOQUEADO, 0) = 1 THEN 'B' ELSE SITUACAO END"
                "  FROM KORVA_MAT.FORNECEDOR WHERE CODIGO_FORNECEDOR = :F",
                p);
            return r.Rows.empty() ? rtl::Variant() : r.Rows[0][0];
        },
        oraemu::RoutineType::String);
}

}  // namespace erpdb::routines
