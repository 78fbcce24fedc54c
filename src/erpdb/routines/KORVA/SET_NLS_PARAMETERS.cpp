// KORVA.SET_NLS_PARAMETERS: the session's national-language settings.
#include "erpdb/routines/Routines.h"

namespace erpdb::routines {

ERPDB_ROUTINES(KORVA, SET_NLS_PARAMETERS) {
    // Sets the session's national-language settings (Brazilian dates and
    // decimal comma); the module only needs the call to succeed.
    oraemu::RegisterRoutine("KORVA.SET_NLS_PARAMETERS", oraemu::RoutineKind::Procedure,
                            [](oraemu::Engine& engine, oraemu::RoutineArgs&) {
                                auto& vars = engine.GetSession().Vars;
                                vars["NLS_DATE_FORMAT"] = "DD/MM/YYYY";
                                vars["NLS_NUMERIC_CHARACTERS"] = ",.";
                                return rtl::Variant();
                            });
}

}  // namespace erpdb::routines
