// KORVA_MAT.CUSTO_MEDIO: a material's average unit cost in a company.
#include "erpdb/routines/Routines.h"

namespace erpdb::routines {

ERPDB_ROUTINES(KORVA_MAT, CUSTO_MEDIO) {
    // (material, data, empresa): the unit costs of the material's inbound
    // items of the company entered up to the date, weighted by their stock
    // quantities, to four decimals; 0 when there is none. Cancelled and
    // denied notes brought nothing into stock; the open note being typed
    // counts, so its item shows its own cost.
    oraemu::RegisterRoutine(
        "KORVA_MAT.CUSTO_MEDIO", oraemu::RoutineKind::Function,
        [](oraemu::Engine& engine, oraemu::RoutineArgs& args) {
            oraemu::Params p{{"MATERIAL", Arg(args, 0, "CUSTO_MEDIO"), false},
                             {"DATA", Arg(args, 1, "CUSTO_MEDIO"), false},
                             {"EMPRESA", Arg(args, 2, "CUSTO_MEDIO"), false}};
            auto r = engine.Execute(
                "SELECT NVL(ROUND(SUM(I.VALOR_UNITARIO * I.QUANTIDADE) / NULLIF(SUM(I.QUANTIDADE), 0), 4), 0)"
                "  FROM KORVA_MAT.ITEM_ENTRADA I, KORVA_MAT.NOTA_ENTRADA N"
                " WHERE N.SEQUENCIAL_NOTA_ENTRADA = I.SEQUENCIAL_NOTA_ENTRADA"
                "   AND I.CODIGO_MATERIAL = :MATERIAL AND N.CODIGO_EMPRESA = :EMPRESA"
                "   AND N.DATA_ENTRADA <= :DATA AND NVL(I.QUANTIDADE, 0) > 0"
                "   AND NVL(N.SITUACAO, ' ') NOT IN ('C', 'R')",
                p);
            return r.Rows[0][0];
        },
        oraemu::RoutineType::Number);
}

}  // namespace erpdb::routines
