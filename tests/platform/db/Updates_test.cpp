#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "DbFixture.h"

namespace {

class CachedTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        q = Query("select CODIGO, NOME, CIDADE, LIMITE from CLIENTE order by CODIGO", "Q_Cliente");
        q->SetCachedUpdates(true);
        upd.SetName("Upd_Cliente");
        upd.ModifySQL().SetText(
            "update CLIENTE set CODIGO = :CODIGO, NOME = :NOME, CIDADE = :CIDADE, LIMITE = :LIMITE "
            "where CODIGO = :OLD_CODIGO");
        upd.InsertSQL().SetText(
            "insert into CLIENTE (CODIGO, NOME, CIDADE, LIMITE) values (:CODIGO, :NOME, :CIDADE, :LIMITE)");
        upd.DeleteSQL().SetText("delete from CLIENTE where CODIGO = :OLD_CODIGO");
        q->SetUpdateObject(&upd);
        q->Open();
    }

    // The edit screens' save: transaction, post, apply, commit; on failure
    // roll back, back to edit, re-raise; after success clear the cache.
    void Save() {
        if (!database->InTransaction()) database->StartTransaction();
        try {
            q->Post();
            q->ApplyUpdates();
            if (database->InTransaction()) database->Commit();
        } catch (...) {
            if (database->InTransaction()) database->Rollback();
            q->Edit();
            throw;
        }
        q->CommitUpdates();
    }

    std::unique_ptr<db::TQuery> q;
    db::TUpdateSQL upd;
};

}  // namespace

TEST_F(CachedTest, SaveSchemeWritesInsertModifyAndDelete) {
    q->Edit();
    q->FieldByName("NOME").SetAsString("Açougue Novo");
    EXPECT_EQ(q->FieldByName("NOME").OldValue().AsString(), "Açougue Central");
    q->Post();
    EXPECT_EQ(q->UpdateStatus(), db::usModified);
    q->Last();
    q->Delete();
    q->Append();
    q->FieldByName("CODIGO").SetAsInteger(10);
    q->FieldByName("NOME").SetAsString("Novo Cliente");
    EXPECT_EQ(q->UpdateStatus(), db::usInserted);
    Save();
    EXPECT_FALSE(q->UpdatesPending());
    EXPECT_EQ(Scalar("select NOME from CLIENTE where CODIGO = 1").AsString(), "Açougue Novo");
    EXPECT_EQ(Scalar("select count(*) from CLIENTE where CODIGO = 4").AsInteger(), 0);
    EXPECT_EQ(Scalar("select NOME from CLIENTE where CODIGO = 10").AsString(), "Novo Cliente");
    EXPECT_FALSE(database->InTransaction());
}

TEST_F(CachedTest, FailedApplyRollsBackKeepsTheCacheAndASecondApplySucceeds) {
    q->Edit();
    q->FieldByName("CIDADE").SetAsString("Concórdia");
    q->Post();
    q->Append();
    q->FieldByName("CODIGO").SetAsInteger(2);  // taken: the insert fails after the update ran
    q->FieldByName("NOME").SetAsString("Duplicado");
    EXPECT_THROW(Save(), oraemu::EOracleError);

    EXPECT_FALSE(database->InTransaction());
    EXPECT_EQ(Scalar("select CIDADE from CLIENTE where CODIGO = 1").AsString(), "Chapecó");
    EXPECT_EQ(Scalar("select count(*) from CLIENTE").AsInteger(), 4);
    EXPECT_TRUE(q->UpdatesPending());
    EXPECT_EQ(q->State(), db::dsEdit);  // editable again
    EXPECT_EQ(q->FieldByName("NOME").AsString(), "Duplicado");

    q->FieldByName("CODIGO").SetAsInteger(20);
    Save();
    EXPECT_EQ(Scalar("select CIDADE from CLIENTE where CODIGO = 1").AsString(), "Concórdia");
    EXPECT_EQ(Scalar("select NOME from CLIENTE where CODIGO = 20").AsString(), "Duplicado");
    EXPECT_EQ(Scalar("select count(*) from CLIENTE").AsInteger(), 5);
    EXPECT_FALSE(q->UpdatesPending());
}

