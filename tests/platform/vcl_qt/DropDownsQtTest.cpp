// The drop-downs on screen: a memo cell's always-shown ellipsis, the date
// editor's calendar, a lookup list's captioned columns and an owner-drawn
// box's items, pressed and picked as a person does; a cell button's hint.
#include <QApplication>
#include <QCalendarWidget>
#include <QAbstractItemView>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTreeView>
#include <set>

#include "QtFixture.h"
#include "db/MemTable.h"
#include "vcl/StdCtrls.h"
#include "vcl/cxControls.h"
#include "vcl/cxDBEdit.h"
#include "vcl/cxGrid.h"
#include "vcl/cxMemoPopup.h"

using namespace vcl;

namespace {

class QtDropDowns : public QtUiTest {
protected:
    void SetUp() override {
        QtUiTest::SetUp();
        if (!ui) return;
        form = CreateForm<TForm>(nullptr);
        form->SetName("F_Ocorrencias");
        form->SetCaption("Ocorrências");
        form->ClientWidth = 460;
        form->ClientHeight = 220;
    }
    void TearDown() override {
        if (form) form->Free();
        QtUiTest::TearDown();
    }
    // Whether a memo drop-down is open in the model.
    static bool PopupAberto() {
        for (int i = 0; i < Screen->FormCount(); ++i)
            if (dynamic_cast<TcxMemoPopup*>(Screen->Forms(i))) return true;
        return false;
    }
    TForm* form = nullptr;
};

TEST_F(QtDropDowns, TheMemoCellsEllipsisOpensItsTextOnlyWhenPressedItself) {
    auto* q = Make<db::TMemTable>(form, "T_Ocorrencia").Get();
    q->FieldDefs().Add("CODIGO", db::ftInteger);
    q->FieldDefs().Add("ERRO", db::ftString, 400);
    q->CreateDataSet();
    q->AppendRecord({rtl::Variant(int64_t(1)), rtl::Variant(std::string("sem erro"))});
    q->AppendRecord({rtl::Variant(int64_t(2)), rtl::Variant(std::string("Importação não realizada!\rOperation aborted"))});
    q->First();
    auto* ds = Make<db::TDataSource>(form, "DS_Ocorrencia").Get();
    ds->SetDataSet(q);
    auto* grid = Make<TcxGrid>(form, form, "cxGrid1").Align(alClient).Get();
    auto* view = Make<TcxGridDBTableView>(form, grid, "view_Ocorrencia").Get();
    Make<TcxGridLevel>(form, grid, "lvOcorrencia")->SetGridView(view);
    view->DataController.SetDataSource(ds);
    view->OptionsData.Editing = false;
    TcxGridDBColumn* codigo = view->CreateColumn();
    codigo->DataBinding.FieldName = "CODIGO";
    codigo->Width = 60;
    TcxGridDBColumn* erro = view->CreateColumn();
    erro->DataBinding.FieldName = "ERRO";
    erro->Caption = "Erro";
    erro->Width = 300;
    erro->SetPropertiesClass<TcxMemoProperties>();
    erro->Options.ShowEditButtons = isebAlways;
    form->Show();
    Pump();
    auto* t = ui->Widget(view->Site())->findChild<QTableView*>();
    ASSERT_TRUE(t);
    const QRect celula = t->visualRect(t->model()->index(1, 1));
    EXPECT_EQ(t->model()->data(t->model()->index(1, 1)).toString(), "Importação não realizada!\nOperation aborted")
        << "the text as it is, the button painted beside it";

    // The cell's text takes an ordinary click: the row, no drop-down.
    QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, QPoint(celula.left() + 20, celula.center().y()));
    Pump();
    EXPECT_EQ(q->FieldByName("CODIGO").AsInteger(), 2);
    EXPECT_FALSE(PopupAberto());

