// KORVA_VEN.PKG_CONTA_CORRENTE_PRODUTO: quantities of a product in its
// material's stock unit.
#include <string>

#include "erpdb/routines/Routines.h"

namespace erpdb::routines {

ERPDB_ROUTINES(KORVA_VEN, PKG_CONTA_CORRENTE_PRODUTO) {
    // QUANTIDADE_CONVERTIDA(sequencial_produto, quantidade): by the
    // product's QUANTIDADE_CAIXA (one when unset), divided when its
    // conversion method is 'E', else multiplied, as the loading order and
    // the prescriptions convert it; an unknown product converts one to one.
    const std::string nome = "KORVA_VEN.PKG_CONTA_CORRENTE_PRODUTO.QUANTIDADE_CONVERTIDA";
    oraemu::RegisterRoutine(
        nome, oraemu::RoutineKind::Function,
        [nome](oraemu::Engine& engine, oraemu::RoutineArgs& args) {
            oraemu::Params p{{"PRODUTO", Arg(args, 0, nome), false}, {"QUANTIDADE", Arg(args, 1, nome), false}};
            return engine
                .Execute("SELECT NVL((SELECT DECODE(P.METODO_CONVERSAO_UNIDADE, 'E', "
                         "                          :QUANTIDADE / NVL(NULLIF(P.QUANTIDADE_CAIXA, 0), 1), "
                         "                          :QUANTIDADE * NVL(NULLIF(P.QUANTIDADE_CAIXA, 0), 1)) "
                         "             FROM KORVA_VEN.PRODUTO P WHERE P.SEQUENCIAL_PRODUTO = :PRODUTO), :QUANTIDADE) "
                         "  FROM DUAL",
                         p)
                .Rows[0][0];
        },
        oraemu::RoutineType::Number);
}

}  // namespace erpdb::routines
