// KORVA_MAT.PKG_SALDO_ESTOQUE: what the plant has in stock to sell.
#include <string>

#include "erpdb/routines/Routines.h"

namespace erpdb::routines {

namespace {

constexpr const char* kSaldo = "PPL_SALDO_DISPONIVEL";

// (empresa, almoxarifado, material, data): one row per product of the
// material with the boxes and kilograms of its production lots of the
// company (of the warehouse, unless 0) made up to the date and not yet
// picked for an order item; a product without such lots has 0 of both.
oraemu::PipeRows SaldoDisponivel(oraemu::Engine& engine, oraemu::RoutineArgs& a) {
    oraemu::Params p{{"EMPRESA", Arg(a, 0, kSaldo), false},
                     {"ALMOXARIFADO", Arg(a, 1, kSaldo), false},
                     {"MATERIAL", Arg(a, 2, kSaldo), false},
                     {"DATA", Arg(a, 3, kSaldo), false}};
    oraemu::ExecResult r = engine.Execute(
        "SELECT PR.SEQUENCIAL_PRODUTO, COUNT(LE.ID_LOTE_ENTRADA), NVL(SUM(LE.PESO_LIQUIDO), 0)"
        "  FROM KORVA_VEN.PRODUTO PR"
        "  LEFT JOIN KORVA_PCP.LOTE_ENTRADA LE"
        "    ON LE.SEQUENCIAL_PRODUTO = PR.SEQUENCIAL_PRODUTO"
        "   AND LE.CODIGO_EMPRESA = :EMPRESA"
        "   AND (NVL(:ALMOXARIFADO, 0) = 0 OR LE.CODIGO_ALMOXARIFADO = :ALMOXARIFADO)"
        "   AND (LE.DATA_PRODUCAO IS NULL OR TRUNC(LE.DATA_PRODUCAO) <= TRUNC(:DATA))"
        "   AND NOT EXISTS (SELECT 1 FROM KORVA_VEN.ITEM_PEDIDO_LOTE IL"
        "                    WHERE IL.ID_LOTE_ENTRADA = LE.ID_LOTE_ENTRADA)"
        " WHERE PR.CODIGO_MATERIAL = :MATERIAL"
        " GROUP BY PR.SEQUENCIAL_PRODUTO"
        " ORDER BY PR.SEQUENCIAL_PRODUTO",
        p);
    return std::move(r.Rows);
}

}  // namespace

ERPDB_ROUTINES(KORVA_MAT, PKG_SALDO_ESTOQUE) {
    oraemu::RegisterPipelined("KORVA_MAT.PKG_SALDO_ESTOQUE.PPL_SALDO_DISPONIVEL",
                              {{"SEQUENCIAL_PRODUTO", "NUMBER"},
                               {"QTDE_DISPONIVEL_PRODUCAO", "NUMBER(15,3)"},
                               {"PESO_DISPONIVEL_PRODUCAO", "NUMBER(15,3)"}},
                              4, SaldoDisponivel);
}

}  // namespace erpdb::routines
