// KORVA_FIN.PKG_CLIENTE: how a customer is named for a company, where its
// goods go, and its credit.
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
    // LIMITE_CREDITO(cliente): the customer's credit limit, 0 when unset.
    oraemu::RegisterRoutine(
        "KORVA_FIN.PKG_CLIENTE.LIMITE_CREDITO", oraemu::RoutineKind::Function,
        [](oraemu::Engine& engine, oraemu::RoutineArgs& args) {
            oraemu::Params p{{"CLIENTE", Arg(args, 0, "LIMITE_CREDITO"), false}};
            auto r = engine.Execute(
                "SELECT NVL(C.LIMITE_CREDITO, 0) FROM KORVA_FIN.CLIENTE C WHERE C.CODIGO_CLIENTE = :CLIENTE", p);
            return r.Rows.empty() ? rtl::Variant(0.0) : r.Rows[0][0];
        },
        oraemu::RoutineType::Number);
    // VALOR_DEBITO(cliente, empresa, titulo): what the customer still owes on
    // its open receivable titles, each by its open value today (a partly
    // received title by what is left); the other two arguments narrow
    // nothing when 0.
    oraemu::RegisterRoutine(
        "KORVA_FIN.PKG_CLIENTE.VALOR_DEBITO", oraemu::RoutineKind::Function,
        [](oraemu::Engine& engine, oraemu::RoutineArgs& args) {
            oraemu::Params p{{"CLIENTE", Arg(args, 0, "VALOR_DEBITO"), false}};
            auto r = engine.Execute(
                "SELECT NVL(SUM(KORVA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(T.SEQUENCIAL_TITULO_RECEBER)), 0) "
                "  FROM KORVA_FIN.TITULO_RECEBER T "
                " WHERE T.CODIGO_CLIENTE = :CLIENTE AND T.DATA_BAIXA IS NULL",
                p);
            return r.Rows.empty() ? rtl::Variant(0.0) : r.Rows[0][0];
        },
        oraemu::RoutineType::Number);
    // PEDIDOS_PENDENTES(cliente, empresa, pedido): the value of the
    // customer's entered and approved orders not billed yet, each item in
    // cents: a unit item by its units (shipped, else ordered), a weight item
    // by its weight (else its ordered quantity).
    oraemu::RegisterRoutine(
        "KORVA_FIN.PKG_CLIENTE.PEDIDOS_PENDENTES", oraemu::RoutineKind::Function,
        [](oraemu::Engine& engine, oraemu::RoutineArgs& args) {
            oraemu::Params p{{"CLIENTE", Arg(args, 0, "PEDIDOS_PENDENTES"), false}};
            auto r = engine.Execute(
                "SELECT NVL(SUM(ROUND(CASE WHEN I.TIPO_UNIDADE_MEDIDA = 'U' THEN NVL(I.QUANTIDADE_EXPEDIDO, I.QUANTIDADE) "
                "                          ELSE NVL(I.QUANTIDADE_PESO, I.QUANTIDADE) END * NVL(I.VALOR_UNITARIO, 0), 2)), 0) "
                "  FROM KORVA_VEN.PEDIDO P, KORVA_VEN.ITEM_PEDIDO I "
                " WHERE P.CODIGO_CLIENTE = :CLIENTE AND P.SITUACAO IN ('E', 'A') "
                "   AND I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO",
                p);
            return r.Rows.empty() ? rtl::Variant(0.0) : r.Rows[0][0];
        },
        oraemu::RoutineType::Number);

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
