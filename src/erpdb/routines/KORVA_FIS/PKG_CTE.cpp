// KORVA_FIS.PKG_CTE: the CT-e's database cancellation.
#include "erpdb/routines/Routines.h"

namespace erpdb::routines {

ERPDB_ROUTINES(KORVA_FIS, PKG_CTE) {
    // CANCELAR_CTE(id_cte, data_cancelamento (text dd/mm/yyyy [hh24:mi:ss]),
    // situacao): the cancellation data on the CT-e and its open receivable
    // titles cancelled.
    oraemu::RegisterRoutine(
        "KORVA_FIS.PKG_CTE.CANCELAR_CTE", oraemu::RoutineKind::Procedure,
        [](oraemu::Engine& engine, oraemu::RoutineArgs& args) {
            const char* nome = "CANCELAR_CTE";
            oraemu::Params p{{"CTE", Arg(args, 0, nome), false},
                             {"DATA", Arg(args, 1, nome), false},
                             {"SITUACAO", Arg(args, 2, nome), false}};
            auto existe = engine.Execute("SELECT COUNT(*) FROM KORVA_FIS.CTE WHERE ID_CTE = :CTE", p);
            if (existe.Rows.empty() || existe.Rows[0][0].AsInteger() == 0)
                throw oraemu::EOracleError(20001, "CT-e não encontrado para cancelamento");
            engine.Execute(
                "UPDATE KORVA_FIS.CTE SET DATA_CANCELAMENTO = TO_DATE(SUBSTR(:DATA, 1, 19), "
                "CASE WHEN LENGTH(:DATA) > 10 THEN 'DD/MM/YYYY HH24:MI:SS' ELSE 'DD/MM/YYYY' END), "
                "SITUACAO_CANCELAMENTO = :SITUACAO WHERE ID_CTE = :CTE",
                p);
            engine.Execute(
                "UPDATE KORVA_FIN.TITULO_RECEBER SET SITUACAO = 'C' WHERE DATA_BAIXA IS NULL "
                "AND SEQUENCIAL_TITULO_RECEBER IN (SELECT SEQUENCIAL_TITULO_RECEBER FROM KORVA_FIS.CTE_TITULO_RECEBER "
                "WHERE ID_CTE = :CTE)",
                p);
            return rtl::Variant();
        });
}

}  // namespace erpdb::routines
