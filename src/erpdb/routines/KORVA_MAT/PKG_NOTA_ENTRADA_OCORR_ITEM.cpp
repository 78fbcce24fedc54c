// KORVA_MAT.PKG_NOTA_ENTRADA_OCORR_ITEM: what the purchase-divergence
// console has resolved for a note and not finished yet.
#include <string>

#include "erpdb/routines/Routines.h"

namespace erpdb::routines {

ERPDB_ROUTINES(KORVA_MAT, PKG_NOTA_ENTRADA_OCORR_ITEM) {
    // verifica_ocorrencia_pendente(nota): the descriptions of the note's
    // resolved but unfinished occurrences, one a line; "NENHUMA" without.
    oraemu::RegisterRoutine(
        "KORVA_MAT.PKG_NOTA_ENTRADA_OCORR_ITEM.VERIFICA_OCORRENCIA_PENDENTE", oraemu::RoutineKind::Function,
        [](oraemu::Engine& engine, oraemu::RoutineArgs& args) {
            oraemu::Params p{{"NOTA", Arg(args, 0, "VERIFICA_OCORRENCIA_PENDENTE"), false}};
            auto r = engine.Execute(
                "SELECT NVL(C.DESCRICAO, 'Ocorrência ' || O.ID_NOTA_ENTRADA_OCORRENCIA)"
                "  FROM KORVA_MAT.NOTA_ENTRADA_OCORRENCIA O, KORVA_MAT.OCORRENCIAS_COMPRAS C"
                " WHERE O.SEQUENCIAL_NOTA_ENTRADA = :NOTA AND O.SITUACAO = 'R' AND O.DATA_FINALIZACAO IS NULL"
                "   AND C.ID_OCORRENCIA_COMPRAS(+) = O.ID_OCORRENCIA_COMPRAS"
                " ORDER BY O.ID_NOTA_ENTRADA_OCORRENCIA",
                p);
            std::string pendencias;
            for (const auto& linha : r.Rows) pendencias += (pendencias.empty() ? "" : "\r\n") + linha[0].AsString();
            return rtl::Variant(pendencias.empty() ? std::string("NENHUMA") : pendencias);
        },
        oraemu::RoutineType::String);
}

}  // namespace erpdb::routines
