// KORVA_VEN.PKG_CONDICAO_DESCONTO: the discounts a payment condition grants
// an order and the ceilings a user may type, by company, representative,
// customer, species and condition.
#include <string>

#include "erpdb/routines/Routines.h"

namespace erpdb::routines {

namespace {

// The column of the most specific KORVA_VEN.CONDICAO_DESCONTO row that
// matches (a null key matches every value); 0 without one.
rtl::Variant Desconto(oraemu::Engine& engine, oraemu::RoutineArgs& args, const char* nome, const std::string& coluna) {
    oraemu::Params p{{"EMPRESA", Arg(args, 0, nome), false},     {"REPRESENTANTE", Arg(args, 1, nome), false},
                     {"CLIENTE", Arg(args, 2, nome), false},     {"ESPECIE", Arg(args, 3, nome), false},
                     {"CONDICAO", Arg(args, 4, nome), false}};
    auto r = engine.Execute(
        "SELECT NVL(" + coluna + ", 0) FROM KORVA_VEN.CONDICAO_DESCONTO "
        " WHERE NVL(CODIGO_EMPRESA, :EMPRESA) = :EMPRESA"
        "   AND NVL(CODIGO_REPRESENTANTE, :REPRESENTANTE) = :REPRESENTANTE"
        "   AND NVL(CODIGO_CLIENTE, :CLIENTE) = :CLIENTE"
        "   AND NVL(ID_ESPECIE_COBRANCA, :ESPECIE) = :ESPECIE"
        "   AND NVL(SEQUENCIAL_CONDICAO_PAGAMENTO, :CONDICAO) = :CONDICAO"
        " ORDER BY NVL2(CODIGO_CLIENTE, 1, 0) + NVL2(CODIGO_REPRESENTANTE, 1, 0) + NVL2(ID_ESPECIE_COBRANCA, 1, 0)"
        "        + NVL2(SEQUENCIAL_CONDICAO_PAGAMENTO, 1, 0) + NVL2(CODIGO_EMPRESA, 1, 0) DESC",
        p);
    return r.Rows.empty() ? rtl::Variant(0.0) : r.Rows[0][0];
}

}  // namespace

ERPDB_ROUTINES(KORVA_VEN, PKG_CONDICAO_DESCONTO) {
    for (const char* f : {"DESCONTO_PROMOCIONAL", "DESCONTO_PROMOCIONAL_ATE", "DESCONTO_ESPECIAL",
                          "DESCONTO_ESPECIAL_ATE", "DESCONTO_FINANCEIRO", "DESCONTO_FINANCEIRO_ATE"}) {
        const std::string coluna = f;
        oraemu::RegisterRoutine(
            "KORVA_VEN.PKG_CONDICAO_DESCONTO." + coluna, oraemu::RoutineKind::Function,
            [coluna](oraemu::Engine& engine, oraemu::RoutineArgs& args) {
                return Desconto(engine, args, coluna.c_str(), coluna);
            },
            oraemu::RoutineType::Number);
    }
}

}  // namespace erpdb::routines
