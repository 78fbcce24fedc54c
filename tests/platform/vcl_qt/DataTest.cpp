// Data-aware editors, grids and the report preview through Qt, over the ERP
// fixture's database: what a person does in the windows has the effects the
// scripted tests see.
#include <QLayout>
#include <QScrollBar>
#include <QBuffer>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QRadioButton>
#include <QProxyStyle>
#include <QScreen>
#include <QStyleFactory>
#include <QStyleOptionViewItem>
#include <QTableView>
#include <QTimer>
#include <QTreeWidget>
#include <map>
#include <tuple>

#include "QtFixture.h"
#include "db/db.h"
#include "foundation/C_EntryGrid5.h"
#include "foundation/C_FiltroGlobal2.h"
#include "foundation/C_PesquisaGlobal.h"
#include "foundation/U_Erro.h"
#include <QPlainTextEdit>
#include "vcl/DBCGrids.h"
#include <QToolButton>
#include "foundation/U_Preview.h"
#include "integrations/notifications/U_Notify.h"
#include "report/Roles.h"
#include "report/Viewer.h"
#include "support/ErpFixture.h"
#include "vcl/DBCtrls.h"
#include "vcl/DBGrids.h"
#include "vcl/Grids.h"
#include "vcl/ScriptedUi.h"
#include "vcl/cxDBEdit.h"
#include "vcl/cxGrid.h"
#include "vcl/cxVGrid.h"

using namespace vcl;

namespace {

// The product register the screens below stand on.
class QtDataTest : public testsupport::ErpTest {
protected:
    void SetUp() override {
        ui = qtfix::Ui();
        if (!ui) GTEST_SKIP() << "no X server (Xvfb) available";
        Application->SetDriver(ui);
        ui->SetRealTimeTimers(false);
        Exec("CREATE TABLE KORVA.QT_PRODUTO (CODIGO NUMBER(6) PRIMARY KEY, DESCRICAO VARCHAR2(30), "
             "VALOR NUMBER(12,2), GRUPO NUMBER(3))");
        Exec("CREATE TABLE KORVA.QT_GRUPO (CODIGO NUMBER(3), NOME VARCHAR2(20))");
        Exec("INSERT INTO KORVA.QT_GRUPO VALUES (10, 'Bovinos')");
        Exec("INSERT INTO KORVA.QT_GRUPO VALUES (20, 'Suínos')");
        const char* produtos[][4] = {{"1", "Picanha", "89.9", "10"},     {"2", "Alcatra", "54.5", "10"},
                                     {"3", "Fraldinha", "47.25", "10"},  {"4", "Costela suína", "29.9", "20"},
                                     {"5", "Lombo suíno", "32", "20"},   {"6", "Maminha", "58.4", "10"},
                                     {"7", "Cupim", "42.8", "10"},       {"8", "Pernil", "24.99", "20"}};
        for (auto& p : produtos)
            erp.Exec("INSERT INTO KORVA.QT_PRODUTO VALUES (:c, :d, :v, :g)",
                     {{"c", rtl::Variant(int64_t(std::stoi(p[0])))}, {"d", rtl::Variant(std::string(p[1]))},
                      {"v", rtl::Variant(std::stod(p[2]))}, {"g", rtl::Variant(int64_t(std::stoi(p[3])))}});
    }
    void TearDown() override {
        if (!ui) return;
        for (TForm* f : forms) f->Free();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Application->SetDriver(&erp.Ui());
        ErpTest::TearDown();
    }
    // A form over the products, cached updates applied by its B_Grava.
    TForm* ProductForm() {
        TForm* f = CreateForm<TForm>(nullptr);
        forms.push_back(f);
        f->SetName("F_Produto");
        f->SetCaption("Cadastro de Produtos");
        f->ClientWidth = 560;
        f->ClientHeight = 400;
        q = Make<db::TQuery>(f, "Q_Produto");
        q->SetDatabaseName("Data_Base");
        q->SQL().SetText("SELECT * FROM KORVA.QT_PRODUTO ORDER BY CODIGO");
        q->SetCachedUpdates(true);
        auto* u = Make<db::TUpdateSQL>(f, "U_Produto").Get();
        u->ModifySQL().Add("UPDATE KORVA.QT_PRODUTO SET DESCRICAO = :DESCRICAO, VALOR = :VALOR, "
                           "GRUPO = :GRUPO WHERE CODIGO = :OLD_CODIGO");
        q->SetUpdateObject(u);
        ds = Make<db::TDataSource>(f, "DS_Produto");
        ds->SetDataSet(q);
        return f;
    }
    template <class W = QWidget>
    W* Peer(const TControl* c) {
        return qobject_cast<W*>(ui->Widget(c));
    }
    static void Pump(int ms = 20) { QTest::qWait(ms); }
    // A DevExpress grid filling `f`, its view over the products.
    TcxGridDBTableView* CxView(TForm* f) {
        auto* grid = Make<TcxGrid>(f, f, "cxGrid1").Align(alClient).Get();
        auto* view = Make<TcxGridDBTableView>(f, "cxGrid1DBTableView1").Get();
        view->SetParentComponent(grid);
        auto* level = Make<TcxGridLevel>(f, "cxGrid1Level1").Get();
        level->SetParentComponent(grid);
        level->SetGridView(view);
        view->DataController.SetDataSource(ds);
        return view;
    }
    static TcxGridDBColumn* AddColumn(TcxGridDBTableView* view, const char* field, const char* caption, int width) {
        TcxGridDBColumn* c = view->CreateColumn();
        c->DataBinding.FieldName = field;
        c->Caption = caption;
        c->Width = width;
        return c;
    }
    // The product groups, over their own query on `f`.
    static db::TDataSource* Grupos(TForm* f) {
        auto* q = Make<db::TQuery>(f, "Q_Grupo").Get();
        q->SetDatabaseName("Data_Base");
        q->SQL().SetText("SELECT * FROM KORVA.QT_GRUPO ORDER BY CODIGO");
        auto* ds = Make<db::TDataSource>(f, "DS_Grupo").Get();
        ds->SetDataSet(q);
        return ds;
    }
    // A banded master view of the groups on `f` (a fixed band "Grupo" of 80
    // over a band "Descrição" of 700), each group opening its products.
    TcxGridDBBandedTableView* BandedGroups(TForm* f, db::TDataSource* dsGrupo, TcxGridDBTableView** detailOut = nullptr) {
        auto* grid = Make<TcxGrid>(f, f, "cxGrid1").Align(alClient).Get();
        auto* master = Make<TcxGridDBBandedTableView>(f, grid, "view_Grupo").Get();
        auto* detail = Make<TcxGridDBTableView>(f, grid, "view_Produto").Get();
        auto* level = Make<TcxGridLevel>(f, grid, "lvGrupo").Get();
        level->SetGridView(master);
        level->Add()->SetGridView(detail);
        master->DataController.SetDataSource(dsGrupo);
        master->OptionsView.ExpandButtonsForEmptyDetails = true;
        detail->DataController.SetDataSource(ds);
        detail->DataController.MasterKeyFieldNames = "CODIGO";
        detail->DataController.DetailKeyFieldNames = "GRUPO";
        master->Bands.Add()->Caption = "Grupo";
        master->Bands.Add()->Caption = "Descrição";
        master->Bands[0]->FixedLeft = true;
        int band = 0;
        for (const char* campo : {"CODIGO", "NOME"}) {
            TcxGridDBBandedColumn* c = master->CreateColumn();
            c->DataBinding.FieldName = campo;
            c->Width = band ? 700 : 80;
            c->Position.BandIndex = band++;
        }
        if (detailOut) *detailOut = detail;
        return master;
    }
    // The table a grid's view shows on screen, once `f` shows its datasets.
    QTableView* Mostra(TForm* f, std::initializer_list<db::TDataSet*> datasets, TcxCustomGridTableView* view) {
        for (db::TDataSet* d : datasets) d->Open();
        f->Show();
        Pump();
        return ui->Widget(view->Site())->findChild<QTableView*>();
    }
    // The point of a cell of a grid's table on screen.
    static QPoint CellPoint(QTableView* t, int row, int col) { return t->visualRect(t->model()->index(row, col)).center(); }

