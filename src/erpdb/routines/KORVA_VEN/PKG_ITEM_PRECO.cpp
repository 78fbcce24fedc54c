// KORVA_VEN.PKG_ITEM_PRECO: items of price tables.
#include "erpdb/routines/Routines.h"

namespace erpdb::routines {

ERPDB_ROUTINES(KORVA_VEN, PKG_ITEM_PRECO) {
    // (tabela, produto, q): how many items q counts for in the table's
    // product mix: q times the product's factor in the table, q itself when
    // the product has none.
    oraemu::RegisterRoutine(
        "KORVA_VEN.PKG_ITEM_PRECO.CALCULA_FATOR", oraemu::RoutineKind::Function,
        [](oraemu::Engine& engine, oraemu::RoutineArgs& args) {
            constexpr const char* kNome = "CALCULA_FATOR";
            const rtl::Variant& q = Arg(args, 2, kNome);
            const double quantidade = q.IsNullOrEmpty() ? 0.0 : q.AsFloat();
            oraemu::Params p{{"TABELA", Arg(args, 0, kNome), false}, {"PRODUTO", Arg(args, 1, kNome), false}};
            oraemu::ExecResult r = engine.Execute(
                "SELECT FATOR FROM KORVA_VEN.ITEM_PRECO WHERE SEQUENCIAL_TABELA_PRECO = :TABELA "
                "AND SEQUENCIAL_PRODUTO = :PRODUTO AND FATOR IS NOT NULL",
                p);
            if (r.Rows.empty()) return rtl::Variant(quantidade);
            return rtl::Variant(quantidade * r.Rows[0][0].AsFloat());
        },
        oraemu::RoutineType::Number);
}

}  // namespace erpdb::routines
