// KORVA.REGISTRO_FILHO_ENCONTRADO: the refusal the plant's foreign keys give
// a delete that would leave rows pointing at nothing. The engine keeps no
// foreign keys, so the parents' delete triggers call it when children exist.
#include "erpdb/routines/Routines.h"
#include "rtl/Variant.h"

namespace erpdb::routines {

ERPDB_ROUTINES(KORVA, REGISTRO_FILHO_ENCONTRADO) {
    // registro_filho_encontrado(restricao): ORA-02292 naming the constraint
    // (OWNER.NAME), as Oracle raises it, so the error package translates it;
    // a null name leaves the parentheses empty.
    oraemu::RegisterRoutine("KORVA.REGISTRO_FILHO_ENCONTRADO", oraemu::RoutineKind::Procedure,
                            [](oraemu::Engine&, oraemu::RoutineArgs& args) -> rtl::Variant {
                                const rtl::Variant& restricao = Arg(args, 0, "REGISTRO_FILHO_ENCONTRADO");
                                throw oraemu::EOracleError(
                                    2292, "integrity constraint (" + rtl::VarToStr(restricao) +
                                              ") violated - child record found");
                            });
}

}  // namespace erpdb::routines