    qt::QtUi* ui = nullptr;
    std::vector<TForm*> forms;
    db::TQuery* q = nullptr;
    db::TDataSource* ds = nullptr;
};

TEST_F(QtDataTest, TypingInADataAwareEditPostsTheRowOnLeaving) {
    TForm* f = ProductForm();
    auto* painel = Make<TPanel>(f, f, "P_Dados").Align(alClient).Set(&TPanel::BevelOuter, bvNone).Get();
    Make<TLabel>(f, painel, "L_Codigo").Caption("Código:");
    auto* codigo = Make<TDBText>(f, painel, "T_Codigo").Get();
    Make<TLabel>(f, painel, "L_Descricao").Caption("&Descrição:");
    auto* descricao = Make<TDBEdit>(f, painel, "E_Descricao").Width(260).Get();
    Make<TLabel>(f, painel, "L_Valor").Caption("Valor (R$):");
    auto* valor = Make<TcxDBCurrencyEdit>(f, painel, "E_Valor").Get();
    Make<TLabel>(f, painel, "L_Grupo").Caption("Grupo:");
    auto* grupo = Make<TDBLookupComboBox>(f, painel, "CB_Grupo").Width(180).Get();
    auto* botoes = Make<TPanel>(f, f, "P_Botoes").Align(alBottom).Height(41).Get();
    auto* grava = Make<TButton>(f, botoes, "B_Grava").Caption("&Grava").Bounds(8, 8, 80, 25).Get();
    db::TDataSource* dsGrupo = Grupos(f);
    db::TDataSet* grupos = dsGrupo->DataSet();
    codigo->SetDataSource(ds);
    codigo->SetDataField("CODIGO");
    descricao->SetDataSource(ds);
    descricao->SetDataField("DESCRICAO");
    valor->DataBinding.SetDataSource(ds);
    valor->DataBinding.SetDataField("VALOR");
    grupo->SetDataSource(ds);
    grupo->SetDataField("GRUPO");
    grupo->SetListSource(dsGrupo);
    grupo->KeyField = "CODIGO";
    grupo->ListField = "NOME";
    grava->OnClick = [this](TObject*) {
        q->Post();
        q->ApplyUpdates();
        q->CommitUpdates();
    };
    grupos->Open();
    q->Open();
    f->Show();
    Pump();

    // The field's texts follow the dataset.
    EXPECT_EQ(Peer<QLabel>(codigo)->text(), "1");
    EXPECT_EQ(Peer<QLineEdit>(descricao)->text(), "Picanha");
    EXPECT_EQ(Peer<QComboBox>(grupo)->currentText(), "Bovinos");
    q->Next();
    ui->Sync();
    EXPECT_EQ(Peer<QLabel>(codigo)->text(), "2");
    EXPECT_EQ(Peer<QLineEdit>(descricao)->text(), "Alcatra");

    // Typed at Qt's caret: the dataset goes into edit, the field is written
    // when the editor is left.
    QLineEdit* e = Peer<QLineEdit>(descricao);
    QTest::mouseClick(e, Qt::LeftButton);
    ASSERT_EQ(f->ActiveControl(), descricao);
    QTest::keyClick(e, Qt::Key_End);
    QTest::keyClicks(e, " fatiada");
    EXPECT_EQ(q->State(), db::dsEdit);
    EXPECT_EQ(q->FieldByName("DESCRICAO").AsString(), "Alcatra");
    EXPECT_EQ(e->text(), "Alcatra fatiada");
    // The DevExpress editor types at the caret too.
    QLineEdit* v = Peer<QLineEdit>(valor);
    QTest::mouseClick(v, Qt::LeftButton);
    EXPECT_EQ(q->FieldByName("DESCRICAO").AsString(), "Alcatra fatiada");
    v->selectAll();
    QTest::keyClicks(v, "61,5");
    EXPECT_EQ(valor->Text(), "61,5");
    // A pick in the lookup writes the key at once.
    QComboBox* cb = Peer<QComboBox>(grupo);
    QTest::mouseClick(cb, Qt::LeftButton);
    Pump();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    Pump();
    EXPECT_EQ(q->FieldByName("GRUPO").AsInteger(), 20);
    EXPECT_DOUBLE_EQ(q->FieldByName("VALOR").AsFloat(), 61.5);

    std::string shot = qtfix::OutputPath("data_edit_form.png");
    ASSERT_TRUE(ui->SaveScreenshot(ui->Window(*f), shot));

    QTest::mouseClick(Peer(grava), Qt::LeftButton);
    EXPECT_EQ(Rows("SELECT DESCRICAO, VALOR, GRUPO FROM KORVA.QT_PRODUTO WHERE CODIGO = 2"),
              (testsupport::RowSet{{rtl::Variant("Alcatra fatiada"), rtl::Variant(61.5), rtl::Variant(int64_t(20))}}));

    // A field that cannot be written takes nothing typed through Qt, and
    // Escape drops a pending edit as in the model.
    q->FieldByName("DESCRICAO").ReadOnly = true;
    ui->Sync();
    QTest::mouseClick(e, Qt::LeftButton);
    QTest::keyClicks(e, "X");
    EXPECT_EQ(q->State(), db::dsBrowse);
    EXPECT_EQ(e->text(), "Alcatra fatiada");
    q->FieldByName("DESCRICAO").ReadOnly = false;
    ui->Sync();
    QTest::keyClicks(e, "Y");
    EXPECT_EQ(e->text(), "Alcatra fatiadaY");
    QTest::keyClick(e, Qt::Key_Escape);
    EXPECT_EQ(descricao->Text(), "Alcatra fatiada");
    EXPECT_EQ(e->text(), "Alcatra fatiada");
}

TEST_F(QtDataTest, GridClicksAndKeysMoveTheDatasetAndTitleClicksReachTheModel) {
    TForm* f = ProductForm();
    auto* grid = Make<TDBGrid>(f, f, "Grade").Align(alClient).Get();
    grid->SetDataSource(ds);
    grid->SetOptions(grid->Options() + TDBGridOptions{dgMultiSelect});
    std::vector<std::string> titles;
    grid->OnTitleClick = [&](TColumn* c) { titles.push_back(c->FieldName); };
    int dbl = 0;
    grid->OnDblClick = [&](TObject*) { ++dbl; };
    q->Open();
    grid->Columns.Items(0)->Width = 60;
    grid->Columns.Items(1)->Width = 200;
    f->Show();
    Pump();
    auto* t = ui->Widget(grid)->findChild<QTableView*>();
    ASSERT_TRUE(t);
    ASSERT_EQ(t->model()->rowCount(), 8);
    EXPECT_EQ(t->model()->headerData(1, Qt::Horizontal).toString(), "DESCRICAO");
    EXPECT_EQ(t->horizontalHeader()->sectionSize(1), 200);
    EXPECT_EQ(t->model()->index(2, 1).data().toString(), "Fraldinha");

    QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, CellPoint(t, 3, 1));
    EXPECT_EQ(q->FieldByName("CODIGO").AsInteger(), 4);
    EXPECT_EQ(f->ActiveControl(), grid);
    EXPECT_EQ(t->currentIndex().row(), 3);
    // Keys go through the model's grid.
    QTest::keyClick(t, Qt::Key_Down);
    EXPECT_EQ(q->FieldByName("CODIGO").AsInteger(), 5);
    EXPECT_EQ(t->currentIndex().row(), 4);
    // The dataset moved in code: the view follows.
    q->First();
    ui->Sync();
    EXPECT_EQ(t->currentIndex().row(), 0);

    // Ctrl picks rows of a multi-select grid.
    QTest::mouseClick(t->viewport(), Qt::LeftButton, Qt::ControlModifier, CellPoint(t, 1, 0));
    QTest::mouseClick(t->viewport(), Qt::LeftButton, Qt::ControlModifier, CellPoint(t, 5, 0));
    EXPECT_EQ(grid->SelectedRows.Rows(), (std::vector<int>{1, 5}));
    EXPECT_EQ(t->model()->index(5, 1).data(Qt::BackgroundRole).value<QColor>(),
              t->palette().color(QPalette::Active, QPalette::Highlight));

    QTest::mouseClick(t->horizontalHeader()->viewport(), Qt::LeftButton, {},
                      QPoint(t->horizontalHeader()->sectionViewportPosition(1) + 20, 5));
    EXPECT_EQ(titles, (std::vector<std::string>{"DESCRICAO"}));
    QTest::mouseDClick(t->viewport(), Qt::LeftButton, {}, CellPoint(t, 2, 1));
    EXPECT_EQ(dbl, 1);
    EXPECT_EQ(q->FieldByName("CODIGO").AsInteger(), 3);

    // Typing opens the model's in-place editor; the cell shows its text and
    // Enter writes it into the field.
    QTest::keyClicks(t, "Acem");
    EXPECT_TRUE(grid->EditorMode());
    EXPECT_EQ(t->model()->index(2, 1).data().toString(), "Acem");
    QTest::keyClick(t, Qt::Key_Return);
    EXPECT_EQ(q->FieldByName("DESCRICAO").AsString(), "Acem");
}

// The selected cell of a pick-list column shows a drop-down button; its
// list's choice goes into the field.
TEST_F(QtDataTest, APickListCellDropsItsItemsAndTheChoiceFillsTheField) {
    TForm* f = ProductForm();
    auto* grid = Make<TDBGrid>(f, f, "Grade").Align(alClient).Get();
    grid->SetDataSource(ds);
    grid->Columns.Add("DESCRICAO", "Descrição", 200)->PickList.AddStrings({"Maminha", "Cupim"});
    grid->Columns.Add("VALOR", "Valor", 80);
    q->Open();
    f->Show();
    Pump();
    auto* t = ui->Widget(grid)->findChild<QTableView*>();
    ASSERT_TRUE(t);
    QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, CellPoint(t, 2, 0));
    ui->Sync();
    ASSERT_EQ(q->RecNo(), 3);
    bool dropped = false;
    QTimer::singleShot(0, [&] {
        auto* list = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!list) return;
        dropped = true;
        QTest::keyClick(list, Qt::Key_Down);
        QTest::keyClick(list, Qt::Key_Down);
        QTest::keyClick(list, Qt::Key_Return);
    });
    const QRect cell = t->visualRect(t->model()->index(2, 0));
    QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, QPoint(cell.right() - 3, cell.center().y()));
    ui->Sync();
    ASSERT_TRUE(dropped);
    EXPECT_EQ(q->State(), db::dsEdit);
    EXPECT_EQ(q->FieldByName("DESCRICAO").AsString(), "Cupim");
    EXPECT_EQ(t->model()->index(2, 0).data().toString(), "Cupim");
}

TEST_F(QtDataTest, StringGridShowsItsTextsAndAClickMovesTheCurrentRow) {
    TForm* f = CreateForm<TForm>(nullptr);
    forms.push_back(f);
    f->ClientWidth = 520;
    f->ClientHeight = 200;
    auto* grid = Make<TStringGrid>(f, f, "StringGrid1").Align(alClient).Get();
    grid->SetFixedCols(0);
    grid->SetFixedRows(0);
    grid->SetColCount(3);
    grid->SetRowCount(3);
    grid->Options.Include(goRowSelect);
    const int larguras[] = {100, 60, 326};
    for (int c = 0; c < 3; ++c) grid->SetColWidths(c, larguras[c]);
    for (int r : {0, 1, 2}) grid->SetCells(0, r, "Nota: " + std::to_string(r + 501));
    grid->SetCells(2, 1, "Destinatário: AÇOUGUE SETE");
    int clicks = 0;
    grid->OnClick = [&](TObject*) { ++clicks; };
    f->Show();
    Pump();
    auto* t = ui->Widget(grid)->findChild<QTableView*>();
    ASSERT_TRUE(t);
    ASSERT_EQ(t->model()->rowCount(), 3);
    ASSERT_EQ(t->model()->columnCount(), 3);
    EXPECT_EQ(t->horizontalHeader()->sectionSize(2), 326);
    EXPECT_EQ(t->model()->index(2, 0).data().toString(), "Nota: 503");
    EXPECT_EQ(t->model()->index(1, 2).data().toString(), QString::fromUtf8("Destinatário: AÇOUGUE SETE"));

    QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, CellPoint(t, 2, 1));
    EXPECT_EQ(grid->Row(), 2);
    EXPECT_EQ(clicks, 1);
    // Filled in code after showing: the view follows.
    grid->SetCells(1, 0, "Série: 1");
    ui->Sync();
    EXPECT_EQ(t->model()->index(0, 1).data().toString(), QString::fromUtf8("Série: 1"));
}

