#include <array>
#include <functional>
#include <initializer_list>
#include <map>

#include <gtest/gtest.h>

#include <functional>

#include "db/db.h"
#include "support/ErpFixture.h"
#include "vcl/Builder.h"
#include "vcl/DBCtrls.h"
#include "vcl/Menus.h"
#include "vcl/DBGrids.h"
#include "vcl/Forms.h"
#include "vcl/ScriptedUi.h"
#include "vcl/cxDBEdit.h"
#include "vcl/MaskUtils.h"
#include "vcl/cxGrid.h"

using namespace vcl;

namespace {

// A screen over a caller's query: an edit form with data-aware editors and
// grids, as the screens build theirs.
class DataAwareTest : public testsupport::ErpTest {
protected:
    void SetUp() override {
        Exec("CREATE TABLE T_PRODUTO (CODIGO NUMBER(10) PRIMARY KEY, DESCRICAO VARCHAR2(20), "
             "VALOR NUMBER(12,2), ATIVO VARCHAR2(1), GRUPO NUMBER(3))");
        Exec("INSERT INTO T_PRODUTO VALUES (1, 'Picanha', 50.5, 'S', 10)");
        Exec("INSERT INTO T_PRODUTO VALUES (2, 'Alcatra', 30, 'N', 20)");
        Exec("INSERT INTO T_PRODUTO VALUES (3, 'Fraldinha', 19.5, 'S', 10)");
        Exec("CREATE TABLE T_GRUPO (CODIGO NUMBER(3), NOME VARCHAR2(20))");
        Exec("INSERT INTO T_GRUPO VALUES (10, 'Bovinos')");
        Exec("INSERT INTO T_GRUPO VALUES (20, 'Suinos')");
        NovaTela();
    }
    // The form and its query, made anew.
    void NovaTela() {
        if (form) form->Free();
        form = CreateForm<TForm>(nullptr);
        form->SetName("F_Teste");
        q = Make<db::TQuery>(form, "Q_Produto");
        q->SetDatabaseName("Data_Base");
        q->SQL().SetText("select * from T_PRODUTO order by CODIGO");
        q->SetCachedUpdates(true);
        ds = Make<db::TDataSource>(form, "DS_Produto");
        ds->SetDataSet(q);
    }
    void TearDown() override {
        form->Free();
        ErpTest::TearDown();
    }
    ScriptedUi& Ui() { return erp.Ui(); }
    db::TField& F(const char* name) { return q->FieldByName(name); }
    // A grid on the form showing the query through one table view.
    TcxGridDBTableView* CxView(const std::string& grid, const std::string& view, const std::string& level) {
        auto* g = Make<TcxGrid>(form, form, grid).Get();
        auto* v = Make<TcxGridDBTableView>(form, g, view).Get();
        Make<TcxGridLevel>(form, g, level).Get()->SetGridView(v);
        v->DataController.SetDataSource(ds);
        return v;
    }
    TcxGridDBColumn* CxColumn(TcxGridDBTableView* view, const std::string& name, const char* field) {
        auto* c = Make<TcxGridDBColumn>(form, view, name).Get();
        c->DataBinding.FieldName = field;
        return c;
    }

    TForm* form = nullptr;
    db::TQuery* q = nullptr;
    db::TDataSource* ds = nullptr;
};

TEST_F(DataAwareTest, EditTypingWritesTheFieldOnLeavingAndCancelRestores) {
    TDBEdit* ed = Make<TDBEdit>(form, form, "DBEdit1");
    ed->SetDataSource(ds);
    ed->SetDataField("DESCRICAO");
    TEdit* other = Make<TEdit>(form, form, "Edit1");
    q->Open();
    form->Show();
    EXPECT_EQ(ed->Text(), "Picanha");

    ASSERT_TRUE(Ui().Type(ed, "Maminha"));
    EXPECT_EQ(q->State(), db::dsEdit);
    EXPECT_EQ(F("DESCRICAO").AsString(), "Picanha");  // not before leaving
    ASSERT_TRUE(Ui().Focus(other));
    EXPECT_EQ(F("DESCRICAO").AsString(), "Maminha");

    q->Cancel();
    EXPECT_EQ(q->State(), db::dsBrowse);
    EXPECT_EQ(ed->Text(), "Picanha");

    q->Next();  // follows scrolling
    EXPECT_EQ(ed->Text(), "Alcatra");

    // The field's display text when not focused; a post flushes a pending edit.
    auto& valor = dynamic_cast<db::TNumericField&>(F("VALOR"));
    valor.DisplayFormat = "#,##0.00";
    TDBEdit* ev = Make<TDBEdit>(form, form, "DBEdit2");
    ev->SetDataSource(ds);
    ev->SetDataField("VALOR");
    EXPECT_EQ(ev->Text(), "30,00");
    ASSERT_TRUE(Ui().Type(ev, "42"));
    q->Post();
    EXPECT_DOUBLE_EQ(F("VALOR").AsFloat(), 42);
}

// A typed key its field cannot hold never reaches the edit: an integer
// field takes digits and a sign, a decimal one its decimal separator too,
// a text field anything. Text put there whole (a paste) still meets the
// field's conversion.
TEST_F(DataAwareTest, EditDropsTypedKeysItsFieldCannotHold) {
    q->Open();
    ASSERT_EQ(F("CODIGO").DataType(), db::ftInteger);
    ASSERT_EQ(F("VALOR").DataType(), db::ftFloat);
    const struct {
        const char* field;
        const char* typed;
        const char* shown;
    } cases[] = {
        {"CODIGO", "ABC", ""},
        {"CODIGO", "4a,2.", "42"},
        {"CODIGO", "-7", "-7"},
        {"VALOR", "1x2,5", "12,5"},
        {"VALOR", "+3.000,25e1", "+3000,251"},
        {"DESCRICAO", "Ab 1,-", "Ab 1,-"},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " " + c.typed);
        TDBEdit* ed = Make<TDBEdit>(form, form, "DBEditCaso" + std::to_string(++n));
        ed->SetDataSource(ds);
        ed->SetDataField(c.field);
        form->Show();
        q->Append();  // an empty row: the edit shows only what it took
        Ui().Type(ed, c.typed);
        EXPECT_EQ(ed->Text(), c.shown);
        q->Cancel();
    }
    // a whole text is left to the field, which refuses it with its message
    TDBEdit* ed = Make<TDBEdit>(form, form, "DBEditColado");
    ed->SetDataSource(ds);
    ed->SetDataField("CODIGO");
    ASSERT_TRUE(Ui().Focus(ed));
    ed->SetText("ABC");
    try {
        ed->UpdateRecord();
        ADD_FAILURE() << "the field took ABC";
    } catch (const rtl::Exception& e) {
        EXPECT_EQ(e.Message().rfind("Valor inválido para o campo 'CODIGO': 'ABC'", 0), 0u) << e.Message();
    }
    q->Cancel();
}

// An amount edit over a grouping format shows the thousands separator while
// focused too; that text, edited at its end, is taken back and posts.
TEST_F(DataAwareTest, AmountEditTakesBackTheGroupedTextItShows) {
    Exec("UPDATE T_PRODUTO SET VALOR = 1234.5 WHERE CODIGO = 1");
    q->Open();
    dynamic_cast<db::TNumericField&>(F("VALOR")).DisplayFormat = "#,0.00";
    TDBEdit* ed = Make<TDBEdit>(form, form, "DBEdit1");
    ed->SetDataSource(ds);
    ed->SetDataField("VALOR");
    Make<TEdit>(form, form, "Edit1");
    form->Show();
    ASSERT_TRUE(Ui().Focus(ed));
    ASSERT_EQ(ed->Text(), "1.234,50");
    Ui().Act([&] { ed->SetSelStart(int(ed->Text().size())); });  // the caret at the end
    ASSERT_TRUE(Ui().Press(VK_BACK));
    ASSERT_TRUE(Ui().Press(VK_BACK));
    for (char32_t ch : {U'6', U'0'}) Ui().Act([&] { form->DispatchChar(ch); });
    ASSERT_TRUE(Ui().Press(VK_TAB));
    EXPECT_FALSE(ed->Focused());
    EXPECT_DOUBLE_EQ(F("VALOR").AsFloat(), 1234.6);
    q->Post();
    EXPECT_EQ(q->State(), db::dsBrowse);
    EXPECT_EQ(ed->Text(), "1.234,60");
}

