// KORVA_VEN.QUANTIDADE_NOTAS_ROMANEIO: how many live notes a loading list has.
#include "erpdb/routines/Routines.h"

namespace erpdb::routines {

ERPDB_ROUTINES(KORVA_VEN, QUANTIDADE_NOTAS_ROMANEIO) {
    // Cancelled ("C") and denied ("R") notes no longer count for the list.
    oraemu::RegisterRoutine("KORVA_VEN.QUANTIDADE_NOTAS_ROMANEIO", oraemu::RoutineKind::Function,
                            [](oraemu::Engine& engine, oraemu::RoutineArgs& args) {
                                oraemu::Params p{{"ROMANEIO", Arg(args, 0, "QUANTIDADE_NOTAS_ROMANEIO"), false}};
                                return engine
                                    .Execute("SELECT COUNT(*) FROM KORVA_MAT.NOTA_SAIDA"
                                             " WHERE SEQUENCIAL_ROMANEIO = :ROMANEIO"
                                             "   AND NVL(SITUACAO, 'G') NOT IN ('C', 'R')",
                                             p)
                                    .Rows[0][0];
                            },
                            oraemu::RoutineType::Number);
}

}  // namespace erpdb::routines
