// Text, number and date routines of the general unit.
#include "foundation/U_Geral.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <optional>

#include "rtl/FormatSettings.h"
#include "rtl/Math.h"
#include "rtl/Messages.h"
#include "rtl/Strings.h"

namespace U_Geral {

namespace {

const char* const kMeses[12] = {"Janeiro", "Fevereiro", "Março",    "Abril",   "Maio",     "Junho",
                                "Julho",   "Agosto",    "Setembro", "Outubro", "Novembro", "Dezembro"};

// Applies a character mapping to every character of the text.
template <class F>
std::string MapeiaCaracteres(std::string_view Texto, F troca) {
    std::u32string chars = rtl::ToU32(Texto);
    for (char32_t& c : chars) c = troca(c);
    return rtl::FromU32(chars);
}

// The accented letters both folding routines share.
char32_t LetraSemAcento(char32_t c) { return rtl::LetterWithoutAccent(c); }

// Folding for the character-mode printers: symbols that they cannot print
// become blanks or a similar plain letter.
char32_t CaracterePlano(char32_t c) {
    switch (c) {
        case U'"': case U'\'': case U'£': case U'¤': case U'©': case U'¬': case U'±':
        case U'¶': case U'¼': case U'½': case U'¾': case U'¿': case U'Þ': case U'÷':
        case U'þ': case U'\u201D': case U'\u2020': case U'\u2021':
            return U' ';
        case U'¡': return U'I';
        case U'¢': return U'c';
        case U'¥': return U'y';
        case U'¦': return U'a';
        case U'§': return U'o';
        case U'ª': return U'a';
        case U'°': return U'o';
        case U'²': return U'2';
        case U'³': return U'3';
        case U'µ': return U'u';
        case U'º': return U'o';
        case U'Å': case U'Æ': return U'A';
        case U'Ð': return U'D';
        case U'Ø': return U'O';
        case U'Ý': return U'Y';
        case U'ß': return U'b';
        case U'å': case U'æ': return U'a';
        case U'ø': return U'o';
        case U'ý': case U'ÿ': return U'y';
        case U'Œ': return U'R';
        case U'œ': return U'S';
        case U'Š': return U'S';
        case U'Ÿ': return U'Y';
        case U'Ž': return U'Z';
        case U'ž': return U'z';
        case U'ƒ': return U'f';
        default: return LetraSemAcento(c);
    }
}

}  // namespace

// ---- text -------------------------------------------------------------------

std::string SomenteNumeros(std::string_view Texto) {
    std::string r;
    for (char c : Texto)
        if (c >= '0' && c <= '9') r += c;
    return r;
}

std::string TiraEspacosEsquerda(std::string_view Texto) {
    size_t i = Texto.find_first_not_of(' ');
    return i == std::string_view::npos ? std::string() : std::string(Texto.substr(i));
}

std::string TiraEspacosDireita(std::string_view Texto) {
    size_t i = Texto.find_last_not_of(' ');
    return i == std::string_view::npos ? std::string() : std::string(Texto.substr(0, i + 1));
}

std::string TiraEspacos(std::string_view Texto) { return TiraEspacosEsquerda(TiraEspacosDireita(Texto)); }

std::string AlinhaDireita(std::string_view Texto, int Tamanho) {
    return Espacos(Tamanho - rtl::Length(Texto)) + TiraEspacos(Texto);
}

std::string AlinhaEsquerda(std::string_view Texto, int Tamanho) {
    return TiraEspacos(Texto) + Espacos(Tamanho - rtl::Length(Texto));
}

std::string ZerosEsquerda(std::string_view Texto, int Tamanho) {
    return ReplicaCaractere(U'0', Tamanho - rtl::Length(Texto)) + TiraEspacos(Texto);
}

std::string ReplicaCaractere(char32_t C, int Quantidade) {
    if (Quantidade <= 0) return {};
    return rtl::StringOfChar(rtl::CharToUtf8(C), Quantidade);
}

std::string ReplicaTexto(std::string_view Texto, int Quantidade) {
    if (Quantidade <= 0) return {};
    return rtl::DupeString(Texto, Quantidade);
}

std::string Espacos(int Quantidade) { return ReplicaCaractere(U' ', Quantidade); }

std::string TrocaCaracteresEspeciais(std::string_view Texto) { return MapeiaCaracteres(Texto, CaracterePlano); }

std::string RemoveAcentos(std::string_view Texto) { return MapeiaCaracteres(Texto, LetraSemAcento); }

std::string ReplaceCaracteres(std::string_view Texto) {
    static const std::u32string de = U"áçéíóúàèìòùâêîôûãõëüÁÇÉÍÓÚÀÈÌÒÙÂÊÎÔÛÃÕËÜºª";
    static const std::u32string para = U"aceiouaeiouaeiouaoeuACEIOUAEIOUAEIOUAOEU..";
    return MapeiaCaracteres(Texto, [](char32_t c) {
        size_t i = de.find(c);
        return i == std::u32string::npos ? c : para[i];
    });
}

std::string TrocaCaractere(std::string_view Texto, char32_t De, char32_t Para) {
    return MapeiaCaracteres(Texto, [De, Para](char32_t c) { return c == De ? Para : c; });
}

std::string RemoveTrecho(std::string_view Texto, int Inicio, int Quantidade) {
    std::string r(Texto);
    rtl::Delete(r, Inicio, Quantidade);
    return r;
}

namespace {

// Same result as formatting the digits as a number with that many zeros,
// without the precision limit of a number for very long texts.
std::string DigitosDocumento(std::string_view Texto, int Tamanho) {
    std::string digitos = SomenteNumeros(Texto);
    size_t primeiro = digitos.find_first_not_of('0');
    digitos = primeiro == std::string::npos ? std::string() : digitos.substr(primeiro);
    return ZerosEsquerda(digitos, Tamanho);
}

}  // namespace

std::string CNPJ14Digitos(std::string_view Texto) { return DigitosDocumento(Texto, 14); }
std::string CPF11Digitos(std::string_view Texto) { return DigitosDocumento(Texto, 11); }

// ---- numbers ----------------------------------------------------------------

double TextoParaValor(std::string_view Texto, double Padrao) {
    if (rtl::FormatSettings.DecimalSeparator != ',') return Padrao;
    std::string semMilhar;
    for (char c : Texto)
        if (c != '.') semMilhar += c;
    double valor = 0;
    if (!rtl::TryStrToFloat(semMilhar, valor, rtl::FormatSettings)) return Padrao;
    return valor;
}

double Arredonda(double Valor, uint8_t Decimais) {
    // NaN or infinity cannot be rounded at all: the value stands as it is.
    if (!std::isfinite(Valor)) return Valor;
    return Arredonda(oraemu::Decimal::Of(Valor), Decimais);
}

double Arredonda(const oraemu::Decimal& Valor, uint8_t Decimais) { return Valor.RoundHalfEven(Decimais).ToDouble(); }

int ComparaArredondados(const oraemu::Decimal& A, const oraemu::Decimal& B, uint8_t Decimais, TDesempate Desempate) {
    const auto arredonda = [&](const oraemu::Decimal& v) {
        return Desempate == TDesempate::Par ? v.RoundHalfEven(Decimais) : v.Round(Decimais);
    };
    return Compare(arredonda(A), arredonda(B));
}

int ComparaArredondados(double A, double B, uint8_t Decimais, TDesempate Desempate) {
    if (!std::isfinite(A) || !std::isfinite(B)) return A < B ? -1 : A > B ? 1 : 0;
    return ComparaArredondados(oraemu::Decimal::Of(A), oraemu::Decimal::Of(B), Decimais, Desempate);
}

int ComparaCentavos(const oraemu::Decimal& A, const oraemu::Decimal& B) {
    return ComparaArredondados(A, B, 2, TDesempate::Par);
}

int ComparaCentavos(double A, double B) { return ComparaArredondados(A, B, 2, TDesempate::Par); }

oraemu::Decimal Percentual(const oraemu::Decimal& Valor, const oraemu::Decimal& Percentual) {
    return oraemu::Decimal::Divide(Valor * Percentual, oraemu::Decimal::Of(int64_t(100)));
}

std::vector<oraemu::Decimal> RateiaPorMaioresRestos(const oraemu::Decimal& Total,
                                                    const std::vector<oraemu::Decimal>& Pesos, int Casas) {
    std::vector<oraemu::Decimal> partes(Pesos.size());
    if (Pesos.empty()) return partes;
    oraemu::Decimal soma;
    for (const oraemu::Decimal& p : Pesos) soma = soma + p;
    if (soma.Sign() <= 0) {
        partes.back() = Total;
        return partes;
    }
    // A negative total is shared as its opposite, so that the cut goes
    // towards zero alike.
    const bool negativo = Total.Sign() < 0;
    const oraemu::Decimal total = negativo ? Total.Negated() : Total;
    std::vector<oraemu::Decimal> restos(Pesos.size());
    oraemu::Decimal dado;
    for (size_t i = 0; i < Pesos.size(); ++i) {
        const oraemu::Decimal exato = oraemu::Decimal::Divide(total * Pesos[i], soma);
        partes[i] = exato.Trunc(Casas);
        restos[i] = exato - partes[i];
        dado = dado + partes[i];
    }
    int64_t escala = 1;
    for (int c = 0; c < Casas; ++c) escala *= 10;
    const oraemu::Decimal unidade = oraemu::Decimal::Divide(oraemu::Decimal::Of(int64_t{1}), oraemu::Decimal::Of(escala));
    std::vector<size_t> ordem(Pesos.size());
    std::iota(ordem.begin(), ordem.end(), size_t{0});
    std::stable_sort(ordem.begin(), ordem.end(),
                     [&](size_t a, size_t b) { return Compare(restos[a], restos[b]) > 0; });
    for (size_t k = 0; Compare(dado, total) < 0; k = (k + 1) % ordem.size()) {
        partes[ordem[k]] = partes[ordem[k]] + unidade;
        dado = dado + unidade;
    }
    if (negativo)
        for (oraemu::Decimal& p : partes) p = p.Negated();
    return partes;
}

rtl::Currency Moeda(const oraemu::Decimal& Valor) {
    std::optional<int64_t> bruto =
        (Valor.RoundHalfEven(4) * oraemu::Decimal::Of(rtl::Currency::Scale)).ToInt64();
    if (!bruto) throw rtl::EInvalidOp(rtl::msg::InvalidFloatOp());
    return rtl::Currency::FromRaw(*bruto);
}

// ---- dates ------------------------------------------------------------------

std::string MesExtenso(uint8_t Mes) {
    if (Mes < 1 || Mes > 12) return {};
    return kMeses[Mes - 1];
}

void DecodificaDataHora(TDataHoraDecodificada& Partes, rtl::TDateTime Data) {
    int ano, mes, dia, hora, minuto, segundo, ms;
    rtl::DecodeDateTime(Data, ano, mes, dia, hora, minuto, segundo, ms);
    Partes.Ano = uint16_t(ano);
    Partes.Mes = uint16_t(mes);
    Partes.Dia = uint16_t(dia);
    Partes.Hora = uint16_t(hora);
    Partes.Minuto = uint16_t(minuto);
    Partes.Segundo = uint16_t(segundo);
    Partes.Milissegundo = uint16_t(ms);
}

rtl::TDateTime PrimeiroDiaMes(rtl::TDateTime Data) {
    int ano, mes, dia;
    rtl::DecodeDate(Data, ano, mes, dia);
    return rtl::EncodeDate(ano, mes, 1);
}

}  // namespace U_Geral
