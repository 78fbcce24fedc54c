#include <gtest/gtest.h>

#include "rtl/CodePage.h"
#include "rtl/Strings.h"

using namespace rtl;

TEST(Strings, LengthAndCopyCountCharacters) {
    EXPECT_EQ(Length("Ação"), 4);
    EXPECT_EQ(Length(""), 0);
    EXPECT_EQ(Length("€uro"), 4);
    struct Case {
        const char* s;
        int index, count;
        const char* want;
    } cases[] = {
        {"Ação", 1, 2, "Aç"},   {"Ação", 2, 2, "çã"},  {"Ação", 0, 2, "Aç"},  {"Ação", -5, 1, "A"},
        {"Ação", 3, 100, "ão"}, {"Ação", 5, 1, ""},    {"Ação", 2, 0, ""},    {"Ação", 2, -1, ""},
        {"", 1, 1, ""},         {"abc", 3, 1, "c"},    {"São Paulo", 5, 5, "Paulo"},
    };
    for (const auto& c : cases) EXPECT_EQ(Copy(c.s, c.index, c.count), c.want) << c.s << " " << c.index;
    EXPECT_EQ(Copy("Ação", 3), "ão");
    EXPECT_EQ(CharAt("Ação", 2), "ç");
    EXPECT_EQ(CharAt("Ação", 5), "");
    EXPECT_EQ(LeftStr("Ação", 2), "Aç");
    EXPECT_EQ(RightStr("Ação", 2), "ão");
    EXPECT_EQ(RightStr("Ação", 9), "Ação");
    EXPECT_EQ(MidStr("Ação", 2, 2), "çã");
}

TEST(Strings, PosCountsCharacters) {
    EXPECT_EQ(Pos("ão", "Ação"), 3);
    EXPECT_EQ(Pos("x", "Ação"), 0);
    EXPECT_EQ(Pos("", "Ação"), 0);
    EXPECT_EQ(PosEx("a", "banana", 3), 4);
    EXPECT_EQ(PosEx("a", "banana", 0), 0);
    EXPECT_EQ(PosEx("a", "banana", 7), 0);
    EXPECT_EQ(PosEx("ç", "çaç", 2), 3);
    // A stray byte never matches inside a well-formed character.
    EXPECT_EQ(Pos("\xA7", "ç\xA7"), 2);
}

TEST(Strings, DeleteAndInsertClampLikeDelphi) {
    struct Case {
        const char* s;
        int index, count;
        const char* want;
    } cases[] = {
        {"Ação", 2, 2, "Ao"}, {"Ação", 0, 2, "Ação"}, {"Ação", 5, 1, "Ação"},
        {"Ação", 3, 99, "Aç"}, {"Ação", 1, 0, "Ação"},
    };
    for (const auto& c : cases) {
        std::string s = c.s;
        Delete(s, c.index, c.count);
        EXPECT_EQ(s, c.want) << c.s << " " << c.index;
    }
    std::string s = "Aço";
    Insert("ã", s, 3);
    EXPECT_EQ(s, "Ação");
    Insert(">", s, 0);
    EXPECT_EQ(s, ">Ação");
    Insert("<", s, 99);
    EXPECT_EQ(s, ">Ação<");
}

TEST(Strings, InvalidUtf8IsOneCharacterPerBadByte) {
    const std::string bad = "a\xC3" "b\xFF\xE2\x82";  // truncated and stray bytes
    EXPECT_EQ(Length(bad), 6);
    EXPECT_EQ(Copy(bad, 2, 1), "\xC3");
    EXPECT_EQ(ToU32(bad), (std::u32string{U'a', 0xFFFD, U'b', 0xFFFD, 0xFFFD, 0xFFFD}));
    EXPECT_EQ(Length("\xED\xA0\x80"), 3);  // an encoded surrogate is three bad bytes
    EXPECT_EQ(Length("\xC0\xAF"), 2);      // overlong
    EXPECT_EQ(AnsiUpperCase("\xFF" "ç"), "\xFF" "Ç");
    EXPECT_EQ(ReverseString("a\xFF" "ç"), "ç\xFF" "a");
    EXPECT_EQ(StringReplace("\xFF" "x\xFF", "x", "y", rfReplaceAll), "\xFF" "y\xFF");
}

TEST(Strings, TrimDropsControlsAndSpaces) {
    EXPECT_EQ(Trim(" \t\r\n ação \x01"), "ação");
    EXPECT_EQ(TrimLeft("  a "), "a ");
    EXPECT_EQ(TrimRight("  a "), "  a");
    EXPECT_EQ(Trim("   "), "");
}

