#include <gtest/gtest.h>

#include <string>

#include "rtl/Exception.h"

using namespace rtl;

// Every step runs, in order, also after a failure; the first failure comes
// back, whatever the later steps raise.
TEST(RunAll, EveryStepRunsAndTheFirstFailureIsRaised) {
    struct Case {
        const char* name;
        bool fails[3];
        const char* want;  // the message raised, nullptr for none
    } cases[] = {
        {"none", {false, false, false}, nullptr},
        {"first", {true, false, false}, "step 0"},
        {"middle", {false, true, false}, "step 1"},
        {"first and last", {true, false, true}, "step 0"},
        {"last two", {false, true, true}, "step 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string ran;
        auto step = [&](int i) {
            return [&, i] {
                ran += std::to_string(i);
                if (c.fails[i]) throw EInOutError("step " + std::to_string(i));
            };
        };
        std::string raised;
        try {
            RunAll({step(0), step(1), step(2)});
        } catch (const Exception& e) {
            raised = e.Message();
        }
        EXPECT_EQ(ran, "012");
        EXPECT_EQ(raised, c.want ? c.want : "");
    }
}

// A failure that is no rtl::Exception keeps its own type.
TEST(RunAll, TheFailureKeepsItsType) {
    EXPECT_THROW(RunAll({[] { throw std::runtime_error("x"); }, [] { throw EAbort(); }}), std::runtime_error);
}
