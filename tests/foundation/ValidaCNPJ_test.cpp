// CNPJ check through the database function.
#include <gtest/gtest.h>

#include <string>

#include "foundation/U_KORVA.h"
#include "support/ErpFixture.h"

namespace {

class ValidaCNPJTest : public testsupport::ErpTest {};

TEST_F(ValidaCNPJTest, TheDatabaseDecidesAndTheEmptyMaskIsRefused) {
    struct Caso {
        const char* cnpj;
        bool valido;
    } casos[] = {
        {"11.222.333/0001-81", true},   // right digits, with punctuation
        {"11222333000181", true},
        {"11.222.333/0001-82", false},  // wrong last digit
        {"99.999.999/9999-99", false},  // the empty mask of the edit boxes
        {"00.000.000/0000-00", false},
        {"", false},
    };
    for (const auto& c : casos) EXPECT_EQ(U_KORVA::ValidaCNPJ(c.cnpj), c.valido) << c.cnpj;
}

}  // namespace
