// KORVA_FIN.PKG_OCORRENCIA_PAGAR: who may record an occurrence type.
#include "erpdb/routines/Routines.h"

namespace erpdb::routines {

ERPDB_ROUTINES(KORVA_FIN, PKG_OCORRENCIA_PAGAR) {
    // PERMISSAO_USUARIO(id_ocorrencia_pagar): 1 when the type has no user
    // list or the list holds the connected user, else 0.
    oraemu::RegisterRoutine(
        "KORVA_FIN.PKG_OCORRENCIA_PAGAR.PERMISSAO_USUARIO", oraemu::RoutineKind::Function,
        [](oraemu::Engine& engine, oraemu::RoutineArgs& args) {
            oraemu::Params p{{"T", Arg(args, 0, "PERMISSAO_USUARIO"), false}};
            auto r = engine.Execute(
                "SELECT COUNT(*), SUM(CASE WHEN UPPER(USUARIO) = UPPER(USER) THEN 1 ELSE 0 END)"
                "  FROM KORVA_FIN.OCORRENCIA_PAGAR_USUARIO WHERE ID_OCORRENCIA_PAGAR = :T",
                p);
            const bool livre = r.Rows.empty() || r.Rows[0][0].AsInteger() == 0;
            const bool listado = !r.Rows.empty() && !r.Rows[0][1].IsNull() && r.Rows[0][1].AsInteger() > 0;
            return rtl::Variant(livre || listado ? 1 : 0);
        },
        oraemu::RoutineType::Number);
}

}  // namespace erpdb::routines
