// KORVA.RETIRA_ESPACOS_ENTER: a free text on one line.
#include <string>

#include "erpdb/routines/Routines.h"

namespace erpdb::routines {

ERPDB_ROUTINES(KORVA, RETIRA_ESPACOS_ENTER) {
    // Carriage returns and line feeds removed and the text trimmed; null for
    // a null text or one that holds nothing else.
    oraemu::RegisterRoutine("KORVA.RETIRA_ESPACOS_ENTER", oraemu::RoutineKind::Function,
                            [](oraemu::Engine&, oraemu::RoutineArgs& args) {
                                const rtl::Variant& v = Arg(args, 0, "RETIRA_ESPACOS_ENTER");
                                if (v.IsNull()) return rtl::Variant();
                                std::string r;
                                for (char c : v.AsString())
                                    if (c != '\r' && c != '\n') r += c;
                                const auto ini = r.find_first_not_of(' ');
                                if (ini == std::string::npos) return rtl::Variant();
                                r = r.substr(ini, r.find_last_not_of(' ') - ini + 1);
                                return rtl::Variant(r);
                            },
                            oraemu::RoutineType::String);
}

}  // namespace erpdb::routines
