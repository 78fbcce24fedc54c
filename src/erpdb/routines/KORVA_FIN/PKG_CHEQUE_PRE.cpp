// KORVA_FIN.PKG_CHEQUE_PRE: post-dated cheques.
#include "erpdb/routines/Routines.h"

namespace erpdb::routines {

ERPDB_ROUTINES(KORVA_FIN, PKG_CHEQUE_PRE) {
    // VALOR_ABERTO(sequencial_cheque_pre [, data]): the cheque's value while
    // it is not written off (by the date, when one is given); 0 once it is,
    // null for an unknown cheque.
    oraemu::RegisterRoutine(
        "KORVA_FIN.PKG_CHEQUE_PRE.VALOR_ABERTO", oraemu::RoutineKind::Function,
        [](oraemu::Engine& engine, oraemu::RoutineArgs& args) {
            const rtl::Variant data = args.size() > 1 ? args[1].Value : rtl::Variant();
            oraemu::Params p{{"CHEQUE", Arg(args, 0, "VALOR_ABERTO"), false}, {"DATA", data, false}};
            auto r = engine.Execute(
                "SELECT CASE WHEN DATA_BAIXA IS NULL THEN NVL(VALOR, 0) "
                "            WHEN :DATA IS NOT NULL AND TRUNC(DATA_BAIXA) > TRUNC(:DATA) THEN NVL(VALOR, 0) "
                "            ELSE 0 END FROM KORVA_FIN.CHEQUE_PRE WHERE SEQUENCIAL_CHEQUE_PRE = :CHEQUE",
                p);
            if (r.Rows.empty()) return rtl::Variant();
            return rtl::Variant(Centavos(r.Rows[0][0].AsFloat()));
        },
        oraemu::RoutineType::Number);
    // EXCLUIR(sequencial_cheque_pre): the cheque and what hangs on it: its
    // links to the settlements it paid, those settlements, and its
    // movements. A settlement another cheque pays too is refused: without
    // it the title would stay settled by money no cheque holds any more.
    oraemu::RegisterRoutine(
        "KORVA_FIN.PKG_CHEQUE_PRE.EXCLUIR", oraemu::RoutineKind::Procedure,
        [](oraemu::Engine& engine, oraemu::RoutineArgs& args) {
            oraemu::Params p{{"CHEQUE", Arg(args, 0, "EXCLUIR"), false}};
            auto outros = engine.Execute("SELECT COUNT(*) FROM KORVA_FIN.LINK_RECEBIMENTO_CHEQUE L "
                                         "JOIN KORVA_FIN.LINK_RECEBIMENTO_CHEQUE O "
                                         "ON O.ID_RECEBIMENTO_TITULO_CHEQUE = L.ID_RECEBIMENTO_TITULO_CHEQUE "
                                         "WHERE L.SEQUENCIAL_CHEQUE_PRE = :CHEQUE AND O.SEQUENCIAL_CHEQUE_PRE <> :CHEQUE",
                                         p);
            if (outros.Rows[0][0].AsInteger() > 0)
                throw oraemu::EOracleError(20001, "Cancelamento não permitido: o recebimento deste cheque também é pago "
                                                  "por outro cheque.");
            auto pagos = engine.Execute("SELECT DISTINCT ID_RECEBIMENTO_TITULO_CHEQUE FROM KORVA_FIN.LINK_RECEBIMENTO_CHEQUE "
                                        "WHERE SEQUENCIAL_CHEQUE_PRE = :CHEQUE",
                                        p);
            engine.Execute("DELETE FROM KORVA_FIN.LINK_RECEBIMENTO_CHEQUE WHERE SEQUENCIAL_CHEQUE_PRE = :CHEQUE", p);
            for (const auto& linha : pagos.Rows) {
                oraemu::Params r{{"ID", linha[0], false}};
                engine.Execute("DELETE FROM KORVA_FIN.RECEBIMENTO_TITULO_CHEQUE WHERE ID_RECEBIMENTO_TITULO_CHEQUE = :ID", r);
            }
            engine.Execute("DELETE FROM KORVA_FIN.MOVIMENTO_CHEQUE_PRE WHERE SEQUENCIAL_CHEQUE_PRE = :CHEQUE", p);
            engine.Execute("DELETE FROM KORVA_FIN.CHEQUE_PRE WHERE SEQUENCIAL_CHEQUE_PRE = :CHEQUE", p);
            return rtl::Variant();
        });
}

}  // namespace erpdb::routines
