// KORVA_PDV.FORMAT_DATE_NFCE(data, fuso): a coupon's emission moment as the
// NFC-e and NF-e layouts write it, "YYYY-MM-DDTHH:MM:SS" and the offset of
// the issuer's state (`fuso`, "-04:00"). The coupon holds the machine's
// clock reading, so it is first made the wall time of that offset, the
// same instant; null stays null.
#include "erpdb/routines/Routines.h"

#include "edoc/Events.h"
#include "rtl/DateTime.h"

namespace erpdb::routines {

ERPDB_ROUTINES(KORVA_PDV, FORMAT_DATE_NFCE) {
    oraemu::RegisterRoutine("KORVA_PDV.FORMAT_DATE_NFCE", oraemu::RoutineKind::Function,
                            [](oraemu::Engine&, oraemu::RoutineArgs& args) {
                                const rtl::Variant& v = Arg(args, 0, "FORMAT_DATE_NFCE");
                                if (v.IsNull()) return rtl::Variant();
                                const rtl::Variant& f = Arg(args, 1, "FORMAT_DATE_NFCE");
                                const std::string fuso = f.IsNull() ? std::string() : f.AsString();
                                const rtl::TDateTime d = edoc::HoraNoFuso(v.AsDateTime(), fuso);
                                return rtl::Variant(edoc::DataHoraEvento(
                                    rtl::FormatDateTime("yyyy-mm-dd", d) + "T" + rtl::FormatDateTime("hh:nn:ss", d),
                                    fuso));
                            },
                            oraemu::RoutineType::String);
}

}  // namespace erpdb::routines
