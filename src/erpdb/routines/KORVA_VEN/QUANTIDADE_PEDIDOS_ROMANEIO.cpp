// KORVA_VEN.QUANTIDADE_PEDIDOS_ROMANEIO: how many orders a loading list carries.
#include "erpdb/routines/Routines.h"

namespace erpdb::routines {

ERPDB_ROUTINES(KORVA_VEN, QUANTIDADE_PEDIDOS_ROMANEIO) {
    // A cancelled order has left the load and needs no note.
    oraemu::RegisterRoutine("KORVA_VEN.QUANTIDADE_PEDIDOS_ROMANEIO", oraemu::RoutineKind::Function,
                            [](oraemu::Engine& engine, oraemu::RoutineArgs& args) {
                                oraemu::Params p{{"ROMANEIO", Arg(args, 0, "QUANTIDADE_PEDIDOS_ROMANEIO"), false}};
                                return engine
                                    .Execute("SELECT COUNT(*) FROM KORVA_VEN.PEDIDO"
                                             " WHERE SEQUENCIAL_ROMANEIO = :ROMANEIO"
                                             "   AND NVL(SITUACAO, 'A') <> 'C'",
                                             p)
                                    .Rows[0][0];
                            },
                            oraemu::RoutineType::Number);
}

}  // namespace erpdb::routines