TEST_F(DataAwareTest, ReadOnlyFromFieldControlOrSourceRefusesTyping) {
    TDBEdit* ed = Make<TDBEdit>(form, form, "DBEdit1");
    ed->SetDataSource(ds);
    ed->SetDataField("DESCRICAO");
    Make<TEdit>(form, form, "Edit1");
    q->Open();
    form->Show();
    struct Case {
        const char* what;
        std::function<void()> arrange, undo;
    } cases[] = {
        {"field", [&] { F("DESCRICAO").ReadOnly = true; }, [&] { F("DESCRICAO").ReadOnly = false; }},
        {"control", [&] { ed->ReadOnly = true; }, [&] { ed->ReadOnly = false; }},
        {"source", [&] { ds->AutoEdit = false; }, [&] { ds->AutoEdit = true; }},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.arrange();
        Ui().Type(ed, "X");
        EXPECT_EQ(q->State(), db::dsBrowse);
        EXPECT_EQ(ed->Text(), "Picanha");
        c.undo();
    }
    // A name the dataset lacks leaves the editor empty and unusable.
    ed->SetDataField("NAO_EXISTE");
    Ui().Type(ed, "X");
    EXPECT_EQ(ed->Text(), "");
    EXPECT_EQ(q->State(), db::dsBrowse);
}

TEST_F(DataAwareTest, CheckBoxRadioGroupAndLookupWriteTheirValues) {
    auto* grupos = Make<db::TQuery>(form, "Q_Grupo").Get();
    grupos->SetDatabaseName("Data_Base");
    grupos->SQL().SetText("select * from T_GRUPO order by CODIGO");
    auto* dsGrupo = Make<db::TDataSource>(form, "DS_Grupo").Get();
    dsGrupo->SetDataSet(grupos);
    grupos->Open();

    auto* cb = Make<TDBCheckBox>(form, form, "DBCheckBox1").Get();
    cb->ValueChecked = "S";
    cb->ValueUnchecked = "N";
    cb->SetDataSource(ds);
    cb->SetDataField("ATIVO");
    auto* rg = Make<TDBRadioGroup>(form, form, "DBRadioGroup1").Get();
    rg->Items.Add("Bovinos");
    rg->Items.Add("Suinos");
    rg->Values.Add("10");
    rg->Values.Add("20");
    rg->SetDataSource(ds);
    rg->SetDataField("GRUPO");
    auto* lk = Make<TDBLookupComboBox>(form, form, "DBLookupComboBox1").Get();
    lk->SetListSource(dsGrupo);
    lk->KeyField = "CODIGO";
    lk->ListField = "NOME";
    lk->SetDataSource(ds);
    lk->SetDataField("GRUPO");
    q->Open();
    form->Show();

    EXPECT_TRUE(cb->Checked());
    EXPECT_EQ(rg->ItemIndex(), 0);
    EXPECT_EQ(lk->Text(), "Bovinos");
    EXPECT_EQ(lk->UserItemCount(), 2);

    bool fieldSetWhenClicked = false;
    cb->OnClick = [&](TObject*) { fieldSetWhenClicked = F("ATIVO").AsString() == "N"; };
    ASSERT_TRUE(Ui().Click(cb));
    EXPECT_EQ(F("ATIVO").AsString(), "N");
    EXPECT_TRUE(fieldSetWhenClicked);
    EXPECT_EQ(q->State(), db::dsEdit);

    // A disabled item cannot be picked; enabled again, it can.
    rg->SetItemEnabled(1, false);
    Ui().Select(rg, "Suinos");
    EXPECT_EQ(F("GRUPO").AsInteger(), 10);
    EXPECT_EQ(rg->ItemIndex(), 0);
    rg->SetItemEnabled(1, true);
    ASSERT_TRUE(Ui().Select(rg, "Suinos"));
    EXPECT_EQ(F("GRUPO").AsInteger(), 20);
    EXPECT_EQ(lk->Text(), "Suinos");  // the lookup follows the field

    ASSERT_TRUE(Ui().Select(lk, "Bovinos"));
    EXPECT_EQ(F("GRUPO").AsInteger(), 10);
    EXPECT_EQ(rg->ItemIndex(), 0);
    EXPECT_EQ(grupos->FieldByName("CODIGO").AsInteger(), 10);  // the list moved to the key

    ASSERT_TRUE(Ui().Type(lk, "Su"));  // incremental search
    EXPECT_EQ(lk->KeyValue().AsInteger(), 20);

    q->Cancel();
    EXPECT_TRUE(cb->Checked());
    EXPECT_EQ(lk->Text(), "Bovinos");
}

TEST_F(DataAwareTest, DevExpressEditorsPostOnLeavingAndRefuseWhenReadOnly) {
    auto* te = Make<TcxDBTextEdit>(form, form, "cxDBTextEdit1").Get();
    te->DataBinding.SetDataSource(ds);
    te->DataBinding.SetDataField("DESCRICAO");
    auto* ce = Make<TcxDBCurrencyEdit>(form, form, "cxDBCurrencyEdit1").Get();
    ce->DataBinding.SetDataSource(ds);
    ce->DataBinding.SetDataField("VALOR");
    auto* ck = Make<TcxDBCheckBox>(form, form, "cxDBCheckBox1").Get();
    ck->Properties.ValueChecked = "S";
    ck->Properties.ValueUnchecked = "N";
    ck->DataBinding.SetDataSource(ds);
    ck->DataBinding.SetDataField("ATIVO");
    q->Open();
    form->Show();
    EXPECT_FALSE(te->InheritsFrom("TcxTextEdit"));
    EXPECT_TRUE(te->InheritsFrom("TcxCustomTextEdit"));
    EXPECT_EQ(te->Text(), "Picanha");
    EXPECT_EQ(ce->Text(), "50,50");
    EXPECT_TRUE(ck->Checked());

    ASSERT_TRUE(Ui().Type(ce, "1234,5"));
    EXPECT_EQ(q->State(), db::dsEdit);
    ASSERT_TRUE(Ui().Focus(te));
    EXPECT_DOUBLE_EQ(F("VALOR").AsFloat(), 1234.5);
    EXPECT_EQ(ce->Text(), "1.234,50");

    ASSERT_TRUE(Ui().Click(ck));
    EXPECT_EQ(F("ATIVO").AsString(), "N");
    q->Cancel();
    EXPECT_EQ(ce->Text(), "50,50");

    te->Properties.ReadOnly = true;
    Ui().Type(te, "X");
    EXPECT_EQ(q->State(), db::dsBrowse);
    EXPECT_EQ(te->Text(), "Picanha");
}

// A calculator edit shows the value in its own display format, else in the
// bound field's, else as the plain number.
TEST_F(DataAwareTest, CalcEditShowsItsOwnFormatElseTheFieldsFormat) {
    auto* calc = Make<TcxDBCalcEdit>(form, form, "cxDBCalcEdit1").Get();
    calc->DataBinding.SetDataSource(ds);
    calc->DataBinding.SetDataField("VALOR");
    q->Open();
    auto& valor = dynamic_cast<db::TNumericField&>(F("VALOR"));
    struct Caso {
        const char* proprio;
        const char* doCampo;
        const char* texto;
    } casos[] = {{"", ",0.00", "50,50"}, {"0.000", ",0.00", "50,500"}, {"", "", "50,5"}};
    for (const Caso& c : casos) {
        calc->Properties.DisplayFormat = c.proprio;
        valor.DisplayFormat = c.doCampo;
        EXPECT_EQ(calc->Text(), c.texto) << "'" << c.proprio << "' / '" << c.doCampo << "'";
    }
    valor.DisplayFormat = ",0.00";
    q->Next();
    EXPECT_EQ(calc->Text(), "30,00");
}

