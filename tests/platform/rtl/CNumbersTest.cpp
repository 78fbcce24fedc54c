// The C-locale number texts: printf's and strtod's results in the "C"
// locale, byte for byte, and the same under a comma-decimal LC_NUMERIC.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "rtl/CNumbers.h"
#include "../../support/NumerosComVirgula.h"

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

const double kValues[] = {0.0,   -0.0,   1.5,      0.1,    -2.675,  123456.789, 1e21,  1e-7,
                          5e-324, 1.7976931348623157e308, kInf, -kInf, std::nan(""), 0.125, 999.995};

std::string Printf(const char* format, double v, int precision) {
    char buf[512];
    std::snprintf(buf, sizeof buf, format, precision, v);
    return buf;
}

// Each value in each form, as the helper writes it and as printf does.
struct Written {
    std::vector<std::string> Ours, Printfs;
};
Written WriteAll() {
    Written w;
    for (double v : kValues) {
        for (int p : {0, 2, 6, -1}) {
            w.Ours.push_back(rtl::CFixed(v, p));
            w.Printfs.push_back(Printf("%.*f", v, p));
        }
        for (int p : {1, 15, 17}) {
            w.Ours.push_back(rtl::CGeneral(v, p));
            w.Printfs.push_back(Printf("%.*g", v, p));
            w.Ours.push_back(rtl::CExponent(v, p));
            w.Printfs.push_back(Printf("%.*e", v, p));
        }
        char buf[512];
        std::snprintf(buf, sizeof buf, "%.*Lf", 3, static_cast<long double>(v));
        w.Ours.push_back(rtl::CFixed(static_cast<long double>(v), 3));
        w.Printfs.push_back(buf);
    }
    return w;
}

const char* const kTexts[] = {"1.5",   "  -2.5e3x", "+.5",    "5.",   "e5",      "",      "-",     "+-1",  "1,5",
                              "1e400", "-1e400",    "1e-400", "-1e-400", "0.000e999", "1000e306", "0.01e-321",
                              "inf",   "-Infinity", "nan",    "12 ",  "\t\n7",   "1e",    "1e+",   ".",    "-.e1"};

struct ReadBack {
    double Value;
    size_t Used;
};
bool Same(double a, double b) { return (std::isnan(a) && std::isnan(b)) || (a == b && std::signbit(a) == std::signbit(b)); }

}  // namespace

TEST(CNumbers, WriteAsPrintfInTheCLocaleWhateverLcNumericSays) {
    const Written c = WriteAll();
    ASSERT_EQ(c.Ours.size(), c.Printfs.size());
    for (size_t i = 0; i < c.Ours.size(); ++i) EXPECT_EQ(c.Ours[i], c.Printfs[i]) << i;
    EXPECT_EQ(rtl::CFixed(1e300, 2).size(), 304u);  // longer than a first guess of the buffer
    EXPECT_EQ(rtl::CFixed(1.0, 300), "1." + std::string(300, '0'));

    testsupport::TNumerosComVirgula virgula;
    if (!virgula.Ativo()) GTEST_SKIP() << virgula.Motivo();
    EXPECT_EQ(Printf("%.*f", 1.5, 1), "1,5");  // what the C library does now
    const Written pt = WriteAll();
    EXPECT_EQ(pt.Ours, c.Printfs);
}

TEST(CNumbers, ReadAsStrtodInTheCLocaleWhateverLcNumericSays) {
    std::vector<ReadBack> expected;
    for (const char* t : kTexts) {
        char* end = nullptr;
        const double v = std::strtod(t, &end);
        expected.push_back({v, size_t(end - t)});
        size_t used = 99;
        const double ours = rtl::CStrtod(t, &used);
        EXPECT_TRUE(Same(ours, v)) << '"' << t << "\": " << ours << " vs " << v;
        EXPECT_EQ(used, size_t(end - t)) << '"' << t << '"';
    }
    // Hexadecimal text is not read: "0x10" is the 0 before the x.
    size_t used = 0;
    EXPECT_EQ(rtl::CStrtod("0x10", &used), 0.0);
    EXPECT_EQ(used, 1u);

    testsupport::TNumerosComVirgula virgula;
    if (!virgula.Ativo()) GTEST_SKIP() << virgula.Motivo();
    for (size_t i = 0; i < std::size(kTexts); ++i) {
        size_t n = 99;
        EXPECT_TRUE(Same(rtl::CStrtod(kTexts[i], &n), expected[i].Value)) << '"' << kTexts[i] << '"';
        EXPECT_EQ(n, expected[i].Used) << '"' << kTexts[i] << '"';
    }
}

TEST(CNumbers, StodThrowsAsStdStod) {
    testsupport::TNumerosComVirgula virgula;
    if (!virgula.Ativo()) GTEST_SKIP() << virgula.Motivo();
    size_t idx = 0;
    EXPECT_EQ(rtl::CStod("2.5"), 2.5);
    EXPECT_EQ(rtl::CStod(" 7.25x", &idx), 7.25);
    EXPECT_EQ(idx, 5u);
    EXPECT_EQ(rtl::CStod("0000000000000000000042"), 42.0);
    for (const char* t : {"", "abc", "-", ".", "+-1"}) EXPECT_THROW(rtl::CStod(t), std::invalid_argument) << t;
    for (const char* t : {"1e400", "-1e400", "1e-400"}) EXPECT_THROW(rtl::CStod(t), std::out_of_range) << t;
}

TEST(CNumbers, TheNumericScopeGivesTheCLocaleToTheThreadAndTakesItBack) {
    testsupport::TNumerosComVirgula virgula;
    if (!virgula.Ativo()) GTEST_SKIP() << virgula.Motivo();
    {
        const rtl::CNumericScope escopo;
        EXPECT_EQ(Printf("%.*f", 1.5, 1), "1.5");
        EXPECT_EQ(std::strtod("2.5", nullptr), 2.5);
    }
    EXPECT_EQ(Printf("%.*f", 1.5, 1), "1,5");
}
