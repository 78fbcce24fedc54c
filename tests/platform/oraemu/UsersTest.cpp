// Database users: created with a password that only a salted hash keeps, a
// login accepted only for the right pair, UID, and a second connection of the
// process reaching the same in-memory database.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "OraTest.h"
#include "oraemu/Engine.h"

namespace {

TEST(Users, LogonAcceptsOnlyTheRightPairAndNeverStoresThePassword) {
    auto db = oraemu::Engine::Open(":memory:", "KORVA");
    db->Execute("CREATE TABLE KORVA.T (X NUMBER)");
    db->Execute("INSERT INTO KORVA.T VALUES (7)");
    db->Execute("CREATE USER supervisor IDENTIFIED BY Segredo1");
    db->Execute("CREATE USER \"Caixa\" IDENTIFIED BY \"com espaco\" DEFAULT TABLESPACE USERS");
    EXPECT_EQ(oratest::ErrorOf(*db, "CREATE USER SUPERVISOR IDENTIFIED BY outra"),
              "ORA-01920: user name 'SUPERVISOR' conflicts with another user or role name");
    EXPECT_EQ(oratest::ErrorOf(*db, "ALTER USER NINGUEM IDENTIFIED BY x"), "ORA-01918: user 'NINGUEM' does not exist");

    const std::string servidor = db->ServerName();
    struct Tentativa {
        const char* Usuario;
        const char* Senha;
        bool Aceita;
    } casos[] = {
        {"SUPERVISOR", "Segredo1", true},  {"supervisor", "Segredo1", true},  // names are upper-cased
        {"SUPERVISOR", "segredo1", false},                                  // passwords keep their case
        {"SUPERVISOR", "", false},         {"NINGUEM", "Segredo1", false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.Usuario) + "/" + c.Senha);
        try {
            auto login = oraemu::Engine::Logon(servidor, c.Usuario, c.Senha);
            EXPECT_TRUE(c.Aceita);
            EXPECT_EQ(oratest::Exact(login->Execute("SELECT X FROM KORVA.T")), "7");  // the same database
            EXPECT_EQ(oratest::Exact(login->Execute("SELECT USER, UID FROM DUAL")), "SUPERVISOR|100");
        } catch (const oraemu::EOracleError& e) {
            EXPECT_FALSE(c.Aceita);
            EXPECT_EQ(e.Message(), "ORA-01017: invalid username/password; logon denied");
        }
    }
    // A quoted password keeps its blanks; user names compare without case.
    EXPECT_EQ(oratest::Exact(oraemu::Engine::Logon(servidor, "caixa", "com espaco")->Execute("SELECT USER FROM DUAL")),
              "CAIXA");
    EXPECT_THROW(oraemu::Engine::Logon(":memory:", "SUPERVISOR", "Segredo1"), oraemu::EOracleError);
    // A login to a file that is not there leaves none behind.
    const std::string ausente = ::testing::TempDir() + "oraemu_sem_banco.db";
    try {
        oraemu::Engine::Logon(ausente, "SUPERVISOR", "Segredo1");
        ADD_FAILURE();
    } catch (const oraemu::EOracleError& e) {
        EXPECT_EQ(e.Code(), 12154);
    }
    EXPECT_FALSE(std::filesystem::exists(ausente));

    // Only a salted hash is kept; two users with one password get different hashes.
    db->Execute("CREATE USER OUTRO IDENTIFIED BY Segredo1");
    EXPECT_EQ(oratest::Exact(db->Execute("SELECT COUNT(*) FROM \"ORAEMU$USERS\" WHERE HASH LIKE '%Segredo1%' "
                                         "OR SALT LIKE '%Segredo1%'")),
              "0");
    EXPECT_EQ(oratest::Exact(db->Execute("SELECT COUNT(DISTINCT HASH) FROM \"ORAEMU$USERS\" WHERE NAME IN "
                                         "('SUPERVISOR', 'OUTRO')")),
              "2");

    db->Execute("ALTER USER SUPERVISOR IDENTIFIED BY nova");
    EXPECT_THROW(oraemu::Engine::Logon(servidor, "SUPERVISOR", "Segredo1"), oraemu::EOracleError);
    EXPECT_NO_THROW(oraemu::Engine::Logon(servidor, "SUPERVISOR", "nova").reset());
    db->Execute("DROP USER SUPERVISOR CASCADE");
    EXPECT_THROW(oraemu::Engine::Logon(servidor, "SUPERVISOR", "nova"), oraemu::EOracleError);
}

