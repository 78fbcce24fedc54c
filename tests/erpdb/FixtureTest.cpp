// The ERP fixture itself.
#include <gtest/gtest.h>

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

TEST(ErpFixtureClock, ReleasedWhenTheFixtureGoes) {
    { testsupport::ErpDatabase erp; }
    EXPECT_NE(rtl::Now().Value, testsupport::FixedNow().Value);
}

}  // namespace
