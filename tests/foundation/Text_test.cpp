// Text, number and date routines of the general unit and of U_KORVA, and the
// URL encoding.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "foundation/U_Geral.h"
#include "foundation/U_KORVA.h"
#include "rtl/DateTime.h"
#include "rtl/Exception.h"
#include "rtl/FormatSettings.h"
#include "rtl/Strings.h"

using namespace U_Geral;

namespace {

// A blank here means the space character alone. The second case keeps its leading tab and its line
// break and loses the one space after them, so a trim that also eats control characters cannot
// stand in for these routines.
TEST(TextoEspacos, OnlyBlanksAreTrimmed) {
    EXPECT_EQ(TiraEspacos("   texto  "), "texto");
    EXPECT_EQ(TiraEspacos("\t a b \r\n "), "\t a b \r\n");
    EXPECT_EQ(TiraEspacos("     "), "");
    EXPECT_EQ(TiraEspacos(""), "");
    EXPECT_EQ(TiraEspacosEsquerda("  a b  "), "a b  ");
    EXPECT_EQ(TiraEspacosDireita("  a b  "), "  a b");
}

struct Alinhamento {
    std::string (*rotina)(std::string_view, int);
    std::string texto;
    int tamanho;
    std::string esperado;
};

// The fill is the width minus the characters of the text as given, and it is then added to the
// trimmed text. For ' ab ' at 6 that is 6 - 4 = 2 blanks before 'ab', four characters in the end,
// not six. A fill of zero or less adds nothing, which is how 'casa' survives the widths 2 and -5.
TEST(TextoAlinhamento, FillComesFromUntrimmedLengthAndNeverCuts) {
    const Alinhamento casos[] = {
        {AlinhaDireita, "casa", 10, "      casa"},
        {AlinhaDireita, "casa", 2, "casa"},
        {AlinhaDireita, "casa", -5, "casa"},
        {AlinhaDireita, " ab ", 6, "  ab"},  // surrounding blanks: shorter than the width
        {AlinhaDireita, "ação", 6, "  ação"},  // characters, not bytes
        {AlinhaEsquerda, "ab", 5, "ab   "},
        {AlinhaEsquerda, "São Paulo", 12, "São Paulo   "},
        {AlinhaEsquerda, "ab ", 5, "ab  "},
        {ZerosEsquerda, "123", 6, "000123"},
        {ZerosEsquerda, "1234567", 3, "1234567"},
        {ZerosEsquerda, "", 3, "000"},
        {ZerosEsquerda, " 12", 5, "0012"},
    };
    for (const auto& c : casos) EXPECT_EQ(c.rotina(c.texto, c.tamanho), c.esperado) << c.texto << "/" << c.tamanho;
}

// Zero and negative counts give an empty text instead of an error, so a caller may pass a computed
// difference.
TEST(TextoReplica, RepeatsCharactersAndTexts) {
    EXPECT_EQ(ReplicaCaractere(U'ç', 3), "ççç");
    EXPECT_EQ(ReplicaCaractere('-', 0), "");
    EXPECT_EQ(ReplicaTexto("ab", 3), "ababab");
    EXPECT_EQ(ReplicaTexto("ab", -1), "");
    EXPECT_EQ(Espacos(4), "    ");
    EXPECT_EQ(Espacos(-2), "");
    EXPECT_EQ(SomenteNumeros("CPF: 111.444.777-35 ção"), "11144477735");
    EXPECT_EQ(SomenteNumeros(""), "");
}

// Folding is one character for one character: Æ becomes a single A, and the sixteen symbols of one
// row give sixteen blanks. The length check counts characters too, since 'Ação' has six bytes and
// 'Acao' four.
TEST(TextoCaracteres, FoldingToPlainCharacters) {
    const std::pair<std::string, std::string> casos[] = {
        {"", ""},
        {"Ação", "Acao"},
        {"Müller ü Ü", "Muller u U"},
        {"Åse Øst Æsir æ å ø", "Ase Ost Asir a a o"},
        {"d'água \"x\"", "d agua  x "},
        {"1º 2ª 3° ²³ µ", "1o 2a 3o 23 u"},
        {"¡¢¥¦§", "Icyao"},
        {"£¤©¬±¶¼½¾¿Þ÷þ\u201D\u2020\u2021", std::string(16, ' ')},
        {"ÀÁÂÃÄÅÆÇÈÉÊËÌÍÎÏÐÑÒÓÔÕÖØÙÚÛÜÝß", "AAAAAAACEEEEIIIIDNOOOOOOUUUUYb"},
        {"àáâãäåæçèéêëìíîïñòóôõöøùúûüýÿ", "aaaaaaaceeeeiiiinoooooouuuuyy"},
        {"ŒœŠŸŽžƒ", "RSSYZzf"},
        {"× ð š € ¨", "× ð š € ¨"},  // not in the table: kept
        {"ABC xyz 0-9 !#$%&()*+,./:;<=>?@[\\]^_`{|}~", "ABC xyz 0-9 !#$%&()*+,./:;<=>?@[\\]^_`{|}~"},
        // Layouts cut the folded text at its line breaks: they stay where they were.
        {"Linha \"1\"\r\nção\rÿ\n", "Linha  1 \r\ncao\ry\n"},
    };
    for (const auto& [texto, esperado] : casos) {
        EXPECT_EQ(TrocaCaracteresEspeciais(texto), esperado) << texto;
        EXPECT_EQ(rtl::Length(TrocaCaracteresEspeciais(texto)), rtl::Length(texto)) << texto;
    }
}

// This list is narrower than that of TrocaCaracteresEspeciais: Å, Æ, Ø, ý, ÿ, quotes and the
// ordinal sign pass unchanged here and are folded there, so the two routines are not
// interchangeable.
TEST(TextoCaracteres, RemoveAcentosKeepsLengthAndOtherLetters) {
    const std::pair<std::string, std::string> casos[] = {
        {"ÀÁÂÃÄ àáâãä ÇçÑñ", "AAAAA aaaaa CcNn"},
        {"ÈÉÊË ÌÍÎÏ ÒÓÔÕÖ ÙÚÛÜ", "EEEE IIII OOOOO UUUU"},
        {"èéêë ìíîï òóôõö ùúûü", "eeee iiii ooooo uuuu"},
        {"Å Æ Ø Ý ß ý ÿ ø \"'º", "Å Æ Ø Ý ß ý ÿ ø \"'º"},
        {"", ""},
    };
    for (const auto& [texto, esperado] : casos) {
        EXPECT_EQ(RemoveAcentos(texto), esperado);
        EXPECT_EQ(rtl::Length(RemoveAcentos(texto)), rtl::Length(texto));
    }
}

// Both ordinals become a full stop, where TrocaCaracteresEspeciais writes the letters o and a. The
// letter ü is in the list while ä and ï are not.
TEST(TextoCaracteres, ReplaceCaracteresFoldsOnlyItsListAndOrdinalsToAStop) {
    const std::pair<std::string, std::string> casos[] = {
        {"áçéíóúàèìòùâêîôûãõëü", "aceiouaeiouaeiouaoeu"},
        {"ÁÇÉÍÓÚÀÈÌÒÙÂÊÎÔÛÃÕËÜ", "ACEIOUAEIOUAEIOUAOEU"},
        {"Nº 12, 1ª via", "N. 12, 1. via"},
        // Letters outside the list stay as they are (ä, ï, ñ are not in it).
        {"ä ï ñ Ñ ÿ", "ä ï ñ Ñ ÿ"},
        {"", ""},
    };
    for (const auto& [texto, esperado] : casos) EXPECT_EQ(ReplaceCaracteres(texto), esperado) << texto;
}

// RemoveTrecho counts characters from 1: position 2 and length 3 take b, c and d out of 'abcdef'.
// A length past the end stops at the end; a position of 0 or past the end, or a negative length,
// leaves the text as it was.
TEST(TextoEdicao, TrocaCaractereAndRemoveTrecho) {
    EXPECT_EQ(TrocaCaractere("1.234.567", '.', ','), "1,234,567");
    EXPECT_EQ(TrocaCaractere("maçã", U'ç', U'c'), "macã");
    EXPECT_EQ(TrocaCaractere("", 'a', 'b'), "");
    EXPECT_EQ(RemoveTrecho("abcdef", 2, 3), "aef");
    EXPECT_EQ(RemoveTrecho("ação", 2, 2), "ao");
    EXPECT_EQ(RemoveTrecho("abc", 2, 100), "a");
    EXPECT_EQ(RemoveTrecho("abc", 10, 2), "abc");
    EXPECT_EQ(RemoveTrecho("abc", 0, 2), "abc");
    EXPECT_EQ(RemoveTrecho("abc", 1, -1), "abc");
}

// Digits are kept, leading zeros dropped and the rest padded on the left to 14, or to 11 for a
// CPF. Nothing is cut, so sixteen significant digits stay sixteen. The 300 nines rule out a
// passage through an integer or floating type.
TEST(TextoDocumentos, CNPJ14DigitosECPF11Digitos) {
    const std::pair<std::string, std::string> casos[] = {
        {"", "00000000000000"},
        {"sem dígitos", "00000000000000"},
        {"11.222.333/0001-81", "11222333000181"},
        {"111.444.777-35", "00011144477735"},
        {"191", "00000000000191"},
        {"000000000000000191", "00000000000191"},   // leading zeros of a longer text vanish
        {"1234567890123456", "1234567890123456"},   // more than 14 digits: longer
        {std::string(300, '9'), std::string(300, '9')},
    };
    for (const auto& [texto, esperado] : casos) EXPECT_EQ(CNPJ14Digitos(texto), esperado) << texto;
    const std::pair<std::string, std::string> cpfs[] = {
        {"012.345.678-90", "01234567890"},
        {"1234567890", "01234567890"},
        {"00012345678909", "12345678909"},  // a CPF kept in 14 digits
    };
    for (const auto& [texto, esperado] : cpfs) EXPECT_EQ(CPF11Digitos(texto), esperado) << texto;
}

// The argument is also a result: the caller's variable is overwritten with the formatted text. A
// second call works because the punctuation is dropped again before the digits are padded.
TEST(TextoDocumentos, FormataCNPJeCPFWriteBack) {
    std::string cnpj = "11222333000181";
    EXPECT_EQ(U_KORVA::FormataCNPJ(cnpj), "11.222.333/0001-81");
    EXPECT_EQ(cnpj, "11.222.333/0001-81");
    EXPECT_EQ(U_KORVA::FormataCNPJ(cnpj), "11.222.333/0001-81");  // formatting twice changes nothing
    std::string bb = "191";
    EXPECT_EQ(U_KORVA::FormataCNPJ(bb), "00.000.000/0001-91");
    std::string cpf = "11144477735";
    EXPECT_EQ(U_KORVA::FormataCPF(cpf), "111.444.777-35");
    EXPECT_EQ(cpf, "111.444.777-35");
    std::string curto = "4725";
    EXPECT_EQ(U_KORVA::FormataCPF(curto), "000.000.047-25");

    // Without a digit both formatters raise, although CNPJ14Digitos turns such a text into zeros.
    // The variable must still hold what the caller passed after the refusal.
    for (std::string ruim : {std::string(), std::string("abc"), std::string("ção")}) {
        std::string copia = ruim;
        EXPECT_THROW(U_KORVA::FormataCNPJ(copia), rtl::EConvertError) << ruim;
        EXPECT_EQ(copia, ruim);
        EXPECT_THROW(U_KORVA::FormataCPF(copia), rtl::EConvertError) << ruim;
    }
}

// The second argument is the answer for a text that does not convert, here an empty one, a word
// and a number with two commas.
TEST(TextoNumeros, TextoParaValorUnderTheCommaConvention) {
    EXPECT_DOUBLE_EQ(TextoParaValor("1.234,56", 0), 1234.56);
    EXPECT_DOUBLE_EQ(TextoParaValor("-0,5", 0), -0.5);
    EXPECT_DOUBLE_EQ(TextoParaValor("1.000.000", 0), 1000000);
    EXPECT_DOUBLE_EQ(TextoParaValor("", -1), -1);
    EXPECT_DOUBLE_EQ(TextoParaValor("abc", 7.5), 7.5);
    EXPECT_DOUBLE_EQ(TextoParaValor("1,2,3", 9), 9);

    // FormatSettings is shared by the whole program, so it is saved and put back for the
    // conversions that expect the comma. EXPECT goes on after a failure, unlike ASSERT, so the
    // line that restores it is still reached.
    rtl::TFormatSettings salvo = rtl::FormatSettings;
    rtl::FormatSettings.DecimalSeparator = '.';
    EXPECT_DOUBLE_EQ(TextoParaValor("1.5", 3), 3);
    EXPECT_DOUBLE_EQ(TextoParaValor("1,5", 3), 3);
    rtl::FormatSettings = salvo;
}

// At a tie the last kept digit ends up even: 2.5 gives 2 and 3.5 gives 4, 0.285 gives 0.28 and
// 1.015 gives 1.02.
TEST(TextoNumeros, ArredondaTiesToEven) {
    struct Caso {
        double valor;
        uint8_t decimais;
        double esperado;
    };
    const Caso casos[] = {
        {0.125, 2, 0.12}, {0.375, 2, 0.38}, {2.5, 0, 2}, {3.5, 0, 4}, {-0.125, 2, -0.12},
        {1.23456, 3, 1.235}, {10, 2, 10}, {0, 4, 0},
        // Ties as written, not as their binary neighbours (1.015 is stored as 1.01499...).
        {1.015, 2, 1.02}, {2.675, 2, 2.68}, {0.285, 2, 0.28}, {1.0049999, 2, 1.0},
    };
    for (const auto& c : casos) EXPECT_DOUBLE_EQ(Arredonda(c.valor, c.decimais), c.esperado) << c.valor;
    // Values too large to carry decimals at that scale stand as they are.
    EXPECT_DOUBLE_EQ(Arredonda(1e300, 10), 1e300);
    EXPECT_DOUBLE_EQ(Arredonda(123.456, 255), 123.456);
    EXPECT_TRUE(std::isnan(Arredonda(std::numeric_limits<double>::quiet_NaN(), 2)));
}

// Each side rounded at the scale first, in exact decimal; the tie goes as asked.
TEST(TextoNumeros, ComparaArredondadosAtTheScaleWithItsTie) {
    // The value 0.9005 at three decimals separates the two modes: away from zero it becomes 0.901
    // and exceeds 0.9, to even it becomes 0.900 and equals it. A NaN on one side counts as equal.
    constexpr TDesempate par = TDesempate::Par, zero = TDesempate::AfastaDoZero;
    struct Caso {
        double a, b;
        uint8_t decimais;
        TDesempate desempate;
        int esperado;
    };
    const Caso casos[] = {
        {0.6 + 0.3, 0.9, 3, zero, 0},  // 0.8999999999999999 in binary
        {0.7 + 0.1, 0.8, 3, zero, 0},
        {0.9005, 0.9, 3, zero, 1},   {0.9005, 0.9, 3, par, 0},
        {0.9015, 0.902, 3, par, 0},  {0.901, 0.9, 3, zero, 1},
        {-0.0005, 0, 3, zero, -1},   {0.125, 0.12, 2, par, 0},
        {0.125, 0.12, 2, zero, 1},   {1000.2 + 2000.4, 3000.6, 2, par, 0},
        {std::numeric_limits<double>::quiet_NaN(), 1, 3, zero, 0},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(ComparaArredondados(c.a, c.b, c.decimais, c.desempate), c.esperado) << c.a << " ? " << c.b;
        // Swapping the operands must turn the sign and nothing else, or the two orders could
        // disagree at a tie.
        EXPECT_EQ(ComparaArredondados(c.b, c.a, c.decimais, c.desempate), -c.esperado) << c.b << " ? " << c.a;
    }
    EXPECT_EQ(ComparaCentavos(0.125, 0.12), 0);
}

// The largest remainder: each share its exact part cut to the decimals,
// the units left to the shares cut most (the first of equals); a negative
// total alike towards zero; without weights the last takes all.
TEST(TextoNumeros, RateiaPorMaioresRestosAddsUpWithinAUnitOfEachShare) {
    // For 1.67 over 3.333, 3.333 and 3.334 the exact shares are 0.556611, 0.556611 and 0.556778.
    // Cut to cents they add up to 1.65; one spare cent goes to the third share, which lost most,
    // the other to the first of the equal two.
    struct Caso {
        const char* total;
        std::vector<const char*> pesos;
        int casas;
        std::vector<const char*> partes;
    };
    const Caso casos[] = {
        {"3002.17", {"16.674", "20.613", "19.337", "22.841", "17.645", "23.459"}, 2,
         {"415.18", "513.27", "481.49", "568.74", "439.36", "584.13"}},
        {"1.67", {"3.333", "3.333", "3.334"}, 2, {"0.56", "0.55", "0.56"}},
        {"0.02", {"1", "1", "1"}, 2, {"0.01", "0.01", "0"}},
        {"-1.67", {"3.333", "3.333", "3.334"}, 2, {"-0.56", "-0.55", "-0.56"}},
        {"0.5551", {"1", "2"}, 4, {"0.185", "0.3701"}},
        {"10", {"0", "0"}, 2, {"0", "10"}},
    };
    auto numero = [](const char* t) { return *oraemu::Decimal::Parse(t); };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.total);
        std::vector<oraemu::Decimal> pesos, esperado;
        for (const char* p : c.pesos) pesos.push_back(numero(p));
        for (const char* p : c.partes) esperado.push_back(numero(p));
        EXPECT_EQ(U_Geral::RateiaPorMaioresRestos(numero(c.total), pesos, c.casas), esperado);
    }
    EXPECT_TRUE(U_Geral::RateiaPorMaioresRestos(numero("1"), {}, 2).empty());
}

