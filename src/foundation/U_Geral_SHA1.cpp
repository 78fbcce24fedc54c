// SHA-1 (FIPS 180-1), its hexadecimal form and the module's 6-bit text
// encoding; together they give the technical-responsible hash of the fiscal
// documents.
#include <string.h>  // explicit_bzero

#include <string>

#include "foundation/U_Geral.h"
#include "rtl/CodePage.h"

namespace U_Geral {

namespace {

// The module's own order; whoever checks an encoded text must use the same.
constexpr char kAlfabeto64[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz+/";
static_assert(sizeof(kAlfabeto64) == 65);

constexpr uint32_t Rol(uint32_t x, int n) { return (x << n) | (x >> (32 - n)); }

void ProcessaBloco(uint32_t estado[5], const uint8_t bloco[64]) {
    uint32_t w[80];
    for (int t = 0; t < 16; ++t)
        w[t] = uint32_t(bloco[4 * t]) << 24 | uint32_t(bloco[4 * t + 1]) << 16 | uint32_t(bloco[4 * t + 2]) << 8 |
               uint32_t(bloco[4 * t + 3]);
    for (int t = 16; t < 80; ++t) w[t] = Rol(w[t - 3] ^ w[t - 8] ^ w[t - 14] ^ w[t - 16], 1);

    uint32_t a = estado[0], b = estado[1], c = estado[2], d = estado[3], e = estado[4];
    for (int t = 0; t < 80; ++t) {
        uint32_t f, k;
        if (t < 20) {
            f = (b & c) | (~b & d);
            k = 0x5A827999;
        } else if (t < 40) {
            f = b ^ c ^ d;
            k = 0x6ED9EBA1;
        } else if (t < 60) {
            f = (b & c) | (b & d) | (c & d);
            k = 0x8F1BBCDC;
        } else {
            f = b ^ c ^ d;
            k = 0xCA62C1D6;
        }
        uint32_t temp = Rol(a, 5) + f + e + w[t] + k;
        e = d;
        d = c;
        c = Rol(b, 30);
        b = a;
        a = temp;
    }
    estado[0] += a;
    estado[1] += b;
    estado[2] += c;
    estado[3] += d;
    estado[4] += e;
    // The schedule holds message words: leave nothing of them behind.
    explicit_bzero(w, sizeof w);
}

}  // namespace

void SHA1Inicia(TSHA1Context& Contexto) {
    Contexto.Estado[0] = 0x67452301;
    Contexto.Estado[1] = 0xEFCDAB89;
    Contexto.Estado[2] = 0x98BADCFE;
    Contexto.Estado[3] = 0x10325476;
    Contexto.Estado[4] = 0xC3D2E1F0;
    Contexto.BitsBaixo = 0;
    Contexto.BitsAlto = 0;
    explicit_bzero(Contexto.Bloco, sizeof Contexto.Bloco);
    Contexto.BytesNoBloco = 0;
}

void SHA1Atualiza(TSHA1Context& Contexto, const uint8_t* Dados, std::size_t Tamanho) {
    for (std::size_t i = 0; i < Tamanho; ++i) {
        Contexto.Bloco[Contexto.BytesNoBloco++] = Dados[i];
        Contexto.BitsBaixo += 8;
        if (Contexto.BitsBaixo == 0) ++Contexto.BitsAlto;
        if (Contexto.BytesNoBloco == 64) {
            ProcessaBloco(Contexto.Estado, Contexto.Bloco);
            explicit_bzero(Contexto.Bloco, sizeof Contexto.Bloco);
            Contexto.BytesNoBloco = 0;
        }
    }
}

void SHA1Finaliza(TSHA1Context& Contexto, TSHA1Digest& Digest) {
    const uint32_t alto = Contexto.BitsAlto, baixo = Contexto.BitsBaixo;
    uint8_t contagem[8];
    for (int i = 0; i < 4; ++i) {
        contagem[i] = uint8_t(alto >> (24 - 8 * i));
        contagem[4 + i] = uint8_t(baixo >> (24 - 8 * i));
    }
    const uint8_t um = 0x80, zero = 0;
    SHA1Atualiza(Contexto, &um, 1);
    while (Contexto.BytesNoBloco != 56) SHA1Atualiza(Contexto, &zero, 1);
    SHA1Atualiza(Contexto, contagem, 8);
    for (int i = 0; i < 5; ++i)
        for (int j = 0; j < 4; ++j) Digest[size_t(4 * i + j)] = uint8_t(Contexto.Estado[i] >> (24 - 8 * j));
    explicit_bzero(&Contexto, sizeof Contexto);
}

void CalculaSHA1(std::string_view Texto, TSHA1Digest& Digest) {
    // One byte per character: the text's characters in the ANSI code page.
    const std::string bytes = rtl::ToAnsi(Texto);
    TSHA1Context contexto;
    SHA1Inicia(contexto);
    SHA1Atualiza(contexto, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    SHA1Finaliza(contexto, Digest);
}

std::string SHA1ParaHex(const TSHA1Digest& Digest) {
    static constexpr char hex[] = "0123456789abcdef";
    std::string r;
    r.reserve(40);
    for (uint8_t b : Digest) {
        r += hex[b >> 4];
        r += hex[b & 0x0F];
    }
    return r;
}

std::string CodificaTexto64(std::string_view Texto) {
    // Meant for 8-bit characters: the text in the ANSI code page.
    const std::string bytes = rtl::ToAnsi(Texto);
    std::string r;
    r.reserve((bytes.size() * 8 + 5) / 6);
    uint32_t acumulador = 0;
    int pendentes = 0;
    for (unsigned char c : bytes) {
        acumulador = (acumulador << 8) | c;
        pendentes += 8;
        while (pendentes >= 6) {
            pendentes -= 6;
            r += kAlfabeto64[(acumulador >> pendentes) & 0x3F];
        }
        acumulador &= (1u << pendentes) - 1;  // keep only the bits not yet written
    }
    if (pendentes > 0) r += kAlfabeto64[(acumulador << (6 - pendentes)) & 0x3F];
    return r;
}

}  // namespace U_Geral
