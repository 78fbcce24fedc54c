#include "erpdb/routines/Routines.h"

#include <algorithm>
#include <cmath>
#include <numeric>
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
    return RateiaNasCasas(total, pesos, 2);
}

std::vector<oraemu::Decimal> RateiaNasCasas(const oraemu::Decimal& total, const std::vector<oraemu::Decimal>& pesos,
                                            int casas) {
    std::vector<oraemu::Decimal> partes(pesos.size());
    if (pesos.empty()) return partes;
    oraemu::Decimal soma;
    for (const oraemu::Decimal& peso : pesos) soma = soma + peso;
    if (soma.Sign() <= 0) {
        partes[0] = total;
        return partes;
    }
    // Each share cut to the unit and the units it leaves handed one by one
    // by the largest remainder: rounding each share and putting the whole
    // difference on one item takes a small total below zero there (0,02
    // over four equal items would give -0,01). A negative total is shared
    // as its opposite, so that the cut goes towards zero alike.
    const bool negativo = total.Sign() < 0;
    const oraemu::Decimal aRatear = negativo ? total.Negated() : total;
    std::vector<oraemu::Decimal> restos(pesos.size());
    oraemu::Decimal falta = aRatear;
    for (size_t i = 0; i < pesos.size(); ++i) {
        const oraemu::Decimal exato = oraemu::Decimal::Divide(aRatear * pesos[i], soma);
        partes[i] = exato.Trunc(casas);
        restos[i] = exato - partes[i];
        falta = falta - partes[i];
    }
    // largest remainder first; of equal remainders the largest item, the first of equals
    std::vector<size_t> ordem(pesos.size());
    std::iota(ordem.begin(), ordem.end(), size_t{0});
    std::stable_sort(ordem.begin(), ordem.end(), [&](size_t a, size_t b) {
        const int resto = Compare(restos[a], restos[b]);
        return resto != 0 ? resto > 0 : Compare(pesos[a], pesos[b]) > 0;
    });
    const oraemu::Decimal unidade = oraemu::Decimal::PowerInt(oraemu::Decimal::Of(int64_t{10}), -casas);
    size_t k = 0;
    for (; Compare(falta, unidade) >= 0; ++k) {
        oraemu::Decimal& parte = partes[ordem[k % ordem.size()]];
        parte = parte + unidade;
        falta = falta - unidade;
    }
    // a total finer than the unit keeps its last fraction on the next in turn
    if (falta.Sign() > 0) {
        oraemu::Decimal& parte = partes[ordem[k % ordem.size()]];
        parte = parte + falta;
    }
    if (negativo)
        for (oraemu::Decimal& p : partes) p = p.Negated();
    return partes;
}

std::string UltimaBaixaAposVencimento(const std::string& baixas, const std::string& chave, const std::string& data,
                                      const std::string& vencimento) {
    const std::string dia = "TRUNC(" + data + ")";
    return "(SELECT MAX(" + dia + ") FROM " + baixas + " R WHERE R." + chave + " = T." + chave + " AND " + dia +
           " <= TRUNC(:D) AND " + dia + " > TRUNC(" + vencimento + "))";
}

const char* const kVencimentoUtil =
    "KORVA_FIN.PKG_FINANCEIRO.VENCIMENTO_PRORROGADO(T.CODIGO_EMPRESA_LOCAL, T.DATA_VENCIMENTO)";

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

rtl::Variant NumeroNaSerieNFe(oraemu::Engine& engine, const rtl::Variant& empresa, const rtl::Variant& especie,
                              const rtl::Variant& serie) {
    oraemu::Params s{{"EMPRESA", empresa, false}, {"ESPECIE", especie, false}, {"SERIE", serie, false}};
    if (engine
            .Execute("SELECT 1 FROM KORVA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :EMPRESA"
                     "   AND NVL(ESPECIE, ' ') = NVL(:ESPECIE, ' ') AND NVL(SERIE, ' ') = NVL(:SERIE, ' ')",
                     s)
            .Rows.empty())
        return rtl::Variant();
    return engine.Execute("SELECT KORVA_MAT.GERAR_NUMERO_NFE(:EMPRESA, 'NS') FROM DUAL", s).Rows[0][0];
}

}  // namespace erpdb::routines
