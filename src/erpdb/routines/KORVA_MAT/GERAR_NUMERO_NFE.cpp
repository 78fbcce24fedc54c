// KORVA_MAT.GERAR_NUMERO_NFE: the next NF-e number of a company.
#include "erpdb/routines/Routines.h"

namespace erpdb::routines {

ERPDB_ROUTINES(KORVA_MAT, GERAR_NUMERO_NFE) {
    // gerar_numero_nfe(empresa, tipo): for "NS" (outbound invoices) the
    // number after every one the company's series already took: its
    // invoices of the NF-e species and series, its NF-e records of the
    // series and its voided or reserved ranges.
    oraemu::RegisterRoutine(
        "KORVA_MAT.GERAR_NUMERO_NFE", oraemu::RoutineKind::Function,
        [](oraemu::Engine& engine, oraemu::RoutineArgs& args) {
            oraemu::Params p{{"EMPRESA", Arg(args, 0, "GERAR_NUMERO_NFE"), false}};
            Arg(args, 1, "GERAR_NUMERO_NFE");
            auto r = engine.Execute(
                "SELECT GREATEST("
                " NVL((SELECT MAX(N.NOTA_SAIDA) FROM KORVA_MAT.NOTA_SAIDA N, KORVA_VEN.PARAMETROS P"
                "       WHERE N.CODIGO_EMPRESA = :EMPRESA AND P.CODIGO_EMPRESA = N.CODIGO_EMPRESA"
                "         AND NVL(N.ESPECIE, ' ') = NVL(P.ESPECIE, ' ') AND NVL(N.SERIE, ' ') = NVL(P.SERIE, ' ')), 0),"
                " NVL((SELECT MAX(F.NUMERO_DOCUMENTO) FROM KORVA_NFE.NOTA_FISCAL F, KORVA_VEN.PARAMETROS P"
                "       WHERE F.CODIGO_EMPRESA = :EMPRESA AND P.CODIGO_EMPRESA = F.CODIGO_EMPRESA"
                "         AND NVL(F.SERIE, ' ') = NVL(P.SERIE, ' ')), 0),"
                " NVL((SELECT MAX(I.NUMERO_FINAL) FROM KORVA_MAT.INUTILIZACAO_NFE I, KORVA_VEN.PARAMETROS P"
                "       WHERE I.CODIGO_EMPRESA = :EMPRESA AND P.CODIGO_EMPRESA = I.CODIGO_EMPRESA"
                "         AND NVL(I.SERIE, ' ') = NVL(P.SERIE, ' ')), 0)) + 1 FROM DUAL",
                p);
            return r.Rows[0][0];
        },
        oraemu::RoutineType::Number);
}

}  // namespace erpdb::routines
