// KORVA_VEN.PKG_DISPONIBILIDADE_PRODUTO: the sales quota of a product.
#include <string>

#include "erpdb/routines/Routines.h"

namespace erpdb::routines {

namespace {

// Units an item holds: its quantity, or its kilograms at the product's net
// weight per unit for an item sold by weight. Cancelled and rejected orders
// sell nothing; billed ones did sell.
const char* const kUnidadesItem =
    "NVL(SUM(CASE WHEN I.TIPO_UNIDADE_MEDIDA = 'P'"
    "             THEN NVL(I.QUANTIDADE, 0) / DECODE(NVL(P.PESO_LIQUIDO, 0), 0, 1, P.PESO_LIQUIDO)"
    "             ELSE NVL(I.QUANTIDADE, 0) END), 0)"
    "  FROM KORVA_VEN.ITEM_PEDIDO I, KORVA_VEN.PEDIDO PE, KORVA_VEN.PRODUTO P"
    " WHERE PE.SEQUENCIAL_PEDIDO = I.SEQUENCIAL_PEDIDO AND P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO"
    "   AND I.SEQUENCIAL_PRODUTO = :PRODUTO AND NVL(PE.SITUACAO, ' ') NOT IN ('C', 'R') AND NVL(I.ROTULO, ' ') <> 'CANCELADO'";

// The regions a quota is read for: the order's region when the day's quota
// names it, else every region of the order's sector.
const char* const kRegioes =
    " IN (SELECT R.SEQUENCIAL_REGIAO_VENDA FROM KORVA_FIN.REGIAO_VENDA R"
    "      WHERE R.SEQUENCIAL_REGIAO_VENDA = :REGIAO"
    "         OR (NOT EXISTS (SELECT 1 FROM KORVA_VEN.DISPONIBILIDADE_VENDA DV2,"
    "                                       KORVA_VEN.DISPONIBILIDADE_PRODUTO DP2, KORVA_VEN.DISPONIBILIDADE_REGIAO D2"
    "                          WHERE DP2.ID_DISPONIBILIDADE_VENDA = DV2.ID_DISPONIBILIDADE_VENDA"
    "                            AND D2.ID_DISPONIBILIDADE_PRODUTO = DP2.ID_DISPONIBILIDADE_PRODUTO"
    "                            AND DV2.CODIGO_EMPRESA = :EMPRESA AND TRUNC(DV2.DATA) = TRUNC(:DATA)"
    "                            AND DP2.SEQUENCIAL_PRODUTO = :PRODUTO AND D2.SEQUENCIAL_REGIAO_VENDA = :REGIAO)"
    "             AND R.SEQUENCIAL_SETOR_VENDA = :SETOR))";

}  // namespace

ERPDB_ROUTINES(KORVA_VEN, PKG_DISPONIBILIDADE_PRODUTO) {
    // (empresa, produto, regiao, setor, data, campanha): the units still free
    // to sell. A FIFO campaign with a quantity of its own offers that less
    // what its items took; otherwise the day's quota of the region (of the
    // sector when the region has none) less what the company's orders of
    // that day and those regions took.
    oraemu::RegisterRoutine(
        "KORVA_VEN.PKG_DISPONIBILIDADE_PRODUTO.ESTOQUE_DISPONIVEL_COTA", oraemu::RoutineKind::Function,
        [](oraemu::Engine& engine, oraemu::RoutineArgs& args) {
            constexpr const char* kNome = "ESTOQUE_DISPONIVEL_COTA";
            oraemu::Params p{{"EMPRESA", Arg(args, 0, kNome), false},
                             {"PRODUTO", Arg(args, 1, kNome), false},
                             {"REGIAO", rtl::Variant(NumOuZero(Arg(args, 2, kNome))), false},
                             {"SETOR", rtl::Variant(NumOuZero(Arg(args, 3, kNome))), false},
                             {"DATA", Arg(args, 4, kNome), false},
                             {"CAMPANHA", rtl::Variant(NumOuZero(Arg(args, 5, kNome))), false}};
            auto valor = [&](const std::string& sql) {
                oraemu::ExecResult r = engine.Execute(sql, p);
                return r.Rows.empty() ? 0.0 : NumOuZero(r.Rows[0][0]);
            };
            if (NumOuZero(p[5].Value) > 0) {
                oraemu::ExecResult c = engine.Execute(
                    "SELECT QUANTIDADE_CAMPANHA FROM KORVA_VEN.CAMPANHA_FIFO_ITEM"
                    " WHERE ID_CAMPANHA_FIFO = :CAMPANHA AND SEQUENCIAL_PRODUTO = :PRODUTO",
                    p);
                if (!c.Rows.empty() && !c.Rows[0][0].IsNullOrEmpty())
                    return rtl::Variant(NumOuZero(c.Rows[0][0]) -
                                        valor(std::string("SELECT ") + kUnidadesItem +
                                              "   AND I.ID_CAMPANHA_FIFO = :CAMPANHA"));
            }
            const double cota = valor(
                std::string("SELECT NVL(SUM(NVL(D.QUANTIDADE_INICIAL, 0) + NVL(D.QUANTIDADE_REALOCADA, 0)), 0)"
                            "  FROM KORVA_VEN.DISPONIBILIDADE_VENDA DV, KORVA_VEN.DISPONIBILIDADE_PRODUTO DP,"
                            "       KORVA_VEN.DISPONIBILIDADE_REGIAO D"
                            " WHERE DP.ID_DISPONIBILIDADE_VENDA = DV.ID_DISPONIBILIDADE_VENDA"
                            "   AND D.ID_DISPONIBILIDADE_PRODUTO = DP.ID_DISPONIBILIDADE_PRODUTO"
                            "   AND DV.CODIGO_EMPRESA = :EMPRESA AND TRUNC(DV.DATA) = TRUNC(:DATA)"
                            "   AND DP.SEQUENCIAL_PRODUTO = :PRODUTO AND D.SEQUENCIAL_REGIAO_VENDA") +
                kRegioes);
            const double vendido = valor(std::string("SELECT ") + kUnidadesItem +
                                         "   AND PE.CODIGO_EMPRESA = :EMPRESA AND TRUNC(PE.DATA_EMISSAO) = TRUNC(:DATA)"
                                         "   AND PE.SEQUENCIAL_REGIAO_VENDA" +
                                         kRegioes);
            return rtl::Variant(cota - vendido);
        },
        oraemu::RoutineType::Number);
}

}  // namespace erpdb::routines
