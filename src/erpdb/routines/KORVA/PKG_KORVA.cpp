// KORVA.PKG_KORVA: the session's company, user and access rights.
#include <cmath>

#include "erpdb/routines/Routines.h"
#include "rtl/Exception.h"

namespace erpdb::routines {

namespace {

// The access flags the fixture and the host set per session: 1 denies.
rtl::Variant Right(oraemu::Engine& engine, const char* name) {
    auto& vars = engine.GetSession().Vars;
    auto it = vars.find(name);
    return it == vars.end() ? rtl::Null : it->second;
}

}  // namespace

ERPDB_ROUTINES(KORVA, PKG_KORVA) {
    using oraemu::RoutineKind;

    // Makes the given company the session's current company.
    oraemu::RegisterRoutine("KORVA.PKG_KORVA.SET_EMPRESA", RoutineKind::Procedure,
                            [](oraemu::Engine& engine, oraemu::RoutineArgs& args) {
                                const rtl::Variant& v = Arg(args, 0, "SET_EMPRESA");
                                double empresa = 0;
                                try {
                                    empresa = v.AsFloat();
                                } catch (const rtl::Exception&) {
                                    throw oraemu::EOracleError(6502, "PL/SQL: numeric or value error");
                                }
                                engine.GetSession().Empresa = static_cast<int64_t>(std::llround(empresa));
                                return rtl::Variant();
                            });

    // The session's current company (1 until SET_EMPRESA runs).
    oraemu::RegisterRoutine(
        "KORVA.PKG_KORVA.GET_EMPRESA", RoutineKind::Function,
        [](oraemu::Engine& engine, oraemu::RoutineArgs&) {
            return rtl::Variant(static_cast<long long>(engine.GetSession().Empresa));
        },
        oraemu::RoutineType::Number);

    // Hands the acting user's name to the packages that record who did what.
    oraemu::RegisterRoutine("KORVA.PKG_KORVA.SET_USUARIO", RoutineKind::Procedure,
                            [](oraemu::Engine& engine, oraemu::RoutineArgs& args) {
                                engine.GetSession().Vars["USUARIO"] = Arg(args, 0, "SET_USUARIO");
                                return rtl::Variant();
                            });

    // The user's rights on the edit screens: 1 when inserting, updating or
    // deleting is denied, null (allowed) unless set for the session.
    oraemu::RegisterRoutine(
        "KORVA.PKG_KORVA.GET_NO_INSERT", RoutineKind::Function,
        [](oraemu::Engine& engine, oraemu::RoutineArgs&) { return Right(engine, "NO_INSERT"); }, oraemu::RoutineType::Number);
    oraemu::RegisterRoutine(
        "KORVA.PKG_KORVA.GET_NO_UPDATE", RoutineKind::Function,
        [](oraemu::Engine& engine, oraemu::RoutineArgs&) { return Right(engine, "NO_UPDATE"); }, oraemu::RoutineType::Number);
    oraemu::RegisterRoutine(
        "KORVA.PKG_KORVA.GET_NO_DELETE", RoutineKind::Function,
        [](oraemu::Engine& engine, oraemu::RoutineArgs&) { return Right(engine, "NO_DELETE"); }, oraemu::RoutineType::Number);
}

}  // namespace erpdb::routines
