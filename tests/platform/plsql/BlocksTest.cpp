// The module's anonymous blocks, run unchanged against a small schema, and a
// table of interpreter cases.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "oraemu/Engine.h"
#include "oraemu/Plsql.h"
#include "rtl/Variant.h"

using oraemu::EOracleError;
using oraemu::Engine;
using oraemu::Params;
using oraemu::RoutineArgs;
using oraemu::RoutineKind;
using rtl::Variant;

namespace {

// Log shared by the fakes and the tests. The fakes are registered for the whole process and hold
// no fixture pointer, so they reach the log through this static. SetUp empties it for each test,
// and a test that checks a second run must clear it itself.
std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}

// Renders arguments for the log, joined by commas: positional ones as the bare value, named ones
// as NAME=value. The call (REG.SEQUENCIAL_ROMANEIO, :data) with 10 and 05/03/2024 gives
// "10,05/03/2024". The comma depends on the text so far, so a first argument that renders as empty
// text gets no comma after it.
std::string ArgText(const RoutineArgs& a) {
    std::string s;
    for (const auto& x : a) s += (s.empty() ? "" : ",") + (x.Name.empty() ? "" : x.Name + "=") + rtl::VarToStr(x.Value);
    return s;
}

// Binds the routine names that the blocks call to small lambdas. Registration goes through a free
// function and not through an Engine, so the fakes outlast each test's database. Expected call
// strings in the tests contain these full names, so a rename here has to be repeated there.
void RegisterFakes() {
    // The inner lambda keeps only the pointer to the name after this function returns, so callers
    // must pass a string with static lifetime, such as the literals below.
    auto logged = [](const char* name) {
        oraemu::RegisterRoutine(name, RoutineKind::Procedure, [name](Engine&, RoutineArgs& a) {
            Calls().push_back(std::string(name) + "(" + ArgText(a) + ")");
            return Variant();
        });
    };
    logged("KORVA_VEN.PKG_NOTA_SAIDA.FATURAMENTO");
    logged("KORVA_VEN.PKG_PEDIDO.GERA_PEDIDO_DISTRIBUICAO_REDE");
    logged("KORVA_VEN.PKG_PEDIDO.GERA_PEDIDO_DISTRIBUICAO_FILHO");
    // Besides logging, the two mode switches set the session flag. Tests can then check both the
    // order of the calls and the state that the block leaves behind.
    oraemu::RegisterRoutine("KORVA.PKG_RPL.ENABLE_REPLICATION_MODE", RoutineKind::Procedure,
                            [](Engine& e, RoutineArgs&) {
                                Calls().push_back("ENABLE");
                                e.GetSession().ReplicationMode = true;
                                return Variant();
                            });
    oraemu::RegisterRoutine("KORVA.PKG_RPL.DISABLE_REPLICATION_MODE", RoutineKind::Procedure,
                            [](Engine& e, RoutineArgs&) {
                                Calls().push_back("DISABLE");
                                e.GetSession().ReplicationMode = false;
                                return Variant();
                            });
    // Refuses order 2 with a reason; other orders pass (NULL).
    oraemu::RegisterRoutine("KORVA_VEN.PKG_PEDIDO.VALIDAR_PEDIDO", RoutineKind::Function,
                            [](Engine&, RoutineArgs& a) {
                                // The returned text becomes the error message: kCloseOrderBlock
                                // raises whatever non-NULL value it gets here. This fake writes
                                // nothing to the log, so validation does not show up in Calls().
                                if (a.at(0).Value.AsInteger() == 2) return Variant("Pedido sem itens");
                                return rtl::Null;
                            });
    // P_OUT := P_IN * 2; returns nothing.
    oraemu::RegisterRoutine("KORVA.PKG_TESTE.DOBRO", RoutineKind::Procedure, [](Engine&, RoutineArgs& a) {
        // An argument is matched by name when it has one, otherwise by position, found by
        // comparing its address with the first or second element. DOBRO(21, R) works by position
        // and DOBRO(P_OUT => Q, P_IN => R) by name in reverse order. Both pointers must be found
        // before the assignment below, so calls need both arguments.
        const oraemu::RoutineArg* in = nullptr;
        oraemu::RoutineArg* out = nullptr;
        for (auto& x : a) {
            if (x.Name == "P_IN" || (x.Name.empty() && &x == &a[0])) in = &x;
            if (x.Name == "P_OUT" || (x.Name.empty() && &x == &a[1])) out = &x;
        }
        // Writing into the argument's Value is how the result travels back to the caller's
        // variable or bind. With 21 as input, R becomes 42; passing R on makes Q 84.
        out->Value = Variant(static_cast<long long>(in->Value.AsInteger() * 2));
        return Variant();
    });
    oraemu::RegisterRoutine("KORVA.PKG_TESTE.SOMA", RoutineKind::Function, [](Engine&, RoutineArgs& a) {
        return Variant(a.at(0).Value.AsFloat() + a.at(1).Value.AsFloat());
    });
    // A stand-in that runs a block of its own on the same session.
    oraemu::RegisterRoutine("KORVA.PKG_TESTE.BLOCO", RoutineKind::Procedure, [](Engine& e, RoutineArgs& a) {
        // The inner block gets its own bind list, so its :P is independent of the outer block's
        // binds. When the key already exists, the exception from Execute passes through this
        // lambda into the calling block, which can handle it as DUP_VAL_ON_INDEX.
        Params p{{"P", a.at(0).Value}};
        e.Execute("BEGIN INSERT INTO KORVA_VEN.PEDIDO VALUES (:P, 0, 0, NULL); END;", p);
        return Variant();
    });
    // The code is given without its minus sign, as Code() reports it. A block that catches this
    // error reads SQLERRM as "ORA-20005: falhou".
    oraemu::RegisterRoutine("KORVA.PKG_TESTE.FALHA", RoutineKind::Procedure, [](Engine&, RoutineArgs&) -> Variant {
        throw EOracleError(20005, "falhou");
    });
}

// Fixture that gives each test a new engine with the same schema and rows. The fakes are
// registered per suite, the data per test, so tests may change rows freely but must count on
// exactly the rows that SetUp inserts.
class Blocks : public ::testing::Test {
protected:
    // Runs once per test suite. Interpreter inherits it, so the same names are registered again
    // when that suite starts.
    static void SetUpTestSuite() { RegisterFakes(); }

