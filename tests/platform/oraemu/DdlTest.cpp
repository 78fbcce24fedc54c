// The DDL the ERP stand-in grows by: columns added and modified on tables
// that hold rows, views replaced, global temporary tables.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>

#include "OraTest.h"
#include "oraemu/Engine.h"

using namespace oraemu;
using oratest::Case;

namespace {

class OraDdl : public oratest::EngineTest {
protected:
    OraDdl()
        : EngineTest(R"(
            CREATE TABLE KORVA.ITEM (ID NUMBER(10) NOT NULL, TEXTO VARCHAR2(5), VALOR NUMBER(10,2), OBS VARCHAR2(5),
                CONSTRAINT PK_ITEM PRIMARY KEY (ID));
            CREATE UNIQUE INDEX KORVA.UK_ITEM_TEXTO ON KORVA.ITEM (TEXTO);
            CREATE TABLE KORVA.VAZIA (ID NUMBER(10));
            INSERT INTO KORVA.ITEM (ID, TEXTO, VALOR) VALUES (1, 'abc', 1.25);
            INSERT INTO KORVA.ITEM (ID, TEXTO, VALOR) VALUES (2, 'de', NULL);
            CREATE OR REPLACE VIEW KORVA.V_ITEM AS SELECT ID, TEXTO, VALOR * 2 DOBRO FROM KORVA.ITEM;
        )") {}
};

TEST_F(OraDdl, AllTabColumnsFollowsTheSchema) {
    const Case cases[] = {
        {"SELECT OWNER, TABLE_NAME, COLUMN_NAME FROM ALL_TAB_COLUMNS WHERE TABLE_NAME = 'ITEM'",
         "KORVA|ITEM|ID;KORVA|ITEM|TEXTO;KORVA|ITEM|VALOR;KORVA|ITEM|OBS"},
        {"SELECT COUNT(*) FROM SYS.ALL_TAB_COLUMNS WHERE OWNER = 'KORVA' AND TABLE_NAME = 'V_ITEM'", "3"},
        {"ALTER TABLE KORVA.VAZIA ADD (NOME VARCHAR2(10))", ""},
        {"SELECT COLUMN_NAME FROM ALL_TAB_COLUMNS WHERE OWNER = 'KORVA' AND TABLE_NAME = 'VAZIA'", "ID;NOME"},
        {"SELECT COUNT(*) FROM ALL_TAB_COLUMNS WHERE COLUMN_NAME = 'NAO_HA'", "0"},
    };
    oratest::Check(*db, cases);
}

TEST_F(OraDdl, AddedColumnsAndMandatoryOnes) {
    const Case cases[] = {
        {"ALTER TABLE KORVA.ITEM ADD (QTD NUMBER(5), UN VARCHAR2(3) DEFAULT 'KG')", ""},
        {"SELECT ID, QTD, UN FROM KORVA.ITEM ORDER BY ID", "1|NULL|KG;2|NULL|KG"},
        {"UPDATE KORVA.ITEM SET UN = 'CAIXA'", "ORA-12899: value too large for column \"KORVA\".\"ITEM\".\"UN\""},
        {"ALTER TABLE KORVA.ITEM ADD (PESO NUMBER NOT NULL)", "ORA-01758: table must be empty to add mandatory (NOT NULL) column"},
        {"ALTER TABLE KORVA.ITEM ADD TEXTO VARCHAR2(9)", "ORA-01430: column being added already exists in table"},
        {"ALTER TABLE KORVA.VAZIA ADD (NOME VARCHAR2(10) NOT NULL)", ""},
        {"INSERT INTO KORVA.VAZIA (ID) VALUES (1)", "ORA-01400: cannot insert NULL into (\"KORVA\".\"VAZIA\".\"NOME\")"},
        {"ALTER TABLE KORVA.NAO_HA ADD (X NUMBER)", "ORA-00942: table or view does not exist"},
    };
    oratest::Check(*db, cases);
}

TEST_F(OraDdl, ModifiedColumnsKeepTheRowsTheIndexesAndTheViews) {
    const Case cases[] = {
        {"ALTER TABLE KORVA.ITEM MODIFY (TEXTO VARCHAR2(10), VALOR NUMBER(15,4), OBS DEFAULT 'z')", ""},
        {"INSERT INTO KORVA.ITEM (ID, TEXTO, VALOR) VALUES (3, 'abcdefghij', 1.23456)", ""},
        {"SELECT ID, TEXTO, VALOR, OBS FROM KORVA.ITEM ORDER BY ID",
         "1|abc|1.25f|NULL;2|de|NULL|NULL;3|abcdefghij|1.2346f|z"},
        {"INSERT INTO KORVA.ITEM (ID, TEXTO) VALUES (4, 'abc')", "ORA-00001: unique constraint (KORVA.UK_ITEM_TEXTO) violated"},
        {"INSERT INTO KORVA.ITEM (ID, TEXTO) VALUES (1, 'nova')", "ORA-00001: unique constraint (KORVA.PK_ITEM) violated"},
        {"SELECT DOBRO FROM KORVA.V_ITEM WHERE ID = 3", "2.4692f"},
        {"ALTER TABLE KORVA.ITEM MODIFY TEXTO VARCHAR2(4)",
         "ORA-01441: cannot decrease column length because some value is too big"},
        {"ALTER TABLE KORVA.ITEM MODIFY (VALOR NUMBER(5,1))",
         "ORA-01440: column to be modified must be empty to decrease precision or scale"},
        {"ALTER TABLE KORVA.ITEM MODIFY (TEXTO NUMBER)", "ORA-01439: column to be modified must be empty to change datatype"},
        {"ALTER TABLE KORVA.ITEM MODIFY (VALOR NOT NULL)", "ORA-02296: cannot enable (KORVA.) - null values found"},
        {"ALTER TABLE KORVA.ITEM MODIFY (ID NOT NULL)", "ORA-01442: column to be modified to NOT NULL is already NOT NULL"},
        {"ALTER TABLE KORVA.ITEM MODIFY (NAO_HA NUMBER)", "ORA-00904: \"NAO_HA\": invalid identifier"},
        {"ALTER TABLE KORVA.ITEM MODIFY (OBS VARCHAR2(8), TEXTO NOT NULL)", ""},
        {"INSERT INTO KORVA.ITEM (ID, OBS) VALUES (5, 1)", "ORA-01400: cannot insert NULL into (\"KORVA\".\"ITEM\".\"TEXTO\")"},
        {"SELECT COUNT(*), MAX(OBS) FROM KORVA.ITEM", "3|z"},
    };
    oratest::Check(*db, cases);
}

TEST_F(OraDdl, AReplacedViewTakesTheTypesOfItsNewColumns) {
    db->Execute("CREATE OR REPLACE VIEW KORVA.V_DIA AS SELECT ID, SYSDATE DIA FROM KORVA.ITEM");
    EXPECT_EQ(db->Execute("SELECT DIA FROM KORVA.V_DIA WHERE ID = 1").Columns[0].Type, ColType::DateTime);
    db->Execute("CREATE OR REPLACE VIEW KORVA.V_DIA AS SELECT ID, VALOR DIA FROM KORVA.ITEM");
    ExecResult r = db->Execute("SELECT DIA FROM KORVA.V_DIA WHERE ID = 1");
    EXPECT_NE(r.Columns[0].Type, ColType::DateTime);
    EXPECT_EQ(oratest::Exact(r), "1.25f");
}

// A table dropped and made again with other columns is read with its new
// ones each time, directly and through a query over it, however often it
// changes: the column lists read before are never taken for the new one.
TEST_F(OraDdl, ARecreatedTableIsReadWithItsNewColumns) {
    struct Shape {
        const char* Columns;
        const char* First;
        ColType FirstType;
        int Size;
    };
    const Shape shapes[] = {
        {"A NUMBER(5,2), B VARCHAR2(3)", "A", ColType::Float, 0},
        {"C DATE, D VARCHAR2(3)", "C", ColType::DateTime, 0},
        {"E VARCHAR2(4), F NUMBER(5)", "E", ColType::String, 4},
    };
    for (int round = 0; round < 24; ++round) {
        const Shape& s = shapes[round % 3];
        SCOPED_TRACE(s.Columns);
        db->Execute(std::string("CREATE TABLE KORVA.MUDA (") + s.Columns + ")");
        for (const char* q : {"SELECT * FROM KORVA.MUDA", "SELECT X.* FROM (SELECT M.* FROM KORVA.MUDA M) X"}) {
            ExecResult r = db->Execute(q);
            ASSERT_EQ(r.Columns.size(), 2u) << q;
            EXPECT_EQ(r.Columns[0].Name, s.First) << q;
            EXPECT_EQ(r.Columns[0].Type, s.FirstType) << q;
            EXPECT_EQ(r.Columns[0].Size, s.Size) << q;
        }
        db->Execute("DROP TABLE KORVA.MUDA");
    }
}

TEST(OraTemporaryTables, RowsAreTheSessionsAndGoWithTheTransactionOrStay) {
    auto path = std::filesystem::temp_directory_path() / ("oraemu_gtt_" + std::to_string(::getpid()) + ".db");
    std::filesystem::remove(path);
    {
        auto db = Engine::Open(path.string(), "korva");
        db->ExecuteScript(R"(
            CREATE GLOBAL TEMPORARY TABLE KORVA.TMP_NOTA (ID NUMBER(10), VALOR NUMBER(15,2)) ON COMMIT DELETE ROWS;
            CREATE GLOBAL TEMPORARY TABLE KORVA.TMP_LISTA (ID NUMBER(10)) ON COMMIT PRESERVE ROWS;
            CREATE INDEX KORVA.IX_TMP_LISTA ON KORVA.TMP_LISTA (ID);
        )");
        db->StartTransaction();
        db->Execute("INSERT INTO KORVA.TMP_NOTA VALUES (1, 1.005)");
        db->Execute("INSERT INTO KORVA.TMP_LISTA VALUES (1)");
        EXPECT_EQ(oratest::Exact(db->Execute("SELECT ID, VALOR FROM KORVA.TMP_NOTA")), "1|1.01f");
        db->Commit();
        EXPECT_EQ(oratest::Exact(db->Execute("SELECT COUNT(*) FROM KORVA.TMP_NOTA")), "0");
        db->Execute("INSERT INTO KORVA.TMP_NOTA VALUES (2, 2)");  // commits by itself
        EXPECT_EQ(oratest::Exact(db->Execute("SELECT COUNT(*) FROM KORVA.TMP_NOTA")), "0");
        db->Execute("BEGIN INSERT INTO KORVA.TMP_NOTA VALUES (3, 3); INSERT INTO KORVA.TMP_LISTA "
                    "SELECT ID FROM KORVA.TMP_NOTA; END;");
        EXPECT_EQ(oratest::Exact(db->Execute("SELECT ID FROM KORVA.TMP_LISTA ORDER BY ID")), "1;3");
        EXPECT_EQ(oratest::ErrorOf(*db, "CREATE GLOBAL TEMPORARY TABLE KORVA.TMP_LISTA (ID NUMBER)"),
                  "ORA-00955: name is already used by an existing object");
        // another session sees the tables, not the rows
        auto other = Engine::Open(path.string(), "korva");
        EXPECT_EQ(oratest::Exact(other->Execute("SELECT COUNT(*) FROM KORVA.TMP_LISTA")), "0");
        // and the tables' indexes: a lookup in a session's rows is no scan
        sqlite3_stmt* plan = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(other->Handle(), other->Translate("SELECT * FROM KORVA.TMP_LISTA WHERE ID = 1")
                                                          .insert(0, "EXPLAIN QUERY PLAN ")
                                                          .c_str(),
                                     -1, &plan, nullptr),
                  SQLITE_OK);
        ASSERT_EQ(sqlite3_step(plan), SQLITE_ROW);
        EXPECT_NE(std::string(reinterpret_cast<const char*>(sqlite3_column_text(plan, 3))).find("IX_TMP_LISTA"),
                  std::string::npos);
        sqlite3_finalize(plan);
        other->Execute("DROP TABLE KORVA.TMP_NOTA");
    }
    auto again = Engine::Open(path.string(), "korva");
    EXPECT_EQ(oratest::Exact(again->Execute("SELECT COUNT(*) FROM KORVA.TMP_LISTA")), "0");
    EXPECT_EQ(oratest::ErrorOf(*again, "SELECT COUNT(*) FROM KORVA.TMP_NOTA"), "ORA-00942: table or view does not exist");
    again.reset();
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(path.string() + suffix);
}

}  // namespace
