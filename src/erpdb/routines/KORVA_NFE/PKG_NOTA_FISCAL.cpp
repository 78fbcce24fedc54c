// KORVA_NFE.PKG_NOTA_FISCAL: the fiscal document's bank-slip line.
#include "erpdb/routines/Routines.h"

namespace erpdb::routines {

ERPDB_ROUTINES(KORVA_NFE, PKG_NOTA_FISCAL) {
    // LINHA_DIGITAVEL_NOTA(id_nota_fiscal): the digitable line of the newest
    // slip of the note's first title (lowest instalment); null without one.
    oraemu::RegisterRoutine(
        "KORVA_NFE.PKG_NOTA_FISCAL.LINHA_DIGITAVEL_NOTA", oraemu::RoutineKind::Function,
        [](oraemu::Engine& engine, oraemu::RoutineArgs& args) {
            oraemu::Params p{{"NOTA", Arg(args, 0, "LINHA_DIGITAVEL_NOTA"), false}};
            auto r = engine.Execute(
                "SELECT B.LINHA_DIGITAVEL FROM KORVA_MAT.NOTA_SAIDA S, KORVA_FIN.TITULO_RECEBER T, "
                "KORVA_FIN.TITULO_RECEBER_BOLETO B "
                "WHERE S.ID_NOTA_FISCAL = :NOTA AND T.SEQUENCIAL_NOTA_SAIDA = S.SEQUENCIAL_NOTA_SAIDA "
                "AND B.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER AND B.LINHA_DIGITAVEL IS NOT NULL "
                "ORDER BY T.PARCELA, T.SEQUENCIAL_TITULO_RECEBER, B.DATA_GERACAO DESC",
                p);
            return r.Rows.empty() ? rtl::Variant() : r.Rows[0][0];
        },
        oraemu::RoutineType::String);
}

}  // namespace erpdb::routines
