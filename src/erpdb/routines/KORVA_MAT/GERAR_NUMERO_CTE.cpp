// KORVA_MAT.GERAR_NUMERO_CTE: the next CT-e number of a company.
#include "erpdb/routines/Routines.h"

namespace erpdb::routines {

ERPDB_ROUTINES(KORVA_MAT, GERAR_NUMERO_CTE) {
    // gerar_numero_cte(empresa): one more than the highest number the
    // company took in its CT-e series (SERIE_CTE): its freight bills of that
    // series, its CT-e records of it and its ranges voided in it (the tax
    // authority refuses a voided number); 1 for the first.
    oraemu::RegisterRoutine(
        "KORVA_MAT.GERAR_NUMERO_CTE", oraemu::RoutineKind::Function,
        [](oraemu::Engine& engine, oraemu::RoutineArgs& args) {
            oraemu::Params p{{"EMPRESA", Arg(args, 0, "GERAR_NUMERO_CTE"), false}};
            auto r = engine.Execute(
                "SELECT GREATEST("
                " NVL((SELECT MAX(F.NUMERO_CTRC) FROM KORVA_PEC.FRETE_CTRC F, KORVA_VEN.PARAMETROS P"
                "       WHERE F.CODIGO_EMPRESA = :EMPRESA AND P.CODIGO_EMPRESA = F.CODIGO_EMPRESA"
                "         AND NVL(F.SERIE, ' ') = NVL(P.SERIE_CTE, ' ')), 0),"
                " NVL((SELECT MAX(C.NUMERO_DOCUMENTO) FROM KORVA_FIS.CTE C, KORVA_VEN.PARAMETROS P"
                "       WHERE C.CODIGO_EMPRESA = :EMPRESA AND P.CODIGO_EMPRESA = C.CODIGO_EMPRESA"
                "         AND NVL(TO_CHAR(C.SERIE), ' ') = NVL(P.SERIE_CTE, ' ')), 0),"
                " NVL((SELECT MAX(I.NUMERO_FINAL) FROM KORVA_FIS.CTE_INUTILIZACAO I, KORVA_VEN.PARAMETROS P"
                "       WHERE I.CODIGO_EMPRESA = :EMPRESA AND P.CODIGO_EMPRESA = I.CODIGO_EMPRESA"
                "         AND NVL(TO_CHAR(I.SERIE), ' ') = NVL(P.SERIE_CTE, ' ')), 0)) + 1 FROM DUAL",
                p);
            return r.Rows[0][0];
        },
        oraemu::RoutineType::Number);
}

}  // namespace erpdb::routines