TEST_F(CachedTest, ApplyOutsideATransactionIsAllOrNothing) {
    q->Edit();
    q->FieldByName("LIMITE").SetAsFloat(999);
    q->Post();
    q->Next();
    q->Edit();
    q->FieldByName("NOME").Clear();  // NOT NULL: the second update fails
    q->Post();
    EXPECT_THROW(q->ApplyUpdates(), oraemu::EOracleError);
    EXPECT_DOUBLE_EQ(Scalar("select LIMITE from CLIENTE where CODIGO = 1").AsFloat(), 1500.5);
    EXPECT_FALSE(database->InTransaction());
    EXPECT_TRUE(q->UpdatesPending());
}

TEST_F(CachedTest, UpdateTouchingNoRowFailsAndHandlersDecide) {
    Exec("delete from CLIENTE where CODIGO = 3");
    q->Locate("CODIGO", 3);
    q->Edit();
    q->FieldByName("NOME").SetAsString("Sumiu");
    q->Post();
    EXPECT_EQ(DbError([&] { q->ApplyUpdates(); }), "Upd_Cliente: Falha ao gravar a alteração: o registro foi excluído ou alterado por outro usuário");

    int errors = 0;
    q->OnUpdateError = [&](db::TDataSet&, const rtl::Exception& e, db::TUpdateKind k, db::TUpdateAction& a) {
        ++errors;
        EXPECT_EQ(k, db::ukModify);
        a = db::uaSkip;
    };
    q->ApplyUpdates();
    EXPECT_EQ(errors, 1);

    // OnUpdateRecord replaces the update object; it sees old and new values.
    std::vector<std::string> seen;
    q->OnUpdateRecord = [&](db::TDataSet& ds, db::TUpdateKind k, db::TUpdateAction& a) {
        seen.push_back(ds.FieldByName("NOME").OldValue().AsString() + ">" + ds.FieldByName("NOME").AsString());
        a = db::uaApplied;
    };
    q->ApplyUpdates();
    EXPECT_EQ(seen, std::vector<std::string>{"Mercado Bom Preço>Sumiu"});
}

TEST_F(CachedTest, CancelUpdatesAndRevertRecordRestoreTheRows) {
    q->Edit();
    q->FieldByName("NOME").SetAsString("Mudado");
    q->Post();
    q->Next();
    q->Delete();
    q->Append();
    q->FieldByName("CODIGO").SetAsInteger(50);
    q->FieldByName("NOME").SetAsString("Extra");
    q->Post();
    EXPECT_EQ(q->RecordCount(), 4);
    q->RevertRecord();  // drops the inserted row
    EXPECT_EQ(q->RecordCount(), 3);
    q->CancelUpdates();
    EXPECT_FALSE(q->UpdatesPending());
    ASSERT_EQ(q->RecordCount(), 4);
    std::string names;
    for (q->First(); !q->Eof(); q->Next()) names += q->FieldByName("NOME").AsString() + ";";
    EXPECT_EQ(names, "Açougue Central;Frigorífico Sul;Mercado Bom Preço;mercado da vila;");
}