    // The button at its right end drops the whole text down, to read.
    QString mostrado;
    bool somenteLeitura = false;
    qtfix::WhenModal([&](QWidget* w) {
        if (auto* m = w->findChild<QPlainTextEdit*>()) {
            mostrado = m->toPlainText();
            somenteLeitura = m->isReadOnly();
        }
        ui->SaveScreenshot(w, qtfix::OutputPath("dropdown_memo.png"));
        for (QPushButton* b : w->findChildren<QPushButton*>())
            if (b->text() == "Fechar") QTest::mouseClick(b, Qt::LeftButton);
    });
    QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, QPoint(celula.right() - 6, celula.center().y()));
    Pump(100);
    EXPECT_EQ(mostrado, "Importação não realizada!\nOperation aborted");
    EXPECT_TRUE(somenteLeitura);
    EXPECT_FALSE(PopupAberto()) << "closed by its button";
    EXPECT_EQ(view->FocusedColumn(), erro);
    ASSERT_TRUE(ui->SaveScreenshot(ui->Window(*form), qtfix::OutputPath("dropdown_memo_grade.png")));
}

// A text that is no date, left with Tab: the error window shows at once,
// the box shows the date in force, and the keys after it type in the box.
TEST_F(QtDropDowns, ADateRefusedOnTabShowsItsErrorWindowAtOnceAndTheNextKeysTypeOverIt) {
    auto* data = Make<TcxDateEdit>(form, form, "cxData").Bounds(10, 10, 120, 21).Get();
    auto* outro = Make<TcxTextEdit>(form, form, "cxOutro").Bounds(10, 40, 120, 21).Get();  // where Tab would go
    data->SetDate(rtl::EncodeDate(2026, 12, 18));
    std::string mostrada;
    Application->OnException = [&](rtl::TObject*, const rtl::Exception& E) {
        mostrada = E.Message();
        auto* erro = new TForm(Application);
        erro->SetCaption("Mensagem");
        erro->BorderStyle = bsNone;
        erro->Position = poScreenCenter;
        erro->ClientWidth = 420;
        erro->ClientHeight = 180;
        erro->ShowModal();
    };
    form->Show();
    Pump();
    auto* e = qobject_cast<QLineEdit*>(ui->Widget(data));
    ASSERT_TRUE(e);
    QTest::mouseClick(e, Qt::LeftButton);
    e->selectAll();
    QTest::keyClicks(e, "abc");
    bool visivel = false;
    qtfix::WhenModal([&](QWidget* w) {
        visivel = w->isVisible() && w->windowHandle() && w->windowHandle()->isExposed();
        w->close();
    });
    QTest::keyClick(e, Qt::Key_Tab);
    Pump();
    Application->OnException = nullptr;
    EXPECT_EQ(mostrada, "'abc' não é uma data válida");
    EXPECT_TRUE(visivel);
    EXPECT_EQ(e->text(), "18/12/2026");
    EXPECT_EQ(form->ActiveControl(), data);
    // The date shown again is all selected, so the clerk's keys replace it.
    ASSERT_EQ(e->selectedText(), "18/12/2026");
    QTest::keyClicks(e, "02/01/2027");
    ASSERT_EQ(e->text(), "02/01/2027");  // a second refusal would wait on its window
    QTest::keyClick(e, Qt::Key_Tab);
    Pump();
    EXPECT_EQ(data->Date(), rtl::EncodeDate(2027, 1, 2));
    EXPECT_EQ(form->ActiveControl(), outro);
}

