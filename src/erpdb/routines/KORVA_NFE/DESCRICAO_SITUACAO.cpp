// KORVA_NFE.DESCRICAO_SITUACAO: the words of a fiscal document's situation.
#include <string>

#include "erpdb/routines/Routines.h"

namespace erpdb::routines {

ERPDB_ROUTINES(KORVA_NFE, DESCRICAO_SITUACAO) {
    oraemu::RegisterRoutine(
        "KORVA_NFE.DESCRICAO_SITUACAO", oraemu::RoutineKind::Function,
        [](oraemu::Engine&, oraemu::RoutineArgs& args) {
            const rtl::Variant& v = Arg(args, 0, "DESCRICAO_SITUACAO");
            if (v.IsNullOrEmpty()) return rtl::Variant();
            const std::string s = v.AsString();
            const char* texto = s == "D"   ? "Digitação"
                                : s == "P" ? "Processamento"
                                : s == "A" ? "Autorizada"
                                : s == "C" ? "Cancelada"
                                : s == "G" ? "Denegada"
                                : s == "R" ? "Rejeitada"
                                : s == "I" ? "Inutilizada"
                                           : nullptr;
            return texto ? rtl::Variant(std::string(texto)) : rtl::Variant(s);
        },
        oraemu::RoutineType::String);
}

}  // namespace erpdb::routines
