// KORVA_MAT.GERAR_NUMERO_NFE: the next NF-e number of a company.
#include "erpdb/routines/Routines.h"

namespace erpdb::routines {

ERPDB_ROUTINES(KORVA_MAT, GERAR_NUMERO_NFE) {
    // gerar_numero_nfe(empresa, tipo): the number after every one the
    // company's NF-e series already took, whatever the kind ("NS" outbound,
    // "NE", "NEP", "DS" own inbound documents): its invoices of the NF-e
    // species and series, the inbound headers of its own issue in the
    // series, its NF-e records of the series and its voided or reserved
    // ranges.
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
                " NVL((SELECT MAX(NE.NOTA_ENTRADA) FROM KORVA_MAT.NOTA_ENTRADA NE, KORVA_MAT.CATEGORIA_NOTA_ENTRADA C,"
                "            KORVA_VEN.PARAMETROS P"
                "       WHERE NE.CODIGO_EMPRESA = :EMPRESA AND P.CODIGO_EMPRESA = NE.CODIGO_EMPRESA"
                "         AND C.SEQUENCIAL_CATEGORIA_ENTRADA = NE.SEQUENCIAL_CATEGORIA_ENTRADA"
                "         AND C.IMPRIME_NOTA_DEVOLUCAO = 1"
                "         AND NVL(NVL(NE.SERIE, P.SERIE), ' ') = NVL(P.SERIE, ' ')), 0),"
                " NVL((SELECT MAX(F.NUMERO_DOCUMENTO) FROM KORVA_NFE.NOTA_FISCAL F, KORVA_VEN.PARAMETROS P"
                "       WHERE F.CODIGO_EMPRESA = :EMPRESA AND P.CODIGO_EMPRESA = F.CODIGO_EMPRESA"
                "         AND NVL(TO_CHAR(F.SERIE), ' ') = NVL(P.SERIE, ' ')), 0),"
                " NVL((SELECT MAX(I.NUMERO_FINAL) FROM KORVA_MAT.INUTILIZACAO_NFE I, KORVA_VEN.PARAMETROS P"
                "       WHERE I.CODIGO_EMPRESA = :EMPRESA AND P.CODIGO_EMPRESA = I.CODIGO_EMPRESA"
                "         AND NVL(I.SERIE, ' ') = NVL(P.SERIE, ' ')), 0)) + 1 FROM DUAL",
                p);
            return r.Rows[0][0];
        },
        oraemu::RoutineType::Number);
}

}  // namespace erpdb::routines
