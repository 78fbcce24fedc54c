// Filter texts that once escaped as foreign exceptions or could overflow the
// stack (found by the fuzz harness of the filter): each filters, or gives the
// filter's own error.
#include <gtest/gtest.h>

#include "DbFixture.h"

namespace {

std::string Repeat(const std::string& s, int n) {
    std::string r;
    for (int i = 0; i < n; ++i) r += s;
    return r;
}

TEST_F(DbTest, FilterNumbersAndNestingWithinLimits) {
    auto q = Query("select * from CLIENTE order by CODIGO");
    q->Open();
    struct Case {
        std::string filter;
        int count;  // -1: refused with the filter's error
    };
    const Case cases[] = {
        {"CODIGO < 99999999999999999999", 4},
        {"CODIGO = 99999999999999999999", 0},
        {"CODIGO IN (1, 123456789012345678901234567890)", 1},
        {"LIMITE > 1.2.3", -1},
        {"CODIGO = " + Repeat("9", 400), -1},
        {Repeat("NOT ", 50000) + "CODIGO = 1", -1},
        {Repeat("(", 5000) + "CODIGO = 1" + Repeat(")", 5000), -1},
        {Repeat("NOT ", 100) + "CODIGO = 1", 1},
        {Repeat("(", 100) + "CODIGO = 1" + Repeat(")", 100), 1},
        // long chains are flat, however many terms they join
        {"CODIGO = 1" + Repeat(" OR CODIGO = 2", 50000), 2},
        {"CODIGO > 0" + Repeat(" AND CODIGO < 4", 1000), 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.filter.substr(0, 60));
        if (c.count < 0) {
            EXPECT_EQ(DbError([&] {
                          q->SetFilter(c.filter);
                          q->SetFiltered(true);
                      }).rfind("Expressão de filtro inválida", 0),
                      0u);
        } else {
            q->SetFilter(c.filter);
            q->SetFiltered(true);
            EXPECT_EQ(q->RecordCount(), c.count);
        }
        q->SetFiltered(false);
    }
}

}  // namespace