    void SetUp() override {
        // The log is static and would otherwise still hold the calls of the previous test.
        Calls().clear();
        // The user name is passed in lower case, while the tests expect USER to yield 'JOAO'.
        db = Engine::Open(":memory:", "joao");
        // Several constraints here are test inputs. NOT NULL on JUSTIFICATIVA_CORTE and on
        // LOG_KORVA.FORM makes the failure cases fail, the primary keys produce the duplicate key
        // errors, and the sequence starting at 100 makes ids created by the MERGE easy to tell
        // from those inserted by hand.
        for (const char* ddl : {
                 "CREATE TABLE KORVA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO NUMBER PRIMARY KEY, "
                 "SEQUENCIAL_ROMANEIO_MESTRE NUMBER)",
                 "CREATE TABLE KORVA_VEN.PEDIDO (SEQUENCIAL_PEDIDO NUMBER PRIMARY KEY, FECHADO NUMBER, "
                 "REVALIDAR_PEDIDO NUMBER, SITUACAO_PRODUCAO VARCHAR2(2))",
                 "CREATE TABLE KORVA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO NUMBER PRIMARY KEY, "
                 "SEQUENCIAL_PEDIDO NUMBER, QUANTIDADE NUMBER, QUANTIDADE_RESGATADA NUMBER, DATA_CORTE DATE, "
                 "USUARIO_CORTE VARCHAR2(30), QUANTIDADE_CORTE NUMBER, JUSTIFICATIVA_CORTE VARCHAR2(200) NOT NULL, "
                 "EXPEDIDO NUMBER)",
                 "CREATE TABLE KORVA.LOG_KORVA (USUARIO VARCHAR2(30), DATA DATE, FORM VARCHAR2(100) NOT NULL, "
                 "ACTION VARCHAR2(30), OBSERVACAO VARCHAR2(2000))",
                 "CREATE TABLE KORVA.PREFERENCIA_USUARIO (ID_PREFERENCIA_USUARIO NUMBER PRIMARY KEY, "
                 "USERNAME VARCHAR2(30), FORM VARCHAR2(100), PREFERENCIA VARCHAR2(200))",
                 "CREATE SEQUENCE KORVA.SQ_PREFERENCIA_USUARIO START WITH 1 INCREMENT BY 1",
                 "CREATE TABLE KORVA_VEN.PEDIDO_DISTRIBUICAO_REDE (ID_PEDIDO_DISTRIBUICAO_REDE NUMBER PRIMARY KEY, "
                 "SEQUENCIAL_ITEM_PEDIDO NUMBER, CODIGO_CLIENTE_1 NUMBER)",
                 "CREATE SEQUENCE KORVA_VEN.SQ_PEDIDO_DISTRIBUICAO_REDE START WITH 100 INCREMENT BY 1",
             })
            db->Execute(ddl);
        // Loading list 10 is the master of 11 and 12, and 20 stands alone. Orders 1 and 2 are both
        // open, with items 501 and 502 belonging to order 1. Expected values are derived from
        // these rows, such as 11 + 12 = 23 or a count of 4 loading lists, so an added row changes
        // results in several tests.
        for (const char* dml : {
                 "INSERT INTO KORVA_VEN.ROMANEIO VALUES (10, NULL)",
                 "INSERT INTO KORVA_VEN.ROMANEIO VALUES (11, 10)",
                 "INSERT INTO KORVA_VEN.ROMANEIO VALUES (12, 10)",
                 "INSERT INTO KORVA_VEN.ROMANEIO VALUES (20, NULL)",
                 "INSERT INTO KORVA_VEN.PEDIDO VALUES (1, 0, 1, NULL)",
                 "INSERT INTO KORVA_VEN.PEDIDO VALUES (2, 0, 1, NULL)",
                 "INSERT INTO KORVA_VEN.ITEM_PEDIDO VALUES (501, 1, 10, 3, NULL, NULL, 0, 'x', 0)",
                 "INSERT INTO KORVA_VEN.ITEM_PEDIDO VALUES (502, 1, 5, 0, NULL, NULL, 0, 'x', 0)",
             })
            db->Execute(dml);
    }

    // One value of the first row of a query.
    Variant One(const std::string& sql) {
        auto r = db->Execute(sql);
        // A wrong row count is recorded as a failure that quotes the SQL, but the test goes on.
        // That is why the next line has to cope with an empty result.
        EXPECT_EQ(r.Rows.size(), 1u) << sql;
        return r.Rows.empty() ? Variant() : r.Rows[0][0];
    }
    // The argument is pasted after FROM, so it may carry a WHERE clause as well as a table name.
    int64_t Count(const std::string& from) { return One("SELECT COUNT(*) FROM " + from).AsInteger(); }

    // Runs a block through the engine, as the data access layer does.
    void Run(const std::string& block, Params& p) { db->Execute(block, p); }
    // For blocks without binds. The other overload takes a non-const reference, because a block
    // can write to its binds, so a named empty list is needed here.
    void Run(const std::string& block) {
        Params p;
        Run(block, p);
    }

    // The Oracle error a block fails with; a block that succeeds fails the test.
    EOracleError ErrorOf(const std::string& block, Params& p) {
        // Only EOracleError is caught. Any other exception leaves this helper and fails the test
        // by itself.
        try {
            Run(block, p);
        } catch (const EOracleError& e) {
            // Returned by value, so the error can still be examined after the handler has ended.
            return e;
        }
        // ADD_FAILURE does not stop the test, so a value must still be returned. Code 0 matches
        // none of the codes the tests expect.
        ADD_FAILURE() << "the block must fail: " << block;
        return EOracleError(0, "");
    }
    EOracleError ErrorOf(const std::string& block) {
        Params p;
        return ErrorOf(block, p);
    }

    // Belongs to the fixture object. GoogleTest builds a new fixture for each test, so the engine
    // is destroyed when its test ends.
    std::unique_ptr<Engine> db;
};

// ---- the module's blocks ---------------------------------------------------------

TEST_F(Blocks, BillingRunLoopsOverTheLoadingListAndItsChildren) {
    // The name :seq_romaneio occurs twice but is supplied once, since binds are matched by name.
    // For 10 the query selects the list itself through the first condition and its children 11 and
    // 12 through the second.
    const std::string block =
        "BEGIN "
        "  FOR REG IN ( SELECT R.SEQUENCIAL_ROMANEIO "
        "FROM KORVA_VEN.ROMANEIO R "
        "WHERE R.SEQUENCIAL_ROMANEIO = :seq_romaneio "
        "OR R.SEQUENCIAL_ROMANEIO_MESTRE = :seq_romaneio ) LOOP "
        "KORVA_VEN.PKG_NOTA_SAIDA.FATURAMENTO(REG.SEQUENCIAL_ROMANEIO, :data); "
        "  END LOOP;"
        "END;";
    Params p{{"seq_romaneio", Variant(10)}, {"data", Variant("05/03/2024")}};
    Run(block, p);
    std::vector<std::string> calls = Calls();
    // The query has no ORDER BY, so the order of the calls is not fixed. Sorting both makes the
    // comparison stable and still detects a missing or repeated call.
    std::sort(calls.begin(), calls.end());
    EXPECT_EQ(calls, (std::vector<std::string>{"KORVA_VEN.PKG_NOTA_SAIDA.FATURAMENTO(10,05/03/2024)",
                                               "KORVA_VEN.PKG_NOTA_SAIDA.FATURAMENTO(11,05/03/2024)",
                                               "KORVA_VEN.PKG_NOTA_SAIDA.FATURAMENTO(12,05/03/2024)"}));

    // The second run must start from an empty log, or the three earlier calls would hide whether
    // the loop body ran.
    Calls().clear();
    p[0].Value = Variant(99);  // no such loading list: the loop body never runs
    Run(block, p);
    EXPECT_TRUE(Calls().empty());

    // List 20 is billed directly, without a loop and with one argument. The block also has a
    // comment between BEGIN and the call, which must not disturb parsing.
    Params one{{"seq_romaneio", Variant(20)}};
    Run("BEGIN /*PRG# 4405*/ \n KORVA_VEN.PKG_NOTA_SAIDA.FATURAMENTO(:seq_romaneio); \nEND;", one);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"KORVA_VEN.PKG_NOTA_SAIDA.FATURAMENTO(20)"}));
}

