// KORVA_FIS.PKG_MDFE.DESCRICAO_SITUACAO, DESCRICAO_FORMA_EMISSAO and
// DESCRICAO_TIPO_EMITENTE: the texts of a manifest's situation letter,
// emission form and issuer kind.
#include "erpdb/routines/Routines.h"

#include "erpdb/routines/KORVA_NFE/Descricoes.h"

namespace erpdb::routines {

// Registers three one-argument functions with oraemu, each declared to return a String. Each
// lambda reads argument 0 through Arg, returns early on null and then maps the code to its text.
// They share no state, so their order here does not matter. Null input and an unmapped code both
// give a null Variant, so callers cannot tell the two apart.
ERPDB_ROUTINES(KORVA_FIS, PKG_MDFE_DESCRICOES) {
    // Null for a null or unknown letter; the letters are the documents' own.
    oraemu::RegisterRoutine("KORVA_FIS.PKG_MDFE.DESCRICAO_SITUACAO", oraemu::RoutineKind::Function,
                            [](oraemu::Engine&, oraemu::RoutineArgs& args) {
                                const rtl::Variant& v = Arg(args, 0, "DESCRICAO_SITUACAO");
                                // The lambda declares no return type, so every return must have
                                // the type rtl::Variant; that is why null is written as an empty
                                // Variant.
                                if (v.IsNull()) return rtl::Variant();
                                // The letter table sits in the shared helper, so a change there
                                // changes this function's answers too.
                                const std::string t = DescricaoSituacaoDocumento(v.AsString());
                                // An empty text from the helper becomes null here.
                                return t.empty() ? rtl::Variant() : rtl::Variant(t);
                            },
                            oraemu::RoutineType::String);
    // A manifest is sent normally (1) or in contingency (2).
    oraemu::RegisterRoutine("KORVA_FIS.PKG_MDFE.DESCRICAO_FORMA_EMISSAO", oraemu::RoutineKind::Function,
                            [](oraemu::Engine&, oraemu::RoutineArgs& args) {
                                const rtl::Variant& v = Arg(args, 0, "DESCRICAO_FORMA_EMISSAO");
                                if (v.IsNull()) return rtl::Variant();
                                switch (v.AsInteger()) {
                                // The explicit std::string keeps the choice of Variant constructor
                                // from depending on how a char pointer converts.
                                case 1: return rtl::Variant(std::string("NORMAL"));
                                case 2: return rtl::Variant(std::string("CONTINGENCIA"));
                                // Reached only by non-null codes: 3, for instance, gives null, not
                                // an error.
                                default: return rtl::Variant();
                                }
                            },
                            oraemu::RoutineType::String);
    // The issuer kinds of the MDF-e layout (tpEmit).
    oraemu::RegisterRoutine("KORVA_FIS.PKG_MDFE.DESCRICAO_TIPO_EMITENTE", oraemu::RoutineKind::Function,
                            [](oraemu::Engine&, oraemu::RoutineArgs& args) {
                                const rtl::Variant& v = Arg(args, 0, "DESCRICAO_TIPO_EMITENTE");
                                if (v.IsNull()) return rtl::Variant();
                                switch (v.AsInteger()) {
                                // The accented letters are returned as this source file encodes
                                // them, so saving it in another encoding can change the result.
                                case 1: return rtl::Variant(std::string("PRESTADOR DE SERVIÇO DE TRANSPORTE"));
                                case 2: return rtl::Variant(std::string("TRANSPORTADOR DE CARGA PRÓPRIA"));
                                case 3: return rtl::Variant(std::string("PRESTADOR DE SERVIÇO DE TRANSPORTE CT-E GLOBALIZADO"));
                                // Codes outside 1 to 3, such as 0 or 4, give null; a new kind
                                // needs its own case above.
                                default: return rtl::Variant();
                                }
                            },
                            oraemu::RoutineType::String);
}

}  // namespace erpdb::routines
