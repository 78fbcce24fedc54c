// Table and row locks between sessions on one database file: LOCK TABLE and
// SELECT ... FOR UPDATE hold the write lock until the transaction ends, so
// that two sessions drawing the next number never draw the same one, and a
// session that cannot have the lock gets Oracle's resource-busy error.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "OraTest.h"
#include "oraemu/Engine.h"

namespace {

using namespace std::chrono_literals;

class Locks : public ::testing::Test {
protected:
    void SetUp() override {
        file_ = ::testing::TempDir() + "oraemu_locks_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".db";
        Remove();
        auto db = Open();
        db->ExecuteScript(
            "CREATE TABLE KORVA.NOTA_SAIDA_SEQUENCIA (CODIGO_EMPRESA NUMBER, SEQUENCIA_NOTA NUMBER);\n"
            "CREATE TABLE KORVA.NOTA (NUMERO NUMBER, SESSAO NUMBER, SEQUENCIAL NUMBER);\n"
            "CREATE SEQUENCE KORVA.SQ_NOTA_ENTRADA;\n"
            "INSERT INTO KORVA.NOTA_SAIDA_SEQUENCIA VALUES (1, 0);\n");
    }
    void TearDown() override { Remove(); }
    std::unique_ptr<oraemu::Engine> Open() { return oraemu::Engine::Open(file_, "KORVA"); }
    void Remove() {
        for (const char* s : {"", "-wal", "-shm"}) std::filesystem::remove(file_ + s);
    }
    std::string file_;
};

// Each session takes the numbering lock, reads the last number, stops a
// moment and records the next one, many times over and at the same time as
// the other: every number is drawn once. One session locks inside a block,
// as the print layouts do, the other with the plain statement and FOR UPDATE.
TEST_F(Locks, TwoSessionsNumberingNeverTakeTheSameNumber) {
    constexpr int kTurns = 25;
    auto turn = [&](int sessao, bool block) {
        auto db = Open();
        for (int i = 0; i < kTurns; ++i) {
            if (block) db->Execute("Begin \nlock table korva.nota_saida_sequencia in exclusive mode; \nEnd; ");
            else db->Execute("LOCK TABLE KORVA.NOTA_SAIDA_SEQUENCIA IN EXCLUSIVE MODE");
            EXPECT_TRUE(db->InTransaction());
            const char* next = block ? "Select Max(sequencia_nota) + 1 proxima_nota from korva.nota_saida_sequencia "
                                       "where codigo_empresa = 1"
                                     : "SELECT SEQUENCIA_NOTA + 1 FROM KORVA.NOTA_SAIDA_SEQUENCIA "
                                       "WHERE CODIGO_EMPRESA = 1 FOR UPDATE";
            oraemu::Params p{{"N", db->Execute(next).Rows.at(0).at(0)}, {"S", rtl::Variant(sessao)}};
            std::this_thread::sleep_for(1ms);
            db->Execute("UPDATE KORVA.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = :N WHERE CODIGO_EMPRESA = 1", p);
            db->Execute("INSERT INTO KORVA.NOTA VALUES (:N, :S, KORVA.SQ_NOTA_ENTRADA.NEXTVAL)", p);
            db->Execute("COMMIT");
            EXPECT_FALSE(db->InTransaction());
        }
    };
    std::thread a(turn, 1, true), b(turn, 2, false);
    a.join();
    b.join();
    auto db = Open();
    EXPECT_EQ(oratest::Q(*db, "SELECT COUNT(*), COUNT(DISTINCT NUMERO), MIN(NUMERO), MAX(NUMERO), "
                              "COUNT(DISTINCT SEQUENCIAL), COUNT(DISTINCT SESSAO) FROM KORVA.NOTA"),
              "50|50|1|50|50|2");
}

TEST_F(Locks, ASecondSessionWaitsItsTimeoutThenGetsResourceBusyAndWritesNothing) {
    auto a = Open(), b = Open();
    b->SetLockWait(100ms);
    a->Execute("LOCK TABLE KORVA.NOTA_SAIDA_SEQUENCIA, KORVA.NOTA IN EXCLUSIVE MODE");
    EXPECT_TRUE(a->HoldsLocks());
    a->Execute("INSERT INTO KORVA.NOTA (NUMERO) VALUES (1)");
    const std::string busy = "ORA-00054: resource busy and acquire with NOWAIT specified or timeout expired";
    const oratest::Case cases[] = {
        {"LOCK TABLE KORVA.NOTA IN ROW EXCLUSIVE MODE NOWAIT", busy.c_str()},
        {"SELECT NUMERO FROM KORVA.NOTA FOR UPDATE", busy.c_str()},
        {"SELECT NUMERO FROM KORVA.NOTA FOR UPDATE OF NUMERO WAIT 0", busy.c_str()},
        // the block's insert before its lock goes with it
        {"BEGIN INSERT INTO KORVA.NOTA (NUMERO) VALUES (99); LOCK TABLE KORVA.NOTA IN SHARE MODE; END;",
         busy.c_str()},
        {"INSERT INTO KORVA.NOTA (NUMERO) VALUES (98)", busy.c_str()},
        // reading is not blocked and sees what was committed
        {"SELECT COUNT(*) FROM KORVA.NOTA", "0"},
    };
    oratest::Check(*b, cases);
    EXPECT_FALSE(b->InTransaction());
    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(oratest::ErrorOf(*b, "LOCK TABLE KORVA.NOTA IN EXCLUSIVE MODE WAIT 1"), busy);
    EXPECT_GE(std::chrono::steady_clock::now() - started, 900ms);

    a->Execute("COMMIT");
    EXPECT_FALSE(a->HoldsLocks());
    EXPECT_EQ(oratest::Q(*b, "SELECT NUMERO FROM KORVA.NOTA FOR UPDATE NOWAIT"), "1");
    EXPECT_TRUE(b->HoldsLocks());
    EXPECT_EQ(oratest::ErrorOf(*a, "LOCK TABLE KORVA.NOTA IN EXCLUSIVE MODE NOWAIT"), busy);
    b->Execute("ROLLBACK");
    EXPECT_FALSE(b->InTransaction());
    EXPECT_EQ(oratest::Q(*a, "SELECT COUNT(*) FROM KORVA.NOTA"), "1");
}

TEST(LockStatements, InsideATransactionAndTheirErrors) {
    auto db = oraemu::Engine::Open(":memory:", "KORVA");
    db->Execute("CREATE TABLE KORVA.T (X NUMBER)");
    db->StartTransaction();
    db->Execute("INSERT INTO KORVA.T VALUES (1)");
    db->Execute("LOCK TABLE T IN SHARE ROW EXCLUSIVE MODE");
    EXPECT_TRUE(db->HoldsLocks());
    db->Execute("ROLLBACK");
    const oratest::Case cases[] = {
        {"SELECT COUNT(*) FROM KORVA.T", "0"},
        {"LOCK TABLE KORVA.NAO_HA IN EXCLUSIVE MODE", "ORA-00942: table or view does not exist"},
        {"LOCK TABLE KORVA.T IN MODE", "ORA-01737"},
        {"SELECT X FROM KORVA.T FOR UPDATE WAIT", "ORA-30005"},
        {"SELECT X FROM KORVA.T FOR UPDATE SKIP LOCKED", ""},
    };
    oratest::Check(*db, cases);
    EXPECT_TRUE(db->InTransaction());  // the last query's lock opened one
    db->Execute("COMMIT");
}

}  // namespace