TEST(Users, AFileDatabaseKeepsItsUsersForLaterLogins) {
    const std::string arquivo = ::testing::TempDir() + "oraemu_usuarios_" + std::to_string(::getpid()) + ".db";
    {
        auto db = oraemu::Engine::Open(arquivo, "KORVA");
        db->Execute("CREATE USER SUPERVISOR IDENTIFIED BY supervisor");
    }
    EXPECT_EQ(oratest::Exact(oraemu::Engine::Logon(arquivo, "SUPERVISOR", "supervisor")->Execute("SELECT USER FROM DUAL")),
              "SUPERVISOR");
    EXPECT_THROW(oraemu::Engine::Logon(arquivo, "SUPERVISOR", "outra"), oraemu::EOracleError);
    for (const char* sufixo : {"", "-wal", "-shm"}) std::filesystem::remove(arquivo + sufixo);
}

// The dictionary lists the users CREATE USER made, and the session's context
// answers what a client-identity line reads.
TEST(Users, AllUsersAndTheSessionContext) {
    const std::string arquivo = ::testing::TempDir() + "oraemu_contexto_" + std::to_string(::getpid()) + ".db";
    {
        auto db = oraemu::Engine::Open(arquivo, "ana");
        db->Execute("CREATE USER ANA IDENTIFIED BY a");
        db->Execute("CREATE USER BRUNO IDENTIFIED BY b");
        db->Execute("CREATE TABLE KORVA.INSTRUCAO (USUARIO_CRIACAO VARCHAR2(30))");
        db->Execute("INSERT INTO KORVA.INSTRUCAO VALUES ('BRUNO')");
        db->Execute("INSERT INTO KORVA.INSTRUCAO VALUES ('SEM_USUARIO')");
        const oratest::Case casos[] = {
            {"SELECT USERNAME, USER_ID FROM ALL_USERS ORDER BY USERNAME", "ANA|100;BRUNO|101"},
            {"SELECT I.USUARIO_CRIACAO, U.USER_ID FROM KORVA.INSTRUCAO I, SYS.ALL_USERS U "
             "WHERE U.USERNAME (+) = I.USUARIO_CRIACAO ORDER BY 1", "BRUNO|101;SEM_USUARIO|NULL"},
            {"SELECT SYS_CONTEXT('USERENV', 'SESSION_USER'), SYS_CONTEXT('USERENV', 'SESSION_USER', 2) FROM DUAL",
             "ANA|AN"},
            {"SELECT SYS_CONTEXT('MINHA_APLICACAO', 'QUALQUER') FROM DUAL", "NULL"},
            {"SELECT SYS_CONTEXT('USERENV', 'NAO_EXISTE') FROM DUAL", "ORA-02003: invalid USERENV parameter"},
            {"SELECT SYS_CONTEXT('USERENV') FROM DUAL", "ORA-00938"},
        };
        oratest::Check(*db, casos);
        EXPECT_EQ(oratest::Q(*db, "SELECT sys_context('userenv', 'db_name') FROM DUAL"),
                  "oraemu_contexto_" + std::to_string(::getpid()));
        char host[256] = {};
        gethostname(host, sizeof host - 1);
        EXPECT_EQ(oratest::Q(*db, "SELECT 'SR:' || SYS_CONTEXT('USERENV', 'SERVER_HOST') || ' CL:' || "
                                  "SYS_CONTEXT('USERENV', 'HOST') FROM DUAL"),
                  std::string("SR:") + host + " CL:" + host);
        EXPECT_NE(oratest::Q(*db, "SELECT NVL(SYS_CONTEXT('USERENV', 'OS_USER'), '-') FROM DUAL"), "-");
    }
    for (const char* sufixo : {"", "-wal", "-shm"}) std::filesystem::remove(arquivo + sufixo);
    auto memoria = oraemu::Engine::Open(":memory:", "KORVA");
    EXPECT_EQ(oratest::Q(*memoria, "SELECT SYS_CONTEXT('USERENV', 'DB_NAME') FROM DUAL"), "MEMORY");
}

