#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "OraTest.h"
#include "db/Params.h"
#include "oraemu/Engine.h"
#include "oraemu/Translator.h"
#include "rtl/DateTime.h"

using namespace oraemu;

namespace {

using oratest::Exact;

class OraEngine : public ::testing::Test {
protected:
    void SetUp() override {
        rtl::FixClock(rtl::EncodeDateTime(2024, 3, 15, 10, 30, 0, 0));
        db = Engine::Open(":memory:", "korva");
        db->ExecuteScript(R"(
            CREATE TABLE KORVA.CIDADE (ID NUMBER(10), UF CHAR(2), NOME VARCHAR2(40),
                CONSTRAINT PK_CIDADE PRIMARY KEY (ID, UF));
            CREATE TABLE KORVA.CLIENTE (CODIGO NUMBER(10) PRIMARY KEY, NOME VARCHAR2(40) NOT NULL,
                CIDADE NUMBER(10), UF CHAR(2), LIMITE NUMBER(15,2), DATA_CADASTRO DATE);
            create table korva_ven.Pedido (NUMERO NUMBER(10) CONSTRAINT PK_PEDIDO PRIMARY KEY,
                CLIENTE NUMBER(10), VALOR NUMBER, DATA DATE DEFAULT SYSDATE, OBS VARCHAR2(100)) TABLESPACE USERS;
            CREATE SEQUENCE KORVA.SEQ_PEDIDO START WITH 100 INCREMENT BY 10 NOCACHE;
            COMMENT ON TABLE KORVA.CLIENTE IS 'Clientes';
            INSERT INTO KORVA.CIDADE VALUES (1, 'SP', 'Sao Paulo');
            INSERT INTO KORVA.CIDADE VALUES (1, 'RJ', 'Rio');
            INSERT INTO KORVA.CIDADE VALUES (2, 'MG', 'Belo Horizonte');
            INSERT INTO KORVA.CLIENTE VALUES (1, 'Alfa', 1, 'SP', 1000.5, TO_DATE('01/02/2024', 'DD/MM/YYYY'));
            INSERT INTO KORVA.CLIENTE VALUES (2, 'Beta', 1, 'MG', NULL, TO_DATE('2024-02-10 08:15', 'YYYY-MM-DD HH24:MI'));
            INSERT INTO KORVA.CLIENTE (CODIGO, NOME, CIDADE, UF) VALUES (3, 'Gama', NULL, '');
            INSERT INTO KORVA_VEN.PEDIDO (NUMERO, CLIENTE, VALOR, DATA) VALUES (10, 1, 150, SYSDATE - 1);
            INSERT INTO KORVA_VEN.PEDIDO (NUMERO, CLIENTE, VALOR, DATA) VALUES (11, 1, 49.9, SYSDATE);
            INSERT INTO KORVA_VEN.PEDIDO (NUMERO, CLIENTE, VALOR) VALUES (12, 2, 10);
        )");
    }
    void TearDown() override { rtl::SetClock(nullptr); }
    std::string Q(const std::string& sql) { return Exact(db->Execute(sql)); }
    std::unique_ptr<Engine> db;
};

struct RowCase {
    const char* Sql;
    const char* Rows;
};

TEST_F(OraEngine, StatementsReturnOracleRows) {
    const RowCase cases[] = {
        // DUAL, functions without parentheses
        {"SELECT 1 + 1 FROM DUAL", "2"},
        {"select user, sysdate from dual", "KORVA|2024-03-15 10:30:00"},
        {"SELECT DUMMY FROM DUAL", "X"},
        {"SELECT 5/2, 4/2, MOD(7,3), MOD(-7,3) FROM DUAL", "2.5f|2|1|-1"},
        // schema names in several cases, aliases, schema.table.column
        {"SELECT c.NOME FROM korva.cliente c WHERE c.codigo = 1", "Alfa"},
        {"SELECT KORVA.CLIENTE.NOME FROM KORVA.CLIENTE WHERE CLIENTE.CODIGO = 2", "Beta"},
        {"/*PRG# 4405*/ SELECT /*+ FIRST_ROWS */ nome -- fim\n FROM Korva.Cliente WHERE codigo = 3", "Gama"},
        // '' is NULL, || ignores NULL, string literals untouched
        {"SELECT COUNT(*) FROM KORVA.CLIENTE WHERE UF IS NULL", "1"},
        {"SELECT NVL('', 'vazio'), 'a' || NULL || 'b', NULL || NULL, 'it''s -- /* x */' FROM DUAL",
         "vazio|ab|NULL|it's -- /* x */"},
        {"SELECT 'Total: ' || 1.5 || ' ' || 0.5 || ' ' || 10 FROM DUAL", "Total: 1.5 .5 10"},
        // DECODE with NULLs, NVL2, CASE, GREATEST with NULL
        {"SELECT CODIGO, DECODE(UF, NULL, 'sem', 'SP', 'paulista', 'outro') FROM KORVA.CLIENTE ORDER BY CODIGO",
         "1|paulista;2|outro;3|sem"},
        {"SELECT NVL2(LIMITE, 'tem', 'nao'), CASE WHEN LIMITE > 100 THEN 'alto' ELSE 'baixo' END FROM KORVA.CLIENTE "
         "WHERE CODIGO IN (1, 2) ORDER BY CODIGO",
         "tem|alto;nao|baixo"},
        {"SELECT GREATEST(1, 5, 3), LEAST('b', 'a'), GREATEST(1, NULL) FROM DUAL", "5|a|NULL"},
        // (+) outer joins on one and on several columns, and a constant on the outer side
        {"SELECT c.CODIGO, p.NUMERO FROM KORVA.CLIENTE c, KORVA_VEN.PEDIDO p WHERE c.CODIGO = p.CLIENTE(+) "
         "ORDER BY c.CODIGO, p.NUMERO",
         "1|10;1|11;2|12;3|NULL"},
        {"SELECT c.NOME, ci.NOME FROM KORVA.CLIENTE c, KORVA.CIDADE ci WHERE c.CIDADE = ci.ID(+) AND c.UF = ci.UF(+) "
         "ORDER BY c.CODIGO",
         "Alfa|Sao Paulo;Beta|NULL;Gama|NULL"},
        {"SELECT c.CODIGO, p.NUMERO FROM KORVA_VEN.PEDIDO p, KORVA.CLIENTE c WHERE p.CLIENTE(+) = c.CODIGO "
         "AND p.VALOR(+) > 100 ORDER BY 1",
         "1|10;2|NULL;3|NULL"},
        // ROWNUM in WHERE and in the select list, over a sorted inline view, with an aggregate
        {"SELECT NUMERO FROM KORVA_VEN.PEDIDO WHERE ROWNUM = 1", "10"},
        {"SELECT * FROM (SELECT NUMERO FROM KORVA_VEN.PEDIDO ORDER BY VALOR DESC) WHERE ROWNUM <= 2", "10;11"},
        {"SELECT COUNT(*) FROM KORVA_VEN.PEDIDO WHERE ROWNUM < 3", "2"},
        {"SELECT ROWNUM, NOME FROM KORVA.CLIENTE WHERE CODIGO < 3", "1|Alfa;2|Beta"},
        // TO_CHAR / TO_DATE round trips and number models
        {"SELECT TO_CHAR(TO_DATE('31/12/2023 23:59:58', 'DD/MM/YYYY HH24:MI:SS'), 'YYYY-MM-DD HH24:MI:SS') FROM DUAL",
         "2023-12-31 23:59:58"},
        {"SELECT TO_CHAR(DATA_CADASTRO, 'DD/MM/YYYY'), TO_CHAR(DATA_CADASTRO, 'DY D Q WW MON') FROM KORVA.CLIENTE "
         "WHERE CODIGO = 1",
         "01/02/2024|THU 5 1 05 FEB"},
        {"SELECT TO_CHAR(SYSDATE, 'fmMonth', 'NLS_DATE_LANGUAGE=PORTUGUESE'), TO_CHAR(SYSDATE, 'HH:MI AM') FROM DUAL",
         "Março|10:30 AM"},
        {"SELECT TO_CHAR(1234.5, '9G999D00'), TO_CHAR(0.5, '990.00'), TO_CHAR(-3, 'FM999'), TO_CHAR(1.5, 'FM990.99'), "
         "TO_CHAR(7, '000') FROM DUAL",
         " 1,234.50|   0.50|-3|1.5| 007"},
        {"SELECT TO_NUMBER('12.5') * 2, TO_CHAR(12) || 'x' FROM DUAL", "25|12x"},
        // CAST to a text of length n keeps the first n characters
        {"SELECT CAST('ROAD-1234' AS VARCHAR2(8)), LENGTH(CAST('ROAD-1234' AS VARCHAR2(8))), CAST('ação!' AS CHAR(3)), "
         "CAST(NOME AS NVARCHAR2(2)), CAST(1234.5 AS VARCHAR2(10)), CAST(NULL AS VARCHAR2(5)) FROM KORVA.CLIENTE "
         "WHERE CODIGO = 1",
         "ROAD-123|8|açã|Al|1234.5|NULL"},
        {"SELECT TO_NUMBER('007') + 1, TO_NUMBER('123456789012345') - 1, TO_NUMBER('1234567890123456'), "
         "TO_NUMBER('0'), TO_NUMBER('12 ') FROM DUAL",
         "8|123456789012344|1234567890123456|0|12"},
        // date arithmetic
        {"SELECT TRUNC(SYSDATE) - TRUNC(DATA_CADASTRO), DATA_CADASTRO + 1 FROM KORVA.CLIENTE WHERE CODIGO = 1",
         "43|2024-02-02 00:00:00"},
        {"SELECT ADD_MONTHS(TO_DATE('31/01/2024', 'DD/MM/YYYY'), 1), LAST_DAY(SYSDATE), TRUNC(SYSDATE, 'MM'), "
         "TRUNC(SYSDATE, 'YYYY') FROM DUAL",
         "2024-02-29 00:00:00|2024-03-31 10:30:00|2024-03-01 00:00:00|2024-01-01 00:00:00"},
        {"SELECT MONTHS_BETWEEN(TO_DATE('15/03/2024','DD/MM/YYYY'), TO_DATE('15/01/2024','DD/MM/YYYY')), "
         "NEXT_DAY(TO_DATE('15/03/2024','DD/MM/YYYY'), 'MONDAY') FROM DUAL",
         "2|2024-03-18 00:00:00"},
        {"SELECT NUMERO FROM KORVA_VEN.PEDIDO WHERE DATA < SYSDATE - 0.5 ORDER BY 1", "10"},
        {"SELECT NUMERO FROM KORVA_VEN.PEDIDO WHERE DATA >= '15/03/2024' ORDER BY 1", "11;12"},
        // string functions, character based
        {"SELECT SUBSTR('Ação', 2, 2), SUBSTR('abcdef', -3), SUBSTR('abc', 0, 1), LENGTH('Ação'), UPPER('ação') "
         "FROM DUAL",
         "çã|def|a|4|AÇÃO"},
        // single-byte texts at the bounds, a number cut as its text, fractions of positions
        {"SELECT SUBSTR('abc', 4), SUBSTR('abc', -4), SUBSTR('abc', 2, 0), SUBSTR('abc', 2, 5), SUBSTR('040', -2), "
         "SUBSTR(12345, 2, 2), SUBSTR('abc', 1.9, 1.9), SUBSTR('abc', -1, 1) FROM DUAL",
         "NULL|NULL|NULL|bc|40|23|a|c"},
        {"SELECT TO_CHAR(-7), TO_CHAR('x7'), TO_CHAR(2.5), TO_CHAR(0) || '|' || TO_CHAR(NULL) FROM DUAL", "-7|x7|2.5|0|"},
        {"SELECT INSTR('abcabc', 'b', 1, 2), INSTR('abcabc', 'b', -1), LPAD('7', 3, '0'), RPAD('ab', 4, '*'), "
         "TRIM('  x  '), LTRIM('xxy', 'x'), INITCAP('joão da silva') FROM DUAL",
         "5|5|007|ab**|x|y|João Da Silva"},
        // a word starts after any character that is no letter or digit: an
        // apostrophe or a dash of a typographer's too
        {"SELECT INITCAP('SANTA BÁRBARA D’OESTE'), INITCAP('pau-d’alho'), INITCAP('1ª vara–são joão “centro”'), "
         "INITCAP('a×b÷c'), INITCAP('ŁÓDŹ ΑΘΗΝΑ'), INITCAP('x…y') FROM DUAL",
         "Santa Bárbara D’Oeste|Pau-D’Alho|1ª Vara–São João “Centro”|A×B÷C|Łódź Αθηνα|X…Y"},
        {"SELECT REPLACE('a-b-c', '-'), TRANSLATE('abc', 'ab', 'x'), CHR(65), ASCII('A'), TRIM(LEADING '0' FROM '007') "
         "FROM DUAL",
         "abc|xc|A|65|7"},
        {"SELECT COUNT(*) FROM KORVA.CLIENTE WHERE NOME LIKE 'a%'", "0"},
        // MINUS, UNION with ORDER BY, aggregates with DISTINCT
        {"SELECT CODIGO FROM KORVA.CLIENTE MINUS SELECT CLIENTE FROM KORVA_VEN.PEDIDO", "3"},
        {"SELECT COUNT(DISTINCT CLIENTE), SUM(VALOR), MAX(DATA) FROM KORVA_VEN.PEDIDO",
         "2|209.9f|2024-03-15 10:30:00"},
        {"SELECT NOME FROM KORVA.CLIENTE WHERE CODIGO = 1 UNION ALL SELECT NOME FROM KORVA.CIDADE WHERE ID = 2 "
         "ORDER BY 1",
         "Alfa;Belo Horizonte"},
        // NULLs sort last ascending, as in Oracle
        {"SELECT CODIGO FROM KORVA.CLIENTE ORDER BY LIMITE", "1;2;3"},
        {"SELECT CODIGO FROM KORVA.CLIENTE ORDER BY LIMITE DESC", "2;3;1"},
        // EXISTS and a correlated subquery
        {"SELECT c.CODIGO FROM KORVA.CLIENTE c WHERE NOT EXISTS (SELECT 1 FROM KORVA_VEN.PEDIDO p WHERE p.CLIENTE = "
         "c.CODIGO)",
         "3"},
        // FOR UPDATE is accepted
        {"SELECT NOME FROM KORVA.CLIENTE WHERE CODIGO = 1 FOR UPDATE NOWAIT", "Alfa"},
        {"SELECT TRUNC(1.99), ROUND(2.5), ROUND(-2.5), ROUND(1.256, 2), CEIL(1.1), FLOOR(-1.1), ABS(-3), SIGN(-2), "
         "POWER(2, 10), SQRT(16) FROM DUAL",
         "1|3|-3|1.26f|2|-2|3|-1|1024|4"},
    };
    for (const RowCase& c : cases) {
        SCOPED_TRACE(c.Sql);
        try {
            EXPECT_EQ(Q(c.Sql), c.Rows) << db->Translate(c.Sql);
        } catch (const std::exception& e) {
            ADD_FAILURE() << e.what() << "\n" << db->Translate(c.Sql);
        }
    }
}

// ROWNUM numbers the rows as its own query produces them, before that
// query's ORDER BY; counted as the rows come only where no other place could
// see the count move or repeat (a source of another query, a branch not taken
// on every row, a second reference), and started again on every run.
TEST_F(OraEngine, RownumNumbersTheRowsOfItsOwnQueryWhateverItsForm) {
    struct Case {
        const char* Sql;
        const char* Rows;
        bool Counted;  // the cheaper count of the rows as they come
    };
    const Case cases[] = {
        {"SELECT ROWNUM, NOME FROM KORVA.CLIENTE ORDER BY NOME DESC", "3|Gama;2|Beta;1|Alfa", true},
        {"SELECT 100 + ROWNUM * 2, NOME FROM (SELECT NOME FROM KORVA.CLIENTE ORDER BY NOME DESC)",
         "102|Gama;104|Beta;106|Alfa", true},
        {"SELECT * FROM (SELECT ROWNUM R, NOME FROM KORVA.CLIENTE) WHERE R > 1", "2|Beta;3|Gama", false},
        {"WITH A AS (SELECT ROWNUM R, NOME FROM KORVA.CLIENTE) SELECT R, NOME FROM A WHERE R > 1 ORDER BY R",
         "2|Beta;3|Gama", false},
        {"SELECT CASE WHEN CODIGO > 1 THEN ROWNUM END, NVL(CIDADE, ROWNUM) FROM KORVA.CLIENTE", "NULL|1;2|1;3|3", false},
        {"SELECT ROWNUM, ROWNUM * 10 FROM KORVA.CLIENTE", "1|10;2|20;3|30", false},
        {"SELECT NOME, (SELECT MAX(ROWNUM) FROM KORVA_VEN.PEDIDO P WHERE P.CLIENTE = C.CODIGO) FROM KORVA.CLIENTE C",
         "Alfa|2;Beta|1;Gama|NULL", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Q(c.Sql), c.Rows) << c.Sql << "\n" << db->Translate(c.Sql);
        EXPECT_EQ(db->Translate(c.Sql).find("ora_rownum") != std::string::npos, c.Counted) << db->Translate(c.Sql);
    }
    // The rows of an INSERT, twice through the same statement: numbered
    // from 1 in their view's order each time.
    db->ExecuteScript("CREATE TABLE KORVA.NUMERADO (N NUMBER(5), NOME VARCHAR2(40));");
    const char* insere = "INSERT INTO KORVA.NUMERADO (N, NOME) SELECT (SELECT NVL(MAX(N), 0) FROM KORVA.NUMERADO) + ROWNUM,"
                         " X.NOME FROM (SELECT NOME FROM KORVA.CLIENTE WHERE CODIGO > :DE ORDER BY NOME DESC) X";
    EXPECT_NE(db->Translate(insere).find("ora_rownum"), std::string::npos);
    Params de{{"DE", rtl::Variant(1)}};
    db->Execute(insere, de);
    Params todos{{"DE", rtl::Variant(0)}};
    db->Execute(insere, todos);
    EXPECT_EQ(Q("SELECT N, NOME FROM KORVA.NUMERADO ORDER BY N"), "1|Gama;2|Beta;3|Gama;4|Beta;5|Alfa");
    // a quoted text that reads like the translation's own mark stays as written
    EXPECT_EQ(Q("SELECT 'ORAEMU$ROWNUM()', ROWNUM FROM DUAL"), "ORAEMU$ROWNUM()|1");
}

TEST_F(OraEngine, ListsInACaseTestGiveTheTruthOfInWithoutATemporaryIndex) {
    struct Case {
        const char* Sql;
        const char* Rows;
        bool Listed;  // the list stays for SQLite (an index may serve it, or its value must not repeat)
    };
    const Case cases[] = {
        {"SELECT CODIGO, CASE WHEN UF IN ('SP', 'RJ', 'PR') THEN 'S' WHEN NOT UF IN ('SP', 'RJ', 'PR') THEN 'N'"
         " ELSE '?' END FROM KORVA.CLIENTE ORDER BY CODIGO",
         "1|S;2|N;3|?", false},
        {"SELECT CODIGO, CASE WHEN UF NOT IN ('SP', 'RJ', 'PR') THEN 'fora' WHEN UF IN ('SP', 'RJ', 'PR') THEN 'dentro'"
         " ELSE 'sem' END FROM KORVA.CLIENTE ORDER BY CODIGO",
         "1|dentro;2|fora;3|sem", false},
        // a number against texts, an expression, a test of several terms
        {"SELECT CODIGO, CASE WHEN CIDADE IN ('1', '5', '7') THEN 'S' ELSE 'N' END FROM KORVA.CLIENTE ORDER BY CODIGO",
         "1|S;2|S;3|N", false},
        {"SELECT NOME, CASE WHEN SUBSTR(NOME, -2) IN ('fa', 'ta', 'xx') THEN 1 ELSE 0 END FROM KORVA.CLIENTE ORDER BY NOME",
         "Alfa|1;Beta|1;Gama|0", false},
        {"SELECT CODIGO, CASE WHEN CODIGO > 1 AND NVL(UF, 'XX') IN ('MG', 'XX', 'RS') THEN 1 ELSE 0 END"
         " FROM KORVA.CLIENTE ORDER BY CODIGO",
         "1|0;2|1;3|1", false},
        // a NULL in the list (written as NULL or as '') leaves no match unknown
        {"SELECT CODIGO, CASE WHEN UF IN ('SP', NULL, 'RJ') THEN 'S' WHEN NOT UF IN ('SP', NULL, 'RJ') THEN 'N'"
         " ELSE '?' END FROM KORVA.CLIENTE ORDER BY CODIGO",
         "1|S;2|?;3|?", true},
        {"SELECT CODIGO, CASE WHEN UF NOT IN ('SP', '', 'RJ') THEN 'N' ELSE '?' END FROM KORVA.CLIENTE ORDER BY CODIGO",
         "1|?;2|?;3|?", true},
        // a query inside the test has its own conditions, which an index may serve
        {"SELECT C.CODIGO, CASE WHEN EXISTS (SELECT 1 FROM KORVA_VEN.PEDIDO P WHERE P.CLIENTE = C.CODIGO"
         " AND P.NUMERO IN (10, 12, 13)) THEN 'S' ELSE 'N' END FROM KORVA.CLIENTE C ORDER BY C.CODIGO",
         "1|S;2|S;3|N", true},
        // outside a CASE's test
        {"SELECT CODIGO FROM KORVA.CLIENTE WHERE UF IN ('SP', 'MG', 'PR') ORDER BY CODIGO", "1;2", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Q(c.Sql), c.Rows) << c.Sql << "\n" << db->Translate(c.Sql);
        EXPECT_EQ(db->Translate(c.Sql).find(" IN (") != std::string::npos, c.Listed) << db->Translate(c.Sql);
    }
}

TEST_F(OraEngine, ColumnsAreReportedWithOracleNamesAndTypes) {
    ExecResult r = db->Execute(
        "SELECT c.codigo, c.nome, c.limite, c.data_cadastro, nvl(c.limite, 0) lim, \"x\".\"mixed\", "
        "TRUNC(c.data_cadastro) dia, count(*) over () total "
        "FROM korva.cliente c, (SELECT 1 \"mixed\" FROM dual) \"x\" WHERE c.codigo = 1");
    ASSERT_EQ(r.Columns.size(), 8u);
    EXPECT_EQ(r.Columns[0].Name, "CODIGO");
    EXPECT_EQ(r.Columns[0].Type, ColType::Integer);
    EXPECT_EQ(r.Columns[1].Type, ColType::String);
    EXPECT_EQ(r.Columns[1].Size, 40);
    EXPECT_EQ(r.Columns[2].Type, ColType::Float);
    EXPECT_EQ(r.Columns[2].Scale, 2);
    EXPECT_EQ(r.Columns[3].Type, ColType::DateTime);
    EXPECT_EQ(r.Columns[4].Name, "LIM");
    EXPECT_EQ(r.Columns[5].Name, "mixed");
    EXPECT_EQ(r.Columns[6].Type, ColType::DateTime);
    EXPECT_EQ(r.Rows[0][3].Type(), rtl::VarType::DateTime);
    EXPECT_EQ(r.Rows[0][0].Type(), rtl::VarType::Integer);

    r = db->Execute("SELECT COUNT(*), NVL(MAX(codigo), 0) + 1 FROM korva.cliente");
    EXPECT_EQ(r.Columns[0].Name, "COUNT(*)");
    EXPECT_EQ(r.Columns[1].Name, "NVL(MAX(CODIGO),0)+1");
    EXPECT_EQ(r.Rows[0][1].Type(), rtl::VarType::Integer);

    // A computed value cast to a scaled number is a decimal column, even
    // while every row holds a whole number.
    r = db->Execute("SELECT CAST(NVL(MAX(codigo), 0) * 2 AS NUMBER(15,3)) peso FROM korva.cliente");
    EXPECT_EQ(r.Columns[0].Type, ColType::Float);
    EXPECT_EQ(r.Columns[0].Scale, 3);

    // A numeric expression is a NUMBER of any scale: whole values on every
    // row must not make it an integer column (an amount typed later, 10.12,
    // would lose its cents).
    r = db->Execute("SELECT codigo * 2 dobro, limite * 0 + 10 dez FROM korva.cliente WHERE codigo = 1");
    EXPECT_EQ(r.Columns[0].Type, ColType::Float);
    EXPECT_EQ(r.Columns[1].Type, ColType::Float);

    // Through a query over them (a screen's filter wraps its statement in
    // one), with whole values or none at all.
    for (const char* where : {"codigo = 1", "codigo = 0"}) {
        r = db->Execute(std::string("SELECT * FROM (SELECT codigo, ROUND(limite * 0 + 10, 2) dez, ROUND(limite, 2) lim,"
                                    " NVL(limite, 0) nv FROM korva.cliente WHERE ") + where + ")");
        for (size_t c = 1; c < 4; ++c) EXPECT_EQ(r.Columns[c].Type, ColType::Float) << where << " " << c;
        r = db->Execute(std::string("SELECT ROUND(limite, 2) lim, NVL(limite, 0) nv FROM korva.cliente WHERE ") + where);
        for (size_t c = 0; c < 2; ++c) EXPECT_EQ(r.Columns[c].Type, ColType::Float) << where << " plain " << c;
    }

    r = db->Execute("SELECT * FROM korva_ven.pedido WHERE numero = 12");
    ASSERT_EQ(r.Columns.size(), 5u);
    EXPECT_EQ(r.Columns[3].Name, "DATA");
    EXPECT_EQ(r.Columns[3].Type, ColType::DateTime);
    EXPECT_EQ(Exact(r.Rows[0][3]), "2024-03-15 10:30:00");  // DEFAULT SYSDATE
}

// A text expression is described with the size Oracle gives it, as a plain
// column is with its declared one: an entry bound to it takes that many
// characters, not a stand-in size.
TEST_F(OraEngine, TextExpressionsAreDescribedWithTheirSize) {
    struct Case {
        const char* Expr;
        int Size;  // 0: not derived
    };
    const Case cases[] = {
        {"obs", 100},
        {"SUBSTR(obs, 1, 60)", 60},
        {"SUBSTR(obs, 1, 250)", 100},
        {"SUBSTR(obs, 3)", 100},
        {"SUBSTR(numero, 1, 4)", 4},
        {"SUBSTR(obs, 1, cliente)", 0},
        {"NVL(obs, 'sem')", 100},
        {"COALESCE(SUBSTR(obs, 1, 8), 'nenhuma observacao')", 18},
        {"DECODE(cliente, 1, 'Matriz', 2, SUBSTR(obs, 1, 9), 'Outra')", 9},
        {"DECODE(cliente, 1, 'M', obs)", 100},
        {"CASE WHEN cliente = 1 THEN 'Matriz' ELSE SUBSTR(obs, 1, 3) END", 6},
        {"SUBSTR(obs, 1, 10) || ' - ' || 'fim'", 16},
        {"obs || numero", 0},
        {"'Inutilizada'", 11},
        {"UPPER(SUBSTR(obs, 1, 7))", 7},
        {"TRIM(SUBSTR(obs, 1, 12))", 12},
        {"LTRIM(obs)", 100},
        {"TO_CHAR(data, 'DD/MM/YYYY HH24:MI:SS')", 21},
        {"TO_CHAR(data, 'DD \"de\" MONTH')", 0},
        {"CAST(NULL AS VARCHAR2(240))", 240},
        {"CAST(obs AS VARCHAR2(8))", 8},
        {"CAST(' ' AS CHAR(10))", 10},
        {"CAST(numero AS NVARCHAR2(12))", 12},
        {"obs || obs || obs || obs || obs || obs || obs || obs || obs || obs || obs || obs || obs || obs || obs || "
         "obs || obs || obs || obs || obs || obs || obs || obs || obs || obs || obs || obs || obs || obs || obs || "
         "obs || obs || obs || obs || obs || obs || obs || obs || obs || obs || obs",
         4000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Expr);
        ExecResult r = db->Execute(std::string("SELECT ") + c.Expr + " X FROM korva_ven.pedido WHERE numero = 10");
        ASSERT_EQ(r.Columns.size(), 1u);
        EXPECT_EQ(r.Columns[0].Type, ColType::String);
        EXPECT_EQ(r.Columns[0].Size, c.Size);
        // the same through a query over it
        r = db->Execute(std::string("SELECT X FROM (SELECT ") + c.Expr + " X FROM korva_ven.pedido) WHERE ROWNUM = 1");
        EXPECT_EQ(r.Columns[0].Size, c.Size);
    }

    // A compound query's column is described by its first term, a CAST as a
    // column is.
    for (const char* q : {"SELECT CAST(NULL AS VARCHAR2(240)) X FROM DUAL UNION ALL SELECT obs FROM korva_ven.pedido",
                          "SELECT * FROM (SELECT CAST(NULL AS VARCHAR2(240)) X FROM DUAL UNION ALL "
                          "SELECT SUBSTR(obs, 1, 240) FROM korva_ven.pedido)"}) {
        SCOPED_TRACE(q);
        ExecResult r = db->Execute(q);
        ASSERT_EQ(r.Columns.size(), 1u);
        EXPECT_EQ(r.Columns[0].Type, ColType::String);
        EXPECT_EQ(r.Columns[0].Size, 240);
    }

    // A value sized by its expression is still held to the column it is
    // written into: what fits goes in whole, what does not is refused.
    db->Execute("UPDATE korva_ven.pedido SET obs = 'Numeracao pulada por falha no sistema' WHERE numero = 10");
    db->ExecuteScript("CREATE TABLE KORVA.CURTO (T VARCHAR2(20));");
    db->Execute("INSERT INTO korva.curto SELECT SUBSTR(obs, 1, 20) FROM korva_ven.pedido WHERE numero = 10");
    EXPECT_EQ(Q("SELECT t FROM korva.curto"), "Numeracao pulada por");
    try {
        db->Execute("INSERT INTO korva.curto SELECT SUBSTR(obs, 1, 60) FROM korva_ven.pedido WHERE numero = 10");
        ADD_FAILURE() << "a text of 37 characters went into 20";
    } catch (const EOracleError& e) {
        EXPECT_NE(std::string(e.what()).find("ORA-12899"), std::string::npos) << e.what();
    }
}

// Rows handed to a sink as they are read are the rows Execute returns, typed
// the same, and a column left out still types an untyped column.
TEST_F(OraEngine, RowsReadIntoASinkMatchTheResult) {
    struct Collect : RowSink {
        std::vector<int> Slots;
        std::vector<ColumnInfo> Begun;
        std::vector<std::vector<rtl::Variant>> Rows;
        void Begin(const std::vector<ColumnInfo>& columns) override { Begun = columns; }
        void Row(const RowReader& row) override {
            Rows.emplace_back(size_t(row.Count()), rtl::Variant(7));  // places need not be empty
            row.ReadInto(Rows.back().data(), Slots.data());
        }
    };
    const char* sql =
        "SELECT c.codigo, c.nome, c.limite, c.data_cadastro, c.codigo * 1.5 x, NULL n, c.codigo / 2 h "
        "FROM korva.cliente c WHERE c.codigo >= :C ORDER BY c.codigo";
    Params p = {{"C", 1}};
    ExecResult plain = db->Execute(sql, p);
    for (bool skip : {false, true}) {
        SCOPED_TRACE(skip ? "last column left out" : "every column");
        Collect sink;
        sink.Slots = {0, 1, 2, 3, 4, 5, skip ? -1 : 6};
        ExecResult r = db->Execute(sql, p, sink);
        EXPECT_TRUE(r.HasResultSet);
        EXPECT_TRUE(r.Rows.empty());
        ASSERT_EQ(r.Columns.size(), plain.Columns.size());
        ASSERT_EQ(sink.Begun.size(), plain.Columns.size());
        for (size_t i = 0; i < r.Columns.size(); ++i) {
            EXPECT_EQ(r.Columns[i].Name, plain.Columns[i].Name);
            EXPECT_EQ(r.Columns[i].Type, plain.Columns[i].Type) << i;
            EXPECT_EQ(sink.Begun[i].Name, plain.Columns[i].Name);
        }
        EXPECT_EQ(sink.Begun[3].Type, ColType::DateTime);  // declared: known before the rows
        EXPECT_EQ(r.Columns[6].Type, ColType::Float);      // halves among whole numbers
        ExecResult got;
        got.Rows = sink.Rows;
        if (skip)
            for (auto& row : got.Rows) row[6] = plain.Rows[&row - got.Rows.data()][6];
        EXPECT_EQ(Exact(got), Exact(plain));
    }
    EXPECT_EQ(Exact(plain.Rows[0][3]), "2024-02-01 00:00:00");
}

TEST_F(OraEngine, BindsByNameWithEmptyStringAsNull) {
    Params p = {{"codigo", 1}, {"NOME", std::string("")}};
    EXPECT_EQ(Exact(db->Execute("SELECT NOME FROM KORVA.CLIENTE WHERE CODIGO = :CODIGO", p)), "Alfa");
    p = {{"OBS", std::string("")}, {"N", 13}};
    db->Execute("INSERT INTO KORVA_VEN.PEDIDO (NUMERO, OBS) VALUES (:n, :obs)", p);
    EXPECT_EQ(Q("SELECT COUNT(*) FROM KORVA_VEN.PEDIDO WHERE OBS IS NULL AND NUMERO = 13"), "1");
    p = {{"D", rtl::Variant(rtl::TDateTime(rtl::EncodeDate(2024, 2, 10)))}};
    EXPECT_EQ(Exact(db->Execute("SELECT CODIGO FROM KORVA.CLIENTE WHERE TRUNC(DATA_CADASTRO) = :D", p)), "2");
    p = {{"D", std::string("10/02/2024")}};
    EXPECT_EQ(Exact(db->Execute("SELECT CODIGO FROM KORVA.CLIENTE WHERE DATA_CADASTRO >= :D", p)), "2");
    Params missing;
    try {
        db->Execute("SELECT 1 FROM DUAL WHERE 1 = :X", missing);
        FAIL();
    } catch (const EOracleError& e) {
        EXPECT_EQ(e.Message(), "ORA-01008: not all variables bound");
    }
}

TEST_F(OraEngine, SequencesHaveSessionCurrval) {
    try {
        db->Execute("SELECT KORVA.SEQ_PEDIDO.CURRVAL FROM DUAL");
        FAIL();
    } catch (const EOracleError& e) {
        EXPECT_EQ(e.Code(), 8002);
        EXPECT_EQ(e.Message(), "ORA-08002: sequence SEQ_PEDIDO.CURRVAL is not yet defined in this session");
    }
    EXPECT_EQ(Q("SELECT korva.seq_pedido.nextval FROM DUAL"), "100");
    EXPECT_EQ(Q("SELECT SEQ_PEDIDO.NEXTVAL, SEQ_PEDIDO.CURRVAL FROM DUAL"), "110|110");
    db->Execute("INSERT INTO KORVA_VEN.PEDIDO (NUMERO) VALUES (KORVA.SEQ_PEDIDO.NEXTVAL)");
    EXPECT_EQ(Q("SELECT MAX(NUMERO) FROM KORVA_VEN.PEDIDO"), "120");
    try {
        db->Execute("SELECT KORVA.NO_SUCH_SEQ.NEXTVAL FROM DUAL");
        FAIL();
    } catch (const EOracleError& e) {
        EXPECT_EQ(e.Message(), "ORA-02289: sequence does not exist");
    }
}

// A run of values of one sequence reuses what its first value looked up:
// the values stay those of the sequence the name means now, after another
// sequence's values, a change of the session's user (an unqualified name is
// the user's own) and the sequence made again; CURRVAL is still unknown
// after a first value that failed.
TEST_F(OraEngine, SequencesFollowTheNameAsItStands) {
    db->ExecuteScript(R"(
        CREATE SEQUENCE KORVA.SEQ_ITEM START WITH 1;
        CREATE SEQUENCE OUTRO.SEQ_PEDIDO START WITH 7;
        CREATE SEQUENCE KORVA.SEQ_CHEIA START WITH 9223372036854775807;
        CREATE TABLE KORVA.PAR (A NUMBER(20), B NUMBER(20));
        INSERT INTO KORVA.PAR SELECT KORVA.SEQ_PEDIDO.NEXTVAL, KORVA.SEQ_ITEM.NEXTVAL FROM KORVA_VEN.PEDIDO;
    )");
    EXPECT_EQ(Q("SELECT COUNT(*), MIN(A), MAX(A), MIN(B), MAX(B) FROM KORVA.PAR"), Q("SELECT COUNT(*), 100, "
              "100 + 10 * (COUNT(*) - 1), 1, COUNT(*) FROM KORVA_VEN.PEDIDO"));
    const std::string after = Q("SELECT SEQ_PEDIDO.CURRVAL + 10 FROM DUAL");
    EXPECT_EQ(Q("SELECT SEQ_PEDIDO.NEXTVAL FROM DUAL"), after);
    db->GetSession().User = "OUTRO";
    EXPECT_EQ(Q("SELECT SEQ_PEDIDO.NEXTVAL, SEQ_PEDIDO.NEXTVAL FROM DUAL"), "7|8");
    db->GetSession().User = "KORVA";
    db->ExecuteScript("DROP SEQUENCE KORVA.SEQ_PEDIDO; CREATE SEQUENCE KORVA.SEQ_PEDIDO START WITH 50;");
    EXPECT_EQ(Q("SELECT SEQ_PEDIDO.NEXTVAL FROM DUAL"), "50");
    // another session takes the sequence's last value: this one's first fails
    auto other = Engine::Open(db->ServerName(), "korva");
    EXPECT_EQ(Exact(other->Execute("SELECT KORVA.SEQ_CHEIA.NEXTVAL FROM DUAL")), "9223372036854775807");
    EXPECT_EQ(oratest::ErrorOf(*db, "SELECT KORVA.SEQ_CHEIA.NEXTVAL FROM DUAL"), "ORA-01426: numeric overflow");
    EXPECT_EQ(oratest::ErrorOf(*db, "SELECT KORVA.SEQ_CHEIA.CURRVAL FROM DUAL"),
              "ORA-08002: sequence SEQ_CHEIA.CURRVAL is not yet defined in this session");
    EXPECT_EQ(Exact(other->Execute("SELECT KORVA.SEQ_CHEIA.CURRVAL FROM DUAL")), "9223372036854775807");
}

TEST_F(OraEngine, ErrorsCarryOracleTexts) {
    struct ErrCase {
        const char* Sql;
        const char* Message;
    };
    const ErrCase cases[] = {
        {"SELECT * FROM KORVA.NAO_EXISTE", "ORA-00942: table or view does not exist"},
        {"INSERT INTO KORVA.CLIENTE (CODIGO, NOME) VALUES (1, 'x')", "ORA-00001: unique constraint (KORVA.SYS_C"},
        {"INSERT INTO KORVA.CIDADE VALUES (1, 'SP', 'x')", "ORA-00001: unique constraint (KORVA.PK_CIDADE) violated"},
        {"INSERT INTO KORVA_VEN.PEDIDO (NUMERO) VALUES (10)", "ORA-00001: unique constraint (KORVA_VEN.PK_PEDIDO) violated"},
        {"INSERT INTO KORVA.CLIENTE (CODIGO, NOME) VALUES (9, '')",
         "ORA-01400: cannot insert NULL into (\"KORVA\".\"CLIENTE\".\"NOME\")"},
        {"UPDATE KORVA.CLIENTE SET NOME = NULL WHERE CODIGO = 1",
         "ORA-01407: cannot update (\"KORVA\".\"CLIENTE\".\"NOME\") to NULL"},
        {"SELECT NAO_HA FROM KORVA.CLIENTE", "ORA-00904: \"NAO_HA\": invalid identifier"},
        {"SELECT TO_NUMBER('12x') FROM DUAL", "ORA-01722: invalid number"},
        {"SELECT 1/0 FROM DUAL", "ORA-01476: divisor is equal to zero"},
        {"SELECT NAO_EXISTE_FN(1) FROM DUAL", "ORA-00904: \"NAO_EXISTE_FN\": invalid identifier"},
        {"SELECT LEVEL FROM DUAL CONNECT BY LEVEL < 3", "ORA-03001: unimplemented feature: CONNECT BY"},
        {"SELECT 1 FROM DUAL WHERE 1 = ANY (1, 2)", "ORA-03001: unimplemented feature: ANY comparison"},
        {"SELECT NOME FROM KORVA.CLIENTE WHERE ROWNUM > 1 OR CODIGO = 1", "ORA-03001: unimplemented feature: ROWNUM inside OR"},
        {"SELECT TO_DATE('32/01/2024', 'DD/MM/YYYY') FROM DUAL",
         "ORA-01847: day of month must be between 1 and last day of month"},
        {"SELECT 'x FROM DUAL", "ORA-01756: quoted string not properly terminated"},
        {"FROBNICATE", "ORA-00900: invalid SQL statement"},
        // Oracle outer-joins no column to a subquery
        {"SELECT c.NOME FROM KORVA.CLIENTE c, KORVA.CIDADE ci WHERE ci.ID(+) = (SELECT MAX(x.ID) FROM KORVA.CIDADE x "
         "WHERE x.UF = c.UF)",
         "ORA-01799: a column may not be outer-joined to a subquery"},
    };
    for (const ErrCase& c : cases) {
        SCOPED_TRACE(c.Sql);
        try {
            db->Execute(c.Sql);
            ADD_FAILURE() << "no error";
        } catch (const EOracleError& e) {
            EXPECT_EQ(e.Message().rfind(c.Message, 0), 0u) << e.Message();
        }
    }
    // a failed statement leaves the engine usable
    EXPECT_EQ(Q("SELECT COUNT(*) FROM KORVA.CLIENTE"), "3");
}

// A query that gives two columns one name (a union takes its names from its
// first branch) may be read from, but not through * nor by that name.
TEST_F(OraEngine, ANameTwiceInASubqueryIsAmbiguousWhereItIsRead) {
    const std::string dois = "(SELECT CODIGO, NOME, NOME FROM KORVA.CLIENTE WHERE CODIGO = 1 UNION ALL "
                             "SELECT CODIGO, 'x', 'y' FROM KORVA.CLIENTE WHERE CODIGO = 2)";
    for (const std::string& sql :
         {"SELECT V.* FROM " + dois + " V ORDER BY V.CODIGO", "SELECT * FROM " + dois, "SELECT NOME FROM " + dois,
          "SELECT V.CODIGO FROM " + dois + " V WHERE V.NOME = 'x'",
          "WITH W AS " + dois + " SELECT W.* FROM W",
          std::string("SELECT X.* FROM (SELECT C.CODIGO, P.CLIENTE CODIGO FROM KORVA.CLIENTE C, KORVA_VEN.PEDIDO P) X")}) {
        SCOPED_TRACE(sql);
        try {
            db->Execute(sql);
            ADD_FAILURE() << "no error";
        } catch (const EOracleError& e) {
            EXPECT_EQ(e.Message(), "ORA-00918: column ambiguously defined");
        }
    }
    EXPECT_EQ(Q("SELECT V.CODIGO FROM " + dois + " V ORDER BY V.CODIGO"), "1;2");
    EXPECT_EQ(Q("SELECT COUNT(*) FROM " + dois), "2");
    EXPECT_EQ(Q("SELECT NOME, NOME FROM KORVA.CLIENTE WHERE CODIGO = 1"), "Alfa|Alfa");
}

TEST_F(OraEngine, NoOpsAndTransactions) {
    for (const char* s : {"SET ROLE KORVA_USER IDENTIFIED BY x", "LOCK TABLE KORVA.CLIENTE IN EXCLUSIVE MODE NOWAIT",
                          "COMMENT ON COLUMN KORVA.CLIENTE.NOME IS 'Nome'"}) {
        EXPECT_NO_THROW(db->Execute(s)) << s;
    }
    db->StartTransaction();
    EXPECT_TRUE(db->InTransaction());
    db->Execute("DELETE FROM KORVA_VEN.PEDIDO");
    db->Rollback();
    EXPECT_FALSE(db->InTransaction());
    EXPECT_EQ(Q("SELECT COUNT(*) FROM KORVA_VEN.PEDIDO"), "3");
    db->StartTransaction();
    ExecResult r = db->Execute("UPDATE KORVA_VEN.PEDIDO p SET p.VALOR = p.VALOR * 2 WHERE p.CLIENTE = 1");
    EXPECT_EQ(r.RowsAffected, 2);
    db->Execute("COMMIT");
    EXPECT_FALSE(db->InTransaction());
    EXPECT_EQ(Q("SELECT SUM(VALOR) FROM KORVA_VEN.PEDIDO WHERE CLIENTE = 1"), "399.8f");
}

TEST_F(OraEngine, ReturningIntoWritesOutputBinds) {
    Params p = {{"V", 5}, {"NUM", rtl::Null, true}};
    db->Execute("INSERT INTO KORVA_VEN.PEDIDO (NUMERO, VALOR) VALUES (KORVA.SEQ_PEDIDO.NEXTVAL, :V) "
                "RETURNING NUMERO INTO :NUM",
                p);
    EXPECT_EQ(Exact(p[1].Value), "100");
}

TEST_F(OraEngine, RoutinesAreCalledFromSql) {
    RegisterRoutine("KORVA.PKG_KORVA.GET_EMPRESA", RoutineKind::Function,
                    [](Engine& e, RoutineArgs&) { return rtl::Variant(static_cast<long long>(e.GetSession().Empresa)); });
    RegisterRoutine("korva_fin.valor_indice", RoutineKind::Function, [](Engine&, RoutineArgs& a) {
        if (a.size() != 2) throw EOracleError(20001, "argumentos");
        return rtl::Variant(a[0].Value.AsFloat() * 2);
    });
    RegisterRoutine("KORVA.PKG_ERRO.FALHA", RoutineKind::Function,
                    [](Engine&, RoutineArgs&) -> rtl::Variant { throw EOracleError(20001, "Falhou"); });
    ASSERT_NE(FindRoutine("Korva.Pkg_Korva.Get_Empresa"), nullptr);
    db->GetSession().Empresa = 7;
    EXPECT_EQ(Q("select KORVA.PKG_KORVA.Get_Empresa EMPRESA from dual"), "7");
    EXPECT_EQ(Q("SELECT NVL(korva.pkg_korva.get_empresa(), 0) FROM DUAL"), "7");
    EXPECT_EQ(Q("SELECT KORVA_FIN.VALOR_INDICE(1.5, TRUNC(SYSDATE)) FROM DUAL"), "3");
    try {
        db->Execute("SELECT KORVA.PKG_ERRO.FALHA FROM DUAL");
        FAIL();
    } catch (const EOracleError& e) {
        EXPECT_EQ(e.Message(), "ORA-20001: Falhou");
    }
}

TEST_F(OraEngine, MasterLinkReachesAttachedDatabase) {
    try {
        db->Execute("SELECT * FROM KORVA.CLIENTE@MASTER");
        FAIL();
    } catch (const EOracleError& e) {
        EXPECT_EQ(e.Code(), 2019);
    }
    auto path = std::filesystem::temp_directory_path() / ("oraemu_master_" + std::to_string(::getpid()) + ".db");
    std::filesystem::remove(path);
    {
        auto master = Engine::Open(path.string(), "korva");
        master->ExecuteScript("CREATE TABLE KORVA.EMPRESA (ID NUMBER(5), NOME VARCHAR2(20));"
                              "INSERT INTO KORVA.EMPRESA VALUES (1, 'Matriz');");
    }
    db->AttachMaster(path.string());
    EXPECT_EQ(Q("SELECT e.NOME FROM KORVA.EMPRESA@MASTER e WHERE e.ID = 1"), "Matriz");
    db->Execute("UPDATE KORVA.EMPRESA@MASTER SET NOME = 'Sede'");
    EXPECT_EQ(Q("SELECT NOME FROM KORVA.EMPRESA@MASTER"), "Sede");
    // A function called through the link runs on the linked database: its
    // statements see the master's tables, not the local ones of that name.
    db->ExecuteScript("CREATE TABLE KORVA.EMPRESA (ID NUMBER(5), NOME VARCHAR2(20));"
                      "INSERT INTO KORVA.EMPRESA VALUES (1, 'Local');");
    RegisterRoutine("KORVA.PKG_TESTE.NOME_EMPRESA", RoutineKind::Function, [](Engine& e, RoutineArgs& a) {
        Params p{{"ID", a.at(0).Value}};
        auto r = e.Execute("SELECT NOME FROM KORVA.EMPRESA WHERE ID = :ID", p);
        return r.Rows.empty() ? rtl::Variant() : r.Rows[0][0];
    }, RoutineType::String);
    EXPECT_EQ(Q("SELECT korva.pkg_teste.nome_empresa@master(1) FROM DUAL"), "Sede");
    EXPECT_EQ(Q("SELECT korva.pkg_teste.nome_empresa(1) FROM DUAL"), "Local");
    Params p{{"ID", rtl::Variant(2)}};
    EXPECT_EQ(Exact(db->Execute("SELECT NVL(korva.pkg_teste.nome_empresa@master(:ID), '-') FROM DUAL", p)), "-");
    try {
        db->Execute("SELECT korva.pkg_teste.nome_empresa@filial(1) FROM DUAL");
        FAIL();
    } catch (const EOracleError& e) {
        EXPECT_EQ(e.Code(), 2019);
    }
    db.reset();
    std::filesystem::remove(path);
    std::filesystem::remove(path.string() + "-wal");
    std::filesystem::remove(path.string() + "-shm");
}

TEST_F(OraEngine, ViewsIndexesAndCacheInvalidation) {
    db->ExecuteScript(R"(
        CREATE OR REPLACE VIEW KORVA.V_PEDIDO AS SELECT p.NUMERO, TRUNC(p.DATA) DIA, c.NOME FROM KORVA_VEN.PEDIDO p,
            KORVA.CLIENTE c WHERE p.CLIENTE = c.CODIGO;
        CREATE UNIQUE INDEX KORVA.UK_CLIENTE_NOME ON KORVA.CLIENTE (NOME);
    )");
    ExecResult r = db->Execute("SELECT * FROM KORVA.V_PEDIDO WHERE NUMERO = 12");
    EXPECT_EQ(Exact(r), "12|2024-03-15 00:00:00|Beta");
    EXPECT_EQ(r.Columns[1].Type, ColType::DateTime);
    try {
        db->Execute("INSERT INTO KORVA.CLIENTE (CODIGO, NOME) VALUES (8, 'Alfa')");
        FAIL();
    } catch (const EOracleError& e) {
        EXPECT_EQ(e.Message(), "ORA-00001: unique constraint (KORVA.UK_CLIENTE_NOME) violated");
    }
    // the same text after a schema change is translated again
    const char* q = "SELECT * FROM KORVA.V_PEDIDO WHERE NUMERO = 12";
    db->Execute("CREATE OR REPLACE VIEW KORVA.V_PEDIDO AS SELECT NUMERO FROM KORVA_VEN.PEDIDO");
    EXPECT_EQ(db->Execute(q).Columns.size(), 1u);
    db->Execute("DROP TABLE KORVA.CIDADE");
    EXPECT_THROW(db->Execute("SELECT * FROM KORVA.CIDADE"), EOracleError);
}

TEST(OraScript, SplitsStatementsAndBlocks) {
    auto parts = SplitScript("SELECT ';' FROM DUAL;\n-- a; comment\nBEGIN\n  X := 1;\nEND;\n/\nINSERT INTO T VALUES (1)\n/\n");
    ASSERT_EQ(parts.size(), 3u);
    EXPECT_EQ(parts[0], "SELECT ';' FROM DUAL");
    EXPECT_EQ(parts[1].rfind("BEGIN", 0), 0u);
    EXPECT_NE(parts[1].find("END;"), std::string::npos);
    EXPECT_EQ(parts[2], "INSERT INTO T VALUES (1)");
}

TEST(OraSchemaFolder, LoadsFilesInNameOrder) {
    auto dir = std::filesystem::temp_directory_path() / ("oraemu_schema_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "02_dados.sql") << "INSERT INTO KORVA.T (ID) VALUES (KORVA.SEQ_T.NEXTVAL);\n";
    std::ofstream(dir / "01_tabelas.sql") << "CREATE TABLE KORVA.T (ID NUMBER(10) NOT NULL);\n"
                                             "CREATE SEQUENCE KORVA.SEQ_T START WITH 5;\n";
    auto db = Engine::Open(":memory:", "u");
    LoadSchemaFolder(*db, dir.string());
    EXPECT_EQ(Exact(db->Execute("SELECT ID FROM KORVA.T")), "5");
    std::filesystem::remove_all(dir);
}

}  // namespace

namespace {

// A database copied from another one behaves as the other did: what the
// engine keeps beside the tables comes along, and the copy is its own.
TEST(OraCopy, BehavesAsTheDatabaseItCopies) {
    rtl::FixClock(rtl::EncodeDateTime(2024, 3, 15, 10, 30, 0, 0));
    auto src = Engine::Open(":memory:", "korva");
    src->ExecuteScript(R"(
        CREATE USER KORVA IDENTIFIED BY Segredo1;
        CREATE TABLE KORVA.CLIENTE (CODIGO NUMBER(10) CONSTRAINT PK_CLIENTE PRIMARY KEY, NOME VARCHAR2(40),
            DATA DATE);
        CREATE SEQUENCE KORVA.SEQ_CLIENTE START WITH 10 INCREMENT BY 5;
        CREATE VIEW KORVA.V_CLIENTE AS SELECT CODIGO, TRUNC(DATA) DIA FROM KORVA.CLIENTE;
        CREATE GLOBAL TEMPORARY TABLE KORVA.TMP_SEL (ID NUMBER(10)) ON COMMIT DELETE ROWS;
        INSERT INTO KORVA.CLIENTE VALUES (1, 'Alfa', SYSDATE);
        ALTER SESSION SET NLS_DATE_FORMAT = 'DD/MM/YYYY';
    )");
    EXPECT_EQ(Exact(src->Execute("SELECT KORVA.SEQ_CLIENTE.NEXTVAL FROM DUAL")), "10");
    const int64_t userId = src->GetSession().UserId;
    ASSERT_NE(userId, 0);

    auto copy = Engine::OpenCopy(*src, ":memory:", "korva");
    EXPECT_EQ(copy->GetSession().UserId, userId);
    EXPECT_EQ(Exact(copy->Execute("SELECT KORVA.SEQ_CLIENTE.CURRVAL, TO_CHAR(SYSDATE) FROM DUAL")), "10|15/03/2024");
    EXPECT_EQ(Exact(copy->Execute("SELECT KORVA.SEQ_CLIENTE.NEXTVAL FROM DUAL")), "15");
    const std::string twice = "INSERT INTO KORVA.CLIENTE (CODIGO) VALUES (1)";
    EXPECT_NE(oratest::ErrorOf(*src, twice).find("(KORVA.PK_CLIENTE)"), std::string::npos);
    EXPECT_EQ(oratest::ErrorOf(*copy, twice), oratest::ErrorOf(*src, twice));
    ExecResult view = copy->Execute("SELECT DIA FROM KORVA.V_CLIENTE");
    EXPECT_EQ(view.Columns[0].Type, ColType::DateTime);
    EXPECT_EQ(Exact(view), "2024-03-15 00:00:00");
    copy->StartTransaction();
    copy->Execute("INSERT INTO KORVA.TMP_SEL VALUES (7)");
    EXPECT_EQ(Exact(copy->Execute("SELECT COUNT(*) FROM KORVA.TMP_SEL")), "1");
    copy->Commit();
    EXPECT_EQ(Exact(copy->Execute("SELECT COUNT(*) FROM KORVA.TMP_SEL")), "0");

    // its own rows, reached by a second connection of its own
    copy->Execute("INSERT INTO KORVA.CLIENTE (CODIGO, NOME) VALUES (2, 'Beta')");
    EXPECT_EQ(Exact(src->Execute("SELECT COUNT(*) FROM KORVA.CLIENTE")), "1");
    EXPECT_EQ(Exact(src->Execute("SELECT KORVA.SEQ_CLIENTE.NEXTVAL FROM DUAL")), "15");
    auto other = Engine::Open(copy->ServerName(), "korva");
    EXPECT_EQ(Exact(other->Execute("SELECT COUNT(*) FROM KORVA.CLIENTE")), "2");

    // into a file, replacing what was there
    auto file = std::filesystem::temp_directory_path() / ("oraemu_copy_" + std::to_string(::getpid()) + ".db");
    {
        auto old = Engine::Open(file.string(), "korva");
        old->ExecuteScript("CREATE TABLE KORVA.VELHA (ID NUMBER);"
                           "CREATE GLOBAL TEMPORARY TABLE KORVA.TMP_VELHA (ID NUMBER) ON COMMIT DELETE ROWS;");
    }
    {
        auto onDisk = Engine::OpenCopy(*src, file.string(), "korva");
        EXPECT_EQ(oratest::ErrorOf(*onDisk, "SELECT * FROM KORVA.TMP_VELHA"), "ORA-00942: table or view does not exist");
    }
    auto reopened = Engine::Open(file.string(), "korva");
    EXPECT_EQ(Exact(reopened->Execute("SELECT NOME FROM KORVA.CLIENTE")), "Alfa");
    EXPECT_EQ(oratest::ErrorOf(*reopened, "SELECT * FROM KORVA.VELHA"), "ORA-00942: table or view does not exist");
    reopened.reset();
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(file.string() + suffix);

    src->StartTransaction();
    EXPECT_THROW(Engine::OpenCopy(*src, ":memory:", "korva"), EOracleError);
    src->Rollback();
    rtl::SetClock(nullptr);
}

// A file in WAL mode copied into memory: the copy reads and writes as its own.
TEST(OraCopy, AFileInWalModeCopiesIntoMemory) {
    auto file = std::filesystem::temp_directory_path() / ("oraemu_walcopy_" + std::to_string(::getpid()) + ".db");
    {
        auto onDisk = Engine::Open(file.string(), "korva");
        onDisk->ExecuteScript("CREATE TABLE KORVA.CLIENTE (CODIGO NUMBER(10) PRIMARY KEY, NOME VARCHAR2(40));"
                              "INSERT INTO KORVA.CLIENTE VALUES (1, 'Alfa');");
        auto copy = Engine::OpenCopy(*onDisk, ":memory:", "korva");
        EXPECT_EQ(Exact(copy->Execute("SELECT NOME FROM KORVA.CLIENTE")), "Alfa");
        copy->Execute("INSERT INTO KORVA.CLIENTE VALUES (2, 'Beta')");
        EXPECT_EQ(Exact(copy->Execute("SELECT COUNT(*) FROM KORVA.CLIENTE")), "2");
        EXPECT_EQ(Exact(onDisk->Execute("SELECT COUNT(*) FROM KORVA.CLIENTE")), "1");
    }
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(file.string() + suffix);
}

// A view translated against a routine tells when the routine is registered
// otherwise since, so that a copy is not taken for a fresh build.
TEST(OraCopy, RoutineLookupsTellWhenTranslationsWouldDiffer) {
    auto dia = [](Engine&, RoutineArgs&) { return rtl::Variant(rtl::EncodeDate(2024, 1, 2)); };
    RegisterRoutine("KORVA.PKG_COPIA.DIA", RoutineKind::Function, dia, RoutineType::Date);
    auto db = Engine::Open(":memory:", "korva");
    db->Execute("CREATE VIEW KORVA.V_DIA AS SELECT KORVA.PKG_COPIA.DIA DIA FROM DUAL");
    EXPECT_TRUE(db->RoutineLookupsCurrent());
    RegisterRoutine("KORVA.PKG_COPIA.DIA", RoutineKind::Function, dia, RoutineType::Date);  // registered again alike
    EXPECT_TRUE(db->RoutineLookupsCurrent());
    RegisterRoutine("KORVA.PKG_COPIA.DIA", RoutineKind::Function, dia, RoutineType::Number);
    EXPECT_FALSE(db->RoutineLookupsCurrent());
    RegisterRoutine("KORVA.PKG_COPIA.DIA", RoutineKind::Function, dia, RoutineType::Date);
    EXPECT_TRUE(db->RoutineLookupsCurrent());

    // a pipelined function is read through a table of the connection's own
    RegisterPipelined("KORVA.PKG_COPIA.LINHAS", {{"N", "NUMBER(5)"}}, 0,
                      [](Engine&, RoutineArgs&) { return PipeRows{{rtl::Variant(1LL)}}; });
    db->Execute("SELECT N FROM TABLE(KORVA.PKG_COPIA.LINHAS())");
    EXPECT_FALSE(db->RoutineLookupsCurrent());
}

}  // namespace

// NVL(a, b) = x is written so that an index on a or on b serves it; the test
// keeps its three values: true, false and unknown alike, under NOT too, and
// the rows are those of the call itself.
TEST_F(OraEngine, NvlEqualityKeepsItsThreeValuesWhenSearchedByIndex) {
    db->ExecuteScript(R"(
        CREATE TABLE KORVA.NVL_T (ID NUMBER, A NUMBER, B NUMBER, X NUMBER);
        CREATE INDEX KORVA.IX_NVL_T_A ON KORVA.NVL_T (A);
        CREATE INDEX KORVA.IX_NVL_T_B ON KORVA.NVL_T (B);
        INSERT INTO KORVA.NVL_T VALUES (1, 5, 7, 5);
        INSERT INTO KORVA.NVL_T VALUES (2, 5, 7, 7);
        INSERT INTO KORVA.NVL_T VALUES (3, NULL, 7, 7);
        INSERT INTO KORVA.NVL_T VALUES (4, NULL, 7, 5);
        INSERT INTO KORVA.NVL_T VALUES (5, NULL, NULL, 5);
        INSERT INTO KORVA.NVL_T VALUES (6, 5, 7, NULL);
        INSERT INTO KORVA.NVL_T VALUES (7, NULL, 7, NULL);
    )");
    EXPECT_EQ(db->Translate("SELECT ID FROM KORVA.NVL_T T WHERE NVL(T.A, T.B) = T.X").find("coalesce"),
              std::string::npos);
    auto ids = [&](const std::string& where) {
        return Q("SELECT ID FROM KORVA.NVL_T T WHERE " + where + " ORDER BY ID");
    };
    EXPECT_EQ(ids("NVL(T.A, T.B) = T.X"), "1;3");
    EXPECT_EQ(ids("NOT (NVL(T.A, T.B) = T.X)"), "2;4");
    EXPECT_EQ(ids("NVL(T.A, T.B) = 7"), "3;4;7");
    EXPECT_EQ(Q("SELECT CASE WHEN NVL(A, B) = X THEN 'S' WHEN NOT (NVL(A, B) = X) THEN 'N' ELSE '?' END "
                "FROM KORVA.NVL_T ORDER BY ID"),
              "S;N;S;N;?;?;?");
}

// TRUNC(d) BETWEEN a AND b is bounded on d as well, for an index on d: the
// days are those of the call itself, whatever hours the bounds carry, and a
// NULL bound or date still gives no row.
TEST_F(OraEngine, DayOfADateBetweenBoundsKeepsItsRowsWhenSearchedByIndex) {
    db->ExecuteScript(R"(
        CREATE TABLE KORVA.DIA_T (ID NUMBER, D DATE);
        CREATE INDEX KORVA.IX_DIA_T_D ON KORVA.DIA_T (D);
        INSERT INTO KORVA.DIA_T VALUES (1, TO_DATE('01/03/2026 23:59:59', 'DD/MM/YYYY HH24:MI:SS'));
        INSERT INTO KORVA.DIA_T VALUES (2, TO_DATE('02/03/2026 00:00:00', 'DD/MM/YYYY HH24:MI:SS'));
        INSERT INTO KORVA.DIA_T VALUES (3, TO_DATE('02/03/2026 18:30:00', 'DD/MM/YYYY HH24:MI:SS'));
        INSERT INTO KORVA.DIA_T VALUES (4, TO_DATE('03/03/2026 00:00:01', 'DD/MM/YYYY HH24:MI:SS'));
        INSERT INTO KORVA.DIA_T VALUES (5, TO_DATE('04/03/2026 00:00:00', 'DD/MM/YYYY HH24:MI:SS'));
        INSERT INTO KORVA.DIA_T VALUES (6, NULL);
    )");
    struct {
        const char *From, *To, *Ids;
    } cases[] = {
        {"02/03/2026 00:00:00", "03/03/2026 00:00:00", "2;3;4"},
        {"01/03/2026 12:00:00", "02/03/2026 23:00:00", "2;3"},  // a bound within a day: the next whole day
        {"02/03/2026 00:00:00", "02/03/2026 00:00:00", "2;3"},
        {"03/03/2026 00:00:00", "02/03/2026 00:00:00", ""},
    };
    for (const auto& c : cases) {
        oraemu::Params p{{"A", rtl::Variant(rtl::StrToDateTime(c.From))}, {"B", rtl::Variant(rtl::StrToDateTime(c.To))}};
        EXPECT_EQ(Exact(db->Execute("SELECT ID FROM KORVA.DIA_T T WHERE TRUNC(T.D) BETWEEN :A AND :B ORDER BY ID", p)),
                  c.Ids)
            << c.From << " - " << c.To;
    }
    oraemu::Params semFim{{"A", rtl::Variant(rtl::StrToDateTime("01/03/2026 00:00:00"))}, {"B", rtl::Null}};
    EXPECT_EQ(Exact(db->Execute("SELECT ID FROM KORVA.DIA_T T WHERE TRUNC(T.D) BETWEEN :A AND :B", semFim)), "");
    EXPECT_EQ(Exact(db->Execute("SELECT COUNT(*) FROM KORVA.DIA_T T WHERE NOT (TRUNC(T.D) BETWEEN :A AND :B)", semFim)),
              "0");
    EXPECT_NE(db->Translate("SELECT ID FROM KORVA.DIA_T T WHERE TRUNC(T.D) BETWEEN :A AND :B").find("\"T\".\"D\" >= "),
              std::string::npos);
}

// The clock in a second's last half: SYSDATE is that second, as Oracle's, so a
// date it writes prints as one day and one month whatever reads it.
TEST_F(OraEngine, SysdateIsTheWholeSecond) {
    rtl::FixClock(rtl::EncodeDateTime(2024, 5, 31, 23, 59, 59, 600));
    EXPECT_EQ(Q("SELECT TO_CHAR(SYSDATE, 'YYYY-MM-DD HH24:MI:SS'), TO_CHAR(CURRENT_DATE, 'MM/YYYY') FROM DUAL"),
              "2024-05-31 23:59:59|05/2024");
    db->Execute("CREATE TABLE KORVA.MOMENTO_T (D DATE)");
    db->Execute("INSERT INTO KORVA.MOMENTO_T VALUES (SYSTIMESTAMP)");
    EXPECT_EQ(Q("SELECT TO_CHAR(D, 'DD/MM/YYYY HH24:MI:SS'), TO_CHAR(TRUNC(D), 'DD/MM/YYYY'), "
                "CASE WHEN D = TO_DATE('31/05/2024 23:59:59', 'DD/MM/YYYY HH24:MI:SS') THEN 'S' END FROM KORVA.MOMENTO_T"),
              "31/05/2024 23:59:59|31/05/2024|S");
    rtl::FixClock(rtl::EncodeDateTime(2024, 3, 15, 10, 30, 0, 0));
    EXPECT_EQ(Q("SELECT TO_CHAR(SYSDATE, 'HH24:MI:SS') FROM DUAL"), "10:30:00");
}

// A date-time bound into a DATE keeps its whole second, as Oracle's DATE
// does: the module binds the clock with its milliseconds, and a DATE that
// kept them read as the next second (the next day, month or year) in one
// function and as its own in another, and missed the bounds written to the
// second. An exact second carried a hair below itself stays that second.
TEST_F(OraEngine, DateBoundIntoADateColumnIsItsWholeSecond) {
    db->Execute("CREATE TABLE KORVA.MOMENTO_B (ID NUMBER, D DATE)");
    struct Read {
        const char* Sql;  // of both rows: one inserted with the bind, one updated to it
        const char* Each;
    };
    const auto exact = rtl::EncodeDateTime(2027, 1, 4, 10, 15, 30, 0);
    const struct {
        rtl::TDateTime Bound;
        std::vector<Read> Reads;
    } cases[] = {
        {rtl::EncodeDateTime(2026, 12, 31, 23, 59, 59, 600),
         {{"TO_CHAR(D, 'DD/MM/YYYY HH24:MI:SS')", "31/12/2026 23:59:59"},
          {"TO_CHAR(D, 'YYYY')", "2026"},
          {"TO_CHAR(TRUNC(D), 'DD/MM/YYYY')", "31/12/2026"},
          {"EXTRACT(YEAR FROM D)", "2026"},
          {"CASE WHEN D BETWEEN TO_DATE('01/12/2026', 'DD/MM/YYYY') AND "
           "TO_DATE('31/12/2026 23:59:59', 'DD/MM/YYYY HH24:MI:SS') THEN 'S' END", "S"},
          {"CASE WHEN D = TO_DATE('31/12/2026 23:59:59', 'DD/MM/YYYY HH24:MI:SS') THEN 'S' END", "S"},
          {"CASE WHEN D = :D THEN 'S' END", "S"}}},
        {rtl::EncodeDateTime(2027, 1, 31, 23, 59, 59, 800),
         {{"TO_CHAR(LAST_DAY(D), 'DD/MM/YYYY')", "31/01/2027"},
          {"TO_CHAR(ADD_MONTHS(D, 1), 'DD/MM/YYYY HH24:MI:SS')", "28/02/2027 23:59:59"},
          {"TO_CHAR(D, 'MM/YYYY')", "01/2027"}}},
        {rtl::EncodeDateTime(2027, 1, 4, 10, 15, 30, 700),
         {{"TO_CHAR(D, 'HH24:MI:SS')", "10:15:30"},
          {"CASE WHEN D = TO_DATE('04/01/2027 10:15:30', 'DD/MM/YYYY HH24:MI:SS') THEN 'S' END", "S"},
          {"CASE WHEN D > :D THEN 'S' ELSE 'N' END", "N"}}},
        {rtl::TDateTime(exact.Value - 1e-10),
         {{"TO_CHAR(D, 'HH24:MI:SS')", "10:15:30"},
          {"CASE WHEN D = TO_DATE('04/01/2027 10:15:30', 'DD/MM/YYYY HH24:MI:SS') THEN 'S' END", "S"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(rtl::FormatDateTime("dd/mm/yyyy hh:nn:ss.zzz", c.Bound));
        db::TParam d("D");
        d.SetAsDateTime(c.Bound);
        Params p{{"D", d.Value()}};
        db->Execute("DELETE FROM KORVA.MOMENTO_B");
        db->Execute("INSERT INTO KORVA.MOMENTO_B VALUES (1, :D)", p);
        db->Execute("INSERT INTO KORVA.MOMENTO_B VALUES (2, NULL)");
        db->Execute("UPDATE KORVA.MOMENTO_B SET D = :D WHERE ID = 2", p);
        for (const auto& r : c.Reads) {
            SCOPED_TRACE(r.Sql);
            EXPECT_EQ(Exact(db->Execute(std::string("SELECT ") + r.Sql + " FROM KORVA.MOMENTO_B ORDER BY ID", p)),
                      std::string(r.Each) + ";" + r.Each);
        }
        for (const auto& row : db->Execute("SELECT D FROM KORVA.MOMENTO_B").Rows)
            EXPECT_EQ(rtl::FormatDateTime("zzz", row[0].AsDateTime()), "000");
    }
    // the bind within an expression of a date
    Params p{{"D", rtl::Variant(rtl::EncodeDateTime(2026, 12, 31, 23, 59, 59, 600))}};
    db->Execute("UPDATE KORVA.MOMENTO_B SET D = NVL(:D, SYSDATE)", p);
    EXPECT_EQ(Q("SELECT DISTINCT TO_CHAR(D, 'DD/MM/YYYY HH24:MI:SS') || ' ' || TO_CHAR(D, 'SSSSS') FROM KORVA.MOMENTO_B"),
              "31/12/2026 23:59:59 86399");
    for (const auto& row : db->Execute("SELECT D FROM KORVA.MOMENTO_B").Rows)
        EXPECT_EQ(rtl::FormatDateTime("zzz", row[0].AsDateTime()), "000");
}

// Date arithmetic by whole seconds, as Oracle's: a date moved by a fraction
// of a day lands on its second, and two dates are apart by their seconds,
// where the binary serials made 8:00 + 8/24 miss 16:00 and two hours 1.99999999988,
// and an hour times 24 (a day's binary fraction read as a decimal) 0.9999999999999999.
TEST_F(OraEngine, DateArithmeticIsByWholeSeconds) {
    const oratest::Case cases[] = {
        {"SELECT (TO_DATE('01/01/2024 10:00', 'DD/MM/YYYY HH24:MI') - TO_DATE('01/01/2024 08:00', 'DD/MM/YYYY HH24:MI')) * 24, "
         "TRUNC((TO_DATE('01/01/2024 10:00', 'DD/MM/YYYY HH24:MI') - TO_DATE('01/01/2024 08:00', 'DD/MM/YYYY HH24:MI')) * 24), "
         "TRUNC((TO_DATE('01/01/2024 10:00', 'DD/MM/YYYY HH24:MI') - TO_DATE('01/01/2024 07:00', 'DD/MM/YYYY HH24:MI')) * 24 * 60) "
         "FROM DUAL",
         "2|2|180"},
        // hours and minutes apart from the seconds, in either order and under a sign
        {"SELECT TRUNC((TO_DATE('01/01/2024 09:00', 'DD/MM/YYYY HH24:MI') - TO_DATE('01/01/2024 08:00', 'DD/MM/YYYY HH24:MI')) * 24), "
         "TRUNC((TO_DATE('01/01/2024 08:13', 'DD/MM/YYYY HH24:MI') - TO_DATE('01/01/2024 08:00', 'DD/MM/YYYY HH24:MI')) * 1440), "
         "24 * (TO_DATE('01/01/2024 09:00', 'DD/MM/YYYY HH24:MI') - TO_DATE('01/01/2024 08:00', 'DD/MM/YYYY HH24:MI')), "
         "(TO_DATE('01/01/2024 09:00', 'DD/MM/YYYY HH24:MI') - TO_DATE('01/01/2024 08:00', 'DD/MM/YYYY HH24:MI')) / (1/24), "
         "-(TO_DATE('01/01/2024 09:00', 'DD/MM/YYYY HH24:MI') - TO_DATE('01/01/2024 08:00', 'DD/MM/YYYY HH24:MI')) * 24, "
         "(TO_DATE('01/01/2024 08:13', 'DD/MM/YYYY HH24:MI') - TO_DATE('01/01/2024 08:00', 'DD/MM/YYYY HH24:MI')) * 24 * 60 "
         "FROM DUAL",
         "1|13|1|1|-1|13"},
        {"SELECT (TO_DATE('01/01/2024 09:00', 'DD/MM/YYYY HH24:MI') - TO_DATE('01/01/2024 08:00', 'DD/MM/YYYY HH24:MI')) / 0 "
         "FROM DUAL", "ORA-01476"},
        {"SELECT TO_DATE('02/01/2024 12:00:00', 'DD/MM/YYYY HH24:MI:SS') - TO_DATE('01/01/2024', 'DD/MM/YYYY'), "
         "TO_DATE('01/01/2024', 'DD/MM/YYYY') - TO_DATE('02/01/2024 12:00:00', 'DD/MM/YYYY HH24:MI:SS') FROM DUAL",
         "1.5f|-1.5f"},
        {"SELECT CASE WHEN TO_DATE('01/01/2024 08:00', 'DD/MM/YYYY HH24:MI') + 8/24 = "
         "TO_DATE('01/01/2024 16:00', 'DD/MM/YYYY HH24:MI') THEN 'S' ELSE 'N' END, "
         "CASE WHEN TO_DATE('01/01/2024 08:00', 'DD/MM/YYYY HH24:MI') - 1/24 = "
         "TO_DATE('01/01/2024 07:00', 'DD/MM/YYYY HH24:MI') THEN 'S' ELSE 'N' END, "
         "TO_CHAR(TO_DATE('01/01/2024 08:00', 'DD/MM/YYYY HH24:MI') + 8/24, 'DD/MM/YYYY HH24:MI:SS') FROM DUAL",
         "S|S|01/01/2024 16:00:00"},
        {"SELECT COUNT(*) FROM KORVA.CLIENTE WHERE DATA_CADASTRO - 1/24 = "
         "TO_DATE('2024-02-10 07:15', 'YYYY-MM-DD HH24:MI')", "1"},
    };
    oratest::Check(*db, cases);
}
