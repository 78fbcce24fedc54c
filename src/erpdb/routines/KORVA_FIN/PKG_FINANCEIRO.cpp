// KORVA_FIN.PKG_FINANCEIRO: the financial calendar.
#include <cmath>

#include "erpdb/routines/Routines.h"
#include "rtl/DateTime.h"

namespace erpdb::routines {

namespace {

// Easter Sunday of a year (the Gregorian computus); the bank holidays that
// move with it are counted from it.
rtl::TDateTime Pascoa(int ano) {
    const int a = ano % 19, b = ano / 100, c = ano % 100, d = b / 4, e = b % 4;
    const int f = (b + 8) / 25, g = (b - f + 1) / 3, h = (19 * a + b - d - g + 15) % 30;
    const int i = c / 4, k = c % 4, l = (32 + 2 * e + 2 * i - h - k) % 7, m = (a + 11 * h + 22 * l) / 451;
    const int mes = (h + l - 7 * m + 114) / 31, dia = (h + l - 7 * m + 114) % 31 + 1;
    return rtl::EncodeDate(ano, mes, dia);
}

// The banks' national calendar: no Saturday, Sunday, national holiday,
// Carnival Monday and Tuesday, Good Friday, Corpus Christi, nor 31
// December, when the banks do not open to the public. The town and state
// holidays are not known here.
bool DiaUtil(rtl::TDateTime dia) {
    if (rtl::DayOfWeek(dia) == 1 || rtl::DayOfWeek(dia) == 7) return false;
    int ano = 0, mes = 0, d = 0;
    rtl::DecodeDate(dia, ano, mes, d);
    static constexpr int kFixos[][2] = {{1, 1},  {4, 21},  {5, 1},   {9, 7},   {10, 12}, {11, 2},
                                        {11, 15}, {11, 20}, {12, 25}, {12, 31}};
    for (const auto& f : kFixos)
        if (mes == f[0] && d == f[1]) return false;
    const long dePascoa = std::lround(dia.Value - Pascoa(ano).Value);
    return dePascoa != -48 && dePascoa != -47 && dePascoa != -2 && dePascoa != 60;
}

}  // namespace

ERPDB_ROUTINES(KORVA_FIN, PKG_FINANCEIRO) {
    // VENCIMENTO_PRORROGADO(empresa, data): the date itself on a business
    // day, else the next business day.
    oraemu::RegisterRoutine(
        "KORVA_FIN.PKG_FINANCEIRO.VENCIMENTO_PRORROGADO", oraemu::RoutineKind::Function,
        [](oraemu::Engine&, oraemu::RoutineArgs& args) {
            Arg(args, 0, "VENCIMENTO_PRORROGADO");
            const rtl::Variant& data = Arg(args, 1, "VENCIMENTO_PRORROGADO");
            if (data.IsNullOrEmpty()) return rtl::Variant();
            rtl::TDateTime dia = rtl::DateOf(data.AsDateTime());
            while (!DiaUtil(dia)) dia = dia + 1;
            return rtl::Variant(dia);
        },
        oraemu::RoutineType::Date);
}

}  // namespace erpdb::routines
