// KORVA_PCP.PKG_PALLET: the expedition pallets of the shipped goods.
#include "erpdb/routines/Routines.h"

namespace erpdb::routines {

ERPDB_ROUTINES(KORVA_PCP, PKG_PALLET) {
    // tara_pallet_pesagem(sequencial_item_pedido): the tare the truck scale
    // weighs with an order item's boxes: its distinct expedition pallets
    // times the company's pallet tare; 0 without pallets or tare.
    oraemu::RegisterRoutine(
        "KORVA_PCP.PKG_PALLET.TARA_PALLET_PESAGEM", oraemu::RoutineKind::Function,
        [](oraemu::Engine& engine, oraemu::RoutineArgs& args) {
            oraemu::Params p{{"ITEM", Arg(args, 0, "TARA_PALLET_PESAGEM"), false}};
            auto r = engine.Execute(
                "SELECT NVL((SELECT COUNT(DISTINCT LE.ID_PALLET_EXPEDICAO)"
                "              FROM KORVA_VEN.ITEM_PEDIDO_LOTE IL, KORVA_PCP.LOTE_ENTRADA LE"
                "             WHERE IL.SEQUENCIAL_ITEM_PEDIDO = :ITEM AND LE.ID_ITEM_PEDIDO_LOTE = IL.ID_ITEM_PEDIDO_LOTE)"
                "           * (SELECT MAX(PP.TARA_PALLET) FROM KORVA_PCP.PARAMETROS PP, KORVA_VEN.PEDIDO P,"
                "                     KORVA_VEN.ITEM_PEDIDO I"
                "               WHERE I.SEQUENCIAL_ITEM_PEDIDO = :ITEM AND P.SEQUENCIAL_PEDIDO = I.SEQUENCIAL_PEDIDO"
                "                 AND PP.CODIGO_EMPRESA = P.CODIGO_EMPRESA), 0) FROM DUAL",
                p);
            return r.Rows[0][0];
        },
        oraemu::RoutineType::Number);
}

}  // namespace erpdb::routines
