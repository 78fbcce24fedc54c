// KORVA_MAT.SEQUENCIAL_ALCADA: the approval level a purchase order went
// through.
#include "erpdb/routines/Routines.h"

namespace erpdb::routines {

ERPDB_ROUTINES(KORVA_MAT, SEQUENCIAL_ALCADA) {
    // (ano, numero): the order's special level when it has one, else its
    // ordinary level; null for an order without either.
    oraemu::RegisterRoutine(
        "KORVA_MAT.SEQUENCIAL_ALCADA", oraemu::RoutineKind::Function,
        [](oraemu::Engine& engine, oraemu::RoutineArgs& args) {
            oraemu::Params p{{"ANO", Arg(args, 0, "SEQUENCIAL_ALCADA"), false},
                             {"NUMERO", Arg(args, 1, "SEQUENCIAL_ALCADA"), false}};
            auto r = engine.Execute(
                "SELECT NVL(SEQUENCIAL_ALCADA_ESPECIAL, SEQUENCIAL_ALCADA) FROM KORVA_MAT.ORDEM_COMPRA"
                " WHERE ANO_ORDEM_COMPRA = :ANO AND NUMERO_ORDEM_COMPRA = :NUMERO",
                p);
            return r.Rows.empty() ? rtl::Variant() : r.Rows[0][0];
        },
        oraemu::RoutineType::Number);
}

}  // namespace erpdb::routines
