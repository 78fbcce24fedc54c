// KORVA.PERMISSAO_EMPRESA: whether the user may work with a company.
#include "erpdb/routines/Routines.h"

namespace erpdb::routines {

ERPDB_ROUTINES(KORVA, PERMISSAO_EMPRESA) {
    // 1 when the user may work with the company: every registered company.
    oraemu::RegisterRoutine("KORVA.PERMISSAO_EMPRESA", oraemu::RoutineKind::Function,
                            [](oraemu::Engine& engine, oraemu::RoutineArgs& args) {
                                oraemu::Params p{{"EMPRESA", Arg(args, 0, "PERMISSAO_EMPRESA"), false}};
                                auto r = engine.Execute(
                                    "SELECT COUNT(*) FROM KORVA_FIS.EMPRESA WHERE CODIGO_EMPRESA = :EMPRESA", p);
                                bool found = !r.Rows.empty() && r.Rows[0][0].AsInteger() > 0;
                                return rtl::Variant(found ? 1 : 0);
                            });
}

}  // namespace erpdb::routines
