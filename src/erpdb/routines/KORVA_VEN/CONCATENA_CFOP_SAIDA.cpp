// KORVA_VEN.CONCATENA_CFOP_SAIDA: the operation natures of an outbound note.
#include <string>

#include "erpdb/routines/Routines.h"

namespace erpdb::routines {

ERPDB_ROUTINES(KORVA_VEN, CONCATENA_CFOP_SAIDA) {
    // concatena_cfop_saida(nota): the distinct natures of the note's items,
    // in ascending order, separated by "/"; null when the note has none.
    oraemu::RegisterRoutine(
        "KORVA_VEN.CONCATENA_CFOP_SAIDA", oraemu::RoutineKind::Function,
        [](oraemu::Engine& engine, oraemu::RoutineArgs& args) {
            oraemu::Params p{{"NOTA", Arg(args, 0, "CONCATENA_CFOP_SAIDA"), false}};
            auto r = engine.Execute("SELECT DISTINCT TO_CHAR(CODIGO_NATUREZA_OPERACAO), CODIGO_NATUREZA_OPERACAO"
                                    " FROM KORVA_VEN.ITEM_SAIDA_PRODUTO WHERE SEQUENCIAL_NOTA_SAIDA = :NOTA"
                                    " AND CODIGO_NATUREZA_OPERACAO IS NOT NULL ORDER BY 2",
                                    p);
            std::string lista;
            for (const auto& l : r.Rows) lista += (lista.empty() ? "" : "/") + l[0].AsString();
            return lista.empty() ? rtl::Variant() : rtl::Variant(lista);
        },
        oraemu::RoutineType::String);
}

}  // namespace erpdb::routines
