// KORVA_MAT.PKG_ORDEM_COMPRA_ENTREGUE: purchase orders delivered by notes.
#include <string>

#include "erpdb/routines/Routines.h"

namespace erpdb::routines {

ERPDB_ROUTINES(KORVA_MAT, PKG_ORDEM_COMPRA_ENTREGUE) {
    // CONCATENA_ORDEM_COMPRA(nota): the note's delivered purchase orders as
    // "number/year" joined by ", " in their order; null without any.
    oraemu::RegisterRoutine(
        "KORVA_MAT.PKG_ORDEM_COMPRA_ENTREGUE.CONCATENA_ORDEM_COMPRA", oraemu::RoutineKind::Function,
        [](oraemu::Engine& engine, oraemu::RoutineArgs& args) {
            oraemu::Params p{{"N", Arg(args, 0, "CONCATENA_ORDEM_COMPRA"), false}};
            auto r = engine.Execute(
                "SELECT NUMERO_ORDEM_COMPRA || '/' || ANO_ORDEM_COMPRA FROM KORVA_MAT.ORDEM_COMPRA_ENTREGUE"
                " WHERE SEQUENCIAL_NOTA_ENTRADA = :N ORDER BY ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA",
                p);
            std::string texto;
            for (const auto& linha : r.Rows) texto += (texto.empty() ? "" : ", ") + linha[0].AsString();
            return texto.empty() ? rtl::Variant() : rtl::Variant(texto);
        },
        oraemu::RoutineType::String);
}

}  // namespace erpdb::routines
