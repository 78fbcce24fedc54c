// KORVA.EXTENSO: an amount in Portuguese words.
#include "erpdb/routines/Routines.h"
#include "misc/Extenso.h"

namespace erpdb::routines {

ERPDB_ROUTINES(KORVA, EXTENSO) {
    // The amount in reais and centavos ("mil e duzentos reais e cinco
    // centavos"); null for null.
    oraemu::RegisterRoutine("KORVA.EXTENSO", oraemu::RoutineKind::Function,
                            [](oraemu::Engine&, oraemu::RoutineArgs& args) {
                                const rtl::Variant& v = Arg(args, 0, "EXTENSO");
                                if (v.IsNull()) return rtl::Variant();
                                // The database's own words: "zero reais" for 0 and
                                // no upper bound, whatever the component prints.
                                return rtl::Variant(
                                    misc::ValorPorExtenso(v.AsFloat(), "real", "reais", "centavo", "centavos"));
                            },
                            oraemu::RoutineType::String);
}

}  // namespace erpdb::routines
