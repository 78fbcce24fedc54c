// KORVA_VEN.PKG_PRODUTO_ORIGEM_COMBUSTIVEL: fuel origin of products.
#include "erpdb/routines/Routines.h"

namespace erpdb::routines {

ERPDB_ROUTINES(KORVA_VEN, PKG_PRODUTO_ORIGEM_COMBUSTIVEL) {
    // 1 when the product's material carries an ANP code with monophasic
    // taxation rows, else 0; the type ("P" for products) is not told apart.
    oraemu::RegisterRoutine(
        "KORVA_VEN.PKG_PRODUTO_ORIGEM_COMBUSTIVEL.PRODUTO_TRIBUTACAO_MONOFASICA", oraemu::RoutineKind::Function,
        [](oraemu::Engine& engine, oraemu::RoutineArgs& args) {
            oraemu::Params p{{"PRODUTO", Arg(args, 0, "PRODUTO_TRIBUTACAO_MONOFASICA"), false}};
            Arg(args, 1, "PRODUTO_TRIBUTACAO_MONOFASICA");
            oraemu::ExecResult r = engine.Execute(
                "SELECT COUNT(*) FROM KORVA_VEN.PRODUTO P, KORVA_MAT.MATERIAL M, KORVA_FIS.COMBUSTIVEIS_TRIB_MONOFASIC C "
                "WHERE P.SEQUENCIAL_PRODUTO = :PRODUTO AND M.CODIGO_MATERIAL = P.CODIGO_MATERIAL "
                "AND M.CODIGO_UNIDADE_MEDIDA = P.CODIGO_UNIDADE_MEDIDA AND C.CODIGO_PRODUTO_ANP = M.CODIGO_PRODUTO_ANP",
                p);
            bool monofasica = !r.Rows.empty() && r.Rows[0][0].AsInteger() > 0;
            return rtl::Variant(static_cast<long long>(monofasica ? 1 : 0));
        },
        oraemu::RoutineType::Number);
}

}  // namespace erpdb::routines
