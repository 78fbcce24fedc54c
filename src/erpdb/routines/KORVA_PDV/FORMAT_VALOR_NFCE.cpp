// KORVA_PDV.FORMAT_VALOR_NFCE(valor, casas): a number as the fiscal texts of
// the coupons write it, rounded half away from zero to `casas` decimals with
// a point and no thousands separator ("12.50", "0.0000"); null stays null.
#include "erpdb/routines/Routines.h"

#include <cmath>

#include "rtl/CNumbers.h"

namespace erpdb::routines {

ERPDB_ROUTINES(KORVA_PDV, FORMAT_VALOR_NFCE) {
    oraemu::RegisterRoutine(
        "KORVA_PDV.FORMAT_VALOR_NFCE", oraemu::RoutineKind::Function,
        [](oraemu::Engine&, oraemu::RoutineArgs& args) {
            const rtl::Variant& v = Arg(args, 0, "FORMAT_VALOR_NFCE");
            if (v.IsNull()) return rtl::Variant();
            const int casas = static_cast<int>(NumOuZero(Arg(args, 1, "FORMAT_VALOR_NFCE")));
            const double escala = std::pow(10.0, casas);
            // The stored NUMBER is decimal: the nudge keeps 0.125 from becoming 0.12.
            const double x = v.AsFloat() * escala;
            const double arredondado = std::round(x + (x >= 0 ? 1e-7 : -1e-7)) / escala;
            return rtl::Variant(rtl::CFixed(arredondado == 0 ? 0.0 : arredondado, casas));
        },
        oraemu::RoutineType::String);
}

}  // namespace erpdb::routines
