// KORVA_PDV.DESCRICAO_SITUACAO: the text of a coupon's situation letter.
#include "erpdb/routines/Routines.h"

#include "erpdb/routines/KORVA_NFE/Descricoes.h"

namespace erpdb::routines {

ERPDB_ROUTINES(KORVA_PDV, DESCRICAO_SITUACAO) {
    // A coupon uses the fiscal documents' letters; "R" is a coupon kept for
    // a later off-line send.
    oraemu::RegisterRoutine("KORVA_PDV.DESCRICAO_SITUACAO", oraemu::RoutineKind::Function,
                            [](oraemu::Engine&, oraemu::RoutineArgs& args) {
                                const rtl::Variant& v = Arg(args, 0, "DESCRICAO_SITUACAO");
                                if (v.IsNull()) return rtl::Variant();
                                std::string s = v.AsString();
                                std::string t = s == "R" ? "Em Digitação" : DescricaoSituacaoDocumento(s);
                                return t.empty() ? rtl::Variant() : rtl::Variant(t);
                            },
                            oraemu::RoutineType::String);
}

}  // namespace erpdb::routines
