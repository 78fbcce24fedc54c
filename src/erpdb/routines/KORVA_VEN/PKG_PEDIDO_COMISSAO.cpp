// KORVA_VEN.PKG_PEDIDO.COMISSAO: the commission an order item proposes to
// its agent.
#include "erpdb/routines/Routines.h"

namespace erpdb::routines {

ERPDB_ROUTINES(KORVA_VEN, PKG_PEDIDO_COMISSAO) {
    // (pedido, produto, tabela): the percentage of the commission type of the
    // order's agent on the table (the order's own when null), the product's
    // own row before the one for every product; null when the agent has no
    // type or the type has no percentage there.
    oraemu::RegisterRoutine(
        "KORVA_VEN.PKG_PEDIDO.COMISSAO", oraemu::RoutineKind::Function,
        [](oraemu::Engine& engine, oraemu::RoutineArgs& args) {
            constexpr const char* kNome = "COMISSAO";
            oraemu::Params p{{"PEDIDO", Arg(args, 0, kNome), false},
                             {"PRODUTO", Arg(args, 1, kNome), false},
                             {"TABELA", Arg(args, 2, kNome), false}};
            oraemu::ExecResult r = engine.Execute(
                "SELECT C.PERCENTUAL_COMISSAO"
                "  FROM KORVA_VEN.PEDIDO PE, KORVA_FIN.REPRESENTANTE R, KORVA_FIN.TIPO_COMISSAO_TABELA_PRECO C"
                " WHERE PE.SEQUENCIAL_PEDIDO = :PEDIDO AND R.CODIGO_REPRESENTANTE = PE.CODIGO_REPRESENTANTE"
                "   AND C.ID_TIPO_COMISSAO = R.ID_TIPO_COMISSAO"
                "   AND C.SEQUENCIAL_TABELA_PRECO = NVL(:TABELA, PE.SEQUENCIAL_TABELA_PRECO)"
                "   AND (C.SEQUENCIAL_PRODUTO = :PRODUTO OR C.SEQUENCIAL_PRODUTO IS NULL)"
                " ORDER BY NVL2(C.SEQUENCIAL_PRODUTO, 0, 1)",
                p);
            return r.Rows.empty() ? rtl::Variant() : r.Rows[0][0];
        },
        oraemu::RoutineType::Number);
}

}  // namespace erpdb::routines
