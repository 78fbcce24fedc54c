// The engine and the stored routines under a comma-decimal LC_NUMERIC, as a
// plant machine's Qt application leaves the process: numbers in translated
// SQL, TO_NUMBER, PL/SQL literals and the coupons' amounts keep the '.'.
#include <gtest/gtest.h>

#include <string>

#include "oraemu/Engine.h"
#include "rtl/DateTime.h"
#include "rtl/Variant.h"
#include "support/NumerosComVirgula.h"
#include "support/ErpFixture.h"

namespace {

class CommaDecimalsTest : public testsupport::ErpTest {
protected:
    testsupport::TNumerosComVirgula virgula;
    void SetUp() override {
        if (!virgula.Ativo()) GTEST_SKIP() << virgula.Motivo();
    }
};

TEST_F(CommaDecimalsTest, ATimeOfDayInTheTranslatedStatementKeepsThePoint) {
    // A timestamp is a day number and a fraction of a day in the translated SQL.
    const char* sql = "SELECT TIMESTAMP '2024-03-15 12:00:00' QUANDO FROM DUAL";
    const std::string traduzido = erp.Engine().Translate(sql);
    EXPECT_NE(traduzido.find("45366.5"), std::string::npos) << traduzido;
    const testsupport::RowSet linhas = Rows(sql);
    ASSERT_EQ(linhas.size(), 1u);
    ASSERT_EQ(linhas[0].size(), 1u);
    EXPECT_EQ(rtl::FormatDateTime("yyyy-mm-dd hh:nn:ss", linhas[0][0].AsDateTime()), "2024-03-15 12:00:00");
}

TEST_F(CommaDecimalsTest, ToNumberReadsThePoint) {
    EXPECT_EQ(Scalar("SELECT TO_NUMBER('1.5') * 2 DOBRO FROM DUAL").AsFloat(), 3.0);
    EXPECT_EQ(Scalar("SELECT TO_NUMBER('-0.25') VALOR FROM DUAL").AsFloat(), -0.25);
    EXPECT_EQ(Scalar("SELECT TO_NUMBER('1,234.5', '9G999D9') VALOR FROM DUAL").AsFloat(), 1234.5);
}

TEST_F(CommaDecimalsTest, PlsqlNumberLiteralsAndTheirTextKeepThePoint) {
    oraemu::Params p{{"R", rtl::Null, true}, {"T", rtl::Null, true}};
    erp.Engine().Execute("DECLARE V NUMBER := 2.5; BEGIN :R := V; :T := TO_CHAR(V * 0.5); END;", p);
    EXPECT_EQ(p[0].Value.AsFloat(), 2.5);
    EXPECT_EQ(rtl::VarToStr(p[1].Value), "1.25");
}

TEST_F(CommaDecimalsTest, CouponAmountsKeepThePoint) {
    const char* sql = "SELECT KORVA_PDV.FORMAT_VALOR_NFCE(:valor, :casas) TEXTO FROM DUAL";
    const struct {
        double valor;
        double casas;
        const char* texto;
    } casos[] = {{12.5, 2, "12.50"}, {1234567.891, 2, "1234567.89"}, {3, 4, "3.0000"}, {-2.675, 2, "-2.68"}};
    for (const auto& c : casos)
        EXPECT_EQ(rtl::VarToStr(Scalar(sql, {{"valor", c.valor, false}, {"casas", c.casas, false}})), c.texto)
            << c.valor;
}

}  // namespace
