#include <gtest/gtest.h>

#include <cmath>

#include "rtl/Exception.h"
#include "rtl/Math.h"
#include "rtl/Strings.h"
#include "rtl/Variant.h"

using namespace rtl;

TEST(FormatFloat, Masks) {
    struct Case {
        const char* mask;
        double v;
        const char* want;
    } cases[] = {
        {"#,##0.00", 1234567.891, "1.234.567,89"},
        {"#,##0.00", 0, "0,00"},
        {"#,##0.00", -1234.5, "-1.234,50"},
        {"#,##0.00", 999.995, "1.000,00"},
        {"#,##0.00", 12, "12,00"},
        {"0.00", 1.005, "1,01"},
        {"0.00", 2.675, "2,68"},
        {"0.00", 0.125, "0,13"},
        {"0.00", -0.001, "0,00"},
        {"0.00", 1e20, "1E20"},
        {"000000", 42, "000042"},
        {"000000", 1234567, "1234567"},
        {"0", 2.5, "3"},
        {"0", -2.5, "-3"},
        {"#", 0, ""},
        {"#.##", 0.5, ",5"},
        {"0.##", 1, "1"},
        {"0.0#", 1.234, "1,23"},
        {"0.0#", 1.2, "1,2"},
        {"#,##0.00;(#,##0.00)", -1234.5, "(1.234,50)"},
        {"#,##0.00;(#,##0.00)", 1234.5, "1.234,50"},
        {"0.00;-0.00;zero", 0, "zero"},
        {"0.00;-0.00;zero", -0.001, "zero"},
        {"0.00;-0.00;zero", -3, "-3,00"},
        {"0.00;;zero", -3, "-3,00"},
        {"\"R$ \"#,##0.00", 1500, "R$ 1.500,00"},
        {"'Total: '0.0' kg'", 12.34, "Total: 12,3 kg"},
        {"\"a;b\"0", 5, "a;b5"},
        {"00-000", 12345, "12-345"},
        {"0.00E+00", 1234.5, "1,23E+03"},
        {"0.00E+00", 0.00012345, "1,23E-04"},
        {"0.00E-00", 1234.5, "1,23E03"},
        {"0.00E+00", 0, "0,00E+00"},
        {"#,##0", 1234567, "1.234.567"},
        {"0.000", 0.0005, "0,001"},
        {"", 1.5, "1,5"},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatFloat(c.mask, c.v), c.want) << c.mask << " " << c.v;
    const TFormatSettings inv = InvariantFormatSettings();
    EXPECT_EQ(FormatFloat("#,##0.00", 1234.5, inv), "1234.50");
    EXPECT_EQ(FormatFloat("0.00", 1234.5, inv), "1234.50");
    EXPECT_EQ(FormatCurr("#,##0.00", 0.125), "0,13");
    EXPECT_EQ(FormatFloat("0.00", NAN), "NAN");
}

TEST(FloatText, FloatToStrAndFriends) {
    struct Case {
        double v;
        const char* want;
    } cases[] = {
        {0, "0"},          {1.5, "1,5"},        {-1.5, "-1,5"},      {0.1 + 0.2, "0,3"},
        {1.0 / 3, "0,333333333333333"},         {123456789012345.0, "123456789012345"},
        {1e15, "1E15"},    {1.5e-7, "1,5E-7"},  {0.00001, "0,00001"}, {12.5, "12,5"},
        {-0.0, "0"},       {INFINITY, "INF"},
    };
    for (const auto& c : cases) EXPECT_EQ(FloatToStr(c.v), c.want) << c.v;
    EXPECT_EQ(FloatToStr(1.5, InvariantFormatSettings()), "1.5");
    EXPECT_EQ(CurrToStr(1234.56789), "1234,5679");
    EXPECT_EQ(CurrToStr(10), "10");
    EXPECT_EQ(FloatToStrF(1234.5, TFloatFormat::ffFixed, 15, 2), "1234,50");
    EXPECT_EQ(FloatToStrF(1234.5, TFloatFormat::ffNumber, 15, 2), "1.234,50");
    EXPECT_EQ(FloatToStrF(-1234.5, TFloatFormat::ffCurrency, 15, 2), "-R$ 1.234,50");
    EXPECT_EQ(FloatToStrF(1234.5, TFloatFormat::ffCurrency, 15, 2), "R$ 1.234,50");
    EXPECT_EQ(FloatToStrF(1234.5, TFloatFormat::ffExponent, 4, 2), "1,235E+03");
    EXPECT_EQ(FloatToStrF(-0.004, TFloatFormat::ffFixed, 15, 2), "0,00");
}

