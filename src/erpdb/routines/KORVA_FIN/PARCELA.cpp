// KORVA_FIN.PARCELA: a title's instalment as its slip prints it.
#include <cstdio>
#include <string>

#include "erpdb/routines/Routines.h"

namespace erpdb::routines {

ERPDB_ROUTINES(KORVA_FIN, PARCELA) {
    // parcela(titulo): the title's place among the titles of its invoice
    // (tied through the relation rows or the title's own invoice column), by
    // due date and key, as three digits ("001"); a title without invoice
    // takes its own PARCELA column ("001" when null). Null for an unknown title.
    oraemu::RegisterRoutine(
        "KORVA_FIN.PARCELA", oraemu::RoutineKind::Function,
        [](oraemu::Engine& engine, oraemu::RoutineArgs& args) {
            oraemu::Params p{{"T", Arg(args, 0, "PARCELA"), false}};
            auto r = engine.Execute(
                "SELECT NVL((SELECT MAX(R.SEQUENCIAL_NOTA_SAIDA) FROM KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER R "
                "WHERE R.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER), T.SEQUENCIAL_NOTA_SAIDA), "
                "T.PARCELA, T.DATA_VENCIMENTO FROM KORVA_FIN.TITULO_RECEBER T WHERE T.SEQUENCIAL_TITULO_RECEBER = :T",
                p);
            if (r.Rows.empty()) return rtl::Variant();
            long long n = 1;
            if (!r.Rows[0][0].IsNull()) {
                oraemu::Params q{{"N", r.Rows[0][0], false}, {"T", p[0].Value, false},
                                 {"V", r.Rows[0][2], false}};
                auto c = engine.Execute(
                    "SELECT COUNT(*) FROM KORVA_FIN.TITULO_RECEBER X WHERE (X.SEQUENCIAL_NOTA_SAIDA = :N OR EXISTS "
                    "(SELECT 1 FROM KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER R WHERE R.SEQUENCIAL_TITULO_RECEBER = "
                    "X.SEQUENCIAL_TITULO_RECEBER AND R.SEQUENCIAL_NOTA_SAIDA = :N)) AND (NVL(X.DATA_VENCIMENTO, 0) < "
                    "NVL(:V, 0) OR (NVL(X.DATA_VENCIMENTO, 0) = NVL(:V, 0) AND X.SEQUENCIAL_TITULO_RECEBER <= :T))",
                    q);
                n = c.Rows.empty() ? 1 : c.Rows[0][0].AsInteger();
            } else if (!r.Rows[0][1].IsNull()) {
                n = r.Rows[0][1].AsInteger();
            }
            char buf[24];
            std::snprintf(buf, sizeof buf, "%03lld", n);
            return rtl::Variant(std::string(buf));
        },
        oraemu::RoutineType::String);
}

}  // namespace erpdb::routines
