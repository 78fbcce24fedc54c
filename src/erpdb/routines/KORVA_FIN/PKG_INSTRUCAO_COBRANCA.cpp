// KORVA_FIN.PKG_INSTRUCAO_COBRANCA: collection instructions.
#include "erpdb/routines/Routines.h"

namespace erpdb::routines {

ERPDB_ROUTINES(KORVA_FIN, PKG_INSTRUCAO_COBRANCA) {
    // permissao_usuario(codigo): 1 when the instruction lists no users in
    // KORVA_FIN.INSTRUCAO_COBRANCA_USUARIO or lists the connected user.
    oraemu::RegisterRoutine(
        "KORVA_FIN.PKG_INSTRUCAO_COBRANCA.PERMISSAO_USUARIO", oraemu::RoutineKind::Function,
        [](oraemu::Engine& engine, oraemu::RoutineArgs& args) {
            oraemu::Params p{{"CODIGO", Arg(args, 0, "PERMISSAO_USUARIO"), false},
                             {"USUARIO", rtl::Variant(engine.GetSession().User), false}};
            auto r = engine.Execute(
                "SELECT COUNT(*), NVL(SUM(DECODE(UPPER(USUARIO), UPPER(:USUARIO), 1, 0)), 0)"
                "  FROM KORVA_FIN.INSTRUCAO_COBRANCA_USUARIO WHERE CODIGO_INSTRUCAO_COBRANCA = :CODIGO",
                p);
            const bool permitido = r.Rows[0][0].AsInteger() == 0 || r.Rows[0][1].AsInteger() > 0;
            return rtl::Variant(permitido ? 1 : 0);
        },
        oraemu::RoutineType::Number);
}

}  // namespace erpdb::routines