// Changes applied and committed in the cache inside a transaction that
// rolls back: with the database keeping them they are pending again as they
// were (a row changed twice stays an insert, a row inserted and deleted is
// gone) and the next apply writes them; otherwise, or once the transaction
// commits, the cache takes them for stored.
TEST_F(CachedTest, CommittedUpdatesKeptByTheDatabaseComeBackWithItsRollback) {
    struct Caso {
        bool guarda, desfaz, pendentes;
    } casos[] = {{true, true, true}, {false, true, false}, {true, false, false}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << c.guarda << c.desfaz);
        Exec("DELETE FROM CLIENTE WHERE CODIGO >= 10");
        Exec("UPDATE CLIENTE SET NOME = 'Açougue Central' WHERE CODIGO = 1");
        Exec("INSERT INTO CLIENTE (CODIGO, NOME) SELECT 4, 'mercado da vila' FROM DUAL WHERE NOT EXISTS "
             "(SELECT 1 FROM CLIENTE WHERE CODIGO = 4)");
        q->Close();
        q->Open();
        if (c.guarda) database->KeepCommittedUpdates();
        database->StartTransaction();
        auto grava = [&] {
            q->ApplyUpdates();
            q->CommitUpdates();
        };
        q->Edit();
        q->FieldByName("NOME").SetAsString("Novo Nome");
        q->Post();
        q->Last();
        q->Delete();
        for (int codigo : {10, 11}) {
            q->Append();
            q->FieldByName("CODIGO").SetAsInteger(codigo);
            q->FieldByName("NOME").SetAsString("Cliente " + std::to_string(codigo));
            q->Post();
        }
        grava();
        ASSERT_TRUE(q->Locate("CODIGO", 10));
        q->Edit();
        q->FieldByName("NOME").SetAsString("Dez");
        q->Post();
        ASSERT_TRUE(q->Locate("CODIGO", 11));
        q->Delete();
        grava();
        EXPECT_FALSE(q->UpdatesPending());
        if (c.desfaz) {
            database->Rollback();
        } else {
            database->Commit();
            database->StartTransaction();
            database->Rollback();
        }
        if (c.guarda) database->ReleaseCommittedUpdates();
        EXPECT_EQ(q->UpdatesPending(), c.pendentes);
        if (!c.pendentes) continue;
        ASSERT_TRUE(q->Locate("CODIGO", 10));
        EXPECT_EQ(q->UpdateStatus(), db::usInserted);
        ASSERT_TRUE(q->Locate("CODIGO", 1));
        EXPECT_EQ(q->UpdateStatus(), db::usModified);
        EXPECT_EQ(q->FieldByName("NOME").OldValue().AsString(), "Açougue Central");
        EXPECT_FALSE(q->Locate("CODIGO", 11));
        EXPECT_EQ(q->RecordCount(), 4);
        q->ApplyUpdates();
        q->CommitUpdates();
        EXPECT_FALSE(q->UpdatesPending());
        EXPECT_EQ(Scalar("select NOME from CLIENTE where CODIGO = 1").AsString(), "Novo Nome");
        EXPECT_EQ(Scalar("select NOME from CLIENTE where CODIGO = 10").AsString(), "Dez");
        EXPECT_EQ(Scalar("select count(*) from CLIENTE where CODIGO in (4, 11)").AsInteger(), 0);
    }
    EXPECT_FALSE(database->InTransaction());
}

