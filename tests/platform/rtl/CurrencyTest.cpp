// Expected values: the exact binary value of each double times 10 000
// (Python's Decimal(x) * 10000), rounded to the nearest with ties to even.
#include <gtest/gtest.h>

#include "rtl/Currency.h"
#include "rtl/Exception.h"

using rtl::Currency;

TEST(Currency, FromFloatRoundsToNearestTenThousandthTiesToEven) {
    struct Case {
        double v;
        int64_t raw;
    } cases[] = {
        {1.23456, 12346},                                            // 12345.6000000000010
        {0.00005, 1},                                                // 0.50000000000000002: just above the tie
        {1.00005, 10001},                                            // 10000.500000000001
        {0.03125, 312},                                              // exactly 312.5: to even
        {0.09375, 938},                                              // exactly 937.5: to even
        {-0.03125, -312}, {-1.23456, -12346}, {1234.565, 12345650},  // 12345650.00000000055
        {0.0, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(Currency(c.v).Raw(), c.raw) << c.v;
    EXPECT_EQ(Currency(150).Raw(), 1500000);
    EXPECT_EQ(Currency(-3).Raw(), -30000);
}

TEST(Currency, SumsAreExactWhereDoublesAreNot) {
    EXPECT_NE(0.1 + 0.2, 0.3);
    EXPECT_EQ(Currency(0.1) + Currency(0.2), Currency(0.3));
    Currency total;
    for (int i = 0; i < 1000; ++i) total += Currency(0.01);
    EXPECT_EQ(total, Currency(10));
    EXPECT_EQ(Currency(100) - Currency(2.5) - Currency(0) + Currency(1), Currency(98.5));
    EXPECT_EQ((-Currency(2.5)).Raw(), -25000);
}

TEST(Currency, ProductsAndQuotientsRoundTiesToEven) {
    struct Case {
        Currency a, b;
        int64_t product, quotient;
    } cases[] = {
        {Currency::FromRaw(1), Currency(0.5), 0, 2},   // 0.5 -> 0; 0.0002
        {Currency::FromRaw(3), Currency(0.5), 2, 6},   // 1.5 -> 2
        {Currency::FromRaw(5), Currency(0.5), 2, 10},  // 2.5 -> 2
        {Currency(1), Currency(3), 30000, 3333},      {Currency(2), Currency(3), 60000, 6667},
        {Currency(-2), Currency(3), -60000, -6667},   {Currency(1234.56), Currency(100), 1234560000, 123456},
    };
    for (const auto& c : cases) {
        EXPECT_EQ((c.a * c.b).Raw(), c.product) << c.a.Raw() << " * " << c.b.Raw();
        EXPECT_EQ((c.a / c.b).Raw(), c.quotient) << c.a.Raw() << " / " << c.b.Raw();
    }
    EXPECT_EQ((Currency(1234.56) * 100).Raw(), 1234560000);
    EXPECT_EQ((Currency(100) * 0.33333).Raw(), 333330);  // 333329.99999999998
    EXPECT_EQ((Currency(1) / 8).Raw(), 1250);
    EXPECT_EQ((Currency::FromRaw(1) / 2).Raw(), 0);
}

TEST(Currency, RoundTruncCompareAndText) {
    EXPECT_EQ(rtl::Round(Currency(2.5)), 2);
    EXPECT_EQ(rtl::Round(Currency(3.5)), 4);
    EXPECT_EQ(rtl::Round(Currency(-2.5)), -2);
    EXPECT_EQ(rtl::Round(Currency(2.5001)), 3);
    EXPECT_EQ(rtl::Trunc(Currency(-2.7)), -2);
    EXPECT_EQ(rtl::Trunc(Currency(2.9999)), 2);
    EXPECT_TRUE(Currency(0.0001) > 0);
    EXPECT_TRUE(Currency(-0.0001) < 0);
    EXPECT_TRUE(Currency(5) == 5);
    EXPECT_EQ(rtl::FormatCurr("#,##0.00", Currency(1234.565)), "1.234,57");
    EXPECT_EQ(rtl::FormatCurr("#,##0.00", Currency(98765432.1)), "98.765.432,10");
    EXPECT_EQ(rtl::CurrToStr(Currency(0.1234)), "0,1234");
    EXPECT_DOUBLE_EQ(Currency(12.34).ToDouble(), 12.34);
}

TEST(Currency, OverflowAndDivisionByZeroRaise) {
    EXPECT_THROW(Currency(1e16), rtl::EInvalidOp);
    EXPECT_THROW(Currency(1000000000000000000LL), rtl::EInvalidOp);
    EXPECT_THROW(Currency::FromRaw(INT64_MAX) + Currency::FromRaw(1), rtl::EInvalidOp);
    EXPECT_THROW(Currency(1) / Currency(0), rtl::EZeroDivide);
    EXPECT_THROW(Currency(1) / 0, rtl::EZeroDivide);
    EXPECT_NO_THROW(Currency(922337203685477.0));
}
