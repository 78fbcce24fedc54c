// KORVA_PDV.FORMAT_DATE_PDV: a date-time as the points of sale write it
// ("dd/mm/yyyy hh:nn:ss", the seconds optional) made a DATE.
#include "erpdb/routines/Routines.h"

#include "rtl/DateTime.h"

namespace erpdb::routines {

ERPDB_ROUTINES(KORVA_PDV, FORMAT_DATE_PDV) {
    oraemu::RegisterRoutine("KORVA_PDV.FORMAT_DATE_PDV", oraemu::RoutineKind::Function,
                            [](oraemu::Engine&, oraemu::RoutineArgs& args) {
                                const rtl::Variant& v = Arg(args, 0, "FORMAT_DATE_PDV");
                                if (v.IsNull()) return rtl::Variant();
                                rtl::TDateTime d;
                                if (!rtl::TryStrToDateTime(v.AsString(), d))
                                    throw oraemu::EOracleError(1861, "literal does not match format string");
                                return rtl::Variant(d);
                            },
                            oraemu::RoutineType::Date);
}

}  // namespace erpdb::routines