// A session keeps its sequence statements prepared between values: values
// drawn in turn by two sessions never repeat, and a sequence another session
// dropped is gone for this one too (and the one created again is used, with
// its own step); the value a session last drew is only a guess.
TEST_F(Locks, SequencesKeptPreparedFollowOtherSessions) {
    auto a = Open(), b = Open();
    auto next = [](oraemu::Engine& db) {
        return oratest::Exact(db.Execute("SELECT SQ_NOTA_ENTRADA.NEXTVAL FROM DUAL"));
    };
    EXPECT_EQ(next(*a), "1");
    EXPECT_EQ(next(*b), "2");
    EXPECT_EQ(next(*a), "3");
    b->Execute("DROP SEQUENCE KORVA.SQ_NOTA_ENTRADA");
    EXPECT_EQ(oratest::ErrorOf(*a, "SELECT SQ_NOTA_ENTRADA.NEXTVAL FROM DUAL"), "ORA-02289: sequence does not exist");
    b->Execute("CREATE SEQUENCE KORVA.SQ_NOTA_ENTRADA START WITH 50");
    EXPECT_EQ(next(*a), "50");
    EXPECT_EQ(oratest::Exact(a->Execute("SELECT KORVA.SQ_NOTA_ENTRADA.CURRVAL FROM DUAL")), "50");
    // created again at the very value this session last drew, with another
    // step: the new step counts
    b->Execute("DROP SEQUENCE KORVA.SQ_NOTA_ENTRADA");
    b->Execute("CREATE SEQUENCE KORVA.SQ_NOTA_ENTRADA START WITH 60 INCREMENT BY 10");
    EXPECT_EQ(next(*a), "60");
    // a value drawn in a transaction rolled back is drawn again, here and there
    a->StartTransaction();
    EXPECT_EQ(next(*a), "70");
    a->Rollback();
    EXPECT_EQ(next(*a), "70");
    a->StartTransaction();
    EXPECT_EQ(next(*a), "80");
    a->Rollback();
    EXPECT_EQ(next(*b), "80");
    EXPECT_EQ(next(*a), "90");
    // dropped, and another sequence made in its row at the value and step
    // this session last saw: this one is gone, the other untouched
    b->Execute("DROP SEQUENCE KORVA.SQ_NOTA_ENTRADA");
    b->Execute("CREATE SEQUENCE KORVA.SQ_OUTRA START WITH 100 INCREMENT BY 10");
    EXPECT_EQ(oratest::ErrorOf(*a, "SELECT SQ_NOTA_ENTRADA.NEXTVAL FROM DUAL"), "ORA-02289: sequence does not exist");
    EXPECT_EQ(oratest::Exact(b->Execute("SELECT KORVA.SQ_OUTRA.NEXTVAL FROM DUAL")), "100");
}

