// KORVA_NFE.CHAVE_ACESSO_CONTINGENCIA: the 36-digit bar code of an NF-e
// printed on security paper (FS-DA contingency).
#include <cmath>
#include <string>

#include "edoc/AccessKey.h"
#include "erpdb/routines/Routines.h"
#include "rtl/DateTime.h"

namespace erpdb::routines {

ERPDB_ROUTINES(KORVA_NFE, CHAVE_ACESSO_CONTINGENCIA) {
    // chave_acesso_contingencia(id_nota_fiscal): the emission form of the
    // invoice's key with its recipient's state and tax number (99 and zeros
    // abroad), the total in cents, whether ICMS and ICMS-ST were charged and
    // the day of issue, as the DANFE's second bar code carries them. Null
    // for an invoice without its key.
    oraemu::RegisterRoutine(
        "KORVA_NFE.CHAVE_ACESSO_CONTINGENCIA", oraemu::RoutineKind::Function,
        [](oraemu::Engine& engine, oraemu::RoutineArgs& args) -> rtl::Variant {
            oraemu::Params p{{"NOTA", Arg(args, 0, "CHAVE_ACESSO_CONTINGENCIA"), false}};
            auto r = engine.Execute("SELECT CHAVE_ACESSO, NVL(VALOR_TOTAL, 0), NVL(VALOR_ICMS, 0), NVL(VALOR_ICMS_ST, 0),"
                                    " DATA_EMISSAO, UF_DEST, CNPJ_CPF_DEST"
                                    " FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = :NOTA",
                                    p);
            if (r.Rows.empty() || r.Rows[0][0].IsNull()) return {};
            const auto& l = r.Rows[0];
            const std::string chave = l[0].AsString();
            if (chave.size() != 44 || l[4].IsNull()) return {};
            return edoc::DadosContingencia({
                .uf = l[5].IsNull() ? "" : l[5].AsString(),
                .cnpjCpf = l[6].IsNull() ? "" : l[6].AsString(),
                .tpEmis = chave[34] - '0',
                .centavos = std::llround(Centavos(l[1].AsFloat()) * 100),
                .icmsProprio = l[2].AsFloat() > 0,
                .icmsSt = l[3].AsFloat() > 0,
                .dia = std::stoi(rtl::FormatDateTime("dd", l[4].AsDateTime())),
            });
        },
        oraemu::RoutineType::String);
}

}  // namespace erpdb::routines
