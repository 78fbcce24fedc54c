// KORVA_VEN.PKG_DEVOLUCAO_CLIENTE_ITEM: what a returned item carries beyond
// its row.
#include <string>

#include "erpdb/routines/Routines.h"

namespace erpdb::routines {

ERPDB_ROUTINES(KORVA_VEN, PKG_DEVOLUCAO_CLIENTE_ITEM) {
    // NUMERO_LOTE(p_id_devolucao_cliente_item): the lot numbers of the item's
    // lots (their product-account entries), in entry order, joined by "/";
    // Null when the item has no lot.
    oraemu::RegisterRoutine(
        "KORVA_VEN.PKG_DEVOLUCAO_CLIENTE_ITEM.NUMERO_LOTE", oraemu::RoutineKind::Function,
        [](oraemu::Engine& engine, oraemu::RoutineArgs& args) {
            oraemu::Params p{{"ITEM", Arg(args, 0, "NUMERO_LOTE"), false}};
            auto r = engine.Execute(
                "SELECT CCP.NUMERO_LOTE FROM KORVA_VEN.DEVOLUCAO_CLIENTE_ITEM_LOTE DCIL, "
                "       KORVA_VEN.CONTA_CORRENTE_PRODUTO CCP "
                " WHERE DCIL.ID_DEVOLUCAO_CLIENTE_ITEM = :ITEM "
                "   AND CCP.SEQUENCIAL_CONTA_CORRENTE = DCIL.SEQUENCIAL_CONTA_CORRENTE "
                "   AND CCP.NUMERO_LOTE IS NOT NULL "
                " ORDER BY CCP.SEQUENCIAL_CONTA_CORRENTE",
                p);
            std::string lotes;
            for (const auto& linha : r.Rows) lotes += (lotes.empty() ? "" : "/") + rtl::VarToStr(linha[0]);
            return lotes.empty() ? rtl::Variant() : rtl::Variant(lotes);
        },
        oraemu::RoutineType::String);
}

}  // namespace erpdb::routines