const char* const kCutBlock =
    "BEGIN /*PRG #8960*/\n"
    "  UPDATE KORVA_VEN.ITEM_PEDIDO SET QUANTIDADE = :QUANTIDADE\n"
    "   WHERE SEQUENCIAL_ITEM_PEDIDO = :SEQUENCIAL_ITEM_PEDIDO;\n"
    "  BEGIN\n"
    "    KORVA.PKG_RPL.ENABLE_REPLICATION_MODE;\n"
    "    UPDATE KORVA_VEN.ITEM_PEDIDO\n"
    "       SET QUANTIDADE_RESGATADA = 0, DATA_CORTE = SYSDATE, USUARIO_CORTE = USER,\n"
    "           QUANTIDADE_CORTE = :QUANTIDADE_CORTE, JUSTIFICATIVA_CORTE = :JUSTIFICATIVA,\n"
    "           EXPEDIDO = DECODE(:QUANTIDADE, 0, 1, 0)\n"
    "     WHERE SEQUENCIAL_ITEM_PEDIDO = :SEQUENCIAL_ITEM_PEDIDO;\n"
    "    KORVA.PKG_RPL.DISABLE_REPLICATION_MODE;\n"
    "  EXCEPTION\n"
    "    WHEN OTHERS THEN\n"
    "      KORVA.PKG_RPL.DISABLE_REPLICATION_MODE;\n"
    "      RAISE;\n"
    "  END;\n"
    "  COMMIT;\n"
    "END;";

TEST_F(Blocks, ItemCutUpdatesInReplicationModeAndCommits) {
    // Quantity 0 stands for a full cut of item 501, so DECODE must set EXPEDIDO to 1.
    Params p{{"QUANTIDADE", Variant(0)},
             {"SEQUENCIAL_ITEM_PEDIDO", Variant(501)},
             {"QUANTIDADE_CORTE", Variant(10)},
             {"JUSTIFICATIVA", Variant("sem estoque")}};
    // With a transaction opened by the caller, the Rollback below would revert both updates if the
    // COMMIT inside the block had no effect.
    db->StartTransaction();
    Run(kCutBlock, p);
    db->Rollback();  // the block committed its work: nothing is left to undo
    auto r = db->Execute(
        "SELECT QUANTIDADE, QUANTIDADE_RESGATADA, USUARIO_CORTE, QUANTIDADE_CORTE, JUSTIFICATIVA_CORTE, EXPEDIDO, "
        "DATA_CORTE FROM KORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = 501");
    ASSERT_EQ(r.Rows.size(), 1u);
    EXPECT_EQ(r.Rows[0][0].AsInteger(), 0);
    EXPECT_EQ(r.Rows[0][1].AsInteger(), 0);
    EXPECT_EQ(rtl::VarToStr(r.Rows[0][2]), "JOAO");
    EXPECT_EQ(r.Rows[0][3].AsInteger(), 10);
    EXPECT_EQ(rtl::VarToStr(r.Rows[0][4]), "sem estoque");
    EXPECT_EQ(r.Rows[0][5].AsInteger(), 1);
    // SYSDATE differs from run to run, so the test only checks that a date was stored.
    EXPECT_FALSE(r.Rows[0][6].IsNull());
    // A single DISABLE shows that the normal path switched the mode off and the handler did not
    // run.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"ENABLE", "DISABLE"}));
    EXPECT_FALSE(db->GetSession().ReplicationMode);
}

TEST_F(Blocks, ItemCutFailureSwitchesReplicationOffReRaisesAndUndoesTheBlock) {
    // An empty justification is NULL: the inner update fails on NOT NULL.
    Params p{{"QUANTIDADE", Variant(7)},
             {"SEQUENCIAL_ITEM_PEDIDO", Variant(501)},
             {"QUANTIDADE_CORTE", Variant(3)},
             {"JUSTIFICATIVA", Variant("")}};
    // The block has to undo its own work in both situations: when it runs by itself, and when it
    // is only a part of a transaction that must go on.
    for (bool callerTxn : {false, true}) {
        SCOPED_TRACE(callerTxn ? "inside the caller's transaction" : "outside a transaction");
        Calls().clear();
        if (callerTxn) {
            db->StartTransaction();
            // Order 3 marks the caller's own pending work, so that undoing only the block can be
            // told from rolling back the whole transaction.
            db->Execute("INSERT INTO KORVA_VEN.PEDIDO VALUES (3, 0, 0, NULL)");
        }
        auto e = ErrorOf(kCutBlock, p);
        // ORA-01400 reports a NULL on insert and ORA-01407 a NULL on update. Either is accepted as
        // the sign of a violated NOT NULL column.
        EXPECT_TRUE(e.Code() == 1400 || e.Code() == 1407) << e.Message();
        EXPECT_NE(e.Message().find("\nORA-06512: at line 15"), std::string::npos) << e.Message();
        // DISABLE can only come from the handler here, because the failed update skips the call
        // that follows it.
        EXPECT_EQ(Calls(), (std::vector<std::string>{"ENABLE", "DISABLE"}));
        EXPECT_FALSE(db->GetSession().ReplicationMode);
        // The first update of the block is undone with it.
        EXPECT_EQ(One("SELECT QUANTIDADE FROM KORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = 501").AsInteger(), 10);
        if (callerTxn) {
            // ... but what the caller did before the block is still pending.
            EXPECT_TRUE(db->InTransaction());
            EXPECT_EQ(Count("KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 3"), 1);
            // Ends the transaction opened in this pass and drops order 3.
            db->Rollback();
        }
    }
}

const char* const kCloseOrderBlock =
    "DECLARE\n"
    "  V_ERRO VARCHAR2(250);\n"
    "BEGIN\n"
    "  V_ERRO ::= KORVA_VEN.PKG_PEDIDO.VALIDAR_PEDIDO(:SEQUENCIAL_PEDIDO);\n"
    "  IF V_ERRO IS NOT NULL THEN\n"
    "    RAISE_APPLICATION_ERROR(-20001, V_ERRO);\n"
    "  END IF;\n"
    "  UPDATE KORVA_VEN.PEDIDO SET FECHADO = 1, REVALIDAR_PEDIDO = 0, SITUACAO_PRODUCAO = :SITUACAO_PRODUCAO "
    "WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO; \n"
    "  KORVA_VEN.PKG_PEDIDO.GERA_PEDIDO_DISTRIBUICAO_REDE(:SEQUENCIAL_PEDIDO);\n"
    "  KORVA_VEN.PKG_PEDIDO.GERA_PEDIDO_DISTRIBUICAO_FILHO(:SEQUENCIAL_PEDIDO);\n"
    "  COMMIT;\n"
    "END;";

