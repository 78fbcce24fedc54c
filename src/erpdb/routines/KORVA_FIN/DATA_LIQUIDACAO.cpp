// KORVA_FIN.DATA_LIQUIDACAO: the date a receivable title was settled.
#include "erpdb/routines/Routines.h"

namespace erpdb::routines {

ERPDB_ROUTINES(KORVA_FIN, DATA_LIQUIDACAO) {
    // (sequencial_titulo_receber): the latest bank receipt of a title whose
    // receipts reach its value, else its write-off date; null while open.
    oraemu::RegisterRoutine(
        "KORVA_FIN.DATA_LIQUIDACAO", oraemu::RoutineKind::Function,
        [](oraemu::Engine& engine, oraemu::RoutineArgs& args) {
            oraemu::Params p{{"TITULO", Arg(args, 0, "DATA_LIQUIDACAO"), false}};
            auto r = engine.Execute(
                "SELECT CASE WHEN NVL(SUM(R.VALOR_BRUTO), 0) >= NVL(MAX(T.VALOR), 0) AND COUNT(R.VALOR_BRUTO) > 0"
                "            THEN MAX(R.DATA) ELSE MAX(T.DATA_BAIXA) END"
                "  FROM KORVA_FIN.TITULO_RECEBER T"
                "  LEFT JOIN KORVA_FIN.RECEBIMENTO_TITULO R ON R.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER"
                " WHERE T.SEQUENCIAL_TITULO_RECEBER = :TITULO",
                p);
            return r.Rows.empty() ? rtl::Variant() : r.Rows[0][0];
        },
        oraemu::RoutineType::Date);
}

}  // namespace erpdb::routines