// The results match adding one half and cutting the fraction: -2.7 + 0.5 = -2.2 gives -2, not the
// nearer -3. A NaN, or a value beyond 64 bits such as 1e20, raises.
TEST(TextoNumeros, ArredondaInteiroHalfUpTowardsZeroForNegatives) {
    const std::pair<double, int64_t> casos[] = {
        {2.5, 3}, {2.4999, 2}, {-2.5, -2}, {-2.7, -2}, {0, 0}, {0.5, 1}, {7.99995, 8}, {1234567.5, 1234568},
    };
    for (const auto& [valor, esperado] : casos) EXPECT_EQ(U_KORVA::ArredondaInteiro(valor), esperado) << valor;
    EXPECT_THROW(U_KORVA::ArredondaInteiro(1e20), rtl::EConvertError);
    EXPECT_THROW(U_KORVA::ArredondaInteiro(std::numeric_limits<double>::quiet_NaN()), rtl::EConvertError);
}

// Months outside 1 to 12 give an empty name. PrimeiroDiaMes clears the time of day as well, so 17
// March 10:30 becomes midnight of the 1st.
TEST(TextoDatas, MonthNamesAndDateParts) {
    EXPECT_EQ(MesExtenso(1), "Janeiro");
    EXPECT_EQ(MesExtenso(3), "Março");
    EXPECT_EQ(U_KORVA::NomeMes(12), "Dezembro");
    for (uint8_t fora : {uint8_t(0), uint8_t(13), uint8_t(255)}) {
        EXPECT_EQ(MesExtenso(fora), "");
        EXPECT_EQ(U_KORVA::NomeMes(fora), "");
    }

    TDataHoraDecodificada partes;
    DecodificaDataHora(partes, rtl::EncodeDateTime(2024, 2, 29, 13, 45, 30, 250));
    EXPECT_EQ(partes.Ano, 2024);
    EXPECT_EQ(partes.Mes, 2);
    EXPECT_EQ(partes.Dia, 29);
    EXPECT_EQ(partes.Hora, 13);
    EXPECT_EQ(partes.Minuto, 45);
    EXPECT_EQ(partes.Segundo, 30);
    EXPECT_EQ(partes.Milissegundo, 250);

    EXPECT_DOUBLE_EQ(PrimeiroDiaMes(rtl::EncodeDateTime(2024, 3, 17, 10, 30, 0, 0)), rtl::EncodeDate(2024, 3, 1));
    EXPECT_DOUBLE_EQ(PrimeiroDiaMes(rtl::EncodeDate(2023, 12, 1)), rtl::EncodeDate(2023, 12, 1));
}

