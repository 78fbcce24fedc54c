// Free-standing routines of the KORVA schema.
#include "erpdb/routines/Routines.h"

namespace erpdb::routines {

void RegisterKorva() {
    using oraemu::RoutineKind;

    // Sets the session's national-language settings (Brazilian dates and
    // decimal comma); the module only needs the call to succeed.
    oraemu::RegisterRoutine("KORVA.SET_NLS_PARAMETERS", RoutineKind::Procedure,
                            [](oraemu::Engine& engine, oraemu::RoutineArgs&) {
                                auto& vars = engine.GetSession().Vars;
                                vars["NLS_DATE_FORMAT"] = "DD/MM/YYYY";
                                vars["NLS_NUMERIC_CHARACTERS"] = ",.";
                                return rtl::Variant();
                            });

    // 1 when the user may work with the company: every registered company.
    oraemu::RegisterRoutine("KORVA.PERMISSAO_EMPRESA", RoutineKind::Function,
                            [](oraemu::Engine& engine, oraemu::RoutineArgs& args) {
                                oraemu::Params p{{"EMPRESA", Arg(args, 0, "PERMISSAO_EMPRESA"), false}};
                                auto r = engine.Execute(
                                    "SELECT COUNT(*) FROM KORVA_FIS.EMPRESA WHERE CODIGO_EMPRESA = :EMPRESA", p);
                                bool found = !r.Rows.empty() && r.Rows[0][0].AsInteger() > 0;
                                return rtl::Variant(found ? 1 : 0);
                            });
}

}  // namespace erpdb::routines
