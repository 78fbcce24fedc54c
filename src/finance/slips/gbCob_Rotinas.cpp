// Field and check-digit routines shared by the bank rules, the bar code and
// the collection files.
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "finance/slips/gbCob.h"
#include "foundation/U_Geral.h"
#include "rtl/DateTime.h"
#include "rtl/Math.h"
#include "rtl/Strings.h"

namespace gbCob {

namespace {

bool EhAlfanumerico(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// The characters a field keeps besides blanks, digits and ASCII letters.
constexpr std::u32string_view kSinais = U"~'\"!@#$%^&*()_-+=|/\\{}[]:;,.<>`";

char32_t CaractereDoCampo(char32_t c) {
    if (c == ' ' || (c < 0x80 && EhAlfanumerico(char(c))) || kSinais.find(c) != std::u32string_view::npos) return c;
    if (c >= 0xC0 && c <= 0xC4) return 'A';
    if (c == 0xC7) return 'C';
    if (c >= 0xC8 && c <= 0xCB) return 'E';
    if (c >= 0xCC && c <= 0xCF) return 'I';
    if (c == 0xD1) return 'N';
    if (c >= 0xD2 && c <= 0xD6) return 'O';
    if (c >= 0xD9 && c <= 0xDC) return 'U';
    return ' ';
}

// The run time's integer conversion of each character: a non-digit raises
// its conversion error, as the bank rules expect of their digit routines.
std::vector<int> Digitos(std::string_view Valor) {
    std::vector<int> digitos;
    for (char32_t c : rtl::ToU32(Valor))
        digitos.push_back(c >= '0' && c <= '9' ? int(c - '0') : rtl::StrToInt(rtl::CharToUtf8(c)));
    return digitos;
}

}  // namespace

std::string FormatarCampo(std::string_view Texto, int Tamanho, bool AlinharEsquerda, char Preenchimento) {
    if (Tamanho <= 0) return {};
    const std::string fill(1, EhAlfanumerico(Preenchimento) ? Preenchimento : ' ');
    std::u32string s = rtl::ToU32(rtl::Trim(rtl::AnsiUpperCase(Texto)));
    for (char32_t& c : s) c = CaractereDoCampo(c);
    const std::string texto = rtl::FromU32(s);
    const int k = Tamanho > int(s.size()) ? Tamanho - int(s.size()) : 0;
    const std::string resultado = AlinharEsquerda ? rtl::LeftStr(texto, Tamanho) + rtl::DupeString(fill, k)
                                                  : rtl::DupeString(fill, k) + rtl::RightStr(texto, Tamanho);
    return rtl::UpperCase(resultado);
}

std::string FormatarMascara(std::string_view Mascara, std::string_view Valor) {
    // The mask proper ends at the first unescaped ';'; its third field is
    // the character of an unfilled position.
    size_t fim = 0;
    while (fim < Mascara.size() && Mascara[fim] != ';') fim += Mascara[fim] == '\\' ? 2 : 1;
    std::string_view mascara = Mascara.substr(0, std::min(fim, Mascara.size()));
    char branco = ' ';
    if (fim < Mascara.size()) {
        const size_t segundo = Mascara.find(';', fim + 1);
        if (segundo != std::string_view::npos && segundo + 1 < Mascara.size()) branco = Mascara[segundo + 1];
    }
    const bool reverso = !mascara.empty() && mascara.front() == '!';
    if (reverso) mascara.remove_prefix(1);

    struct Posicao {
        bool valor;
        bool opcional;
        std::string literal;
    };
    std::vector<Posicao> posicoes;
    const std::u32string m = rtl::ToU32(mascara);
    for (size_t i = 0; i < m.size(); ++i) {
        const char32_t c = m[i];
        if (c == '\\' && i + 1 < m.size())
            posicoes.push_back({false, false, rtl::CharToUtf8(m[++i])});
        else if (std::u32string_view(U"0LAC").find(c) != std::u32string_view::npos)
            posicoes.push_back({true, false, {}});
        else if (std::u32string_view(U"9#lac").find(c) != std::u32string_view::npos)
            posicoes.push_back({true, true, {}});
        else
            posicoes.push_back({false, false, rtl::CharToUtf8(c)});
    }
    const std::u32string valor = rtl::ToU32(Valor);
    int lugares = 0, opcionais = 0;
    for (const Posicao& p : posicoes) lugares += p.valor, opcionais += p.valor && p.opcional;
    // With '!' a shorter value leaves its missing optional positions in front.
    int pular = reverso && int(valor.size()) < lugares ? std::min(lugares - int(valor.size()), opcionais) : 0;

    std::string resultado;
    size_t proximo = 0;
    for (const Posicao& p : posicoes) {
        if (!p.valor) {
            resultado += p.literal;
        } else if (p.opcional && pular > 0) {
            --pular;
            resultado += branco;
        } else if (proximo < valor.size()) {
            resultado += rtl::CharToUtf8(valor[proximo++]);
        } else {
            resultado += branco;
        }
    }
    return resultado;
}

std::string RemoverZerosEsquerda(std::string_view Texto) {
    const std::u32string s = rtl::ToU32(Texto);
    for (size_t i = 0; i < s.size(); ++i)
        if (s[i] == '-' || (s[i] >= '1' && s[i] <= '9')) return rtl::FromU32(s.substr(i));
    return {};
}

std::string Modulo10(std::string_view Valor) {
    Digitos(Valor);
    return rtl::IntToStr(U_Geral::CalculaDigitoModulo(Valor, 10));
}

std::string Modulo11(std::string_view Valor, int Base, bool Resto) {
    Digitos(Valor);
    return U_Geral::CalculaDigitoModulo11(Valor, Base, Resto);
}

std::string Modulo11Base9(std::string_view Valor) { return Modulo11(Valor, 9, false); }

std::string Modulo11Alternativo(std::string_view Valor, int Base, bool Resto) {
    const std::string resto = Modulo11(Valor, Base, true);
    if (Resto) return resto;
    const int r = rtl::StrToInt(resto);
    return r == 0 ? "1" : r == 1 ? "0" : rtl::IntToStr(11 - r);
}

std::string Modulo10Pesos1973(std::string_view Valor) {
    // The first digit weighs 0, then 1, 9, 7, 3 over and over.
    static constexpr int kPesos[] = {1, 9, 7, 3};
    const std::vector<int> digitos = Digitos(Valor);
    int soma = 0;
    for (size_t i = 1; i < digitos.size(); ++i) soma += digitos[i] * kPesos[(i - 1) % 4];
    return rtl::IntToStr(soma % 10);
}

std::string CalcularFatorVencimento(rtl::TDateTime Data) {
    // A slip without a due date carries the factor zero, which the banks
    // read as "no due date".
    if (Data == 0) return "0";
    const int64_t dias = rtl::Trunc(Data - rtl::EncodeDate(1997, 10, 7));
    // Past 9999 the factor starts again at 1000 and runs 9 000 days a cycle
    // (2025-02-22 and 2049-10-14 are 1000 again). Dates before the base date
    // stay negative: the bar code refuses them.
    if (dias <= 9999) return rtl::IntToStr(dias);
    return rtl::IntToStr(1000 + (dias - 10000) % 9000);
}

}  // namespace gbCob