// Lines are trimmed, tabs included, and joined by one blank. An empty line between two others
// still brings its own separator, hence the two blanks between a and b.
TEST(TextoLinhas, JuntaLinhas) {
    const std::pair<std::string, std::string> casos[] = {
        {"", ""},
        {"  só uma  ", "só uma"},
        {"  linha 1 \r\n\tlinha 2\nlinha 3  \r\n", "linha 1 linha 2 linha 3"},
        {"a\r\n\r\nb", "a  b"},
        {"a\rb", "a b"},
        {"\r\n\r\n", ""},
    };
    for (const auto& [texto, esperado] : casos) EXPECT_EQ(U_KORVA::JuntaLinhas(texto), esperado);
}

// Line breaks are removed before the cut, so the 34 and the 5 around one become the part 345. The
// second argument is a set of separator characters, not one separator text. A trailing separator
// adds an empty part, while an empty text has no parts at all.
TEST(TextoLinhas, SeparaTextoJoinsBrokenPartsAndKeepsEmptyOnes) {
    using V = std::vector<std::string>;
    EXPECT_EQ(U_KORVA::SeparaTexto("a|b|c", "|"), (V{"a", "b", "c"}));
    EXPECT_EQ(U_KORVA::SeparaTexto("12|34\r\n5|6", "|"), (V{"12", "345", "6"}));
    EXPECT_EQ(U_KORVA::SeparaTexto("a\rb\nc|d", "|"), (V{"abc", "d"}));
    EXPECT_EQ(U_KORVA::SeparaTexto("a||b|", "|"), (V{"a", "", "b", ""}));
    EXPECT_EQ(U_KORVA::SeparaTexto("a;b,c", ";,"), (V{"a", "b", "c"}));
    EXPECT_EQ(U_KORVA::SeparaTexto("maçã§pêra", "§"), (V{"maçã", "pêra"}));
    EXPECT_EQ(U_KORVA::SeparaTexto("abc", ""), (V{"abc"}));
    EXPECT_TRUE(U_KORVA::SeparaTexto("", "|").empty());
    EXPECT_TRUE(U_KORVA::SeparaTexto("\r\n", "|").empty());
}

