// KORVA_MAT.CALCULA_VALOR_UNITARIO: the value of a material's items on an
// inbound note less their share of the note's discount.
#include "erpdb/routines/Routines.h"

namespace erpdb::routines {

ERPDB_ROUTINES(KORVA_MAT, CALCULA_VALOR_UNITARIO) {
    // (nota, material, descontos, produtos): the items' value less the
    // discount in proportion to value / products; no products, no share.
    const std::string nome = "KORVA_MAT.CALCULA_VALOR_UNITARIO";
    oraemu::RegisterRoutine(
        nome, oraemu::RoutineKind::Function,
        [nome](oraemu::Engine& engine, oraemu::RoutineArgs& args) {
            oraemu::Params p{{"NOTA", Arg(args, 0, nome), false}, {"MATERIAL", Arg(args, 1, nome), false}};
            const double descontos = NumOuZero(Arg(args, 2, nome));
            const double produtos = NumOuZero(Arg(args, 3, nome));
            auto r = engine.Execute(
                "SELECT NVL(SUM(VALOR_TOTAL), 0) FROM KORVA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :NOTA"
                " AND TO_NUMBER(CODIGO_MATERIAL) = TO_NUMBER(:MATERIAL)",
                p);
            const double valor = NumOuZero(r.Rows[0][0]);
            return rtl::Variant(produtos > 0 ? valor - descontos * valor / produtos : valor);
        },
        oraemu::RoutineType::Number);
}

}  // namespace erpdb::routines
