// KORVA_MAT.PKG_SALDO_ESTOQUE: what of a material's products is free to sell:
// the boxes in the cold store less what open orders still have to ship.
#include <string>

#include "erpdb/routines/KORVA_MAT/PKG_SALDO_ESTOQUE.h"

namespace erpdb::routines {

const char* const kCaixasEmEstoque =
    "  FROM KORVA_PCP.LOTE_ENTRADA L"
    " WHERE L.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO"
    "   AND NVL(L.EXPEDIDO, 0) = 0 AND NVL(L.CANCELADO, 0) = 0"
    "   AND (:ALMOXARIFADO = 0 OR L.CODIGO_ALMOXARIFADO = :ALMOXARIFADO)"
    "   AND (:EMPRESA = 0 OR NVL(L.CODIGO_EMPRESA, :EMPRESA) = :EMPRESA)"
    "   AND TRUNC(NVL(L.DATA_PRODUCAO, :DATA)) <= TRUNC(:DATA)";

namespace {

// The items of a product on open orders: neither billed (their boxes have
// left the store) nor cancelled nor rejected (they will not ship), of the
// company when one is given, shipping up to EMBARQUE when one is given.
const char* const kItensAbertos =
    "  FROM KORVA_VEN.ITEM_PEDIDO I, KORVA_VEN.PEDIDO PE"
    " WHERE PE.SEQUENCIAL_PEDIDO = I.SEQUENCIAL_PEDIDO AND I.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO"
    "   AND NVL(PE.SITUACAO, ' ') NOT IN ('F', 'C', 'R') AND NVL(I.ROTULO, ' ') <> 'CANCELADO'"
    "   AND (:EMPRESA = 0 OR PE.CODIGO_EMPRESA = :EMPRESA)"
    "   AND (:EMBARQUE IS NULL"
    "        OR TRUNC(NVL(PE.DATA_EMBARQUE, NVL(PE.DATA_ENTREGA, PE.DATA_EMISSAO))) <= TRUNC(:EMBARQUE))";

// Per product of the material: the free boxes and kilograms. Open orders
// hold what their items still have to ship: units of the items sold by
// unit, kilograms of those sold by weight, each turned into the other at
// the stock's average box weight (the product's net weight when nothing is
// in stock).
oraemu::PipeRows Saldo(oraemu::Engine& engine, const rtl::Variant& empresa, const rtl::Variant& almoxarifado,
                       const rtl::Variant& material, const rtl::Variant& data, const rtl::Variant& embarque) {
    oraemu::Params p{{"EMPRESA", rtl::Variant(NumOuZero(empresa)), false},
                     {"ALMOXARIFADO", rtl::Variant(NumOuZero(almoxarifado)), false},
                     {"MATERIAL", material, false},
                     {"DATA", data, false},
                     {"EMBARQUE", embarque, false}};
    oraemu::ExecResult r = engine.Execute(
        std::string("SELECT P.SEQUENCIAL_PRODUTO, NVL(P.PESO_LIQUIDO, 0),"
                    "       (SELECT COUNT(*)") + kCaixasEmEstoque + "),"
        "       (SELECT NVL(SUM(L.PESO_LIQUIDO), 0)" + kCaixasEmEstoque + "),"
        "       (SELECT NVL(SUM(CASE WHEN I.TIPO_UNIDADE_MEDIDA = 'P' THEN 0"
        "                            ELSE GREATEST(NVL(I.QUANTIDADE, 0) - NVL(I.QUANTIDADE_EXPEDIDO, 0), 0) END), 0)" +
        kItensAbertos + "),"
        "       (SELECT NVL(SUM(CASE WHEN I.TIPO_UNIDADE_MEDIDA = 'P'"
        "                            THEN GREATEST(NVL(I.QUANTIDADE, 0) - NVL(I.QUANTIDADE_PESO, 0), 0) ELSE 0 END), 0)" +
        kItensAbertos + ")"
        "  FROM KORVA_VEN.PRODUTO P WHERE P.CODIGO_MATERIAL = :MATERIAL ORDER BY P.SEQUENCIAL_PRODUTO",
        p);
    oraemu::PipeRows linhas;
    for (const auto& row : r.Rows) {
        const double caixas = NumOuZero(row[2]), peso = NumOuZero(row[3]), unidades = NumOuZero(row[4]), quilos = NumOuZero(row[5]);
        const double media = caixas > 0 ? peso / caixas : NumOuZero(row[1]);
        const double caixasPedidas = unidades + (media > 0 ? quilos / media : 0);
        const double quilosPedidos = quilos + unidades * media;
        linhas.push_back({row[0], rtl::Variant(caixas - caixasPedidas), rtl::Variant(peso - quilosPedidos)});
    }
    return linhas;
}

}  // namespace

ERPDB_ROUTINES(KORVA_MAT, PKG_SALDO_ESTOQUE) {
    // (empresa, almoxarifado, material, data): the company's production
    // balance, every open order of the company holding its part.
    oraemu::RegisterPipelined("KORVA_MAT.PKG_SALDO_ESTOQUE.PPL_SALDO_DISPONIVEL",
                              {{"SEQUENCIAL_PRODUTO", "NUMBER"},
                               {"QTDE_DISPONIVEL_PRODUCAO", "NUMBER(15,3)"},
                               {"PESO_DISPONIVEL_PRODUCAO", "NUMBER(15,3)"}},
                              4, [](oraemu::Engine& engine, oraemu::RoutineArgs& a) {
                                  constexpr const char* kNome = "PPL_SALDO_DISPONIVEL";
                                  return Saldo(engine, Arg(a, 0, kNome), Arg(a, 1, kNome), Arg(a, 2, kNome),
                                               Arg(a, 3, kNome), rtl::Variant());
                              });
    // (almoxarifado, material, data, embarque): the warehouse's commercial
    // balance for a shipping day: the orders of any company that ship by
    // then hold their part; later ones are served by later production.
    oraemu::RegisterPipelined("KORVA_MAT.PKG_SALDO_ESTOQUE.PPL_SALDO_COMERCIAL_DISPONIVEL",
                              {{"SEQUENCIAL_PRODUTO", "NUMBER"},
                               {"QUANTIDADE_DISPONIVEL", "NUMBER(15,3)"},
                               {"PESO_DISPONIVEL", "NUMBER(15,3)"}},
                              4, [](oraemu::Engine& engine, oraemu::RoutineArgs& a) {
                                  constexpr const char* kNome = "PPL_SALDO_COMERCIAL_DISPONIVEL";
                                  return Saldo(engine, rtl::Variant(0.0), Arg(a, 0, kNome), Arg(a, 1, kNome),
                                               Arg(a, 2, kNome), Arg(a, 3, kNome));
                              });
}

}  // namespace erpdb::routines
