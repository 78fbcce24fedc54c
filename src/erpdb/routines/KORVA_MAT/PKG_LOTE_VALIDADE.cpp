// KORVA_MAT.PKG_LOTE_VALIDADE: the batches proposed for an inbound item.
#include "erpdb/routines/Routines.h"

namespace erpdb::routines {

ERPDB_ROUTINES(KORVA_MAT, PKG_LOTE_VALIDADE) {
    // GERA_LOTE_VALIDADE(sequencial_item, codigo_material): an item without
    // batches gets one empty batch (quantity 0) per product of its material,
    // for the clerk to fill; the rows still at 0 when the item screen closes
    // are dropped there. An item that has batches keeps them as they are.
    oraemu::RegisterRoutine(
        "KORVA_MAT.PKG_LOTE_VALIDADE.GERA_LOTE_VALIDADE", oraemu::RoutineKind::Procedure,
        [](oraemu::Engine& engine, oraemu::RoutineArgs& args) {
            const char* nome = "GERA_LOTE_VALIDADE";
            oraemu::Params p{{"ITEM", Arg(args, 0, nome), false}, {"MATERIAL", Arg(args, 1, nome), false}};
            if (engine.Execute("SELECT COUNT(*) FROM KORVA_MAT.LOTE_VALIDADE WHERE SEQUENCIAL_ITEM_ENTRADA = :ITEM", p)
                    .Rows[0][0]
                    .AsFloat() > 0)
                return rtl::Variant();
            engine.Execute("INSERT INTO KORVA_MAT.LOTE_VALIDADE (ID_LOTE_VALIDADE, SEQUENCIAL_ITEM_ENTRADA, "
                           "SEQUENCIAL_PRODUTO, QUANTIDADE) "
                           "SELECT KORVA_MAT.SQ_LOTE_VALIDADE.NEXTVAL, :ITEM, P.SEQUENCIAL_PRODUTO, 0 "
                           "  FROM KORVA_VEN.PRODUTO P WHERE TO_NUMBER(P.CODIGO_MATERIAL) = TO_NUMBER(:MATERIAL)",
                           p);
            return rtl::Variant();
        });
}

}  // namespace erpdb::routines
