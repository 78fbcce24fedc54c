// KORVA_NFE.PKG_ITEM_NOTA: the NF-e items of a note's source items.
#include "erpdb/routines/KORVA_NFE/RegistroNFe.h"
#include "erpdb/routines/Routines.h"

namespace erpdb::routines {

ERPDB_ROUTINES(KORVA_NFE, PKG_ITEM_NOTA) {
    // GERAR_ITEM_NFE(item, origem, emitir): (re)builds the NF-e item of one
    // source item. An outbound invoice item ('F') gets its NF-e item created
    // under the invoice's NF-e when it has none, and written anew as billing
    // writes it, with the taxes billing stored with the item, the freight
    // shared again and the header's totals summed again. Other origins are
    // taken as they stand.
    oraemu::RegisterRoutine(
        "KORVA_NFE.PKG_ITEM_NOTA.GERAR_ITEM_NFE", oraemu::RoutineKind::Procedure,
        [](oraemu::Engine& engine, oraemu::RoutineArgs& args) {
            const char* nome = "GERAR_ITEM_NFE";
            oraemu::Params p{{"ITEM", Arg(args, 0, nome), false}};
            if (rtl::VarToStr(Arg(args, 1, nome)) != "F") return rtl::Variant();
            auto r = engine.Execute(
                "SELECT N.ID_NOTA_FISCAL, S.ID_ITEM_NOTA, "
                "       (SELECT COUNT(*) FROM KORVA_NFE.ITEM_NOTA I WHERE I.ID_ITEM_NOTA = S.ID_ITEM_NOTA), "
                "       N.SEQUENCIAL_NOTA_SAIDA "
                "  FROM KORVA_VEN.ITEM_SAIDA_PRODUTO S, KORVA_MAT.NOTA_SAIDA N "
                " WHERE S.ID_ITEM_SAIDA_PRODUTO = :ITEM AND N.SEQUENCIAL_NOTA_SAIDA = S.SEQUENCIAL_NOTA_SAIDA",
                p);
            if (r.Rows.empty())
                throw oraemu::EOracleError(20001, "Item " + rtl::VarToStr(p[0].Value) + " da nota de saída não encontrado.");
            const rtl::Variant nfe = r.Rows[0][0];
            if (nfe.IsNullOrEmpty())
                throw oraemu::EOracleError(20001, "Item " + rtl::VarToStr(p[0].Value) + ": a nota de saída não tem NF-e.");
            rtl::Variant id = r.Rows[0][1];
            if (id.IsNullOrEmpty() || r.Rows[0][2].AsInteger() == 0) {
                id = engine.Execute("SELECT NVL(MAX(ID_ITEM_NOTA), 0) + 1 FROM KORVA_NFE.ITEM_NOTA").Rows[0][0];
                oraemu::Params n{{"ID", id, false}, {"NFE", nfe, false}, {"ITEM", Arg(args, 0, nome), false}};
                engine.Execute("INSERT INTO KORVA_NFE.ITEM_NOTA (ID_ITEM_NOTA, ID_NOTA_FISCAL) VALUES (:ID, :NFE)", n);
                engine.Execute("UPDATE KORVA_VEN.ITEM_SAIDA_PRODUTO SET ID_ITEM_NOTA = :ID "
                               " WHERE ID_ITEM_SAIDA_PRODUTO = :ITEM",
                               n);
            }
            RefazItemDoRegistroNFe(engine, r.Rows[0][3], nfe, Arg(args, 0, nome), id);
            return rtl::Variant();
        });
}

}  // namespace erpdb::routines
