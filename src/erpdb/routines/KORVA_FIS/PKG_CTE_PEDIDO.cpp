// KORVA_FIS.PKG_CTE_PEDIDO: what is left of a CT-e order.
#include "erpdb/routines/Routines.h"

namespace erpdb::routines {

ERPDB_ROUTINES(KORVA_FIS, PKG_CTE_PEDIDO) {
    // SALDO_PEDIDO_CTE(id_cte_pedido): the order's value less the CT-e issued
    // against it; null for an unknown order. A CT-e marked cancelled or
    // denied here, or cancelled or denied as a document (by whichever path),
    // carries nothing and gives its value back.
    oraemu::RegisterRoutine(
        "KORVA_FIS.PKG_CTE_PEDIDO.SALDO_PEDIDO_CTE", oraemu::RoutineKind::Function,
        [](oraemu::Engine& engine, oraemu::RoutineArgs& args) {
            oraemu::Params p{{"ID", Arg(args, 0, "SALDO_PEDIDO_CTE"), false}};
            auto r = engine.Execute(
                "SELECT NVL(CP.VALOR, 0) - NVL((SELECT SUM(E.VALOR_CTE) FROM KORVA_FIS.CTE_PEDIDO_EMITIDO E "
                "                               WHERE E.ID_CTE_PEDIDO = CP.ID_CTE_PEDIDO "
                "                                 AND NVL(E.SITUACAO, 'A') NOT IN ('C', 'G') "
                "                                 AND NOT EXISTS (SELECT 1 FROM KORVA_FIS.CTE C "
                "                                                  WHERE C.ID_CTE = E.ID_CTE AND C.SITUACAO IN ('C', 'G'))), 0) "
                "  FROM KORVA_FIS.CTE_PEDIDO CP WHERE CP.ID_CTE_PEDIDO = :ID",
                p);
            return r.Rows.empty() ? rtl::Variant() : r.Rows[0][0];
        },
        oraemu::RoutineType::Number);
}

}  // namespace erpdb::routines
