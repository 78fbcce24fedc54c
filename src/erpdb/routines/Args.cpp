#include "erpdb/routines/Routines.h"

#include <string>

namespace erpdb::routines {

const rtl::Variant& Arg(const oraemu::RoutineArgs& args, size_t index, std::string_view routine) {
    if (index >= args.size())
        throw oraemu::EOracleError(
            6553, "PLS-306: wrong number or types of arguments in call to '" + std::string(routine) + "'");
    return args[index].Value;
}

double NumOuZero(const rtl::Variant& v) { return v.IsNullOrEmpty() ? 0.0 : v.AsFloat(); }

}  // namespace erpdb::routines
