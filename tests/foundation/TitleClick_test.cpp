// The title-click routines outside the browse bases: the shared routine of
// the older line and the newer query screens' handler, column quoting.
#include "BaseFormsScreens.h"
#include "foundation/C_Consult_Form5.h"
#include "support/ErpFixture.h"
#include "vcl/ScriptedUi.h"

namespace {

class TitleClickTest : public testsupport::ErpTest {
protected:
    void SetUp() override {
        Exec(basetest::kCreate);
        Exec("INSERT INTO KORVA.BASE_TESTE (ID, NOME) VALUES (1, 'B')");
        Exec("INSERT INTO KORVA.BASE_TESTE (ID, NOME) VALUES (2, 'A')");
        f = vcl::CreateForm<TF_Consult_Form5>(nullptr);
        q = vcl::Make<db::TQuery>(f, "Q");
        q->SetDatabaseName("Data_Base");
        // The quoted mixed-case alias and the :MINIMO parameter are there on purpose: a title
        // click rewrites this text, and it must quote the column and keep the parameter's value.
        q->SQL().Add("SELECT ID, NOME \"Nome do item\" FROM KORVA.BASE_TESTE WHERE ID > :MINIMO");
        q->ParamByName("MINIMO").SetValue(0);
        ds = new db::TDataSource(q);
        g = vcl::Make<vcl::TDBGrid>(f, f, "G").With([this](vcl::TDBGrid& x) { x.SetDataSource(ds); });
        q->Open();
        f->Show();
    }
    void TearDown() override {
        // The form goes before ds because its grid points at ds. The source comes from a plain
        // new, so it is deleted by hand, and the base's teardown runs last.
        f->Free();
        delete ds;
        ErpTest::TearDown();
    }
    TF_Consult_Form5* f;
    db::TQuery* q;
    db::TDataSource* ds;
    vcl::TDBGrid* g;
};

// Two clicks on one title leave one wrapping and the same ascending order. Sorted by name, the row
// inserted second ('A') comes first.
TEST_F(TitleClickTest, SharedRoutineWrapsAlwaysAscendingAndKeepsParameters) {
    g->OnTitleClick = [this](vcl::TColumn* c) { C_EntryGrid2::OrdenaPorColuna(g, c); };
    erp.Ui().ClickGridTitle(g, 1);
    erp.Ui().ClickGridTitle(g, 1);
    const std::string sql = q->SQL().Text();
    EXPECT_EQ(sql.substr(0, 15), "SELECT * FROM (");
    EXPECT_NE(sql.find(") X\r\n/* Clausula ORDER BY */\r\nORDER BY \"Nome do item\"\r\n"), std::string::npos);
    EXPECT_EQ(sql.find("SELECT * FROM (SELECT * FROM"), std::string::npos);
    EXPECT_EQ(q->FieldByName("Nome do item").AsString(), "A");
    EXPECT_EQ(q->ParamByName("MINIMO").Value().AsInteger(), 0);
}

// The second click replaces the first one's ORDER BY: column 0 leaves no trace, and the WHERE
// marker is not added again.
TEST_F(TitleClickTest, NewerQueryScreenAddsWhereMarkerOnlyWithoutOrderMarker) {
    g->OnTitleClick = rtl::Bind<TF_Consult_Form5>(f, &TF_Consult_Form5::CliqueTitulo);
    erp.Ui().ClickGridTitle(g, 0);
    erp.Ui().ClickGridTitle(g, 1);
    EXPECT_EQ(q->SQL().Text(),
              "SELECT ID, NOME \"Nome do item\" FROM KORVA.BASE_TESTE WHERE ID > :MINIMO\r\n/* Clausula WHERE */\r\n"
              "/* Clausula ORDER BY */\r\nORDER BY \"Nome do item\"\r\n");
    EXPECT_EQ(vcl::Screen->Cursor(), vcl::crDefault);
}

}  // namespace
