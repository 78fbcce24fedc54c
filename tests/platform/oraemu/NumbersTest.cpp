// NUMBER as Oracle computes it: exact decimals, values held to their
// columns' types, and the texts of numbers.
#include <gtest/gtest.h>

#include "OraTest.h"
#include "oraemu/Decimal.h"
#include "oraemu/Engine.h"

using namespace oraemu;
using oratest::Case;

namespace {

// Fixture for the tests that go through the engine. In the expected texts '|' parts columns, ';'
// parts rows, and a trailing 'f' marks a floating value: a whole 7 stored in TAXA reads back as
// 7f, but in INTEIRO as 7. Tests count on TIPOS being empty when they start.
class OraNumbers : public oratest::EngineTest {
protected:
    // NOTA 1 stores the total 0.3 and has the items 0.1 and 0.2. NOTA 2 stores 1, and SetUp adds
    // its items. The stored totals must stay equal to the decimal sums of their items, because a
    // test compares the two with '='.
    OraNumbers()
        : EngineTest(R"(
            CREATE TABLE KORVA.ITEM (ID NUMBER(10) PRIMARY KEY, NOTA NUMBER(10), VALOR NUMBER(15,2));
            CREATE TABLE KORVA.NOTA (NOTA NUMBER(10) PRIMARY KEY, TOTAL NUMBER(15,2));
            CREATE TABLE KORVA.TIPOS (ID NUMBER(10), VALOR NUMBER(15,2), INTEIRO NUMBER(10), TAXA NUMBER(5,3),
                LIVRE NUMBER, TEXTO VARCHAR2(5), UF CHAR(2), DIA DATE);
            INSERT INTO KORVA.NOTA VALUES (1, 0.3);
            INSERT INTO KORVA.NOTA VALUES (2, 1);
            INSERT INTO KORVA.ITEM VALUES (1, 1, 0.1);
            INSERT INTO KORVA.ITEM VALUES (2, 1, 0.2);
        )") {}
    // This override hides the base SetUp, which GoogleTest would not call by itself, so it is
    // called here, before the inserts that use db.
    void SetUp() override {
        EngineTest::SetUp();
        // IDs 10 to 19 stay clear of items 1 and 2 under the primary key. Ten items of 0.1 add up
        // to NOTA 2's total of 1. Queries with ID < 11 therefore see just the items 1, 2 and 10.
        for (int i = 0; i < 10; ++i)
            db->Execute("INSERT INTO KORVA.ITEM VALUES (" + std::to_string(10 + i) + ", 2, 0.1)");
    }
};

// Oracle's answers; binary floating point gives the value in the comment.
TEST_F(OraNumbers, ArithmeticIsExactDecimal) {
    // Halves round away from zero: 8.325 * 3 is 24.975 and gives 24.98, while -2.5 gives -3. A
    // negative scale works left of the point, so 1234.5678 at -2 is 1200, and a NULL scale gives
    // NULL. MOD takes the sign of its first argument (-7 and 3 give -1, 7 and -3 give 1) and
    // returns that argument when the divisor is 0. A quotient that does not end, such as 1 / 3,
    // comes back at the precision of a double.
    const Case cases[] = {
        {"SELECT 0.1 + 0.2, 0.3 - 0.1, 1 - 0.9 FROM DUAL", "0.3f|0.2f|0.1f"},  // .30000000000000004 ...
        {"SELECT 1.1 * 1.1, 3 * 1.1, 100 * 1.1, 1.15 * 100 FROM DUAL", "1.21f|3.3f|110|115"},
        {"SELECT CASE WHEN 0.1 + 0.2 = 0.3 THEN 'igual' ELSE 'difere' END FROM DUAL", "igual"},
        {"SELECT 10 / 4, 1 / 3, 7 / 7, 2.5 / 0.5 FROM DUAL", "2.5f|0.3333333333333333f|1|5"},
        {"SELECT ROUND(2.675, 2), ROUND(1.005, 2), ROUND(-2.675, 2), ROUND(0.285, 2) FROM DUAL",
         "2.68f|1.01f|-2.68f|0.29f"},  // 2.67, 1, -2.67, 0.28
        {"SELECT ROUND(2.5), ROUND(-2.5), ROUND(1234.5678, -2), ROUND(8.325 * 3, 2) FROM DUAL", "3|-3|1200|24.98f"},
        {"SELECT TRUNC(2.999, 2), TRUNC(-2.999, 2), TRUNC(1234.5, -1), TRUNC(0.29 * 100) FROM DUAL",
         "2.99f|-2.99f|1230|29"},  // TRUNC(0.29 * 100) is 28 in binary
        {"SELECT ROUND(10 / 3, 2), ROUND(2 / 3, 4), ROUND(1, NULL), TRUNC(1.5, NULL), ROUND(NULL, 2) FROM DUAL",
         "3.33f|0.6667f|NULL|NULL|NULL"},
        {"SELECT MOD(10.5, 3), MOD(-7, 3), MOD(5.5, 0), MOD(0.3, 0.1), MOD(7, -3) FROM DUAL", "1.5f|-1|5.5f|0|1"},
        {"SELECT POWER(1.1, 2), POWER(2, -2), POWER(4, 0.5), ABS(-0.1 - 0.2) FROM DUAL", "1.21f|0.25f|2|0.3f"},
        // fifteen significant digits stay exact
        {"SELECT 1234567890123.45 + 0.01, 12345678901.23 * 3, 999999999999.99 - 0.99 FROM DUAL",
         "1234567890123.46f|37037036703.69f|999999999999"},
        // text converts to a number, in both orders
        {"SELECT '12.5' + 1, 2 * '0.1', -'5' FROM DUAL", "13.5f|0.2f|-5"},
        {"SELECT 'abc' + 1 FROM DUAL", "ORA-01722: invalid number"},
        {"SELECT 1 / 0 FROM DUAL", "ORA-01476: divisor is equal to zero"},
        {"SELECT 0.5 / 0.0 FROM DUAL", "ORA-01476: divisor is equal to zero"},
        // integers stay integers
        {"SELECT 123456789012345 * 10 + 5, 7 * 6, 2 - 5 FROM DUAL", "1234567890123455|42|-3"},
    };
    oratest::Check(*db, cases);
}

TEST_F(OraNumbers, SumsOfItemsEqualStoredTotals) {
    // The window cases run over items 1, 2 and 10, worth 0.1, 0.2 and 0.1. The running sums are
    // 0.1, 0.3 and 0.4, and the average is 0.4 / 3 on each row. With a frame of one preceding row
    // the last sum is 0.2 + 0.1, so 0.3 appears twice. NOTA 9 has no items, and SUM and AVG over
    // no rows give one row of NULLs, not zero.
    const Case cases[] = {
        {"SELECT n.NOTA, SUM(i.VALOR), CASE WHEN SUM(i.VALOR) = n.TOTAL THEN 'confere' ELSE 'difere' END "
         "FROM KORVA.NOTA n, KORVA.ITEM i WHERE i.NOTA = n.NOTA GROUP BY n.NOTA, n.TOTAL ORDER BY 1",
         "1|0.3f|confere;2|1|confere"},  // ten times 0.1 is 0.9999999999999999 in binary
        {"SELECT n.NOTA FROM KORVA.NOTA n WHERE n.TOTAL = (SELECT SUM(VALOR) FROM KORVA.ITEM i WHERE i.NOTA = n.NOTA) "
         "ORDER BY 1",
         "1;2"},
        {"SELECT AVG(VALOR), SUM(VALOR * 3), SUM(DISTINCT VALOR), COUNT(VALOR) FROM KORVA.ITEM WHERE NOTA = 1",
         "0.15f|0.9f|0.3f|2"},
        {"SELECT ID, SUM(VALOR) OVER (ORDER BY ID), AVG(VALOR) OVER () FROM KORVA.ITEM WHERE ID < 11 ORDER BY ID",
         "1|0.1f|0.13333333333333333f;2|0.3f|0.13333333333333333f;10|0.4f|0.13333333333333333f"},
        {"SELECT ID, SUM(VALOR) OVER (ORDER BY ID ROWS BETWEEN 1 PRECEDING AND CURRENT ROW) FROM KORVA.ITEM "
         "WHERE ID < 11 ORDER BY ID",
         "1|0.1f;2|0.3f;10|0.3f"},
        {"SELECT SUM(VALOR), AVG(VALOR) FROM KORVA.ITEM WHERE NOTA = 9", "NULL|NULL"},
    };
    oratest::Check(*db, cases);
}

TEST_F(OraNumbers, NumbersAsTextAsOracleWritesThem) {
    // Without a model a fraction has no zero before its point. With a model, a place is kept for
    // the sign, hence the leading blank in ' 0.13', unless FM drops the padding. The '#' count
    // follows from this: '09' has two places plus the sign, so three; '99.99' has five plus the
    // sign, so six.
    const Case cases[] = {
        {"SELECT TO_CHAR(0.1 + 0.2), TO_CHAR(1.005 * 1000), 'x' || (0.1 + 0.2), TO_CHAR(-0.5), TO_CHAR(1 / 4) FROM DUAL",
         ".3|1005|x.3|-.5|.25"},
        {"SELECT TO_CHAR(2.675, 'FM990.00'), TO_CHAR(1234.565, '9G999D99'), TO_CHAR(0.125, '0.00'), "
         "TO_CHAR(-1.005, 'FM9990.00') FROM DUAL",
         "2.68| 1,234.57| 0.13|-1.01"},
        {"SELECT TO_CHAR(123456789012345), TO_CHAR(0.000001), TO_CHAR(1e20) FROM DUAL",
         "123456789012345|.000001|100000000000000000000"},
        // Too many digits for the model: '#' over the model's width and the sign's place.
        {"SELECT TO_CHAR(9960001, '09'), TO_CHAR(666.66, '99.99'), TO_CHAR(-123, '99') FROM DUAL", "###|######|###"},
    };
    oratest::Check(*db, cases);
    // the session's decimal character
    db->Execute("ALTER SESSION SET NLS_NUMERIC_CHARACTERS = ',.'");
    // The first character of the setting is the decimal mark and the second the group mark, so G
    // and D print as '.' and ','. The setting rules text turned into numbers as well: '1,5' * 2 is
    // 3. A numeric literal in the SQL, such as 12.5, keeps its point.
    EXPECT_EQ(Q("SELECT TO_CHAR(0.1 + 0.2), 'R$ ' || 12.5, TO_CHAR(1234.5, 'FM9G990D00'), '1,5' * 2 FROM DUAL"),
              ",3|R$ 12,5|1.234,50|3");
    // Under this setting '.' is no longer the decimal mark, so a text that converted before is now
    // refused.
    EXPECT_EQ(oratest::ErrorOf(*db, "SELECT '1.5' * 2 FROM DUAL"), "ORA-01722: invalid number");
    // 'L': the session's currency right before the digits
    EXPECT_EQ(Q("SELECT TO_CHAR(1234.5, 'L999G999D00'), TO_CHAR(-3, 'FML990D00') FROM DUAL"), "   $1.234,50|-$3,00");
    db->Execute("ALTER SESSION SET NLS_CURRENCY = 'R$'");
    // The symbol's own length counts in the width: 'L999G999D00' came to 12 characters with '$'
    // and comes to 13 with 'R$'. The blanks of unused places stand before the symbol, not between
    // it and the digits.
    EXPECT_EQ(Q("SELECT TO_CHAR(150, 'L999G999D00') FROM DUAL"), "     R$150,00");
}

// ROUND and TRUNC of a number give what they give of the same value written
// as text (read as an exact decimal), over amounts of every sign, size and
// number of decimals, at every scale up to and beyond theirs.
TEST_F(OraNumbers, RoundAndTruncOfANumberAreThoseOfItsDecimal) {
    // Many entries end in 5, so that moving the point puts a half right at the place being
    // rounded. Runs of nines carry into a new digit. None has more than fifteen digits, so a
    // double can still be told apart from its neighbours in decimal.
    const char* const digits[] = {"0",       "1",        "5",         "25",          "45",
                                  "125",     "2675",     "1005",      "99995",       "123456",
                                  "4999999", "50000001", "987654321", "12345678905", "999999999999995"};
    int compared = 0;
    for (const char* d : digits) {
        const std::string whole(d);
        // The point moves left through the digits: '2675' gives 2675, 267.5, 26.75, 2.675 and
        // 0.2675. The limit is the length of the string, since substr would throw once its start
        // wrapped below zero.
        for (size_t decimals = 0; decimals <= std::min<size_t>(6, whole.size()); ++decimals) {
            std::string text = whole.substr(0, whole.size() - decimals);
            // When all digits are decimals the whole part is empty: '25' with two decimals becomes
            // '0.25'.
            if (text.empty()) text = "0";
            if (decimals) text += "." + whole.substr(whole.size() - decimals);
            for (const std::string& signed_ : {text, "-" + text}) {
                // The nearest double may lie just below the written value, as with 2.675. Rounding
                // must still go by the decimal text, to 2.68 at two places.
                const double number = std::stod(signed_);
                // No amount has more than six decimals, so scale 7 lies beyond them all and must
                // leave the value alone.
                for (int places = 0; places <= 7; ++places) {
                    const std::string sql = "SELECT ROUND(:N, :P), TRUNC(:N, :P) FROM DUAL";
                    oraemu::Params asNumber{{"N", rtl::Variant(number)}, {"P", rtl::Variant(places)}};
                    oraemu::Params asText{{"N", rtl::Variant(signed_)}, {"P", rtl::Variant(places)}};
                    // Both sides run the same SQL and differ only in the type bound to :N, so a
                    // mismatch points to how a double is turned into a decimal.
                    EXPECT_EQ(oratest::Exact(db->Execute(sql, asNumber)), oratest::Exact(db->Execute(sql, asText)))
                        << signed_ << " at " << places;
                    ++compared;
                }
            }
        }
    }
    // Keeps the test from passing with its loops cut short. The digit strings give 74 placings of
    // the point, times two signs and eight scales, which makes 1184 comparisons.
    EXPECT_GT(compared, 1000);
}

// The cases form one sequence on the same table: later queries read rows that earlier inserts
// left, and IDs are reused after a refused insert. Adding, removing or moving a case can change
// the answers that follow.
TEST_F(OraNumbers, ColumnsKeepTheirDeclaredTypes) {
    // TAXA is NUMBER(5,3), so it has two integer digits: 99.9995 rounds to 100.000 and is refused
    // only then. The update of TAXA starts from the stored 12.346 and gives 24.692; the unrounded
    // 12.3456 would have given 24.691. 'ação!' fills five characters though it takes more bytes in
    // UTF-8. In the update of TEXTO, '.5' would still have room for an 'x' but 'ação!' would not,
    // so the count of 0 shows that no row kept the change. CAST(7.777 AS NUMBER(5,1)) rounds
    // first, so VALOR receives 7.8, not 7.78.
    const Case cases[] = {
        // NUMBER(p,s) rounds half away from zero to its scale; NUMBER(p) to units
        {"INSERT INTO KORVA.TIPOS (ID, VALOR, INTEIRO, TAXA) VALUES (1, 1.005, 123.5, 12.3456)", ""},
        {"INSERT INTO KORVA.TIPOS (ID, VALOR, INTEIRO, TAXA) VALUES (2, -2.675, -0.5, 0.0005)", ""},
        {"INSERT INTO KORVA.TIPOS (ID, VALOR, INTEIRO, LIVRE) VALUES (3, '12.5', '7', 0.1 + 0.2)", ""},
        {"SELECT ID, VALOR, INTEIRO, TAXA, LIVRE FROM KORVA.TIPOS ORDER BY ID",
         "1|1.01f|124|12.346f|NULL;2|-2.68f|-1|0.001f|NULL;3|12.5f|7|NULL|0.3f"},
        // ORA-01438 beyond p - s integer digits, also after rounding up
        {"INSERT INTO KORVA.TIPOS (ID, TAXA) VALUES (4, 99.9995)",
         "ORA-01438: value larger than specified precision allowed for this column"},
        {"INSERT INTO KORVA.TIPOS (ID, VALOR) VALUES (4, 10000000000000)", "ORA-01438"},
        {"INSERT INTO KORVA.TIPOS (ID, VALOR, INTEIRO) VALUES (4, 9999999999999.99, 9999999999)", ""},
        {"INSERT INTO KORVA.TIPOS (ID, INTEIRO) VALUES (5, 99999999999)", "ORA-01438"},
        {"INSERT INTO KORVA.TIPOS (ID, VALOR) VALUES (5, 'doze')", "ORA-01722: invalid number"},
        // VARCHAR2(n) and CHAR(n) count characters
        {"INSERT INTO KORVA.TIPOS (ID, TEXTO, UF) VALUES (6, 'ação!', 'SP')", ""},
        {"INSERT INTO KORVA.TIPOS (ID, TEXTO, UF) VALUES (10, 'ação', 'ÁÉ')", ""},
        {"INSERT INTO KORVA.TIPOS (ID, TEXTO) VALUES (11, 'açãoé!')",
         "ORA-12899: value too large for column \"KORVA\".\"TIPOS\".\"TEXTO\" (actual: 6, maximum: 5)"},
        {"INSERT INTO KORVA.TIPOS (ID, TEXTO) VALUES (7, 'abcdef')",
         "ORA-12899: value too large for column \"KORVA\".\"TIPOS\".\"TEXTO\" (actual: 6, maximum: 5)"},
        {"INSERT INTO KORVA.TIPOS (ID, UF) VALUES (7, 'SPX')",
         "ORA-12899: value too large for column \"KORVA\".\"TIPOS\".\"UF\" (actual: 3, maximum: 2)"},
        {"INSERT INTO KORVA.TIPOS (ID, TEXTO) VALUES (7, 123456)",
         "ORA-12899: value too large for column \"KORVA\".\"TIPOS\".\"TEXTO\" (actual: 6, maximum: 5)"},
        {"INSERT INTO KORVA.TIPOS (ID, TEXTO, DIA) VALUES (8, 0.5, '15/03/2024')", ""},
        {"SELECT TEXTO, UF, DIA FROM KORVA.TIPOS WHERE ID IN (6, 8, 10) ORDER BY ID",
         "ação!|SP|NULL;.5|NULL|2024-03-15 00:00:00;ação|ÁÉ|NULL"},
        // UPDATE holds values the same way, and a refused one changes nothing
        {"UPDATE KORVA.TIPOS SET VALOR = 3.14159, TAXA = TAXA * 2 WHERE ID = 1", ""},
        {"SELECT VALOR, TAXA FROM KORVA.TIPOS WHERE ID = 1", "3.14f|24.692f"},
        {"UPDATE KORVA.TIPOS SET TEXTO = TEXTO || 'x'", "ORA-12899"},
        {"UPDATE KORVA.TIPOS t SET t.TAXA = 100", "ORA-01438"},
        {"SELECT COUNT(*) FROM KORVA.TIPOS WHERE TEXTO LIKE '%x' OR TAXA = 100", "0"},
        // CAST to NUMBER(p,s) rounds and refuses as the type's column does
        {"SELECT CAST(1.2345 AS NUMBER(5,2)), CAST('2.5' AS NUMBER(3)), CAST(-0.125 AS NUMBER(4,2)), "
         "CAST(1.5 AS NUMBER), CAST(NULL AS NUMBER(3)) FROM DUAL", "1.23f|3|-0.13f|1.5f|NULL"},
        {"SELECT CAST(999.5 AS NUMBER(3)) FROM DUAL", "ORA-01438"},
        {"INSERT INTO KORVA.TIPOS (ID, VALOR) VALUES (12, CAST(7.777 AS NUMBER(5,1)))", ""},
        {"SELECT VALOR FROM KORVA.TIPOS WHERE ID = 12", "7.8f"},
        // columns a table lacks
        {"INSERT INTO KORVA.TIPOS (ID, NAO_HA) VALUES (9, 1)", "ORA-00904: \"NAO_HA\": invalid identifier"},
        {"UPDATE KORVA.TIPOS t SET t.NAO_HA = 1", "ORA-00904: \"T\".\"NAO_HA\": invalid identifier"},
        {"UPDATE KORVA.TIPOS SET (VALOR, NAO_HA) = (SELECT 1, 2 FROM DUAL)", "ORA-00904: \"NAO_HA\""},
    };
    oratest::Check(*db, cases);
}

TEST_F(OraNumbers, RowsFromQueriesAreHeldToTheColumnsAndARefusedStatementWritesNothing) {
    // The insert stores 0.1005 as 0.1 and 0.201 as 0.2. The update then reads VALOR from ITEM, not
    // from TIPOS: 0.1 / 3 is held as 0.03 and 0.2 / 3 as 0.07. The ID shifted by 100 ties each row
    // back to its item.
    db->ExecuteScript(R"(
        INSERT INTO KORVA.TIPOS (ID, VALOR, TEXTO) SELECT ID + 100, VALOR * 1.005, 'r' || ID FROM KORVA.ITEM
            WHERE NOTA = 1;
        UPDATE KORVA.TIPOS t SET (VALOR, TEXTO) = (SELECT i.VALOR / 3, 'u' || i.ID FROM KORVA.ITEM i
            WHERE i.ID = t.ID - 100) WHERE t.ID > 100;
    )");
    EXPECT_EQ(Q("SELECT ID, VALOR, TEXTO FROM KORVA.TIPOS ORDER BY ID"), "101|0.03f|u1;102|0.07f|u2");
    // the second row is too long: neither row is written
    EXPECT_EQ(oratest::ErrorOf(*db, "INSERT INTO KORVA.TIPOS (ID, TEXTO) SELECT ID, LPAD('x', ID, 'x') "
                                    "FROM KORVA.ITEM WHERE ID IN (2, 10)"),
              "ORA-12899: value too large for column \"KORVA\".\"TIPOS\".\"TEXTO\" (actual: 10, maximum: 5)");
    // The row for item 2, the two characters 'xx', would have fitted. It must be missing too,
    // which leaves only rows 101 and 102.
    EXPECT_EQ(Q("SELECT COUNT(*) FROM KORVA.TIPOS"), "2");
    // inside a transaction only the refused statement is undone
    db->StartTransaction();
    // This row is the earlier work that has to outlive the failed update in the same transaction.
    db->Execute("INSERT INTO KORVA.TIPOS (ID) VALUES (200)");
    // INTEIRO holds ten digits, and even the smallest ID overflows it: 101 * 100000000 is
    // 10100000000, which has eleven.
    EXPECT_NE(oratest::ErrorOf(*db, "UPDATE KORVA.TIPOS SET INTEIRO = ID * 100000000"), "");
    db->Commit();
    // COUNT(INTEIRO) skips NULLs, so 0 means that the update left nothing behind, while the 3 rows
    // include the one inserted before it.
    EXPECT_EQ(Q("SELECT COUNT(*), COUNT(INTEIRO) FROM KORVA.TIPOS"), "3|0");
    EXPECT_EQ(oratest::ErrorOf(*db, "INSERT INTO KORVA.TIPOS (ID, VALOR) SELECT 1, 2, 3 FROM DUAL"),
              "ORA-00913: too many values");
}

// A column whose declared type fits within the one it is written into, or a
// literal within its size and scale, goes in as it is; anything else is
// still rounded or refused, from a query's rows as from an UPDATE's.
TEST_F(OraNumbers, ValuesCopiedFromColumnsAndLiteralsAreHeldWhereTheirTypesDoNotFit) {
    // The columns are chosen against those of TIPOS. ESTREITO has four integer digits and one
    // decimal: it fits VALOR, loses its decimal in INTEIRO and may overflow TAXA. LARGO fits VALOR
    // in integer digits but has two decimals too many. CURTO fits TEXTO and LONGO may not.
    db->ExecuteScript(R"(
        CREATE TABLE KORVA.COPIA (ID NUMBER(10), LARGO NUMBER(15,4), ESTREITO NUMBER(5,1), CURTO VARCHAR2(3),
            LONGO VARCHAR2(20), UF CHAR(2));
        INSERT INTO KORVA.COPIA VALUES (1, 123.4567, 1234.5, 'açã', 'abcdefghij', 'SP');
    )");
    // Fitting is judged for each pair of source and target. 1234.5 goes into VALOR as it is,
    // becomes 1235 in INTEIRO and is refused by TAXA; the literal 12.345 becomes 12.35 in VALOR.
    // COPIA's row 2 has no LARGO, so the update from it sets TAXA to NULL. In the compound queries
    // the first term fits and the second does not, so checking only the first would let a bad
    // value in. The last query finds just 38 and 39, so the terms that did fit were not written
    // either.
    const Case cases[] = {
        {"INSERT INTO KORVA.COPIA (ID, CURTO) VALUES (2, 'ab')", ""},
        {"INSERT INTO KORVA.TIPOS (ID, VALOR, INTEIRO, TEXTO, UF) SELECT 20, LARGO, ESTREITO, CURTO, UF "
         "FROM KORVA.COPIA WHERE ID = 1", ""},
        {"INSERT INTO KORVA.TIPOS (ID, VALOR, TEXTO) SELECT 21, ESTREITO, 'abcde' FROM KORVA.COPIA WHERE ID = 1", ""},
        {"INSERT INTO KORVA.TIPOS (ID, VALOR, TAXA, LIVRE) SELECT 22, 12.345, 7, 0.5 FROM DUAL", ""},
        {"SELECT ID, VALOR, INTEIRO, TAXA, LIVRE, TEXTO, UF FROM KORVA.TIPOS WHERE ID >= 20 ORDER BY ID",
         "20|123.46f|1235|NULL|NULL|açã|SP;21|1234.5f|NULL|NULL|NULL|abcde|NULL;22|12.35f|NULL|7f|0.5f|NULL|NULL"},
        {"INSERT INTO KORVA.TIPOS (ID, TAXA) SELECT 23, ESTREITO FROM KORVA.COPIA WHERE ID = 1", "ORA-01438"},
        {"INSERT INTO KORVA.TIPOS (ID, TEXTO) SELECT 23, LONGO FROM KORVA.COPIA WHERE ID = 1",
         "ORA-12899: value too large for column \"KORVA\".\"TIPOS\".\"TEXTO\" (actual: 10, maximum: 5)"},
        {"INSERT INTO KORVA.TIPOS (ID, TEXTO) SELECT 23, 'abcdef' FROM DUAL", "ORA-12899"},
        {"INSERT INTO KORVA.TIPOS (ID, INTEIRO) SELECT 23, 12345678901 FROM DUAL", "ORA-01438"},
        {"UPDATE KORVA.TIPOS t SET (VALOR, TEXTO) = (SELECT c.LARGO, c.LONGO FROM KORVA.COPIA c WHERE c.ID = 1) "
         "WHERE t.ID = 22", "ORA-12899"},
        {"UPDATE KORVA.TIPOS t SET (TAXA, TEXTO) = (SELECT c.LARGO, c.CURTO FROM KORVA.COPIA c WHERE c.ID = 2) "
         "WHERE t.ID = 22", ""},
        {"UPDATE KORVA.TIPOS SET INTEIRO = 42, UF = 'PR' WHERE ID = 21", ""},
        {"SELECT ID, INTEIRO, TAXA, TEXTO, UF FROM KORVA.TIPOS WHERE ID IN (21, 22) ORDER BY ID",
         "21|42|NULL|abcde|PR;22|NULL|NULL|ab|NULL"},
        {"SELECT COUNT(*) FROM KORVA.TIPOS WHERE ID = 23", "0"},
        // a compound query's later terms are held to the column too, whatever its first term holds
        {"INSERT INTO KORVA.TIPOS (ID, TAXA) SELECT 30, 1 FROM DUAL UNION ALL "
         "SELECT 31, ESTREITO FROM KORVA.COPIA WHERE ID = 1", "ORA-01438"},
        {"INSERT INTO KORVA.TIPOS (ID, TEXTO) SELECT 32, CURTO FROM KORVA.COPIA WHERE ID = 1 UNION ALL "
         "SELECT 33, LONGO FROM KORVA.COPIA WHERE ID = 1", "ORA-12899"},
        {"INSERT INTO KORVA.TIPOS (ID, TEXTO) SELECT 34, 'ab' FROM DUAL UNION ALL "
         "SELECT 35, LONGO FROM KORVA.COPIA WHERE ID = 1", "ORA-12899"},
        {"INSERT INTO KORVA.TIPOS (ID, TEXTO) SELECT N, T FROM (SELECT 36 N, CURTO T FROM KORVA.COPIA WHERE ID = 1 "
         "UNION ALL SELECT 37, NVL(LONGO, 'x') FROM KORVA.COPIA WHERE ID = 1)", "ORA-12899"},
        {"INSERT INTO KORVA.TIPOS (ID, VALOR) SELECT 38, ESTREITO FROM KORVA.COPIA WHERE ID = 1 UNION ALL "
         "SELECT 39, LARGO FROM KORVA.COPIA WHERE ID = 1", ""},
        {"SELECT ID, VALOR FROM KORVA.TIPOS WHERE ID >= 30 ORDER BY ID", "38|1234.5f;39|123.46f"},
    };
    oratest::Check(*db, cases);
}

// NVL and CASE of columns and literals whose every value fits the column
// written go in as they are, through a query's rows too; where one of their
// values may not fit, the value is still rounded or refused.
TEST_F(OraNumbers, NvlAndCaseOfValuesThatFitGoInAsTheyAreAndTheOthersAreHeld) {
    // Row 2 is NULL in all but its ID, so it takes NVL's second value where row 1 takes the first.
    db->ExecuteScript(R"(
        CREATE TABLE KORVA.ORIGEM (ID NUMBER(10), PESO NUMBER(15,3), TAXA NUMBER(5,3), CURTO VARCHAR2(3),
            LONGO VARCHAR2(20), UF CHAR(2));
        INSERT INTO KORVA.ORIGEM VALUES (1, 123.456, 1.5, 'açã', 'abcdefghij', 'SP');
        INSERT INTO KORVA.ORIGEM VALUES (2, NULL, NULL, NULL, NULL, NULL);
    )");
    // Each possible value fits its target: 'abcde' is exactly TEXTO's five characters, and the
    // length of that branch matters although no row has ID 3. One NVL stands outside the subquery
    // and the rest inside, so the types must be followed through X as well.
    const char* const fits =
        "INSERT INTO KORVA.TIPOS (ID, TAXA, TEXTO, UF, INTEIRO) SELECT X.ID, X.TAXA, X.TEXTO, NVL(X.UF, 'PR'), X.N"
        "  FROM (SELECT ID, NVL(TAXA, 0) TAXA, CASE WHEN ID = 1 THEN CURTO WHEN ID = 3 THEN 'abcde' ELSE 'P' END TEXTO,"
        "               UF, CASE ID WHEN 1 THEN 7 ELSE NVL(ID, 0) END N FROM KORVA.ORIGEM) X";
    // The stored result would be the same with or without a check, so only the translated SQL can
    // show that none was added.
    EXPECT_EQ(db->Translate(fits).find("ora_put_"), std::string::npos) << db->Translate(fits);
    EXPECT_EQ(db->Translate(fits).find("ORAEMU$ROWS"), std::string::npos) << db->Translate(fits);
    // Sums and concatenations have no declared size to compare with the column's. These give the
    // values that row 2 gets from the statement above, by the checked way.
    const char* const held =
        "INSERT INTO KORVA.TIPOS (ID, TAXA, TEXTO, UF, INTEIRO) VALUES (3, 0 + 0, 'P' || '', 'PR' || '', 2 + 0)";
    // Shows that the put calls do appear, under these names, when a value is computed. Without
    // this, the searches above that expect to find nothing would also pass if the functions were
    // renamed.
    for (const char* put : {"ora_put_number(ora_add", "ora_put_text(ora_concat"})
        EXPECT_NE(db->Translate(held).find(put), std::string::npos) << db->Translate(held);
    // Rows 2 and 3 must read alike, and the DELETE then clears the table for the refusals. A value
    // that does not fit is still converted in the usual way: NVL(TAXA, 0.12345) stores 0.123 for
    // row 2, and NVL(TAXA, 2) stores row 1's 1.5 as 2 in INTEIRO. The later updates need the two
    // rows that this insert leaves, with TEXTO, UF and LIVRE still NULL.
    const Case cases[] = {
        {fits, ""},
        // the same values through the puts (row 3) come out alike
        {held, ""},
        {"SELECT ID, TAXA, TEXTO, UF, INTEIRO FROM KORVA.TIPOS ORDER BY ID", "1|1.5f|açã|SP|7;2|0f|P|PR|2;3|0f|P|PR|2"},
        {"DELETE FROM KORVA.TIPOS", ""},
        // more integer digits than the column's, more decimals than its scale
        {"INSERT INTO KORVA.TIPOS (ID, TAXA) SELECT ID, NVL(PESO, 0) FROM KORVA.ORIGEM",
         "ORA-01438: value larger than specified precision allowed for this column"},
        {"INSERT INTO KORVA.TIPOS (ID, TAXA) SELECT ID, CASE WHEN ID = 2 THEN 100 ELSE TAXA END FROM KORVA.ORIGEM",
         "ORA-01438"},
        {"INSERT INTO KORVA.TIPOS (ID, TAXA, INTEIRO) SELECT ID, NVL(TAXA, 0.12345), NVL(TAXA, 2) FROM KORVA.ORIGEM",
         ""},
        {"SELECT ID, TAXA, INTEIRO FROM KORVA.TIPOS ORDER BY ID", "1|1.5f|2;2|0.123f|2"},
        // a text longer than the column in any branch or in NVL's second value
        {"INSERT INTO KORVA.TIPOS (ID, TEXTO) SELECT ID, CASE WHEN ID = 1 THEN 'P' ELSE 'abcdef' END FROM KORVA.ORIGEM",
         "ORA-12899: value too large for column \"KORVA\".\"TIPOS\".\"TEXTO\" (actual: 6, maximum: 5)"},
        {"INSERT INTO KORVA.TIPOS (ID, TEXTO) SELECT ID, CASE WHEN ID = 1 THEN LONGO ELSE 'P' END FROM KORVA.ORIGEM",
         "ORA-12899: value too large for column \"KORVA\".\"TIPOS\".\"TEXTO\" (actual: 10, maximum: 5)"},
        {"INSERT INTO KORVA.TIPOS (ID, UF) SELECT ID, NVL(CURTO, 'PR') FROM KORVA.ORIGEM",
         "ORA-12899: value too large for column \"KORVA\".\"TIPOS\".\"UF\" (actual: 3, maximum: 2)"},
        {"UPDATE KORVA.TIPOS SET UF = NVL(UF, 'PRX')",
         "ORA-12899: value too large for column \"KORVA\".\"TIPOS\".\"UF\" (actual: 3, maximum: 2)"},
        {"UPDATE KORVA.TIPOS t SET (TAXA, TEXTO) = (SELECT NVL(o.PESO, 0), NVL(o.CURTO, 'x') FROM KORVA.ORIGEM o"
         " WHERE o.ID = t.ID)", "ORA-01438"},
        // a number NVL'd into a text column, and a text into a number one, converted as before
        {"UPDATE KORVA.TIPOS SET TEXTO = NVL(TEXTO, 12), LIVRE = NVL(LIVRE, '7')", ""},
        {"SELECT ID, TAXA, TEXTO, UF, LIVRE FROM KORVA.TIPOS ORDER BY ID", "1|1.5f|12|NULL|7;2|0.123f|12|NULL|7"},
    };
    oratest::Check(*db, cases);
    // what the write checks know of a number's NVL does not describe a query's
    // column; a text's CASE is described as Oracle does, by its longest branch
    ExecResult r = db->Execute("SELECT NVL(TAXA, 0), CASE WHEN ID = 1 THEN CURTO ELSE 'P' END, TAXA, CURTO"
                               " FROM KORVA.ORIGEM WHERE ID = 1");
    // An assertion that ends the test, because the lines below index Columns up to 3.
    ASSERT_EQ(r.Columns.size(), 4u);
    EXPECT_EQ(r.Columns[2].Precision, 5);
    EXPECT_EQ(r.Columns[3].Size, 3);
    // The plain TAXA reports 5, but its NVL reports no precision, although the write checks can
    // tell that the value fits NUMBER(5,3).
    EXPECT_EQ(r.Columns[0].Precision, 0);
    // The longest branch is CURTO with 3; the other, 'P', has 1.
    EXPECT_EQ(r.Columns[1].Size, 3);
}

TEST_F(OraNumbers, RoutineResultsTakeTheirDeclaredType) {
    // The lambda ignores the engine and the arguments and returns a fixed day. The last argument
    // declares the result as a date, which the checks below rely on for the column's type, for
    // adding days and for TO_CHAR.
    RegisterRoutine(
        "KORVA.TESTE_DIA_FATURAMENTO", RoutineKind::Function,
        [](Engine&, RoutineArgs&) { return rtl::Variant(rtl::EncodeDate(2024, 3, 14)); }, RoutineType::Date);
    ExecResult r = db->Execute("SELECT KORVA.TESTE_DIA_FATURAMENTO DIA, KORVA.TESTE_DIA_FATURAMENTO + 1 SEGUINTE "
                               "FROM DUAL");
    ASSERT_EQ(r.Rows.size(), 1u);
    // The type must be reported for the bare call, where no operator or conversion hints at a
    // date.
    EXPECT_EQ(r.Columns[0].Type, ColType::DateTime);
    // Adding 1 moves the date by one day and the result stays a date, not a number.
    EXPECT_EQ(oratest::Exact(r), "2024-03-14 00:00:00|2024-03-15 00:00:00");
    EXPECT_EQ(Q("SELECT TO_CHAR(KORVA.TESTE_DIA_FATURAMENTO, 'DD/MM/YYYY') FROM DUAL"), "14/03/2024");
}

TEST(OraDecimal, EdgesOfTheDecimalType) {
    // Dereferences the parsed result unchecked, so it is only for valid text. Parse gives an empty
    // result for anything else, as the EXPECT_FALSE lines show.
    auto d = [](const char* s) { return *Decimal::Parse(s); };
    EXPECT_EQ(Decimal::Of(0.1).Text(), ".1");
    // Of keeps all seventeen digits that tell this double from 0.3. It does not tidy the value to
    // fifteen, so an error already made in binary stays visible.
    EXPECT_EQ(Decimal::Of(0.30000000000000004).Text(), ".30000000000000004");
    EXPECT_EQ(Decimal::Of(1e-7).Text(), ".0000001");
    EXPECT_EQ(Decimal::Of(-123.456).Text(','), "-123,456");
    EXPECT_EQ(Decimal::Divide(d("1"), d("3")).Text(), "." + std::string(38, '3'));
    // Quotients keep 38 digits and the last one is rounded, not cut: 37 sixes and a 7.
    EXPECT_EQ(Decimal::Divide(d("2"), d("3")).Text(), "." + std::string(37, '6') + "7");
    // The exact sum would need 61 digits, so the small term falls away entirely.
    EXPECT_EQ((d("1e30") + d("1e-30")).Text(), "1" + std::string(30, '0'));  // 38 digits kept
    // The product has 40 digits, but the last two are zeros, so its 38 significant digits hold it
    // exactly.
    EXPECT_EQ((d("12345678901234567890") * d("98765432109876543210")).Text(),
              "1219326311370217952237463801111263526900");
    // A value this large is written with an exponent, whereas 1e20 is still written out in full.
    EXPECT_EQ(Decimal::Of(1e40).Text(), "1E+40");
    EXPECT_EQ(d("0.125").Fixed(2), "0.13");
    EXPECT_EQ(d("-7.5").Round(0).Text(), "-8");
    EXPECT_EQ(d("1234.5").Trunc(-2).Text(), "1200");
    // The remainder keeps the sign of the dividend: -7.5 is -3 times 2, with -1.5 left over.
    EXPECT_EQ(Decimal::Mod(d("-7.5"), d("2")).Text(), "-1.5");
    EXPECT_DOUBLE_EQ(d("0.3").ToDouble(), 0.3);
    // Zeros after the point do not stop the value from counting as an integer.
    EXPECT_EQ(d("123.000").ToInt64(), 123);
    EXPECT_FALSE(Decimal::Parse("1.2.3"));
    // An exponent needs digits before it.
    EXPECT_FALSE(Decimal::Parse("e5"));
    EXPECT_EQ(Compare(d("0.1") + d("0.2"), d("0.3")), 0);
}

}  // namespace
