// KORVA_PDV.FORMAT_DATE_NFCE(data): a coupon's emission moment as the NFC-e
// and NF-e layouts write it, "YYYY-MM-DDTHH:MM:SS" and the offset the
// database's clock had at that moment ("-04:00" on a server kept on Cuiabá's
// time): the coupon is dated by that clock, so the pair is its instant
// wherever the plant is; null stays null.
#include "erpdb/routines/Routines.h"

#include "edoc/Events.h"

namespace erpdb::routines {

ERPDB_ROUTINES(KORVA_PDV, FORMAT_DATE_NFCE) {
    oraemu::RegisterRoutine("KORVA_PDV.FORMAT_DATE_NFCE", oraemu::RoutineKind::Function,
                            [](oraemu::Engine&, oraemu::RoutineArgs& args) {
                                const rtl::Variant& v = Arg(args, 0, "FORMAT_DATE_NFCE");
                                if (v.IsNull()) return rtl::Variant();
                                return rtl::Variant(edoc::DataHoraComFuso(v.AsDateTime(), ""));
                            },
                            oraemu::RoutineType::String);
}

}  // namespace erpdb::routines
