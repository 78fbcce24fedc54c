// Row triggers: a title's settled amount, date and user kept in step with its
// settlement rows through inserts, updates and deletes of them; a key filled
// on insert; a raising trigger undoing its whole statement; the trigger's
// compile and run errors; and triggers that follow their table's changes.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "OraTest.h"
#include "oraemu/Engine.h"

namespace {

// A title and its settlement rows. The settlement key comes from a sequence
// when the row is inserted without one; the title keeps the sum of its
// settlements, and while they cover its value the date of the last one and
// the user who made it; a settlement of no value is refused.
const char* kSchema = R"(
CREATE TABLE KORVA.TITULO (ID NUMBER NOT NULL PRIMARY KEY, VALOR NUMBER(15,2), VALOR_RECEBIDO NUMBER(15,2),
  DATA_BAIXA DATE, USUARIO_BAIXA VARCHAR2(30), ALTERADO DATE);
CREATE TABLE KORVA.RECEBIMENTO (ID NUMBER NOT NULL PRIMARY KEY, TITULO NUMBER NOT NULL, VALOR NUMBER(15,2),
  DATA DATE DEFAULT SYSDATE, OBS VARCHAR2(10) DEFAULT 'padrao');
CREATE SEQUENCE KORVA.SQ_RECEBIMENTO;
CREATE OR REPLACE TRIGGER KORVA.TRG_RECEBIMENTO_CHAVE
BEFORE INSERT ON KORVA.RECEBIMENTO FOR EACH ROW
WHEN (NEW.ID IS NULL)
BEGIN
  SELECT KORVA.SQ_RECEBIMENTO.NEXTVAL INTO :NEW.ID FROM DUAL;
END;
/
CREATE OR REPLACE TRIGGER KORVA.TRG_RECEBIMENTO_VALOR
BEFORE INSERT OR UPDATE OF VALOR ON KORVA.RECEBIMENTO
FOR EACH ROW
BEGIN
  IF NVL(:NEW.VALOR, 0) <= 0 THEN
    RAISE_APPLICATION_ERROR(-20010, 'Recebimento sem valor no titulo ' || :NEW.TITULO);
  END IF;
END;
/
CREATE OR REPLACE TRIGGER KORVA.TRG_RECEBIMENTO_TITULO
AFTER INSERT OR UPDATE OR DELETE ON KORVA.RECEBIMENTO
REFERENCING OLD AS ANTES NEW AS DEPOIS
FOR EACH ROW
BEGIN
  IF DELETING OR UPDATING THEN
    UPDATE KORVA.TITULO SET VALOR_RECEBIDO = NVL(VALOR_RECEBIDO, 0) - NVL(:ANTES.VALOR, 0)
     WHERE ID = :ANTES.TITULO;
  END IF;
  IF INSERTING OR UPDATING THEN
    UPDATE KORVA.TITULO SET VALOR_RECEBIDO = NVL(VALOR_RECEBIDO, 0) + NVL(:DEPOIS.VALOR, 0)
     WHERE ID = :DEPOIS.TITULO;
  END IF;
  UPDATE KORVA.TITULO
     SET DATA_BAIXA = CASE WHEN VALOR_RECEBIDO >= VALOR THEN NVL(DATA_BAIXA, :DEPOIS.DATA) END,
         USUARIO_BAIXA = CASE WHEN VALOR_RECEBIDO >= VALOR THEN NVL(USUARIO_BAIXA, USER) END
   WHERE ID IN (:ANTES.TITULO, :DEPOIS.TITULO);
END;
/
CREATE OR REPLACE TRIGGER KORVA.TRG_TITULO_ALTERADO
BEFORE UPDATE ON KORVA.TITULO FOR EACH ROW
BEGIN
  :NEW.ALTERADO := SYSDATE;
END;
/
INSERT INTO KORVA.TITULO (ID, VALOR) VALUES (1, 100);
INSERT INTO KORVA.TITULO (ID, VALOR) VALUES (2, 50);
)";

