// The SQLite text that tricky Oracle statements translate to, written out
// whole: quotes inside literals, quoted and UTF-8 names, comments and hints,
// binds, (+) outer joins (chained, in dependency order), ANSI joins over a
// grouped subquery, text converted to the other side's type in IN lists,
// CASE subjects and comparisons, nested queries, long lower-case names next
// to literals and quoted names, and * over several sources and under a
// ROLLUP whose ORDER BY names a column by its place. A change to the tokenizer or the
// parser that alters any byte of a translation shows here.
#include <gtest/gtest.h>

#include "OraTest.h"

namespace {

class OraTranslationTable : public oratest::EngineTest {
protected:
    OraTranslationTable()
        : EngineTest(R"(
            CREATE TABLE KORVA.CLIENTE (CODIGO NUMBER(10) PRIMARY KEY, NOME VARCHAR2(40), "Apelido" VARCHAR2(20),
                DATA_CADASTRO DATE, LIMITE NUMBER(15,2));
            CREATE TABLE KORVA.PEDIDO (NUMERO NUMBER(10), CLIENTE NUMBER(10), VALOR NUMBER(15,2), AÇÃO VARCHAR2(5));
        )") {}
};

struct Translated {
    const char* Oracle;
    const char* Sqlite;
};

TEST_F(OraTranslationTable, TrickyStatementsTranslateByteForByte) {
    static const Translated cases[] = {
        {"SELECT 'it''s', '''', 'a''''b', '' FROM DUAL",
         "SELECT 'it''s' AS \"'it''s'\", '''' AS \"''''\", 'a''''b' AS \"'a''''b'\", NULL AS \"''\" FROM (SELECT 'X' AS \"DUMMY\") AS \"DUAL\""},
        {"SELECT N'ação', 'São Paulo' x FROM dual",
         "SELECT 'ação' AS \"N'ação'\", 'São Paulo' AS \"X\" FROM (SELECT 'X' AS \"DUMMY\") AS \"DUAL\""},
        {"SELECT c.\"Apelido\", \"c\".\"NOME\" FROM KORVA.CLIENTE \"c\" WHERE \"c\".CODIGO = 1",
         "SELECT \"C\".\"Apelido\" AS \"Apelido\", \"c\".\"NOME\" AS \"NOME\" FROM \"KORVA.CLIENTE\" AS \"c\" WHERE (\"c\".\"CODIGO\" = 1)"},
        {"SELECT AÇÃO, p.ação FROM korva.pedido p",
         "SELECT \"AÇÃO\" AS \"AÇÃO\", \"P\".\"AçãO\" AS \"AçãO\" FROM \"KORVA.PEDIDO\" AS \"P\""},
        {"SELECT /*+ INDEX(c) */ c.NOME -- the name\n FROM KORVA.CLIENTE c /* all */ WHERE c.CODIGO = :cod AND c.NOME = :\"Nome\" OR c.CODIGO = :1",
         "SELECT \"C\".\"NOME\" AS \"NOME\" FROM \"KORVA.CLIENTE\" AS \"C\" WHERE (((\"C\".\"CODIGO\" = ora_to_number(?1)) AND (\"C\".\"NOME\" = ?2)) OR (\"C\".\"CODIGO\" = ora_to_number(?3)))"},
        {"SELECT .5, 1.25, 1e3, 2.5E-2, 10 FROM DUAL",
         "SELECT 0.5 AS \".5\", 1.25 AS \"1.25\", 1e3 AS \"1E3\", 2.5E-2 AS \"2.5E-2\", 10 AS \"10\" FROM (SELECT 'X' AS \"DUMMY\") AS \"DUAL\""},
        {"SELECT 'a::b', TO_CHAR(SYSDATE, 'HH24::MI') FROM DUAL",
         "SELECT 'a::b' AS \"'a::b'\", ora_to_char(ora_sysdate(), 'HH24::MI', NULL, 9) AS \"TO_CHAR(SYSDATE,'HH24::MI')\" FROM (SELECT 'X' AS \"DUMMY\") AS \"DUAL\""},
        {"SELECT c.NOME, p.VALOR FROM KORVA.CLIENTE c, KORVA.PEDIDO p WHERE c.CODIGO = p.CLIENTE(+) AND p.VALOR(+) > 10 AND c.CODIGO = :C",
         "SELECT \"C\".\"NOME\" AS \"NOME\", \"P\".\"VALOR\" AS \"VALOR\" FROM \"KORVA.CLIENTE\" AS \"C\" LEFT JOIN \"KORVA.PEDIDO\" AS \"P\" ON (\"C\".\"CODIGO\" = \"P\".\"CLIENTE\") AND (\"P\".\"VALOR\" > 10) WHERE (\"C\".\"CODIGO\" = ora_to_number(?1))"},
        {"SELECT X.* FROM (SELECT c.CODIGO, (SELECT MAX(p.VALOR) FROM KORVA.PEDIDO p WHERE p.CLIENTE = c.CODIGO) MAIOR FROM KORVA.CLIENTE c WHERE EXISTS (SELECT 1 FROM KORVA.PEDIDO q WHERE q.CLIENTE = c.CODIGO)) X WHERE X.MAIOR IN (1, 2) ORDER BY 1 DESC",
         "SELECT \"X\".\"CODIGO\" AS \"CODIGO\", \"X\".\"MAIOR\" AS \"MAIOR\" FROM (SELECT \"C\".\"CODIGO\" AS \"CODIGO\", (SELECT MAX(\"P\".\"VALOR\") AS \"MAX(P.VALOR)\" FROM \"KORVA.PEDIDO\" AS \"P\" WHERE (\"P\".\"CLIENTE\" = \"C\".\"CODIGO\")) AS \"MAIOR\" FROM \"KORVA.CLIENTE\" AS \"C\" WHERE EXISTS (SELECT 1 AS \"1\" FROM \"KORVA.PEDIDO\" AS \"Q\" WHERE (\"Q\".\"CLIENTE\" = \"C\".\"CODIGO\"))) AS \"X\" WHERE (\"X\".\"MAIOR\" IN (1, 2)) ORDER BY 1 DESC NULLS FIRST"},
        {"SELECT NVL(c.NOME, 'x') || ' - ' || c.CODIGO || c.DATA_CADASTRO, DECODE(c.CODIGO, 1, 'um', '2', 'dois', NULL) d FROM KORVA.CLIENTE c WHERE c.DATA_CADASTRO > '01/01/2024' AND c.LIMITE BETWEEN '1' AND 2 AND ROWNUM <= 5",
         "SELECT ora_concat(coalesce(\"C\".\"NOME\", 'x'), ' - ', \"C\".\"CODIGO\", ora_to_char(\"C\".\"DATA_CADASTRO\", NULL, NULL, 1)) AS \"NVL(C.NOME,'x')||' - '||C.CODIGO||C.DATA_CADASTRO\", (CASE WHEN \"C\".\"CODIGO\" IS 1 THEN 'um' WHEN \"C\".\"CODIGO\" IS ora_to_number('2') THEN 'dois' ELSE NULL END) AS \"D\" FROM \"KORVA.CLIENTE\" AS \"C\" WHERE (\"C\".\"DATA_CADASTRO\" > ora_date_in('01/01/2024')) AND (\"C\".\"LIMITE\" BETWEEN ora_to_number('1') AND 2) LIMIT 5"},
        {"SELECT CASE WHEN c.LIMITE > 0 THEN 'P' WHEN c.LIMITE < 0 THEN 'N' ELSE 'Z' END s, TRUNC(c.DATA_CADASTRO) + 1, -c.LIMITE * 2 / 3 - 1 FROM KORVA.CLIENTE c GROUP BY c.LIMITE, c.DATA_CADASTRO HAVING COUNT(*) > 1",
         "SELECT CASE WHEN (\"C\".\"LIMITE\" > 0) THEN 'P' WHEN (\"C\".\"LIMITE\" < 0) THEN 'N' ELSE 'Z' END AS \"S\", (ora_trunc(\"C\".\"DATA_CADASTRO\", NULL, 1) + 1) AS \"TRUNC(C.DATA_CADASTRO)+1\", ora_sub(ora_div(ora_mul((-\"C\".\"LIMITE\"), 2), 3), 1) AS \"-C.LIMITE*2/3-1\" FROM \"KORVA.CLIENTE\" AS \"C\" GROUP BY \"C\".\"LIMITE\", \"C\".\"DATA_CADASTRO\" HAVING (COUNT(*) > 1)"},
        {"UPDATE KORVA.CLIENTE SET NOME = 'O''Brien', LIMITE = '12.345' WHERE CODIGO = :id RETURNING LIMITE INTO :l",
         "UPDATE \"KORVA.CLIENTE\" AS \"CLIENTE\" SET \"NOME\" = ora_put_text('O''Brien', 40, '\"KORVA\".\"CLIENTE\".\"NOME\"'), \"LIMITE\" = ora_put_number('12.345', 15, 2, '\"KORVA\".\"CLIENTE\".\"LIMITE\"') WHERE (\"CODIGO\" = ora_to_number(?1)) RETURNING \"LIMITE\""},
        {"INSERT INTO KORVA.PEDIDO (NUMERO, CLIENTE, VALOR, AÇÃO) VALUES (1, :c, 2.345, 'ação''')",
         "INSERT INTO \"KORVA.PEDIDO\" (\"NUMERO\", \"CLIENTE\", \"VALOR\", \"AÇÃO\") VALUES (1, ora_put_number(?1, 10, 0, '\"KORVA\".\"PEDIDO\".\"CLIENTE\"'), ora_put_number(2.345, 15, 2, '\"KORVA\".\"PEDIDO\".\"VALOR\"'), ora_put_text('ação''', 5, '\"KORVA\".\"PEDIDO\".\"AÇÃO\"'))"},
        {"SELECT c.NOME, g.TOTAL FROM KORVA.CLIENTE c INNER JOIN (SELECT p.CLIENTE, SUM(p.VALOR) TOTAL FROM KORVA.PEDIDO p GROUP BY p.CLIENTE) g ON g.CLIENTE = c.CODIGO LEFT JOIN KORVA.PEDIDO q ON q.CLIENTE = c.CODIGO AND q.VALOR > 0 WHERE c.LIMITE IN ('1', 2) AND c.DATA_CADASTRO NOT IN ('01/01/2024')",
         "SELECT \"C\".\"NOME\" AS \"NOME\", \"G\".\"TOTAL\" AS \"TOTAL\" FROM \"KORVA.CLIENTE\" AS \"C\" JOIN (SELECT \"P\".\"CLIENTE\" AS \"CLIENTE\", ora_sum(\"P\".\"VALOR\") AS \"TOTAL\" FROM \"KORVA.PEDIDO\" AS \"P\" GROUP BY \"P\".\"CLIENTE\") AS \"G\" ON (\"G\".\"CLIENTE\" = \"C\".\"CODIGO\") LEFT JOIN \"KORVA.PEDIDO\" AS \"Q\" ON ((\"Q\".\"CLIENTE\" = \"C\".\"CODIGO\") AND (\"Q\".\"VALOR\" > 0)) WHERE (\"C\".\"LIMITE\" IN (ora_to_number('1'), 2)) AND (\"C\".\"DATA_CADASTRO\" NOT IN (ora_date_in('01/01/2024')))"},
        {"SELECT c.NOME, p.VALOR, q.VALOR FROM KORVA.CLIENTE c, KORVA.PEDIDO p, KORVA.PEDIDO q WHERE q.CLIENTE(+) = p.NUMERO AND p.CLIENTE(+) = c.CODIGO AND c.LIMITE > :L",
         "SELECT \"C\".\"NOME\" AS \"NOME\", \"P\".\"VALOR\" AS \"VALOR\", \"Q\".\"VALOR\" AS \"VALOR\" FROM \"KORVA.CLIENTE\" AS \"C\" LEFT JOIN \"KORVA.PEDIDO\" AS \"P\" ON (\"P\".\"CLIENTE\" = \"C\".\"CODIGO\") LEFT JOIN \"KORVA.PEDIDO\" AS \"Q\" ON (\"Q\".\"CLIENTE\" = \"P\".\"NUMERO\") WHERE (\"C\".\"LIMITE\" > ora_to_number(?1))"},
        {"SELECT CASE c.CODIGO WHEN '1' THEN 'um' WHEN 2 THEN 'dois' END, CASE c.DATA_CADASTRO WHEN '01/01/2024' THEN 1 END FROM KORVA.CLIENTE c WHERE :D < c.DATA_CADASTRO AND '5' <= c.LIMITE AND ROWNUM < 3",
         "SELECT CASE \"C\".\"CODIGO\" WHEN ora_to_number('1') THEN 'um' WHEN 2 THEN 'dois' END AS \"CASEC.CODIGOWHEN'1'THEN'um'WHEN2THEN'dois'END\", CASE \"C\".\"DATA_CADASTRO\" WHEN ora_date_in('01/01/2024') THEN 1 END AS \"CASEC.DATA_CADASTROWHEN'01/01/2024'THEN1END\" FROM \"KORVA.CLIENTE\" AS \"C\" WHERE (ora_date_in(?1) < \"C\".\"DATA_CADASTRO\") AND (ora_to_number('5') <= \"C\".\"LIMITE\") LIMIT 2"},
        {"select cliente_de_nome_longo.nome||'abc'||\"Apelido\" x from korva.cliente cliente_de_nome_longo where cliente_de_nome_longo.codigo = :codigo_do_cliente_procurado",
         "SELECT ora_concat(\"CLIENTE_DE_NOME_LONGO\".\"NOME\", 'abc', \"Apelido\") AS \"X\" FROM \"KORVA.CLIENTE\" AS \"CLIENTE_DE_NOME_LONGO\" WHERE (\"CLIENTE_DE_NOME_LONGO\".\"CODIGO\" = ora_to_number(?1))"},
        {"SELECT c.*, p.* FROM KORVA.CLIENTE c, KORVA.PEDIDO p WHERE p.CLIENTE = c.CODIGO",
         "SELECT \"C\".\"CODIGO\" AS \"CODIGO\", \"C\".\"NOME\" AS \"NOME\", \"C\".\"APELIDO\" AS \"APELIDO\", \"C\".\"DATA_CADASTRO\" AS \"DATA_CADASTRO\", \"C\".\"LIMITE\" AS \"LIMITE\", \"P\".\"NUMERO\" AS \"NUMERO\", \"P\".\"CLIENTE\" AS \"CLIENTE\", \"P\".\"VALOR\" AS \"VALOR\", \"P\".\"AÇÃO\" AS \"AÇÃO\" FROM \"KORVA.CLIENTE\" AS \"C\", \"KORVA.PEDIDO\" AS \"P\" WHERE (\"P\".\"CLIENTE\" = \"C\".\"CODIGO\")"},
        {"SELECT p.*, COUNT(*) FROM KORVA.PEDIDO p GROUP BY p.CLIENTE, p.VALOR, p.AÇÃO, ROLLUP (p.NUMERO) ORDER BY 2",
         "SELECT \"ORAEMU$ROLLUP\".\"NUMERO\", \"ORAEMU$ROLLUP\".\"CLIENTE\", \"ORAEMU$ROLLUP\".\"VALOR\", \"ORAEMU$ROLLUP\".\"AÇÃO\", \"ORAEMU$ROLLUP\".\"COUNT(*)\" FROM (SELECT \"P\".\"NUMERO\" AS \"NUMERO\", \"P\".\"CLIENTE\" AS \"CLIENTE\", \"P\".\"VALOR\" AS \"VALOR\", \"P\".\"AÇÃO\" AS \"AÇÃO\", COUNT(*) AS \"COUNT(*)\", \"P\".\"CLIENTE\" AS \"ORAEMU$SORT1\" FROM \"KORVA.PEDIDO\" AS \"P\" GROUP BY \"P\".\"CLIENTE\", \"P\".\"VALOR\", \"P\".\"AÇÃO\", \"P\".\"NUMERO\" UNION ALL SELECT \"P\".\"NUMERO\" AS \"NUMERO\", \"P\".\"CLIENTE\" AS \"CLIENTE\", \"P\".\"VALOR\" AS \"VALOR\", \"P\".\"AÇÃO\" AS \"AÇÃO\", COUNT(*) AS \"COUNT(*)\", \"P\".\"CLIENTE\" AS \"ORAEMU$SORT1\" FROM \"KORVA.PEDIDO\" AS \"P\" GROUP BY \"P\".\"CLIENTE\", \"P\".\"VALOR\", \"P\".\"AÇÃO\") AS \"ORAEMU$ROLLUP\" ORDER BY \"ORAEMU$SORT1\" NULLS LAST"},
    };
    for (const Translated& c : cases) {
        SCOPED_TRACE(c.Oracle);
        EXPECT_EQ(db->Translate(c.Oracle), c.Sqlite);
    }
}

// The heading of an unnamed column is its text without blanks, upper-cased
// outside quotes, however the statement spaces it.
TEST_F(OraTranslationTable, UnnamedColumnsAreHeadedByTheirText) {
    auto r = db->Execute("SELECT nvl( c.Nome ,'a b' ) , c.\"Apelido\"||'x' , -- note\n 1 + 2 FROM korva.cliente c");
    ASSERT_EQ(r.Columns.size(), 3u);
    EXPECT_EQ(r.Columns[0].Name, "NVL(C.NOME,'a b')");
    EXPECT_EQ(r.Columns[1].Name, "C.\"Apelido\"||'x'");
    EXPECT_EQ(r.Columns[2].Name, "1+2");
}

}  // namespace