TEST_F(DataAwareTest, DBGridScrollsTitleClicksDrawsAndMultiSelects) {
    auto* grid = Make<TDBGrid>(form, form, "DBGrid1").Get();
    grid->SetDataSource(ds);
    q->Open();
    form->Show();
    ASSERT_EQ(grid->Columns.Count(), 5);  // default columns
    EXPECT_EQ(grid->Columns[1]->Title.Caption(), "DESCRICAO");

    ASSERT_TRUE(Ui().Focus(grid));
    Ui().Press(VK_DOWN);
    EXPECT_EQ(q->RecNo(), 2);
    ASSERT_TRUE(Ui().ClickGridCell(grid, 2, 1));
    EXPECT_EQ(q->RecNo(), 3);
    EXPECT_EQ(grid->SelectedField(), &F("DESCRICAO"));

    TColumn* clicked = nullptr;
    grid->OnTitleClick = [&](TColumn* c) { clicked = c; };
    ASSERT_TRUE(Ui().ClickGridTitle(grid, 2));
    EXPECT_EQ(clicked, grid->Columns[2]);

    // A draw handler colours inactive rows; each row is read without scrolling.
    int scrolls = 0;
    q->AfterScroll = [&](db::TDataSet&) { ++scrolls; };
    grid->OnDrawColumnCell = [&](TObject*, const TRect& r, int col, TColumn* c, TGridDrawState s) {
        if (F("ATIVO").AsString() == "N") grid->Canvas.Font.Color = clRed;
        grid->DefaultDrawColumnCell(r, col, c, s);
    };
    EXPECT_EQ(grid->DrawCell(1, 1).FontColor, clRed);
    EXPECT_EQ(grid->DrawCell(1, 1).Text, "Alcatra");
    EXPECT_NE(grid->DrawCell(0, 1).FontColor, clRed);
    EXPECT_EQ(scrolls, 0);

    // Typing into a cell edits it; leaving the row posts it.
    ASSERT_TRUE(Ui().ClickGridCell(grid, 0, 1));
    Ui().Type(grid, "Cupim");
    EXPECT_EQ(grid->CellText(0, 1), "Cupim");
    Ui().Press(VK_DOWN);
    EXPECT_EQ(q->RecNo(), 2);
    q->First();
    EXPECT_EQ(F("DESCRICAO").AsString(), "Cupim");

    grid->SetOptions(grid->Options() + TDBGridOptions{dgMultiSelect});
    ASSERT_TRUE(Ui().ClickGridCell(grid, 0));
    ASSERT_TRUE(Ui().ClickGridCell(grid, 2, -1, TShiftState{ssCtrl}));
    ASSERT_EQ(grid->SelectedRows.Count(), 2);
    q->GotoBookmark(grid->SelectedRows[1]);
    EXPECT_EQ(F("CODIGO").AsInteger(), 3);
    ASSERT_TRUE(Ui().ClickGridCell(grid, 1, -1, TShiftState{ssShift}));
    EXPECT_EQ(grid->SelectedRows.Count(), 2);  // rows 1..2 from the anchor at row 2

    // Persistent columns: hidden ones stay out of the export.
    TColumn* c1 = grid->Columns.Add();
    c1->FieldName = "CODIGO";
    c1->Title.SetCaption("Código");
    TColumn* c2 = grid->Columns.Add();
    c2->FieldName = "VALOR";
    TColumn* c3 = grid->Columns.Add();
    c3->FieldName = "ATIVO";
    c3->Visible = false;
    TGridTable t = grid->ExportTable();
    EXPECT_EQ(t.Captions, (std::vector<std::string>{"Código", "VALOR"}));
    ASSERT_EQ(t.Rows.size(), 3u);
    EXPECT_EQ(t.Rows[2], (std::vector<std::string>{"3", "19,5"}));
}

// Rows picked in a multi-select grid go when multiple selection is taken
// away, and only then; they do not come back with it.
TEST_F(DataAwareTest, DBGridDropsItsSelectedRowsOnlyWhenMultiSelectIsTakenAway) {
    auto* grid = Make<TDBGrid>(form, form, "DBGrid1").Get();
    grid->SetDataSource(ds);
    q->Open();
    form->Show();
    const TDBGridOptions multi = grid->Options() + TDBGridOptions{dgMultiSelect};
    struct Caso {
        const char* nome;
        TDBGridOptions depois;
        int selecionadas;
    } casos[] = {
        {"row select added", multi + TDBGridOptions{dgRowSelect}, 2},
        {"the same options again", multi, 2},
        {"multi-select taken away", multi - TDBGridOptions{dgMultiSelect}, 0},
    };
    for (const Caso& c : casos) {
        grid->SetOptions(multi);
        ASSERT_TRUE(Ui().ClickGridCell(grid, 0));
        ASSERT_TRUE(Ui().ClickGridCell(grid, 2, -1, TShiftState{ssCtrl}));
        ASSERT_EQ(grid->SelectedRows.Count(), 2) << c.nome;
        grid->SetOptions(c.depois);
        EXPECT_EQ(grid->SelectedRows.Count(), c.selecionadas) << c.nome;
    }
    ASSERT_TRUE(Ui().ClickGridCell(grid, 1, -1, TShiftState{ssCtrl}));
    EXPECT_EQ(grid->SelectedRows.Count(), 0) << "a single-selection grid picks no rows";
    grid->SetOptions(multi);
    EXPECT_EQ(grid->SelectedRows.Count(), 0);
}

// The footer of a data grid: each column's kind over the rows the dataset
// shows, as posted, in the column's format or else its field's.
TEST_F(DataAwareTest, DBGridFooterSumsCountsAndFollowsPostsAndFilters) {
    auto* grid = Make<TDBGrid>(form, form, "DBGrid1").Get();
    grid->SetDataSource(ds);
    for (const char* f : {"CODIGO", "DESCRICAO", "VALOR", "GRUPO"}) grid->Columns.Add()->FieldName = f;
    q->AfterOpen = [](db::TDataSet& d) {
        static_cast<db::TNumericField&>(d.FieldByName("VALOR")).DisplayFormat = ",0.00";
    };
    q->Open();
    form->Show();
    TColumnFooter& valor = grid->Columns[2]->Footer;
    valor.ValueType = fvtSum;
    EXPECT_EQ(grid->FooterText(2), "") << "no footer rows, nothing shown";
    EXPECT_TRUE(grid->ExportTable().Footer.empty());
    grid->FooterRowCount = 1;
    EXPECT_EQ(grid->FooterText(2), "100,00") << "the field's display format";

    struct {
        TFooterValueType kind;
        const char* field;
        const char* format;
        const char* text;
    } cases[] = {{fvtSum, "", "", "100,00"},         {fvtSum, "", "#,##0.000", "100,000"},
                 {fvtAvg, "", "0.00", "33,33"},      {fvtMin, "", "", "19,50"},
                 {fvtMax, "", "", "50,50"},          {fvtCount, "", "", "3"},
                 {fvtSum, "GRUPO", "", "40"},        {fvtMax, "DESCRICAO", "", "Picanha"},
                 {fvtStaticText, "", "", "Total:"},  {fvtNon, "", "", ""}};
    for (const auto& c : cases) {
        valor.ValueType = c.kind;
        valor.FieldName = c.field;
        valor.DisplayFormat = c.format;
        valor.Value = "Total:";
        EXPECT_EQ(grid->FooterText(2), c.text) << int(c.kind) << " " << c.field << " " << c.format;
    }
    valor = TColumnFooter{};
    valor.ValueType = fvtSum;
    grid->Columns[1]->Footer.ValueType = fvtCount;

    // An edit counts once posted; a filter leaves its rows out.
    q->First();
    q->Edit();
    F("VALOR").SetValue(150.5);
    EXPECT_EQ(grid->FooterText(2), "100,00");
    q->Post();
    EXPECT_EQ(grid->FooterText(2), "200,00");
    q->SetFilter("ATIVO = 'S'");
    q->SetFiltered(true);
    EXPECT_EQ(grid->FooterText(2), "170,00");
    EXPECT_EQ(grid->FooterText(1), "2");
    TGridTable t = grid->ExportTable();
    EXPECT_EQ(t.Footer, (std::vector<std::string>{"", "2", "170,00", ""}));
    q->SetFiltered(false);
    q->Close();
    EXPECT_EQ(grid->FooterText(2), "") << "a closed dataset sums nothing";
}