class Triggers : public oratest::EngineTest {
protected:
    Triggers() : EngineTest(kSchema) {}
    std::string Titulos() {
        return Q("SELECT ID, VALOR_RECEBIDO, TO_CHAR(DATA_BAIXA, 'DD/MM/YYYY'), USUARIO_BAIXA, "
                 "TO_CHAR(ALTERADO, 'DD/MM HH24:MI') FROM KORVA.TITULO ORDER BY ID");
    }
};

TEST_F(Triggers, SettledAmountFollowsTheSettlementRows) {
    oraemu::Params p{{"ID", rtl::Null}};
    auto r = db->Execute("INSERT INTO KORVA.RECEBIMENTO (TITULO, VALOR, DATA) VALUES (1, 60, DATE '2024-03-10') "
                         "RETURNING ID INTO :ID",
                         p);
    EXPECT_EQ(r.RowsAffected, 1);
    EXPECT_EQ(oratest::Exact(p[0].Value), "1");  // the key the trigger gave
    EXPECT_EQ(Titulos(), "1|60f|NULL|NULL|15/03 10:30;2|NULL|NULL|NULL|NULL");
    EXPECT_EQ(Q("SELECT ID, TO_CHAR(DATA, 'DD/MM/YYYY'), OBS FROM KORVA.RECEBIMENTO"), "1|10/03/2024|padrao");

    // several rows at once, one of them with a key of its own
    rtl::FixClock(rtl::EncodeDateTime(2024, 3, 16, 8, 0, 0, 0));
    EXPECT_EQ(db->Execute("INSERT INTO KORVA.RECEBIMENTO (ID, TITULO, VALOR) "
                          "SELECT NULL, 1, 40 FROM DUAL UNION ALL SELECT 90, 2, 50 FROM DUAL")
                  .RowsAffected,
              2);
    EXPECT_EQ(Titulos(), "1|100f|16/03/2024|KORVA|16/03 08:00;2|50f|16/03/2024|KORVA|16/03 08:00");
    EXPECT_EQ(Q("SELECT ID FROM KORVA.RECEBIMENTO ORDER BY ID"), "1;2;90");

    // an update moving a settlement to the other title, and a change of value
    EXPECT_EQ(db->Execute("UPDATE KORVA.RECEBIMENTO SET TITULO = 2 WHERE ID = 2").RowsAffected, 1);
    EXPECT_EQ(Titulos(), "1|60f|NULL|NULL|16/03 08:00;2|90f|16/03/2024|KORVA|16/03 08:00");
    db->Execute("UPDATE KORVA.RECEBIMENTO SET VALOR = VALOR + 40 WHERE TITULO = 1");
    EXPECT_EQ(Titulos(), "1|100f|10/03/2024|KORVA|16/03 08:00;2|90f|16/03/2024|KORVA|16/03 08:00");

    // deletes reopen the titles
    EXPECT_EQ(db->Execute("DELETE FROM KORVA.RECEBIMENTO WHERE TITULO = 2").RowsAffected, 2);
    EXPECT_EQ(Titulos(), "1|100f|10/03/2024|KORVA|16/03 08:00;2|0f|NULL|NULL|16/03 08:00");
    db->Execute("BEGIN DELETE FROM KORVA.RECEBIMENTO; END;");
    EXPECT_EQ(Titulos(), "1|0f|NULL|NULL|16/03 08:00;2|0f|NULL|NULL|16/03 08:00");
}