TEST_F(QtDataTest, DevExpressViewShowsFooterAndFollowsClicks) {
    TForm* f = ProductForm();
    TcxGridDBTableView* view = CxView(f);
    view->OptionsView.Footer = true;
    AddColumn(view, "CODIGO", "Código", 60);
    AddColumn(view, "DESCRICAO", "Descrição", 200);
    TcxGridDBColumn* valor = AddColumn(view, "VALOR", "Valor", 100);
    valor->SetPropertiesClass<TcxCurrencyEditProperties>();
    valor->Summary.FooterKind = skSum;
    valor->Summary.FooterFormat = "#,##0.00";
    q->Open();
    f->Show();
    Pump();
    auto* t = ui->Widget(view->Site())->findChild<QTableView*>();
    ASSERT_TRUE(t);
    EXPECT_EQ(t->model()->rowCount(), 8);
    EXPECT_EQ(t->model()->headerData(1, Qt::Horizontal).toString(), "Descrição");
    EXPECT_EQ(view->FooterText(valor), "379,74");
    QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, CellPoint(t, 6, 1));
    EXPECT_EQ(q->FieldByName("DESCRICAO").AsString(), "Cupim");
    EXPECT_EQ(view->FocusedRowIndex(), 6);
    EXPECT_EQ(t->currentIndex().row(), 6);
    ASSERT_TRUE(ui->SaveScreenshot(ui->Window(*f), qtfix::OutputPath("data_cxgrid.png")));
}

// A data grid's footer under its columns, and the hint a cx column gives
// its cells while the mouse rests on them (data_grid_footer_hint.png).
TEST_F(QtDataTest, DataGridFooterAndCellHintsShowOnScreen) {
    TForm* f = ProductForm();
    auto* grid = Make<TDBGrid>(f, f, "Grade").Align(alTop).Height(200).Get();
    grid->SetDataSource(ds);
    for (const char* campo : {"CODIGO", "DESCRICAO", "VALOR"}) grid->Columns.Add()->FieldName = campo;
    grid->Columns[1]->Width = 200;
    grid->Columns[1]->Footer.ValueType = fvtStaticText;
    grid->Columns[1]->Footer.Value = "Total";
    grid->Columns[2]->Alignment = taRightJustify;
    grid->Columns[2]->Footer.ValueType = fvtSum;
    grid->Columns[2]->Footer.DisplayFormat = ",0.00";
    grid->FooterRowCount = 1;
    TcxGridDBTableView* view = CxView(f);
    AddColumn(view, "CODIGO", "Código", 60);
    TcxGridDBColumn* desc = AddColumn(view, "DESCRICAO", "Descrição", 200);
    view->OptionsBehavior.CellHints = true;
    desc->OnGetCellHint = [&](TcxGridColumn*, TcxCustomGridRecord*, TcxGridTableDataCellViewInfo* i, std::string& h,
                              bool&) { h = "Detalhes de " + i->Text; };
    q->Open();
    f->Show();
    Pump();
    EXPECT_EQ(grid->ExportTable().Footer, (std::vector<std::string>{"", "Total", "379,74"}));
    auto* t = ui->Widget(view->Site())->findChild<QTableView*>();
    ASSERT_TRUE(t);
    EXPECT_EQ(t->model()->index(2, 1).data(Qt::ToolTipRole).toString(), "Detalhes de Fraldinha");
    EXPECT_FALSE(t->model()->index(2, 0).data(Qt::ToolTipRole).isValid()) << "a column without hints";
    // The footer follows a posted change.
    q->First();
    q->Edit();
    q->FieldByName("VALOR").SetValue(q->FieldByName("VALOR").AsFloat() + 100);
    q->Post();
    ui->Sync();
    EXPECT_EQ(grid->FooterText(2), "479,74");
    ASSERT_TRUE(ui->SaveScreenshot(ui->Window(*f), qtfix::OutputPath("data_grid_footer_hint.png")));
}

// The mouse moving over a cx grid tells the view, once for each cell it
// comes onto, the cell's corner in the view's own coordinates; leaving the
// grid tells it too.
TEST_F(QtDataTest, MouseOverACxGridTellsTheViewTheCellUnderIt) {
    TForm* f = ProductForm();
    TcxGridDBTableView* view = CxView(f);
    AddColumn(view, "CODIGO", "Código", 60);
    TcxGridDBColumn* desc = AddColumn(view, "DESCRICAO", "Descrição", 200);
    std::vector<std::string> visto;
    view->OnMouseMove = [&](rtl::TObject*, TShiftState, int x, int y) {
        const TcxGridHitTest h = view->GetHitTest(x, y);
        visto.push_back(h.IsDataCell() ? std::to_string(h.RowIndex) + (h.Column == desc ? "D" : "C") : "-");
    };
    view->OnMouseLeave = [&](rtl::TObject*) { visto.push_back("fora"); };
    q->Open();
    f->Show();
    Pump();
    auto* t = ui->Widget(view->Site())->findChild<QTableView*>();
    ASSERT_TRUE(t);
    const QRect c = t->visualRect(t->model()->index(2, 1));
    QTest::mouseMove(t->viewport(), c.center());
    Pump();
    QTest::mouseMove(t->viewport(), c.center() + QPoint(5, 0));  // the same cell: nothing new
    Pump();
    QTest::mouseMove(t->viewport(), t->visualRect(t->model()->index(1, 0)).center());
    Pump();
    QEvent saida(QEvent::Leave);
    QCoreApplication::sendEvent(t, &saida);
    Pump();
    EXPECT_EQ(visto, (std::vector<std::string>{"2D", "1C", "fora"}));
}

TEST_F(QtDataTest, CellsAHandlerPaintsItselfShowWhatItDrew) {
    TForm* f = ProductForm();
    TcxGridDBTableView* view = CxView(f);
    TcxGridDBColumn* codigo = AddColumn(view, "CODIGO", "Código", 80);
    AddColumn(view, "DESCRICAO", "Descrição", 120);
    QImage blue(16, 16, QImage::Format_RGB32);
    blue.fill(QColor(0, 0, 255));
    QByteArray png;
    QBuffer buf(&png);
    buf.open(QIODevice::WriteOnly);
    ASSERT_TRUE(blue.save(&buf, "PNG"));
    auto* images = Make<TImageList>(f, "ImageList1").Get();
    TPicture pic;
    pic.Data.assign(png.begin(), png.end());
    images->Add(pic);
    // The first column: a yellow cell with the mark at its right edge.
    view->OnCustomDrawCell = [&](TcxCustomGridTableView*, TcxCanvas* c, TcxGridTableDataCellViewInfo* info,
                                 bool& done) {
        if (info->Item != codigo) return;
        c->Brush.Color = clYellow;
        c->FillRect(info->Bounds);
        images->Draw(c, info->Bounds.Right - 2 - images->Width, info->Bounds.Top + 1, 0);
        done = true;
    };
    q->Open();
    f->Show();
    Pump();
    auto* t = ui->Widget(view->Site())->findChild<QTableView*>();
    ASSERT_TRUE(t);
    QImage shot = t->viewport()->grab().toImage();
    const qreal dpr = shot.devicePixelRatio();
    auto at = [&](QPoint p) { return QColor(shot.pixel(int(p.x() * dpr), int(p.y() * dpr))); };
    QRect cell = t->visualRect(t->model()->index(2, 0));
    EXPECT_EQ(at(cell.topLeft() + QPoint(3, 3)), QColor(255, 255, 0));
    EXPECT_EQ(at(QPoint(cell.right() - 2 - 8, cell.top() + 8)), QColor(0, 0, 255));
    // Only what the handler drew: no default text over it.
    int others = 0;
    for (int y = cell.top(); y < cell.bottom() - 1; ++y)
        for (int x = cell.left(); x < cell.right() - 1; ++x)
            if (QColor c = at(QPoint(x, y)); c != QColor(255, 255, 0) && c != QColor(0, 0, 255)) ++others;
    EXPECT_EQ(others, 0);
    // The other column paints as usual.
    QRect other = t->visualRect(t->model()->index(2, 1));
    EXPECT_NE(at(other.topLeft() + QPoint(3, 3)), QColor(255, 255, 0));
    ASSERT_TRUE(ui->SaveScreenshot(ui->Window(*f), qtfix::OutputPath("data_cxgrid_painted.png")));
}