// Order 1 gets NULL from the validating fake, so the IF is skipped and the rest of the block runs.
TEST_F(Blocks, OrderValidationClosesAValidOrder) {
    Params p{{"SEQUENCIAL_PEDIDO", Variant(1)}, {"SITUACAO_PRODUCAO", Variant("ES")}};
    Run(kCloseOrderBlock, p);
    auto r = db->Execute("SELECT FECHADO, REVALIDAR_PEDIDO, SITUACAO_PRODUCAO FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 1");
    EXPECT_EQ(r.Rows.at(0)[0].AsInteger(), 1);
    EXPECT_EQ(r.Rows.at(0)[1].AsInteger(), 0);
    EXPECT_EQ(rtl::VarToStr(r.Rows.at(0)[2]), "ES");
    // The comparison is not sorted, because the order of these two statements in the block is part
    // of what is tested.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"KORVA_VEN.PKG_PEDIDO.GERA_PEDIDO_DISTRIBUICAO_REDE(1)",
                                                 "KORVA_VEN.PKG_PEDIDO.GERA_PEDIDO_DISTRIBUICAO_FILHO(1)"}));
}

TEST_F(Blocks, OrderValidationRaisesTheRoutinesReason) {
    Params p{{"SEQUENCIAL_PEDIDO", Variant(2)}, {"SITUACAO_PRODUCAO", Variant("ES")}};
    auto e = ErrorOf(kCloseOrderBlock, p);
    // The block raises -20001, while Code() holds the number without its sign.
    EXPECT_EQ(e.Code(), 20001);
    // The whole message is compared: the routine's text after the ORA prefix, then one position
    // line that points at the RAISE_APPLICATION_ERROR call.
    EXPECT_EQ(e.Message(), "ORA-20001: Pedido sem itens\nORA-06512: at line 6");
    EXPECT_EQ(One("SELECT FECHADO FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 2").AsInteger(), 0);
    EXPECT_TRUE(Calls().empty());
}

// COMMIT stands inside the inner block, so it also commits whatever the caller had pending. The
// handler covers both INSERT and COMMIT and discards any error, which means the caller gets no
// sign that an entry was lost.
const char* const kAuditBlock =
    "begin\n"
    " begin\n"
    "  insert into KORVA.LOG_KORVA (USUARIO, DATA, FORM, ACTION, OBSERVACAO)\n"
    "    values (USER, sysdate, :form, :action, :log ); \n"
    "  commit;\n"
    " EXCEPTION WHEN others THEN\n"
    "   null;\n"
    " end;\n"
    "end;";

TEST_F(Blocks, AuditLogCommitsPendingWorkAndSwallowsItsErrors) {
    db->StartTransaction();
    db->Execute("INSERT INTO KORVA_VEN.PEDIDO VALUES (3, 0, 0, NULL)");
    Params p{{"form", Variant("F_Nota_Faturada")}, {"action", Variant("insert")}, {"log", Variant("nota 1")}};
    Run(kAuditBlock, p);
    // Rolls back if a transaction is still open after the block. Order 3 and the log entry must
    // survive this, which proves that they were committed and are not merely visible to this
    // session.
    if (db->InTransaction()) db->Rollback();
    EXPECT_EQ(Count("KORVA.LOG_KORVA WHERE USUARIO = 'JOAO' AND FORM = 'F_Nota_Faturada' AND OBSERVACAO = 'nota 1'"), 1);
    EXPECT_EQ(Count("KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 3"), 1);  // committed with the entry

    // The empty form name counts as NULL and breaks the NOT NULL rule. The handler swallows that
    // error, so Run returns normally and the log still has one row.
    Params bad{{"form", Variant("")}, {"action", Variant("insert")}, {"log", Variant("x")}};
    EXPECT_NO_THROW(Run(kAuditBlock, bad));
    EXPECT_EQ(Count("KORVA.LOG_KORVA"), 1);
}

TEST_F(Blocks, UserPreferenceUpdatesOrInsertsBySqlNotFound) {
    // SQL%NOTFOUND refers to the UPDATE just before it and is true when no row was changed. The
    // first run finds nothing and inserts; the second updates the existing row and skips the
    // INSERT.
    const std::string block =
        "BEGIN \n  UPDATE KORVA.PREFERENCIA_USUARIO \n     SET PREFERENCIA = :PREFERENCIA \n"
        "   WHERE USERNAME = USER \n     AND FORM = :FORM; \n IF SQL%NOTFOUND THEN \n"
        "   INSERT INTO KORVA.PREFERENCIA_USUARIO ( \n     ID_PREFERENCIA_USUARIO, \n     USERNAME, \n"
        "     FORM, \n     PREFERENCIA) \n   VALUES ( \n     KORVA.SQ_PREFERENCIA_USUARIO.NEXTVAL, \n"
        "     USER, \n     :FORM, \n     :PREFERENCIA \n   ); \n END IF; \nEND; ";
    Params p{{"PREFERENCIA", Variant("1;0;1")}, {"FORM", Variant("F_X")}};
    Run(block, p);
    // Position 0 is PREFERENCIA. The form stays the same, so the second run must hit the row
    // created by the first one.
    p[0].Value = Variant("0;0;0");
    Run(block, p);
    EXPECT_EQ(Count("KORVA.PREFERENCIA_USUARIO"), 1);
    EXPECT_EQ(rtl::VarToStr(One("SELECT PREFERENCIA FROM KORVA.PREFERENCIA_USUARIO WHERE USERNAME = 'JOAO'")), "0;0;0");
}