TEST_F(Triggers, ARaisingTriggerUndoesItsWholeStatement) {
    db->Execute("INSERT INTO KORVA.RECEBIMENTO (TITULO, VALOR) VALUES (1, 30)");
    const std::string before = Titulos() + "/" + Q("SELECT COUNT(*) FROM KORVA.RECEBIMENTO");
    const std::string error =
        "ORA-20010: Recebimento sem valor no titulo 2\nORA-06512: at \"KORVA.TRG_RECEBIMENTO_VALOR\", line 3\n"
        "ORA-04088: error during execution of trigger 'KORVA.TRG_RECEBIMENTO_VALOR'";
    // the third row fails after the first two went in and moved their titles
    const char* insert = "INSERT INTO KORVA.RECEBIMENTO (TITULO, VALOR) SELECT 1, 10 FROM DUAL "
                         "UNION ALL SELECT 2, 20 FROM DUAL UNION ALL SELECT 2, 0 FROM DUAL";
    EXPECT_EQ(oratest::ErrorOf(*db, insert), error);
    EXPECT_EQ(Titulos() + "/" + Q("SELECT COUNT(*) FROM KORVA.RECEBIMENTO"), before);
    // inside a transaction the statement goes and what came before stays
    db->StartTransaction();
    db->Execute("INSERT INTO KORVA.RECEBIMENTO (TITULO, VALOR) VALUES (2, 5)");
    EXPECT_EQ(oratest::ErrorOf(*db, insert), error);
    EXPECT_EQ(oratest::ErrorOf(*db, "UPDATE KORVA.RECEBIMENTO SET VALOR = 0"),
              "ORA-20010: Recebimento sem valor no titulo 1\nORA-06512: at \"KORVA.TRG_RECEBIMENTO_VALOR\", line 3\n"
              "ORA-04088: error during execution of trigger 'KORVA.TRG_RECEBIMENTO_VALOR'");
    db->Execute("UPDATE KORVA.RECEBIMENTO SET OBS = 'x'");  // not a change of VALOR: the check stays out
    db->Commit();
    EXPECT_EQ(Titulos(), "1|30f|NULL|NULL|15/03 10:30;2|5f|NULL|NULL|15/03 10:30");
    EXPECT_EQ(Q("SELECT TITULO, VALOR, OBS FROM KORVA.RECEBIMENTO ORDER BY ID"), "1|30f|x;2|5f|x");
    // a block that handles the trigger's error goes on; the failed statement left nothing
    db->Execute("BEGIN INSERT INTO KORVA.RECEBIMENTO (TITULO, VALOR) VALUES (1, -1); "
                "EXCEPTION WHEN OTHERS THEN INSERT INTO KORVA.RECEBIMENTO (TITULO, VALOR) VALUES (1, 1); END;");
    EXPECT_EQ(Q("SELECT COUNT(*), SUM(VALOR) FROM KORVA.RECEBIMENTO"), "3|36");
    // UPDATE OF: the check runs for a statement that sets VALOR, even to the
    // value it had, and not for one that sets another column
    db->Execute("DROP TRIGGER KORVA.TRG_RECEBIMENTO_VALOR");
    db->Execute("INSERT INTO KORVA.RECEBIMENTO (ID, TITULO, VALOR) VALUES (50, 2, 0)");
    db->Execute("CREATE TRIGGER KORVA.TRG_RECEBIMENTO_VALOR BEFORE UPDATE OF VALOR, TITULO ON KORVA.RECEBIMENTO "
                "FOR EACH ROW BEGIN IF NVL(:NEW.VALOR, 0) <= 0 THEN RAISE_APPLICATION_ERROR(-20010, 'sem valor'); "
                "END IF; END;");
    EXPECT_EQ(db->Execute("UPDATE KORVA.RECEBIMENTO SET OBS = 'y' WHERE ID = 50").RowsAffected, 1);
    EXPECT_EQ(oratest::ErrorOf(*db, "UPDATE KORVA.RECEBIMENTO SET VALOR = VALOR WHERE ID = 50").substr(0, 20),
              "ORA-20010: sem valor");
    EXPECT_EQ(oratest::ErrorOf(*db, "UPDATE KORVA.RECEBIMENTO SET OBS = 'z', TITULO = 2 WHERE ID = 50").substr(0, 9),
              "ORA-20010");
    EXPECT_EQ(Q("SELECT OBS FROM KORVA.RECEBIMENTO WHERE ID = 50"), "y");
    // a key the trigger does not fill is still required
    db->Execute("DROP TRIGGER KORVA.TRG_RECEBIMENTO_CHAVE");
    EXPECT_EQ(oratest::ErrorOf(*db, "INSERT INTO KORVA.RECEBIMENTO (TITULO, VALOR) VALUES (1, 1)"),
              "ORA-01400: cannot insert NULL into (\"KORVA\".\"RECEBIMENTO\".\"ID\")");
}