TEST(Strings, CaseMapping) {
    EXPECT_EQ(UpperCase("ação"), "AçãO");
    EXPECT_EQ(LowerCase("AÇÃO"), "aÇÃo");
    const char* pairs[][2] = {
        {"áàâãéêíóôõúüç", "ÁÀÂÃÉÊÍÓÔÕÚÜÇ"},
        {"ñäëïöåæøýþ", "ÑÄËÏÖÅÆØÝÞ"},
        {"ÿ", "Ÿ"},
        {"ąćęłńśźżőű", "ĄĆĘŁŃŚŹŻŐŰ"},
        {"šžœ", "ŠŽŒ"},
    };
    for (const auto& p : pairs) {
        EXPECT_EQ(AnsiUpperCase(p[0]), p[1]);
        EXPECT_EQ(AnsiLowerCase(p[1]), p[0]);
    }
    EXPECT_EQ(AnsiUpperCase("ß×÷µ"), "ß×÷µ");
}

TEST(Strings, Comparisons) {
    EXPECT_EQ(CompareText("abc", "ABC"), 0);
    EXPECT_LT(CompareText("abc", "abd"), 0);
    // As the upper-cased bytes compare: a prefix first, '_' after the
    // letters, bytes above 127 after ASCII.
    EXPECT_LT(CompareText("ab", "ABC"), 0);
    EXPECT_GT(CompareText("b", "A"), 0);
    EXPECT_GT(CompareText("_", "a"), 0);
    EXPECT_GT(CompareText("é", "z"), 0);
    EXPECT_FALSE(SameText("NOTA", "NOTAS"));
    EXPECT_TRUE(SameText("Nota", "NOTA"));
    EXPECT_FALSE(SameText("ação", "AÇÃO"));  // ASCII only
    EXPECT_TRUE(AnsiSameText("ação", "AÇÃO"));
    EXPECT_FALSE(AnsiSameText("ação", "acao"));
    // Accents order after the plain letter, before the next one.
    EXPECT_LT(AnsiCompareText("acao", "ação"), 0);
    EXPECT_LT(AnsiCompareText("ação", "acb"), 0);
    EXPECT_LT(AnsiCompareText("Éden", "faca"), 0);
    EXPECT_LT(AnsiCompareStr("a", "A"), 0);
    EXPECT_NE(AnsiCompareStr("a", "A"), 0);
    EXPECT_TRUE(StartsText("AÇ", "ação"));
    EXPECT_TRUE(EndsText("ÇÃO", "ação"));
    EXPECT_FALSE(EndsText("xação", "ação"));
    EXPECT_TRUE(ContainsText("Nota Fiscal", "FISC"));
    EXPECT_FALSE(ContainsText("Nota", "x"));
}

TEST(Strings, StringReplaceFlags) {
    EXPECT_EQ(StringReplace("aXbxc", "x", "-", rfNone), "aXb-c");
    EXPECT_EQ(StringReplace("aXbxc", "x", "-", rfReplaceAll), "aXb-c");
    EXPECT_EQ(StringReplace("aXbxc", "x", "-", rfIgnoreCase), "a-bxc");
    EXPECT_EQ(StringReplace("aXbxc", "x", "-", rfReplaceAll | rfIgnoreCase), "a-b-c");
    EXPECT_EQ(StringReplace("AÇÃO ação", "ção", "ÇÃO", rfReplaceAll | rfIgnoreCase), "AÇÃO aÇÃO");
    EXPECT_EQ(StringReplace("aaa", "a", "aa", rfReplaceAll), "aaaaaa");
    EXPECT_EQ(StringReplace("abc", "", "x", rfReplaceAll), "abc");
}

// The replacement works on the bytes in one linear pass; it must find what
// a search over the characters finds (a bad byte is a character of its own,
// a match never starts or ends inside a character), on every flag.
TEST(Strings, StringReplaceMatchesWholeCharactersOnly) {
    const struct {
        const char *s, *old, *novo;
        unsigned flags;
        const char* want;
    } casos[] = {
        {"\xC3\xA9" "a", "\xC3", "x", rfReplaceAll, "\xC3\xA9" "a"},      // a lead byte of é is no match
        {"\xC3" "a\xC3\xA9", "\xC3", "x", rfReplaceAll, "xa\xC3\xA9"},    // a bad byte alone is
        {"\xA9\xC3\xA9", "\xA9", "x", rfReplaceAll, "x\xC3\xA9"},         // a stray continuation byte too
        {"aaaab", "aab", "-", rfReplaceAll, "aa-"},
        {"abababa", "aba", "X", rfReplaceAll, "XbX"},                     // no overlapping
        {"abababa", "aba", "X", rfNone, "Xbaba"},
        {"ÉÉé", "é", "e", rfReplaceAll | rfIgnoreCase, "eee"},
        {"xÉy\xFF", "éY\xFF", "!", rfReplaceAll | rfIgnoreCase, "x!"},
        {"€€€", "€€", "e", rfReplaceAll, "e€"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.s);
        EXPECT_EQ(StringReplace(c.s, c.old, c.novo, c.flags), c.want);
    }
    // A pattern that makes a plain search quadratic.
    const std::string longo(200000, 'a');
    EXPECT_EQ(StringReplace(longo + "b", std::string(1000, 'a') + "b", "-", rfReplaceAll), std::string(199000, 'a') + "-");
}

