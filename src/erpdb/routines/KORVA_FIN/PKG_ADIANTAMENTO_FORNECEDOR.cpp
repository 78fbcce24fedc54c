// KORVA_FIN.PKG_ADIANTAMENTO_FORNECEDOR: supplier advances.
#include "erpdb/routines/Routines.h"

namespace erpdb::routines {

ERPDB_ROUTINES(KORVA_FIN, PKG_ADIANTAMENTO_FORNECEDOR) {
    // VALOR_RESSARCIMENTO(id_adiantamento_fornecedor): what the supplier
    // refunds of the advance, the value of the receivable titles of its
    // refunds (KORVA_FIN.ADIANTAMENTO_RESARCIMENTO); 0 without refunds or
    // for a null advance.
    oraemu::RegisterRoutine(
        "KORVA_FIN.PKG_ADIANTAMENTO_FORNECEDOR.VALOR_RESSARCIMENTO", oraemu::RoutineKind::Function,
        [](oraemu::Engine& engine, oraemu::RoutineArgs& args) {
            oraemu::Params p{{"ADIANTAMENTO", Arg(args, 0, "VALOR_RESSARCIMENTO"), false}};
            auto r = engine.Execute(
                "SELECT NVL(SUM(TR.VALOR), 0) FROM KORVA_FIN.ADIANTAMENTO_RESARCIMENTO AR, KORVA_FIN.TITULO_RECEBER TR "
                "WHERE TR.SEQUENCIAL_TITULO_RECEBER = AR.SEQUENCIAL_TITULO_RECEBER "
                "AND AR.ID_ADIANTAMENTO_FORNECEDOR = :ADIANTAMENTO",
                p);
            return r.Rows.empty() ? rtl::Variant(0.0) : r.Rows[0][0];
        },
        oraemu::RoutineType::Number);
}

}  // namespace erpdb::routines