// Two sessions drawing from one sequence at once, outside any transaction:
// a value read on its own, in an insert, many inside one insert; no value is
// drawn twice and none is skipped.
TEST_F(Locks, SessionsDrawingOneSequenceAtOnceNeverShareAValue) {
    constexpr int kTurns = 150;
    auto draw = [&](int sessao) {
        auto db = Open();
        oraemu::Params p{{"S", rtl::Variant(sessao)}};
        for (int i = 0; i < kTurns; ++i) {
            if (i % 50 == 49)
                db->Execute("INSERT INTO KORVA.NOTA (SESSAO, SEQUENCIAL) SELECT :S, KORVA.SQ_NOTA_ENTRADA.NEXTVAL "
                            "FROM KORVA.NOTA_SAIDA_SEQUENCIA",
                            p);
            else if (i % 2)
                db->Execute("INSERT INTO KORVA.NOTA (SESSAO, SEQUENCIAL) VALUES (:S, KORVA.SQ_NOTA_ENTRADA.NEXTVAL)", p);
            else {
                oraemu::Params v{{"S", rtl::Variant(sessao)},
                                 {"V", db->Execute("SELECT KORVA.SQ_NOTA_ENTRADA.NEXTVAL FROM DUAL").Rows.at(0).at(0)}};
                db->Execute("INSERT INTO KORVA.NOTA (SESSAO, SEQUENCIAL) VALUES (:S, :V)", v);
            }
        }
    };
    std::thread a(draw, 1), b(draw, 2);
    a.join();
    b.join();
    auto db = Open();
    EXPECT_EQ(oratest::Q(*db, "SELECT COUNT(*), COUNT(DISTINCT SEQUENCIAL), MIN(SEQUENCIAL), MAX(SEQUENCIAL), "
                              "COUNT(DISTINCT SESSAO) FROM KORVA.NOTA"),
              "300|300|1|300|2");
}

