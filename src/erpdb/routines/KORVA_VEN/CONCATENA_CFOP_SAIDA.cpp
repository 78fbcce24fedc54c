// KORVA_VEN.CONCATENA_CFOP_SAIDA, KORVA_MAT.CONCATENA_CFOP_ENTRADA: the
// operation natures of an outbound or an inbound note.
#include <string>

#include "erpdb/routines/Routines.h"

namespace erpdb::routines {

ERPDB_ROUTINES(KORVA_VEN, CONCATENA_CFOP_SAIDA) {
    // concatena_cfop_saida(nota), concatena_cfop_entrada(nota): the distinct
    // natures of the note's items, in ascending order, separated by "/";
    // null when the note has none.
    struct Rotina {
        const char* nome;
        const char* itens;
        const char* nota;
    };
    for (const Rotina& r : {Rotina{"KORVA_VEN.CONCATENA_CFOP_SAIDA", "KORVA_VEN.ITEM_SAIDA_PRODUTO", "SEQUENCIAL_NOTA_SAIDA"},
                            {"KORVA_MAT.CONCATENA_CFOP_ENTRADA", "KORVA_MAT.ITEM_ENTRADA", "SEQUENCIAL_NOTA_ENTRADA"}}) {
        const std::string nome = r.nome;
        const std::string sql = std::string("SELECT DISTINCT TO_CHAR(CODIGO_NATUREZA_OPERACAO), CODIGO_NATUREZA_OPERACAO"
                                            " FROM ") + r.itens + " WHERE " + r.nota +
                                " = :NOTA AND CODIGO_NATUREZA_OPERACAO IS NOT NULL ORDER BY 2";
        oraemu::RegisterRoutine(
            nome, oraemu::RoutineKind::Function,
            [nome, sql](oraemu::Engine& engine, oraemu::RoutineArgs& args) {
                oraemu::Params p{{"NOTA", Arg(args, 0, nome), false}};
                auto res = engine.Execute(sql, p);
                std::string lista;
                for (const auto& l : res.Rows) lista += (lista.empty() ? "" : "/") + l[0].AsString();
                return lista.empty() ? rtl::Variant() : rtl::Variant(lista);
            },
            oraemu::RoutineType::String);
    }
}

}  // namespace erpdb::routines
