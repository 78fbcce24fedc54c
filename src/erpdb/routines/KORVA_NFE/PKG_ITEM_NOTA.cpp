// KORVA_NFE.PKG_ITEM_NOTA: the NF-e items of a note's source items.
#include "erpdb/routines/Routines.h"

namespace erpdb::routines {

ERPDB_ROUTINES(KORVA_NFE, PKG_ITEM_NOTA) {
    // GERAR_ITEM_NFE(item, origem, emitir): (re)builds the NF-e item of one
    // source item. Outbound items ('F') keep their computed taxes: the NF-e
    // item they point at must exist; other origins are taken as they stand.
    oraemu::RegisterRoutine(
        "KORVA_NFE.PKG_ITEM_NOTA.GERAR_ITEM_NFE", oraemu::RoutineKind::Procedure,
        [](oraemu::Engine& engine, oraemu::RoutineArgs& args) {
            const char* nome = "GERAR_ITEM_NFE";
            oraemu::Params p{{"ITEM", Arg(args, 0, nome), false}};
            if (rtl::VarToStr(Arg(args, 1, nome)) != "F") return rtl::Variant();
            auto r = engine.Execute(
                "SELECT COUNT(*) FROM KORVA_VEN.ITEM_SAIDA_PRODUTO S, KORVA_NFE.ITEM_NOTA I "
                " WHERE S.ID_ITEM_SAIDA_PRODUTO = :ITEM AND I.ID_ITEM_NOTA = S.ID_ITEM_NOTA",
                p);
            if (r.Rows.empty() || r.Rows[0][0].AsInteger() == 0)
                throw oraemu::EOracleError(20001, "Item " + rtl::VarToStr(p[0].Value) + " da nota de saída sem item de NF-e.");
            return rtl::Variant();
        });
}

}  // namespace erpdb::routines