// A trigger's body may call the stored routines' stand-ins, as any block.
TEST_F(Triggers, BodiesCallRegisteredRoutinesAndTheirErrorsAreOracles) {
    static int64_t seen = 0;
    oraemu::RegisterRoutine("KORVA.PKG_TESTE_GATILHO.ANOTA", oraemu::RoutineKind::Procedure,
                            [](oraemu::Engine&, oraemu::RoutineArgs& a) {
                                seen += a.at(0).Value.AsInteger();
                                return rtl::Variant();
                            });
    const oratest::Case cases[] = {
        {"CREATE TRIGGER KORVA.TRG_ANOTA AFTER DELETE ON KORVA.RECEBIMENTO FOR EACH ROW "
         "BEGIN KORVA.PKG_TESTE_GATILHO.ANOTA(:OLD.VALOR); END;", ""},
        {"CREATE TRIGGER KORVA.TRG_ANOTA AFTER DELETE ON KORVA.RECEBIMENTO FOR EACH ROW BEGIN NULL; END;",
         "ORA-00955: name is already used by an existing object"},
        {"CREATE TRIGGER KORVA.TRG_X BEFORE INSERT ON KORVA.RECEBIMENTO FOR EACH ROW BEGIN :NEW.NAO_HA := 1; END;",
         "ORA-06550: line 1, column 7:\nPLS-00049: bad bind variable 'NEW.NAO_HA'"},
        {"CREATE TRIGGER KORVA.TRG_X BEFORE INSERT ON KORVA.NAO_HA FOR EACH ROW BEGIN NULL; END;",
         "ORA-00942: table or view does not exist"},
        {"CREATE TRIGGER KORVA.TRG_X BEFORE UPDATE OF NAO_HA ON KORVA.TITULO FOR EACH ROW BEGIN NULL; END;",
         "ORA-00904: \"NAO_HA\": invalid identifier"},
        {"CREATE TRIGGER KORVA.TRG_X AFTER INSERT ON KORVA.TITULO BEGIN NULL; END;",
         "ORA-03001: unimplemented feature: statement-level triggers"},
        {"CREATE TRIGGER KORVA.TRG_X BEFORE INSERT ON KORVA.TITULO FOR EACH ROW BEGIN IF THEN END;",
         "ORA-06550"},
        {"CREATE TRIGGER KORVA.TRG_DEPOIS AFTER INSERT ON KORVA.TITULO FOR EACH ROW BEGIN :NEW.VALOR := 1; END;", ""},
        {"INSERT INTO KORVA.TITULO (ID) VALUES (3)", "ORA-04084: cannot change NEW values for this trigger type"},
        {"CREATE OR REPLACE TRIGGER KORVA.TRG_DEPOIS AFTER INSERT ON KORVA.TITULO FOR EACH ROW BEGIN COMMIT; END;", ""},
        {"INSERT INTO KORVA.TITULO (ID) VALUES (3)",
         "ORA-04092: cannot COMMIT in a trigger\nORA-06512: at \"KORVA.TRG_DEPOIS\", line 1"},
        {"DROP TRIGGER KORVA.TRG_DEPOIS", ""},
        {"DROP TRIGGER KORVA.TRG_DEPOIS", "ORA-04080: trigger 'KORVA.TRG_DEPOIS' does not exist"},
        {"INSERT INTO KORVA.TITULO (ID) VALUES (3)", ""},
        {"INSERT INTO KORVA.RECEBIMENTO (TITULO, VALOR) VALUES (3, 7)", ""},
        {"INSERT INTO KORVA.RECEBIMENTO (TITULO, VALOR) VALUES (3, 5)", ""},
        {"DELETE FROM KORVA.RECEBIMENTO", ""},
        {"SELECT COUNT(*) FROM KORVA.TITULO", "3"},
    };
    oratest::Check(*db, cases);
    EXPECT_EQ(seen, 12);
}

