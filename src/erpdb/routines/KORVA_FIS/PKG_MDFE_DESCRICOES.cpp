// KORVA_FIS.PKG_MDFE.DESCRICAO_SITUACAO and DESCRICAO_FORMA_EMISSAO: the
// texts of a manifest's situation letter and emission form.
#include "erpdb/routines/Routines.h"

#include "erpdb/routines/KORVA_NFE/Descricoes.h"

namespace erpdb::routines {

ERPDB_ROUTINES(KORVA_FIS, PKG_MDFE_DESCRICOES) {
    // Null for a null or unknown letter; the letters are the documents' own.
    oraemu::RegisterRoutine("KORVA_FIS.PKG_MDFE.DESCRICAO_SITUACAO", oraemu::RoutineKind::Function,
                            [](oraemu::Engine&, oraemu::RoutineArgs& args) {
                                const rtl::Variant& v = Arg(args, 0, "DESCRICAO_SITUACAO");
                                if (v.IsNull()) return rtl::Variant();
                                const std::string t = DescricaoSituacaoDocumento(v.AsString());
                                return t.empty() ? rtl::Variant() : rtl::Variant(t);
                            },
                            oraemu::RoutineType::String);
    // A manifest is sent normally (1) or in contingency (2).
    oraemu::RegisterRoutine("KORVA_FIS.PKG_MDFE.DESCRICAO_FORMA_EMISSAO", oraemu::RoutineKind::Function,
                            [](oraemu::Engine&, oraemu::RoutineArgs& args) {
                                const rtl::Variant& v = Arg(args, 0, "DESCRICAO_FORMA_EMISSAO");
                                if (v.IsNull()) return rtl::Variant();
                                switch (v.AsInteger()) {
                                case 1: return rtl::Variant(std::string("NORMAL"));
                                case 2: return rtl::Variant(std::string("CONTINGENCIA"));
                                default: return rtl::Variant();
                                }
                            },
                            oraemu::RoutineType::String);
}

}  // namespace erpdb::routines
