// KORVA.FORMATA_CNPJ: a tax number written with its separators.
#include <string>

#include "erpdb/routines/Routines.h"

namespace erpdb::routines {

ERPDB_ROUTINES(KORVA, FORMATA_CNPJ) {
    // 14 digits as "99.999.999/9999-99", 11 as "999.999.999-99"; any other
    // text is returned as it is (null stays null).
    oraemu::RegisterRoutine(
        "KORVA.FORMATA_CNPJ", oraemu::RoutineKind::Function,
        [](oraemu::Engine&, oraemu::RoutineArgs& args) {
            const rtl::Variant& v = Arg(args, 0, "FORMATA_CNPJ");
            if (v.IsNull()) return rtl::Variant();
            const std::string texto = v.AsString();
            std::string d;
            for (char c : texto)
                if (c >= '0' && c <= '9') d += c;
            if (d.size() == 14)
                return rtl::Variant(d.substr(0, 2) + "." + d.substr(2, 3) + "." + d.substr(5, 3) + "/" +
                                    d.substr(8, 4) + "-" + d.substr(12, 2));
            if (d.size() == 11)
                return rtl::Variant(d.substr(0, 3) + "." + d.substr(3, 3) + "." + d.substr(6, 3) + "-" +
                                    d.substr(9, 2));
            return rtl::Variant(texto);
        },
        oraemu::RoutineType::String);
}

}  // namespace erpdb::routines
