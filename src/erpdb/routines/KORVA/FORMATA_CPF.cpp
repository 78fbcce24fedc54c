// KORVA.FORMATA_CPF: a natural person's tax number written with its separators.
#include <string>

#include "erpdb/routines/Routines.h"

namespace erpdb::routines {

ERPDB_ROUTINES(KORVA, FORMATA_CPF) {
    // 11 digits as "999.999.999-99"; any other text is returned as it is
    // (null stays null).
    oraemu::RegisterRoutine(
        "KORVA.FORMATA_CPF", oraemu::RoutineKind::Function,
        [](oraemu::Engine&, oraemu::RoutineArgs& args) {
            const rtl::Variant& v = Arg(args, 0, "FORMATA_CPF");
            if (v.IsNull()) return rtl::Variant();
            const std::string texto = v.AsString();
            std::string d;
            for (char c : texto)
                if (c >= '0' && c <= '9') d += c;
            if (d.size() != 11) return rtl::Variant(texto);
            return rtl::Variant(d.substr(0, 3) + "." + d.substr(3, 3) + "." + d.substr(6, 3) + "-" + d.substr(9, 2));
        },
        oraemu::RoutineType::String);
}

}  // namespace erpdb::routines