// The mouse over a view: each move tells the point, the hit test finds
// the row's cell under it (nothing over the header or past the rows and
// columns), and leaving is told apart.
TEST_F(DataAwareTest, CxGridMouseMoveFindsTheCellUnderThePoint) {
    auto* view = CxView("cxGrid1", "cxGrid1DBTableView1", "cxGrid1Level1");
    auto* cDesc = CxColumn(view, "cxGrid1DBTableView1DESCRICAO", "DESCRICAO");
    auto* cValor = CxColumn(view, "cxGrid1DBTableView1VALOR", "VALOR");
    std::vector<std::string> visto;
    view->OnMouseMove = [&](rtl::TObject* s, TShiftState, int x, int y) {
        const TcxGridHitTest h = view->GetHitTest(x, y);
        visto.push_back(s != view         ? "?"
                        : h.IsDataCell() ? std::to_string(h.RowIndex) + (h.Column == cDesc ? "D" : "V")
                                         : "-");
    };
    view->OnMouseLeave = [&](rtl::TObject*) { visto.push_back("fora"); };
    q->Open();
    form->Show();
    const TRect b = view->CellBounds(2, cValor);
    EXPECT_EQ(b.Left, cDesc->Width);
    EXPECT_EQ(b.Height(), TcxCustomGridTableView::RowHeight());
    view->UserMouseMove(b.Left + 1, b.Top + 1);
    view->UserMouseMove(b.Left - 1, b.Bottom - 1);  // the previous column
    view->UserMouseMove(b.Left + 1, b.Top - 1);     // the row above
    view->UserMouseMove(b.Left + 1, 1);             // the header row
    view->UserMouseMove(b.Right + 1, b.Top + 1);    // past the last column
    view->UserMouseMove(b.Left + 1, TcxCustomGridTableView::RowHeight() * (view->DataController.RowCount() + 1) + 1);
    view->UserMouseLeave();
    EXPECT_EQ(visto, (std::vector<std::string>{"2V", "2D", "1V", "-", "-", "-", "fora"}));
    EXPECT_EQ(view->CellBounds(0, nullptr), TRect{}) << "a column not shown stands nowhere";
}

// A column's cell hint: asked per row, reading that row's fields, shown
// only while the view shows cell hints.
TEST_F(DataAwareTest, CxGridCellHintsComeFromTheColumnForEachRow) {
    auto* view = CxView("cxGrid1", "cxGrid1DBTableView1", "cxGrid1Level1");
    auto* cDesc = CxColumn(view, "cxGrid1DBTableView1DESCRICAO", "DESCRICAO");
    auto* cValor = CxColumn(view, "cxGrid1DBTableView1VALOR", "VALOR");
    int scrolls = 0;
    q->AfterScroll = [&](db::TDataSet&) { ++scrolls; };
    cDesc->OnGetCellHint = [&](TcxGridColumn*, TcxCustomGridRecord* rec, TcxGridTableDataCellViewInfo* info,
                               std::string& hint, bool&) {
        if (F("ATIVO").AsString() == "S") hint = "Ativo: " + info->Text + " (" + rtl::VarToStr(rec->Values(0)) + ")";
    };
    q->Open();
    form->Show();
    scrolls = 0;
    EXPECT_EQ(view->CellHint(0, cDesc), "") << "the view shows no cell hints";
    view->OptionsBehavior.CellHints = true;
    EXPECT_EQ(view->CellHint(0, cDesc), "Ativo: Picanha (Picanha)");
    EXPECT_EQ(view->CellHint(1, cDesc), "") << "the handler left it empty";
    EXPECT_EQ(view->CellHint(2, cDesc), "Ativo: Fraldinha (Fraldinha)");
    EXPECT_EQ(view->CellHint(0, cValor), "") << "a column without a handler";
    EXPECT_EQ(view->CellHint(3, cDesc), "") << "past the last row";
    EXPECT_EQ(scrolls, 0);
    EXPECT_EQ(q->RecNo(), 1);
}

// With immediate post a cell left with a new value posts its row, which the
// footer then sums; another column's cell, left unchanged, posts nothing.
TEST_F(DataAwareTest, CxImmediatePostWritesTheRowAsTheCellIsLeft) {
    auto* view = CxView("cxGrid1", "cxGrid1DBTableView1", "cxGrid1Level1");
    view->OptionsView.Footer = true;
    view->OptionsBehavior.GoToNextCellOnEnter = true;
    view->DataController.Options.Include(dcoImmediatePost);
    auto* cValor = CxColumn(view, "cxGrid1DBTableView1VALOR", "VALOR");
    CxColumn(view, "cxGrid1DBTableView1GRUPO", "GRUPO");
    cValor->Summary.FooterKind = skSum;
    cValor->Summary.FooterFormat = "0.00";
    int posts = 0;
    q->AfterPost = [&](db::TDataSet&) { ++posts; };
    q->Open();
    form->Show();
    ASSERT_TRUE(Ui().ClickGridCell(view, 1, cValor));
    Ui().Type(Screen->ActiveControl(), "130");
    Ui().Press(VK_RETURN);
    EXPECT_EQ(q->State(), db::dsBrowse);
    EXPECT_EQ(posts, 1);
    EXPECT_EQ(view->FooterText(cValor), "200,00");
    Ui().Press(VK_RETURN);
    EXPECT_EQ(posts, 1);
}

// The grid's own key handler sees the keys of its cells, with a cell being
// edited too, before the grid acts on them: a key it takes is gone.
TEST_F(DataAwareTest, CxGridKeyHandlerSeesTheKeysOfItsCellsAndEditor) {
    auto* view = CxView("cxGrid1", "cxGrid1DBTableView1", "cxGrid1Level1");
    auto* cValor = CxColumn(view, "cxGrid1DBTableView1VALOR", "VALOR");
    auto* grid = form->Find<TcxGrid>("cxGrid1");
    std::vector<std::string> teclas;
    grid->OnKeyDown = [&](TObject* sender, Word& key, TShiftState) {
        teclas.push_back((sender == grid ? "grid " : "? ") + ShortCutToText(ShortCut(key, {})));
        if (key == VK_DOWN) key = 0;
    };
    q->Open();
    form->Show();
    ASSERT_TRUE(Ui().ClickGridCell(view, 0, cValor));
    Ui().Press(VK_F3);
    Ui().Press(VK_DOWN);
    EXPECT_EQ(q->RecNo(), 1) << "the handler took Down";
    Ui().Press(VK_RETURN);
    ASSERT_TRUE(view->IsEditing());
    Ui().Press(VK_F3);
    EXPECT_EQ(teclas, (std::vector<std::string>{"grid F3", "grid Down", "grid Enter", "grid F3"}));
}

// Escape drops the text typed in a cell. When that typing was all the row's
// edit held, the row is no longer being edited; a value another cell of the
// row took keeps the edit, and the row, as it is.
TEST_F(DataAwareTest, EscapeOnTheOnlyTypedCellEndsTheRowsEdit) {
    for (bool cx : {false, true}) {
        SCOPED_TRACE(cx ? "cxGrid" : "DBGrid");
        NovaTela();
        std::function<void(int)> clica;
        std::function<std::string()> descricao;
        if (cx) {
            auto* view = CxView("cxGrid1", "cxGrid1DBTableView1", "cxGrid1Level1");
            auto* cDesc = CxColumn(view, "cxGrid1DBTableView1DESCRICAO", "DESCRICAO");
            auto* cValor = CxColumn(view, "cxGrid1DBTableView1VALOR", "VALOR");
            clica = [=, this](int coluna) { Ui().ClickGridCell(view, 0, coluna ? cValor : cDesc); };
            descricao = [=] { return view->DrawCell(0, cDesc).Text; };
        } else {
            auto* grid = Make<TDBGrid>(form, form, "DBGrid1").Get();
            grid->SetDataSource(ds);
            clica = [=, this](int coluna) { Ui().ClickGridCell(grid, 0, coluna ? 2 : 1); };
            descricao = [=] { return grid->CellText(0, 1); };
        }
        q->Open();
        form->Show();

        clica(0);
        Ui().Type(Screen->ActiveControl(), "Cupim");
        ASSERT_EQ(q->State(), db::dsEdit);
        Ui().Press(VK_ESCAPE);
        EXPECT_EQ(q->State(), db::dsBrowse);
        EXPECT_EQ(descricao(), "Picanha");
        EXPECT_EQ(F("DESCRICAO").AsString(), "Picanha");

        clica(0);
        Ui().Type(Screen->ActiveControl(), "Cupim");
        clica(1);
        Ui().Type(Screen->ActiveControl(), "99");
        Ui().Press(VK_ESCAPE);
        EXPECT_EQ(q->State(), db::dsEdit);
        EXPECT_EQ(F("DESCRICAO").AsString(), "Cupim");
        EXPECT_DOUBLE_EQ(F("VALOR").AsFloat(), 50.5);
    }
}

