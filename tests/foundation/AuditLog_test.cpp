// Audit log entries of KORVA.LOG_KORVA.
#include <gtest/gtest.h>

#include <string>

#include "db/Database.h"
#include "foundation/U_KORVA.h"
#include "support/ErpFixture.h"
#include "support/OutraEstacao.h"

using namespace U_KORVA;

namespace {

// An entry is written only when the user is not KORVA, LogAuditoriaHabilitado is on and
// ATIVA_LOG_AUDITORIA is 0. SetUp makes all three hold, so a test that expects no entry has to
// break one of them itself.
class AuditLog : public testsupport::ErpTest {
protected:
    void SetUp() override {
        erp.SetUser("OPERADOR");
        LogAuditoriaHabilitado = true;
        // Zero is the value that switches the log on; the cases further down show that null and 1
        // both keep it silent.
        Exec("INSERT INTO KORVA.CONFIG_KORVA (ATIVA_LOG_AUDITORIA) VALUES (0)");
    }
    void TearDown() override {
        // The flag is a global of U_KORVA, not part of the fixture's database, so it would stay on
        // for whichever test runs next.
        LogAuditoriaHabilitado = false;
        ErpTest::TearDown();
    }
    int64_t Entries() { return Scalar("SELECT COUNT(*) FROM KORVA.LOG_KORVA").AsInteger(); }
};

TEST_F(AuditLog, WritesWhoWhenWhereWhatAndTheText) {
    GravaLogAuditoria("Nota 123 alterada", "update", "F_Nota_Faturada");
    auto rows = Rows("SELECT USUARIO, DATA, FORM, ACTION, OBSERVACAO FROM KORVA.LOG_KORVA");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][0].AsString(), "OPERADOR");
    // The date can be compared exactly because the expected moment is the fixture's fixed time,
    // not the machine's clock.
    EXPECT_DOUBLE_EQ(rows[0][1].AsDateTime().Value, testsupport::FixedNow().Value);
    EXPECT_EQ(rows[0][2].AsString(), "F_Nota_Faturada");
    EXPECT_EQ(rows[0][3].AsString(), "update");
    EXPECT_EQ(rows[0][4].AsString(), "Nota 123 alterada");
}

TEST_F(AuditLog, NothingIsWrittenUnlessEveryConditionHolds) {
    struct Caso {
        const char* nome;
        const char* ativa;  // ATIVA_LOG_AUDITORIA
        const char* usuario;
        bool habilitado;
    };
    // Each case breaks one condition and leaves the other two satisfied, so a stray entry points
    // at the condition named in its message.
    const Caso casos[] = {
        {"switch null", "NULL", "OPERADOR", true},
        {"switch 1", "1", "OPERADOR", true},
        {"schema owner", "0", "KORVA", true},
        {"no browse screen yet", "0", "OPERADOR", false},
    };
    // All three conditions are set anew on each pass. The table needs no clearing between cases
    // because none of them may write: the expected count stays 0 throughout.
    for (const Caso& c : casos) {
        Exec(std::string("UPDATE KORVA.CONFIG_KORVA SET ATIVA_LOG_AUDITORIA = ") + c.ativa);
        erp.SetUser(c.usuario);
        LogAuditoriaHabilitado = c.habilitado;
        GravaLogAuditoria("x", "insert", "F_Nota_Entrada_Detalhe");
        EXPECT_EQ(Entries(), 0) << c.nome;
    }
    Exec("DELETE KORVA.CONFIG_KORVA");
    // The last case left the flag off. User and flag are put back so that the deleted
    // configuration row is the only reason left for writing nothing.
    erp.SetUser("OPERADOR");
    LogAuditoriaHabilitado = true;
    GravaLogAuditoria("x", "insert", "F_Nota_Entrada_Detalhe");
    EXPECT_EQ(Entries(), 0) << "no configuration row";
}

// Outside a transaction the entry commits by itself; inside one (a save's)
// it neither commits what is pending nor survives the save's undo.
TEST_F(AuditLog, AnEntryCommitsByItselfOrGoesWithTheOpenTransaction) {
    db::TDatabase& banco = erp.Database();
    testsupport::OutraEstacao outra(erp.Engine());
    // Counting through the other station's own connection shows what is committed; the writing
    // session would also see its own pending rows.
    const auto vistasDeFora = [&] {
        return outra.Conexao().Execute("SELECT COUNT(*) FROM KORVA.LOG_KORVA").Rows.at(0).at(0).AsInteger();
    };
    GravaLogAuditoria("antes do dialogo", "insert", "F_Nota_Faturada");
    EXPECT_FALSE(banco.InTransaction());
    EXPECT_EQ(vistasDeFora(), 1);

    for (const bool confirma : {false, true}) {
        SCOPED_TRACE(confirma ? "commit" : "rollback");
        Exec("DELETE KORVA.LOG_KORVA");
        Exec("DELETE KORVA.CLAUSULA_IN");
        banco.StartTransaction();
        // This row stands for the save's own pending work. On rollback both counts must be 0 and
        // on commit both 1, so the entry shares the fate of the row next to it.
        InsereClausulaIn(7, 42);
        GravaLogAuditoria("x", "delete", "F_Faturamento_Nota_Saida");
        EXPECT_TRUE(banco.InTransaction());
        if (confirma) banco.Commit();
        else banco.Rollback();
        EXPECT_EQ(Entries(), confirma ? 1 : 0);
        EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA.CLAUSULA_IN WHERE CHAVE = 7").AsInteger(), confirma ? 1 : 0);
    }
}

TEST_F(AuditLog, AFailingInsertIsSwallowed) {
    // A log table that refuses long screen names, as the real column width does.
    Exec("DROP TABLE KORVA.LOG_KORVA");
    // FORM is NOT NULL here, so an empty screen name makes the insert fail at the database, after
    // the conditions of SetUp have let the call through.
    Exec("CREATE TABLE KORVA.LOG_KORVA (USUARIO VARCHAR2(30), DATA DATE, FORM VARCHAR2(100) NOT NULL, "
         "ACTION VARCHAR2(30), OBSERVACAO VARCHAR2(4000))");
    EXPECT_NO_THROW(GravaLogAuditoria("x", "update", ""));  // '' is NULL
    EXPECT_EQ(Entries(), 0);
    // Inside a save the failed entry takes nothing of the save with it.
    db::TDatabase& banco = erp.Database();
    banco.StartTransaction();
    InsereClausulaIn(7, 42);
    EXPECT_NO_THROW(GravaLogAuditoria("x", "update", ""));
    // This is an ASSERT because the Commit below makes sense only if the swallowed failure left
    // the transaction open.
    ASSERT_TRUE(banco.InTransaction());
    banco.Commit();
    EXPECT_EQ(Entries(), 0);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA.CLAUSULA_IN WHERE CHAVE = 7").AsInteger(), 1);
}

}  // namespace
