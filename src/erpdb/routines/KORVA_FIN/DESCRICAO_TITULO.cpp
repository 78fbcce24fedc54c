// KORVA_FIN.DESCRICAO_TITULO: the partner a payable title is owed to.
#include "erpdb/routines/Routines.h"

namespace erpdb::routines {

ERPDB_ROUTINES(KORVA_FIN, DESCRICAO_TITULO) {
    // (sequencial_titulo_pagar): the legal name of the title's supplier, or
    // of its customer when it has no supplier; null for an unknown title.
    oraemu::RegisterRoutine(
        "KORVA_FIN.DESCRICAO_TITULO", oraemu::RoutineKind::Function,
        [](oraemu::Engine& engine, oraemu::RoutineArgs& args) {
            oraemu::Params p{{"TITULO", Arg(args, 0, "DESCRICAO_TITULO"), false}};
            auto r = engine.Execute(
                "SELECT NVL(F.RAZAO_SOCIAL, C.RAZAO_SOCIAL)"
                "  FROM KORVA_FIN.TITULO_PAGAR T"
                "  LEFT JOIN KORVA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = T.CODIGO_FORNECEDOR"
                "  LEFT JOIN KORVA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = T.CODIGO_CLIENTE"
                " WHERE T.SEQUENCIAL_TITULO_PAGAR = :TITULO",
                p);
            return r.Rows.empty() ? rtl::Variant() : r.Rows[0][0];
        },
        oraemu::RoutineType::String);
}

}  // namespace erpdb::routines
