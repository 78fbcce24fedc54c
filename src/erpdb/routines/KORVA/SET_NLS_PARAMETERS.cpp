// KORVA.SET_NLS_PARAMETERS: the session's national-language settings.
#include "erpdb/routines/Routines.h"

namespace erpdb::routines {

ERPDB_ROUTINES(KORVA, SET_NLS_PARAMETERS) {
    // Sets the session's national-language settings: Brazilian dates,
    // decimal comma and the real's symbol for the 'L' of a number format.
    oraemu::RegisterRoutine("KORVA.SET_NLS_PARAMETERS", oraemu::RoutineKind::Procedure,
                            [](oraemu::Engine& engine, oraemu::RoutineArgs&) {
                                auto& vars = engine.GetSession().Vars;
                                vars["NLS_DATE_FORMAT"] = "DD/MM/YYYY";
                                vars["NLS_NUMERIC_CHARACTERS"] = ",.";
                                vars["NLS_CURRENCY"] = "R$";
                                return rtl::Variant();
                            });
}

}  // namespace erpdb::routines
