// KORVA.PERMISSAO_EMPRESA: whether the session's user may work with a company.
#include "erpdb/routines/Routines.h"

namespace erpdb::routines {

ERPDB_ROUTINES(KORVA, PERMISSAO_EMPRESA) {
    // 1 when the company is registered and the user may work with it: one of
    // the user's companies in KORVA.USUARIO_EMPRESA, any company for a user
    // without rows there; else 0.
    oraemu::RegisterRoutine(
        "KORVA.PERMISSAO_EMPRESA", oraemu::RoutineKind::Function,
        [](oraemu::Engine& engine, oraemu::RoutineArgs& args) {
            oraemu::Params p{{"EMPRESA", Arg(args, 0, "PERMISSAO_EMPRESA"), false},
                             {"USUARIO", rtl::Variant(engine.GetSession().User), false}};
            auto r = engine.Execute(
                "SELECT COUNT(*) FROM KORVA_FIS.EMPRESA E WHERE E.CODIGO_EMPRESA = :EMPRESA AND "
                "(EXISTS (SELECT 1 FROM KORVA.USUARIO_EMPRESA U WHERE U.USUARIO = :USUARIO "
                "AND U.CODIGO_EMPRESA = E.CODIGO_EMPRESA) OR NOT EXISTS (SELECT 1 FROM KORVA.USUARIO_EMPRESA U "
                "WHERE U.USUARIO = :USUARIO))",
                p);
            bool permitida = !r.Rows.empty() && r.Rows[0][0].AsInteger() > 0;
            return rtl::Variant(permitida ? 1 : 0);
        },
        oraemu::RoutineType::Number);
}

}  // namespace erpdb::routines
