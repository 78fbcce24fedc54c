// KORVA_FIS.PKG_COMPROVANTE_RETENCAO_IVA.RETORNA_TITULOS_COMPROVANTE: the
// payable titles a VAT-retention receipt covers.
#include "erpdb/routines/Routines.h"

namespace erpdb::routines {

ERPDB_ROUTINES(KORVA_FIS, PKG_COMPROVANTE_RETENCAO_IVA) {
    // (id_relacionamento_retencao_iva): the numbers of the titles of the
    // receipt's inbound invoice, in order and joined by ", "; null when the
    // receipt is unknown or its invoice has no title.
    oraemu::RegisterRoutine(
        "KORVA_FIS.PKG_COMPROVANTE_RETENCAO_IVA.RETORNA_TITULOS_COMPROVANTE", oraemu::RoutineKind::Function,
        [](oraemu::Engine& engine, oraemu::RoutineArgs& args) {
            oraemu::Params p{{"ID", Arg(args, 0, "RETORNA_TITULOS_COMPROVANTE"), false}};
            auto r = engine.Execute(
                "SELECT T.NUMERO_TITULO"
                "  FROM KORVA_FIS.COMPROVANTE_RETENCAO_IVA C"
                "  JOIN KORVA_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_NOTA_ENTRADA = C.SEQUENCIAL_NOTA_ENTRADA"
                " WHERE C.ID_RELACIONAMENTO_RETENCAO_IVA = :ID"
                " ORDER BY T.NUMERO_TITULO, T.SEQUENCIAL_TITULO_PAGAR",
                p);
            std::string titulos;
            for (const auto& linha : r.Rows) {
                if (linha[0].IsNull()) continue;
                if (!titulos.empty()) titulos += ", ";
                titulos += linha[0].AsString();
            }
            return titulos.empty() ? rtl::Variant() : rtl::Variant(titulos);
        },
        oraemu::RoutineType::String);
}

}  // namespace erpdb::routines
