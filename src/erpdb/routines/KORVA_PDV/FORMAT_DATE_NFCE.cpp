// KORVA_PDV.FORMAT_DATE_NFCE(data): a coupon's emission moment as the NFC-e
// and NF-e layouts write it, "YYYY-MM-DDTHH:MM:SS" and the offset the
// database's clock had at that moment ("-04:00" on a server kept on Cuiabá's
// time): the coupon is dated by that clock, so the pair is its instant
// wherever the plant is; null stays null.
#include "erpdb/routines/Routines.h"

#include <ctime>

#include "rtl/DateTime.h"

namespace erpdb::routines {

namespace {

// The local clock's offset from UTC at a local date and time, "±HH:MM".
std::string DeslocamentoLocal(rtl::TDateTime d) {
    int ano, mes, dia, hora, minuto, segundo, ms;
    rtl::DecodeDateTime(d, ano, mes, dia, hora, minuto, segundo, ms);
    std::tm tm{};
    tm.tm_year = ano - 1900;
    tm.tm_mon = mes - 1;
    tm.tm_mday = dia;
    tm.tm_hour = hora;
    tm.tm_min = minuto;
    tm.tm_sec = segundo;
    tm.tm_isdst = -1;
    std::mktime(&tm);
    char z[8] = {};
    std::strftime(z, sizeof z, "%z", &tm);
    const std::string s = z;
    return s.size() == 5 ? s.substr(0, 3) + ":" + s.substr(3) : "+00:00";
}

}  // namespace

ERPDB_ROUTINES(KORVA_PDV, FORMAT_DATE_NFCE) {
    oraemu::RegisterRoutine("KORVA_PDV.FORMAT_DATE_NFCE", oraemu::RoutineKind::Function,
                            [](oraemu::Engine&, oraemu::RoutineArgs& args) {
                                const rtl::Variant& v = Arg(args, 0, "FORMAT_DATE_NFCE");
                                if (v.IsNull()) return rtl::Variant();
                                const rtl::TDateTime d = v.AsDateTime();
                                return rtl::Variant(rtl::FormatDateTime("yyyy-mm-dd", d) + "T" +
                                                    rtl::FormatDateTime("hh:nn:ss", d) + DeslocamentoLocal(d));
                            },
                            oraemu::RoutineType::String);
}

}  // namespace erpdb::routines