// In the cheque line the digits remain, 8 + 10 + 1 of them here. In file names a character that
// Windows reserves becomes one hyphen.
TEST(TextoLimpeza, CMC7AndFileNames) {
    EXPECT_EQ(U_KORVA::LimpaCMC7("<00123456<0180001234>ç1:Ç?!"), "0012345601800012341");
    EXPECT_EQ(U_KORVA::LimpaCMC7(""), "");
    EXPECT_EQ(U_KORVA::LimpaNomeArquivo("a\"b*c/d:e<f>g?h\\i|j"), "a-b-c-d-e-f-g-h-i-j");
    EXPECT_EQ(U_KORVA::LimpaNomeArquivo("Nota Fiscal nº 123 - São Paulo.pdf"), "Nota Fiscal nº 123 - São Paulo.pdf");
}

// A blank is written as +, so a real + has to become %2B or a reader would take it for a blank.
// The last text is built with its length because a plain literal would end at the zero byte.
TEST(CodificaURL, EncodesQueryValues) {
    const std::pair<std::string, std::string> casos[] = {
        {"", ""},
        {"a b&c", "a+b%26c"},
        {"~", "%7E"},
        {"%", "%25"},
        {"\n", "%0A"},
        {"\r\n", "%0D%0A"},
        {"!$'()*-.@_", "!$'()*-.@_"},
        {"AZaz09", "AZaz09"},
        {"+=#/?&:,;\"", "%2B%3D%23%2F%3F%26%3A%2C%3B%22"},
        {"ç", "%C3%A7"},
        {"Açúcar & Café/1", "A%C3%A7%C3%BAcar+%26+Caf%C3%A9%2F1"},
        {"chavenota=35240333000167000101550010000123451234567899",
         "chavenota%3D35240333000167000101550010000123451234567899"},
        {"€", "%E2%82%AC"},
        {"\xF0\x9F\x98\x80", "%F0%9F%98%80"},  // outside the basic plane: its UTF-8 bytes
        {std::string("a\0b", 3), "a%00b"},
    };
    for (const auto& [texto, esperado] : casos) EXPECT_EQ(U_KORVA::CodificaURL(texto), esperado) << texto;
}

}  // namespace
