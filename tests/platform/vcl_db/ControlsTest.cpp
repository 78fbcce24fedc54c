#include <gtest/gtest.h>

#include "db/db.h"
#include "support/ErpFixture.h"
#include "vcl/Builder.h"
#include "vcl/Forms.h"
#include "vcl/ScriptedUi.h"
#include "vcl/cxGrid.h"
#include "vcl/cxVGrid.h"

using namespace vcl;

namespace {

// Groups and their products: a master-detail pair, a vertical grid over a
// product, a spin edit.
class NewControls : public testsupport::ErpTest {
protected:
    void SetUp() override {
        Exec("CREATE TABLE T_GRUPO2 (CODIGO NUMBER(3), NOME VARCHAR2(20))");
        Exec("INSERT INTO T_GRUPO2 VALUES (10, 'Bovinos')");
        Exec("INSERT INTO T_GRUPO2 VALUES (20, 'Suinos')");
        Exec("INSERT INTO T_GRUPO2 VALUES (30, 'Aves')");
        Exec("CREATE TABLE T_ITEM2 (CODIGO NUMBER(5), GRUPO NUMBER(3), NOME VARCHAR2(20), PESO NUMBER(8,3))");
        Exec("INSERT INTO T_ITEM2 VALUES (1, 10, 'Picanha', 1.25)");
        Exec("INSERT INTO T_ITEM2 VALUES (2, 20, 'Lombo', 2)");
        Exec("INSERT INTO T_ITEM2 VALUES (3, 10, 'Alcatra', 3.5)");
        form = CreateForm<TForm>(nullptr);
        grupos = Query("Q_Grupo", "select * from T_GRUPO2 order by CODIGO");
        itens = Query("Q_Item", "select * from T_ITEM2 order by CODIGO");
    }
    void TearDown() override {
        form->Free();
        ErpTest::TearDown();
    }
    db::TDataSource* Query(const char* name, const char* sql) {
        auto* q = Make<db::TQuery>(form, name).Get();
        q->SetDatabaseName("Data_Base");
        q->SQL().SetText(sql);
        auto* ds = Make<db::TDataSource>(form, std::string("DS_") + name).Get();
        ds->SetDataSet(q);
        return ds;
    }
    // A grid of the groups whose level below shows each group's items.
    std::pair<TcxGridDBTableView*, TcxGridDBTableView*> GruposEItens() {
        auto* g = Make<TcxGrid>(form, form, "cxGrid1").Get();
        auto* master = Make<TcxGridDBTableView>(form, g, "view_Grupo").Get();
        auto* detail = Make<TcxGridDBTableView>(form, g, "view_Item").Get();
        auto* nivel = Make<TcxGridLevel>(form, g, "lvGrupo").Get();
        nivel->SetGridView(master);
        nivel->Add()->SetGridView(detail);
        master->DataController.SetDataSource(grupos);
        detail->DataController.SetDataSource(itens);
        detail->DataController.MasterKeyFieldNames = "CODIGO";
        detail->DataController.DetailKeyFieldNames = "GRUPO";
        return {master, detail};
    }
    TForm* form = nullptr;
    db::TDataSource* grupos = nullptr;
    db::TDataSource* itens = nullptr;
};

TEST_F(NewControls, MasterRowsExpandIntoTheirDetailRows) {
    auto [master, detail] = GruposEItens();
    std::vector<std::string> eventos;
    master->DataController.OnDetailExpanded = [&](TcxGridDBDataController*, int r) {
        eventos.push_back("+" + std::to_string(r));
    };
    master->DataController.OnDetailCollapsed = [&](TcxGridDBDataController*, int r) {
        eventos.push_back("-" + std::to_string(r));
    };
    grupos->DataSet()->Open();
    itens->DataSet()->Open();
    EXPECT_EQ(master->DetailViews(), (std::vector<TcxCustomGridTableView*>{detail}));
    EXPECT_EQ(detail->MasterView(), master);
    EXPECT_EQ(master->DetailRecords(0, *detail), (std::vector<int>{0, 2}));  // Picanha, Alcatra
    EXPECT_EQ(master->DetailRecords(1, *detail), (std::vector<int>{1}));
    EXPECT_FALSE(master->HasDetails(2));  // Aves has none: nothing to expand
    master->Expand(2);
    EXPECT_FALSE(master->Expanded(2));

    // As the focused-row loop of a screen that opens everything: each
    // master row with details expanded, then all collapsed before a scroll.
    master->ExpandAll();
    EXPECT_TRUE(master->Expanded(0));
    EXPECT_TRUE(master->Expanded(1));
    master->CollapseAll();
    EXPECT_FALSE(master->Expanded(0));
    erp.Ui().Act([&] { master->UserToggleExpanded(1); });
    EXPECT_TRUE(master->Expanded(1));
    EXPECT_EQ(eventos, (std::vector<std::string>{"+0", "+1", "-0", "-1", "+1"}));
    // Reopening the master starts collapsed.
    grupos->DataSet()->Close();
    grupos->DataSet()->Open();
    EXPECT_FALSE(master->Expanded(1));
}

// A detail that follows the focused master row (its query reopened for
// that row after each scroll, the expanded rows collapsed before it): every
// master row shows its button, and the user's click focuses the row first,
// so the detail shown is always the focused row's.
TEST_F(NewControls, ADetailFollowingTheFocusedRowExpandsOnlyThere) {
    auto [master, detail] = GruposEItens();
    auto* q = static_cast<db::TQuery*>(itens->DataSet());
    q->SQL().SetText("select * from T_ITEM2 where GRUPO = :GRUPO order by CODIGO");
    db::TDataSet* m = grupos->DataSet();
    m->BeforeScroll = [&](db::TDataSet&) { master->CollapseAll(true); };
    m->AfterScroll = [&](db::TDataSet& d) {
        q->Close();
        q->ParamByName("GRUPO").SetValue(d.FieldByName("CODIGO").Value());
        q->Open();
    };
    m->Open();
    ASSERT_EQ(master->DetailRecords(0, *detail).size(), 2u);
    EXPECT_FALSE(master->HasExpandButton(1)) << "the detail holds only the focused row's records";
    master->OptionsView.ExpandButtonsForEmptyDetails = true;
    for (int r : {0, 1, 2}) EXPECT_TRUE(master->HasExpandButton(r)) << r;

    struct {
        int row;
        std::vector<bool> expanded;
        std::vector<int> details;  // the detail's records under the clicked row
    } cliques[] = {
        {1, {false, true, false}, {0}},          // Suinos: Lombo
        {0, {true, false, false}, {0, 1}},       // Bovinos: the other expanded row collapsed first
        {0, {false, false, false}, {0, 1}},      // the same button again collapses
        {2, {false, false, true}, {}},           // Aves: expanded, nothing under it
    };
    for (const auto& c : cliques) {
        erp.Ui().Act([&] { master->UserToggleExpanded(c.row); });
        EXPECT_EQ(master->FocusedRowIndex(), c.row);
        for (int r : {0, 1, 2}) EXPECT_EQ(master->Expanded(r), c.expanded[size_t(r)]) << c.row << " " << r;
        EXPECT_EQ(master->DetailRecords(c.row, *detail), c.details) << c.row;
    }
}

TEST_F(NewControls, ReadOnlyVerticalGridShowsTheCurrentRecord) {
    auto* vg = Make<TcxDBVerticalGrid>(form, form, "cxDBVerticalGrid1").Get();
    vg->OptionsData.Editing = false;
    vg->OptionsData.Inserting = false;
    vg->OptionsData.Deleting = false;
    vg->SetDataSource(itens);
    TcxDBEditorRow* codigo = vg->Add("Código Regra", "CODIGO");
    TcxDBEditorRow* nome = vg->Add("Categoria", "NOME");
    TcxDBEditorRow* oculto = vg->Add("Grupo", "GRUPO");
    oculto->Visible = false;
    EXPECT_EQ(vg->DisplayText(codigo), "");  // dataset closed: empty rows
    itens->DataSet()->Open();
    dynamic_cast<db::TNumericField&>(itens->DataSet()->FieldByName("PESO")).DisplayFormat = ",0.00";
    vg->Add("Peso", "PESO");
    EXPECT_TRUE(vg->ReadOnly());
    ASSERT_EQ(vg->VisibleRows().size(), 3u);
    EXPECT_EQ(vg->DisplayText(codigo), "1");
    EXPECT_EQ(vg->DisplayText(nome), "Picanha");
    EXPECT_EQ(vg->DisplayText(vg->Rows(3)), "1,25");
    // The row's own format stands before the field's.
    vg->Rows(3)->Properties.DisplayFormat = ",0.0000;-,0.0000";
    EXPECT_EQ(vg->DisplayText(vg->Rows(3)), "1,2500");
    vg->Rows(3)->Properties.DisplayFormat.clear();
    itens->DataSet()->Next();
    EXPECT_EQ(vg->DisplayText(nome), "Lombo");
    oculto->Free();
    EXPECT_EQ(vg->RowCount(), 3);
}

TEST_F(NewControls, SpinEditStepsWithinItsLimits) {
    auto* spn = Make<TcxSpinEdit>(form, form, "spnLimite").Get();
    spn->Properties.MinValue = 1;
    spn->Properties.MaxValue = 50;
    spn->SetValue(30);
    EXPECT_EQ(spn->Text(), "30");
    form->Show();
    ScriptedUi& ui = erp.Ui();
    ui.Focus(spn);
    ui.Press(VK_UP);
    EXPECT_EQ(spn->Value(), 31);
    ui.Type(spn, "99");
    ui.Press(VK_DOWN);  // the typed 99 is held to 50, then one less
    EXPECT_EQ(spn->Value(), 49);
    spn->SetValue(0);
    EXPECT_EQ(spn->Value(), 1);
    spn->SetText("7,6");
    EXPECT_EQ(spn->Text(), "8");
}

}  // namespace