TEST(Strings, QuotingAndPadding) {
    EXPECT_EQ(QuotedStr("it's"), "'it''s'");
    EXPECT_EQ(QuotedStr(""), "''");
    EXPECT_EQ(AnsiQuotedStr("a\"b", '"'), "\"a\"\"b\"");
    EXPECT_EQ(AnsiDequotedStr("'it''s'", '\''), "it's");
    EXPECT_EQ(AnsiDequotedStr("plain", '\''), "plain");
    EXPECT_EQ(StringOfChar("ç", 3), "ççç");
    EXPECT_EQ(StringOfChar("x", -1), "");
    EXPECT_EQ(DupeString("ab", 2), "abab");
    EXPECT_EQ(PadLeft("ção", 5, "0"), "00ção");
    EXPECT_EQ(PadRight("ção", 5), "ção  ");
    EXPECT_EQ(PadRight("ação", 2), "ação");
    EXPECT_TRUE(IsDigits("0123"));
    EXPECT_FALSE(IsDigits(""));
    EXPECT_FALSE(IsDigits("12a"));
}

TEST(CodePage, Cp1252RoundTrip) {
    const std::string utf8 = "€‚ƒ„…†‡ˆ‰Š‹ŒŽ‘’“”•–—˜™š›œžŸ";
    const std::string ansi = ToAnsi(utf8);
    const std::string want =
        "\x80\x82\x83\x84\x85\x86\x87\x88\x89\x8A\x8B\x8C\x8E\x91\x92\x93\x94\x95\x96\x97\x98\x99\x9A\x9B\x9C\x9E"
        "\x9F";
    EXPECT_EQ(ansi, want);
    EXPECT_EQ(FromAnsi(ansi), utf8);
    const std::string latin = "Ação É ü ñ ÿ ° ª º";
    EXPECT_EQ(FromAnsi(ToAnsi(latin)), latin);
    EXPECT_EQ(ToAnsi("ç"), "\xE7");
    // Outside CP1252, and bad input, become '?'.
    EXPECT_EQ(ToAnsi("a中b"), "a?b");
    EXPECT_EQ(ToAnsi("a\xFF" "b"), "a?b");
    // Undefined bytes decode to U+FFFD; every byte maps to one character.
    EXPECT_EQ(FromAnsi("\x81\x8D\x8F\x90\x9D"), "\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD");
    std::string all;
    for (int b = 1; b < 256; ++b) all.push_back(char(b));
    EXPECT_EQ(Length(FromAnsi(all)), 255);
}

TEST(Strings, WrapTextBreaksAfterBlanksOutsideQuotes) {
    using L = std::vector<std::string>;
    struct Case {
        const char* texto;
        int largura;
        L linhas;
    } cases[] = {
        {"", 10, {}},
        {"curto", 10, {"curto"}},
        {"exatamente", 10, {"exatamente"}},
        // The blank stays at the end of its line; those after it go.
        {"um dois tres", 7, {"um ", "dois ", "tres"}},
        {"abc   def", 5, {"abc  ", "def"}},
        {"abcd   efgh", 5, {"abcd ", "efgh"}},
        {"a\tb c", 2, {"a\t", "b ", "c"}},
        // A word longer than the line is not cut.
        {"abcdefghij kl", 4, {"abcdefghij ", "kl"}},
        // Nothing breaks inside quotes; after an unpaired one nothing at all.
        {"x 'a b c' y z", 5, {"x ", "'a b c' ", "y z"}},
        {"x \"a b\" y", 4, {"x ", "\"a b\" ", "y"}},
        {"um 'dois tres quatro", 5, {"um 'dois tres quatro"}},
        {"um dois 'tres quatro", 4, {"um ", "dois ", "'tres quatro"}},
        {"it's a b c", 4, {"it's a b c"}},
        // Counted by characters, not bytes.
        {"ação ação ação", 9, {"ação ", "ação ação"}},
    };
    for (const auto& c : cases) EXPECT_EQ(WrapTextLines(c.texto, c.largura), c.linhas) << c.texto;
    EXPECT_EQ(WrapText("um dois tres", "\r\n", 7), "um \r\ndois \r\ntres");
    // 70 characters at 61: the first line ends after the last blank in it.
    const std::string setenta = "MERCADORIA DESTINADA A INDUSTRIALIZACAO CONFORME PEDIDO DO CLIENTE 123";
    ASSERT_EQ(setenta.size(), 70u);
    EXPECT_EQ(WrapTextLines(setenta, 61), (L{"MERCADORIA DESTINADA A INDUSTRIALIZACAO CONFORME PEDIDO DO ", "CLIENTE 123"}));
}
