// KORVA_VEN.PKG_CONTA_CORRENTE_PRODUTO: quantities of a product in its
// material's stock unit.
#include <string>

#include "erpdb/routines/Routines.h"

namespace erpdb::routines {

ERPDB_ROUTINES(KORVA_VEN, PKG_CONTA_CORRENTE_PRODUTO) {
    // QUANTIDADE_CONVERTIDA(sequencial_produto, quantidade): a product is a
    // packing of its material holding QUANTIDADE_CAIXA stock units (one when
    // unset); an unknown product converts one to one.
    const std::string nome = "KORVA_VEN.PKG_CONTA_CORRENTE_PRODUTO.QUANTIDADE_CONVERTIDA";
    oraemu::RegisterRoutine(
        nome, oraemu::RoutineKind::Function,
        [nome](oraemu::Engine& engine, oraemu::RoutineArgs& args) {
            oraemu::Params p{{"PRODUTO", Arg(args, 0, nome), false}, {"QUANTIDADE", Arg(args, 1, nome), false}};
            return engine
                .Execute("SELECT :QUANTIDADE * NVL((SELECT NULLIF(P.QUANTIDADE_CAIXA, 0) FROM KORVA_VEN.PRODUTO P "
                         "                       WHERE P.SEQUENCIAL_PRODUTO = :PRODUTO), 1) FROM DUAL",
                         p)
                .Rows[0][0];
        },
        oraemu::RoutineType::Number);
}

}  // namespace erpdb::routines
