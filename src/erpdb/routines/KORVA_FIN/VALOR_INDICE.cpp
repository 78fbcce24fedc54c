// KORVA_FIN.VALOR_INDICE: the value of an index on a date.
#include "erpdb/routines/Routines.h"

namespace erpdb::routines {

ERPDB_ROUTINES(KORVA_FIN, VALOR_INDICE) {
    // valor_indice(indice, data): the value in force on the day of `data`,
    // the index's latest daily value on or before it (rates are not quoted on
    // every day); null for a null index or date, or when none is recorded by
    // then, so that callers pick their own default.
    oraemu::RegisterRoutine(
        "KORVA_FIN.VALOR_INDICE", oraemu::RoutineKind::Function,
        [](oraemu::Engine& engine, oraemu::RoutineArgs& args) {
            const rtl::Variant& indice = Arg(args, 0, "VALOR_INDICE");
            const rtl::Variant& data = Arg(args, 1, "VALOR_INDICE");
            if (indice.IsNull() || data.IsNull()) return rtl::Variant();
            oraemu::Params p{{"INDICE", indice, false}, {"DATA", data, false}};
            auto r = engine.Execute(
                "SELECT VALOR FROM KORVA_FIN.INDICE_VALOR"
                " WHERE CODIGO_INDICE = :INDICE AND TRUNC(DATA) <= TRUNC(:DATA)"
                " ORDER BY DATA DESC",
                p);
            if (r.Rows.empty()) return rtl::Variant();
            return r.Rows[0][0];
        },
        oraemu::RoutineType::Number);
}

}  // namespace erpdb::routines