TEST_F(Blocks, MergeInsertsMissingRowsAndLeavesMatchedOnes) {
    // Row 1 refers to item 501, which the MERGE source will contain. Row 2 refers to item 999,
    // which it will not.
    db->Execute("INSERT INTO KORVA_VEN.PEDIDO_DISTRIBUICAO_REDE VALUES (1, 501, 77)");
    db->Execute("INSERT INTO KORVA_VEN.PEDIDO_DISTRIBUICAO_REDE VALUES (2, 999, 88)");
    // For order 1 the source holds items 501 and 502. Item 501 matches and its column is set to
    // itself, and 502 is inserted with an id from the sequence. SQL%ROWCOUNT must be read before
    // COMMIT, as it describes the last SQL statement.
    const std::string block =
        "BEGIN\n"
        " MERGE INTO KORVA_VEN.PEDIDO_DISTRIBUICAO_REDE PDR\n"
        " USING (SELECT IT.SEQUENCIAL_ITEM_PEDIDO FROM KORVA_VEN.ITEM_PEDIDO IT\n"
        "         WHERE IT.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO) IT\n"
        "    ON (PDR.SEQUENCIAL_ITEM_PEDIDO = IT.SEQUENCIAL_ITEM_PEDIDO)\n"
        "  WHEN MATCHED THEN UPDATE SET PDR.CODIGO_CLIENTE_1 = PDR.CODIGO_CLIENTE_1\n"
        "  WHEN NOT MATCHED THEN INSERT (PDR.ID_PEDIDO_DISTRIBUICAO_REDE, PDR.SEQUENCIAL_ITEM_PEDIDO)\n"
        "    VALUES (KORVA_VEN.SQ_PEDIDO_DISTRIBUICAO_REDE.NEXTVAL, IT.SEQUENCIAL_ITEM_PEDIDO);\n"
        " :ROWS := SQL%ROWCOUNT;\n"
        " COMMIT;\n"
        "END;";
    // The third value marks ROWS as a bind that the block writes to. It starts as NULL.
    Params p{{"SEQUENCIAL_PEDIDO", Variant(1)}, {"ROWS", rtl::Null, true}};
    Run(block, p);
    // One matched row plus one inserted row: a row updated to its own value still counts.
    EXPECT_EQ(p[1].Value.AsInteger(), 2);
    auto r = db->Execute(
        "SELECT ID_PEDIDO_DISTRIBUICAO_REDE, SEQUENCIAL_ITEM_PEDIDO, CODIGO_CLIENTE_1 "
        "FROM KORVA_VEN.PEDIDO_DISTRIBUICAO_REDE ORDER BY 1");
    ASSERT_EQ(r.Rows.size(), 3u);
    EXPECT_EQ(r.Rows[0][2].AsInteger(), 77);  // matched: unchanged
    EXPECT_EQ(r.Rows[1][1].AsInteger(), 999);  // not in the source: untouched
    EXPECT_EQ(r.Rows[2][0].AsInteger(), 100);  // inserted from the sequence
    EXPECT_EQ(r.Rows[2][1].AsInteger(), 502);
}

TEST_F(Blocks, MergeUpdatesWithDeleteClauseAndInsertsFromDual) {
    db->Execute("INSERT INTO KORVA_VEN.PEDIDO_DISTRIBUICAO_REDE VALUES (1, 501, 77)");
    // Item 501 matches and gets 5. Items 502 and 503 are inserted with ids 5020 and 5030 and
    // client 6. The DELETE clause does not touch 503 in the loop, because it applies only to rows
    // updated by the same MERGE. The last MERGE matches 503, updates it and then deletes it,
    // leaving 501 and 502.
    const std::string block =
        "DECLARE V_CLI NUMBER := 5; BEGIN\n"
        " FOR I IN 501..503 LOOP\n"
        "  MERGE INTO KORVA_VEN.PEDIDO_DISTRIBUICAO_REDE D\n"
        "  USING (SELECT I ITEM FROM DUAL) S ON (D.SEQUENCIAL_ITEM_PEDIDO = S.ITEM)\n"
        "  WHEN MATCHED THEN UPDATE SET D.CODIGO_CLIENTE_1 = V_CLI DELETE WHERE D.SEQUENCIAL_ITEM_PEDIDO = 503\n"
        "  WHEN NOT MATCHED THEN INSERT VALUES (S.ITEM * 10, S.ITEM, V_CLI + 1);\n"
        " END LOOP;\n"
        " MERGE INTO KORVA_VEN.PEDIDO_DISTRIBUICAO_REDE D USING DUAL ON (D.SEQUENCIAL_ITEM_PEDIDO = 503)\n"
        "  WHEN MATCHED THEN UPDATE SET D.CODIGO_CLIENTE_1 = 0 DELETE WHERE 1 = 1;\n"
        "END;";
    Run(block);
    auto r = db->Execute(
        "SELECT ID_PEDIDO_DISTRIBUICAO_REDE, SEQUENCIAL_ITEM_PEDIDO, CODIGO_CLIENTE_1 "
        "FROM KORVA_VEN.PEDIDO_DISTRIBUICAO_REDE ORDER BY 2");
    ASSERT_EQ(r.Rows.size(), 2u);
    EXPECT_EQ(r.Rows[0][2].AsInteger(), 5);      // 501 matched: updated
    EXPECT_EQ(r.Rows[1][0].AsInteger(), 5020);   // 502 inserted
    EXPECT_EQ(r.Rows[1][2].AsInteger(), 6);
}

TEST_F(Blocks, BoxMovesToTheMasterDatabaseInReplicationModeOnBothSides) {
    // The master database is a file because two engines use it in turn: one creates it, then db
    // attaches it by path.
    const std::string masterPath = ::testing::TempDir() + "plsql_master.db";
    // Removes a file left by an interrupted run, which would make the CREATE TABLE below fail.
    std::remove(masterPath.c_str());
    {
        // The enclosing scope destroys this engine, and with it its hold on the file, before
        // AttachMaster is called.
        auto master = Engine::Open(masterPath, "joao");
        master->Execute("CREATE TABLE KORVA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE NUMBER PRIMARY KEY, "
                        "SEQUENCIAL_ITEM_PEDIDO NUMBER)");
        // Box 8 exists on both sides, which prepares the duplicate key for the second half of the
        // test.
        master->Execute("INSERT INTO KORVA_VEN.ITEM_PEDIDO_LOTE VALUES (8, 1)");
    }
    db->Execute("CREATE TABLE KORVA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE NUMBER PRIMARY KEY, "
                "SEQUENCIAL_ITEM_PEDIDO NUMBER)");
    db->Execute("INSERT INTO KORVA_VEN.ITEM_PEDIDO_LOTE VALUES (7, 1)");
    db->Execute("INSERT INTO KORVA_VEN.ITEM_PEDIDO_LOTE VALUES (8, 1)");
    db->AttachMaster(masterPath);
    // A routine at the master is looked up under its name with the @MASTER suffix, so it needs its
    // own registration. This fake only logs; the local session's flag is set by the fake without
    // the suffix.
    oraemu::RegisterRoutine("KORVA.PKG_RPL.ENABLE_REPLICATION_MODE@MASTER", RoutineKind::Procedure,
                            [](Engine&, RoutineArgs&) {
                                Calls().push_back("ENABLE@MASTER");
                                return Variant();
                            });
    // The copy comes before the delete, so a failed copy never reaches the DELETE and the box is
    // not lost. The handler turns the mode off and raises the error again, so the caller still
    // sees it.
    const std::string block =
        "BEGIN\n"
        "  KORVA.PKG_RPL.ENABLE_REPLICATION_MODE;\n"
        "  KORVA.PKG_RPL.ENABLE_REPLICATION_MODE@MASTER;\n"
        "  INSERT INTO KORVA_VEN.ITEM_PEDIDO_LOTE@MASTER (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO)\n"
        "  SELECT L.ID_ITEM_PEDIDO_LOTE, :seq_item_pedido_destino FROM KORVA_VEN.ITEM_PEDIDO_LOTE L\n"
        "   WHERE L.ID_ITEM_PEDIDO_LOTE = :id;\n"
        "  DELETE FROM KORVA_VEN.ITEM_PEDIDO_LOTE WHERE ID_ITEM_PEDIDO_LOTE = :id;\n"
        "  KORVA.PKG_RPL.DISABLE_REPLICATION_MODE;\n"
        "EXCEPTION WHEN OTHERS THEN\n"
        "  KORVA.PKG_RPL.DISABLE_REPLICATION_MODE;\n"
        "  RAISE;\n"
        "END;";
    Params p{{"id", Variant(7)}, {"seq_item_pedido_destino", Variant(2)}};
    Run(block, p);
    EXPECT_EQ(Count("KORVA_VEN.ITEM_PEDIDO_LOTE@MASTER WHERE ID_ITEM_PEDIDO_LOTE = 7 AND SEQUENCIAL_ITEM_PEDIDO = 2"), 1);
    EXPECT_EQ(Count("KORVA_VEN.ITEM_PEDIDO_LOTE WHERE ID_ITEM_PEDIDO_LOTE = 7"), 0);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"ENABLE", "ENABLE@MASTER", "DISABLE"}));

    // Box 8 is already at the master: the copy fails, the handler switches
    // the mode off, and the local row stays.
    Calls().clear();
    p[0].Value = Variant(8);
    // Code 1 is ORA-00001, the violated unique constraint. It shows that RAISE passed on the
    // original error.
    EXPECT_EQ(ErrorOf(block, p).Code(), 1);
    // The log looks the same as after success, but DISABLE now comes from the handler, since the
    // failed INSERT skipped the first one.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"ENABLE", "ENABLE@MASTER", "DISABLE"}));
    EXPECT_EQ(Count("KORVA_VEN.ITEM_PEDIDO_LOTE WHERE ID_ITEM_PEDIDO_LOTE = 8"), 1);
    std::remove(masterPath.c_str());
}

