// KORVA_VEN.PESO_BRUTO_PRODUTO: the gross weight of a shipped quantity.
#include "erpdb/routines/Routines.h"

namespace erpdb::routines {

ERPDB_ROUTINES(KORVA_VEN, PESO_BRUTO_PRODUTO) {
    // (sequencial_produto, peso, pecas, caixas): the net weight plus, per box,
    // the product's individual packs, its box and its production tare; bone-in
    // meat ('CCO') travels on hooks and weighs only itself. An unknown
    // product gives its net weight.
    oraemu::RegisterRoutine(
        "KORVA_VEN.PESO_BRUTO_PRODUTO", oraemu::RoutineKind::Function,
        [](oraemu::Engine& engine, oraemu::RoutineArgs& args) {
            constexpr const char* kNome = "PESO_BRUTO_PRODUTO";
            auto Num = [](const rtl::Variant& v) { return v.IsNullOrEmpty() ? 0.0 : v.AsFloat(); };
            const double peso = Num(Arg(args, 1, kNome));
            const double caixas = Num(Arg(args, 3, kNome));
            oraemu::Params p{{"PRODUTO", Arg(args, 0, kNome), false}};
            auto r = engine.Execute(
                "SELECT NVL(P.TIPO_CLASSIFICACAO, 'X'), "
                "       NVL(P.EMBALAGEM_INDIVIDUAL, 0) * NVL(P.QUANTIDADE_EMBALAGEM, 0) "
                "       + NVL(E.PESO, 0) + NVL(P.TARA_PRODUCAO, 0) "
                "  FROM KORVA_VEN.PRODUTO P, KORVA_VEN.EMBALAGEM E "
                " WHERE P.SEQUENCIAL_PRODUTO = :PRODUTO AND E.ID_EMBALAGEM (+) = P.ID_EMBALAGEM",
                p);
            if (r.Rows.empty() || r.Rows[0][0].AsString() == "CCO") return rtl::Variant(peso);
            return rtl::Variant(peso + Num(r.Rows[0][1]) * caixas);
        },
        oraemu::RoutineType::Number);
}

}  // namespace erpdb::routines