// A text erased in a bound edit (the edit writes an empty text) or set
// empty in code is a blank field, as the database keeps it: null while the
// row is edited, after the post and to the filter, stored as NULL, and left
// out of a live insert as a field never typed, so that the column's default
// applies. A memo field is the same.
TEST_F(CachedTest, AnEmptyTextMakesATextFieldNull) {
    struct Caso {
        const char* nome;
        int codigo;
        void (*apaga)(db::TField&);
    } casos[] = {
        {"text of a bound edit", 1, [](db::TField& f) { f.SetText(""); }},
        {"AsString", 2, [](db::TField& f) { f.SetAsString(""); }},
        {"Value", 3, [](db::TField& f) { f.SetValue(rtl::Variant(std::string())); }},
    };
    db::TField& cidade = q->FieldByName("CIDADE");
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        ASSERT_TRUE(q->Locate("CODIGO", c.codigo));
        q->Edit();
        c.apaga(cidade);
        EXPECT_TRUE(cidade.IsNull());
        EXPECT_EQ(cidade.AsString(), "");
        Save();
        EXPECT_TRUE(cidade.IsNull());
        EXPECT_EQ(Scalar("select count(*) from CLIENTE where CIDADE is null and CODIGO = " +
                         std::to_string(c.codigo))
                      .AsInteger(),
                  1);
    }
    q->SetFilter("CIDADE IS NULL");
    q->SetFiltered(true);
    EXPECT_EQ(q->RecordCount(), 3);
    q->SetFilter("CIDADE IS NOT NULL");
    EXPECT_EQ(q->RecordCount(), 1);
    q->SetFiltered(false);

    Exec("CREATE TABLE PESAGEM (ID NUMBER(5) PRIMARY KEY, SITUACAO VARCHAR2(1) DEFAULT 'A', OBS VARCHAR2(20))");
    auto live = Query("select ID, SITUACAO, OBS from PESAGEM", "Q_Live");
    live->RequestLive = true;
    live->Open();
    live->Append();
    live->FieldByName("ID").SetAsInteger(1);
    live->FieldByName("SITUACAO").SetText("F");
    live->FieldByName("SITUACAO").SetText("");
    live->FieldByName("OBS").SetText("pesada");
    live->Post();
    EXPECT_EQ(rtl::VarToStr(Scalar("select SITUACAO from PESAGEM where ID = 1")), "A");

    db::TFDMemTable mem;
    mem.FieldDefs().Add("OBSERVACAO", db::ftMemo);
    mem.CreateDataSet();
    mem.Append();
    mem.FieldByName("OBSERVACAO").SetText("linha 1");
    mem.Post();
    mem.Edit();
    mem.FieldByName("OBSERVACAO").SetText("");
    mem.Post();
    EXPECT_TRUE(mem.FieldByName("OBSERVACAO").IsNull());
}

// A result of many thousand rows spans several blocks of the row store:
// edits, deletes and inserts among them are cancelled back to the rows read,
// and a second open reads the same rows again.
TEST_F(DbTest, LargeResultsEditAndReopenAcrossTheRowStore) {
    auto q = Query(
        "select a.CODIGO * 1000 + b.CODIGO * 100 + c.CODIGO * 10 + d.CODIGO + e.CODIGO * 10000 + "
        "f.CODIGO * 100000 + g.CODIGO * 1000000 N, a.NOME, b.LIMITE "
        "from CLIENTE a, CLIENTE b, CLIENTE c, CLIENTE d, CLIENTE e, CLIENTE f, CLIENTE g order by 1");
    q->SetCachedUpdates(true);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        q->Open();
        ASSERT_EQ(q->RecordCount(), 16384);
        q->Last();
        EXPECT_EQ(q->FieldByName("N").AsInteger(), 4444444);
        q->SetRecNo(9000);
        int64_t n = q->FieldByName("N").AsInteger();
        db::TBookmark mark = q->GetBookmark();
        q->Edit();
        q->FieldByName("NOME").SetAsString("Mudado");
        q->Post();
        q->Prior();
        q->Delete();
        q->Append();
        q->FieldByName("N").SetAsInteger(-1);
        q->Post();
        EXPECT_EQ(q->RecordCount(), 16384);
        q->GotoBookmark(mark);
        EXPECT_EQ(q->FieldByName("NOME").AsString(), "Mudado");
        EXPECT_EQ(q->FieldByName("N").OldValue().AsInteger(), n);
        q->CancelUpdates();
        ASSERT_EQ(q->RecordCount(), 16384);
        int64_t previous = -1, sum = 0;
        bool ordered = true;
        for (q->First(); !q->Eof(); q->Next()) {
            int64_t v = q->FieldByName("N").AsInteger();
            ordered = ordered && v > previous;
            previous = v;
            sum += v;
            if (q->FieldByName("NOME").AsString() == "Mudado") ADD_FAILURE() << "edit not cancelled at " << v;
        }
        EXPECT_TRUE(ordered);
        EXPECT_EQ(sum, int64_t(16384) * 27777775 / 10);  // each digit 1..4 equally often: 2.5 a place
        q->Close();
    }
}

