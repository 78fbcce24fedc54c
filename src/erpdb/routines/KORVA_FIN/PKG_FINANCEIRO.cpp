// KORVA_FIN.PKG_FINANCEIRO: the financial calendar.
#include "erpdb/routines/Routines.h"
#include "rtl/DateTime.h"

namespace erpdb::routines {

ERPDB_ROUTINES(KORVA_FIN, PKG_FINANCEIRO) {
    // VENCIMENTO_PRORROGADO(empresa, data): the date itself on a business
    // day, else the next business day (Saturdays and Sundays are not).
    oraemu::RegisterRoutine(
        "KORVA_FIN.PKG_FINANCEIRO.VENCIMENTO_PRORROGADO", oraemu::RoutineKind::Function,
        [](oraemu::Engine&, oraemu::RoutineArgs& args) {
            Arg(args, 0, "VENCIMENTO_PRORROGADO");
            const rtl::Variant& data = Arg(args, 1, "VENCIMENTO_PRORROGADO");
            if (data.IsNullOrEmpty()) return rtl::Variant();
            rtl::TDateTime dia = rtl::DateOf(data.AsDateTime());
            while (rtl::DayOfWeek(dia) == 1 || rtl::DayOfWeek(dia) == 7) dia = dia + 1;
            return rtl::Variant(dia);
        },
        oraemu::RoutineType::Date);
}

}  // namespace erpdb::routines
