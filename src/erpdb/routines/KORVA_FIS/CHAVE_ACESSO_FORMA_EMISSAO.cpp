// KORVA_FIS.CHAVE_ACESSO_FORMA_EMISSAO: an access key moved to another
// emission form, for the triggers that keep a document's key with its form.
#include <string>

#include "erpdb/routines/KORVA_NFE/RegistroNFe.h"
#include "erpdb/routines/Routines.h"

namespace erpdb::routines {

ERPDB_ROUTINES(KORVA_FIS, CHAVE_ACESSO_FORMA_EMISSAO) {
    // chave_acesso_forma_emissao(chave, forma): the key with the form as its
    // 35th digit and its check digit computed again; the key as it is when
    // the form is null or outside 1 to 9, or the key is not 44 digits.
    oraemu::RegisterRoutine(
        "KORVA_FIS.CHAVE_ACESSO_FORMA_EMISSAO", oraemu::RoutineKind::Function,
        [](oraemu::Engine&, oraemu::RoutineArgs& args) -> rtl::Variant {
            const rtl::Variant& chave = Arg(args, 0, "CHAVE_ACESSO_FORMA_EMISSAO");
            const rtl::Variant& forma = Arg(args, 1, "CHAVE_ACESSO_FORMA_EMISSAO");
            if (chave.IsNull() || forma.IsNull()) return chave;
            return ChaveNaFormaEmissao(chave.AsString(), forma.AsInteger());
        },
        oraemu::RoutineType::String);
}

}  // namespace erpdb::routines