TEST_F(DbTest, RequestLiveWritesByPrimaryKeyOnPost) {
    auto q = Query("select * from CLIENTE where CIDADE = :c order by CODIGO", "Q_Live");
    q->RequestLive = true;
    q->ParamByName("c").SetAsString("Chapecó");
    q->Open();
    q->Edit();
    q->FieldByName("LIMITE").SetAsFloat(2000);
    q->Post();
    EXPECT_DOUBLE_EQ(Scalar("select LIMITE from CLIENTE where CODIGO = 1").AsFloat(), 2000);
    q->Append();
    q->FieldByName("CODIGO").SetAsInteger(7);
    q->FieldByName("NOME").SetAsString("Vivo");
    q->Post();
    EXPECT_EQ(Scalar("select NOME from CLIENTE where CODIGO = 7").AsString(), "Vivo");
    q->Locate("CODIGO", 3);
    q->Delete();
    EXPECT_EQ(Scalar("select count(*) from CLIENTE where CODIGO = 3").AsInteger(), 0);

    // A failing post stays in edit state with the typed values.
    q->First();
    q->Edit();
    q->FieldByName("NOME").Clear();
    EXPECT_THROW(q->Post(), oraemu::EOracleError);
    EXPECT_EQ(q->State(), db::dsEdit);
    q->Cancel();
}

TEST_F(DbTest, TwoDatabasesOnOneHandleShareTheSession) {
    db::TDatabase other("Outra_Base");
    other.SetHandle(conn);
    EXPECT_TRUE(other.Connected());
    database->StartTransaction();
    auto ins = Query("insert into CLIENTE (CODIGO, NOME) values (30, 'Pendente')");
    ins->ExecSQL();
    auto look = Query("select NOME from CLIENTE where CODIGO = 30");
    look->SetDatabaseName("OUTRA_BASE");
    look->Open();
    EXPECT_EQ(look->FieldByName("NOME").AsString(), "Pendente");
    EXPECT_TRUE(other.InTransaction());
    other.Rollback();
    EXPECT_FALSE(database->InTransaction());

    // Detaching and freeing never close the shared connection.
    look->Close();
    other.SetHandle(nullptr);
    EXPECT_FALSE(other.Connected());
    database.reset();
    EXPECT_EQ(Scalar("select count(*) from CLIENTE").AsInteger(), 4);
}

// A step inside someone else's transaction undoes itself only; a name that
// is not an identifier never reaches the statement.
TEST_F(DbTest, RollbackToASavepointKeepsTheTransactionAndWhatCameBefore) {
    database->StartTransaction();
    Query("insert into CLIENTE (CODIGO, NOME) values (30, 'Antes')")->ExecSQL();
    database->Savepoint("PASSO");
    Query("insert into CLIENTE (CODIGO, NOME) values (31, 'Depois')")->ExecSQL();
    database->RollbackTo("PASSO");
    EXPECT_TRUE(database->InTransaction());
    database->Commit();
    EXPECT_EQ(Scalar("select count(*) from CLIENTE where CODIGO = 30").AsInteger(), 1);
    EXPECT_EQ(Scalar("select count(*) from CLIENTE where CODIGO = 31").AsInteger(), 0);
    for (const char* nome : {"", "1PASSO", "PASSO; DELETE FROM CLIENTE", "PASSO--"}) {
        EXPECT_EQ(DbError([&] { database->Savepoint(nome); }),
                  "Database1: Nome de ponto de salvamento inválido '" + std::string(nome) + "'") << nome;
        EXPECT_NE(DbError([&] { database->RollbackTo(nome); }), "<no EDatabaseError>") << nome;
    }
    EXPECT_EQ(Scalar("select count(*) from CLIENTE").AsInteger(), 5);
}