TEST(FloatText, ParsingUsesTheSettings) {
    EXPECT_DOUBLE_EQ(StrToFloat("12,5"), 12.5);
    EXPECT_DOUBLE_EQ(StrToFloat(" -1,5E3 "), -1500);
    EXPECT_DOUBLE_EQ(StrToFloat("12.5", InvariantFormatSettings()), 12.5);
    EXPECT_DOUBLE_EQ(StrToFloat(",5"), 0.5);
    EXPECT_DOUBLE_EQ(StrToCurr("1,23456"), 1.2346);
    EXPECT_DOUBLE_EQ(StrToFloatDef("abc", 7), 7);
    double d = 0;
    for (const char* bad : {"", "12.5", "1.234,5", "abc", "1e", "--1", "1,2,3", "1e999", ","})
        EXPECT_FALSE(TryStrToFloat(bad, d)) << bad;
    try {
        StrToFloat("x");
        FAIL();
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), "'x' não é um valor numérico válido");
    }
}

TEST(IntText, ParsingAndErrors) {
    EXPECT_EQ(StrToInt("42"), 42);
    EXPECT_EQ(StrToInt(" -42"), -42);
    EXPECT_EQ(StrToInt("+7"), 7);
    EXPECT_EQ(StrToInt("$FF"), 255);
    EXPECT_EQ(StrToInt("0x10"), 16);
    EXPECT_EQ(StrToInt("-2147483648"), INT32_MIN);
    EXPECT_EQ(StrToInt64("9223372036854775807"), INT64_MAX);
    EXPECT_EQ(StrToInt64("-9223372036854775808"), INT64_MIN);
    EXPECT_EQ(StrToIntDef("12a", -1), -1);
    EXPECT_EQ(StrToInt64Def("", 5), 5);
    int v = 0;
    for (const char* bad : {"", " ", "abc", "12 ", "2147483648", "1.0", "-", "$", "0x"})
        EXPECT_FALSE(TryStrToInt(bad, v)) << bad;
    try {
        StrToInt("abc");
        FAIL();
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), "'abc' não é um valor inteiro válido");
    }
    EXPECT_EQ(IntToStr(-12), "-12");
    EXPECT_EQ(IntToHex(255, 4), "00FF");
    EXPECT_EQ(IntToHex(-1, 2), "FFFFFFFFFFFFFFFF");
}

TEST(BoolText, Conversions) {
    EXPECT_TRUE(StrToBool("true"));
    EXPECT_FALSE(StrToBool("FALSE"));
    EXPECT_TRUE(StrToBool("-1"));
    EXPECT_FALSE(StrToBool("0"));
    EXPECT_THROW(StrToBool("sim"), EConvertError);
    EXPECT_TRUE(StrToBoolDef("sim", true));
    EXPECT_EQ(BoolToStr(true), "-1");
    EXPECT_EQ(BoolToStr(false, true), "False");
}