TEST_F(QtDropDowns, TheDateEditorsCalendarPicksADayAndClosesUp) {
    auto* data = Make<TcxDateEdit>(form, form, "cxData").Bounds(10, 10, 120, 21).Get();
    data->SetDate(rtl::EncodeDate(2024, 1, 31));
    std::vector<std::string> eventos;
    data->Properties.OnEditValueChanged = [&](rtl::TObject*) {
        eventos.push_back("valor " + rtl::FormatDateTime("dd/mm/yyyy", data->Date()));
    };
    data->Properties.OnCloseUp = [&](rtl::TObject*) {
        eventos.push_back("fecha " + rtl::FormatDateTime("dd/mm/yyyy", data->Date()));
    };
    form->Show();
    Pump();
    auto* e = qobject_cast<QLineEdit*>(ui->Widget(data));
    ASSERT_TRUE(e);
    EXPECT_EQ(e->text(), "31/01/2024");
    QAction* seta = e->findChild<QAction*>("dropDown");
    ASSERT_TRUE(seta);
    auto abre = [&]() -> QCalendarWidget* {
        seta->trigger();
        Pump();
        return qobject_cast<QCalendarWidget*>(QApplication::activePopupWidget());
    };

    // The calendar opens on the editor's day; Enter on another picks it.
    QCalendarWidget* cal = abre();
    ASSERT_TRUE(cal);
    EXPECT_EQ(cal->selectedDate(), QDate(2024, 1, 31));
    cal->setSelectedDate(QDate(2024, 2, 29));
    ui->SaveScreenshot(cal, qtfix::OutputPath("dropdown_calendario.png"));
    QTest::keyClick(cal->findChild<QTableView*>(), Qt::Key_Return);
    Pump();
    EXPECT_FALSE(cal->isVisible());
    EXPECT_EQ(data->Date(), rtl::EncodeDate(2024, 2, 29));
    EXPECT_EQ(eventos, (std::vector<std::string>{"valor 29/02/2024", "fecha 29/02/2024"}));
    EXPECT_EQ(e->text(), "29/02/2024");

    // Escape closes it without a pick: only the close-up.
    eventos.clear();
    cal = abre();
    ASSERT_TRUE(cal);
    cal->setSelectedDate(QDate(2024, 3, 5));
    QTest::keyClick(cal->findChild<QTableView*>(), Qt::Key_Escape);
    Pump();
    EXPECT_FALSE(cal->isVisible());
    EXPECT_EQ(data->Date(), rtl::EncodeDate(2024, 2, 29));
    EXPECT_EQ(eventos, (std::vector<std::string>{"fecha 29/02/2024"}));

    // A read-only editor drops nothing down.
    data->Properties.ReadOnly = true;
    EXPECT_EQ(abre(), nullptr);
}

// A list whose columns have captions drops down as a table under them; the
// box shows the text column and a pick takes the row's key.
TEST_F(QtDropDowns, ALookupListsCaptionedColumnsDropDownUnderTheirHeader) {
    auto* q = Make<db::TMemTable>(form, "T_Romaneio").Get();
    q->FieldDefs().Add("SEQUENCIAL_ROMANEIO", db::ftString, 20);
    q->FieldDefs().Add("PEDIDOS", db::ftInteger);
    q->CreateDataSet();
    q->AppendRecord({rtl::Variant(std::string("900")), rtl::Variant(int64_t(3))});
    q->AppendRecord({rtl::Variant(std::string("901")), rtl::Variant(int64_t(1))});
    auto* ds = Make<db::TDataSource>(form, "DS_Romaneio").Get();
    ds->SetDataSet(q);
    auto* combo = Make<TcxLookupComboBox>(form, form, "ComboRomaneio").Bounds(10, 10, 160, 21).Get();
    combo->Properties.ListSource = ds;
    combo->Properties.KeyFieldNames = "SEQUENCIAL_ROMANEIO";
    combo->Properties.ListColumns = {{"SEQUENCIAL_ROMANEIO", "Número"}, {"PEDIDOS", "Qtde. Pedidos"}};
    auto* simples = Make<TcxLookupComboBox>(form, form, "cmbSimples").Bounds(10, 40, 160, 21).Get();
    simples->Properties.ListSource = ds;
    simples->Properties.KeyFieldNames = "SEQUENCIAL_ROMANEIO";
    simples->Properties.ListFieldNames = "SEQUENCIAL_ROMANEIO";
    form->Show();
    Pump();
    auto* b = qobject_cast<QComboBox*>(ui->Widget(combo));
    ASSERT_TRUE(b);
    auto* lista = qobject_cast<QTreeView*>(b->view());
    ASSERT_TRUE(lista);
    EXPECT_FALSE(lista->isHeaderHidden());
    ASSERT_EQ(b->model()->columnCount(), 2);
    EXPECT_EQ(b->model()->headerData(0, Qt::Horizontal).toString(), "Número");
    EXPECT_EQ(b->model()->headerData(1, Qt::Horizontal).toString(), "Qtde. Pedidos");
    EXPECT_EQ(b->model()->index(0, 1).data().toString(), "3");
    EXPECT_EQ(b->itemText(1), "901");
    b->showPopup();
    Pump();
    ui->SaveScreenshot(lista->window(), qtfix::OutputPath("dropdown_lookup_colunas.png"));
    QTest::keyClick(lista, Qt::Key_Down);
    QTest::keyClick(lista, Qt::Key_Return);
    Pump();
    EXPECT_EQ(combo->EditValue().AsString(), "901");
    EXPECT_EQ(b->currentText(), "901");
    // Without captions the list stays a plain one.
    auto* s = qobject_cast<QComboBox*>(ui->Widget(simples));
    ASSERT_TRUE(s);
    EXPECT_FALSE(qobject_cast<QTreeView*>(s->view()));
    EXPECT_EQ(s->count(), 2);
}

