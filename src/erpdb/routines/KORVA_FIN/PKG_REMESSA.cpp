// KORVA_FIN.PKG_REMESSA: collection remittances.
#include <string>

#include "erpdb/routines/Routines.h"
#include "rtl/Strings.h"

namespace erpdb::routines {

ERPDB_ROUTINES(KORVA_FIN, PKG_REMESSA) {
    // formata_codigo_cedente(banco, codigo || '-' || digito): the payee code
    // as the bank prints it: without leading zeros, then "-" and the digit
    // when there is one. Null for a null code.
    oraemu::RegisterRoutine(
        "KORVA_FIN.PKG_REMESSA.FORMATA_CODIGO_CEDENTE", oraemu::RoutineKind::Function,
        [](oraemu::Engine&, oraemu::RoutineArgs& args) {
            Arg(args, 0, "FORMATA_CODIGO_CEDENTE");
            const rtl::Variant& v = Arg(args, 1, "FORMATA_CODIGO_CEDENTE");
            if (v.IsNull()) return rtl::Variant();
            std::string texto = rtl::Trim(v.AsString());
            std::string codigo = texto, digito;
            if (size_t h = texto.rfind('-'); h != std::string::npos) {
                codigo = rtl::Trim(texto.substr(0, h));
                digito = rtl::Trim(texto.substr(h + 1));
            }
            size_t z = codigo.find_first_not_of('0');
            codigo = z == std::string::npos ? (codigo.empty() ? "" : "0") : codigo.substr(z);
            if (codigo.empty()) return rtl::Variant();
            return rtl::Variant(digito.empty() ? codigo : codigo + "-" + digito);
        },
        oraemu::RoutineType::String);
}

}  // namespace erpdb::routines