// A unit of work commits itself only when it opened the transaction; its
// failure undoes it whole and no more, and is raised again.
TEST_F(DbTest, AUnitOfWorkIsAllOrNothingAndLeavesTheCallersTransactionToTheCaller) {
    struct Caso {
        bool chamadorAberto, falha;
        int antes, passo;  // rows 30 and 31 after the caller's rollback or commit
    };
    const std::vector<Caso> casos = {
        {false, false, 0, 1}, {false, true, 0, 0}, {true, false, 1, 1}, {true, true, 1, 0}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.chamadorAberto ? "caller's transaction" : "own transaction") +
                     (c.falha ? ", failing" : ""));
        Exec("delete from CLIENTE where CODIGO >= 30");
        if (c.chamadorAberto) {
            database->StartTransaction();
            Query("insert into CLIENTE (CODIGO, NOME) values (30, 'Antes')")->ExecSQL();
        }
        auto passo = [&] {
            Query("insert into CLIENTE (CODIGO, NOME) values (31, 'Passo')")->ExecSQL();
            if (c.falha) Query("insert into CLIENTE (CODIGO, NOME) values (31, 'Repetido')")->ExecSQL();
        };
        if (c.falha)
            EXPECT_THROW(db::RunAsUnit(*database, "UNIDADE", passo), std::exception);
        else
            db::RunAsUnit(*database, "UNIDADE", passo);
        EXPECT_EQ(database->InTransaction(), c.chamadorAberto);
        if (c.chamadorAberto) {
            // Nothing committed yet: the caller's rollback takes the step too.
            database->Rollback();
            EXPECT_EQ(Scalar("select count(*) from CLIENTE where CODIGO >= 30").AsInteger(), 0);
            database->StartTransaction();
            Query("insert into CLIENTE (CODIGO, NOME) values (30, 'Antes')")->ExecSQL();
            if (c.falha)
                EXPECT_THROW(db::RunAsUnit(*database, "UNIDADE", passo), std::exception);
            else
                db::RunAsUnit(*database, "UNIDADE", passo);
            database->Commit();
        }
        EXPECT_EQ(Scalar("select count(*) from CLIENTE where CODIGO = 30").AsInteger(), c.antes);
        EXPECT_EQ(Scalar("select count(*) from CLIENTE where CODIGO = 31").AsInteger(), c.passo);
    }
}

TEST_F(DbTest, OwnConnectionFromParamsRunsAfterConnect) {
    std::string path = ::testing::TempDir() + "db_own_connection.db";
    std::remove(path.c_str());
    db::TDatabase own("Base_Propria");
    own.Params().Add("SERVER NAME=" + path);
    own.Params().Add("USER NAME=faturista");
    int connects = 0;
    own.AfterConnect = [&](db::TDatabase& d) {
        ++connects;
        auto q = std::make_unique<db::TQuery>();
        q->SetDatabaseName("Base_Propria");
        q->SQL().Add("create table T_AFTER (X NUMBER)");
        q->ExecSQL();
    };
    auto q = Query("select count(*) N from T_AFTER");
    q->SetDatabaseName("base_propria");
    q->Open();  // connects the database on demand
    EXPECT_EQ(connects, 1);
    EXPECT_EQ(own.DataSetCount(), 1);
    own.Close();
    EXPECT_FALSE(q->Active());
    EXPECT_EQ(own.DataSetCount(), 0);
    std::remove(path.c_str());
}

// A second session beside a handed-over connection is opened by that
// connection's own code (a host's engine, with its stored routines), with
// the second database's login; a driver that opens none leaves it to the
// default opener.
TEST_F(DbTest, SessionBesideAConnectionIsOpenedByItsDriver) {
    struct Anfitria : db::EngineConnection {
        using db::EngineConnection::EngineConnection;
        std::vector<std::string> pedidos;
        bool abre = true;
        std::shared_ptr<db::Connection> NewSession(const std::string& path, const std::string& user,
                                                   const std::string* password) override {
            pedidos.push_back(user + (password ? "/" + *password : std::string("/-")));
            return abre ? db::EngineConnection::NewSession(path, user, password) : nullptr;
        }
    };
    const std::string path = ::testing::TempDir() + "db_beside.db";
    std::remove(path.c_str());
    auto anfitria = std::make_shared<Anfitria>(oraemu::Engine::Open(path, "KORVA"));
    anfitria->Engine().Execute("create table T_SESSAO (X NUMBER)");
    db::TDatabase principal("Base_Anfitria");
    principal.SetHandle(anfitria);
    for (const bool abre : {true, false}) {
        anfitria->abre = abre;
        db::TDatabase segunda("Base_Segunda");
        segunda.Params().Add("SERVER NAME=" + path);
        segunda.Params().Add("USER NAME=KORVA");
        int conexoes = 0;
        segunda.AfterConnect = [&](db::TDatabase&) { ++conexoes; };
        segunda.OpenBeside(principal);
        ASSERT_TRUE(segunda.Connected()) << abre;
        EXPECT_NE(segunda.Handle(), principal.Handle());
        EXPECT_EQ(conexoes, 1);
        auto q = Query("select count(*) N from T_SESSAO");
        q->SetDatabaseName("base_segunda");
        q->Open();  // the same file, another session
        EXPECT_EQ(q->FieldByName("N").AsInteger(), 0);
    }
    EXPECT_EQ(anfitria->pedidos, (std::vector<std::string>{"KORVA/-", "KORVA/-"}));
    std::remove(path.c_str());
}