// A box drawn narrower than its items drops a list that shows each item
// whole; the box keeps its width.
TEST_F(QtDropDowns, ANarrowBoxsListShowsItsLongestItemWhole) {
    // Typed boxes too: the style widens only a pick-only box's list.
    auto* motivo = Make<TComboBox>(form, form, "ComboBoxMotivoContingencia").Bounds(10, 10, 143, 21).Get();
    for (const char* m : {"Falha de comunicação com a SEFAZ", "Serviço da SEFAZ paralisado"}) motivo->Items.Add(m);
    auto* curto = Make<TComboBox>(form, form, "comboModo").Bounds(10, 40, 143, 21).Get();
    for (const char* m : {"Normal", "FS-DA"}) curto->Items.Add(m);
    form->Show();
    Pump();
    auto* b = qobject_cast<QComboBox*>(ui->Widget(motivo));
    ASSERT_TRUE(b);
    b->showPopup();
    Pump();
    QAbstractItemView* lista = b->view();
    ASSERT_TRUE(lista->isVisible());
    ui->SaveScreenshot(lista->window(), qtfix::OutputPath("dropdown_motivo.png"));
    const QFontMetrics fm(lista->font());
    for (int i = 0; i < b->count(); ++i)
        EXPECT_GE(lista->viewport()->width(), fm.horizontalAdvance(b->itemText(i))) << b->itemText(i).toStdString();
    EXPECT_GE(lista->window()->width(), lista->sizeHintForColumn(0));
    EXPECT_EQ(b->width(), 143) << "the box as designed";
    // Picked there, the entry reads from its first letter.
    QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, lista->visualRect(lista->model()->index(0, 0)).center());
    Pump();
    ASSERT_EQ(motivo->Text(), "Falha de comunicação com a SEFAZ");
    ASSERT_TRUE(b->lineEdit());
    EXPECT_EQ(b->lineEdit()->cursorPosition(), 0);
    ui->SaveScreenshot(b, qtfix::OutputPath("combo_motivo.png"));
    // Chosen by the program too.
    motivo->SetItemIndex(1);
    ui->Sync();
    Pump();
    EXPECT_EQ(b->lineEdit()->text(), "Serviço da SEFAZ paralisado");
    EXPECT_EQ(b->lineEdit()->cursorPosition(), 0);
    // Typing keeps its caret after what was typed.
    b->lineEdit()->setFocus();
    b->lineEdit()->end(false);
    QTest::keyClicks(b->lineEdit(), "s");
    ui->Sync();
    Pump();
    EXPECT_EQ(motivo->Text(), "Serviço da SEFAZ paralisados");
    EXPECT_EQ(b->lineEdit()->cursorPosition(), b->lineEdit()->text().size());
    // A list whose items fit the box drops as wide as the box.
    auto* c = qobject_cast<QComboBox*>(ui->Widget(curto));
    ASSERT_TRUE(c);
    c->showPopup();
    Pump();
    EXPECT_EQ(c->view()->window()->width(), c->width());
    c->hidePopup();
    Pump();
}

