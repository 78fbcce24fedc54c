// KORVA_FIN.DESCRICAO_TITULO_RECEBER: how a receivable title is named in lists.
#include "erpdb/routines/Routines.h"

namespace erpdb::routines {

ERPDB_ROUTINES(KORVA_FIN, DESCRICAO_TITULO_RECEBER) {
    // (sequencial_titulo_receber): "<number> - <customer's name>"; null for
    // an unknown title.
    oraemu::RegisterRoutine(
        "KORVA_FIN.DESCRICAO_TITULO_RECEBER", oraemu::RoutineKind::Function,
        [](oraemu::Engine& engine, oraemu::RoutineArgs& args) {
            oraemu::Params p{{"TITULO", Arg(args, 0, "DESCRICAO_TITULO_RECEBER"), false}};
            auto r = engine.Execute(
                "SELECT T.NUMERO_TITULO || ' - ' || C.RAZAO_SOCIAL"
                "  FROM KORVA_FIN.TITULO_RECEBER T"
                "  LEFT JOIN KORVA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = T.CODIGO_CLIENTE"
                " WHERE T.SEQUENCIAL_TITULO_RECEBER = :TITULO",
                p);
            return r.Rows.empty() ? rtl::Variant() : r.Rows[0][0];
        },
        oraemu::RoutineType::String);
}

}  // namespace erpdb::routines
