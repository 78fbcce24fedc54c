// KORVA_MAT.F_FATOR_CONVERSAO_COMPRA: how many stock units one purchase unit
// of a material holds.
#include "erpdb/routines/Routines.h"

namespace erpdb::routines {

ERPDB_ROUTINES(KORVA_MAT, F_FATOR_CONVERSAO_COMPRA) {
    // (material, unidade): 1 for the material's stock unit, else the factor
    // of its conversion into that unit; null when it has none (or the
    // material is unknown).
    oraemu::RegisterRoutine(
        "KORVA_MAT.F_FATOR_CONVERSAO_COMPRA", oraemu::RoutineKind::Function,
        [](oraemu::Engine& engine, oraemu::RoutineArgs& args) {
            oraemu::Params p{{"M", Arg(args, 0, "F_FATOR_CONVERSAO_COMPRA"), false},
                             {"U", Arg(args, 1, "F_FATOR_CONVERSAO_COMPRA"), false}};
            auto r = engine.Execute(
                "SELECT CASE WHEN M.CODIGO_UNIDADE_MEDIDA = :U THEN 1"
                "            ELSE (SELECT MAX(C.FATOR_CONVERSAO) FROM KORVA_MAT.CONVERSAO_UNIDADE C"
                "                   WHERE TO_NUMBER(C.CODIGO_MATERIAL) = TO_NUMBER(M.CODIGO_MATERIAL)"
                "                     AND C.UNIDADE_MEDIDA_CONVERSAO = :U) END"
                "  FROM KORVA_MAT.MATERIAL M WHERE TO_NUMBER(M.CODIGO_MATERIAL) = :M",
                p);
            return r.Rows.empty() ? rtl::Variant() : r.Rows[0][0];
        },
        oraemu::RoutineType::Number);
}

}  // namespace erpdb::routines