// The renderer syncs many times a second: an idle grid reads no cell
// again, while a data change, a scroll and the view's invalidation each
// show at once.
TEST_F(QtDataTest, AnIdleGridReadsItsCellsOnlyWhenSomethingMoved) {
    TForm* f = ProductForm();
    TcxGridDBTableView* view = CxView(f);
    AddColumn(view, "CODIGO", "Código", 80);
    AddColumn(view, "DESCRICAO", "Descrição", 160);
    int reads = 0;
    TColor shade = clWindow;  // form state the handler paints from
    view->OnCustomDrawCell = [&](TcxCustomGridTableView*, TcxCanvas* c, TcxGridTableDataCellViewInfo*, bool&) {
        ++reads;
        c->Brush.Color = shade;
    };
    QTableView* t = Mostra(f, {q}, view);
    ASSERT_TRUE(t);
    auto text = [&](int row) { return t->model()->data(t->model()->index(row, 1)).toString(); };
    auto color = [&](int row) { return t->model()->data(t->model()->index(row, 1), Qt::BackgroundRole).value<QColor>(); };
    ASSERT_EQ(text(1), "Alcatra");
    Pump(100);
    reads = 0;
    Pump(250);  // several ticks
    EXPECT_EQ(reads, 0);

    struct Case {
        const char* what;
        std::function<void()> change;
        std::function<void()> check;
    };
    const Case cases[] = {
        {"data change",
         [&] {
             q->Locate("CODIGO", rtl::Variant(int64_t(2)));
             Pump(100);
             reads = 0;
             q->Edit();
             q->FieldByName("DESCRICAO").SetAsString("Alcatra completa");
             q->Post();
         },
         [&] { EXPECT_EQ(text(1), "Alcatra completa"); }},
        {"scroll",
         [&] {
             shade = clYellow;  // shows with the next repaint only
             q->Next();
         },
         [&] {
             EXPECT_EQ(t->currentIndex().row(), 2);
             EXPECT_EQ(color(5), QColor(255, 255, 0));
         }},
        {"invalidation",
         [&] {
             shade = clAqua;
             view->Invalidate();
         },
         [&] { EXPECT_EQ(color(5), QColor(0, 255, 255)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reads = 0;
        c.change();
        Pump(60);
        EXPECT_GT(reads, 0);
        c.check();
        reads = 0;
        Pump(150);
        EXPECT_EQ(reads, 0);
    }
}

TEST_F(QtDataTest, CheckBoxAndRadioGroupWriteTheFieldAtOnce) {
    Exec("ALTER TABLE KORVA.QT_PRODUTO ADD ATIVO VARCHAR2(1)");
    Exec("UPDATE KORVA.QT_PRODUTO SET ATIVO = 'S'");
    TForm* f = ProductForm();
    auto* ativo = Make<TDBCheckBox>(f, f, "C_Ativo").Caption("Ativo").Get();
    ativo->ValueChecked = "S";
    ativo->ValueUnchecked = "N";
    auto* grupo = Make<TDBRadioGroup>(f, f, "RG_Grupo").Caption("Grupo").Get();
    grupo->Items.Add("Bovinos");
    grupo->Items.Add("Suínos");
    grupo->Values.Add("10");
    grupo->Values.Add("20");
    auto* nome = Make<TDBComboBox>(f, f, "CB_Descricao").Get();
    nome->Items.Add("Picanha");
    nome->Items.Add("Picanha maturada");
    for (TFieldBinding* b : std::initializer_list<TFieldBinding*>{ativo, grupo, nome}) b->SetDataSource(ds);
    ativo->SetDataField("ATIVO");
    grupo->SetDataField("GRUPO");
    nome->SetDataField("DESCRICAO");
    q->Open();
    f->Show();
    Pump();
    auto* check = Peer<QCheckBox>(ativo);
    ASSERT_TRUE(check);
    EXPECT_TRUE(check->isChecked());
    QTest::mouseClick(check, Qt::LeftButton);
    EXPECT_EQ(q->FieldByName("ATIVO").AsString(), "N");
    EXPECT_FALSE(check->isChecked());
    auto radios = ui->Widget(grupo)->findChildren<QRadioButton*>();
    ASSERT_EQ(radios.size(), 2);
    EXPECT_TRUE(radios[0]->isChecked());
    // On the button's label, where a person clicks.
    QPoint onLabel(10, radios[1]->height() / 2);
    QTest::mouseClick(radios[1], Qt::LeftButton, {}, onLabel);
    EXPECT_EQ(q->FieldByName("GRUPO").AsInteger(), 20);
    // An item that cannot be chosen is greyed and its click changes nothing.
    grupo->SetItemEnabled(0, false);
    ui->Sync();
    EXPECT_FALSE(radios[0]->isEnabled());
    EXPECT_TRUE(radios[1]->isEnabled());
    QTest::mouseClick(radios[0], Qt::LeftButton, {}, onLabel);
    EXPECT_EQ(q->FieldByName("GRUPO").AsInteger(), 20);
    grupo->SetItemEnabled(0, true);
    ui->Sync();
    EXPECT_TRUE(radios[0]->isEnabled());
    // Text typed into an editable data-aware combo box is written on leaving.
    auto* combo = Peer<QComboBox>(nome);
    ASSERT_TRUE(combo && combo->lineEdit());
    QTest::mouseClick(combo->lineEdit(), Qt::LeftButton);
    QTest::keyClick(combo->lineEdit(), Qt::Key_End);
    QTest::keyClicks(combo->lineEdit(), " nobre");
    EXPECT_EQ(nome->Text(), "Picanha nobre");
    QTest::mouseClick(check, Qt::LeftButton);
    EXPECT_EQ(q->FieldByName("DESCRICAO").AsString(), "Picanha nobre");
    // A source that does not edit by itself refuses the clicks; the widgets
    // show the field again.
    q->Cancel();
    EXPECT_TRUE(check->isChecked());
    ds->AutoEdit = false;
    ui->Sync();
    QTest::mouseClick(check, Qt::LeftButton);
    QTest::mouseClick(radios[1], Qt::LeftButton, {}, onLabel);
    EXPECT_EQ(q->State(), db::dsBrowse);
    EXPECT_TRUE(check->isChecked());
    EXPECT_TRUE(radios[0]->isChecked());
}

// The browse base over seeded rows, as the workspace opens its lists.
class TF_ListaProdutos : public TF_EntryGrid5 {
    VCL_CLASS(TF_ListaProdutos, TF_EntryGrid5)
public:
    explicit TF_ListaProdutos(rtl::TComponent* AOwner) : TF_EntryGrid5(AOwner) {
        SetCaption("Produtos");
        ClientWidth = 640;
        ClientHeight = 360;
        MainTable->SQL().Add("SELECT CODIGO, DESCRICAO, VALOR, GRUPO FROM KORVA.QT_PRODUTO");
        Grid = Make<TDBGrid>(this, this, "Grade").Align(alClient).With([this](TDBGrid& g) {
            g.SetDataSource(DS_MainTable);
        });
        Grid->OnTitleClick = rtl::Bind<TF_EntryGrid5>(this, &TF_EntryGrid5::CliqueTitulo);
    }
};

// A group designed one row high (caption and a row of buttons in 40
// pixels) shows its buttons whole, not squeezed out by the frame's margins.
TEST_F(QtDataTest, ARadioGroupOfOneRowShowsItsButtonsWhole) {
    TForm* f = ProductForm();
    auto* tipo = Make<TRadioGroup>(f, f, "RG_Tipo").Caption("Tipo Documento").Bounds(8, 40, 160, 40).Get();
    tipo->Items.Add("NFe");
    tipo->Items.Add("CTe");
    tipo->Columns = 2;
    f->Show();
    Pump();
    QWidget* caixa = ui->Widget(tipo);
    ASSERT_TRUE(caixa);
    auto radios = caixa->findChildren<QRadioButton*>();
    ASSERT_EQ(radios.size(), 2);
    for (QRadioButton* b : radios) {
        EXPECT_TRUE(b->isVisible());
        // Its text at least one line high: readable, not cut.
        EXPECT_GE(b->height(), b->fontMetrics().height()) << b->text().toStdString();
        EXPECT_LE(b->geometry().bottom(), caixa->height()) << b->text().toStdString();
    }
    EXPECT_LT(radios[0]->geometry().right(), radios[1]->geometry().left());
}

TEST_F(QtDataTest, BrowseFormOrdersByTheClickedTitle) {
    auto* f = CreateForm<TF_ListaProdutos>(nullptr);
    forms.push_back(f);
    f->Show();
    Pump();
    ASSERT_GT(f->Grid->Columns.Count(), 1);
    f->Grid->Columns.Items(1)->Width = 220;
    ui->Sync();
    auto* t = ui->Widget(f->Grid)->findChild<QTableView*>();
    ASSERT_TRUE(t);
    EXPECT_EQ(t->model()->rowCount(), 8);
    ASSERT_TRUE(ui->SaveScreenshot(ui->Window(*f), qtfix::OutputPath("browse_form.png")));
    // The title click through Qt orders the list as the scripted one does.
    QHeaderView* h = t->horizontalHeader();
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(h->sectionViewportPosition(1) + 20, 5));
    EXPECT_NE(f->MainTable->SQL().Text().find("ORDER BY \"DESCRICAO\""), std::string::npos);
    EXPECT_EQ(f->MainTable->FieldByName("DESCRICAO").AsString(), "Alcatra");
    EXPECT_EQ(t->model()->index(0, 1).data().toString(), "Alcatra");
}

TEST_F(QtDataTest, MessageDialogOverAForm) {
    TForm* f = ProductForm();
    q->Open();
    f->Show();
    Pump();
    std::string shot = qtfix::OutputPath("data_message.png");
    qtfix::WhenModal([&](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        ASSERT_TRUE(box);
        ui->SaveScreenshot(box, shot);
        QTest::keyClick(box, Qt::Key_Return);
    });
    EXPECT_EQ(MessageDlg("Deseja excluir registro?", mtConfirmation, {mbYes, mbNo}, 0), mrYes);
    EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(shot)));
}

// The price list over the products: a title and a line a product.
rpt::TppReport* PriceList(db::TQuery*& p) {
    auto* report = new rpt::TppReport(nullptr);
    auto* titulo = new rpt::TppTitleBand(report, report);
    titulo->Height = 40;
    auto* l = new rpt::TppLabel(report);
    l->SetBand(titulo);
    l->SetCaption("Tabela de preços");
    l->Font.SetSize(16);
    l->Width = 400;
    l->Height = 30;
    auto* detalhe = new rpt::TppDetailBand(report, report);
    detalhe->Height = 20;
    auto* d = new rpt::TppDBText(report);
    d->SetBand(detalhe);
    d->Data.DataField = "DESCRICAO";
    d->Width = 300;
    p = new db::TQuery(nullptr);
    p->SetDatabaseName("Data_Base");
    p->SQL().Add("SELECT DESCRICAO FROM KORVA.QT_PRODUTO ORDER BY CODIGO");
    p->Open();
    report->SetDataSet(p);
    return report;
}

TEST_F(QtDataTest, ReportPreviewShowsThePagesAtTheViewersZoom) {
    db::TQuery* p = nullptr;
    rpt::TppReport* report = PriceList(p);
    auto* f = CreateForm<TF_Preview>(nullptr, F_Preview);
    std::string shot = qtfix::OutputPath("report_preview.png");
    bool shown = false;
    qtfix::WhenModal([&](QWidget* w) {
        Pump(100);
        ASSERT_GE(f->ppViewer1->PageCount(), 1);
        QWidget* page = ui->Widget(f->ppViewer1);
        ASSERT_TRUE(page);
        // The viewer zooms to the room it has on screen.
        EXPECT_EQ(f->ppViewer1->Width, page->width());
        // The page moves show a glyph each, no two alike.
        std::vector<QImage> glyphs;
        for (TSpeedButton* b : {f->SpeedButton3, f->SpeedButton4, f->SpeedButton5, f->SpeedButton6}) {
            auto* tb = Peer<QToolButton>(b);
            ASSERT_TRUE(tb) << b->Hint;
            EXPECT_NE(b->StandardGlyph, sgNone) << b->Hint;
            EXPECT_FALSE(tb->icon().isNull()) << b->Hint;
            glyphs.push_back(tb->icon().pixmap(16, 16).toImage());
            for (size_t i = 0; i + 1 < glyphs.size(); ++i) EXPECT_NE(glyphs[i], glyphs.back()) << b->Hint;
        }
        shown = ui->SaveScreenshot(w, shot);
        QTest::keyClick(w, Qt::Key_Escape);
    });
    f->Execute(report);
    EXPECT_TRUE(shown);
    f->Free();
    report->Free();
    p->Free();
}

