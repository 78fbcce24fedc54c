// KORVA.CODIGO_UF_IBGE: the IBGE code of a state.
#include "erpdb/routines/Routines.h"

namespace erpdb::routines {

ERPDB_ROUTINES(KORVA, CODIGO_UF_IBGE) {
    // codigo_uf_ibge(uf): the two-digit code of the state's register row;
    // null for an unknown state.
    oraemu::RegisterRoutine("KORVA.CODIGO_UF_IBGE", oraemu::RoutineKind::Function,
                            [](oraemu::Engine& engine, oraemu::RoutineArgs& args) {
                                oraemu::Params p{{"UF", Arg(args, 0, "CODIGO_UF_IBGE"), false}};
                                auto r = engine.Execute(
                                    "SELECT CODIGO_ORGAO_SEFAZ FROM KORVA_MAT.ESTADO WHERE UF = UPPER(TRIM(:UF))", p);
                                return r.Rows.empty() ? rtl::Variant() : r.Rows[0][0];
                            },
                            oraemu::RoutineType::String);
}

}  // namespace erpdb::routines