// The selected cell's column offers its pick list; a choice puts the row
// into edit with the item in the field, Escape drops it as typing, and a
// grid that cannot edit takes none.
TEST_F(DataAwareTest, DBGridPickListWritesTheChosenItemIntoTheCellsField) {
    auto* grid = Make<TDBGrid>(form, form, "DBGrid1").Get();
    grid->SetDataSource(ds);
    grid->Columns.Add("DESCRICAO", "Descrição", 100)->PickList.AddStrings({"Maminha", "Cupim"});
    grid->Columns.Add("VALOR", "Valor", 60);
    q->Open();
    form->Show();

    ASSERT_TRUE(Ui().ClickGridCell(grid, 1, 0));
    ASSERT_EQ(grid->UserItemCount(), 2);
    EXPECT_EQ(grid->UserItemText(1), "Cupim");
    ASSERT_TRUE(Ui().Select(grid, "Cupim"));
    EXPECT_EQ(q->State(), db::dsEdit);
    EXPECT_EQ(F("CODIGO").AsInteger(), 2);
    EXPECT_EQ(F("DESCRICAO").AsString(), "Cupim");
    EXPECT_EQ(grid->CellText(1, 0), "Cupim");
    Ui().Press(VK_ESCAPE);
    Ui().Press(VK_ESCAPE);
    EXPECT_EQ(q->State(), db::dsBrowse);
    EXPECT_EQ(F("DESCRICAO").AsString(), "Alcatra");

    ASSERT_TRUE(Ui().ClickGridCell(grid, 1, 1));
    EXPECT_EQ(grid->UserItemCount(), 0);

    ASSERT_TRUE(Ui().ClickGridCell(grid, 1, 0));
    grid->ReadOnly = true;
    Ui().Select(grid, "Maminha");
    EXPECT_EQ(q->State(), db::dsBrowse);
    EXPECT_EQ(F("DESCRICAO").AsString(), "Alcatra");
}

TEST_F(DataAwareTest, CxGridFooterFollowsPostsAndViewSelectsFiltersGroups) {
    auto* view = CxView("cxGrid1", "cxGrid1DBTableView1", "cxGrid1Level1");
    auto* grid = form->Find<TcxGrid>("cxGrid1");
    view->DataController.KeyFieldNames = "CODIGO";
    view->OptionsView.Footer = true;
    auto* cDesc = CxColumn(view, "cxGrid1DBTableView1DESCRICAO", "DESCRICAO");
    cDesc->Caption = "Descrição";
    auto* cValor = CxColumn(view, "cxGrid1DBTableView1VALOR", "VALOR");
    cValor->SetPropertiesClass<TcxCurrencyEditProperties>().DisplayFormat = ",0.00";
    auto* cGrupo = CxColumn(view, "cxGrid1DBTableView1GRUPO", "GRUPO");
    TcxDataSummaryItem* sum = view->DataController.Summary.FooterSummaryItems.Add(cValor, skSum, "###,##0.00");
    rtl::Variant lastSum;
    sum->OnGetText = [&](TcxDataSummaryItem*, const rtl::Variant& v, bool, std::string&) { lastSum = v; };
    cDesc->Summary.FooterKind = skCount;
    int focusChanges = 0;
    view->OnFocusedRecordChanged = [&](TcxCustomGridTableView*, TcxCustomGridRecord*, TcxCustomGridRecord*,
                                       bool) { ++focusChanges; };
    q->Open();
    form->Show();

    EXPECT_EQ(grid->ActiveView(), view);
    EXPECT_EQ(view->FooterText(cValor), "100,00");
    EXPECT_DOUBLE_EQ(lastSum.AsFloat(), 100);
    EXPECT_EQ(view->FooterText(cDesc), "3");
    struct {
        TcxSummaryKind kind;
        const char* text;
    } kinds[] = {{skMin, "19,50"}, {skMax, "50,50"}, {skAverage, "33,33"}, {skCount, "3"}};
    for (auto& k : kinds) {
        cGrupo->Summary.FooterKind = k.kind;
        cGrupo->Summary.FooterFormat = "0.00";
        rtl::Variant v = view->SummaryValue(cValor, "", k.kind, view->RowRecords());
        EXPECT_EQ(view->SummaryText(nullptr, cValor, k.kind, k.kind == skCount ? "" : "0.00", v, true), k.text);
    }

    // Focus sits on the grid site; Enter opens the in-place editor.
    ASSERT_TRUE(Ui().ClickGridCell(view, 1, cValor));
    EXPECT_TRUE(Screen->ActiveControl()->Is<TcxGridSite>());
    EXPECT_EQ(q->RecNo(), 2);
    EXPECT_GE(focusChanges, 1);
    Ui().Press(VK_RETURN);
    EXPECT_TRUE(view->IsEditing());
    Ui().Type(Screen->ActiveControl(), "130");
    Ui().Press(VK_RETURN);
    EXPECT_FALSE(view->IsEditing());
    EXPECT_EQ(q->State(), db::dsEdit);
    EXPECT_EQ(view->FooterText(cValor), "100,00");  // not posted yet
    q->Post();
    EXPECT_EQ(view->FooterText(cValor), "200,00");

    // Escape goes to the edited cell before the form's Escape shortcut.
    auto* menu = Make<TPopupMenu>(form, "PopupMenu3").Get();
    auto* sair = Make<TMenuItem>(form, menu, "Sair1").Caption("&Sair").ShortCut("Esc").Get();
    form->PopupMenu = menu;
    int sairs = 0;
    sair->OnClick = [&](TObject*) { ++sairs; };
    Ui().Press(VK_RETURN);
    ASSERT_TRUE(view->IsEditing());
    Ui().Press(VK_ESCAPE);
    EXPECT_FALSE(view->IsEditing());
    EXPECT_EQ(sairs, 0) << "the first Escape is the cell's";
    Ui().Press(VK_ESCAPE);
    EXPECT_EQ(sairs, 1) << "the next one reaches the form";
    form->PopupMenu = nullptr;

    // Multi-select: the selected records in row order.
    view->OptionsSelection.MultiSelect = true;
    ASSERT_TRUE(Ui().ClickGridCell(view, 2));
    ASSERT_TRUE(Ui().ClickGridCell(view, 0, nullptr, TShiftState{ssCtrl}));
    ASSERT_EQ(view->SelectedRecordCount(), 2);
    EXPECT_EQ(view->DataController.GetRecordId(view->SelectedRecords(0).RecordIndex()).AsInteger(), 1);
    EXPECT_EQ(view->DataController.GetRecordId(view->SelectedRecords(1).RecordIndex()).AsInteger(), 3);

    // Filter and grouping change the rows shown, not the dataset.
    view->DataController.Filter.Root.AddItem(cGrupo, foEqual, int64_t(10));
    view->DataController.Filter.SetActive(true);
    EXPECT_EQ(view->DataController.RowCount(), 2);
    EXPECT_EQ(q->RecordCount(), 3);
    EXPECT_EQ(view->FooterText(cValor), "70,00");
    view->DataController.Filter.SetActive(false);
    cGrupo->SetGroupIndex(0);
    view->DataController.Summary.DefaultGroupSummaryItems.Add(cValor, skSum, "0.00");
    std::vector<TcxGridGroupRow> groups = view->GroupRows();
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[0].Rows.size(), 2u);
    EXPECT_EQ(groups[0].SummaryTexts.at(0), "70,00");
    EXPECT_EQ(groups[1].SummaryTexts.at(0), "130,00");

    // The export hook: visible columns, all rows, the footer.
    cGrupo->Visible = false;
    TGridTable t = grid->ExportTable();
    EXPECT_EQ(t.Captions, (std::vector<std::string>{"Descrição", "VALOR"}));
    ASSERT_EQ(t.Rows.size(), 3u);
    EXPECT_EQ(t.Rows[0], (std::vector<std::string>{"Picanha", "50,50"}));
    EXPECT_EQ(t.Rows[1], (std::vector<std::string>{"Fraldinha", "19,50"}));  // grouped by GRUPO
    EXPECT_EQ(t.Footer, (std::vector<std::string>{"3", "200,00"}));

    // The sum adds as decimals: 0.10 and 0.20 make exactly the 0.30 a
    // handler compares it with.
    for (auto [codigo, valor] : {std::pair{1, 0.1}, std::pair{2, 0.2}, std::pair{3, 0.0}}) {
        ASSERT_TRUE(q->Locate("CODIGO", codigo));
        q->Edit();
        F("VALOR").SetValue(valor);
        q->Post();
    }
    EXPECT_EQ(view->FooterText(cValor), "0,30");
    EXPECT_EQ(lastSum.AsFloat(), 0.3);
}

