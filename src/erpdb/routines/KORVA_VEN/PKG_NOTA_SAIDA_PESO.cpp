// KORVA_VEN.PKG_NOTA_SAIDA.CALCULA_PESO_B: an outbound invoice's net and
// gross weight from its items and their weighed boxes. Runs in the caller's
// transaction and commits nothing.
#include "erpdb/routines/Routines.h"

namespace erpdb::routines {

ERPDB_ROUTINES(KORVA_VEN, PKG_NOTA_SAIDA_PESO) {
    // CALCULA_PESO_B(sequencial_nota_saida): an item with weighed boxes
    // weighs what its boxes weigh, one without them its own weight; the
    // gross weight adds each box's packaging (an unweighed item counts its
    // quantity as boxes). ORA-20001 for an unknown note.
    oraemu::RegisterRoutine(
        "KORVA_VEN.PKG_NOTA_SAIDA.CALCULA_PESO_B", oraemu::RoutineKind::Procedure,
        [](oraemu::Engine& engine, oraemu::RoutineArgs& args) {
            oraemu::Params p{{"NOTA", Arg(args, 0, "CALCULA_PESO_B"), false}};
            if (engine.Execute("SELECT 1 FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :NOTA", p).Rows.empty())
                throw oraemu::EOracleError(20001, "Nota fiscal de saída " + rtl::VarToStr(p[0].Value) + " não encontrada.");
            engine.Execute(
                "UPDATE KORVA_MAT.NOTA_SAIDA N"
                "   SET (PESO_LIQUIDO, PESO_BRUTO) ="
                "       (SELECT NVL(SUM(X.LIQUIDO), 0),"
                "               NVL(SUM(KORVA_VEN.PESO_BRUTO_PRODUTO(X.SEQUENCIAL_PRODUTO, X.LIQUIDO, 0, X.CAIXAS)), 0)"
                "          FROM (SELECT I.SEQUENCIAL_PRODUTO,"
                "                       CASE WHEN L.QTD > 0 THEN L.PESO ELSE NVL(I.PESO, 0) END LIQUIDO,"
                "                       CASE WHEN L.QTD > 0 THEN L.QTD ELSE NVL(I.QUANTIDADE, 0) END CAIXAS"
                "                  FROM KORVA_VEN.ITEM_SAIDA_PRODUTO I"
                "                  LEFT JOIN (SELECT ID_ITEM_SAIDA_PRODUTO, COUNT(1) QTD, NVL(SUM(PESO), 0) PESO"
                "                               FROM KORVA_VEN.ITEM_SAIDA_PRODUTO_LOTE"
                "                              GROUP BY ID_ITEM_SAIDA_PRODUTO) L"
                "                    ON L.ID_ITEM_SAIDA_PRODUTO = I.ID_ITEM_SAIDA_PRODUTO"
                "                 WHERE I.SEQUENCIAL_NOTA_SAIDA = :NOTA) X)"
                " WHERE N.SEQUENCIAL_NOTA_SAIDA = :NOTA",
                p);
            return rtl::Variant();
        });
}

}  // namespace erpdb::routines
