// KORVA_FRO.DESCRICAO_EQUIPAMENTO: a vehicle's description.
#include "erpdb/routines/Routines.h"

namespace erpdb::routines {

ERPDB_ROUTINES(KORVA_FRO, DESCRICAO_EQUIPAMENTO) {
    // The vehicle's description; null for an unknown vehicle.
    oraemu::RegisterRoutine("KORVA_FRO.DESCRICAO_EQUIPAMENTO", oraemu::RoutineKind::Function,
                            [](oraemu::Engine& engine, oraemu::RoutineArgs& args) {
                                oraemu::Params p{{"CODIGO", Arg(args, 0, "DESCRICAO_EQUIPAMENTO"), false}};
                                auto r = engine.Execute("SELECT DESCRICAO FROM KORVA_FRO.EQUIPAMENTO "
                                                        "WHERE CODIGO_EQUIPAMENTO = :CODIGO",
                                                        p);
                                return r.Rows.empty() ? rtl::Variant() : r.Rows[0][0];
                            },
                            oraemu::RoutineType::String);
}

}  // namespace erpdb::routines
