// KORVA_FIN.PKG_CLIENTE: how a customer is named for a company.
#include "erpdb/routines/Routines.h"

namespace erpdb::routines {

ERPDB_ROUTINES(KORVA_FIN, PKG_CLIENTE) {
    // The company names its customers by their legal name when its sales
    // parameter TIPO_NOME_CLIENTE is "R", else by their trade name.
    oraemu::RegisterRoutine(
        "KORVA_FIN.PKG_CLIENTE.RETORNA_NOME_CLIENTE", oraemu::RoutineKind::Function,
        [](oraemu::Engine& engine, oraemu::RoutineArgs& args) {
            oraemu::Params p{{"CLIENTE", Arg(args, 0, "RETORNA_NOME_CLIENTE"), false},
                             {"EMPRESA", Arg(args, 1, "RETORNA_NOME_CLIENTE"), false}};
            auto r = engine.Execute(
                "SELECT DECODE((SELECT P.TIPO_NOME_CLIENTE FROM KORVA_VEN.PARAMETROS P "
                "                WHERE P.CODIGO_EMPRESA = :EMPRESA), 'R', C.RAZAO_SOCIAL, C.NOME_FANTAZIA) "
                "  FROM KORVA_FIN.CLIENTE C WHERE C.CODIGO_CLIENTE = :CLIENTE",
                p);
            return r.Rows.empty() ? rtl::Variant() : r.Rows[0][0];
        },
        oraemu::RoutineType::String);
}

}  // namespace erpdb::routines
