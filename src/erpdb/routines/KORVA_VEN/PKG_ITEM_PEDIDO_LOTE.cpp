// KORVA_VEN.PKG_ITEM_PEDIDO_LOTE: order items as their weighed boxes make them.
#include <string>

#include "erpdb/routines/Routines.h"

namespace erpdb::routines {

ERPDB_ROUTINES(KORVA_VEN, PKG_ITEM_PEDIDO_LOTE) {
    // ATUALIZA_ITEM_PEDIDO(item): the item's shipped quantity, net and gross
    // weights and quantity to invoice summed from its boxes
    // (KORVA_VEN.ITEM_PEDIDO_LOTE); an item without boxes keeps what it has.
    oraemu::RegisterRoutine(
        "KORVA_VEN.PKG_ITEM_PEDIDO_LOTE.ATUALIZA_ITEM_PEDIDO", oraemu::RoutineKind::Procedure,
        [](oraemu::Engine& engine, oraemu::RoutineArgs& args) {
            oraemu::Params p{{"ITEM", Arg(args, 0, "ATUALIZA_ITEM_PEDIDO"), false}};
            const char* const kLotes = " FROM KORVA_VEN.ITEM_PEDIDO_LOTE L WHERE L.SEQUENCIAL_ITEM_PEDIDO = :ITEM)";
            engine.Execute(std::string("UPDATE KORVA_VEN.ITEM_PEDIDO ") +
                               "   SET QUANTIDADE_EXPEDIDO = (SELECT NVL(SUM(L.QUANTIDADE), 0)" + kLotes + ", " +
                               "       QUANTIDADE_PESO = (SELECT NVL(SUM(L.PESO), 0)" + kLotes + ", " +
                               "       QUANTIDADE_PESO_BRUTO = (SELECT NVL(SUM(NVL(L.PESO_BRUTO, NVL(L.PESO, 0) + "
                               "NVL(L.PESO_EMBALAGEM, 0))), 0)" + kLotes + ", " +
                               "       QUANTIDADE_FATURAR = (SELECT NVL(SUM(L.QUANTIDADE), 0)" + kLotes +
                               " WHERE SEQUENCIAL_ITEM_PEDIDO = :ITEM "
                               "   AND EXISTS (SELECT 1" + kLotes,
                p);
            return rtl::Variant();
        });
}

}  // namespace erpdb::routines
