// KORVA_VEN.CALCULA_PESO_ITENS_PEDIDO: an order's gross weight.
#include "erpdb/routines/Routines.h"

namespace erpdb::routines {

ERPDB_ROUTINES(KORVA_VEN, CALCULA_PESO_ITENS_PEDIDO) {
    // Per item its weighed quantity, or, when nothing was weighed, the units
    // times the product's net weight (unit sales) or the quantity itself.
    oraemu::RegisterRoutine(
        "KORVA_VEN.CALCULA_PESO_ITENS_PEDIDO", oraemu::RoutineKind::Function,
        [](oraemu::Engine& engine, oraemu::RoutineArgs& args) {
            oraemu::Params p{{"PEDIDO", Arg(args, 0, "CALCULA_PESO_ITENS_PEDIDO"), false}};
            auto r = engine.Execute(
                "SELECT NVL(SUM(CASE WHEN NVL(I.QUANTIDADE_PESO,0) <> 0 THEN I.QUANTIDADE_PESO "
                "                    WHEN I.TIPO_UNIDADE_MEDIDA = 'U' THEN NVL(I.QUANTIDADE,0) * NVL(PR.PESO_LIQUIDO,0) "
                "                    ELSE NVL(I.QUANTIDADE,0) END),0) "
                "  FROM KORVA_VEN.ITEM_PEDIDO I, KORVA_VEN.PRODUTO PR "
                " WHERE PR.SEQUENCIAL_PRODUTO(+) = I.SEQUENCIAL_PRODUTO AND I.SEQUENCIAL_PEDIDO = :PEDIDO",
                p);
            return r.Rows.empty() ? rtl::Variant(0.0) : r.Rows[0][0];
        },
        oraemu::RoutineType::Number);
}

}  // namespace erpdb::routines