TEST(Format, Specifiers) {
    struct Case {
        const char* fmt;
        std::vector<Variant> args;
        const char* want;
    } cases[] = {
        {"%s-%s", {"a", "b"}, "a-b"},
        {"%d", {42}, "42"},
        {"%5d|%-5d|", {42, 42}, "   42|42   |"},
        {"%.4d", {-7}, "-0007"},
        {"%*d", {4, 7}, "   7"},
        {"%.2f", {1.005}, "1,01"},
        {"%5.2f", {3.14159}, " 3,14"},
        {"%f", {2}, "2,00"},
        {"%n", {1234567.891}, "1.234.567,89"},
        {"%m", {-1234.5}, "-R$ 1.234,50"},
        {"%x", {255}, "FF"},
        {"%.4x", {255}, "00FF"},
        {"%e", {1234.5}, "1,23450000000000E+003"},
        {"%.3e", {-0.000123}, "-1,23E-004"},
        {"%g", {0.5}, "0,5"},
        {"%g", {1e20}, "1E20"},
        {"%-10s|", {"ação"}, "ação      |"},
        {"%10s|", {"ação"}, "      ação|"},
        {"%.3s", {"abcdef"}, "abc"},
        {"%1:s %0:s %s", {"a", "b"}, "b a b"},
        {"100%%", {}, "100%"},
        {"%s", {Null}, ""},
        {"%s", {12}, "12"},
        {"%s", {1.5}, "1,5"},
        {"%u", {-1}, "4294967295"},
    };
    for (const auto& c : cases) EXPECT_EQ(Format(c.fmt, c.args), c.want) << c.fmt;
    EXPECT_EQ(Format("%.1f", {2.25}, InvariantFormatSettings()), "2.3");
}

TEST(Format, MismatchNamesTheFormat) {
    const struct {
        const char* fmt;
        std::vector<Variant> args;
    } bad[] = {{"%d", {"x"}}, {"%d", {1.5}}, {"%f", {"x"}}, {"%d %d", {1}}, {"%", {}}, {"%q", {1}}, {"%s", {}}};
    for (const auto& b : bad) EXPECT_THROW(Format(b.fmt, b.args), EConvertError) << b.fmt;
    try {
        Format("Valor %d", {"x"});
        FAIL();
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), "Format 'Valor %d' invalid or incompatible with argument");
    }
}

TEST(Rounding, DelphiCases) {
    struct Case {
        double v;
        int64_t want;
    } rounds[] = {{2.5, 2}, {3.5, 4}, {-2.5, -2}, {-3.5, -4}, {0.5, 0}, {1.5, 2}, {2.4999, 2}, {-0.5, 0}, {2.6, 3}};
    for (const auto& c : rounds) EXPECT_EQ(Round(c.v), c.want) << c.v;
    EXPECT_EQ(Trunc(-2.7), -2);
    EXPECT_EQ(Ceil(-2.5), -2);
    EXPECT_EQ(Floor(-2.5), -3);
    EXPECT_DOUBLE_EQ(Frac(-2.75), -0.75);
    EXPECT_DOUBLE_EQ(Int(-2.75), -2);
    EXPECT_THROW(Round(1e19), EInvalidOp);
    EXPECT_THROW(Trunc(NAN), EInvalidOp);

    struct RCase {
        double v;
        int digit;
        double want;
    } roundTo[] = {
        {2.5, 0, 2},        {3.5, 0, 4},      {1.25, -1, 1.2},  {1.35, -1, 1.4},   {0.125, -2, 0.12},
        {0.375, -2, 0.38},  {1.235, -2, 1.24}, {-1.25, -1, -1.2}, {1234567, 3, 1235000}, {1234.5678, -2, 1234.57},
        {2500, 3, 2000},
    };
    for (const auto& c : roundTo) EXPECT_DOUBLE_EQ(RoundTo(c.v, c.digit), c.want) << c.v << " " << c.digit;

    RCase simple[] = {
        {1.005, -2, 1.01}, {2.675, -2, 2.68}, {-2.675, -2, -2.68}, {0.125, -2, 0.13}, {1.004999, -2, 1.0},
        {1234.5, 0, 1235},  {1250, 2, 1300},  {-1250, 2, -1300},   {0.5, 0, 1},        {1.45, -1, 1.5},
    };
    for (const auto& c : simple) EXPECT_DOUBLE_EQ(SimpleRoundTo(c.v, c.digit), c.want) << c.v << " " << c.digit;
    EXPECT_DOUBLE_EQ(SimpleRoundTo(10.555), 10.56);

    EXPECT_TRUE(SameValue(0.1 + 0.2, 0.3));
    EXPECT_FALSE(SameValue(0.3, 0.3001));
    EXPECT_TRUE(SameValue(1.0, 1.05, 0.1));
    EXPECT_TRUE(IsZero(1e-13));
    EXPECT_FALSE(IsZero(1e-3));
}
