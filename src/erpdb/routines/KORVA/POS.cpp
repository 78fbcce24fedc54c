// KORVA.POS: where a text first occurs in another.
#include "erpdb/routines/Routines.h"
#include "rtl/Strings.h"

namespace erpdb::routines {

ERPDB_ROUTINES(KORVA, POS) {
    // pos(texto, procurado): the 1-based character position of the first
    // occurrence, 0 when there is none; null for a null text.
    oraemu::RegisterRoutine("KORVA.POS", oraemu::RoutineKind::Function,
                            [](oraemu::Engine&, oraemu::RoutineArgs& args) {
                                const rtl::Variant& texto = Arg(args, 0, "POS");
                                const rtl::Variant& procurado = Arg(args, 1, "POS");
                                if (texto.IsNull() || procurado.IsNull()) return rtl::Variant();
                                return rtl::Variant(int64_t(rtl::Pos(procurado.AsString(), texto.AsString())));
                            },
                            oraemu::RoutineType::Number);
}

}  // namespace erpdb::routines