TEST_F(DataAwareTest, BandedViewOrdersColumnsByBandAndHidesHiddenBands) {
    auto* grid = Make<TcxGrid>(form, form, "cxGrid1").Get();
    auto* view = Make<TcxGridDBBandedTableView>(form, grid, "view_Itens").Get();
    Make<TcxGridLevel>(form, grid, "cxGrid1Level1")->SetGridView(view);
    view->DataController.SetDataSource(ds);
    view->Bands.Add()->Caption = "Produto";
    view->Bands.Add()->Caption = "ICMS";
    const char* names[] = {"VALOR", "DESCRICAO", "CODIGO"};
    int bands[] = {1, 0, 0}, cols[] = {0, 1, 0};
    for (int i = 0; i < 3; ++i) {
        TcxGridDBBandedColumn* c = view->CreateColumn();
        c->DataBinding.FieldName = names[i];
        c->Position.BandIndex = bands[i];
        c->Position.ColIndex = cols[i];
    }
    q->Open();
    EXPECT_EQ(grid->ExportTable().Captions, (std::vector<std::string>{"CODIGO", "DESCRICAO", "VALOR"}));
    view->Bands[1]->Visible = false;
    EXPECT_EQ(grid->ExportTable().Captions, (std::vector<std::string>{"CODIGO", "DESCRICAO"}));
}

}  // namespace

namespace {

// Edit masks: what is seen, what is kept, with and without literals.
TEST(EditMask, TypedTextFillsThePositionsAndTheStoredValueFollowsTheLiteralFlag) {
    struct Case {
        const char* Mask;
        const char* Typed;
        const char* Shown;
        const char* Stored;
    };
    const char* chave = "99-9999-99.999.999/9999-99-99-999-999999999-999999999-9;0;_";
    for (const Case& c : {
             Case{chave, "35260312345678000190550010000001231000001234",
                  "35-2603-12.345.678/0001-90-55-001-000000123-100000123-4", "35260312345678000190550010000001231000001234"},
             Case{chave, "35-2603-12.345.678/0001-90-55-001-000000123-100000123-4",
                  "35-2603-12.345.678/0001-90-55-001-000000123-100000123-4", "35260312345678000190550010000001231000001234"},
             Case{chave, "", "__-____-__.___.___/____-__-__-___-_________-_________-_", ""},
             Case{chave, "3526", "35-26__-__.___.___/____-__-__-___-_________-_________-_", "3526"},
             Case{"lll 9a99", "abc1d23", "abc 1d23", "abc 1d23"},
             Case{">lll9a99;0;_", "krv7c89", "KRV7C89", "KRV7C89"},
             Case{"(99) 9999-9999;0;_", "4933221100", "(49) 3322-1100", "4933221100"},
         }) {
        TEditMask m(c.Mask);
        EXPECT_EQ(m.EditText(c.Typed), c.Shown) << c.Mask << " " << c.Typed;
        EXPECT_EQ(m.Stored(m.EditText(c.Typed)), c.Stored) << c.Mask << " " << c.Typed;
    }
    EXPECT_EQ(FormatMaskText(chave, "35260312345678000190550010000001231000001234"),
              "35-2603-12.345.678/0001-90-55-001-000000123-100000123-4");
    EXPECT_EQ(FormatMaskText("", "AB-12"), "AB-12");
    // A value kept with its punctuation shows as it is through a mask that
    // stores none; a digit-only mask shows the digits of any other layout.
    for (const auto& [mascara, guardado, mostrado] : std::initializer_list<std::array<const char*, 3>>{
             {"99.999.999/9999-99;0;_", "12.345.678/0001-95", "12.345.678/0001-95"},
             {"99.999.999/9999-99;0;_", "12345678000195", "12.345.678/0001-95"},
             {"999.999.999-99;0;_", "123 456 789/09", "123.456.789-09"},
             {">lll-9999;0;_", "KRV-7101", "KRV-7101"},
             {">lll-9999;0;_", "KRV7101", "KRV-7101"},
         })
        EXPECT_EQ(FormatMaskText(mascara, guardado), mostrado) << mascara << " " << guardado;
}

}  // namespace

TEST_F(DataAwareTest, MaskedEditorsKeepOnlyWhatTheMaskStores) {
    TDBEdit* ed = Make<TDBEdit>(form, form, "DBEdit1");
    ed->SetDataSource(ds);
    ed->SetDataField("DESCRICAO");
    ed->EditMask = "99.99.99;0;_";
    TEdit* other = Make<TEdit>(form, form, "Edit1");
    auto* view = CxView("Grid", "View", "GridLevel1");
    auto* col = CxColumn(view, "ViewDESCRICAO", "DESCRICAO");
    col->SetPropertiesClass<TcxMaskEditProperties>().EditMask = "999-999;0;_";
    auto* dbgrid = Make<TDBGrid>(form, form, "DBGrid1").Get();
    dbgrid->SetDataSource(ds);
    q->Open();
    form->Show();
    ASSERT_TRUE(Ui().Type(ed, "12.34.56"));
    ASSERT_TRUE(Ui().Focus(other));
    EXPECT_EQ(F("DESCRICAO").AsString(), "123456");
    EXPECT_EQ(ed->Text(), "12.34.56");
    EXPECT_EQ(col->DisplayTextOf(0), "123-456");

    ASSERT_TRUE(Ui().ClickGridCell(view, 1, col));
    ASSERT_TRUE(Ui().Type(Screen->ActiveControl(), "987-654"));
    ASSERT_TRUE(Ui().Focus(other));
    EXPECT_EQ(q->RecNo(), 2);
    EXPECT_EQ(F("DESCRICAO").AsString(), "987654");
    EXPECT_EQ(col->DisplayTextOf(1), "987-654");

    // A grid cell types through its field's mask and edits the stored
    // value shown through it again.
    F("DESCRICAO").EditMask = "0000000 0;0;_";
    ASSERT_TRUE(Ui().ClickGridCell(dbgrid, 0, 1));
    Ui().Type(dbgrid, "7654321 0");
    Ui().Press(VK_DOWN);
    EXPECT_EQ(q->RecNo(), 2);
    q->First();
    EXPECT_EQ(F("DESCRICAO").AsString(), "76543210");
    ASSERT_TRUE(Ui().ClickGridCell(dbgrid, 0, 1));
    Ui().Press(VK_RETURN);
    EXPECT_EQ(dbgrid->EditorText(), "7654321 0");
}

// An edit bound to a field with a mask shows and types through the field's
// mask, over its own; with none on the field its own mask holds.
TEST_F(DataAwareTest, EditTakesItsFieldsMaskOverItsOwn) {
    q->Open();
    F("DESCRICAO").EditMask = "00.000.000/0000-00;0;_";
    TDBEdit* plain = Make<TDBEdit>(form, form, "DBEdit1");
    TDBEdit* own = Make<TDBEdit>(form, form, "DBEdit2");
    own->EditMask = "99.99.99;0;_";
    for (TDBEdit* e : {plain, own}) {
        e->SetDataSource(ds);
        e->SetDataField("DESCRICAO");
    }
    TEdit* other = Make<TEdit>(form, form, "Edit1");
    form->Show();
    ASSERT_TRUE(Ui().Type(plain, "12345678000190"));
    ASSERT_TRUE(Ui().Focus(other));
    EXPECT_EQ(F("DESCRICAO").AsString(), "12345678000190");
    EXPECT_EQ(plain->Text(), "12.345.678/0001-90");
    EXPECT_EQ(own->Text(), "12.345.678/0001-90");

    ASSERT_TRUE(Ui().Type(own, "98.765.432/0001-10"));
    ASSERT_TRUE(Ui().Focus(other));
    EXPECT_EQ(F("DESCRICAO").AsString(), "98765432000110");

    // The field's mask dropped, the edit's own one shows again.
    F("DESCRICAO").EditMask.clear();
    q->Post();
    q->Next();
    q->Prior();
    EXPECT_EQ(own->Text(), "98.76.54");
    EXPECT_EQ(plain->Text(), "98765432000110");
}

// A mask the screen gives the field after the edit was bound (a CNPJ or a
// CPF by the kind of person) shows in the edit at once and is the one it
// types through; dropping it shows the stored value plain again.
TEST_F(DataAwareTest, AFieldMaskSetAfterBindingReachesTheBoundEdit) {
    q->Open();
    q->Edit();
    F("DESCRICAO").SetAsString("12345678000190");
    q->Post();
    TDBEdit* ed = Make<TDBEdit>(form, form, "DBEdit1");
    ed->SetDataSource(ds);
    ed->SetDataField("DESCRICAO");
    TEdit* other = Make<TEdit>(form, form, "Edit1");
    form->Show();
    ASSERT_TRUE(Ui().Focus(other));
    EXPECT_EQ(ed->Text(), "12345678000190");

    F("DESCRICAO").EditMask = "00.000.000/0000-00;0;_";
    EXPECT_EQ(ed->Text(), "12.345.678/0001-90");
    ASSERT_TRUE(Ui().Type(ed, "98.765.432/0001-10"));
    ASSERT_TRUE(Ui().Focus(other));
    EXPECT_EQ(F("DESCRICAO").AsString(), "98765432000110");

    F("DESCRICAO").EditMask = "000.000.000-00;0;_";
    EXPECT_EQ(ed->Text(), "987.654.320-00");
    ASSERT_TRUE(Ui().Type(ed, "123.456.789-09"));
    ASSERT_TRUE(Ui().Focus(other));
    EXPECT_EQ(F("DESCRICAO").AsString(), "12345678909");

    F("DESCRICAO").EditMask.clear();
    EXPECT_EQ(ed->Text(), "12345678909");
}

