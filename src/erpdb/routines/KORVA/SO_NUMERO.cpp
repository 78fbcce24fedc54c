// KORVA.SO_NUMERO: a text reduced to its digits; the point-of-sale schema
// has the same function as KORVA_PDV.SO_NUMERO.
#include "erpdb/routines/Routines.h"

namespace erpdb::routines {

ERPDB_ROUTINES(KORVA, SO_NUMERO) {
    // Null for a null text, and for one without digits (Oracle's '' is null).
    for (const char* nome : {"KORVA.SO_NUMERO", "KORVA_PDV.SO_NUMERO"})
        oraemu::RegisterRoutine(nome, oraemu::RoutineKind::Function,
                                [](oraemu::Engine&, oraemu::RoutineArgs& args) {
                                    const rtl::Variant& v = Arg(args, 0, "SO_NUMERO");
                                    if (v.IsNull()) return rtl::Variant();
                                    std::string r;
                                    for (char c : v.AsString())
                                        if (c >= '0' && c <= '9') r += c;
                                    return r.empty() ? rtl::Variant() : rtl::Variant(r);
                                },
                                oraemu::RoutineType::String);
}

}  // namespace erpdb::routines
