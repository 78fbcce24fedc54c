// KORVA_FIN.DESCRICAO_REPRESENTANTE: a sales agent's name.
#include "erpdb/routines/Routines.h"

namespace erpdb::routines {

ERPDB_ROUTINES(KORVA_FIN, DESCRICAO_REPRESENTANTE) {
    // (codigo_representante): the agent's legal name, else its name; null
    // for an unknown agent.
    oraemu::RegisterRoutine("KORVA_FIN.DESCRICAO_REPRESENTANTE", oraemu::RoutineKind::Function,
                            [](oraemu::Engine& engine, oraemu::RoutineArgs& args) {
                                oraemu::Params p{{"CODIGO", Arg(args, 0, "DESCRICAO_REPRESENTANTE"), false}};
                                auto r = engine.Execute("SELECT NVL(RAZAO_SOCIAL, NOME) FROM KORVA_FIN.REPRESENTANTE "
                                                        "WHERE CODIGO_REPRESENTANTE = :CODIGO",
                                                        p);
                                return r.Rows.empty() ? rtl::Variant() : r.Rows[0][0];
                            },
                            oraemu::RoutineType::String);
}

}  // namespace erpdb::routines