// Applied updates are held to the columns' declared types by the database:
// a refused record leaves the table as it was and the cache pending.
TEST_F(CachedTest, AppliedValuesAreHeldToTheColumnTypes) {
    q->Edit();
    q->FieldByName("LIMITE").SetAsFloat(2.675);  // NUMBER(12,2)
    q->Post();
    q->Next();
    q->Edit();
    q->FieldByName("NOME").SetAsString(std::string(41, 'x'));  // VARCHAR2(40)
    try {
        Save();
        ADD_FAILURE() << "no error";
    } catch (const oraemu::EOracleError& e) {
        EXPECT_EQ(e.Message(),
                  "ORA-12899: value too large for column \"KORVA\".\"CLIENTE\".\"NOME\" (actual: 41, maximum: 40)");
    }
    EXPECT_EQ(Scalar("select LIMITE from CLIENTE where CODIGO = 1").AsFloat(), 1500.5);
    EXPECT_TRUE(q->UpdatesPending());
    q->FieldByName("NOME").SetAsString("Frigorífico Sul Ltda");
    q->FieldByName("LIMITE").SetAsFloat(12345678901.0);  // eleven integer digits
    EXPECT_THROW(Save(), oraemu::EOracleError);
    q->FieldByName("LIMITE").SetAsFloat(99.995);
    Save();
    EXPECT_EQ(Scalar("select LIMITE from CLIENTE where CODIGO = 1").AsFloat(), 2.68);
    EXPECT_EQ(Scalar("select LIMITE from CLIENTE where CODIGO = 2").AsFloat(), 100.0);
    EXPECT_EQ(Scalar("select NOME from CLIENTE where CODIGO = 2").AsString(), "Frigorífico Sul Ltda");
}

// Dates come back as date fields: DATE columns, date expressions and the
// date results of stored functions.
TEST_F(DbTest, DatesComeBackAsDateFields) {
    oraemu::RegisterRoutine(
        "KORVA_TESTE.DIA_FATURAMENTO", oraemu::RoutineKind::Function,
        [](oraemu::Engine&, oraemu::RoutineArgs&) { return rtl::Variant(rtl::EncodeDate(2023, 4, 30)); },
        oraemu::RoutineType::Date);
    auto q = Query("select CADASTRO, TRUNC(CADASTRO) + 1 SEGUINTE, KORVA_TESTE.DIA_FATURAMENTO DIA "
                   "from CLIENTE where CODIGO = 1");
    q->Open();
    for (const char* f : {"CADASTRO", "SEGUINTE", "DIA"}) EXPECT_EQ(q->FieldByName(f).DataType(), db::ftDateTime) << f;
    EXPECT_EQ(rtl::FormatDateTime("dd/mm/yyyy", q->FieldByName("DIA").AsDateTime()), "30/04/2023");
    EXPECT_EQ(rtl::FormatDateTime("dd/mm/yyyy", q->FieldByName("SEGUINTE").AsDateTime()), "02/02/2023");
}
