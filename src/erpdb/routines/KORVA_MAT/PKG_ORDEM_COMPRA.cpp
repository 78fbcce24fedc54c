// KORVA_MAT.PKG_ORDEM_COMPRA: purchase orders.
#include <string>

#include "erpdb/routines/Routines.h"

namespace erpdb::routines {

ERPDB_ROUTINES(KORVA_MAT, PKG_ORDEM_COMPRA) {
    // CONCATENA_FORMA_PAGAMENTO(numero, ano): the payment forms agreed with
    // the order's supplier in the order's purchase process, joined by " / "
    // in their due order; null without any.
    oraemu::RegisterRoutine(
        "KORVA_MAT.PKG_ORDEM_COMPRA.CONCATENA_FORMA_PAGAMENTO", oraemu::RoutineKind::Function,
        [](oraemu::Engine& engine, oraemu::RoutineArgs& args) {
            oraemu::Params p{{"NUMERO", Arg(args, 0, "CONCATENA_FORMA_PAGAMENTO"), false},
                             {"ANO", Arg(args, 1, "CONCATENA_FORMA_PAGAMENTO"), false}};
            auto r = engine.Execute(
                "SELECT F.DESCRICAO FROM KORVA_MAT.ORDEM_COMPRA OC, KORVA_MAT.PAGAMENTO_COMPRA PC,"
                " KORVA_MAT.FORMA_PAGAMENTO F"
                " WHERE OC.NUMERO_ORDEM_COMPRA = :NUMERO AND OC.ANO_ORDEM_COMPRA = :ANO"
                "   AND PC.ANO_PROCESSO_COMPRA = OC.ANO_PROCESSO_COMPRA"
                "   AND PC.NUMERO_PROCESSO_COMPRA = OC.NUMERO_PROCESSO_COMPRA"
                "   AND PC.CODIGO_FORNECEDOR = OC.CODIGO_FORNECEDOR"
                "   AND F.CODIGO_FORMA_PAGAMENTO = PC.CODIGO_FORMA_PAGAMENTO"
                " ORDER BY F.DIAS, PC.ID_PAGAMENTO_COMPRA",
                p);
            std::string texto;
            for (const auto& linha : r.Rows)
                if (!linha[0].IsNull()) texto += (texto.empty() ? "" : " / ") + linha[0].AsString();
            return texto.empty() ? rtl::Variant() : rtl::Variant(texto);
        },
        oraemu::RoutineType::String);
}

}  // namespace erpdb::routines
