// KORVA_NFE.DESCRICAO_FORMA_EMISSAO: the words of an emission form.
#include <cmath>
#include <string>

#include "erpdb/routines/Routines.h"
#include "rtl/Exception.h"

namespace erpdb::routines {

ERPDB_ROUTINES(KORVA_NFE, DESCRICAO_FORMA_EMISSAO) {
    // The emission forms of the fiscal layouts (tpEmis).
    oraemu::RegisterRoutine(
        "KORVA_NFE.DESCRICAO_FORMA_EMISSAO", oraemu::RoutineKind::Function,
        [](oraemu::Engine&, oraemu::RoutineArgs& args) {
            const rtl::Variant& v = Arg(args, 0, "DESCRICAO_FORMA_EMISSAO");
            if (v.IsNullOrEmpty()) return rtl::Variant();
            double n = 0;
            try {
                n = v.AsFloat();
            } catch (const rtl::Exception&) {
                throw oraemu::EOracleError(6502, "PL/SQL: numeric or value error");
            }
            switch (static_cast<int>(std::lround(n))) {
                case 1: return rtl::Variant(std::string("Normal"));
                case 2: return rtl::Variant(std::string("Contingência FS"));
                case 3: return rtl::Variant(std::string("Contingência SCAN"));
                case 4: return rtl::Variant(std::string("Contingência DPEC"));
                case 5: return rtl::Variant(std::string("Contingência FS-DA"));
                case 6: return rtl::Variant(std::string("Contingência SVC-AN"));
                case 7: return rtl::Variant(std::string("Contingência SVC-RS"));
                case 9: return rtl::Variant(std::string("Contingência off-line"));
                default: return rtl::Variant(v.AsString());
            }
        },
        oraemu::RoutineType::String);
}

}  // namespace erpdb::routines
