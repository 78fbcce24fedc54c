// The module's SHA-1 against OpenSSL's, its hexadecimal form and the 6-bit
// text encoding.
#include <gtest/gtest.h>
#include <openssl/sha.h>

#include <algorithm>
#include <cctype>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "foundation/U_Geral.h"
#include "rtl/CodePage.h"

using namespace U_Geral;

namespace {

std::string HexOpenSSL(std::string_view bytes) {
    unsigned char md[SHA_DIGEST_LENGTH];
    SHA1(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), md);
    TSHA1Digest d;
    std::copy(md, md + SHA_DIGEST_LENGTH, d.begin());
    return SHA1ParaHex(d);
}

std::string HexDoTexto(std::string_view texto) {
    TSHA1Digest d;
    CalculaSHA1(texto, d);
    return SHA1ParaHex(d);
}

TEST(SHA1, PublishedVectors) {
    EXPECT_EQ(HexDoTexto(""), "da39a3ee5e6b4b0d3255bfef95601890afd80709");
    EXPECT_EQ(HexDoTexto("abc"), "a9993e364706816aba3e25717850c26c9cd0d89d");
    EXPECT_EQ(HexDoTexto("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq"),
              "84983e441c3bd26ebaae4aa1f95129e5e54670f1");
    EXPECT_EQ(HexDoTexto(std::string(1000000, 'a')), "34aa973cd4c4daa4f61eeb2bdbad27316534016f");
}

TEST(SHA1, AgreesWithOpenSSLOnRandomTexts) {
    std::mt19937 gerador(20240315);
    std::vector<size_t> tamanhos = {0, 1, 55, 56, 57, 63, 64, 65, 119, 120, 127, 128, 129, 1000, 4097};
    for (int i = 0; i < 200; ++i) tamanhos.push_back(gerador() % 300);
    for (size_t n : tamanhos) {
        std::string texto;
        for (size_t j = 0; j < n; ++j) texto += char(0x20 + gerador() % 95);
        EXPECT_EQ(HexDoTexto(texto), HexOpenSSL(texto)) << n;
    }
}

TEST(SHA1, ContextAgreesWithOpenSSLOnRandomBytesInPieces) {
    std::mt19937 gerador(7);
    for (int i = 0; i < 100; ++i) {
        std::string bytes(gerador() % 2000, '\0');
        for (char& b : bytes) b = char(gerador() & 0xFF);
        TSHA1Context contexto;
        SHA1Inicia(contexto);
        for (size_t pos = 0; pos < bytes.size();) {
            size_t pedaco = std::min<size_t>(bytes.size() - pos, gerador() % 150);
            SHA1Atualiza(contexto, reinterpret_cast<const uint8_t*>(bytes.data() + pos), pedaco);
            pos += pedaco;
        }
        TSHA1Digest d;
        SHA1Finaliza(contexto, d);
        EXPECT_EQ(SHA1ParaHex(d), HexOpenSSL(bytes)) << bytes.size();
        // Nothing of the message stays in the context.
        const auto* cru = reinterpret_cast<const unsigned char*>(&contexto);
        EXPECT_TRUE(std::all_of(cru, cru + sizeof contexto, [](unsigned char b) { return b == 0; }));
    }
}

TEST(SHA1, AccentedTextIsHashedInTheAnsiCodePage) {
    EXPECT_EQ(HexDoTexto("ação"), "b56b17c43b9c70238c607ca12f781d7a8a86796a");  // bytes 61 E7 E3 6F
    for (const char* texto : {"São Paulo - Açougue Nº 1", "preço € 10", "Müller"})
        EXPECT_EQ(HexDoTexto(texto), HexOpenSSL(rtl::ToAnsi(texto))) << texto;
}

TEST(SHA1, HexIsFortyLowerCaseDigits) {
    TSHA1Digest d;
    for (size_t i = 0; i < d.size(); ++i) d[i] = uint8_t(i * 13 + 0x0F);
    EXPECT_EQ(SHA1ParaHex(d), "0f1c293643505d6a7784919eabb8c5d2dfecf906");
    d.fill(0xAB);
    std::string esperado;
    for (int i = 0; i < 20; ++i) esperado += "ab";
    EXPECT_EQ(SHA1ParaHex(d), esperado);
}

TEST(CodificaTexto64, LengthsAndKnownValues) {
    EXPECT_EQ(CodificaTexto64(""), "");
    EXPECT_EQ(CodificaTexto64("A"), "GG");    // 010000 01(0000)
    EXPECT_EQ(CodificaTexto64("AB"), "GK8");  // 010000 010100 0010(00)
    EXPECT_EQ(CodificaTexto64("abc"), "OM9Z");
    EXPECT_EQ(CodificaTexto64(std::string(1, '\0')), "00");
    for (size_t n : {1, 2, 3, 4, 5, 6, 40, 41, 100})
        EXPECT_EQ(CodificaTexto64(std::string(n, 'x')).size(), (8 * n + 5) / 6) << n;
    // 8-bit characters: one per character in the ANSI code page.
    EXPECT_EQ(CodificaTexto64("ç").size(), 2u);
}

TEST(CodificaTexto64, AlphabetIsDigitsLettersAndTwoSignsInItsOwnOrder) {
    std::mt19937 gerador(42);
    std::set<char> usados;
    std::string texto;
    for (int i = 0; i < 3000; ++i) texto += char(0x20 + gerador() % 95);
    for (char c : CodificaTexto64(texto)) usados.insert(c);
    ASSERT_EQ(usados.size(), 64u);
    EXPECT_EQ(std::count_if(usados.begin(), usados.end(), [](char c) { return std::isalnum((unsigned char)c); }),
              62);
    // Not the published Base64 order ("abc" would be "YWJj").
    EXPECT_NE(CodificaTexto64("abc"), "YWJj");
}

TEST(CodificaTexto64, TechnicalResponsibleHashChain) {
    TSHA1Digest d;
    CalculaSHA1("123456789012345635240333000167000101550010000123451234567899", d);
    const std::string hex = SHA1ParaHex(d);
    ASSERT_EQ(hex.size(), 40u);
    const std::string hash = CodificaTexto64(hex);
    EXPECT_EQ(hash.size(), 54u);
    EXPECT_EQ(CodificaTexto64(hex), hash);  // no state between calls
}

}  // namespace
