// KORVA.VALIDA_GTIN: whether a text is a valid GTIN (8, 12, 13 or 14 digits
// with the GS1 check digit).
#include "erpdb/routines/Routines.h"

namespace erpdb::routines {

ERPDB_ROUTINES(KORVA, VALIDA_GTIN) {
    // 1 for a valid GTIN, 0 otherwise (null and texts with other characters too).
    oraemu::RegisterRoutine("KORVA.VALIDA_GTIN", oraemu::RoutineKind::Function,
                            [](oraemu::Engine&, oraemu::RoutineArgs& args) {
                                const rtl::Variant& v = Arg(args, 0, "VALIDA_GTIN");
                                if (v.IsNull()) return rtl::Variant(int64_t{0});
                                const std::string g = v.AsString();
                                const size_t n = g.size();
                                if (n != 8 && n != 12 && n != 13 && n != 14) return rtl::Variant(int64_t{0});
                                int soma = 0;
                                for (size_t i = 0; i < n; ++i) {
                                    if (g[i] < '0' || g[i] > '9') return rtl::Variant(int64_t{0});
                                    if (i + 1 == n) break;
                                    // Weights 3 and 1 alternate from the digit next to the check digit.
                                    const int d = g[i] - '0';
                                    soma += ((n - 1 - i) % 2 == 1) ? d * 3 : d;
                                }
                                const int dv = (10 - soma % 10) % 10;
                                return rtl::Variant(int64_t{dv == g[n - 1] - '0' ? 1 : 0});
                            },
                            oraemu::RoutineType::Number);
}

}  // namespace erpdb::routines