// An AFTER trigger is handed the columns its body names, of the old row and
// of the new one each.
TEST_F(Triggers, AfterTriggersSeeTheOldAndNewColumnsTheyName) {
    db->Execute("CREATE TABLE KORVA.LOG_OBS (TEXTO VARCHAR2(40))");
    db->Execute("INSERT INTO KORVA.RECEBIMENTO (ID, TITULO, VALOR, OBS) VALUES (5, 1, 10, 'antes')");
    db->Execute("CREATE OR REPLACE TRIGGER KORVA.TRG_RECEBIMENTO_OBS AFTER UPDATE OR DELETE ON KORVA.RECEBIMENTO "
                "FOR EACH ROW BEGIN INSERT INTO KORVA.LOG_OBS VALUES (:OLD.OBS || '>' || :NEW.VALOR); END;");
    db->Execute("UPDATE KORVA.RECEBIMENTO SET OBS = 'depois', VALOR = 12 WHERE ID = 5");
    db->Execute("DELETE FROM KORVA.RECEBIMENTO WHERE ID = 5");
    EXPECT_EQ(Q("SELECT TEXTO FROM KORVA.LOG_OBS ORDER BY TEXTO"), "antes>12;depois>");
}

// The triggers follow their table: a column added is handed to them (and
// written with the rows they change), a table
// made again keeps them, a dropped table takes them along, and a copy of the
// database carries them.
TEST_F(Triggers, TriggersFollowTheirTable) {
    db->Execute("ALTER TABLE KORVA.RECEBIMENTO ADD (SEQ_CONTA NUMBER)");
    db->Execute("ALTER TABLE KORVA.RECEBIMENTO MODIFY (OBS VARCHAR2(20))");
    db->Execute("CREATE OR REPLACE TRIGGER KORVA.TRG_RECEBIMENTO_CONTA BEFORE INSERT ON KORVA.RECEBIMENTO "
                "FOR EACH ROW BEGIN :NEW.SEQ_CONTA := NVL(:NEW.SEQ_CONTA, 77); :NEW.OBS := 'com conta longa'; END;");
    db->Execute("INSERT INTO KORVA.RECEBIMENTO (TITULO, VALOR) VALUES (2, 50)");
    EXPECT_EQ(Q("SELECT ID, SEQ_CONTA, OBS FROM KORVA.RECEBIMENTO"), "1|77|com conta longa");
    EXPECT_EQ(Titulos(), "1|NULL|NULL|NULL|NULL;2|50f|15/03/2024|KORVA|15/03 10:30");
    // a column added after a row was written in the trigger's place is
    // written with the next one
    db->Execute("ALTER TABLE KORVA.RECEBIMENTO ADD (CONTA_NOVA NUMBER)");
    db->Execute("INSERT INTO KORVA.RECEBIMENTO (TITULO, VALOR, CONTA_NOVA) VALUES (2, 5, 8)");
    EXPECT_EQ(Q("SELECT ID, SEQ_CONTA, OBS, CONTA_NOVA FROM KORVA.RECEBIMENTO WHERE ID = 2"), "2|77|com conta longa|8");
    // a value the trigger gives is held to the column's type
    db->Execute("CREATE OR REPLACE TRIGGER KORVA.TRG_RECEBIMENTO_CONTA BEFORE INSERT ON KORVA.RECEBIMENTO "
                "FOR EACH ROW BEGIN :NEW.OBS := 'um texto longo demais'; END;");
    EXPECT_EQ(oratest::ErrorOf(*db, "INSERT INTO KORVA.RECEBIMENTO (TITULO, VALOR) VALUES (2, 1)").substr(0, 9),
              "ORA-12899");

    db->Execute("DROP TRIGGER KORVA.TRG_RECEBIMENTO_CONTA");
    auto copy = oraemu::Engine::OpenCopy(*db, ":memory:", "KORVA");
    copy->Execute("INSERT INTO KORVA.RECEBIMENTO (ID, TITULO, VALOR, OBS) VALUES (9, 1, 100, 'x') ");
    EXPECT_EQ(oratest::Q(*copy, "SELECT VALOR_RECEBIDO, USUARIO_BAIXA FROM KORVA.TITULO WHERE ID = 1"), "100f|KORVA");
    EXPECT_EQ(Q("SELECT VALOR_RECEBIDO FROM KORVA.TITULO WHERE ID = 1"), "NULL");

    db->Execute("DROP TABLE KORVA.RECEBIMENTO");
    EXPECT_EQ(Q("SELECT COUNT(*) FROM \"ORAEMU$TRIGGERS\""), "1");  // the title's own
    db->Execute("CREATE TABLE KORVA.RECEBIMENTO (ID NUMBER, TITULO NUMBER, VALOR NUMBER)");
    db->Execute("INSERT INTO KORVA.RECEBIMENTO VALUES (1, 1, -5)");
    EXPECT_EQ(Q("SELECT VALOR_RECEBIDO FROM KORVA.TITULO WHERE ID = 1"), "NULL");
}