// A session writing by itself while another session of the same thread holds
// the file's write lock (a module's own connection logging while the host's
// save is open): its statement neither waits nor fails, it outlives the
// other's rollback (also to a savepoint), is in its own session, and a
// failing statement leaves the other's transaction as it was. Explicit locks
// and another thread's transaction still make it wait.
TEST_F(Locks, AWriteByItselfBesideThisThreadsOpenTransactionIsNotBlockedAndOutlivesItsRollback) {
    auto host = Open(), own = oraemu::Engine::Open(file_, "KORVA"), other = Open();
    own->SetLockWait(100ms);
    own->Execute("CREATE TABLE KORVA.LOG_INTEGRACAO (ID NUMBER PRIMARY KEY, TEXTO VARCHAR2(40), EMPRESA NUMBER)");
    own->GetSession().Empresa = 7;
    const std::string busy = "ORA-00054: resource busy and acquire with NOWAIT specified or timeout expired";
    auto log = [&](int id, const std::string& texto) {
        oraemu::Params p{{"ID", rtl::Variant(id)}, {"T", rtl::Variant(texto)}};
        own->Execute("INSERT INTO KORVA.LOG_INTEGRACAO VALUES (:ID, :T, KORVA.TESTE_LOCKS.EMPRESA)", p);
    };
    oraemu::RegisterRoutine("KORVA.TESTE_LOCKS.EMPRESA", oraemu::RoutineKind::Function,
                            [](oraemu::Engine& e, oraemu::RoutineArgs&) { return rtl::Variant(e.GetSession().Empresa); });

    host->StartTransaction();
    host->Execute("INSERT INTO KORVA.NOTA (NUMERO) VALUES (1)");
    const auto started = std::chrono::steady_clock::now();
    log(1, "enviado");
    own->Execute("BEGIN UPDATE KORVA.LOG_INTEGRACAO SET TEXTO = 'concluido' WHERE ID = 1; END;");
    EXPECT_LT(std::chrono::steady_clock::now() - started, 100ms);
    EXPECT_FALSE(own->InTransaction());
    EXPECT_EQ(oratest::ErrorOf(*own, "INSERT INTO KORVA.LOG_INTEGRACAO VALUES (1, 'de novo', 0)").substr(0, 9),
              "ORA-00001");
    // its own COMMIT keeps its row for the other's end, its ROLLBACK undoes only its own
    own->Execute("BEGIN INSERT INTO KORVA.LOG_INTEGRACAO VALUES (6, 'no bloco', 0); COMMIT; END;");
    own->Execute("BEGIN INSERT INTO KORVA.LOG_INTEGRACAO VALUES (7, 'desfeito', 0); ROLLBACK; END;");
    EXPECT_TRUE(host->InTransaction());
    EXPECT_EQ(oratest::Q(*host, "SELECT COUNT(*) FROM KORVA.NOTA"), "1");
    // a number the other session drew for it stays drawn after the rollback
    const std::string numero = oratest::Exact(host->Execute("SELECT KORVA.SQ_NOTA_ENTRADA.NEXTVAL FROM DUAL"));
    log(std::stoi(numero) + 10, "numerado");
    host->Execute("SAVEPOINT ANTES");
    log(2, "depois do ponto");
    host->Execute("INSERT INTO KORVA.NOTA (NUMERO) VALUES (2)");
    host->Execute("ROLLBACK TO SAVEPOINT ANTES");
    EXPECT_EQ(oratest::Q(*host, "SELECT NUMERO FROM KORVA.NOTA"), "1");
    EXPECT_EQ(oratest::Q(*host, "SELECT COUNT(*) FROM KORVA.LOG_INTEGRACAO"), "4");
    // the other sessions see it when the transaction ends
    EXPECT_EQ(oratest::Q(*other, "SELECT COUNT(*) FROM KORVA.LOG_INTEGRACAO"), "0");
    host->Rollback();
    EXPECT_EQ(oratest::Q(*other, "SELECT COUNT(*) FROM KORVA.NOTA"), "0");
    EXPECT_EQ(oratest::Q(*other, "SELECT ID, TEXTO, EMPRESA FROM KORVA.LOG_INTEGRACAO ORDER BY ID"),
              "1|concluido|7;2|depois do ponto|7;6|no bloco|0;11|numerado|7");
    EXPECT_EQ(oratest::Exact(host->Execute("SELECT KORVA.SQ_NOTA_ENTRADA.NEXTVAL FROM DUAL")), "2");
    EXPECT_EQ(host->GetSession().Empresa, 1);

    host->StartTransaction();
    log(3, "confirmado");
    host->Commit();
    EXPECT_EQ(oratest::Q(*other, "SELECT COUNT(*) FROM KORVA.LOG_INTEGRACAO"), "5");

    host->Execute("LOCK TABLE KORVA.NOTA IN EXCLUSIVE MODE");
    EXPECT_EQ(oratest::ErrorOf(*own, "INSERT INTO KORVA.LOG_INTEGRACAO VALUES (4, 'travado', 0)"), busy);
    host->Rollback();
    host->StartTransaction();
    host->Execute("INSERT INTO KORVA.NOTA (NUMERO) VALUES (3)");
    std::string outra;
    std::thread t([&] { outra = oratest::ErrorOf(*own, "INSERT INTO KORVA.LOG_INTEGRACAO VALUES (5, 'outra', 0)"); });
    t.join();
    EXPECT_EQ(outra, busy);
    host->Commit();
    EXPECT_EQ(oratest::Q(*other, "SELECT COUNT(*) FROM KORVA.LOG_INTEGRACAO"), "5");
}
