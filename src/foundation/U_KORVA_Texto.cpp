// Shared text and number routines: line joining, splitting, cleaning,
// document-number formatting, month names, rounding and URL encoding.
#include <cmath>

#include "foundation/U_Geral.h"
#include "rtl/Messages.h"
#include "foundation/U_KORVA.h"
#include "foundation/detail/Conversao.h"
#include "rtl/Exception.h"
#include "rtl/Math.h"
#include "rtl/Strings.h"

namespace U_KORVA {

namespace {

// The digits of Texto as a number written with at least Tamanho digits.
std::string NumeroComZeros(std::string_view Texto, int Tamanho) {
    std::string digitos = U_Geral::SomenteNumeros(Texto);
    if (digitos.empty()) foundation_detail::ErroConversao(digitos);
    size_t primeiro = digitos.find_first_not_of('0');
    digitos = primeiro == std::string::npos ? "0" : digitos.substr(primeiro);
    return U_Geral::ZerosEsquerda(digitos, Tamanho);
}

// Cuts the digits into groups and puts the marks between them: Grupos[i]
// digits, then Marcas[i].
std::string Pontua(const std::string& digitos, std::initializer_list<std::pair<size_t, const char*>> grupos) {
    std::string r;
    size_t pos = 0;
    for (const auto& [tamanho, marca] : grupos) {
        if (pos < digitos.size()) r += digitos.substr(pos, tamanho);
        pos += tamanho;
        r += marca;
    }
    return r;
}

}  // namespace

std::string JuntaLinhas(std::string_view Texto) {
    std::string r;
    size_t inicio = 0;
    while (inicio <= Texto.size()) {
        size_t fim = Texto.find_first_of("\r\n", inicio);
        if (fim == std::string_view::npos) fim = Texto.size();
        r += rtl::Trim(Texto.substr(inicio, fim - inicio));
        r += ' ';
        if (fim < Texto.size() && Texto[fim] == '\r' && fim + 1 < Texto.size() && Texto[fim + 1] == '\n') ++fim;
        inicio = fim + 1;
    }
    return rtl::Trim(r);
}

std::vector<std::string> SeparaTexto(std::string_view Texto, std::string_view Delimitador) {
    std::string semQuebras;
    for (char c : Texto)
        if (c != '\r' && c != '\n') semQuebras += c;
    std::vector<std::string> partes;
    if (semQuebras.empty()) return partes;
    const std::u32string delimitadores = rtl::ToU32(Delimitador);
    std::u32string parte;
    for (char32_t c : rtl::ToU32(semQuebras)) {
        if (delimitadores.find(c) != std::u32string::npos) {
            partes.push_back(rtl::FromU32(parte));
            parte.clear();
        } else {
            parte += c;
        }
    }
    // Empty parts count, the last one too: callers read the values by position.
    partes.push_back(rtl::FromU32(parte));
    return partes;
}

std::string LimpaCMC7(std::string_view Texto) {
    std::u32string r;
    for (char32_t c : rtl::ToU32(Texto))
        if (std::u32string_view(U"!:<>?Çç").find(c) == std::u32string_view::npos) r += c;
    return rtl::FromU32(r);
}

std::string LimpaNomeArquivo(std::string_view Texto) {
    std::string r(Texto);
    for (char& c : r)
        if (std::string_view("\"*/:<>?\\|").find(c) != std::string_view::npos) c = '-';
    return r;
}

std::string FormataCNPJ(std::string& CNPJ) {
    CNPJ = Pontua(NumeroComZeros(CNPJ, 14), {{2, "."}, {3, "."}, {3, "/"}, {4, "-"}, {2, ""}});
    return CNPJ;
}

std::string FormataCPF(std::string& CPF) {
    CPF = Pontua(NumeroComZeros(CPF, 11), {{3, "."}, {3, "."}, {3, "-"}, {2, ""}});
    return CPF;
}

std::string NomeMes(uint8_t Mes) { return U_Geral::MesExtenso(Mes); }

int64_t ArredondaInteiro(double Valor) {
    // As currency: a whole number of ten-thousandths, within the currency range.
    if (!(std::fabs(Valor) < 922337203685477.0))
        throw rtl::EConvertError(rtl::msg::InvalidCurrency(rtl::FloatToStr(Valor)));
    const int64_t milesimos = rtl::Round(Valor * 10000.0);
    const int64_t inteiro = milesimos / 10000;  // towards zero
    return milesimos % 10000 >= 5000 ? inteiro + 1 : inteiro;
}

std::string CodificaURL(std::string_view Texto) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string r;
    r.reserve(Texto.size());
    // Byte by byte over the UTF-8 text: every byte of a character outside the
    // kept set becomes its own %XX triple.
    for (unsigned char c : Texto) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
            std::string_view("!$'()*-.@_").find(char(c)) != std::string_view::npos) {
            r += char(c);
        } else if (c == ' ') {
            r += '+';
        } else {
            r += '%';
            r += hex[c >> 4];
            r += hex[c & 0x0F];
        }
    }
    return r;
}

}  // namespace U_KORVA