// On a plant machine the screen is read again only after what the user does:
// the page must fit the room the viewer has once the window is up and after
// every resize, at either fitting zoom, the scroll ranges with it.
TEST_F(QtDataTest, ReportPreviewFitsThePageToTheRoomAtShowAndAfterAResize) {
    ui->SetRealTimeTimers(true);
    db::TQuery* p = nullptr;
    rpt::TppReport* report = PriceList(p);
    auto* f = CreateForm<TF_Preview>(nullptr, F_Preview);
    rpt::TppViewer* v = f->ppViewer1;
    const double pw = report->Page.Width(), ph = report->Page.Height();
    std::vector<std::string> falhas;
    auto confere = [&](const std::string& quando) {
        QWidget* page = ui->Widget(v);
        if (!page) return falhas.push_back(quando + ": no viewer widget");
        const int w = page->width(), h = page->height(), d = v->DeadSpace;
        const double largura = (w - 2 * d) / pw;
        const double esperada = v->ZoomSetting() == rpt::zsWholePage ? std::min(largura, (h - 2 * d) / ph) : largura;
        if (v->Width != w || v->Height != h)
            falhas.push_back(quando + ": model " + std::to_string(v->Width) + "x" + std::to_string(v->Height) +
                             ", widget " + std::to_string(w) + "x" + std::to_string(h));
        if (std::abs(v->Scale() - esperada) > 1e-9)
            falhas.push_back(quando + ": scale " + std::to_string(v->Scale()) + ", room " + std::to_string(esperada));
        // What of the page and its dead space lies below the room.
        const double abaixo = std::max(0.0, ph * esperada + 2 * d - h);
        if (std::abs(v->VertRange() - abaixo) >= 1 || v->HorzRange() != 0)
            falhas.push_back(quando + ": ranges " + std::to_string(v->VertRange()) + "/" +
                             std::to_string(v->HorzRange()) + ", room for " + std::to_string(abaixo) + "/0");
        // What shows: the paper reaches the dead space on the right at page
        // width (the grey of the background would show a stale page).
        const QImage shown = page->grab().toImage();
        const int xPapel = v->ZoomSetting() == rpt::zsPageWidth ? w - d - 4 : w / 2;
        if (shown.pixelColor(xPapel, d + 4) != QColor(Qt::white))
            falhas.push_back(quando + ": no paper at x " + std::to_string(xPapel) + " of " + std::to_string(w));
    };
    qtfix::WhenModal([&](QWidget* w) {
        Pump(100);
        confere("maximized");
        w->showNormal();
        w->resize(900, 700);
        Pump(100);
        confere("900x700");
        QComboBox* zoom = Peer<QComboBox>(f->DedureComboBox1);
        ASSERT_TRUE(zoom);
        zoom->setCurrentIndex(1);  // "Página Inteira", as a pick in the list
        emit zoom->activated(1);
        Pump(50);
        w->resize(1100, 500);
        Pump(100);
        confere("whole page 1100x500");
        // Room given in code, not by the window: the status bar hidden.
        ui->Sync();
        f->Panel1->SetVisible(false);
        ui->Sync();
        confere("whole page without the status bar");
        QTest::keyClick(w, Qt::Key_Escape);
    });
    f->Execute(report);
    EXPECT_EQ(v->ZoomSetting(), rpt::zsWholePage);
    for (const std::string& falha : falhas) ADD_FAILURE() << falha;
    f->Free();
    report->Free();
    p->Free();
}

// A page taller than the room shows a vertical scroll bar that reaches its
// bottom, a page wider than the room a horizontal one; the focused viewer
// pages by its keys, and the bar follows.
TEST_F(QtDataTest, ReportPreviewScrollsByItsBarsAndKeys) {
    db::TQuery* p = nullptr;
    rpt::TppReport* report = PriceList(p);
    auto* f = CreateForm<TF_Preview>(nullptr, F_Preview);
    rpt::TppViewer* v = f->ppViewer1;
    qtfix::WhenModal([&](QWidget* w) {
        Pump(100);
        QWidget* page = ui->Widget(v);
        ASSERT_TRUE(page);
        QScrollBar* vert = nullptr;
        QScrollBar* horz = nullptr;
        for (QScrollBar* b : page->findChildren<QScrollBar*>()) (b->orientation() == Qt::Vertical ? vert : horz) = b;
        ASSERT_TRUE(vert && horz);
        ASSERT_GT(v->VertRange(), 0) << "a page at page width is taller than the room";
        EXPECT_TRUE(vert->isVisible());
        EXPECT_FALSE(horz->isVisible()) << "the page fits the width";
        EXPECT_EQ(vert->maximum(), v->VertRange());
        EXPECT_EQ(vert->geometry().right(), page->width() - 1);
        EXPECT_LE(vert->width(), v->DeadSpace) << "the bar covers no part of the page";
        vert->triggerAction(QAbstractSlider::SliderToMaximum);
        Pump();
        EXPECT_TRUE(v->AtBottom()) << "the bar reaches the bottom of the page";
        QTest::mouseClick(page, Qt::LeftButton, {}, QPoint(page->width() / 2, page->height() / 2));
        Pump();
        EXPECT_EQ(w->focusWidget(), page);
        QTest::keyClick(page, Qt::Key_PageUp);
        Pump();
        EXPECT_EQ(v->VertPosition(), std::max(0, v->VertRange() - v->Height));
        EXPECT_EQ(vert->value(), v->VertPosition());
        QTest::keyClick(page, Qt::Key_Down);
        Pump();
        EXPECT_EQ(vert->value(), v->VertPosition());
        // Twice the page's width: both bars.
        v->SetZoomPercentage(200);
        ui->Sync();
        EXPECT_GT(v->HorzRange(), 0);
        EXPECT_TRUE(horz->isVisible());
        EXPECT_EQ(horz->maximum(), v->HorzRange());
        EXPECT_EQ(vert->maximum(), v->VertRange());
        QTest::keyClick(w, Qt::Key_Escape);
    });
    f->Execute(report);
    f->Free();
    report->Free();
    p->Free();
}

}  // namespace

TEST_F(QtDataTest, DevExpressColumnsAsUsersOfThoseGridsExpect) {
    Exec("ALTER TABLE KORVA.QT_PRODUTO ADD SEL NUMBER(1)");
    Exec("UPDATE KORVA.QT_PRODUTO SET SEL = 0");
    TForm* f = ProductForm();
    q->SQL().SetText("SELECT * FROM KORVA.QT_PRODUTO ORDER BY CODIGO");
    TcxGridDBTableView* view = CxView(f);
    TcxGridDBColumn* sel = AddColumn(view, "SEL", "", 24);
    auto& p = sel->SetPropertiesClass<TcxCheckBoxProperties>();
    p.ValueChecked = 1;
    p.ValueUnchecked = 0;
    p.ImmediatePost = true;
    AddColumn(view, "CODIGO", "Código", 60);
    TcxGridDBColumn* desc = AddColumn(view, "DESCRICAO", "Descrição do produto vendido", 90);
    TcxGridDBColumn* valor = AddColumn(view, "VALOR", "Valor", 80);
    q->Open();
    f->Show();
    Pump();
    auto* t = ui->Widget(view->Site())->findChild<QTableView*>();
    ASSERT_TRUE(t);

    // The mark is a check box, toggled by a click, and the field follows.
    EXPECT_EQ(t->model()->data(t->model()->index(1, 0), Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    EXPECT_EQ(t->model()->data(t->model()->index(1, 0), Qt::DisplayRole).toString(), "");
    QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, CellPoint(t, 1, 0));
    Pump();
    EXPECT_EQ(q->FieldByName("SEL").AsInteger(), 1);
    EXPECT_EQ(q->State(), db::dsBrowse) << "posted at once";
    EXPECT_EQ(t->model()->data(t->model()->index(1, 0), Qt::CheckStateRole).toInt(), int(Qt::Checked));
    QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, CellPoint(t, 1, 0));
    EXPECT_EQ(q->FieldByName("SEL").AsInteger(), 0);

    // A long title ends in an ellipsis, whole in its tooltip.
    QString title = t->model()->headerData(2, Qt::Horizontal).toString();
    EXPECT_TRUE(title.endsWith(QChar(0x2026))) << title.toStdString();
    EXPECT_EQ(t->model()->headerData(2, Qt::Horizontal, Qt::ToolTipRole).toString(), "Descrição do produto vendido");

    // A header click sorts, a second one the other way, with the mark.
    QHeaderView* h = t->horizontalHeader();
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(h->sectionViewportPosition(3) + 10, h->height() / 2));
    Pump();
    EXPECT_EQ(valor->SortOrder(), soAscending);
    EXPECT_EQ(t->model()->data(t->model()->index(0, 2)).toString().toStdString(), "Pernil");
    EXPECT_TRUE(h->isSortIndicatorShown());
    EXPECT_EQ(h->sortIndicatorSection(), 3);
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(h->sectionViewportPosition(3) + 10, h->height() / 2));
    Pump();
    EXPECT_EQ(valor->SortOrder(), soDescending);
    EXPECT_EQ(t->model()->data(t->model()->index(0, 2)).toString().toStdString(), "Picanha");
    EXPECT_EQ(h->sortIndicatorOrder(), Qt::DescendingOrder);
    view->OptionsCustomize.ColumnSorting = false;
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(h->sectionViewportPosition(2) + 10, h->height() / 2));
    EXPECT_EQ(desc->SortOrder(), soNone) << "sorting off: the click sorts nothing";
    ASSERT_TRUE(ui->SaveScreenshot(ui->Window(*f), qtfix::OutputPath("data_cxgrid_colunas.png")));
}

TEST_F(QtDataTest, AValueTheCellCannotTakeKeepsTheRowInEditAndSaysWhyInPortuguese) {
    TForm* f = ProductForm();
    TcxGridDBTableView* view = CxView(f);
    AddColumn(view, "CODIGO", "Código", 60);
    TcxGridDBColumn* valor = AddColumn(view, "VALOR", "Valor", 80);
    q->Open();
    q->FieldByName("VALOR").SetDisplayLabel("Valor unitário");
    f->Show();
    Pump();
    auto* t = ui->Widget(view->Site())->findChild<QTableView*>();
    QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, CellPoint(t, 0, 1));
    EXPECT_EQ(view->FocusedColumn(), valor);
    std::string shown;
    qtfix::WhenModal([&](QWidget* w) {
        if (auto* box = qobject_cast<QMessageBox*>(w)) {
            shown = box->text().toStdString();
            box->accept();
        }
    });
    QTest::keyClicks(t, "abc");
    QTest::keyClick(t, Qt::Key_Return);
    Pump(100);
    EXPECT_NE(shown.find("Valor inválido para o campo 'Valor unitário'"), std::string::npos) << shown;
    EXPECT_NE(shown.find("não é um valor numérico válido"), std::string::npos) << shown;
    EXPECT_TRUE(view->IsEditing()) << "the cell stays in edit for a correction";
    EXPECT_EQ(q->State(), db::dsEdit);
}

