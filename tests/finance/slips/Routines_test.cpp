// The field and check-digit routines the bank rules share. Digits worked
// out by hand or with esperados.py.
#include <gtest/gtest.h>

#include <string>

#include "finance/slips/gbCob.h"
#include "rtl/DateTime.h"
#include "rtl/Exception.h"

using namespace gbCob;

TEST(FormatarCampo, WidthAlignmentFillFoldingAndBlanking) {
    struct Caso {
        std::string texto;
        int tamanho;
        bool esquerda;
        char fill;
        std::string esperado;
    };
    const Caso casos[] = {
        {"1", 3, false, '0', "001"},
        {"12345", 3, false, '0', "345"},
        {"12345", 3, true, '0', "123"},
        {"Açaí", 6, true, ' ', "ACAI  "},
        {"", 4, false, '0', "0000"},
        {"", 4, true, ' ', "    "},
        {"abc", 0, true, ' ', ""},
        {"abc", -2, false, '0', ""},
        {"  x  ", 3, false, '0', "00X"},
        {" ab ", 4, true, 'x', "ABXX"},  // a letter fills too, upper-cased
        {"1", 3, false, '*', "  1"},     // any other fill is a blank
        {"a?b", 3, true, ' ', "A B"},
        {"A\r\nB", 4, true, ' ', "A  B"},  // the line break of joined lines
        {"ÀÁÂÃÄÇÈÉÊËÌÍÎÏÑÒÓÔÕÖÙÚÛÜ", 25, true, ' ', "AAAAACEEEEIIIINOOOOOUUUU "},
        {"àçñü", 4, true, ' ', "ACNU"},
        {"ÅÆÐ×Ø", 5, false, '0', "     "},
        {"~'\"!@#$%^&*()_-+=|/\\{}[]:;,.<>`", 31, true, ' ', "~'\"!@#$%^&*()_-+=|/\\{}[]:;,.<>`"},
        {"São Paulo", 5, false, ' ', "PAULO"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(FormatarCampo(c.texto, c.tamanho, c.esquerda, c.fill), c.esperado) << c.texto << " " << c.tamanho;
}

TEST(FormatarMascara, DocumentAndPostalCodeMasks) {
    struct Caso {
        const char* mascara;
        const char* valor;
        const char* esperado;
    };
    const Caso casos[] = {
        {"!00\\.000\\.000\\/0000\\-00;0; ", "12345678000195", "12.345.678/0001-95"},
        {"!000\\.000\\.000\\-00;0; ", "12345678901", "123.456.789-01"},
        {"00000-000;0; ", "13101000", "13101-000"},
        {"00000-000;0; ", "131", "131  -   "},
        {"!000\\.000\\.000\\-00;0; ", "123", "123.   .   -  "},  // '!' leaves required positions in order
        // Optional positions: with '!' a shorter value leaves the missing ones in front.
        {"!###\\.###\\.###\\.###\\-##;0; ", "11144477735", "   .111.444.777-35"},
        {"!##\\.###\\.###\\/####\\-##;0; ", "2345678000195", " 2.345.678/0001-95"},
        {"#####\\-###;0; ", "13101000", "13101-000"},
        {"#####\\-###;0;_", "131", "131__-___"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(FormatarMascara(c.mascara, c.valor), c.esperado) << c.mascara << " " << c.valor;
}

TEST(RemoverZerosEsquerda, FromTheFirstSignOrSignificantDigit) {
    const std::pair<std::string, std::string> casos[] = {
        {"000123", "123"}, {"0", ""}, {"", ""}, {"abc", ""}, {"00-5", "-5"}, {"0a10", "10"}, {"0000123456", "123456"},
    };
    for (const auto& [texto, esperado] : casos) EXPECT_EQ(RemoverZerosEsquerda(texto), esperado) << texto;
}

TEST(DigitosVerificadores, ModulusRoutines) {
    struct Caso {
        std::string valor;
        std::string m10, m11, m11Resto, alternativo;
    };
    // Remainders by 11 with weights 2 to 9: 12345678 -> 2, 0 -> 0, 10 -> 3,
    // 5 -> 10, 6 -> 1, 123 -> 5.
    const Caso casos[] = {
        {"12345678", "2", "9", "2", "9"}, {"0", "0", "0", "0", "1"},  {"", "0", "0", "0", "1"},
        {"10", "9", "8", "3", "8"},       {"5", "9", "1", "10", "1"}, {"6", "7", "0", "1", "0"},
        {"123", "0", "6", "5", "6"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.valor);
        EXPECT_EQ(Modulo10(c.valor), c.m10);
        EXPECT_EQ(Modulo11(c.valor, 9, false), c.m11);
        EXPECT_EQ(Modulo11Base9(c.valor), c.m11);
        EXPECT_EQ(Modulo11(c.valor, 9, true), c.m11Resto);
        EXPECT_EQ(Modulo11Alternativo(c.valor, 9, false), c.alternativo);
        EXPECT_EQ(Modulo11Alternativo(c.valor, 9, true), c.m11Resto);
    }
    EXPECT_EQ(Modulo10("1234"), "4");
    EXPECT_EQ(Modulo10("0057123451091234567"), "1");
    EXPECT_EQ(Modulo11("001", 9, false), "9");
    EXPECT_EQ(Modulo11("237", 9, false), "2");
    EXPECT_EQ(Modulo11("5", 7, true), "10");
    // Weights wrap after the base: 2, 3, 2, 3 with base 3.
    EXPECT_EQ(Modulo11("1111", 3, true), "10");
    EXPECT_EQ(Modulo10Pesos1973("123456789012345678901"), "0");
    EXPECT_EQ(Modulo10Pesos1973("000000000000000000001"), "3");
    EXPECT_EQ(Modulo10Pesos1973("99"), "9");  // the first digit weighs 0
    EXPECT_EQ(Modulo10Pesos1973(""), "0");
}

TEST(DigitosVerificadores, NonDigitsRaiseTheConversionError) {
    for (const char* valor : {"12a", "1 2", "-1", "1.2", "é"}) {
        SCOPED_TRACE(valor);
        EXPECT_THROW(Modulo10(valor), rtl::EConvertError);
        EXPECT_THROW(Modulo11(valor, 9, false), rtl::EConvertError);
        EXPECT_THROW(Modulo11Base9(valor), rtl::EConvertError);
        EXPECT_THROW(Modulo11Alternativo(valor, 9, false), rtl::EConvertError);
        EXPECT_THROW(Modulo10Pesos1973(std::string("0") + valor), rtl::EConvertError);
    }
}

TEST(CalcularFatorVencimento, BothEpochsWholeDaysAndSign) {
    using rtl::EncodeDate;
    using rtl::EncodeDateTime;
    const std::pair<rtl::TDateTime, std::string> casos[] = {
        {EncodeDate(2000, 7, 3), "1000"},  {EncodeDate(2024, 12, 31), "9947"},
        {EncodeDate(2025, 2, 21), "9999"}, {EncodeDateTime(2025, 2, 21, 23, 59, 0, 0), "9999"},
        {EncodeDate(2025, 2, 22), "1000"}, {EncodeDateTime(2025, 2, 22, 18, 0, 0, 0), "1000"},
        {EncodeDate(2025, 3, 1), "1007"},  {EncodeDate(2049, 10, 13), "9999"},
        {EncodeDate(2049, 10, 14), "1000"}, {EncodeDate(1997, 10, 7), "0"},
        {EncodeDate(1997, 10, 6), "-1"},   {EncodeDate(1995, 1, 12), "-999"},
        {rtl::TDateTime(0), "0"},
    };
    for (const auto& [data, fator] : casos) EXPECT_EQ(CalcularFatorVencimento(data), fator) << rtl::DateToStr(data);
}
