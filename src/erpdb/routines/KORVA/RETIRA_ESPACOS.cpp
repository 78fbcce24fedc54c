// KORVA.RETIRA_ESPACOS: a text without its blanks.
#include <string>

#include "erpdb/routines/Routines.h"

namespace erpdb::routines {

ERPDB_ROUTINES(KORVA, RETIRA_ESPACOS) {
    // Every blank removed; null for a null text or one of blanks only.
    oraemu::RegisterRoutine("KORVA.RETIRA_ESPACOS", oraemu::RoutineKind::Function,
                            [](oraemu::Engine&, oraemu::RoutineArgs& args) {
                                const rtl::Variant& v = Arg(args, 0, "RETIRA_ESPACOS");
                                if (v.IsNull()) return rtl::Variant();
                                std::string r;
                                for (char c : v.AsString())
                                    if (c != ' ') r += c;
                                return r.empty() ? rtl::Variant() : rtl::Variant(r);
                            },
                            oraemu::RoutineType::String);
}

}  // namespace erpdb::routines
