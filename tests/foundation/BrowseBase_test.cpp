// The browse bases: rights on the buttons, row-dependent buttons, title
// clicks on the older and newer line.
#include "BaseFormsScreens.h"
#include "foundation/U_KORVA.h"
#include "support/ErpFixture.h"
#include "vcl/Menus.h"
#include "vcl/ScriptedUi.h"

using namespace basetest;

namespace {

class TF_Lista2 : public TF_EntryGrid2 {
    VCL_CLASS(TF_Lista2, TF_EntryGrid2)
public:
    explicit TF_Lista2(rtl::TComponent* AOwner) : TF_EntryGrid2(AOwner) {
        Q = vcl::Make<db::TQuery>(this, "Q");
        U = vcl::Make<db::TUpdateSQL>(this, "U");
        PreparaQuery(Q, U);
        DS = new db::TDataSource(Q);
        Grade = vcl::Make<vcl::TDBGrid>(this, this, "Grade").With([this](vcl::TDBGrid& g) { g.SetDataSource(DS); });
        Grade->OnTitleClick = rtl::Bind<TF_EntryGrid2>(this, &TF_EntryGrid2::OnCliqueTitulo);
        MainTable = Q;
    }
    ~TF_Lista2() override { delete DS; }
    db::TQuery* Q;
    db::TUpdateSQL* U;
    db::TDataSource* DS;
    vcl::TDBGrid* Grade;
};

class TF_Lista5 : public TF_EntryGrid5 {
    VCL_CLASS(TF_Lista5, TF_EntryGrid5)
public:
    explicit TF_Lista5(rtl::TComponent* AOwner) : TF_EntryGrid5(AOwner) {
        MainTable->SQL().Add("SELECT ID, NOME FROM KORVA.BASE_TESTE");
        Grade = vcl::Make<vcl::TDBGrid>(this, this, "Grade").With([this](vcl::TDBGrid& g) {
            g.SetDataSource(DS_MainTable);
        });
        Grade->OnTitleClick = rtl::Bind<TF_EntryGrid5>(this, &TF_EntryGrid5::CliqueTitulo);
    }
    vcl::TDBGrid* Grade;
};

class BrowseBaseTest : public testsupport::ErpTest {
protected:
    void SetUp() override {
        Exec(kCreate);
        Exec("INSERT INTO KORVA.BASE_TESTE (ID, NOME) VALUES (1, 'B')");
        Exec("INSERT INTO KORVA.BASE_TESTE (ID, NOME) VALUES (2, 'A')");
    }
};

TEST_F(BrowseBaseTest, OlderLineRightsCaptionAndDisable) {
    U_KORVA::LogAuditoriaHabilitado = false;
    erp.SetRights(false, true, true);
    auto* f = vcl::CreateForm<TF_Lista2>(nullptr);
    EXPECT_TRUE(U_KORVA::LogAuditoriaHabilitado);
    f->Show();
    EXPECT_EQ(f->B_Altera->Caption(), "&Visualiza");
    EXPECT_TRUE(f->B_Altera->Enabled());
    EXPECT_FALSE(f->B_Exclui->Enabled());
    EXPECT_FALSE(f->Exclui1->Enabled());
    EXPECT_TRUE(f->B_Novo->Enabled());
    EXPECT_TRUE(f->Q->Active());
    EXPECT_EQ(f->GetSQLPrincipal(), f->Q->SQL().Text());
    f->Free();
}

TEST_F(BrowseBaseTest, OlderLineTitleClickWrapsAndToggles) {
    auto* f = vcl::CreateForm<TF_Lista2>(nullptr);
    f->Show();
    const std::string original = f->Q->SQL().Text();
    erp.Ui().ClickGridTitle(f->Grade, 1);
    EXPECT_EQ(f->Q->SQL().Text(), "SELECT * FROM (" + original + ") X\r\n/* Clausula ORDER BY */\r\n"
                                  "ORDER BY \"NOME\" ASC /* ORDER ASC */\r\n");
    EXPECT_EQ(f->Q->FieldByName("NOME").AsString(), "A");
    EXPECT_EQ(f->ULTIMO_ORDER_BY_Filtro, "\"NOME\"");
    erp.Ui().ClickGridTitle(f->Grade, 1);
    EXPECT_NE(f->Q->SQL().Text().find("ORDER BY \"NOME\" DESC /* ORDER DESC */"), std::string::npos);
    EXPECT_EQ(f->Q->FieldByName("NOME").AsString(), "B");
    EXPECT_EQ(f->Q->SQL().Text().find("SELECT * FROM (SELECT * FROM"), std::string::npos);
    erp.Ui().ClickGridTitle(f->Grade, 1);
    EXPECT_NE(f->Q->SQL().Text().find("ASC /* ORDER ASC */"), std::string::npos);
    f->Free();
}

TEST_F(BrowseBaseTest, NewerLineButtonsFollowRowsAndRights) {
    Exec("DELETE FROM KORVA.BASE_TESTE");
    erp.SetRights(false, false, true);
    auto* f = vcl::CreateForm<TF_Lista5>(nullptr);
    f->Show();
    EXPECT_FALSE(f->B_Altera->Enabled());
    EXPECT_FALSE(f->B_Print->Enabled());
    EXPECT_FALSE(f->Imprime1->Enabled());
    f->MainTable->Append();
    f->MainTable->FieldByName("ID").SetValue(5);
    f->MainTable->FieldByName("NOME").SetValue("X");
    f->MainTable->Post();
    EXPECT_TRUE(f->B_Altera->Enabled());
    EXPECT_TRUE(f->Altera1->Enabled());
    EXPECT_FALSE(f->B_Exclui->Enabled());  // no delete rights, rows or not
    f->Free();
}

TEST_F(BrowseBaseTest, NewerLineTitleClickKeepsOneWhereMarker) {
    auto* f = vcl::CreateForm<TF_Lista5>(nullptr);
    f->Show();
    for (int i = 0; i < 3; ++i) erp.Ui().ClickGridTitle(f->Grade, 1);
    EXPECT_EQ(f->MainTable->SQL().Text(), "SELECT ID, NOME FROM KORVA.BASE_TESTE\r\n/* Clausula WHERE */\r\n"
                                          "/* Clausula ORDER BY */\r\nORDER BY \"NOME\"\r\n");
    EXPECT_EQ(f->MainTable->FieldByName("NOME").AsString(), "A");
    f->Free();
}

}  // namespace