TEST_F(QtDataTest, TheFilterDialogShowsItsCriteriaEightAtATime) {
    TForm* f = ProductForm();
    q->Open();
    auto* d = CreateForm<TF_FiltroGlobal2>(nullptr);
    d->DBComboBox1->Items.Add("CODIGO");
    d->DBComboBox1->Items.Add("DESCRICAO");
    d->Q_Criterio->Open();
    for (int i = 1; i <= 10; ++i) {
        d->Q_Criterio->Append();
        d->Q_Criterio->FieldByName("CONECTOR").SetAsString("E");
        d->Q_Criterio->FieldByName("CAMPO").SetAsString(i % 2 ? "CODIGO" : "DESCRICAO");
        d->Q_Criterio->FieldByName("OPERADOR").SetAsString(i % 2 ? "MAIOR" : "CONTENDO");
        d->Q_Criterio->FieldByName("VALOR1").SetAsString(i % 2 ? std::to_string(i) : "Pica" + std::to_string(i));
        d->Q_Criterio->Post();
    }
    d->Q_Criterio->First();
    d->Show();
    Pump(50);
    QWidget* grid = ui->Widget(d->DBCtrlGrid1);
    ASSERT_TRUE(grid);
    auto* valor = Peer<QLineEdit>(d->DBEdit1);
    ASSERT_TRUE(valor);
    EXPECT_EQ(valor->text(), "1");
    EXPECT_LT(valor->y(), d->DBCtrlGrid1->PanelHeight) << "the live editors stand in the first panel";
    // A click on the third panel makes its criterion the current one.
    QTest::mouseClick(grid, Qt::LeftButton, {}, QPoint(grid->width() - 40, 2 * d->DBCtrlGrid1->PanelHeight + 10));
    Pump();
    EXPECT_EQ(d->DBCtrlGrid1->Row(), 2);
    EXPECT_EQ(valor->text(), "3");
    EXPECT_GE(valor->y(), 2 * d->DBCtrlGrid1->PanelHeight);
    // Down from the editor moves on; the window follows past the eighth.
    valor->setFocus();
    for (int i = 0; i < 7; ++i) QTest::keyClick(valor, Qt::Key_Down);
    Pump();
    EXPECT_EQ(d->DBCtrlGrid1->Row(), 9);
    EXPECT_EQ(d->DBCtrlGrid1->TopRow(), 2);
    auto buttons = ui->Widget(d->DBNavigator1)->findChildren<QToolButton*>();
    EXPECT_EQ(buttons.size(), 2) << "Insert and Delete only";
    ASSERT_TRUE(ui->SaveScreenshot(ui->Window(*d), qtfix::OutputPath("filtro_dez_criterios.png")));
    d->Free();
    (void)f;
}

TEST_F(QtDataTest, TheErrorFormShowsItsSignAndTheUsersText) {
    auto* e = CreateForm<TF_Erro>(nullptr);
    bool shown = false;
    qtfix::WhenModal([&](QWidget* w) {
        shown = true;
        auto* memo = w->findChild<QPlainTextEdit*>("Memo1");
        EXPECT_TRUE(memo && memo->frameStyle() == QFrame::NoFrame) << "a borderless memo";
        auto* sinal = w->findChild<QLabel*>("Image2");
        EXPECT_TRUE(sinal && !sinal->pixmap().isNull()) << "the error sign";
        EXPECT_TRUE(ui->SaveScreenshot(w, qtfix::OutputPath("erro.png")));
        QTest::keyClick(w, Qt::Key_Return);
    });
    e->Translate(nullptr, rtl::Exception("ORA-20001: Pedido sem itens para faturar"));
    EXPECT_TRUE(shown);
    EXPECT_EQ(e->sMensagemTecnica, "ORA-20001: Pedido sem itens para faturar");
    e->Free();
}

namespace {

// Groups over their products (expand, collapse), the current product in a
// read-only vertical grid, and a spin edit, as a person sees them.
TEST_F(QtDataTest, MasterDetailVerticalGridAndSpinEdit) {
    TForm* f = ProductForm();
    f->ClientWidth = 760;
    db::TDataSource* dsGrupo = Grupos(f);
    db::TDataSet* grupos = dsGrupo->DataSet();
    auto* grid = Make<TcxGrid>(f, f, "cxGrid1").Bounds(0, 0, 420, 400).Get();
    auto* master = Make<TcxGridDBTableView>(f, "view_Grupo").Get();
    master->SetParentComponent(grid);
    auto* detail = Make<TcxGridDBTableView>(f, "view_Produto").Get();
    detail->SetParentComponent(grid);
    auto* level = Make<TcxGridLevel>(f, "lvGrupo").Get();
    level->SetParentComponent(grid);
    level->SetGridView(master);
    level->Add()->SetGridView(detail);
    master->DataController.SetDataSource(dsGrupo);
    detail->DataController.SetDataSource(ds);
    detail->DataController.MasterKeyFieldNames = "CODIGO";
    detail->DataController.DetailKeyFieldNames = "GRUPO";
    // the master leads with a narrow check column, as the item grids do
    TcxGridDBColumn* sel = AddColumn(master, "SEL", "", 20);
    auto& marca = sel->SetPropertiesClass<TcxCheckBoxProperties>();
    marca.ValueChecked = 1;
    marca.ValueUnchecked = 0;
    AddColumn(master, "CODIGO", "Grupo", 80);
    AddColumn(master, "NOME", "Nome", 200);
    AddColumn(detail, "CODIGO", "Código", 80);
    AddColumn(detail, "DESCRICAO", "Descrição", 200);
    static_cast<db::TQuery*>(grupos)->SQL().SetText("SELECT G.*, 1 SEL FROM KORVA.QT_GRUPO G ORDER BY CODIGO");
    auto* vg = Make<TcxDBVerticalGrid>(f, f, "cxDBVerticalGrid1").Bounds(430, 0, 320, 120).Get();
    vg->OptionsData.Editing = false;
    vg->SetDataSource(ds);
    vg->Add("Código", "CODIGO");
    vg->Add("Descrição", "DESCRICAO");
    vg->Add("Valor", "VALOR");
    auto* spn = Make<TcxSpinEdit>(f, f, "spnLimite").Bounds(430, 140, 80, 21).Get();
    spn->SetValue(30);
    QTableView* t = Mostra(f, {q, grupos}, master);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->model()->rowCount(), 2);
    EXPECT_EQ(t->model()->headerData(0, Qt::Vertical).toString().left(1), "+");
    // A click on the master row's button expands it: its five products follow.
    QTest::mouseClick(t->verticalHeader()->viewport(), Qt::LeftButton, {},
                      QPoint(5, t->verticalHeader()->sectionViewportPosition(0) + 5));
    Pump();
    EXPECT_TRUE(master->Expanded(0));
    // The detail level has a caption line of its own over its five
    // products; its columns start after the master's check column, which
    // holds no box on the detail's lines.
    ASSERT_EQ(t->model()->rowCount(), 8);
    QAbstractItemModel* m = t->model();
    EXPECT_EQ(m->index(1, 1).data().toString().trimmed(), QString::fromUtf8("Código"));
    EXPECT_EQ(m->index(1, 2).data().toString(), QString::fromUtf8("Descrição"));
    EXPECT_EQ(m->index(2, 1).data().toString().trimmed(), "1");
    EXPECT_EQ(m->index(2, 2).data().toString(), "Picanha");
    EXPECT_EQ(m->index(0, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
    for (int r = 1; r < 7; ++r) EXPECT_FALSE(m->index(r, 0).data(Qt::CheckStateRole).isValid()) << r;
    auto* vt = ui->Widget(vg)->findChild<QTableView*>();
    ASSERT_TRUE(vt);
    EXPECT_EQ(vt->model()->rowCount(), 3);
    EXPECT_EQ(vt->model()->index(1, 0).data().toString(), QString::fromUtf8("Descrição"));
    EXPECT_EQ(vt->model()->index(1, 1).data().toString(), "Picanha");
    auto* spin = qobject_cast<QLineEdit*>(ui->Widget(spn)) ? qobject_cast<QLineEdit*>(ui->Widget(spn))
                                                            : ui->Widget(spn)->findChild<QLineEdit*>();
    ASSERT_TRUE(spin);
    EXPECT_EQ(spin->text(), "30");
    ASSERT_TRUE(ui->SaveScreenshot(ui->Window(*f), qtfix::OutputPath("data_master_detail.png")));
}

// A banded master view: its bands over their columns, and each group's
// button opening its products (data_banded_detail.png).
TEST_F(QtDataTest, BandedViewShowsItsBandsAndOpensARowOntoItsDetail) {
    TForm* f = ProductForm();
    db::TDataSource* dsGrupo = Grupos(f);
    db::TDataSet* grupos = dsGrupo->DataSet();
    TcxGridDBTableView* detail = nullptr;
    auto* master = BandedGroups(f, dsGrupo, &detail);
    AddColumn(detail, "CODIGO", "Código", 80);
    AddColumn(detail, "DESCRICAO", "Descrição", 200);
    QTableView* t = Mostra(f, {q, grupos}, master);
    ASSERT_TRUE(t);
    QLayout* lay = t->parentWidget()->layout();
    ASSERT_TRUE(lay && lay->count() > 0);
    EXPECT_TRUE(lay->itemAt(0)->widget()->isVisible()) << "the band bar above the headers";
    ASSERT_EQ(t->model()->rowCount(), 2);
    EXPECT_EQ(t->model()->headerData(1, Qt::Vertical).toString().left(1), "+");
    // The fixed band's column stays on the left: a view of its own over the table.
    QList<QTableView*> fixos = t->findChildren<QTableView*>();
    ASSERT_EQ(fixos.size(), 1);
    EXPECT_TRUE(fixos[0]->isVisible());
    EXPECT_EQ(fixos[0]->width(), 80);
    EXPECT_FALSE(fixos[0]->isColumnHidden(0));
    EXPECT_TRUE(fixos[0]->isColumnHidden(1));
    // Scrolled to the right, the other band passes under it.
    t->horizontalScrollBar()->setValue(t->horizontalScrollBar()->maximum());
    Pump();
    EXPECT_GT(t->horizontalScrollBar()->value(), 0);
    EXPECT_EQ(fixos[0]->x(), t->verticalHeader()->width());
    ASSERT_TRUE(ui->SaveScreenshot(ui->Window(*f), qtfix::OutputPath("data_banded_fixed.png")));
    t->horizontalScrollBar()->setValue(0);
    // The second group's button focuses it and opens it.
    QTest::mouseClick(t->verticalHeader()->viewport(), Qt::LeftButton, {},
                      QPoint(5, t->verticalHeader()->sectionViewportPosition(1) + 5));
    Pump();
    EXPECT_EQ(master->FocusedRowIndex(), 1);
    EXPECT_TRUE(master->Expanded(1));
    EXPECT_GT(t->model()->rowCount(), 2);
    ASSERT_TRUE(ui->SaveScreenshot(ui->Window(*f), qtfix::OutputPath("data_banded_detail.png")));
}

// As in the host (timers by the clock: an idle screen is not read again),
// a form shown once: the fixed band's view stands exactly over the table's
// own first cells, beside the row marks, so nothing of the table's copy of
// those columns shows past its right edge.
TEST_F(QtDataTest, TheFixedBandCoversItsColumnsFromTheFirstShow) {
    ui->SetRealTimeTimers(true);
    TForm* f = ProductForm();
    db::TDataSource* dsGrupo = Grupos(f);
    auto* master = BandedGroups(f, dsGrupo);
    QTableView* t = Mostra(f, {q, dsGrupo->DataSet()}, master);
    Pump(100);
    ui->SetRealTimeTimers(false);
    ASSERT_TRUE(t);
    QList<QTableView*> fixos = t->findChildren<QTableView*>();
    ASSERT_EQ(fixos.size(), 1);
    ASSERT_TRUE(fixos[0]->isVisible());
    ASSERT_TRUE(t->verticalHeader()->isVisible());
    EXPECT_EQ(fixos[0]->mapTo(t, QPoint(0, 0)).x(), t->viewport()->mapTo(t, QPoint(0, 0)).x());
    EXPECT_EQ(fixos[0]->width(), t->horizontalHeader()->sectionSize(0));
}

// The list view: its columns and rows in a tree widget, a click selecting
// the model's row, a double click reaching its handler; and the
// notification screen listing its attachments so (notify.png).
TEST_F(QtDataTest, ListViewRowsColumnsClickAndDoubleClick) {
    TForm* f = CreateForm<TForm>(nullptr);
    f->SetName("F_Lista");
    f->ClientWidth = 360;
    f->ClientHeight = 160;
    auto* lv = Make<TListView>(f, f, "lvAnexos").Bounds(8, 8, 340, 140).Get();
    lv->ViewStyle = vsReport;
    lv->Columns = {{"Arquivo", 220}, {"Tamanho", 90}};
    for (const char* nome : {"boleto.pdf", "extrato.pdf"}) {
        TListItem* item = lv->Items.Add();
        item->Caption = nome;
        item->SubItems.Add("1,5 Kb");
    }
    std::string duplo;
    lv->OnDblClick = [&](TObject*) { duplo = lv->Selected() ? lv->Selected()->Caption : "?"; };
    f->Show();
    QTest::qWait(20);
    auto* t = qobject_cast<QTreeWidget*>(ui->Widget(lv));
    ASSERT_TRUE(t);
    EXPECT_EQ(t->headerItem()->text(0), "Arquivo");
    EXPECT_EQ(t->headerItem()->text(1), "Tamanho");
    ASSERT_EQ(t->topLevelItemCount(), 2);
    EXPECT_EQ(t->topLevelItem(1)->text(1), "1,5 Kb");
    const QPoint p = t->visualItemRect(t->topLevelItem(1)).center();
    QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, p);
    EXPECT_EQ(lv->ItemIndex(), 1);
    QTest::mouseDClick(t->viewport(), Qt::LeftButton, {}, p);
    QTest::qWait(20);
    EXPECT_EQ(duplo, "extrato.pdf");
    f->Free();
}

TEST_F(QtDataTest, TheNotificationScreenListsItsAttachments) {
    erp.Script(
        "INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME) VALUES (7, 107, 'FRIGO ANA LTDA');"
        "INSERT INTO KORVA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, EMAIL, TIPO_MAIL)"
        " VALUES (101, 7, 'fin@frigoana.com.br', 'FI');"
        "INSERT INTO KORVA.PROCESSO_NOTIFICACAO (ID_PROCESSO_NOTIFICACAO, REMETENTE_DEFAULT)"
        " VALUES (1, 'cobranca@plant.com.br')");
    rtl::TStringList entidades;
    TEntidade e;
    e.idEntidade = 7.0;
    entidades.AddObject("7", &e);
    TF_Notify* f = new TF_Notify(nullptr);
    f->gerenciarNotificacoes(1, "KORVA_VEN.ENTIDADE", &entidades, 1, true);
    TAnexo a;
    a.nomeArquivo = std::string("boleto_9969001.pdf");
    a.caminhoArquivo = std::string("/tmp/boleto_9969001.pdf");
    a.tamanhoArquivo = std::string("627 bytes");
    f->adicionarAnexo(a, 0);
    f->edtAssunto->SetText("Boleto - FRIGORIFICO DEMO");
    f->meMensagens->Lines.Add("Prezado cliente FRIGO ANA LTDA, segue em anexo o boleto.");
    f->Show();
    QTest::qWait(50);
    auto* t = qobject_cast<QTreeWidget*>(ui->Widget(f->lvAnexos));
    ASSERT_TRUE(t);
    EXPECT_EQ(t->topLevelItemCount(), 1);
    EXPECT_TRUE(ui->SaveScreenshot(ui->Window(*f), qtfix::OutputPath("notify.png")));
    f->Free();
}

}  // namespace

