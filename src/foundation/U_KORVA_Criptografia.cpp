// Reversible text scrambler: hides values from casual reading (a chained
// addition and exclusive-or with a repeating key; not a cipher).
#include <cstdlib>
#include <random>
#include <string>

#include "foundation/U_KORVA.h"
#include "foundation/detail/Conversao.h"
#include "rtl/Exception.h"
#include "rtl/Strings.h"

namespace U_KORVA {

namespace {

// Default of the key setting; scrambled values already stored were made with it.
constexpr const char* kChavePadrao = "Qv8#Lm2$Tz7!Rk4%Wp9&Hd3*Nf6+Bx1=Gs5?Jc0@Ye-Uo.I";

// Walks the key text cyclically, as both directions must.
class Chaveiro {
public:
    explicit Chaveiro(std::string_view chave) {
        // Codes kept to 8 bits so that every scrambled character stays two
        // hexadecimal digits whatever the key holds.
        for (char32_t c : rtl::ToU32(chave)) codigos_ += char32_t(c & 0xFF);
    }
    uint32_t Proximo() {
        if (codigos_.empty()) return 0;
        posicao_ = posicao_ >= codigos_.size() ? 1 : posicao_ + 1;
        return codigos_[posicao_ - 1];
    }

private:
    std::u32string codigos_;
    size_t posicao_ = 0;
};

int ValorHex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// The value of the hexadecimal pair at i; anything else is the conversion error.
uint32_t Par(std::string_view texto, size_t i) {
    int alto = ValorHex(texto[i]), baixo = ValorHex(texto[i + 1]);
    if (alto < 0 || baixo < 0) foundation_detail::ErroConversao("$" + std::string(texto.substr(i, 2)));
    return uint32_t(alto * 16 + baixo);
}

std::string Embaralha(std::string_view Texto, Chaveiro& chave) {
    std::random_device semente;
    std::mt19937 gerador(semente());
    uint32_t p = std::uniform_int_distribution<uint32_t>(0, 255)(gerador);
    std::string r = rtl::IntToHex(p, 2);
    for (char32_t c : rtl::ToU32(Texto)) {
        // The arithmetic is modulo 255: other codes would not come back as
        // they went in, so they are refused rather than stored wrong.
        if (c < 1 || c > 254)
            throw rtl::EConvertError("Caractere não suportado pela criptografia de texto: " + rtl::CharToUtf8(c));
        uint32_t v = ((p + uint32_t(c)) % 255) ^ chave.Proximo();
        r += rtl::IntToHex(v, 2);
        p = v;
    }
    return r;
}

std::string Desembaralha(std::string_view Texto, Chaveiro& chave) {
    if (Texto.size() < 2 || Texto.size() % 2 != 0) foundation_detail::ErroConversao(Texto);
    uint32_t p = Par(Texto, 0);
    // The start value alone is the scrambled form of an empty text.
    std::u32string r;
    for (size_t i = 2; i < Texto.size(); i += 2) {
        uint32_t v = Par(Texto, i);
        uint32_t d = v ^ chave.Proximo();
        r += char32_t(p < d ? d - p : d + 255 - p);
        p = v;
    }
    return rtl::FromU32(r);
}

}  // namespace

std::string& ChaveCriptografia() {
    static std::string chave = [] {
        const char* definida = std::getenv("FAT_CHAVE_CRIPTOGRAFIA");
        return std::string(definida && *definida ? definida : kChavePadrao);
    }();
    return chave;
}

std::string CriptografaTexto(std::string_view Modo, std::string_view Texto, std::string_view Chave) {
    if (Modo != "E" && Modo != "D") return {};
    Chaveiro chave(std::string(Chave) + ChaveCriptografia());
    return Modo == "E" ? Embaralha(Texto, chave) : Desembaralha(Texto, chave);
}

}  // namespace U_KORVA
