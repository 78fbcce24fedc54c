// KORVA_NFE.CHAVE_ACESSO_CONTINGENCIA: the 36-digit bar code of an NF-e
// printed on security paper (FS-DA contingency).
#include <cmath>
#include <string>

#include "edoc/AccessKey.h"
#include "erpdb/routines/Routines.h"
#include "rtl/DateTime.h"

namespace erpdb::routines {

ERPDB_ROUTINES(KORVA_NFE, CHAVE_ACESSO_CONTINGENCIA) {
    // chave_acesso_contingencia(id_nota_fiscal): the state code and emission
    // form of the invoice's key, the issuer's tax number from the key, the
    // total in cents over 14 digits, whether ICMS and
    // ICMS-ST were charged (1) or not (2), the day of issue and the check
    // digit. Null for an invoice without its key.
    oraemu::RegisterRoutine(
        "KORVA_NFE.CHAVE_ACESSO_CONTINGENCIA", oraemu::RoutineKind::Function,
        [](oraemu::Engine& engine, oraemu::RoutineArgs& args) -> rtl::Variant {
            oraemu::Params p{{"NOTA", Arg(args, 0, "CHAVE_ACESSO_CONTINGENCIA"), false}};
            auto r = engine.Execute("SELECT CHAVE_ACESSO, NVL(VALOR_TOTAL, 0), NVL(VALOR_ICMS, 0), NVL(VALOR_ICMS_ST, 0),"
                                    " DATA_EMISSAO FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = :NOTA",
                                    p);
            if (r.Rows.empty() || r.Rows[0][0].IsNull()) return {};
            const auto& l = r.Rows[0];
            const std::string chave = l[0].AsString();
            if (chave.size() != 44 || l[4].IsNull()) return {};
            std::string centavos = std::to_string(static_cast<long long>(std::llround(Centavos(l[1].AsFloat()) * 100)));
            centavos = std::string(centavos.size() < 14 ? 14 - centavos.size() : 0, '0') + centavos;
            const std::string codigo = chave.substr(0, 2) + chave.substr(34, 1) + chave.substr(6, 14) + centavos +
                                       (l[2].AsFloat() > 0 ? "1" : "2") + (l[3].AsFloat() > 0 ? "1" : "2") +
                                       rtl::FormatDateTime("dd", l[4].AsDateTime());
            return codigo + std::to_string(edoc::DigitoChave(codigo));
        },
        oraemu::RoutineType::String);
}

}  // namespace erpdb::routines
