// KORVA_FIN.PKG_REMESSA: collection remittances.
#include <string>

#include "erpdb/routines/Routines.h"
#include "rtl/Strings.h"

namespace erpdb::routines {

ERPDB_ROUTINES(KORVA_FIN, PKG_REMESSA) {
    // formata_codigo_cedente(banco, codigo || digito): the payee code as the
    // bank prints it. The text comes joined, so its last character is the
    // digit (when there is more than one); the code loses its leading zeros
    // and "-" goes between. Null for a null text.
    oraemu::RegisterRoutine(
        "KORVA_FIN.PKG_REMESSA.FORMATA_CODIGO_CEDENTE", oraemu::RoutineKind::Function,
        [](oraemu::Engine&, oraemu::RoutineArgs& args) {
            Arg(args, 0, "FORMATA_CODIGO_CEDENTE");
            const rtl::Variant& v = Arg(args, 1, "FORMATA_CODIGO_CEDENTE");
            if (v.IsNull()) return rtl::Variant();
            const std::string texto = rtl::Trim(v.AsString());
            if (texto.empty()) return rtl::Variant();
            if (texto.size() == 1) return rtl::Variant(texto);
            std::string codigo = texto.substr(0, texto.size() - 1);
            const size_t z = codigo.find_first_not_of('0');
            codigo = z == std::string::npos ? "0" : codigo.substr(z);
            return rtl::Variant(codigo + "-" + texto.substr(texto.size() - 1));
        },
        oraemu::RoutineType::String);
}

}  // namespace erpdb::routines