// A file database keeps its triggers for the next session.
TEST(TriggerFiles, ANewSessionFiresTheTriggersOfTheFile) {
    const std::string file = ::testing::TempDir() + "oraemu_gatilhos_" + std::to_string(::getpid()) + ".db";
    {
        auto db = oraemu::Engine::Open(file, "KORVA");
        db->ExecuteScript(kSchema);
    }
    {
        auto db = oraemu::Engine::Open(file, "ANA");
        db->Execute("INSERT INTO KORVA.RECEBIMENTO (TITULO, VALOR) VALUES (2, 50)");
        EXPECT_EQ(oratest::Q(*db, "SELECT R.ID, T.USUARIO_BAIXA FROM KORVA.RECEBIMENTO R, KORVA.TITULO T "
                                  "WHERE T.ID = R.TITULO"),
                  "1|ANA");
    }
    for (const char* s : {"", "-wal", "-shm"}) std::filesystem::remove(file + s);
}

// A trigger on a session's temporary table fires on its rows, in that session
// and in every later one, each on its own copy of the table.
TEST(TriggerFiles, ATemporaryTablesTriggerFiresInEverySession) {
    const std::string file = ::testing::TempDir() + "oraemu_gatilhos_tmp_" + std::to_string(::getpid()) + ".db";
    const std::string recusa = "ORA-20007: Lista 7 em uso";
    {
        auto db = oraemu::Engine::Open(file, "KORVA");
        db->ExecuteScript(R"(
CREATE GLOBAL TEMPORARY TABLE KORVA.LISTA (CHAVE NUMBER, NUMERO NUMBER) ON COMMIT PRESERVE ROWS;
CREATE TRIGGER KORVA.TRG_LISTA BEFORE DELETE ON KORVA.LISTA FOR EACH ROW
BEGIN
  IF :OLD.CHAVE = 7 THEN RAISE_APPLICATION_ERROR(-20007, 'Lista 7 em uso'); END IF;
END;
/
INSERT INTO KORVA.LISTA VALUES (7, 1);
INSERT INTO KORVA.LISTA VALUES (8, 1);
)");
        EXPECT_EQ(oratest::ErrorOf(*db, "DELETE FROM KORVA.LISTA WHERE CHAVE = 7").rfind(recusa, 0), 0u);
        db->Execute("DELETE FROM KORVA.LISTA WHERE CHAVE = 8");
        EXPECT_EQ(oratest::Q(*db, "SELECT COUNT(*) FROM KORVA.LISTA"), "1");
    }
    {
        auto db = oraemu::Engine::Open(file, "ANA");
        EXPECT_EQ(oratest::Q(*db, "SELECT COUNT(*) FROM KORVA.LISTA"), "0");
        db->Execute("INSERT INTO KORVA.LISTA VALUES (7, 2)");
        EXPECT_EQ(oratest::ErrorOf(*db, "DELETE FROM KORVA.LISTA").rfind(recusa, 0), 0u);
        EXPECT_EQ(oratest::Q(*db, "SELECT COUNT(*) FROM KORVA.LISTA"), "1");
    }
    for (const char* s : {"", "-wal", "-shm"}) std::filesystem::remove(file + s);
}

}  // namespace
