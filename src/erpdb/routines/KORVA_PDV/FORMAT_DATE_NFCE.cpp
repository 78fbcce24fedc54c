// KORVA_PDV.FORMAT_DATE_NFCE(data): a coupon's emission moment as the NFC-e
// and NF-e layouts write it, "YYYY-MM-DDTHH:MM:SS" with the Brasília offset
// "-03:00"; null stays null.
#include "erpdb/routines/Routines.h"

#include "rtl/DateTime.h"

namespace erpdb::routines {

ERPDB_ROUTINES(KORVA_PDV, FORMAT_DATE_NFCE) {
    oraemu::RegisterRoutine("KORVA_PDV.FORMAT_DATE_NFCE", oraemu::RoutineKind::Function,
                            [](oraemu::Engine&, oraemu::RoutineArgs& args) {
                                const rtl::Variant& v = Arg(args, 0, "FORMAT_DATE_NFCE");
                                if (v.IsNull()) return rtl::Variant();
                                const rtl::TDateTime d = v.AsDateTime();
                                return rtl::Variant(rtl::FormatDateTime("yyyy-mm-dd", d) + "T" +
                                                    rtl::FormatDateTime("hh:nn:ss", d) + "-03:00");
                            },
                            oraemu::RoutineType::String);
}

}  // namespace erpdb::routines