// ---- errors and transactions -----------------------------------------------

TEST_F(Blocks, UnparseableBlockQuotesTheTextAndRunsNothing) {
    // Each pair holds a block that must be refused and the part of its text that the message must
    // quote. The first one has a valid UPDATE before the GOTO, which would leave FECHADO = 9
    // behind if statements ran before the whole block was parsed.
    struct Case {
        const char* block;
        const char* quoted;
    };
    const Case cases[] = {
        {"BEGIN UPDATE KORVA_VEN.PEDIDO SET FECHADO = 9; GOTO fim; END;", "GOTO fim"},
        {"DECLARE C SYS_REFCURSOR; BEGIN NULL; END;", "SYS_REFCURSOR"},
        {"BEGIN NULL; END; garbage", "garbage"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.block);
        auto e = ErrorOf(c.block);
        // ORA-06550 is the code for compilation errors.
        EXPECT_EQ(e.Code(), 6550);
        EXPECT_NE(e.Message().find(c.quoted), std::string::npos) << e.Message();
    }
    // None of them ran; "END" without ';' at the very end is accepted.
    EXPECT_EQ(Count("KORVA_VEN.PEDIDO WHERE FECHADO = 9"), 0);
    Run("BEGIN UPDATE KORVA_VEN.PEDIDO SET FECHADO = 9; END");
    // The UPDATE has no WHERE clause, so both orders are changed.
    EXPECT_EQ(Count("KORVA_VEN.PEDIDO WHERE FECHADO = 9"), 2);
    // Resets both orders, because the last check expects to find no row with FECHADO = 9.
    db->Execute("UPDATE KORVA_VEN.PEDIDO SET FECHADO = 0");

    // An unknown routine gives the same code as a syntax error, and the UPDATE in front of it must
    // leave no trace.
    auto e = ErrorOf("BEGIN UPDATE KORVA_VEN.PEDIDO SET FECHADO = 9; KORVA.PKG_NAO_EXISTE.X(1); END;");
    EXPECT_EQ(e.Code(), 6550);
    EXPECT_NE(e.Message().find("PLS-00201: identifier 'KORVA.PKG_NAO_EXISTE.X' must be declared"),
              std::string::npos);
    EXPECT_EQ(Count("KORVA_VEN.PEDIDO WHERE FECHADO = 9"), 0);
}

TEST_F(Blocks, CommittedWorkSurvivesALaterFailure) {
    auto e = ErrorOf(
        "BEGIN\n"
        " UPDATE KORVA_VEN.PEDIDO SET FECHADO = 5 WHERE SEQUENCIAL_PEDIDO = 1;\n"
        " COMMIT;\n"
        " UPDATE KORVA_VEN.PEDIDO SET FECHADO = 6 WHERE SEQUENCIAL_PEDIDO = 2;\n"
        " INSERT INTO KORVA_VEN.PEDIDO VALUES (1, 0, 0, NULL);\n"
        "END;");
    EXPECT_EQ(e.Code(), 1);
    EXPECT_NE(e.Message().find("ORA-06512: at line 5"), std::string::npos) << e.Message();
    // The block was started outside a transaction, so its failure must not leave one open, even
    // after a COMMIT in the middle.
    EXPECT_FALSE(db->InTransaction());
    EXPECT_EQ(One("SELECT FECHADO FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 1").AsInteger(), 5);
    EXPECT_EQ(One("SELECT FECHADO FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 2").AsInteger(), 0);
}

TEST_F(Blocks, RollbackInsideTheBlockKeepsTheCallersTransactionOpen) {
    // ROLLBACK undoes the 7 on both orders, then order 1 gets 8. The caller's Commit must still
    // find an open transaction, so one row with 8 and none with 7 remain.
    db->StartTransaction();
    Run("BEGIN UPDATE KORVA_VEN.PEDIDO SET FECHADO = 7; ROLLBACK; "
        "UPDATE KORVA_VEN.PEDIDO SET FECHADO = 8 WHERE SEQUENCIAL_PEDIDO = 1; END;");
    EXPECT_TRUE(db->InTransaction());
    db->Commit();
    EXPECT_EQ(Count("KORVA_VEN.PEDIDO WHERE FECHADO = 8"), 1);
    EXPECT_EQ(Count("KORVA_VEN.PEDIDO WHERE FECHADO = 7"), 0);
}

// ---- interpreter cases: each block leaves its answer in :OUT --------------------

struct Case {
    // Also becomes the last part of the GoogleTest name, so it must be unique within the table and
    // consist of letters, digits and underscores.
    const char* name;
    // May use two binds: :OUT, which starts as NULL, and :A, which holds 5.
    const char* block;
    const char* expected;  // VarToStr of :OUT
};

