// The clean-up of a scope on each way out: leaving normally its error goes
// on; leaving by an error that error is the one that arrives, the clean-up
// run all the same; several clean-ups each run whatever the others did.
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "rtl/Finally.h"

namespace {

struct Caso {
    const char* nome;
    bool corpoFalha;
    bool limpezaFalha;
    const char* chega;  // the message that reaches the caller, none when null
};

TEST(Finally, TheCleanUpRunsOnEveryWayOutAndTheFirstErrorIsTheOneThatArrives) {
    for (const Caso& c : {
             Caso{"both succeed", false, false, nullptr},
             Caso{"the clean-up fails", false, true, "limpeza"},
             Caso{"the body fails", true, false, "corpo"},
             Caso{"both fail", true, true, "corpo"},
         }) {
        std::vector<std::string> passos;
        std::string chegou;
        try {
            rtl::TFinally fim([&] {
                passos.push_back("limpeza");
                if (c.limpezaFalha) throw std::runtime_error("limpeza");
            });
            passos.push_back("corpo");
            if (c.corpoFalha) throw std::runtime_error("corpo");
        } catch (const std::exception& e) {
            chegou = e.what();
        }
        EXPECT_EQ(passos, (std::vector<std::string>{"corpo", "limpeza"})) << c.nome;
        EXPECT_EQ(chegou, c.chega ? c.chega : "") << c.nome;
    }
}

TEST(Finally, SeveralCleanUpsRunInReverseOrderEachWhateverTheOthersDid) {
    std::vector<std::string> passos;
    std::string chegou;
    try {
        rtl::TFinally primeira([&] { passos.push_back("primeira"); });
        rtl::TFinally segunda([&] {
            passos.push_back("segunda");
            throw std::runtime_error("segunda");
        });
        rtl::TFinally terceira([&] {
            passos.push_back("terceira");
            throw std::runtime_error("terceira");
        });
    } catch (const std::exception& e) {
        chegou = e.what();
    }
    EXPECT_EQ(passos, (std::vector<std::string>{"terceira", "segunda", "primeira"}));
    EXPECT_EQ(chegou, "terceira");
}

// A scope opened while an error unwinds (a clean-up's own scope, a handler
// run from a destructor) ends normally there: its clean-up's error goes on to
// whoever catches it inside.
TEST(Finally, AScopeOpenedDuringAnotherErrorsUnwindingStillReportsItsOwnCleanUp) {
    std::string dentro, fora;
    struct Interno {
        std::string& dentro;
        ~Interno() {
            try {
                rtl::TFinally fim([] { throw std::runtime_error("interna"); });
            } catch (const std::exception& e) {
                dentro = e.what();
            }
        }
    };
    try {
        Interno i{dentro};
        throw std::runtime_error("externa");
    } catch (const std::exception& e) {
        fora = e.what();
    }
    EXPECT_EQ(dentro, "interna");
    EXPECT_EQ(fora, "externa");
}

}  // namespace
