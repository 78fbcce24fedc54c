// Free-standing functions of the KORVA_MAT schema.
#include <string>

#include "erpdb/routines/Routines.h"
#include "rtl/Variant.h"

namespace erpdb::routines {

namespace {

// The two modulo-11 check digits of a 14-digit CNPJ.
bool CnpjValido(const std::string& texto) {
    std::string d;
    for (char c : texto)
        if (c >= '0' && c <= '9') d += c;
    if (d.size() != 14 || d.find_first_not_of(d[0]) == std::string::npos) return false;
    auto digito = [&](size_t n) {
        int soma = 0, peso = 2;
        for (size_t i = n; i-- > 0;) {
            soma += (d[i] - '0') * peso;
            peso = peso == 9 ? 2 : peso + 1;
        }
        int r = soma % 11;
        return r < 2 ? 0 : 11 - r;
    };
    return digito(12) == d[12] - '0' && digito(13) == d[13] - '0';
}

}  // namespace

ERPDB_ROUTINES(KORVA_MAT, CNPJ) {
    using oraemu::RoutineKind;

    // "S" for a CNPJ whose check digits are right (punctuation ignored), "N"
    // otherwise: the module only reads the "N".
    oraemu::RegisterRoutine("KORVA_MAT.CNPJ", RoutineKind::Function,
                            [](oraemu::Engine&, oraemu::RoutineArgs& args) {
                                rtl::Variant v = Arg(args, 0, "CNPJ");
                                return rtl::Variant(CnpjValido(rtl::VarToStr(v)) ? "S" : "N");
                            },
                            oraemu::RoutineType::String);
}

}  // namespace erpdb::routines
