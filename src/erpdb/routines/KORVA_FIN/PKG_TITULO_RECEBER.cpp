// KORVA_FIN.PKG_TITULO_RECEBER: receivable titles.
#include <cmath>
#include <string>

#include "erpdb/routines/Routines.h"
#include "rtl/Strings.h"

namespace erpdb::routines {

ERPDB_ROUTINES(KORVA_FIN, PKG_TITULO_RECEBER) {
    // formatanumerotituloreceber(empresa, numero, parcela, separador, formato):
    // the number, the separator ("/" when empty) and the instalment, padded
    // with zeros to the length of the format when one is given.
    oraemu::RegisterRoutine(
        "KORVA_FIN.PKG_TITULO_RECEBER.FORMATANUMEROTITULORECEBER", oraemu::RoutineKind::Function,
        [](oraemu::Engine&, oraemu::RoutineArgs& args) {
            const char* nome = "FORMATANUMEROTITULORECEBER";
            Arg(args, 0, nome);
            std::string numero = rtl::Trim(rtl::VarToStr(Arg(args, 1, nome)));
            const rtl::Variant& p = Arg(args, 2, nome);
            std::string separador = rtl::VarToStr(Arg(args, 3, nome));
            std::string formato = rtl::VarToStr(Arg(args, 4, nome));
            std::string parcela =
                p.IsNullOrEmpty() ? std::string() : std::to_string(std::llround(p.AsFloat()));
            if (parcela.size() < formato.size()) parcela.insert(0, formato.size() - parcela.size(), '0');
            if (separador.empty()) separador = "/";
            return rtl::Variant(numero + separador + parcela);
        });
}

}  // namespace erpdb::routines
