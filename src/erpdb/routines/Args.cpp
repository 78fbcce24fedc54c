#include "erpdb/routines/Routines.h"

#include <cmath>
#include <string>

namespace erpdb::routines {

const rtl::Variant& Arg(const oraemu::RoutineArgs& args, size_t index, std::string_view routine) {
    if (index >= args.size())
        throw oraemu::EOracleError(
            6553, "PLS-306: wrong number or types of arguments in call to '" + std::string(routine) + "'");
    return args[index].Value;
}

double NumOuZero(const rtl::Variant& v) { return v.IsNullOrEmpty() ? 0.0 : v.AsFloat(); }

double Arredonda(const oraemu::Decimal& v, int casas) { return v.Round(casas).ToDouble(); }
double Centavos(const oraemu::Decimal& v) { return Arredonda(v, 2); }
double Centavos(double v) { return Centavos(oraemu::Decimal::Of(v)); }
double CentavosPar(const oraemu::Decimal& v) { return v.RoundHalfEven(2).ToDouble(); }

std::string Zeros(const std::string& s, size_t n) {
    if (s.size() >= n) return s.substr(s.size() - n);
    return std::string(n - s.size(), '0') + s;
}

std::string Inteiro(const rtl::Variant& v) {
    return v.IsNullOrEmpty() ? std::string() : std::to_string(static_cast<long long>(std::llround(v.AsFloat())));
}

void RegistraValorDaNota(const std::string& nome, const std::string& sql) {
    oraemu::RegisterRoutine(
        nome, oraemu::RoutineKind::Function,
        [sql, nome](oraemu::Engine& engine, oraemu::RoutineArgs& args) {
            oraemu::Params p{{"NOTA", Arg(args, 0, nome), false}};
            auto r = engine.Execute(sql, p);
            return r.Rows.empty() ? rtl::Variant() : r.Rows[0][0];
        },
        oraemu::RoutineType::Number);
}

}  // namespace erpdb::routines
