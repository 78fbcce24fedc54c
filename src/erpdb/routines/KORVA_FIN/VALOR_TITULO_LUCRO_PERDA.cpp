// KORVA_FIN.VALOR_TITULO_LUCRO_PERDA: a title's value in the national
// currency once its exchange gain or loss is booked.
#include "erpdb/routines/Routines.h"

namespace erpdb::routines {

ERPDB_ROUTINES(KORVA_FIN, VALOR_TITULO_LUCRO_PERDA) {
    // (titulo, data): VALOR_LUCRO_PERDA once DATA_LUCRO_PERDA is on or before
    // the day; before that, VALOR at the title's own rate: a billing title's
    // (origin F) VALOR_CAMBIO_FATURAMENTO, else, or while it has none, the
    // index on the issue day, the rate the title browse converts with. Null
    // for an unknown title.
    oraemu::RegisterRoutine(
        "KORVA_FIN.VALOR_TITULO_LUCRO_PERDA", oraemu::RoutineKind::Function,
        [](oraemu::Engine& engine, oraemu::RoutineArgs& args) {
            oraemu::Params p{{"T", Arg(args, 0, "VALOR_TITULO_LUCRO_PERDA"), false},
                             {"D", Arg(args, 1, "VALOR_TITULO_LUCRO_PERDA"), false}};
            auto r = engine.Execute(
                "SELECT CASE WHEN TRUNC(DATA_LUCRO_PERDA) <= TRUNC(:D) THEN VALOR_LUCRO_PERDA"
                " ELSE ROUND(NVL(VALOR, 0) * NVL(DECODE(ORIGEM, 'F', NVL(VALOR_CAMBIO_FATURAMENTO,"
                " KORVA_FIN.VALOR_INDICE(CODIGO_INDICE, DATA_EMISSAO)),"
                " KORVA_FIN.VALOR_INDICE(CODIGO_INDICE, DATA_EMISSAO)), 1), 2) END"
                "  FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :T",
                p);
            return r.Rows.empty() ? rtl::Variant() : r.Rows[0][0];
        },
        oraemu::RoutineType::Number);
}

}  // namespace erpdb::routines
