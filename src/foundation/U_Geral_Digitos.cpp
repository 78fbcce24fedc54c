// Check digits of bank-slip bar codes, digitable lines, bank accounts and
// document numbers (modulo 10 and modulo 11).
#include <string>

#include "foundation/U_Geral.h"
#include "foundation/detail/Conversao.h"
#include "rtl/Strings.h"

namespace U_Geral {

namespace {

using foundation_detail::ValorDigito;

bool EhDigito(char c) { return c >= '0' && c <= '9'; }

// Raises the conversion error at the first character that is not a digit.
void ExigeDigitos(std::string_view Texto) {
    for (char c : Texto) ValorDigito(c);
}

// Weighted sum from the right. Modulo 10 weights alternate 2, 1 and add the
// digits of each product; modulo 11 weights run 2 to PesoMaximo and add the
// products.
int SomaPonderada(std::string_view Numero, bool modulo10, int PesoMaximo, bool ignoraNaoDigitos) {
    int soma = 0;
    int peso = 2;
    for (size_t i = Numero.size(); i-- > 0;) {
        char c = Numero[i];
        if (ignoraNaoDigitos && !EhDigito(c)) continue;
        int produto = ValorDigito(c) * peso;
        if (modulo10) {
            soma += produto / 10 + produto % 10;
            peso = 3 - peso;
        } else {
            soma += produto;
            peso = peso >= PesoMaximo ? 2 : peso + 1;
        }
    }
    return soma;
}

int DigitoModulo10(std::string_view Numero) {
    int r = SomaPonderada(Numero, true, 2, true) % 10;
    return r == 0 ? 0 : 10 - r;
}

}  // namespace

int CalculaDigitoModulo(std::string_view Numero, int Modulo) {
    if (Modulo == 10) return DigitoModulo10(Numero);
    if (Modulo != 11) return 0;
    int r = SomaPonderada(Numero, false, 9, true) % 11;
    return r <= 1 ? 0 : 11 - r;
}

std::string CalculaDigitoModulo11(std::string_view Numero, int PesoMaximo, bool RetornaResto) {
    int r = SomaPonderada(Numero, false, PesoMaximo, false) % 11;
    if (RetornaResto) return rtl::IntToStr(r);
    return rtl::IntToStr(r > 1 ? 11 - r : 0);
}

bool ValidaCodigoBarras(std::string_view CodigoBarras) {
    if (CodigoBarras.size() > 44) return false;
    ExigeDigitos(CodigoBarras);
    // Positions 1-4 and 6-44; those a shorter text lacks count as zero.
    std::string semDigito(CodigoBarras.substr(0, 4));
    if (CodigoBarras.size() > 5) semDigito += CodigoBarras.substr(5);
    semDigito.resize(43, '0');
    int r = SomaPonderada(semDigito, false, 9, false) % 11;
    int esperado = (r == 0 || r == 1 || r == 10) ? 1 : 11 - r;
    int informado = CodigoBarras.size() >= 5 ? CodigoBarras[4] - '0' : 0;
    return esperado == informado;
}

bool ValidaLinhaDigitavel(std::string_view Linha) {
    if (Linha.size() != 47) return false;
    ExigeDigitos(Linha);
    struct Campo {
        size_t inicio, tamanho, digito;  // 0-based
    };
    static constexpr Campo campos[] = {{0, 9, 9}, {10, 10, 20}, {21, 10, 31}};
    for (const Campo& c : campos)
        if (DigitoModulo10(Linha.substr(c.inicio, c.tamanho)) != Linha[c.digito] - '0') return false;
    return true;
}

std::string DigitoBradesco(int Resto) { return Resto == 0 ? "0" : Resto == 1 ? "P" : rtl::IntToStr(11 - Resto); }

std::string DigitoContaBradesco(std::string_view Numero) {
    if (rtl::Length(Numero) > 7) return {};
    ExigeDigitos(Numero);
    static constexpr int pesos[7] = {2, 7, 6, 5, 4, 3, 2};
    std::string conta = ZerosEsquerda(Numero, 7);
    int soma = 0;
    for (int i = 0; i < 7; ++i) soma += (conta[size_t(i)] - '0') * pesos[i];
    return DigitoBradesco(soma % 11);
}

}  // namespace U_Geral