// Whether every title and cell text of the table shows whole in its column.
static std::string CutTexts(QTableView* t) {
    std::string cut;
    QFontMetrics cells(t->font()), titles(t->horizontalHeader()->font());
    for (int c = 0; c < t->model()->columnCount(); ++c) {
        const int room = t->horizontalHeader()->sectionSize(c);
        const QString title = t->model()->headerData(c, Qt::Horizontal, Qt::ToolTipRole).toString();
        if (t->model()->headerData(c, Qt::Horizontal).toString() != title) cut += " title " + title.toStdString();
        for (int r = 0; r < t->model()->rowCount(); ++r) {
            const QString text = t->model()->index(r, c).data().toString();
            if (cells.horizontalAdvance(text) + 6 > room) cut += " cell " + text.toStdString();
        }
    }
    return cut;
}

TEST_F(QtDataTest, LookupAndFittedColumnsShowTheirTitlesAndTextsWholeOnScreen) {
    Exec("INSERT INTO KORVA.QT_PRODUTO VALUES (9, 'FRIGORIFICO DEMONSTRACAO LTDA', 123456.78, 10)");
    // The shared lookup's default columns: fitted to their data in the
    // screen's font, within the dialog.
    auto* d = CreateForm<TF_PesquisaGlobal>(nullptr);
    d->Query->SQL().SetText("SELECT CODIGO, DESCRICAO AS \"Razão Social do Destinatário\", VALOR FROM KORVA.QT_PRODUTO "
                            "WHERE UPPER(DESCRICAO) LIKE :WordSearch ORDER BY CODIGO");
    d->WordSearch = true;
    d->Show();
    Pump(50);
    auto* t = ui->Widget(d->DBGrid1)->findChild<QTableView*>();
    ASSERT_TRUE(t);
    ASSERT_EQ(t->model()->rowCount(), 9);
    EXPECT_EQ(CutTexts(t), "");
    int total = 0;
    for (int c = 0; c < t->model()->columnCount(); ++c) total += t->horizontalHeader()->sectionSize(c);
    EXPECT_LE(total, d->ClientWidth) << "three short columns fit the dialog";
    ASSERT_TRUE(ui->SaveScreenshot(ui->Window(*d), qtfix::OutputPath("pesquisa_colunas.png")));
    d->Free();

    // A view fitted to its content fits it in the font drawn on screen; a
    // view whose columns share its width fills it.
    TForm* f = ProductForm();
    TcxGridDBTableView* view = CxView(f);
    AddColumn(view, "CODIGO", "Emp.", 30);
    AddColumn(view, "DESCRICAO", "Descrição", 30);
    AddColumn(view, "VALOR", "Valor Total", 30);
    q->Open();
    view->ApplyBestFit();
    QTableView* v = Mostra(f, {}, view);
    ASSERT_TRUE(v);
    EXPECT_EQ(CutTexts(v), "");
    view->OptionsView.ColumnAutoWidth = true;
    ui->Sync();
    Pump();
    int shared = 0;
    for (int c = 0; c < 3; ++c) shared += v->horizontalHeader()->sectionSize(c);
    EXPECT_EQ(shared, v->viewport()->width());
    EXPECT_GT(v->horizontalHeader()->sectionSize(1), v->horizontalHeader()->sectionSize(0));
}

// What a view's style was asked to draw in each cell: its text and font.
class DrawnCells : public QProxyStyle {
public:
    DrawnCells() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}
    struct Cell {
        QFont font;
        int width;
    };
    std::map<QString, Cell> drawn;
    void drawControl(ControlElement e, const QStyleOption* o, QPainter* p, const QWidget* w) const override {
        if (auto* v = qstyleoption_cast<const QStyleOptionViewItem*>(o); v && e == CE_ItemViewItem)
            const_cast<DrawnCells*>(this)->drawn[v->text] = {v->font, v->rect.width()};
        QProxyStyle::drawControl(e, o, p, w);
    }
    // What `t` draws in its cells now, by text.
    static std::map<QString, Cell> In(QTableView* t) {
        DrawnCells style;
        t->setStyle(&style);
        t->viewport()->grab();
        t->setStyle(nullptr);
        return style.drawn;
    }
};

