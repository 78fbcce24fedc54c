// The application started where the environment asks for pt_BR numbers
// (Environment.cpp): the C library's conversions still write and read '.'.
#include "QtFixture.h"

namespace {
class QtLocale : public QtUiTest {};
}  // namespace

TEST_F(QtLocale, TheApplicationLeavesTheCLibraryWithPointDecimals) {
    const qtfix::NumbersAtStart& n = qtfix::AtStart();
    if (!n.Comma) GTEST_SKIP() << "no comma-decimal locale to be had";
    EXPECT_EQ(n.Point, ".");
    EXPECT_EQ(n.Written, "1.50");
    EXPECT_EQ(n.Read, 2.5);
}
