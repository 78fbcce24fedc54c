#include "misc/CheckDoc.h"

#include <vector>

namespace misc {

namespace {

// Digits of the number, or empty when it holds anything but digits and
// the usual punctuation.
std::vector<int> Digitos(std::string_view s) {
    std::vector<int> d;
    for (char c : s) {
        if (c >= '0' && c <= '9')
            d.push_back(c - '0');
        else if (c != '.' && c != '-' && c != '/' && c != ' ')
            return {};
    }
    return d;
}

bool TodosIguais(const std::vector<int>& d) {
    for (int x : d)
        if (x != d[0]) return false;
    return true;
}

// Modulo-11 check digit over d[0..n) with the given weights.
int DigitoMod11(const std::vector<int>& d, size_t n, const int* pesos) {
    int soma = 0;
    for (size_t i = 0; i < n; ++i) soma += d[i] * pesos[i];
    int r = soma % 11;
    return r < 2 ? 0 : 11 - r;
}

}  // namespace

bool CPFValido(std::string_view numero) {
    std::vector<int> d = Digitos(numero);
    if (d.size() != 11 || TodosIguais(d)) return false;
    static const int p1[] = {10, 9, 8, 7, 6, 5, 4, 3, 2};
    static const int p2[] = {11, 10, 9, 8, 7, 6, 5, 4, 3, 2};
    return DigitoMod11(d, 9, p1) == d[9] && DigitoMod11(d, 10, p2) == d[10];
}

bool CNPJValido(std::string_view numero) {
    std::vector<int> d = Digitos(numero);
    if (d.size() != 14 || TodosIguais(d)) return false;
    static const int p1[] = {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
    static const int p2[] = {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
    return DigitoMod11(d, 12, p1) == d[12] && DigitoMod11(d, 13, p2) == d[13];
}

void TCheckDocument::SetNumero(std::string numero) {
    numero_ = std::move(numero);
    valid_ = Check(numero_);
}

}  // namespace misc
