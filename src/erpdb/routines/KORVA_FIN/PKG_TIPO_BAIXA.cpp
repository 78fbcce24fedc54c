// KORVA_FIN.PKG_TIPO_BAIXA: write-off types.
#include "erpdb/routines/Routines.h"

namespace erpdb::routines {

ERPDB_ROUTINES(KORVA_FIN, PKG_TIPO_BAIXA) {
    // permissao_usuario(codigo_tipo_baixa): 1 when the type names no users
    // in KORVA_FIN.TIPO_BAIXA_USUARIO or names the connected one; else 0.
    oraemu::RegisterRoutine(
        "KORVA_FIN.PKG_TIPO_BAIXA.PERMISSAO_USUARIO", oraemu::RoutineKind::Function,
        [](oraemu::Engine& engine, oraemu::RoutineArgs& args) {
            oraemu::Params p{{"TIPO", Arg(args, 0, "PERMISSAO_USUARIO"), false},
                             {"USUARIO", rtl::Variant(engine.GetSession().User), false}};
            auto r = engine.Execute(
                "SELECT COUNT(*), NVL(SUM(DECODE(USUARIO, :USUARIO, 1, 0)), 0) FROM KORVA_FIN.TIPO_BAIXA_USUARIO "
                "WHERE CODIGO_TIPO_BAIXA = :TIPO",
                p);
            const bool permitido = r.Rows[0][0].AsInteger() == 0 || r.Rows[0][1].AsInteger() > 0;
            return rtl::Variant(permitido ? 1 : 0);
        },
        oraemu::RoutineType::Number);
}

}  // namespace erpdb::routines
