// KORVA_FIN.PKG_CLIENTE: how a customer is named for a company, where its
// goods go, and its credit.
#include <string>

#include "erpdb/routines/Routines.h"

namespace erpdb::routines {

namespace {

// The value of an order item I of product PR as the module values an order
// (the loading list's order value, the order screen's credit ValorItemSql
// for a shipped item): a unit item of a product weighed in kilos by its
// weight, else its units at the product's net weight, at the price per
// kilo; another unit item by its shipped units, else (none or 0) its ordered
// ones; any other item by its weight, else its ordered quantity.
const char* const kItemPedidoValor =
    "CASE WHEN I.TIPO_UNIDADE_MEDIDA = 'U' AND NVL(PR.CODIGO_UNIDADE_PESO, PR.CODIGO_UNIDADE_MEDIDA) = 'KG' "
    "     THEN DECODE(NVL(I.QUANTIDADE_PESO, 0), 0, NVL(I.QUANTIDADE, 0) * NVL(PR.PESO_LIQUIDO, 0), I.QUANTIDADE_PESO) "
    "          * NVL(I.VALOR_UNITARIO, 0) "
    "     WHEN I.TIPO_UNIDADE_MEDIDA = 'U' "
    "     THEN DECODE(NVL(I.QUANTIDADE_EXPEDIDO, 0), 0, NVL(I.QUANTIDADE, 0), I.QUANTIDADE_EXPEDIDO) "
    "          * NVL(I.VALOR_UNITARIO, 0) "
    "     ELSE DECODE(NVL(I.QUANTIDADE_PESO, 0), 0, NVL(I.QUANTIDADE, 0), I.QUANTIDADE_PESO) "
    "          * NVL(I.VALOR_UNITARIO, 0) END";

}  // namespace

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
    // received title by what is left); titles cancelled with their document
    // are owed no more. The company and title arguments are taken and not
    // read: the credit checks weigh the customer's whole debt.
    oraemu::RegisterRoutine(
        "KORVA_FIN.PKG_CLIENTE.VALOR_DEBITO", oraemu::RoutineKind::Function,
        [](oraemu::Engine& engine, oraemu::RoutineArgs& args) {
            oraemu::Params p{{"CLIENTE", Arg(args, 0, "VALOR_DEBITO"), false}};
            auto r = engine.Execute(
                "SELECT NVL(SUM(KORVA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(T.SEQUENCIAL_TITULO_RECEBER)), 0) "
                "  FROM KORVA_FIN.TITULO_RECEBER T "
                " WHERE T.CODIGO_CLIENTE = :CLIENTE AND T.DATA_BAIXA IS NULL AND NVL(T.SITUACAO, ' ') <> 'C'",
                p);
            return r.Rows.empty() ? rtl::Variant(0.0) : r.Rows[0][0];
        },
        oraemu::RoutineType::Number);
    // PEDIDOS_PENDENTES(cliente, empresa, pedido): the value of the
    // customer's entered and approved orders not billed yet, each item
    // rounded to cents as kItemPedidoValor values it. The company and order
    // arguments are taken and not read.
    oraemu::RegisterRoutine(
        "KORVA_FIN.PKG_CLIENTE.PEDIDOS_PENDENTES", oraemu::RoutineKind::Function,
        [](oraemu::Engine& engine, oraemu::RoutineArgs& args) {
            oraemu::Params p{{"CLIENTE", Arg(args, 0, "PEDIDOS_PENDENTES"), false}};
            auto r = engine.Execute(
                std::string("SELECT NVL(SUM(ROUND(") + kItemPedidoValor +
                    ", 2)), 0) "
                    "  FROM KORVA_VEN.PEDIDO P, KORVA_VEN.ITEM_PEDIDO I, KORVA_VEN.PRODUTO PR "
                    " WHERE P.CODIGO_CLIENTE = :CLIENTE AND P.SITUACAO IN ('E', 'A') "
                    "   AND I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO "
                    "   AND PR.SEQUENCIAL_PRODUTO(+) = I.SEQUENCIAL_PRODUTO",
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
