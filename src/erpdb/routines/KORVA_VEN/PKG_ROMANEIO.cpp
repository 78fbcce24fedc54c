// KORVA_VEN.PKG_ROMANEIO: loading lists as the freight closing sees them.
#include "erpdb/routines/Routines.h"

namespace erpdb::routines {

ERPDB_ROUTINES(KORVA_VEN, PKG_ROMANEIO) {
    // ROMANEIO_FRETE(romaneio): 1 when this database holds the loading list
    // with its freight closed, else 0. Called through the link to the master
    // database, it tells whether the head office keeps the closed freight.
    oraemu::RegisterRoutine(
        "KORVA_VEN.PKG_ROMANEIO.ROMANEIO_FRETE", oraemu::RoutineKind::Function,
        [](oraemu::Engine& engine, oraemu::RoutineArgs& args) {
            oraemu::Params p{{"ROMANEIO", Arg(args, 0, "ROMANEIO_FRETE"), false}};
            auto r = engine.Execute(
                "SELECT COUNT(*) FROM KORVA_VEN.ROMANEIO R "
                " WHERE R.SEQUENCIAL_ROMANEIO = :ROMANEIO AND R.DATA_FECHAMENTO_FRETE IS NOT NULL",
                p);
            const bool fechado = !r.Rows.empty() && r.Rows[0][0].AsFloat() > 0;
            return rtl::Variant(static_cast<long long>(fechado ? 1 : 0));
        },
        oraemu::RoutineType::Number);
}

}  // namespace erpdb::routines
