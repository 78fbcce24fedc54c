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

void SobraNoMaior(std::vector<oraemu::Decimal>& partes, const std::vector<oraemu::Decimal>& pesos,
                  const oraemu::Decimal& total) {
    if (partes.empty()) return;
    size_t maior = 0;
    oraemu::Decimal soma;
    for (size_t i = 0; i < partes.size(); ++i) {
        soma = soma + partes[i];
        if (Compare(pesos[i], pesos[maior]) > 0) maior = i;
    }
    partes[maior] = partes[maior] + (total - soma);
}

std::vector<oraemu::Decimal> RateiaNoCentavo(const oraemu::Decimal& total, const std::vector<oraemu::Decimal>& pesos) {
    oraemu::Decimal soma;
    for (const oraemu::Decimal& peso : pesos) soma = soma + peso;
    std::vector<oraemu::Decimal> partes;
    for (size_t i = 0; i < pesos.size(); ++i)
        partes.push_back(soma.Sign() > 0 ? oraemu::Decimal::Divide(total * pesos[i], soma).Round(2)
                                         : (i == 0 ? total : oraemu::Decimal()));
    SobraNoMaior(partes, pesos, total);
    return partes;
}

std::string UltimaBaixaAposVencimento(const std::string& baixas, const std::string& chave, const std::string& data) {
    const std::string dia = "TRUNC(" + data + ")";
    return "(SELECT MAX(" + dia + ") FROM " + baixas + " R WHERE R." + chave + " = T." + chave + " AND " + dia +
           " <= TRUNC(:D) AND " + dia + " > TRUNC(T.DATA_VENCIMENTO))";
}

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