// An owner-drawn box is a list with nothing to type in, and its open list
// shows each item as its OnDrawItem drew it: here the refused item grey,
// on white when highlighted.
TEST_F(QtDropDowns, AnOwnerDrawnBoxsListShowsItsItemsAsTheHandlerDrewThem) {
    auto* modo = Make<TComboBox>(form, form, "comboModo").Bounds(10, 10, 143, 21).Get();
    for (const char* m : {"Normal", "FS-DA (Desabilitado)", "SVC-SP"}) modo->Items.Add(m);
    modo->Style = csOwnerDrawFixed;
    modo->SetItemIndex(0);
    modo->OnDrawItem = [modo](TWinControl*, int i, const TRect& r, TOwnerDrawState s) {
        modo->Canvas.FillRect(r);
        modo->Canvas.Font.Color = i == 1 ? clGray : s.Contains(odSelected) ? clWhite : clBlack;
        if (i == 1 && s.Contains(odSelected)) {
            modo->Canvas.Brush.Color = clWhite;
            modo->Canvas.FillRect(r);
        }
        modo->Canvas.TextOut(r.Left, r.Top, modo->Items[i]);
    };
    form->Show();
    Pump();
    auto* b = qobject_cast<QComboBox*>(ui->Widget(modo));
    ASSERT_TRUE(b);
    EXPECT_FALSE(b->isEditable());
    b->setFocus();
    QTest::keyClicks(b, "XQZ");
    ui->Sync();
    Pump();
    EXPECT_EQ(modo->Text(), "Normal");
    b->showPopup();
    Pump();
    QAbstractItemView* lista = b->view();
    ASSERT_TRUE(lista->isVisible());
    // The mouse on the grey item highlights it.
    const QRect cinza = lista->visualRect(lista->model()->index(1, 0));
    QTest::mouseMove(lista->viewport(), cinza.center());
    Pump();
    ui->SaveScreenshot(lista->window(), qtfix::OutputPath("dropdown_modo_desenhado.png"));
    // The colours a row shows now, by its pixels.
    auto cores = [&](int row) {
        const QImage tela = lista->viewport()->grab().toImage();
        std::set<QRgb> c;
        const QRect r = lista->visualRect(lista->model()->index(row, 0));
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x) c.insert(tela.pixel(x, y) & 0xFFFFFF);
        return c;
    };
    const std::set<QRgb> fsda = cores(1);
    EXPECT_TRUE(fsda.count(0x808080)) << "the grey text";
    EXPECT_TRUE(fsda.count(0xFFFFFF)) << "on white";
    EXPECT_FALSE(cores(0).count(0x808080));
    EXPECT_TRUE(cores(2).count(0x000000)) << "the others black";
    // Highlighted, another item is white on the highlight.
    QTest::mouseMove(lista->viewport(), lista->visualRect(lista->model()->index(2, 0)).center());
    Pump();
    ui->SaveScreenshot(lista->window(), qtfix::OutputPath("dropdown_modo_realce.png"));
    const std::set<QRgb> svc = cores(2);
    EXPECT_TRUE(svc.count(lista->palette().color(QPalette::Active, QPalette::Highlight).rgb() & 0xFFFFFF));
    EXPECT_TRUE(svc.count(0xFFFFFF));
    EXPECT_FALSE(svc.count(0x000000));
    b->hidePopup();
    Pump();
    EXPECT_EQ(modo->Text(), "Normal");
}

// A cell whose properties are a button editor's tells what its button does
// while the mouse rests on it.
TEST_F(QtDropDowns, ACellButtonsHintIsTheCellsTooltip) {
    auto* q = Make<db::TMemTable>(form, "T_Nota").Get();
    q->FieldDefs().Add("MDE", db::ftString, 40);
    q->CreateDataSet();
    q->AppendRecord({rtl::Variant(std::string("Sim"))});
    q->AppendRecord({rtl::Variant(std::string("Não"))});
    auto* ds = Make<db::TDataSource>(form, "DS_Nota").Get();
    ds->SetDataSet(q);
    auto* grid = Make<TcxGrid>(form, form, "cxGrid1").Align(alClient).Get();
    auto* view = Make<TcxGridDBTableView>(form, grid, "view_Nota").Get();
    Make<TcxGridLevel>(form, grid, "lvNota")->SetGridView(view);
    view->DataController.SetDataSource(ds);
    auto* item = Make<TcxEditRepositoryButtonItem>(form, "cxEditRepository1ButtonItem1").Get();
    item->Properties.Buttons[0].Hint = "Histórico de Manifesto";
    TcxGridDBColumn* mde = view->CreateColumn();
    mde->DataBinding.FieldName = "MDE";
    mde->OnGetProperties = [&](TcxGridColumn*, TcxCustomGridRecord* r, TcxCustomEditProperties*& p) {
        if (r->Values(0).AsString() == "Sim") p = &item->Properties;
    };
    form->Show();
    Pump();
    auto* t = ui->Widget(view->Site())->findChild<QTableView*>();
    ASSERT_TRUE(t);
    EXPECT_EQ(t->model()->data(t->model()->index(0, 0), Qt::ToolTipRole).toString(), "Histórico de Manifesto");
    EXPECT_FALSE(t->model()->data(t->model()->index(1, 0), Qt::ToolTipRole).isValid());
}

}  // namespace
