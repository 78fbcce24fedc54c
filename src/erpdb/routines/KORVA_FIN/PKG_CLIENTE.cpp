// KORVA_FIN.PKG_CLIENTE: how a customer is named for a company and where
// its goods go.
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

    // The delivery place's text ("description - street, number - town/UF"),
    // else, without a place (0 or unknown), the customer's own address.
    oraemu::RegisterRoutine(
        "KORVA_FIN.PKG_CLIENTE.RETORNA_LOCAL_ENTREGA", oraemu::RoutineKind::Function,
        [](oraemu::Engine& engine, oraemu::RoutineArgs& args) {
            oraemu::Params p{{"CLIENTE", Arg(args, 0, "RETORNA_LOCAL_ENTREGA"), false},
                             {"LOCAL", Arg(args, 1, "RETORNA_LOCAL_ENTREGA"), false}};
            auto r = engine.Execute(
                "SELECT NVL(L.DESCRICAO || ' - ', '') || L.ENDERECO || ', ' || L.NUMERO || ' - ' || L.CIDADE || "
                "'/' || L.UF FROM KORVA_FIN.LOCAL_ENTREGA L "
                " WHERE L.CODIGO_CLIENTE = :CLIENTE AND L.SEQUENCIAL_LOCAL_ENTREGA = :LOCAL",
                p);
            if (!r.Rows.empty()) return r.Rows[0][0];
            r = engine.Execute(
                "SELECT C.ENDERECO || ', ' || C.NUMERO || ' - ' || C.CIDADE || '/' || C.UF "
                "  FROM KORVA_FIN.CLIENTE C WHERE C.CODIGO_CLIENTE = :CLIENTE",
                p);
            return r.Rows.empty() ? rtl::Variant() : r.Rows[0][0];
        },
        oraemu::RoutineType::String);
}

}  // namespace erpdb::routines