// A mask whose separators are not stored shows more characters than the
// field keeps (an access key: 44 digits, 56 with its groups): the edit
// takes the whole grouped text, typed or shown, also when the mask comes
// after the binding; a limit the screen set stays.
TEST_F(DataAwareTest, AMaskedEditTakesTheWholeGroupedTextPastTheFieldsSize) {
    q->Open();
    TDBEdit* ed = Make<TDBEdit>(form, form, "DBEdit1");
    TDBEdit* limitado = Make<TDBEdit>(form, form, "DBEdit2");
    limitado->MaxLength = 9;
    for (TDBEdit* e : {ed, limitado}) {
        e->SetDataSource(ds);
        e->SetDataField("DESCRICAO");
    }
    TEdit* other = Make<TEdit>(form, form, "Edit1");
    form->Show();
    EXPECT_EQ(ed->MaxLength, 20);
    const char* mascara = "99-9999-99.999.999/9999-99;0;_";  // 20 digits, 26 characters
    F("DESCRICAO").EditMask = mascara;
    EXPECT_EQ(ed->MaxLength, 26);
    EXPECT_EQ(limitado->MaxLength, 9);
    ASSERT_TRUE(Ui().Focus(other));
    ASSERT_TRUE(Ui().Type(ed, "35-2603-12.345.678/0001-90"));
    ASSERT_TRUE(Ui().Focus(other));
    EXPECT_EQ(F("DESCRICAO").AsString(), "35260312345678000190");
    EXPECT_EQ(ed->Text(), "35-2603-12.345.678/0001-90");
    F("DESCRICAO").EditMask.clear();
    EXPECT_EQ(ed->MaxLength, 20);
}

