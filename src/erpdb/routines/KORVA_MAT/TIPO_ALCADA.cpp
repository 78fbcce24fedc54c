// KORVA_MAT.TIPO_ALCADA: the kind of approval level a purchase order went
// through.
#include "erpdb/routines/Routines.h"

namespace erpdb::routines {

ERPDB_ROUTINES(KORVA_MAT, TIPO_ALCADA) {
    // (ano, numero): 'E' when the order has a special approval level, else 'N'.
    oraemu::RegisterRoutine(
        "KORVA_MAT.TIPO_ALCADA", oraemu::RoutineKind::Function,
        [](oraemu::Engine& engine, oraemu::RoutineArgs& args) {
            oraemu::Params p{{"ANO", Arg(args, 0, "TIPO_ALCADA"), false},
                             {"NUMERO", Arg(args, 1, "TIPO_ALCADA"), false}};
            auto r = engine.Execute(
                "SELECT COUNT(*) FROM KORVA_MAT.ORDEM_COMPRA WHERE ANO_ORDEM_COMPRA = :ANO"
                " AND NUMERO_ORDEM_COMPRA = :NUMERO AND SEQUENCIAL_ALCADA_ESPECIAL IS NOT NULL",
                p);
            return rtl::Variant(NumOuZero(r.Rows[0][0]) > 0 ? "E" : "N");
        },
        oraemu::RoutineType::String);
}

}  // namespace erpdb::routines
