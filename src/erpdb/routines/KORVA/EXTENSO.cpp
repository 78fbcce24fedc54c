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
                                misc::TExtenso extenso(nullptr);
                                extenso.SetValue(v.AsFloat());
                                return rtl::Variant(extenso.Text());
                            },
                            oraemu::RoutineType::String);
}

}  // namespace erpdb::routines