namespace {

// A column's validation sees the typed text before it reaches the field: a
// refusal shows its text, keeps the editor on what was typed and stops the
// move; a value it changes is the one posted.
TEST_F(DataAwareTest, CxGridCellValidationRefusesOrAdjustsTheTypedValue) {
    auto* view = CxView("cxGrid1", "cxGrid1DBTableView1", "cxGrid1Level1");
    auto* cDesc = CxColumn(view, "cxGrid1DBTableView1DESCRICAO", "DESCRICAO");
    auto* cValor = CxColumn(view, "cxGrid1DBTableView1VALOR", "VALOR");
    auto& p = cValor->SetPropertiesClass<TcxCurrencyEditProperties>();
    p.OnValidate = [](TObject*, rtl::Variant& valor, std::string& erro, bool& recusa) {
        if (rtl::VarToStr(valor) == "999") {
            erro = "Valor acima do permitido.";
            recusa = true;
        } else if (rtl::VarToStr(valor) == "1") {
            valor = "10";
        }
    };
    q->Open();
    form->Show();
    ASSERT_TRUE(Ui().ClickGridCell(view, 0, cValor));
    Ui().Type(Screen->ActiveControl(), "999");
    Ui().ClickGridCell(view, 0, cDesc);
    EXPECT_TRUE(Ui().Shown("Valor acima do permitido."));
    EXPECT_TRUE(view->IsEditing());
    EXPECT_EQ(view->EditingText(), "999");
    EXPECT_EQ(view->FocusedColumn(), cValor);
    Ui().ClickGridCell(view, 1, cValor);  // nor another row
    EXPECT_EQ(q->RecNo(), 1);
    EXPECT_DOUBLE_EQ(F("VALOR").AsFloat(), 50.5);

    Ui().Type(Screen->ActiveControl(), "\b\b\b1");
    Ui().ClickGridCell(view, 1, cValor);
    EXPECT_EQ(q->RecNo(), 2);
    q->First();
    EXPECT_DOUBLE_EQ(F("VALOR").AsFloat(), 10);
}

// Retyping a cell: Ctrl+A and Shift+Home select the editor's text as in a
// line edit, so the next character replaces it instead of following it; the
// cell shows the selection highlighted and a typed text on the editor's
// window colours.
TEST_F(DataAwareTest, GridEditorsSelectTheirTextWithTheLineEditKeys) {
    auto* view = CxView("cxGrid1", "cxGrid1DBTableView1", "cxGrid1Level1");
    auto* cDesc = CxColumn(view, "cxGrid1DBTableView1DESCRICAO", "DESCRICAO");
    auto* grid = Make<TDBGrid>(form, form, "DBGrid1").Get();
    grid->SetDataSource(ds);
    q->Open();
    form->Show();
    struct Grade {
        std::function<void()> abre;
        std::function<std::string()> texto;
        std::function<TGridCellLook()> celula;
    };
    const Grade grades[] = {
        {[&] { ASSERT_TRUE(Ui().ClickGridCell(view, 0, cDesc)); }, [&] { return view->EditingText(); },
         [&] { return view->DrawCell(0, cDesc); }},
        {[&] {
             ASSERT_TRUE(Ui().ClickGridCell(grid, 0, 1));
             ASSERT_TRUE(Ui().Press(VK_F2));
         },
         [&] { return grid->EditorText(); }, [&] { return grid->DrawCell(0, 1); }},
    };
    auto marcada = [](const TGridCellLook& l, const std::string& texto, bool sim) {
        EXPECT_EQ(l.Text, texto);
        EXPECT_EQ(l.Color, sim ? clHighlight : clWindow) << texto;
        EXPECT_EQ(l.FontColor, sim ? clHighlightText : clWindowText) << texto;
    };
    for (const Grade& g : grades) {
        g.abre();
        Ui().Type(Screen->ActiveControl(), "4O,5");
        ASSERT_EQ(g.texto(), "4O,5");
        marcada(g.celula(), "4O,5", false);
        Ui().Press('A', TShiftState{ssCtrl});
        marcada(g.celula(), "4O,5", true);
        Ui().Type(Screen->ActiveControl(), "39,5");
        EXPECT_EQ(g.texto(), "39,5");
        marcada(g.celula(), "39,5", false);
        Ui().Press(VK_HOME, TShiftState{ssShift});
        marcada(g.celula(), "39,5", true);
        Ui().Type(Screen->ActiveControl(), "40");
        EXPECT_EQ(g.texto(), "40");
        Ui().Press(VK_ESCAPE);
        q->Cancel();
    }
}

// A field whose change handler posts the record, as screens convert a typed
// factor: the value typed into an editor or a grid cell is written once and
// the record posted once, whether the user leaves the control or the record
// is posted with the value still pending.
TEST_F(DataAwareTest, ChangeHandlerThatPostsTakesTheTypedValueOnce) {
    enum Controle { Edit, Grade, GradeCx };
    struct Caso {
        const char* nome;
        Controle controle;
        bool postaDireto;  // the record posted with the value pending
    };
    const Caso casos[] = {
        {"edit, left", Edit, false},          {"edit, posted", Edit, true},
        {"grid, Tab", Grade, false},          {"grid, posted", Grade, true},
        {"cx grid, Tab", GradeCx, false},     {"cx grid, posted", GradeCx, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        NovaTela();
        TEdit* outro = Make<TEdit>(form, form, "Edit1");
        TWinControl* alvo = nullptr;
        TcxGridDBTableView* view = nullptr;
        TcxGridDBColumn* cValor = nullptr;
        TDBGrid* grade = nullptr;
        if (c.controle == Edit) {
            TDBEdit* ed = Make<TDBEdit>(form, form, "DBEdit1");
            ed->SetDataSource(ds);
            ed->SetDataField("VALOR");
            alvo = ed;
        } else if (c.controle == Grade) {
            grade = Make<TDBGrid>(form, form, "DBGrid1").Get();
            grade->SetDataSource(ds);
        } else {
            view = CxView("cxGrid1", "cxGrid1DBTableView1", "cxGrid1Level1");
            CxColumn(view, "cxGrid1DBTableView1DESCRICAO", "DESCRICAO");
            cValor = CxColumn(view, "cxGrid1DBTableView1VALOR", "VALOR");
            view->OptionsBehavior.FocusCellOnTab = true;
        }
        q->Open();
        int mudancas = 0, posts = 0;
        q->AfterPost = [&](db::TDataSet&) { ++posts; };
        F("VALOR").OnChange = [&](db::TField& f) {
            ++mudancas;
            if (q->State() == db::dsBrowse) q->Edit();
            F("GRUPO").SetAsFloat(f.AsFloat() * 2);
            if (q->State() == db::dsEdit) q->Post();
        };
        form->Show();
        if (grade) {
            ASSERT_TRUE(Ui().ClickGridCell(grade, 0, 2));
            alvo = grade;
        } else if (view) {
            ASSERT_TRUE(Ui().ClickGridCell(view, 0, cValor));
            alvo = Screen->ActiveControl();
        }
        ASSERT_TRUE(Ui().Type(alvo, "42"));
        if (c.postaDireto) q->Post();
        else if (c.controle == Edit) ASSERT_TRUE(Ui().Focus(outro));
        else ASSERT_TRUE(Ui().Press(VK_TAB));
        EXPECT_EQ(q->State(), db::dsBrowse);
        q->First();  // Tab from the last cell goes on to the next row
        EXPECT_DOUBLE_EQ(F("VALOR").AsFloat(), 42);
        EXPECT_DOUBLE_EQ(F("GRUPO").AsFloat(), 84);
        EXPECT_EQ(mudancas, 1);
        EXPECT_EQ(posts, 1);
    }
}

// A check column posted at once: a click on another row's box moves there
// and toggles it, the marks made before kept.
TEST_F(DataAwareTest, CxGridCheckColumnMarksRowAfterRow) {
    auto* view = CxView("cxGridMarca", "cxGridMarcaView", "cxGridMarcaLevel");
    view->DataController.KeyFieldNames = "CODIGO";
    auto* cMarca = CxColumn(view, "cxGridMarcaATIVO", "ATIVO");
    auto& p = cMarca->SetPropertiesClass<TcxCheckBoxProperties>();
    p.ValueChecked = "S";
    p.ValueUnchecked = "N";
    p.ImmediatePost = true;
    CxColumn(view, "cxGridMarcaDESCRICAO", "DESCRICAO");
    q->Open();
    form->Show();
    // its header is plain on screen and in the export, not the field's name
    EXPECT_EQ(cMarca->HeaderCaption(), "");
    EXPECT_EQ(view->ExportTable().Captions, (std::vector<std::string>{"", "DESCRICAO"}));
    struct {
        int row;
        const char* marks;
    } clicks[] = {{1, "SSS"}, {2, "SSN"}, {0, "NSN"}, {1, "NNN"}};
    for (const auto& c : clicks) {
        SCOPED_TRACE(c.row);
        ASSERT_TRUE(Ui().ClickGridCell(view, c.row, cMarca));
        EXPECT_EQ(q->RecNo(), c.row + 1);
        EXPECT_EQ(q->State(), db::dsBrowse);
        std::string marks;
        for (int r = 0; r < 3; ++r) marks += view->DataController.Values(r, cMarca->Index()).AsString();
        EXPECT_EQ(marks, c.marks);
    }
    // the marks are pending updates of their rows, undone with them
    q->CancelUpdates();
    std::string marks;
    for (int r = 0; r < 3; ++r) marks += view->DataController.Values(r, cMarca->Index()).AsString();
    EXPECT_EQ(marks, "SNS");
}

}  // namespace

// A grid that walks its cells with Tab holds the keyboard no longer than
// its cells last: past the last cell of the last row Tab goes on to the
// next control, Shift+Tab before the first cell back to the previous one,
// and an empty grid passes both on at once.
TEST_F(DataAwareTest, TabLeavesAGridAfterItsLastCellAndShiftTabBeforeItsFirst) {
    enum Grade { DB, Cx };
    struct Caso {
        const char* nome;
        Grade grade;
        const char* filtro;  // the rows shown
        int tabsDentro;      // Tabs that stay in the grid from its first cell
    };
    // Five columns (CODIGO..GRUPO) by three rows, by one row, none.
    const Caso casos[] = {{"grid, 3 rows", DB, "", 14}, {"grid, 1 row", DB, "WHERE CODIGO = 2", 4},
                          {"grid, empty", DB, "WHERE CODIGO = 0", 0}, {"cx grid, 3 rows", Cx, "", 14},
                          {"cx grid, 1 row", Cx, "WHERE CODIGO = 2", 4}, {"cx grid, empty", Cx, "WHERE CODIGO = 0", 0}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        NovaTela();
        q->SQL().SetText(std::string("select * from T_PRODUTO ") + c.filtro + " order by CODIGO");
        TEdit* antes = Make<TEdit>(form, form, "EditAntes");
        TWinControl* grade = nullptr;
        if (c.grade == DB) {
            auto* g = Make<TDBGrid>(form, form, "DBGrid1").Get();
            g->SetDataSource(ds);
            grade = g;
        } else {
            TcxGridDBTableView* view = CxView("cxGrid1", "cxGrid1DBTableView1", "cxGrid1Level1");
            for (const char* campo : {"CODIGO", "DESCRICAO", "VALOR", "ATIVO", "GRUPO"})
                CxColumn(view, std::string("cxGrid1DBTableView1") + campo, campo);
            view->OptionsBehavior.FocusCellOnTab = true;
            grade = view->Site();
        }
        TEdit* depois = Make<TEdit>(form, form, "EditDepois");
        q->Open();
        form->Show();
        ASSERT_TRUE(Ui().Focus(antes));
        ASSERT_TRUE(Ui().Press(VK_TAB));
        ASSERT_EQ(form->ActiveControl(), grade);
        for (int i = 0; i < c.tabsDentro; ++i) {
            ASSERT_TRUE(Ui().Press(VK_TAB));
            ASSERT_EQ(form->ActiveControl(), grade) << "Tab " << i + 1;
        }
        ASSERT_TRUE(Ui().Press(VK_TAB));
        EXPECT_EQ(form->ActiveControl(), depois);
        ASSERT_TRUE(Ui().Press(VK_TAB, {ssShift}));
        ASSERT_EQ(form->ActiveControl(), grade);
        for (int i = 0; i < c.tabsDentro; ++i) {
            ASSERT_TRUE(Ui().Press(VK_TAB, {ssShift}));
            ASSERT_EQ(form->ActiveControl(), grade) << "Shift+Tab " << i + 1;
        }
        ASSERT_TRUE(Ui().Press(VK_TAB, {ssShift}));
        EXPECT_EQ(form->ActiveControl(), antes);
    }
}

// Columns that take no focus at the grid's ends are not waited for: Tab
// leaves from the last row's last cell it steps to, Shift+Tab from the
// first row's first one.
TEST_F(DataAwareTest, TabLeavesACxGridFromTheEndCellsItStepsThrough) {
    TEdit* antes = Make<TEdit>(form, form, "EditAntes");
    TcxGridDBTableView* view = CxView("cxGrid1", "cxGrid1DBTableView1", "cxGrid1Level1");
    std::map<std::string, TcxGridDBColumn*> col;
    for (const char* campo : {"CODIGO", "DESCRICAO", "VALOR", "ATIVO", "GRUPO"}) {
        col[campo] = CxColumn(view, std::string("cxGrid1DBTableView1") + campo, campo);
        col[campo]->Options.Focusing = std::string(campo) != "CODIGO" && std::string(campo) != "GRUPO";
    }
    view->OptionsBehavior.FocusCellOnTab = true;
    TEdit* depois = Make<TEdit>(form, form, "EditDepois");
    q->Open();
    form->Show();
    const struct {
        int linha;
        const char* campo;
        bool shift;
        TWinControl* vai;
    } casos[] = {{0, "DESCRICAO", true, antes}, {2, "ATIVO", false, depois},
                 {0, "DESCRICAO", false, view->Site()}, {2, "ATIVO", true, view->Site()}};
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.campo) + (c.shift ? " Shift+Tab" : " Tab"));
        ASSERT_TRUE(Ui().ClickGridCell(view, c.linha, col[c.campo]));
        ASSERT_TRUE(Ui().Press(VK_TAB, c.shift ? TShiftState{ssShift} : TShiftState{}));
        EXPECT_EQ(form->ActiveControl(), c.vai);
    }
}