// Some answers need a trace. numeric_for_and_reverse joins 123 and 321, and 3..1 runs no pass.
// while_and_exit_when leaves the first loop at 4, then counts 14, 24, 34. record_fields_in_dml
// stores 111 and 112, whose sum is 223. null_condition_is_false reaches ELSE because NOT of an
// unknown result is unknown too. In no_data_found_handled_inside, SQLCODE is 0 again once the
// handler has finished.
const Case kCases[] = {
    {"assignment_and_expression", "DECLARE A NUMBER := 2; B INTEGER DEFAULT 3; BEGIN :OUT := A * B + 1; END;", "7"},
    {"integer_rounds", "DECLARE I INTEGER; BEGIN I := 2.6; :OUT := I; END;", "3"},
    {"string_concat_null", "DECLARE S VARCHAR2(10) := 'ab'; N VARCHAR2(5); BEGIN :OUT := S || N || 'c'; END;",
     "abc"},
    {"if_elsif_else",
     "DECLARE X NUMBER := 5; BEGIN IF X > 10 THEN :OUT := 'a'; ELSIF X > 3 THEN :OUT := 'b'; ELSE :OUT := 'c'; "
     "END IF; END;",
     "b"},
    {"null_condition_is_false",
     "DECLARE X NUMBER; BEGIN IF X = 1 THEN :OUT := 'y'; ELSIF NOT (X = 1) THEN :OUT := 'n'; ELSE :OUT := 'null'; "
     "END IF; END;",
     "null"},
    {"boolean_variable",
     "DECLARE OK BOOLEAN := FALSE; BEGIN OK := 2 > 1; IF OK AND 1 = 1 THEN :OUT := 'T'; END IF; END;", "T"},
    {"numeric_for_and_reverse",
     "DECLARE S VARCHAR2(20); BEGIN FOR I IN 1..3 LOOP S := S || I; END LOOP; "
     "FOR I IN REVERSE 1..3 LOOP S := S || I; END LOOP; FOR I IN 3..1 LOOP S := 'x'; END LOOP; :OUT := S; END;",
     "123321"},
    {"while_and_exit_when",
     "DECLARE N NUMBER := 0; BEGIN WHILE N < 100 LOOP N := N + 1; EXIT WHEN N = 4; END LOOP; "
     "LOOP N := N + 10; IF N > 30 THEN EXIT; END IF; END LOOP; :OUT := N; END;",
     "34"},
    {"for_query_non_empty",
     "DECLARE T NUMBER := 0; BEGIN FOR R IN (SELECT SEQUENCIAL_ROMANEIO S FROM KORVA_VEN.ROMANEIO "
     "WHERE SEQUENCIAL_ROMANEIO_MESTRE = 10) LOOP T := T + R.S; END LOOP; :OUT := T; END;",
     "23"},
    {"for_query_empty",
     "DECLARE T NUMBER := 0; BEGIN FOR R IN (SELECT 1 X FROM KORVA_VEN.ROMANEIO WHERE 1 = 0) LOOP T := 1; "
     "END LOOP; :OUT := T; END;",
     "0"},
    {"cursor_for_with_parameter",
     "DECLARE CURSOR C(P_MESTRE NUMBER) IS SELECT SEQUENCIAL_ROMANEIO FROM KORVA_VEN.ROMANEIO "
     "WHERE SEQUENCIAL_ROMANEIO_MESTRE = P_MESTRE ORDER BY 1; S VARCHAR2(20); "
     "BEGIN FOR R IN C(10) LOOP S := S || R.SEQUENCIAL_ROMANEIO || ';'; END LOOP; :OUT := S; END;",
     "11;12;"},
    {"record_fields_in_dml",
     "BEGIN\nFOR REG IN (SELECT SEQUENCIAL_ROMANEIO S, SEQUENCIAL_ROMANEIO + 100 M\nFROM KORVA_VEN.ROMANEIO "
     "WHERE SEQUENCIAL_ROMANEIO_MESTRE = 10) LOOP\nUPDATE KORVA_VEN.ROMANEIO\nSET SEQUENCIAL_ROMANEIO_MESTRE = REG.M\n"
     "WHERE SEQUENCIAL_ROMANEIO = REG.S;\nEND LOOP;\n"
     "SELECT SUM(SEQUENCIAL_ROMANEIO_MESTRE) INTO :OUT FROM KORVA_VEN.ROMANEIO;\nEND;",
     "223"},
    {"lock_table_is_accepted",
     "begin\n  lock table /*PRG #1753*/ korva_ven.pedido, korva_ven.romaneio in exclusive mode;\n :OUT := 'ok'; end;",
     "ok"},
    {"select_into_with_variable",
     "DECLARE V_MESTRE NUMBER := 10; N NUMBER; BEGIN SELECT COUNT(*) INTO N FROM KORVA_VEN.ROMANEIO "
     "WHERE SEQUENCIAL_ROMANEIO_MESTRE = V_MESTRE; :OUT := N; END;",
     "2"},
    {"column_wins_over_variable",
     // SEQUENCIAL_ROMANEIO is a column of the table: the WHERE compares the column with itself.
     "DECLARE SEQUENCIAL_ROMANEIO NUMBER := 10; N NUMBER; BEGIN SELECT COUNT(*) INTO N FROM KORVA_VEN.ROMANEIO "
     "WHERE SEQUENCIAL_ROMANEIO = SEQUENCIAL_ROMANEIO; :OUT := N; END;",
     "4"},
    {"variable_named_like_a_column_in_values",
     "DECLARE FECHADO NUMBER := 3; N NUMBER; BEGIN INSERT INTO KORVA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, FECHADO) "
     "VALUES (9, FECHADO); SELECT FECHADO INTO N FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 9; :OUT := N; END;",
     "3"},
    {"no_data_found_handled_inside",
     "DECLARE N NUMBER; BEGIN BEGIN SELECT SEQUENCIAL_ROMANEIO INTO N FROM KORVA_VEN.ROMANEIO WHERE 1 = 0; "
     "EXCEPTION WHEN NO_DATA_FOUND THEN N := -1; END; :OUT := N || '/' || SQLCODE; END;",
     "-1/0"},
    {"too_many_rows",
     "DECLARE N NUMBER; BEGIN SELECT SEQUENCIAL_ROMANEIO INTO N FROM KORVA_VEN.ROMANEIO; "
     "EXCEPTION WHEN NO_DATA_FOUND THEN :OUT := 'none'; WHEN TOO_MANY_ROWS THEN :OUT := SQLCODE; END;",
     "-1422"},
    {"dup_val_on_index",
     "BEGIN INSERT INTO KORVA_VEN.ROMANEIO VALUES (10, NULL); EXCEPTION WHEN DUP_VAL_ON_INDEX THEN :OUT := 'dup'; "
     "END;",
     "dup"},
    {"nested_reraise_reaches_outer_others",
     "BEGIN BEGIN RAISE_APPLICATION_ERROR(-20010, 'interno'); EXCEPTION WHEN NO_DATA_FOUND THEN :OUT := 'x'; "
     "WHEN OTHERS THEN :OUT := 'inner;'; RAISE; END; "
     "EXCEPTION WHEN OTHERS THEN :OUT := :OUT || SQLCODE || ';' || SQLERRM; END;",
     "inner;-20010;ORA-20010: interno"},
    {"routine_error_caught",
     "BEGIN KORVA.PKG_TESTE.FALHA; EXCEPTION WHEN OTHERS THEN :OUT := SQLERRM; END;", "ORA-20005: falhou"},
    {"user_exception_and_pragma",
     "DECLARE E_MEU EXCEPTION; E_APP EXCEPTION; PRAGMA EXCEPTION_INIT(E_APP, -20002); BEGIN "
     "BEGIN RAISE E_MEU; EXCEPTION WHEN E_MEU THEN :OUT := 'meu;'; END; "
     "RAISE_APPLICATION_ERROR(-20002, 'app'); EXCEPTION WHEN E_APP THEN :OUT := :OUT || SQLERRM; END;",
     "meu;ORA-20002: app"},
    {"handler_sees_block_variables",
     "DECLARE V NUMBER := 1; BEGIN V := 2; RAISE NO_DATA_FOUND; EXCEPTION WHEN OTHERS THEN :OUT := V || SQLERRM; "
     "END;",
     "2ORA-01403: no data found"},
    {"out_argument_to_variable_positional_and_named",
     "DECLARE R NUMBER; Q NUMBER; BEGIN KORVA.PKG_TESTE.DOBRO(21, R); "
     "KORVA.PKG_TESTE.DOBRO(P_OUT => Q, P_IN => R); :OUT := R || ',' || Q; END;",
     "42,84"},
    {"out_argument_to_bind", "BEGIN KORVA.PKG_TESTE.DOBRO(:A, :OUT); END;", "10"},
    {"function_result_to_bind", "BEGIN :OUT := KORVA.PKG_TESTE.SOMA(:A, 2.5); END;", "7,5"},
    {"function_inside_expression", "BEGIN :OUT := KORVA.PKG_TESTE.SOMA(:A, 1) * 2; END;", "12"},
    {"returning_into_variable",
     "DECLARE V NUMBER; BEGIN UPDATE KORVA_VEN.PEDIDO SET FECHADO = 4 WHERE SEQUENCIAL_PEDIDO = 2 "
     "RETURNING FECHADO INTO V; :OUT := V || '/' || SQL%ROWCOUNT; END;",
     "4/1"},
    {"returning_into_bind",
     "BEGIN UPDATE KORVA_VEN.PEDIDO SET FECHADO = 6 WHERE SEQUENCIAL_PEDIDO = 1 RETURNING FECHADO INTO :OUT; END;",
     "6"},
    {"routine_running_its_own_block",
     "BEGIN KORVA.PKG_TESTE.BLOCO(50); SELECT COUNT(*) INTO :OUT FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 50; "
     "END;",
     "1"},
    {"routine_block_failure_handled_by_caller",
     "BEGIN KORVA.PKG_TESTE.BLOCO(1); EXCEPTION WHEN DUP_VAL_ON_INDEX THEN :OUT := 'dup'; END;", "dup"},
    {"sql_rowcount_after_update",
     "BEGIN UPDATE KORVA_VEN.ROMANEIO SET SEQUENCIAL_ROMANEIO_MESTRE = SEQUENCIAL_ROMANEIO_MESTRE "
     "WHERE SEQUENCIAL_ROMANEIO_MESTRE = 10; IF SQL%FOUND THEN :OUT := SQL%ROWCOUNT; END IF; END;",
     "2"},
    {"varchar2_overflow_is_value_error",
     "DECLARE S VARCHAR2(3); BEGIN S := 'abcd'; EXCEPTION WHEN VALUE_ERROR THEN :OUT := SQLCODE; END;", "-6502"},
    {"bind_assignment_escaped_colon", "DECLARE V VARCHAR2(5); BEGIN V ::= 'ok'; :OUT ::= V; END;", "ok"},
    {"literal_colons_in_strings", "BEGIN :OUT := 'a::b' || ':c'; END;", "a::b:c"},
    {"return_leaves_the_block", "BEGIN :OUT := 'a'; RETURN; :OUT := 'b'; END;", "a"},
};

