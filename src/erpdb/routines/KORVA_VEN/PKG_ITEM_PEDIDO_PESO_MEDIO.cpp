// KORVA_VEN.PKG_ITEM_PEDIDO.PESO_MEDIO: the weight an order item of a
// product counts per unit when the plant sells from reserved stock.
#include <string>

#include "erpdb/routines/KORVA_MAT/PKG_SALDO_ESTOQUE.h"

namespace erpdb::routines {

ERPDB_ROUTINES(KORVA_VEN, PKG_ITEM_PEDIDO_PESO_MEDIO) {
    // (produto, empresa, data, almoxarifado): the average net kilograms of
    // the product's boxes in stock on that day; null without a box.
    oraemu::RegisterRoutine(
        "KORVA_VEN.PKG_ITEM_PEDIDO.PESO_MEDIO", oraemu::RoutineKind::Function,
        [](oraemu::Engine& engine, oraemu::RoutineArgs& args) {
            constexpr const char* kNome = "PESO_MEDIO";
            auto numero = [&](size_t i) {
                const rtl::Variant& v = Arg(args, i, kNome);
                return rtl::Variant(NumOuZero(v));
            };
            oraemu::Params p{{"PRODUTO", Arg(args, 0, kNome), false},
                             {"EMPRESA", numero(1), false},
                             {"DATA", Arg(args, 2, kNome), false},
                             {"ALMOXARIFADO", numero(3), false}};
            oraemu::ExecResult r = engine.Execute(
                std::string("SELECT (SELECT ROUND(AVG(L.PESO_LIQUIDO), 4)") + kCaixasEmEstoque +
                    ") FROM KORVA_VEN.PRODUTO P WHERE P.SEQUENCIAL_PRODUTO = :PRODUTO",
                p);
            return r.Rows.empty() ? rtl::Variant() : r.Rows[0][0];
        },
        oraemu::RoutineType::Number);
}

}  // namespace erpdb::routines
