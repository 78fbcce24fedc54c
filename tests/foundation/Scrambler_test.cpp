// The reversible text scrambler.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <string>

#include "foundation/U_KORVA.h"
#include "rtl/Exception.h"
#include "rtl/Strings.h"

using U_KORVA::CriptografaTexto;

namespace {

std::string Embaralha(const std::string& texto, const std::string& chave = "") {
    return CriptografaTexto("E", texto, chave);
}
std::string Desembaralha(const std::string& texto, const std::string& chave = "") {
    return CriptografaTexto("D", texto, chave);
}

std::string TodosOsCodigos() {
    std::string texto;
    for (char32_t c = 1; c <= 254; ++c) texto += rtl::CharToUtf8(c);
    return texto;
}

TEST(Criptografia, RoundTripsWithTwoUpperHexDigitsPerCharacter) {
    const std::string casos[] = {
        "a",
        "Boleto|00190000090281234567289000000177110000000012345|R$ 1.234,56",
        "ação, maçã e pão; «citação» ±5 µ",
        TodosOsCodigos(),
        std::string(5000, 'x') + "þ",
    };
    for (const std::string& texto : casos) {
        for (int vez = 0; vez < 20; ++vez) {  // the start value differs on every call
            const std::string embaralhado = Embaralha(texto);
            EXPECT_EQ(embaralhado.size(), size_t(2 * rtl::Length(texto) + 2));
            EXPECT_TRUE(std::all_of(embaralhado.begin(), embaralhado.end(),
                                    [](char c) { return std::isdigit((unsigned char)c) || (c >= 'A' && c <= 'F'); }));
            ASSERT_EQ(Desembaralha(embaralhado), texto);
        }
    }
}

TEST(Criptografia, SameTextScramblesDifferently) {
    std::set<std::string> formas;
    for (int i = 0; i < 20; ++i) formas.insert(Embaralha("12345"));
    EXPECT_GT(formas.size(), 1u);
}

TEST(Criptografia, EmptyTextComesBackEmpty) {
    const std::string embaralhado = Embaralha("");
    EXPECT_EQ(embaralhado.size(), 2u);
    EXPECT_EQ(Desembaralha(embaralhado), "");
}

TEST(Criptografia, CallerKeyIsPartOfTheKey) {
    const std::string embaralhado = Embaralha("conta 12345-6", "chave");
    EXPECT_EQ(Desembaralha(embaralhado, "chave"), "conta 12345-6");
    EXPECT_NE(Desembaralha(embaralhado, ""), "conta 12345-6");
}

const std::string kGuardado = "DC4ED970F02C2163B7BC43B33A778EC50A3C2C64B0ABBBDB3BF95BFC40F620719A96BDC3CCB387";

TEST(Criptografia, ValuesScrambledElsewhereReadBack) {
    // Scrambled by another installation with the shared key; lower-case
    // digits are read too.
    EXPECT_EQ(Desembaralha(kGuardado), "Banco 001|Agência 1234-5|Conta 67890-1");
    EXPECT_EQ(Desembaralha(rtl::LowerCase(kGuardado)), "Banco 001|Agência 1234-5|Conta 67890-1");
}

TEST(Criptografia, BadInput) {
    EXPECT_EQ(CriptografaTexto("e", "abc", ""), "");
    EXPECT_EQ(CriptografaTexto("d", "00", ""), "");
    EXPECT_EQ(CriptografaTexto("", "abc", ""), "");
    EXPECT_EQ(CriptografaTexto("ED", "abc", ""), "");
    for (const char* ruim : {"", "0", "ABC", "ZZ12", "12G4", "12 4", "1234ç"})
        EXPECT_THROW(Desembaralha(ruim), rtl::EConvertError) << ruim;
    // Codes outside 1 to 254 would not come back as they went in.
    for (const std::string& ruim : {std::string("a\0b", 3), std::string("preço €"), std::string("\xF0\x9F\x98\x80")})
        EXPECT_THROW(Embaralha(ruim), rtl::EConvertError);
}

TEST(Criptografia, KeySetting) {
    std::string& chave = U_KORVA::ChaveCriptografia();
    EXPECT_EQ(rtl::Length(chave), 47);
    const std::string salvo = chave;
    const std::string embaralhado = Embaralha("valor");
    chave = "outra chave de outra instalação";
    EXPECT_NE(Desembaralha(embaralhado), "valor");
    EXPECT_EQ(Desembaralha(Embaralha("valor")), "valor");
    chave = salvo;
    EXPECT_EQ(Desembaralha(embaralhado), "valor");
}

}  // namespace
