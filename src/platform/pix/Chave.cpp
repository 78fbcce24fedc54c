#include "pix/Chave.h"

#include <algorithm>
#include <cctype>

#include "misc/CheckDoc.h"
#include "rtl/Strings.h"

namespace pix {

namespace {

bool SoDigitos(std::string_view s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool Email(std::string_view s) {
    // One "@" with text on each side, a point in the domain, no blanks, at most 77 characters.
    const size_t a = s.find('@');
    if (s.size() > 77 || a == 0 || a == std::string_view::npos || s.find('@', a + 1) != std::string_view::npos)
        return false;
    const std::string_view dominio = s.substr(a + 1);
    if (dominio.size() < 3 || dominio.find('.') == std::string_view::npos || dominio.front() == '.' ||
        dominio.back() == '.')
        return false;
    return std::none_of(s.begin(), s.end(), [](char c) { return c <= ' '; });
}

bool Aleatoria(std::string_view s) {
    if (s.size() != 36) return false;
    for (size_t i = 0; i < s.size(); ++i) {
        const bool hifen = i == 8 || i == 13 || i == 18 || i == 23;
        if (hifen ? s[i] != '-' : !std::isxdigit(static_cast<unsigned char>(s[i]))) return false;
    }
    return true;
}

}  // namespace

TACBrPIXTipoChave DetectarTipoChave(std::string_view chave) {
    const std::string c = rtl::Trim(chave);
    if (c.empty()) return tchNenhuma;
    if (Email(c)) return tchEmail;
    if (Aleatoria(c)) return tchAleatoria;
    if (c[0] == '+' && SoDigitos(std::string_view(c).substr(1)) && c.size() >= 12 && c.size() <= 15) return tchCelular;
    if (c.size() == 11 && SoDigitos(c) && misc::CPFValido(c)) return tchCPF;
    if (c.size() == 14 && SoDigitos(c) && misc::CNPJValido(c)) return tchCNPJ;
    return tchNenhuma;
}

std::string ValidarUF(std::string_view uf) {
    static constexpr std::string_view kUFs[] = {"AC", "AL", "AP", "AM", "BA", "CE", "DF", "ES", "GO", "MA",
                                                "MT", "MS", "MG", "PA", "PB", "PR", "PE", "PI", "RJ", "RN",
                                                "RS", "RO", "RR", "SC", "SP", "SE", "TO", "EX"};
    const std::string u = rtl::UpperCase(rtl::Trim(uf));
    for (std::string_view k : kUFs)
        if (u == k) return {};
    return "UF inválida: " + std::string(uf);
}

}  // namespace pix
