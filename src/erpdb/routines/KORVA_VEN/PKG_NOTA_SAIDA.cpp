// KORVA_VEN.PKG_NOTA_SAIDA: the company's billing date and the undoing of
// an order's billing.
#include "erpdb/routines/Routines.h"

namespace erpdb::routines {

ERPDB_ROUTINES(KORVA_VEN, PKG_NOTA_SAIDA) {
    // The company's billing date: the latest open date of its billing-date
    // control, else the server's date.
    oraemu::RegisterRoutine(
        "KORVA_VEN.PKG_NOTA_SAIDA.DATA_FATURAMENTO", oraemu::RoutineKind::Function,
        [](oraemu::Engine& engine, oraemu::RoutineArgs& args) {
            oraemu::Params p{{"EMPRESA", Arg(args, 0, "DATA_FATURAMENTO"), false}};
            auto r = engine.Execute("SELECT NVL(MAX(DATA_FATURAMENTO), TRUNC(SYSDATE)) "
                                    "FROM KORVA_FIS.CONTROLE_DATA_FATURAMENTO "
                                    "WHERE CODIGO_EMPRESA = :EMPRESA AND SITUACAO = 'A'",
                                    p);
            return r.Rows.empty() ? rtl::Variant() : r.Rows[0][0];
        },
        oraemu::RoutineType::Date);

    // DESFAZER_FATURAMENTO(sequencial_romaneio, sequencial_pedido): the
    // order's outbound notes of the loading list go, with their NF-e, items
    // and receivable titles, and the order is approved again on that list.
    oraemu::RegisterRoutine(
        "KORVA_VEN.PKG_NOTA_SAIDA.DESFAZER_FATURAMENTO", oraemu::RoutineKind::Procedure,
        [](oraemu::Engine& engine, oraemu::RoutineArgs& args) {
            const char* nome = "DESFAZER_FATURAMENTO";
            oraemu::Params p{{"ROMANEIO", Arg(args, 0, nome), false}, {"PEDIDO", Arg(args, 1, nome), false}};
            auto notas = engine.Execute(
                "SELECT SEQUENCIAL_NOTA_SAIDA, ID_NOTA_FISCAL FROM KORVA_MAT.NOTA_SAIDA "
                " WHERE SEQUENCIAL_ROMANEIO = :ROMANEIO "
                "   AND NVL(SQ_PEDIDO_REMESSA_CONTA_ORDEM, SEQUENCIAL_PEDIDO) = :PEDIDO",
                p);
            if (notas.Rows.empty())
                throw oraemu::EOracleError(20001, "Pedido " + p[1].Value.AsString() +
                                                      " sem nota de saída no romaneio " + p[0].Value.AsString() + ".");
            for (const auto& n : notas.Rows) {
                oraemu::Params nota{{"NOTA", n[0], false}, {"NFE", n[1], false}};
                engine.Execute("DELETE FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_NOTA_SAIDA = :NOTA", nota);
                engine.Execute("DELETE FROM KORVA_NFE.ITEM_NOTA WHERE ID_NOTA_FISCAL = :NFE", nota);
                engine.Execute("DELETE FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = :NFE", nota);
                engine.Execute("DELETE FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :NOTA", nota);
            }
            engine.Execute("UPDATE KORVA_VEN.PEDIDO SET SITUACAO = 'A', SEQUENCIAL_ROMANEIO = :ROMANEIO "
                           " WHERE SEQUENCIAL_PEDIDO = :PEDIDO",
                           p);
            return rtl::Variant();
        });
}

}  // namespace erpdb::routines
