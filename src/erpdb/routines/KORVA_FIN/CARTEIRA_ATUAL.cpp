// KORVA_FIN.CARTEIRA_ATUAL: the collection portfolio a receivable title is in.
#include "erpdb/routines/Routines.h"

namespace erpdb::routines {

ERPDB_ROUTINES(KORVA_FIN, CARTEIRA_ATUAL) {
    // carteira_atual(titulo): the portfolio of the title's bordero, else that
    // of its collection species; null for an unknown title or neither.
    oraemu::RegisterRoutine(
        "KORVA_FIN.CARTEIRA_ATUAL", oraemu::RoutineKind::Function,
        [](oraemu::Engine& engine, oraemu::RoutineArgs& args) {
            oraemu::Params p{{"TITULO", Arg(args, 0, "CARTEIRA_ATUAL"), false}};
            auto r = engine.Execute(
                "SELECT NVL(B.CARTEIRA, EC.CODIGO_CARTEIRA) FROM KORVA_FIN.TITULO_RECEBER T"
                "  LEFT JOIN KORVA_FIN.BORDERO B ON B.SEQUENCIAL_BORDERO = T.SEQUENCIAL_BORDERO"
                "  LEFT JOIN KORVA_FIN.ESPECIE_COBRANCA EC ON EC.ID_ESPECIE_COBRANCA = T.ID_ESPECIE_COBRANCA"
                " WHERE T.SEQUENCIAL_TITULO_RECEBER = :TITULO",
                p);
            return r.Rows.empty() ? rtl::Variant() : r.Rows[0][0];
        },
        oraemu::RoutineType::String);
}

}  // namespace erpdb::routines