TEST(Users, TwoInMemoryDatabasesStayApart) {
    auto a = oraemu::Engine::Open(":memory:", "KORVA");
    auto b = oraemu::Engine::Open(":memory:", "KORVA");
    EXPECT_NE(a->ServerName(), b->ServerName());
    a->Execute("CREATE TABLE KORVA.SO_A (X NUMBER)");
    EXPECT_EQ(oratest::ErrorOf(*b, "SELECT * FROM KORVA.SO_A").substr(0, 9), "ORA-00942");
}

// Each user's work table of one name: DDL on the unqualified name reaches only
// the session user's own table, and fails as a missing table without one,
// while reads of a name only one schema owns still find it.
TEST(Users, DdlOnAnUnqualifiedNameReachesOnlyTheUsersOwnTable) {
    const std::string arquivo = ::testing::TempDir() + "oraemu_ddl_proprio_" + std::to_string(::getpid()) + ".db";
    {
        auto ana = oraemu::Engine::Open(arquivo, "ANA");
        auto beto = oraemu::Engine::Open(arquivo, "BETO");
        auto carla = oraemu::Engine::Open(arquivo, "CARLA");
        ana->Execute("CREATE TABLE KORVA.EMPRESA (CODIGO NUMBER)");
        ana->Execute("INSERT INTO KORVA.EMPRESA VALUES (7)");
        ana->Execute("CREATE TABLE work_recebimento (SEQUENCIAL NUMBER)");
        ana->Execute("INSERT INTO work_recebimento VALUES (1)");
        ana->Execute("CREATE VIEW v_recebimento AS SELECT SEQUENCIAL FROM work_recebimento");
        ana->Execute("COMMIT");
        const oratest::Case semTabelaPropria[] = {
            {"TRUNCATE TABLE work_recebimento", "ORA-00942"},
            {"ALTER TABLE work_recebimento ADD (OBSERVACAO VARCHAR2(10))", "ORA-00942"},
            {"ALTER TABLE work_recebimento MODIFY (SEQUENCIAL NUMBER(3))", "ORA-00942"},
            {"DROP VIEW v_recebimento", "ORA-00942"},
            {"DROP table work_recebimento", "ORA-00942"},
            // the ERP's tables are still read and written without a schema
            {"SELECT CODIGO FROM EMPRESA", "7"},
            {"SELECT COUNT(*) FROM work_recebimento", "1"},
        };
        oratest::Check(*carla, semTabelaPropria);
        oratest::Check(*beto, semTabelaPropria);
        EXPECT_EQ(oratest::Q(*ana, "SELECT * FROM work_recebimento"), "1");
        EXPECT_EQ(oratest::Q(*ana, "SELECT * FROM v_recebimento"), "1");

        beto->Execute("CREATE TABLE work_recebimento (SEQUENCIAL NUMBER)");
        beto->Execute("INSERT INTO work_recebimento VALUES (2)");
        beto->Execute("COMMIT");
        EXPECT_EQ(oratest::Q(*ana, "SELECT * FROM work_recebimento"), "1");
        EXPECT_EQ(oratest::Q(*beto, "SELECT * FROM work_recebimento"), "2");
        // a new session of the same user shares that user's table
        auto anaDeNovo = oraemu::Engine::Open(arquivo, "ANA");
        EXPECT_EQ(oratest::Q(*anaDeNovo, "SELECT * FROM work_recebimento"), "1");
        anaDeNovo->Execute("DROP VIEW v_recebimento");
        anaDeNovo->Execute("DROP table work_recebimento");
        EXPECT_EQ(oratest::Q(*beto, "SELECT * FROM work_recebimento"), "2");
        EXPECT_EQ(oratest::ErrorOf(*ana, "DELETE FROM ANA.work_recebimento").substr(0, 9), "ORA-00942");
        beto->Execute("TRUNCATE TABLE work_recebimento");
        EXPECT_EQ(oratest::Q(*beto, "SELECT COUNT(*) FROM work_recebimento"), "0");
        // a schema named in the statement is reached as before
        ana->Execute("DROP TABLE BETO.work_recebimento");
        EXPECT_EQ(oratest::ErrorOf(*beto, "SELECT * FROM work_recebimento").substr(0, 9), "ORA-00942");
    }
    for (const char* sufixo : {"", "-wal", "-shm"}) std::filesystem::remove(arquivo + sufixo);
}

}  // namespace
