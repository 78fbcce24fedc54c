// The constructs of the module's statements beyond the plain SELECT: MERGE,
// analytic and grouped ROWNUM, pipelined functions, ROLLUP, WM_CONCAT and
// database links.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "OraTest.h"
#include "oraemu/Engine.h"

using namespace oraemu;
using oratest::Case;

namespace {

class OraConstructs : public oratest::EngineTest {
protected:
    OraConstructs()
        : EngineTest(R"(
            CREATE TABLE KORVA.ALVO (ID NUMBER(10), VALOR NUMBER(5,2), OBS VARCHAR2(10));
            CREATE TABLE KORVA.VENDA (ID NUMBER(10) PRIMARY KEY, GRUPO VARCHAR2(5), PRODUTO VARCHAR2(5),
                QTD NUMBER(10,3), DIA DATE);
            INSERT INTO KORVA.ALVO VALUES (1, 10, 'a');
            INSERT INTO KORVA.ALVO VALUES (2, 20, 'b');
            INSERT INTO KORVA.VENDA VALUES (1, 'B', 'P1', 1.5, DATE '2024-03-01');
            INSERT INTO KORVA.VENDA VALUES (2, 'A', 'P2', 2.25, DATE '2024-03-02');
            INSERT INTO KORVA.VENDA VALUES (3, 'B', 'P1', 0.25, DATE '2024-03-02');
            INSERT INTO KORVA.VENDA VALUES (4, 'A', 'P3', 4, DATE '2024-03-03');
            INSERT INTO KORVA.VENDA VALUES (5, 'B', 'P2', 1, DATE '2024-03-03');
        )") {}
    int64_t Run(const std::string& sql, Params p = {}) { return db->Execute(sql, p).RowsAffected; }
};

TEST_F(OraConstructs, MergeUpdatesMatchedRowsAndInsertsTheOthers) {
    EXPECT_EQ(Run("MERGE INTO KORVA.ALVO t USING (SELECT 1 ID, 11.5 VALOR FROM DUAL UNION ALL SELECT 3, 30 FROM DUAL) s "
                  "ON (t.ID = s.ID) WHEN MATCHED THEN UPDATE SET t.VALOR = s.VALOR, t.OBS = 'upd' "
                  "WHEN NOT MATCHED THEN INSERT (ID, VALOR, OBS) VALUES (s.ID, s.VALOR, 'ins')"),
              2);
    EXPECT_EQ(Q("SELECT ID, VALOR, OBS FROM KORVA.ALVO ORDER BY ID"), "1|11.5f|upd;2|20f|b;3|30f|ins");
    // which rows match is settled before anything changes: both new rows are inserted
    EXPECT_EQ(Run("MERGE INTO KORVA.ALVO t USING (SELECT 4 ID FROM DUAL UNION ALL SELECT 4 FROM DUAL) s "
                  "ON (t.ID = s.ID) WHEN MATCHED THEN UPDATE SET t.OBS = 'dup' "
                  "WHEN NOT MATCHED THEN INSERT (ID, OBS) VALUES (s.ID, 'novo')"),
              2);
    EXPECT_EQ(Q("SELECT COUNT(*), MAX(OBS) FROM KORVA.ALVO WHERE ID = 4"), "2|novo");
    // binds, a DUAL source and the DELETE WHERE of the updated rows
    Params p = {{"ID", 2}, {"V", 99.999}};
    EXPECT_EQ(Run("MERGE INTO KORVA.ALVO t USING DUAL ON (t.ID = :ID) WHEN MATCHED THEN UPDATE SET t.VALOR = :V "
                  "DELETE WHERE t.VALOR > 50 WHEN NOT MATCHED THEN INSERT (ID, VALOR) VALUES (:ID, :V)",
                  p),
              1);
    EXPECT_EQ(Q("SELECT COUNT(*) FROM KORVA.ALVO WHERE ID = 2"), "0");
}

TEST_F(OraConstructs, MergeRefusesWhatOracleRefusesAndThenWritesNothing) {
    const Case cases[] = {
        {"MERGE INTO KORVA.ALVO t USING (SELECT 1 ID, 5 V FROM DUAL UNION ALL SELECT 1, 6 FROM DUAL) s "
         "ON (t.ID = s.ID) WHEN MATCHED THEN UPDATE SET t.VALOR = s.V",
         "ORA-30926: unable to get a stable set of rows in the source tables"},
        {"MERGE INTO KORVA.ALVO t USING DUAL ON (t.ID = 1) WHEN MATCHED THEN UPDATE SET t.ID = 7",
         "ORA-38104: Columns referenced in the ON Clause cannot be updated: \"T\".\"ID\""},
        {"MERGE INTO KORVA.ALVO t USING (SELECT 1 ID FROM DUAL UNION ALL SELECT 5 FROM DUAL) s ON (t.ID = s.ID) "
         "WHEN MATCHED THEN UPDATE SET t.OBS = 'x' WHEN NOT MATCHED THEN INSERT (ID, VALOR) VALUES (s.ID, 1000)",
         "ORA-01438: value larger than specified precision allowed for this column"},
        {"SELECT ID, VALOR, OBS FROM KORVA.ALVO ORDER BY ID", "1|10f|a;2|20f|b"},
    };
    oratest::Check(*db, cases);
}

TEST_F(OraConstructs, AnalyticAndGroupedRownum) {
    const Case cases[] = {
        {"SELECT ID, COUNT(DISTINCT PRODUTO) OVER (), COUNT(DISTINCT PRODUTO) OVER (PARTITION BY GRUPO) "
         "FROM KORVA.VENDA ORDER BY ID",
         "1|3|2;2|3|2;3|3|2;4|3|2;5|3|2"},
        {"SELECT ID, COUNT(DISTINCT PRODUTO) OVER (ORDER BY ID) FROM KORVA.VENDA ORDER BY ID", "1|1;2|2;3|2;4|3;5|3"},
        // Oracle numbers the rows before grouping them
        {"SELECT MAX(ROWNUM), COUNT(*) FROM KORVA.VENDA", "5|5"},
        {"SELECT GRUPO, MIN(ROWNUM), MAX(ROWNUM), SUM(QTD) FROM KORVA.VENDA WHERE ID > 1 GROUP BY GRUPO ORDER BY GRUPO",
         "A|1|3|6.25f;B|2|4|1.25f"},
        {"SELECT v.DIA, MAX(ROWNUM) NUM FROM KORVA.VENDA v, KORVA.ALVO a WHERE a.ID(+) = v.ID GROUP BY v.DIA "
         "ORDER BY 1",
         "2024-03-01 00:00:00|1;2024-03-02 00:00:00|3;2024-03-03 00:00:00|5"},
        {"SELECT WM_CONCAT(DISTINCT PRODUTO), WM_CONCAT(QTD), COUNT(*) FROM KORVA.VENDA WHERE GRUPO = 'B'",
         "P1,P2|1.5,.25,1|3"},
        // cast to a shorter text: the list is cut to the declared length
        {"SELECT CAST(WM_CONCAT(DISTINCT PRODUTO) AS VARCHAR2(4)), CAST(WM_CONCAT(QTD) AS VARCHAR2(100)) "
         "FROM KORVA.VENDA WHERE GRUPO = 'B'",
         "P1,P|1.5,.25,1"},
        // the same shapes over nested queries: each query's text lands where its source is written
        {"SELECT MAX(ROWNUM), COUNT(*) FROM (SELECT * FROM KORVA.VENDA) v", "5|5"},
        {"SELECT v.DIA, MAX(ROWNUM) NUM FROM (SELECT DIA, ID FROM KORVA.VENDA) v, (SELECT ID FROM KORVA.ALVO) a "
         "WHERE a.ID(+) = v.ID GROUP BY v.DIA ORDER BY 1",
         "2024-03-01 00:00:00|1;2024-03-02 00:00:00|3;2024-03-03 00:00:00|5"},
        {"SELECT COUNT(*), SUM(v.QTD) FROM (SELECT ID, QTD FROM KORVA.VENDA) v WHERE ROWNUM <= 2", "2|3.75f"},
        {"SELECT COUNT(*) FROM (SELECT ID FROM KORVA.VENDA) v JOIN (SELECT ID FROM KORVA.VENDA WHERE ID > 2) w "
         "ON w.ID = v.ID, (SELECT ID FROM KORVA.VENDA WHERE ID < 3) x WHERE x.ID < v.ID",
         "6"},
    };
    oratest::Check(*db, cases);
}

TEST_F(OraConstructs, RollupAddsSubtotalsAndATotal) {
    const Case cases[] = {
        {"SELECT GRUPO, SUM(QTD) FROM KORVA.VENDA GROUP BY ROLLUP (GRUPO)", "A|6.25f;B|2.75f;NULL|9"},
        {"SELECT GRUPO, SUM(QTD) FROM (SELECT GRUPO, QTD FROM KORVA.VENDA) GROUP BY ROLLUP (GRUPO)",
         "A|6.25f;B|2.75f;NULL|9"},
        {"SELECT NVL(GRUPO, 'TOTAL') G, PRODUTO, SUM(QTD), GROUPING(PRODUTO) FROM KORVA.VENDA "
         "GROUP BY ROLLUP (GRUPO, PRODUTO) ORDER BY GRUPO, PRODUTO",
         "A|P2|2.25f|0;A|P3|4|0;A|NULL|6.25f|1;B|P1|1.75f|0;B|P2|1|0;B|NULL|2.75f|1;TOTAL|NULL|9|1"},
        {"SELECT v.GRUPO, COUNT(*) FROM KORVA.VENDA v WHERE v.QTD > 1 GROUP BY ROLLUP (v.GRUPO) "
         "HAVING COUNT(*) > 1 ORDER BY 2 DESC",
         "NULL|3;A|2"},
        {"SELECT GRUPO FROM KORVA.VENDA GROUP BY CUBE (GRUPO)", "ORA-03001: unimplemented feature: GROUP BY CUBE"},
    };
    oratest::Check(*db, cases);
}

TEST_F(OraConstructs, PipelinedFunctionsAreReadThroughTable) {
    // A price band function: `n` bands for a product, each with its price and start date.
    RegisterPipelined("KORVA_VEN.PKG_TESTE_FAIXA.FAIXAS",
                      {{"FAIXA", "NUMBER(5)"}, {"PRECO", "NUMBER(15,4)"}, {"INICIO", "DATE"}, {"PRODUTO", "VARCHAR2(5)"}},
                      2, [](Engine&, RoutineArgs& a) {
                          if (a[0].Value.IsNullOrEmpty()) throw EOracleError(20001, "Informe as faixas");
                          PipeRows rows;
                          for (int64_t i = 1; i <= a[0].Value.AsInteger(); ++i)
                              rows.push_back({rtl::Variant(static_cast<long long>(i)), rtl::Variant(10.5 * double(i)),
                                              rtl::Variant(rtl::EncodeDate(2024, 1, int(i))), a[1].Value});
                          return rows;
                      });
    const Case cases[] = {
        {"SELECT F.* FROM TABLE(KORVA_VEN.PKG_TESTE_FAIXA.FAIXAS(2, 'P1')) F",
         "1|10.5f|2024-01-01 00:00:00|P1;2|21f|2024-01-02 00:00:00|P1"},
        {"SELECT v.ID, MAX(f.PRECO) FROM KORVA.VENDA v, TABLE(KORVA_VEN.PKG_TESTE_FAIXA.FAIXAS(v.ID, v.PRODUTO)) f "
         "WHERE v.ID < 4 AND f.PRODUTO = v.PRODUTO GROUP BY v.ID ORDER BY v.ID",
         "1|10.5f;2|21;3|31.5f"},
        {"SELECT COUNT(*) FROM TABLE(KORVA_VEN.PKG_TESTE_FAIXA.FAIXAS(NULL, 'x'))", "ORA-20001: Informe as faixas"},
        {"SELECT * FROM TABLE(KORVA_VEN.PKG_TESTE_FAIXA.FAIXAS(1, 'x', 3))",
         "ORA-06553: PLS-306: wrong number or types of arguments in call to 'FAIXAS'"},
        {"SELECT * FROM TABLE(KORVA_VEN.NAO_HA(1))", "ORA-00904: \"KORVA_VEN\".\"NAO_HA\": invalid identifier"},
    };
    oratest::Check(*db, cases);
    ExecResult r = db->Execute("SELECT INICIO, PRECO FROM TABLE(KORVA_VEN.PKG_TESTE_FAIXA.FAIXAS(1, 'x'))");
    EXPECT_EQ(r.Columns[0].Type, ColType::DateTime);
    EXPECT_EQ(r.Columns[1].Scale, 4);
}

TEST_F(OraConstructs, PipelinedFunctionsTakeBindsAndJoinLikeTables) {
    // The sales of a product from a day on: binds reach the function as
    // their values, a date as a date.
    RegisterPipelined("KORVA_VEN.PKG_TESTE_FAIXA.VENDAS_DESDE", {{"ID", "NUMBER(10)"}, {"QTD", "NUMBER(10,3)"}}, 2,
                      [](Engine& e, RoutineArgs& a) {
                          Params p{{"PRODUTO", a[0].Value, false}, {"DIA", a[1].Value, false}};
                          return e.Execute("SELECT ID, QTD FROM KORVA.VENDA WHERE PRODUTO = :PRODUTO AND DIA >= :DIA",
                                           p)
                              .Rows;
                      });
    auto q = [&](const std::string& sql, const char* produto, rtl::TDateTime dia) {
        Params p{{"PRODUTO", rtl::Variant(std::string(produto)), false}, {"DIA", rtl::Variant(dia), false}};
        return oratest::Exact(db->Execute(sql, p));
    };
    const std::string todas = "SELECT V.* FROM TABLE(KORVA_VEN.PKG_TESTE_FAIXA.VENDAS_DESDE(:PRODUTO, :DIA)) V";
    EXPECT_EQ(q(todas + " ORDER BY V.ID", "P1", rtl::EncodeDate(2024, 3, 1)), "1|1.5f;3|0.25f");
    EXPECT_EQ(q(todas, "P1", rtl::EncodeDate(2024, 3, 3)), "");
    EXPECT_EQ(q(todas, "P9", rtl::EncodeDate(2024, 3, 1)), "");
    // joined to a table on a condition, inner and outer
    EXPECT_EQ(q("SELECT A.ID, A.OBS, V.QTD FROM KORVA.ALVO A JOIN "
                "TABLE(KORVA_VEN.PKG_TESTE_FAIXA.VENDAS_DESDE(:PRODUTO, :DIA)) V ON V.ID = A.ID",
                "P2", rtl::EncodeDate(2024, 3, 1)),
              "2|b|2.25f");
    EXPECT_EQ(q("SELECT A.ID, V.QTD FROM KORVA.ALVO A LEFT JOIN "
                "TABLE(KORVA_VEN.PKG_TESTE_FAIXA.VENDAS_DESDE(:PRODUTO, :DIA)) V ON V.ID = A.ID ORDER BY A.ID",
                "P1", rtl::EncodeDate(2024, 3, 2)),
              "1|NULL;2|NULL");
    EXPECT_EQ(q("SELECT COUNT(*) FROM KORVA.VENDA W WHERE EXISTS (SELECT 1 FROM "
                "TABLE(KORVA_VEN.PKG_TESTE_FAIXA.VENDAS_DESDE(:PRODUTO, :DIA)) V WHERE V.ID = W.ID)",
                "P1", rtl::EncodeDate(2024, 3, 2)),
              "1");
}

TEST_F(OraConstructs, DatabaseLinksOtherThanMasterComeFromTheirSetting) {
    EXPECT_EQ(oratest::ErrorOf(*db, "SELECT * FROM KORVA.ALVO@FRIGO_NORTE"),
              "ORA-02019: connection description for remote database not found");
    auto path = std::filesystem::temp_directory_path() / ("oraemu_link_" + std::to_string(::getpid()) + ".db");
    std::filesystem::remove(path);
    {
        auto other = Engine::Open(path.string(), "korva");
        other->ExecuteScript("CREATE TABLE KORVA.ABATE (LOTE NUMBER(10), DIA DATE);"
                             "INSERT INTO KORVA.ABATE VALUES (7, DATE '2024-03-10');");
    }
    setenv("FAT_DBLINK_FRIGO_NORTE", path.string().c_str(), 1);
    EXPECT_EQ(Q("SELECT a.LOTE, a.DIA FROM KORVA.ABATE@FRIGO_NORTE a"), "7|2024-03-10 00:00:00");
    db->Execute("INSERT INTO KORVA.ALVO (ID) SELECT LOTE FROM KORVA.ABATE@FRIGO_NORTE");
    EXPECT_EQ(Q("SELECT COUNT(*) FROM KORVA.ALVO WHERE ID = 7"), "1");
    unsetenv("FAT_DBLINK_FRIGO_NORTE");
    db.reset();
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(path.string() + suffix);
}

}  // namespace
