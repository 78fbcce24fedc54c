// KORVA_MAT.F_UNIDADE_COMPRA: the purchase unit proposed for a material on
// an inbound invoice.
#include "erpdb/routines/Routines.h"

namespace erpdb::routines {

ERPDB_ROUTINES(KORVA_MAT, F_UNIDADE_COMPRA) {
    // (sequencial_nota_entrada, codigo_material): the unit an item of that
    // invoice already buys the material in, else the material's own unit.
    oraemu::RegisterRoutine(
        "KORVA_MAT.F_UNIDADE_COMPRA", oraemu::RoutineKind::Function,
        [](oraemu::Engine& engine, oraemu::RoutineArgs& args) {
            oraemu::Params p{{"N", Arg(args, 0, "F_UNIDADE_COMPRA"), false},
                             {"M", Arg(args, 1, "F_UNIDADE_COMPRA"), false}};
            auto r = engine.Execute(
                "SELECT NVL((SELECT MIN(I.CODIGO_UNIDADE_MEDIDA) FROM KORVA_MAT.ITEM_ENTRADA I"
                "             WHERE I.SEQUENCIAL_NOTA_ENTRADA = :N AND TO_NUMBER(I.CODIGO_MATERIAL) = :M"
                "               AND I.CODIGO_UNIDADE_MEDIDA IS NOT NULL),"
                "           (SELECT MIN(M.CODIGO_UNIDADE_MEDIDA) FROM KORVA_MAT.MATERIAL M"
                "             WHERE TO_NUMBER(M.CODIGO_MATERIAL) = :M)) FROM DUAL",
                p);
            return r.Rows.empty() ? rtl::Variant() : r.Rows[0][0];
        },
        oraemu::RoutineType::String);
}

}  // namespace erpdb::routines
