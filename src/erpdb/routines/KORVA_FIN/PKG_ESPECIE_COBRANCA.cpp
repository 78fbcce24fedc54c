// KORVA_FIN.PKG_ESPECIE_COBRANCA: which payment species a payment
// condition allows.
#include "erpdb/routines/Routines.h"

namespace erpdb::routines {

ERPDB_ROUTINES(KORVA_FIN, PKG_ESPECIE_COBRANCA) {
    // 1 when the condition lists the species among its allowed ones, or
    // when it restricts none; 0 otherwise.
    oraemu::RegisterRoutine(
        "KORVA_FIN.PKG_ESPECIE_COBRANCA.ESPECIE_COBRANCA_PERMITIDA", oraemu::RoutineKind::Function,
        [](oraemu::Engine& engine, oraemu::RoutineArgs& args) {
            oraemu::Params p{{"ESPECIE", Arg(args, 0, "ESPECIE_COBRANCA_PERMITIDA"), false},
                             {"CONDICAO", Arg(args, 1, "ESPECIE_COBRANCA_PERMITIDA"), false}};
            auto r = engine.Execute(
                "SELECT COUNT(*), SUM(CASE WHEN ID_ESPECIE_COBRANCA = :ESPECIE THEN 1 ELSE 0 END) "
                "  FROM KORVA_VEN.CONDICAO_PAGAMENTO_ESPECIE WHERE SEQUENCIAL_CONDICAO_PAGAMENTO = :CONDICAO",
                p);
            const double total = r.Rows[0][0].IsNullOrEmpty() ? 0 : r.Rows[0][0].AsFloat();
            const double desta = r.Rows[0][1].IsNullOrEmpty() ? 0 : r.Rows[0][1].AsFloat();
            return rtl::Variant(total == 0 || desta > 0 ? 1.0 : 0.0);
        },
        oraemu::RoutineType::Number);
}

}  // namespace erpdb::routines