// Columns sized for a wider face's letters: a text a few pixels too wide for
// its cell or title is drawn whole in a condensed form of the font; one far
// too wide still ends in an ellipsis; one that fits keeps the font.
TEST_F(QtDataTest, TextsAFewPixelsTooWideForTheirColumnAreDrawnWholeCondensed) {
    Exec("INSERT INTO KORVA.QT_PRODUTO VALUES (9, 'FRIGORIFICO DEMONSTRACAO LTDA', 123456.78, 10)");
    TForm* f = ProductForm();
    f->ClientWidth = 700;
    TcxGridDBTableView* view = CxView(f);
    AddColumn(view, "CODIGO", "Emp.", 60);
    TcxGridDBColumn* descricao = AddColumn(view, "DESCRICAO", "Descrição completa do produto vendido", 100);
    TcxGridDBColumn* valor = AddColumn(view, "VALOR", "Valor Unitário", 100);
    QTableView* t = Mostra(f, {q}, view);
    ASSERT_TRUE(t);
    // The cells' text margins (3 each side) and the title's (5 each side),
    // three pixels short.
    const QFontMetrics natural(t->font());
    ASSERT_EQ(t->horizontalHeader()->font(), t->font());
    descricao->Width = natural.horizontalAdvance("Costela suína") + 3;
    valor->Width = natural.horizontalAdvance("Valor Unitário") + 7;
    ui->Sync();
    Pump();
    std::map<QString, DrawnCells::Cell> drawn = DrawnCells::In(t);
    auto Whole = [](const DrawnCells::Cell& c, const QString& text) {
        // As the style lays it out: in fractions of a pixel.
        return QFontMetricsF(c.font).horizontalAdvance(text) + 6 <= c.width;
    };
    struct Case {
        const char* text;
        bool condensed, whole;
    };
    for (Case c : {Case{"Costela suína", true, true}, {"Lombo suíno", false, true},
                   {"FRIGORIFICO DEMONSTRACAO LTDA", false, false}}) {
        SCOPED_TRACE(c.text);
        ASSERT_TRUE(drawn.count(c.text));
        const DrawnCells::Cell& cell = drawn[c.text];
        EXPECT_EQ(cell.font != t->font(), c.condensed);
        EXPECT_EQ(Whole(cell, c.text), c.whole);
    }
    // The titles: the header draws in the font the model gives.
    const QFont header = t->horizontalHeader()->font();
    struct Title {
        int col;
        bool condensed, whole;
    };
    for (Title c : {Title{0, false, true}, {1, false, false}, {2, true, true}}) {
        SCOPED_TRACE(c.col);
        const QString caption = t->model()->headerData(c.col, Qt::Horizontal, Qt::ToolTipRole).toString();
        const QVariant font = t->model()->headerData(c.col, Qt::Horizontal, Qt::FontRole);
        EXPECT_EQ(font.isValid(), c.condensed);
        EXPECT_EQ(t->model()->headerData(c.col, Qt::Horizontal).toString() == caption, c.whole);
        if (c.whole) {
            EXPECT_LE(QFontMetrics(font.isValid() ? font.value<QFont>() : header).horizontalAdvance(caption) + 10,
                      t->horizontalHeader()->sectionSize(c.col));
        }
    }
    ASSERT_TRUE(ui->SaveScreenshot(ui->Window(*f), qtfix::OutputPath("colunas_condensadas.png")));

    // A data-aware grid, its columns as wide as the rounded measure of a
    // text says it needs: the text as drawn runs a fraction of a pixel
    // wider, and is condensed rather than cut.
    Exec("INSERT INTO KORVA.QT_PRODUTO VALUES (10, 'FATURADO', 1, 10)");
    Exec("INSERT INTO KORVA.QT_PRODUTO VALUES (11, '01/01/2027', 1, 10)");
    TForm* g = ProductForm();
    g->ClientWidth = 700;
    auto* grid = Make<TDBGrid>(g, g, "Grade").Align(alClient).Get();
    grid->SetDataSource(ds);
    for (auto [campo, titulo] : {std::pair{"CODIGO", "Emp."}, {"DESCRICAO", "Descrição"}, {"VALOR", "Valor Unitário"}}) {
        TColumn* c = grid->Columns.Add();
        c->FieldName = campo;
        c->Title.SetCaption(titulo);
    }
    q->Open();
    g->Show();
    Pump();
    auto* d = ui->Widget(grid)->findChild<QTableView*>();
    ASSERT_TRUE(d);
    const QFont titleFont = d->horizontalHeader()->font();
    ASSERT_GT(QFontMetricsF(d->font()).horizontalAdvance("FATURADO"), QFontMetrics(d->font()).horizontalAdvance("FATURADO"));
    grid->Columns.Items(1)->Width = QFontMetrics(d->font()).horizontalAdvance("FATURADO") + 7;
    grid->Columns.Items(2)->Width = QFontMetrics(titleFont).horizontalAdvance("Valor Unitário") + 10;
    ui->Sync();
    Pump();
    drawn = DrawnCells::In(d);
    for (Case c : {Case{"FATURADO", true, true}, {"01/01/2027", true, true}, {"Pernil", false, true},
                   {"FRIGORIFICO DEMONSTRACAO LTDA", false, false}}) {
        SCOPED_TRACE(std::string("data-aware grid: ") + c.text);
        ASSERT_TRUE(drawn.count(c.text));
        const DrawnCells::Cell& cell = drawn[c.text];
        EXPECT_EQ(cell.font != d->font(), c.condensed);
        EXPECT_EQ(Whole(cell, c.text), c.whole);
    }
    const QVariant unitario = d->model()->headerData(2, Qt::Horizontal, Qt::FontRole);
    ASSERT_TRUE(unitario.isValid());
    EXPECT_EQ(d->model()->headerData(2, Qt::Horizontal).toString(), "Valor Unitário");
    EXPECT_LE(QFontMetricsF(unitario.value<QFont>()).horizontalAdvance("Valor Unitário") + 10,
              d->horizontalHeader()->sectionSize(2));
    ASSERT_TRUE(ui->SaveScreenshot(ui->Window(*g), qtfix::OutputPath("colunas_condensadas_dbgrid.png")));
}

// A window opening lays its grid out after the sync that showed it; with
// the clock running and nothing to do, no sync follows. Columns sharing
// the width fill the room the table ends with, their titles whole.
TEST_F(QtDataTest, SharedColumnsFillTheTableOnceTheWindowSettles) {
    ui->SetRealTimeTimers(true);
    TForm* f = ProductForm();
    f->ClientWidth = 900;
    TcxGridDBTableView* view = CxView(f);
    view->OptionsView.ColumnAutoWidth = true;
    for (auto [campo, titulo, largura] : {std::tuple{"CODIGO", "Operação", 64}, {"DESCRICAO", "Data Evento", 64},
                                          {"VALOR", "Status", 85}, {"GRUPO", "Motivo", 190}})
        AddColumn(view, campo, titulo, largura);
    QTableView* t = Mostra(f, {q}, view);
    Pump(100);
    ui->SetRealTimeTimers(false);
    ASSERT_TRUE(t);
    QHeaderView* h = t->horizontalHeader();
    int total = 0;
    for (int c = 0; c < 4; ++c) total += h->sectionSize(c);
    EXPECT_EQ(total, t->viewport()->width());
    EXPECT_EQ(CutTexts(t), "");
    EXPECT_GT(h->sectionSize(3), 2 * h->sectionSize(0)) << "the widths keep their proportions";
}

// The band bar stands over the columns it names when the rows that bring
// the expand buttons beside the row marks arrive after the grid showed.
TEST_F(QtDataTest, TheBandsStayOverTheirColumnsOnceRowsShow) {
    TForm* f = ProductForm();
    db::TDataSource* dsGrupo = Grupos(f);
    auto* master = BandedGroups(f, dsGrupo);
    master->Bands[0]->FixedLeft = false;
    QTableView* t = Mostra(f, {}, master);
    ASSERT_TRUE(t);
    QWidget* bands = t->parentWidget()->layout()->itemAt(0)->widget();
    ASSERT_TRUE(bands && bands->isVisible());
    const int before = t->verticalHeader()->width();
    dsGrupo->DataSet()->Open();
    q->Open();
    Pump(100);
    ASSERT_GT(t->verticalHeader()->width(), before) << "room for the expand buttons";
    // Each band's left edge (its frame, in the style's Mid) over its first column.
    // What the screen shows, not a fresh paint of the bar.
    QWidget* w = t->window();
    const QPoint origin = bands->mapTo(w, QPoint(0, 0));
    const QImage img = w->screen()->grabWindow(w->winId(), origin.x(), origin.y(), bands->width(), bands->height()).toImage();
    const QRgb mid = bands->palette().color(QPalette::Mid).rgb();
    const int y = img.height() / 2;
    for (int col : {0, 1}) {
        SCOPED_TRACE(col);
        QPoint at = t->viewport()->mapTo(t->window(), QPoint(t->horizontalHeader()->sectionViewportPosition(col), 0));
        int x = at.x() - bands->mapTo(t->window(), QPoint(0, 0)).x();
        EXPECT_EQ(img.pixel(x, y), mid);
        EXPECT_NE(img.pixel(x + before - t->verticalHeader()->width(), y), mid);
    }
}

namespace {

// A memo takes no more than its MaxLength, plain and data-aware alike: the
// keys past it are refused, a paste keeps what fits, and a line break
// counts as its CR LF, two characters, as the model counts it.
TEST_F(QtDataTest, AMemoTakesNoMoreThanItsMaxLength) {
    TForm* f = ProductForm();
    auto* simples = Make<TMemo>(f, f, "Memo1").Bounds(8, 8, 200, 60).Get();
    auto* dados = Make<TDBMemo>(f, f, "DBMemo1").Bounds(8, 80, 200, 60).Get();
    simples->MaxLength = 10;
    dados->MaxLength = 10;
    dados->SetDataSource(ds);
    dados->SetDataField("DESCRICAO");
    q->Open();
    f->Show();
    Pump();
    struct Caso {
        const char* nome;
        QString digitado;  // keys, "\n" as Enter
        QString colado;    // then pasted
        std::string modelo;
    };
    const Caso casos[] = {
        {"typing stops at the limit", "abcdefghijkl", "", "abcdefghij"},
        {"a break is two characters", "abcdefghi\n", "", "abcdefghi"},
        {"a break that fits", "abcdefgh\nxy", "", "abcdefgh\r\n"},
        {"a paste keeps what fits", "abc", "0123456789", "abc0123456"},
        {"a pasted break counts two", "abcdefg", "12\r\n34", "abcdefg12"},
    };
    for (TCustomMemo* m : std::vector<TCustomMemo*>{simples, dados}) {
        auto* e = Peer<QPlainTextEdit>(m);
        ASSERT_TRUE(e);
        for (const Caso& c : casos) {
            SCOPED_TRACE(m->Name() + ": " + c.nome);
            q->Cancel();
            m->SetText("");
            f->SetActiveControl(m);
            ui->Sync();
            Pump();
            e->setFocus();
            e->moveCursor(QTextCursor::End);
            for (QChar ch : c.digitado) {
                if (ch == '\n') QTest::keyClick(e, Qt::Key_Return);
                else QTest::keyClick(e, ch.toLatin1());
            }
            if (!c.colado.isEmpty()) {
                QApplication::clipboard()->setText(c.colado);
                QTest::keyClick(e, Qt::Key_V, Qt::ControlModifier);
            }
            Pump();
            EXPECT_EQ(m->Text(), c.modelo);
        }
    }
    // A full memo still takes a key that replaces its selection.
    simples->SetText("0123456789");
    ui->Sync();
    auto* e = Peer<QPlainTextEdit>(simples);
    f->SetActiveControl(simples);
    Pump();
    e->selectAll();
    QTest::keyClick(e, 'x');
    Pump();
    EXPECT_EQ(simples->Text(), "x");
}

}  // namespace
