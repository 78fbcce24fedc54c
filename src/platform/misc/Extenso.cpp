#include "misc/Extenso.h"

#include <cmath>
#include <vector>

#include "rtl/Math.h"

namespace misc {

namespace {

const char* const kUnidades[] = {"zero", "um", "dois", "três", "quatro", "cinco", "seis", "sete", "oito", "nove",
                                 "dez", "onze", "doze", "treze", "quatorze", "quinze", "dezesseis", "dezessete",
                                 "dezoito", "dezenove"};
const char* const kDezenas[] = {"", "", "vinte", "trinta", "quarenta", "cinquenta", "sessenta", "setenta",
                                "oitenta", "noventa"};
const char* const kCentenas[] = {"", "cento", "duzentos", "trezentos", "quatrocentos", "quinhentos",
                                 "seiscentos", "setecentos", "oitocentos", "novecentos"};

// 1 to 999.
std::string Centena(int n) {
    if (n == 100) return "cem";
    std::string out;
    auto join = [&out](const std::string& w) { out += out.empty() ? w : " e " + w; };
    if (n >= 100) join(kCentenas[n / 100]);
    int r = n % 100;
    if (r >= 20) {
        join(kDezenas[r / 10]);
        if (r % 10) join(kUnidades[r % 10]);
    } else if (r > 0) {
        join(kUnidades[r]);
    }
    return out;
}

struct Grupo {
    int valor;
    const char* singular;
    const char* plural;
};

}  // namespace

std::string NumeroPorExtenso(int64_t n) {
    if (n <= 0) return "zero";
    // Groups of three digits, highest first: every 64-bit value has its words.
    static const char* const kNomes[][2] = {{"quintilhão", "quintilhões"}, {"quatrilhão", "quatrilhões"},
                                            {"trilhão", "trilhões"},       {"bilhão", "bilhões"},
                                            {"milhão", "milhões"},         {"mil", "mil"},
                                            {"", ""}};
    constexpr int kMil = 5;
    std::vector<Grupo> grupos;
    int64_t div = 1000000000000000000LL;
    for (auto& nome : kNomes) {
        grupos.push_back({int((n / div) % 1000), nome[0], nome[1]});
        div /= 1000;
    }
    int last = -1;
    for (int i = 0; i < int(grupos.size()); ++i)
        if (grupos[size_t(i)].valor) last = i;
    std::string out;
    for (int i = 0; i < int(grupos.size()); ++i) {
        const Grupo& g = grupos[size_t(i)];
        if (!g.valor) continue;
        std::string w;
        if (i == kMil && g.valor == 1)
            w = "mil";  // "mil", never "um mil"
        else {
            w = Centena(g.valor);
            if (*g.singular) w += std::string(" ") + (g.valor == 1 ? g.singular : g.plural);
        }
        if (!out.empty()) {
            // "mil e duzentos", "mil e cinquenta", but "mil, duzentos e dez"
            out += (i == last && (g.valor < 100 || g.valor % 100 == 0)) ? " e " : ", ";
        }
        out += w;
    }
    return out;
}

namespace {

// The amount's words: the whole part with its currency word, the cents with
// theirs after `conjuncao`; `de` tells whether "de" joins a whole part that
// ends in millions to the currency ("um milhão de reais").
std::string MontaValor(double Valor, std::string (*numero)(int64_t), bool (*de)(int64_t), const char* conjuncao,
                       const char* zero, const std::string& MoedaSingular, const std::string& MoedaPlural,
                       const std::string& CentavoSingular, const std::string& CentavoPlural) {
    // Cents as the printed figure rounds them (the decimal as written, half
    // away from zero), so 2500.075 reads "oito centavos" beside "2.500,08".
    const int64_t total = std::llround(rtl::SimpleRoundTo(std::fabs(Valor), -2) * 100.0);
    const int64_t inteiro = total / 100;
    const int centavos = int(total % 100);
    std::string out;
    if (inteiro > 0) {
        out = numero(inteiro);
        if (de && de(inteiro)) out += " de";
        out += " " + (inteiro == 1 ? MoedaSingular : MoedaPlural);
    }
    if (centavos > 0) {
        if (!out.empty()) out += conjuncao;
        out += numero(centavos) + " " + (centavos == 1 ? CentavoSingular : CentavoPlural);
    }
    if (out.empty()) out = std::string(zero) + " " + MoedaPlural;
    return out;
}

bool DeMilhoes(int64_t n) { return n % 1000000 == 0; }

}  // namespace

std::string ValorPorExtenso(double Valor, const std::string& MoedaSingular, const std::string& MoedaPlural,
                            const std::string& CentavoSingular, const std::string& CentavoPlural) {
    // "um milhão de reais", "dois bilhões de reais"
    return MontaValor(Valor, NumeroPorExtenso, DeMilhoes, " e ", "zero", MoedaSingular, MoedaPlural, CentavoSingular,
                      CentavoPlural);
}

namespace {

const char* const kUnidadesEs[] = {"cero", "uno", "dos", "tres", "cuatro", "cinco", "seis", "siete", "ocho",
                                   "nueve", "diez", "once", "doce", "trece", "catorce", "quince", "dieciséis",
                                   "diecisiete", "dieciocho", "diecinueve", "veinte", "veintiuno", "veintidós",
                                   "veintitrés", "veinticuatro", "veinticinco", "veintiséis", "veintisiete",
                                   "veintiocho", "veintinueve"};
const char* const kDecenasEs[] = {"", "", "", "treinta", "cuarenta", "cincuenta", "sesenta", "setenta",
                                  "ochenta", "noventa"};
const char* const kCentenasEs[] = {"", "ciento", "doscientos", "trescientos", "cuatrocientos", "quinientos",
                                   "seiscientos", "setecientos", "ochocientos", "novecientos"};

// 1 to 999; `apocope` when a noun follows ("un", "veintiún", "treinta y un").
std::string CentenaEs(int n, bool apocope) {
    if (n == 100) return "cien";
    std::string out;
    if (n >= 100) out = kCentenasEs[n / 100];
    const int r = n % 100;
    std::string d;
    if (r >= 30) {
        d = kDecenasEs[r / 10];
        if (r % 10) d += std::string(" y ") + (r % 10 == 1 && apocope ? "un" : kUnidadesEs[r % 10]);
    } else if (r == 1 && apocope) {
        d = "un";
    } else if (r == 21 && apocope) {
        d = "veintiún";
    } else if (r > 0) {
        d = kUnidadesEs[r];
    }
    if (!d.empty()) out += out.empty() ? d : " " + d;
    return out;
}

// 1 to 999 999.
std::string MilesEs(int n, bool apocope) {
    const int milhar = n / 1000, resto = n % 1000;
    std::string out;
    if (milhar == 1)
        out = "mil";  // "mil", never "un mil"
    else if (milhar > 1)
        out = CentenaEs(milhar, true) + " mil";
    if (resto) out += (out.empty() ? "" : " ") + CentenaEs(resto, apocope);
    return out;
}

std::string NumeroEs(int64_t n, bool apocope) {
    if (n <= 0) return "cero";
    // The long scale: a billón is a million millions.
    const int billones = int(n / 1000000000000LL % 1000);
    const int millones = int(n / 1000000 % 1000000);
    const int resto = int(n % 1000000);
    std::string out;
    auto junta = [&out](const std::string& w) { out += out.empty() ? w : " " + w; };
    if (billones) junta(MilesEs(billones, true) + (billones == 1 ? " billón" : " billones"));
    if (millones) junta(MilesEs(millones, true) + (millones == 1 ? " millón" : " millones"));
    if (resto) junta(MilesEs(resto, apocope));
    return out;
}

}  // namespace

std::string NumeroPorExtensoEspanhol(int64_t n) { return NumeroEs(n, false); }

namespace {
std::string NumeroEsApocope(int64_t n) { return NumeroEs(n, true); }
}  // namespace

std::string ValorPorExtensoEspanhol(double Valor, const std::string& MoedaSingular, const std::string& MoedaPlural,
                                    const std::string& CentavoSingular, const std::string& CentavoPlural) {
    // "un millón de dólares", "dos billones de dólares"
    return MontaValor(Valor, NumeroEsApocope, DeMilhoes, " con ", "cero", MoedaSingular, MoedaPlural, CentavoSingular,
                      CentavoPlural);
}

namespace {

const char* const kUnidadesEn[] = {"zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine",
                                   "ten", "eleven", "twelve", "thirteen", "fourteen", "fifteen", "sixteen",
                                   "seventeen", "eighteen", "nineteen"};
const char* const kDezenasEn[] = {"", "", "twenty", "thirty", "forty", "fifty", "sixty", "seventy", "eighty", "ninety"};

// 1 to 999: "one hundred twenty-one".
std::string CentenaEn(int n) {
    std::string out;
    if (n >= 100) out = std::string(kUnidadesEn[n / 100]) + " hundred";
    const int r = n % 100;
    std::string d;
    if (r >= 20) {
        d = kDezenasEn[r / 10];
        if (r % 10) d += std::string("-") + kUnidadesEn[r % 10];
    } else if (r > 0) {
        d = kUnidadesEn[r];
    }
    if (!d.empty()) out += out.empty() ? d : " " + d;
    return out;
}

}  // namespace

std::string NumeroPorExtensoIngles(int64_t n) {
    if (n <= 0) return "zero";
    // The short scale: a billion is a thousand millions.
    static const char* const escala[] = {"trillion", "billion", "million", "thousand", ""};
    int64_t divisor = 1000000000000LL;
    std::string out;
    for (const char* nome : escala) {
        const int grupo = int(n / divisor % 1000);
        if (grupo) {
            std::string w = CentenaEn(grupo);
            if (*nome) w += std::string(" ") + nome;
            out += out.empty() ? w : " " + w;
        }
        divisor /= 1000;
    }
    return out;
}

std::string ValorPorExtensoIngles(double Valor, const std::string& MoedaSingular, const std::string& MoedaPlural,
                                  const std::string& CentavoSingular, const std::string& CentavoPlural) {
    return MontaValor(Valor, NumeroPorExtensoIngles, nullptr, " and ", "zero", MoedaSingular, MoedaPlural,
                      CentavoSingular, CentavoPlural);
}

void TExtenso::SetValue(double v) {
    if (v == value_) return;
    value_ = v;
    text_ = std::fabs(v) >= 1e12 ? std::string()
                                 : ValorPorExtenso(v, MoedaSingular, MoedaPlural, CentavoSingular, CentavoPlural);
}

}  // namespace misc