// Deriving from Blocks gives each case the full schema with new rows, so cases that insert or
// update do not affect one another.
class Interpreter : public Blocks, public ::testing::WithParamInterface<Case> {};

TEST_P(Interpreter, LeavesTheExpectedValue) {
    // OUT must stay at position 0, where the check reads it. With A = 5, DOBRO gives 10, SOMA(:A,
    // 1) * 2 gives 12, and SOMA(:A, 2.5) gives 7.5, which the table expects with a decimal comma
    // as "7,5".
    Params p{{"OUT", rtl::Null, true}, {"A", Variant(5)}};
    Run(GetParam().block, p);
    EXPECT_EQ(rtl::VarToStr(p[0].Value), GetParam().expected);
}

// The generator uses each case's own name in place of an index, so a failing test names its row in
// the table.
INSTANTIATE_TEST_SUITE_P(Cases, Interpreter, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Whitespace and comments before the first keyword are skipped, and case does not matter. The
// keyword must be a whole word, so BEGINNING is not taken for BEGIN.
TEST(PlsqlIsBlock, RecognisesBlocksOnly) {
    EXPECT_TRUE(oraemu::plsql::IsBlock("  /*PRG# 1*/ begin null; end;"));
    EXPECT_TRUE(oraemu::plsql::IsBlock("-- x\nDECLARE v NUMBER; BEGIN NULL; END;"));
    EXPECT_FALSE(oraemu::plsql::IsBlock("SELECT 1 FROM DUAL"));
    EXPECT_FALSE(oraemu::plsql::IsBlock("BEGINNING"));
}

TEST_F(Blocks, UnhandledErrorsSurfaceWithTheirOracleCode) {
    // Local type that hides the Case of the interpreter table inside this test.
    struct Case {
        const char* block;
        int code;
    };
    // In order: a SELECT INTO without rows, a user exception that nobody handles, an error number
    // outside the range -20999 to -20000, a bare RAISE outside a handler, which is refused as a
    // compilation error, and a table that does not exist.
    const Case cases[] = {
        {"DECLARE N NUMBER; BEGIN SELECT 1 INTO N FROM KORVA_VEN.ROMANEIO WHERE 1 = 0; END;", 1403},
        {"DECLARE E EXCEPTION; BEGIN RAISE E; END;", 6510},
        {"BEGIN RAISE_APPLICATION_ERROR(-1, 'x'); END;", 21000},
        {"BEGIN RAISE; END;", 6550},
        {"BEGIN UPDATE KORVA_VEN.NAO_EXISTE SET A = 1; END;", 942},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.block);
        auto e = ErrorOf(c.block);
        EXPECT_EQ(e.Code(), c.code) << e.Message();
    }
}

}  // namespace
