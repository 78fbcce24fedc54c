// Oracle's implicit conversions, DECODE's typing and the exact errors of
// dates and misplaced functions.
#include <gtest/gtest.h>

#include <cstring>

#include "OraTest.h"
#include "oraemu/Engine.h"

using namespace oraemu;
using oratest::Case;

namespace {

class OraConversions : public oratest::EngineTest {
protected:
    OraConversions()
        : EngineTest(R"(
            CREATE TABLE KORVA.T (ID NUMBER(10), CODIGO VARCHAR2(10), VALOR NUMBER(15,2), DIA DATE);
            INSERT INTO KORVA.T VALUES (1, '01', 10, TO_DATE('15/03/2024', 'DD/MM/YYYY'));
            INSERT INTO KORVA.T VALUES (2, '2', NULL, NULL);
            INSERT INTO KORVA.T VALUES (3, 'x', 2.5, NULL);
        )") {}
};

TEST_F(OraConversions, TextComparedWithANumberIsReadAsANumber) {
    const Case cases[] = {
        {"SELECT CASE WHEN '9' > 10 THEN 'S' ELSE 'N' END, CASE WHEN 10 > '9' THEN 'S' ELSE 'N' END, "
         "CASE WHEN '05' = 5 THEN 'S' ELSE 'N' END, CASE WHEN 5 = '5.0' THEN 'S' ELSE 'N' END FROM DUAL",
         "N|S|S|S"},
        {"SELECT CASE WHEN 1 IN ('1', '2') THEN 'S' END, CASE WHEN '10' BETWEEN 9 AND 11 THEN 'S' END FROM DUAL",
         "S|S"},
        {"SELECT ID FROM KORVA.T WHERE ID = '02' OR ID > '2' ORDER BY ID", "2;3"},
        {"SELECT ID FROM KORVA.T WHERE CODIGO = 1", "ORA-01722: invalid number"},
        {"SELECT ID FROM KORVA.T WHERE ID = 'um'", "ORA-01722: invalid number"},
        {"SELECT ID FROM KORVA.T WHERE ID LIKE '2%'", "2"},
        {"SELECT CASE ID WHEN '1' THEN 'um' WHEN '3' THEN 'tres' END FROM KORVA.T ORDER BY ID", "um;NULL;tres"},
    };
    oratest::Check(*db, cases);
    // a bound text compared with a number is converted too
    Params p = {{"ID", std::string("03")}};
    EXPECT_EQ(oratest::Exact(db->Execute("SELECT CODIGO FROM KORVA.T WHERE ID + 0 = :ID", p)), "x");
    p = {{"ID", std::string("3x")}};
    EXPECT_THROW(db->Execute("SELECT CODIGO FROM KORVA.T WHERE ID = :ID", p), EOracleError);
}

TEST_F(OraConversions, TextComparedWithABoundNumberIsReadAsANumber) {
    db->Execute("CREATE TABLE KORVA.CST (COD VARCHAR2(3))");
    db->ExecuteScript("INSERT INTO KORVA.CST VALUES ('020'); INSERT INTO KORVA.CST VALUES ('000');"
                      "INSERT INTO KORVA.CST VALUES (NULL);");
    const std::string byCode = "SELECT COD FROM KORVA.CST WHERE COD = :C ORDER BY COD";
    struct BindCase {
        std::string Sql;
        rtl::Variant Value;
        const char* Expected;  // rows, or the start of the error
    };
    // the same text run with numbers and texts in turn: each run takes the
    // comparison its bind's type asks for
    const BindCase cases[] = {
        {byCode, 20.0, "020"},
        {byCode, "20", ""},
        {byCode, 20, "020"},
        {byCode, "020", "020"},
        {byCode, 0.0, "000"},
        {byCode, rtl::Null, ""},
        {"SELECT COD FROM KORVA.CST WHERE :C = COD", 20, "020"},
        {"SELECT COD FROM KORVA.CST WHERE COD <> :C", 20, "000"},
        {"SELECT COD FROM KORVA.CST WHERE COD > :C", 5, "020"},
        {"SELECT COD FROM KORVA.CST WHERE COD > :C", "05", ""},
        {"SELECT COD FROM KORVA.CST WHERE COD IN (:C, 7)", 20.0, "020"},
        {"SELECT COD FROM KORVA.CST WHERE COD BETWEEN :C AND :C", 20, "020"},
        {"SELECT COD FROM KORVA.CST WHERE NVL(COD, '0') = :C ORDER BY COD", 0, "000;NULL"},
        {"SELECT ID FROM KORVA.T WHERE CODIGO = :C", 2, "ORA-01722: invalid number"},
        {"SELECT ID FROM KORVA.T WHERE CODIGO = :C", "2", "2"},
        {"SELECT ID FROM KORVA.T WHERE CODIGO = :C", rtl::Null, ""},
        {"SELECT ID FROM KORVA.T WHERE ID = :C", 2.0, "2"},
    };
    for (const BindCase& c : cases) {
        SCOPED_TRACE(c.Sql + " with " + oratest::Exact(c.Value));
        Params p = {{"C", c.Value}};
        try {
            EXPECT_EQ(oratest::Exact(db->Execute(c.Sql, p)), c.Expected);
        } catch (const EOracleError& e) {
            EXPECT_EQ(e.Message().substr(0, std::strlen(c.Expected)), c.Expected);
        }
    }
}

TEST_F(OraConversions, TheLengthOfALargeObjectIsItsBytes) {
    db->Execute("CREATE TABLE KORVA.ARQ (ID NUMBER, ARQUIVO BLOB, TEXTO CLOB)");
    db->Execute("INSERT INTO KORVA.ARQ VALUES (1, HEXTORAW('00FF0041'), 'ação')");
    db->Execute("INSERT INTO KORVA.ARQ VALUES (2, NULL, NULL)");
    const Case cases[] = {
        {"SELECT DBMS_LOB.GETLENGTH(ARQUIVO), DBMS_LOB.GETLENGTH(TEXTO) FROM KORVA.ARQ ORDER BY ID", "4|4;NULL|NULL"},
        {"SELECT NVL(ROUND(dbms_lob.getlength(A.ARQUIVO)/1024/1024,0),0) FROM KORVA.ARQ A WHERE A.ID = 1", "0"},
    };
    oratest::Check(*db, cases);
}

TEST_F(OraConversions, DecodeComparesInTheTypeOfItsFirstSearchAndReturnsInThatOfItsFirstResult) {
    const Case cases[] = {
        {"SELECT DECODE('01', 1, 'um', 'outro'), DECODE(1, '1', 'um', 'outro'), DECODE(1, '01', 'um', 'outro') "
         "FROM DUAL",
         "um|um|outro"},
        {"SELECT DECODE(2, 1, 10, 2, '20') + 1, DECODE(1, 1, NULL, 5), DECODE(2, 1, NULL, 5) || '!' FROM DUAL",
         "21|NULL|5!"},
        {"SELECT DECODE(CODIGO, 1, 'um', 2, 'dois', 'outro') FROM KORVA.T WHERE ID < 3 ORDER BY ID", "um;dois"},
        {"SELECT DECODE(NULL, NULL, 'nulo', 'x'), DECODE(VALOR, NULL, 0, VALOR) FROM KORVA.T ORDER BY ID",
         "nulo|10;nulo|0;nulo|2.5f"},
        {"SELECT NVL(VALOR, '7') + 1, NVL(CODIGO, 5), NVL(DIA, '01/01/2024') FROM KORVA.T WHERE ID = 2",
         "8|2|2024-01-01 00:00:00"},
        {"SELECT CASE WHEN ID = 1 THEN 1 ELSE 'a' END FROM KORVA.T",
         "ORA-00932: inconsistent datatypes: expected NUMBER got CHAR"},
        {"SELECT CASE WHEN ID = 1 THEN DIA ELSE 0 END FROM KORVA.T",
         "ORA-00932: inconsistent datatypes: expected DATE got NUMBER"},
    };
    oratest::Check(*db, cases);
}

// The terms of a UNION, MINUS or INTERSECT agree on each column's type as
// Oracle asks; an untyped NULL or a bind fits any.
TEST_F(OraConversions, SetOperationTermsMustAgreeOnEachColumnsType) {
    const Case cases[] = {
        {"SELECT TO_NUMBER(NULL) C FROM DUAL UNION ALL SELECT CODIGO FROM KORVA.T WHERE ID = 3",
         "ORA-01790: expression must have same datatype as corresponding expression"},
        {"SELECT ID, CODIGO FROM KORVA.T WHERE ID = 1 UNION SELECT 2, DIA FROM KORVA.T",
         "ORA-01790: expression must have same datatype as corresponding expression"},
        {"SELECT CODIGO FROM KORVA.T MINUS SELECT 1 FROM DUAL",
         "ORA-01790: expression must have same datatype as corresponding expression"},
        {"SELECT NULL FROM DUAL UNION ALL SELECT ID FROM KORVA.T INTERSECT SELECT CODIGO FROM KORVA.T",
         "ORA-01790: expression must have same datatype as corresponding expression"},
        {"SELECT TO_CHAR(NULL) C FROM DUAL UNION ALL SELECT CODIGO FROM KORVA.T WHERE ID = 3", "NULL;x"},
        {"SELECT NULL C, VALOR FROM KORVA.T WHERE ID = 1 UNION ALL SELECT CODIGO, NULL FROM KORVA.T WHERE ID = 3",
         "NULL|10f;x|NULL"},
        // a leading NULL takes the later term's type: a date, not its number
        {"SELECT NULL D FROM DUAL UNION ALL SELECT TRUNC(DIA) FROM KORVA.T WHERE ID = 1",
         "NULL;2024-03-15 00:00:00"},
    };
    oratest::Check(*db, cases);
    Params p = {{"C", rtl::Variant(2.0)}};
    EXPECT_EQ(oratest::Exact(db->Execute("SELECT ID FROM KORVA.T WHERE ID = 1 UNION ALL SELECT :C FROM DUAL", p)),
              "1;2");
}

// A column named in double quotes without its table is the column, with its
// type: the search screens filter "SELECT * FROM (...)" by the caption a
// column is given there, and a date or an amount is compared and read as one.
TEST_F(OraConversions, AQuotedColumnNameKeepsItsColumnsType) {
    db->Execute("ALTER SESSION SET NLS_NUMERIC_CHARACTERS = ',.'");
    const char* wrapped = "SELECT * FROM (SELECT ID, DIA \"Vencimento\", VALOR \"Valor\" FROM KORVA.T) ";
    const Case cases[] = {
        {"SELECT ID FROM KORVA.T WHERE \"DIA\" = '15/03/2024'", "1"},
        {"SELECT \"DIA\", \"VALOR\", DIA, VALOR FROM KORVA.T WHERE ID = 1",
         "2024-03-15 00:00:00|10f|2024-03-15 00:00:00|10f"},
        {"SELECT ID FROM KORVA.T WHERE \"DIA\" LIKE '15/03%'", "1"},
        {"SELECT ID FROM (SELECT ID, TRUNC(DIA) \"Data\" FROM KORVA.T) WHERE \"Data\" = '15/03/2024'", "1"},
        {"SELECT \"Vencimento\" FROM (SELECT ID, DIA \"Vencimento\" FROM KORVA.T) WHERE ID IS NULL OR \"Vencimento\" "
         "LIKE '%/03/2024'",
         "2024-03-15 00:00:00"},
        {"SELECT ID FROM (SELECT ID, VALOR \"Valor\" FROM KORVA.T) WHERE \"Valor\" = '2,5'", "3"},
    };
    oratest::Check(*db, cases);
    struct BindCase {
        const char* Where;
        const char* Value;
        const char* Expected;
    };
    const BindCase bound[] = {
        {"WHERE \"Vencimento\" = :VALOR_FILTRO", "15/03/2024", "1|2024-03-15 00:00:00|10f"},
        {"WHERE \"Vencimento\" LIKE :VALOR_FILTRO", "%/03/2024", "1|2024-03-15 00:00:00|10f"},
        {"WHERE \"Valor\" = :VALOR_FILTRO", "2,5", "3|NULL|2.5f"},
        {"WHERE \"Valor\" > :VALOR_FILTRO", "9,99", "1|2024-03-15 00:00:00|10f"},
    };
    for (const BindCase& c : bound) {
        SCOPED_TRACE(c.Where);
        Params p = {{"VALOR_FILTRO", std::string(c.Value)}};
        EXPECT_EQ(oratest::Exact(db->Execute(std::string(wrapped) + c.Where + " ORDER BY ID", p)), c.Expected);
    }
}

// A date handed to a text function is its text in the session's date format,
// as Oracle converts it: the search screens' "Upper(<column>) LIKE ..." finds
// a date as the grid shows it.
TEST_F(OraConversions, ADateGivenToATextFunctionIsItsText) {
    const Case cases[] = {
        {"SELECT UPPER(DIA), LOWER(DIA), INITCAP(DIA), LENGTH(DIA), LENGTHB(DIA) FROM KORVA.T WHERE ID = 1",
         "15/03/2024|15/03/2024|15/03/2024|10|10"},
        {"SELECT SUBSTR(DIA, 1, 5), INSTR(DIA, '/2024'), REPLACE(DIA, '/', '-'), TRANSLATE(DIA, '/', '.') "
         "FROM KORVA.T WHERE ID = 1",
         "15/03|6|15-03-2024|15.03.2024"},
        {"SELECT LPAD(DIA, 12, '*'), RPAD(DIA, 11, '*'), LTRIM(DIA, '1'), RTRIM(DIA, '4'), TRIM(DIA), ASCII(DIA) "
         "FROM KORVA.T WHERE ID = 1",
         "**15/03/2024|15/03/2024*|5/03/2024|15/03/202|15/03/2024|49"},
        {"SELECT LPAD('x', 3, DIA), REPLACE('dia D', 'D', DIA) FROM KORVA.T WHERE ID = 1", "15x|dia 15/03/2024"},
        {"SELECT ID FROM KORVA.T WHERE UPPER(DIA) LIKE '%15/03/2024%'", "1"},
        {"SELECT ID FROM (SELECT ID, DIA \"Vencimento\" FROM KORVA.T) WHERE Upper(\"Vencimento\") LIKE '%/03/%'", "1"},
        {"SELECT ID FROM (SELECT ID, TRUNC(DIA) \"Data\" FROM KORVA.T) WHERE Lower(\"Data\") = '15/03/2024'", "1"},
        {"SELECT UPPER(SYSDATE), UPPER(TRUNC(SYSDATE)) FROM DUAL", "15/03/2024|15/03/2024"},
        {"ALTER SESSION SET NLS_DATE_FORMAT = 'DD-MON-YYYY HH24:MI'", ""},
        {"SELECT LOWER(DIA), INITCAP(DIA + 0.5) FROM KORVA.T WHERE ID = 1", "15-mar-2024 00:00|15-Mar-2024 12:00"},
    };
    oratest::Check(*db, cases);
}

TEST_F(OraConversions, DatesRaiseOraclesOwnErrors) {
    const Case cases[] = {
        {"SELECT TO_DATE('32/01/2024', 'DD/MM/YYYY') FROM DUAL",
         "ORA-01847: day of month must be between 1 and last day of month"},
        {"SELECT TO_DATE('30/02/2024', 'DD/MM/YYYY') FROM DUAL", "ORA-01839: date not valid for month specified"},
        {"SELECT TO_DATE('29/02/2024', 'DD/MM/YYYY') FROM DUAL", "2024-02-29 00:00:00"},
        {"SELECT TO_DATE('15/13/2024', 'DD/MM/YYYY') FROM DUAL", "ORA-01843: not a valid month"},
        {"SELECT TO_DATE('15/XYZ/2024', 'DD/MON/YYYY') FROM DUAL", "ORA-01843: not a valid month"},
        {"SELECT TO_DATE('abc', 'DD/MM/YYYY') FROM DUAL",
         "ORA-01858: a non-numeric character was found where a numeric was expected"},
        {"SELECT TO_DATE('15/03/2024 10:00', 'DD/MM/YYYY') FROM DUAL",
         "ORA-01830: date format picture ends before converting entire input string"},
        {"SELECT TO_DATE('15/03/2024 25:00', 'DD/MM/YYYY HH24:MI') FROM DUAL",
         "ORA-01850: hour must be between 0 and 23"},
        {"SELECT TO_DATE('15/03/2024 10:61', 'DD/MM/YYYY HH24:MI') FROM DUAL",
         "ORA-01851: minutes must be between 0 and 59"},
        {"SELECT TO_DATE('15/03/0000', 'DD/MM/YYYY') FROM DUAL",
         "ORA-01841: (full) year must be between -4713 and +9999, and not be 0"},
        {"SELECT TO_DATE('15/03/2024', 'DD/MM/YYYY XX') FROM DUAL", "ORA-01821: date format not recognized"},
        {"SELECT DATE '2024-02-30' FROM DUAL", "ORA-01839: date not valid for month specified"},
        {"SELECT DATE '2024-13-01' FROM DUAL", "ORA-01843: not a valid month"},
        {"SELECT ID FROM KORVA.T WHERE DIA = '31/02/2024'", "ORA-01839: date not valid for month specified"},
        {"INSERT INTO KORVA.T (ID, DIA) VALUES (9, '15/03/2024 10:00')", "ORA-01830"},
    };
    oratest::Check(*db, cases);
}

TEST_F(OraConversions, MisplacedFunctionsAreOracleErrors) {
    const Case cases[] = {
        {"SELECT ID FROM KORVA.T WHERE ROW_NUMBER() OVER (ORDER BY ID) = 1",
         "ORA-30483: window  functions are not allowed here"},
        {"SELECT ID FROM KORVA.T WHERE SUM(VALOR) > 1", "ORA-00934: group function is not allowed here"},
        {"SELECT RANK() FROM KORVA.T", "ORA-30484: missing OVER clause for this analytic function"},
        {"SELECT SUM(DISTINCT VALOR) OVER () FROM KORVA.T", "ORA-03001: unimplemented feature: SUM(DISTINCT ...) OVER"},
    };
    oratest::Check(*db, cases);
}

}  // namespace
