// The ERP fixture itself.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "db/Database.h"
#include "db/Query.h"
#include "support/ErpFixture.h"
#include "vcl/Dialogs.h"
#include "vcl/ScriptedUi.h"

namespace {

using testsupport::ErpTest;

TEST_F(ErpTest, SessionUserCompanyAndClockAreFixed) {
    EXPECT_EQ(Scalar("select user \"USER\" from dual"), rtl::Variant("KORVA"));
    EXPECT_EQ(Scalar("select KORVA.PKG_KORVA.Get_Empresa EMPRESA from dual").AsInteger(), 1);
    EXPECT_EQ(Scalar("SELECT SYSDATE \"Data\" FROM DUAL").AsDateTime().Value, testsupport::FixedNow().Value);
    EXPECT_EQ(rtl::Now().Value, rtl::EncodeDateTime(2026, 3, 2, 10, 0, 0, 0).Value);

    erp.SetUser("ANA");
    erp.SetEmpresa(3);
    EXPECT_EQ(Scalar("select user from dual"), rtl::Variant("ANA"));
    EXPECT_EQ(Scalar("select KORVA.PKG_KORVA.Get_Empresa from dual").AsInteger(), 3);
}

TEST_F(ErpTest, SeededRowsReadBackAndEachTestStartsEmpty) {
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA.LOG_KORVA").AsInteger(), 0);
    erp.Script("insert into KORVA.PARAMETERS (NAME) values ('Frigorifico Modelo');\n"
               "insert into KORVA.PARAMETERS (NAME) values ('Zeta');\n");
    EXPECT_EQ(Scalar("select UPPER(min(name)) NAME from KORVA.parameters"), rtl::Variant("FRIGORIFICO MODELO"));
    auto rows = Rows("select name from korva.parameters where name like :p order by 1", {{"p", "Z%", false}});
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][0], rtl::Variant("Zeta"));
    EXPECT_TRUE(Scalar("select name from korva.parameters where 1 = 0").IsNull());
    Exec("insert into KORVA.LOG_KORVA (USUARIO) values ('X')");
}

TEST_F(ErpTest, SecondSeedingTestSeesNoRowsOfTheFirst) {
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA.LOG_KORVA").AsInteger(), 0);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA.PARAMETERS").AsInteger(), 0);
}

// A query of the module names "Data_Base" and runs on the fixture's session.
TEST_F(ErpTest, QueriesOnDataBaseShareTheFixturesSession) {
    ASSERT_EQ(db::TDatabase::Find("data_base"), &erp.Database());
    Exec("insert into KORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) values (7, 'Sete')");
    erp.SetEmpresa(7);
    db::TQuery q;
    q.SetDatabaseName("Data_Base");
    q.SQL().Add("SELECT RAZAO_SOCIAL NOME FROM KORVA_FIS.EMPRESA");
    q.SQL().Add(" WHERE CODIGO_EMPRESA = KORVA.PKG_KORVA.GET_EMPRESA");
    q.Open();
    ASSERT_EQ(q.RecordCount(), 1);
    EXPECT_EQ(q.FieldByName("NOME").AsString(), "Sete");

    // Writes through the database are seen by the fixture's helpers.
    erp.Database().StartTransaction();
    db::TQuery ins;
    ins.SetDatabaseName("Data_Base");
    ins.SQL().Add("insert into KORVA.PARAMETERS (NAME) values ('Modelo')");
    ins.ExecSQL();
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA.PARAMETERS").AsInteger(), 1);
    erp.Database().Rollback();
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA.PARAMETERS").AsInteger(), 0);
}

TEST_F(ErpTest, DialogsAreAnsweredByTheScriptedUi) {
    erp.Ui().AnswerTo("Deseja excluir registro?", vcl::mrYes);
    EXPECT_EQ(vcl::MessageDlg("Deseja excluir registro?", vcl::mtConfirmation, vcl::mbYesNo), vcl::mrYes);
    vcl::ShowMessage("Registro gravado.");
    EXPECT_TRUE(erp.Ui().Shown("Registro gravado."));
    EXPECT_EQ(erp.Ui().Log().size(), 2u);
}

// Every row of every table, in an order of its own, and the session: what
// two loads of the demo must agree on. A user's password salt is drawn anew
// each time a user is created, so only the names and numbers are compared.
std::string Dump(testsupport::ErpDatabase& erp) {
    sqlite3* db = erp.Engine().Handle();
    auto texts = [&](const std::string& sql) {
        std::vector<std::string> rows;
        sqlite3_stmt* s = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(db, sql.c_str(), -1, &s, nullptr), SQLITE_OK) << sql;
        while (sqlite3_step(s) == SQLITE_ROW) {
            std::string row;
            for (int c = 0; c < sqlite3_column_count(s); ++c) {
                const unsigned char* t = sqlite3_column_text(s, c);
                row += t ? reinterpret_cast<const char*>(t) : "<null>";
                row += '|';
            }
            rows.push_back(row);
        }
        sqlite3_finalize(s);
        return rows;
    };
    std::string dump;
    for (const auto& t : texts("SELECT name, sql FROM sqlite_master ORDER BY name")) dump += t + '\n';
    for (const auto& t : texts("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name")) {
        const std::string table = t.substr(0, t.size() - 1);
        const std::string columns = table == "ORAEMU$USERS" ? "NAME, USER_ID" : "*";
        auto rows = texts("SELECT " + columns + " FROM \"" + table + "\"");
        std::sort(rows.begin(), rows.end());
        dump += table + ": " + std::to_string(rows.size()) + '\n';
        for (const auto& r : rows) dump += r + '\n';
    }
    const oraemu::Session& s = erp.Engine().GetSession();
    dump += s.User + ' ' + std::to_string(s.UserId) + ' ' + std::to_string(s.Empresa) + '\n';
    for (const auto& [name, value] : s.Vars) dump += name + '=' + value.AsString() + '\n';
    return dump;
}

// The demo copied from the program's first load is the script's own result,
// and goes on as a loaded one does; a database a test has written to gets
// the script itself, over what the test wrote.
TEST(ErpFixtureDemo, TheCopiedDemoIsTheScriptsResult) {
    testsupport::ErpDatabase direct;
    direct.Script(testsupport::DemoScript());
    const std::string expected = Dump(direct);
    EXPECT_GT(expected.size(), 100000u);
    const auto next = [](testsupport::ErpDatabase& erp) {
        erp.Exec("insert into KORVA.LOG_KORVA (USUARIO) values (user)");
        return erp.Rows("SELECT USUARIO, COUNT(*) FROM KORVA.LOG_KORVA GROUP BY USUARIO");
    };
    const auto afterwards = next(direct);

    for (int load = 0; load < 2; ++load) {
        SCOPED_TRACE(load);
        testsupport::ErpDatabase erp;
        erp.LoadDemo();
        EXPECT_EQ(Dump(erp), expected);
        EXPECT_EQ(next(erp), afterwards);
    }

    testsupport::ErpDatabase seeded;
    seeded.Exec("insert into KORVA.PARAMETERS (NAME) values ('Semeado')");
    seeded.LoadDemo();
    EXPECT_EQ(seeded.Scalar("SELECT COUNT(*) FROM KORVA.PARAMETERS WHERE NAME = 'Semeado'").AsInteger(), 1);
    EXPECT_NE(Dump(seeded), expected);
}

TEST(ErpFixtureClock, ReleasedWhenTheFixtureGoes) {
    { testsupport::ErpDatabase erp; }
    EXPECT_NE(rtl::Now().Value, testsupport::FixedNow().Value);
}

}  // namespace
