// KORVA_VEN.CONCATENA_ROMANEIO: the loading lists of a truck weighing.
#include <string>

#include "erpdb/routines/Routines.h"

namespace erpdb::routines {

ERPDB_ROUTINES(KORVA_VEN, CONCATENA_ROMANEIO) {
    // concatena_romaneio(id_pesagem): the numbers of the loading lists
    // weighed together, in order, separated by ", "; null when there is none.
    oraemu::RegisterRoutine(
        "KORVA_VEN.CONCATENA_ROMANEIO", oraemu::RoutineKind::Function,
        [](oraemu::Engine& engine, oraemu::RoutineArgs& args) {
            oraemu::Params p{{"PESAGEM", Arg(args, 0, "CONCATENA_ROMANEIO"), false}};
            auto r = engine.Execute("SELECT TO_CHAR(SEQUENCIAL_ROMANEIO) FROM KORVA_VEN.ROMANEIO"
                                    " WHERE ID_PESAGEM = :PESAGEM ORDER BY SEQUENCIAL_ROMANEIO",
                                    p);
            std::string lista;
            for (const auto& l : r.Rows) lista += (lista.empty() ? "" : ", ") + l[0].AsString();
            return lista.empty() ? rtl::Variant() : rtl::Variant(lista);
        },
        oraemu::RoutineType::String);
}

}  // namespace erpdb::routines
