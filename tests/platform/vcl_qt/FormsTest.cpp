#include <QAbstractItemView>
#include <QCheckBox>
#include <QScreen>
#include <QComboBox>
#include <QFileInfo>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QTemporaryDir>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPixmapCache>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextDocument>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabWidget>
#include <QToolButton>

#include <type_traits>

#include <sys/inotify.h>
#include <unistd.h>

#include "QtFixture.h"
#include "foundation/NumEdit.h"
#include "report/Designer.h"
#include "report/Roles.h"
#include "rtl/Strings.h"
#include "vcl/DBCtrls.h"
#include "vcl/cxControls.h"

using namespace vcl;

namespace {

// An edit screen as the module builds them: a tool bar, a client panel
// whose fields carry no coordinates, OK / Cancelar, a status bar, a menu.
class TF_Cliente : public TForm {
public:
    explicit TF_Cliente(TComponent* owner) : TForm(owner) {
        SetName("F_Cliente");
        SetCaption("Cadastro de Clientes");
        ClientWidth = 520;
        ClientHeight = 380;
        KeyPreview = true;
        ShowHint = true;
        MainMenu1 = Make<TMainMenu>(this, "MainMenu1");
        Menu = MainMenu1;
        Arquivo1 = Make<TMenuItem>(this, MainMenu1, "Arquivo1").Caption("&Arquivo");
        Gravar1 = Make<TMenuItem>(this, Arquivo1, "Gravar1").Caption("&Gravar").ShortCut("Ctrl+S");
        Sair1 = Make<TMenuItem>(this, Arquivo1, "Sair1").Caption("&Sair");
        ToolBar1 = Make<TToolBar>(this, this, "ToolBar1").Set(&TToolBar::ShowCaptions, true)
                       .Set(&TToolBar::ButtonWidth, 70);
        B_Novo = Make<TToolButton>(this, ToolBar1, "B_Novo").Caption("&Novo").Hint("Cria um novo registro");
        B_Grava = Make<TToolButton>(this, ToolBar1, "B_Grava").Caption("&Grava").Hint("Grava o registro");
        StatusBar1 = Make<TStatusBar>(this, this, "StatusBar1");
        StatusBar1->Panels = {{"Modo: Inclusão", 140}, {"Usuário: KORVA", 140}};
        P_Botoes = Make<TPanel>(this, this, "P_Botoes").Align(alBottom).Height(41)
                       .Set(&TPanel::BevelOuter, bvNone);
        B_OK = Make<TButton>(this, P_Botoes, "B_OK").Caption("&OK").Bounds(340, 8, 80, 25)
                   .Set(&TButton::ModalResult, mrOk).Set(&TButton::Default, true);
        B_Cancelar = Make<TButton>(this, P_Botoes, "B_Cancelar").Caption("&Cancelar").Bounds(428, 8, 80, 25)
                         .Set(&TButton::ModalResult, mrCancel).Set(&TButton::Cancel, true);
        P_Dados = Make<TPanel>(this, this, "P_Dados").Align(alClient).Set(&TPanel::BevelOuter, bvNone);
        L_Codigo = Make<TLabel>(this, P_Dados, "L_Codigo").Caption("&Código:");
        E_Codigo = Make<TEdit>(this, P_Dados, "E_Codigo").Width(80);
        L_Nome = Make<TLabel>(this, P_Dados, "L_Nome").Caption("&Nome / Razão social:");
        E_Nome = Make<TEdit>(this, P_Dados, "E_Nome").Width(320);
        L_Tipo = Make<TLabel>(this, P_Dados, "L_Tipo").Caption("Tipo de pessoa:");
        CB_Tipo = Make<TComboBox>(this, P_Dados, "CB_Tipo").Set(&TComboBox::Style, csDropDownList);
        CB_Tipo->Items.Add("Física");
        CB_Tipo->Items.Add("Jurídica");
        CB_Tipo->SetItemIndex(1);
        C_Ativo = Make<TCheckBox>(this, P_Dados, "C_Ativo").Caption("Cliente &ativo");
        L_Obs = Make<TLabel>(this, P_Dados, "L_Obs").Caption("Observações:");
        M_Obs = Make<TMemo>(this, P_Dados, "M_Obs").Size(320, 80);
    }
    TMainMenu* MainMenu1;
    TMenuItem *Arquivo1, *Gravar1, *Sair1;
    TToolBar* ToolBar1;
    TToolButton *B_Novo, *B_Grava;
    TStatusBar* StatusBar1;
    TPanel *P_Botoes, *P_Dados;
    TButton *B_OK, *B_Cancelar;
    TLabel *L_Codigo, *L_Nome, *L_Tipo, *L_Obs;
    TEdit *E_Codigo, *E_Nome;
    TComboBox* CB_Tipo;
    TCheckBox* C_Ativo;
    TMemo* M_Obs;
};

QRect Geometry(QWidget* w) { return w ? w->geometry() : QRect(); }

}  // namespace

class FormsTest : public QtUiTest {
protected:
    TF_Cliente* Open() {
        auto* f = CreateForm<TF_Cliente>(Application);
        f->Show();
        Pump();
        return f;
    }
};

TEST_F(FormsTest, ClickThroughQtRunsTheModelsHandler) {
    TF_Cliente* f = Open();
    f->B_Grava->OnClick = [&](TObject*) { trace.push_back("grava " + f->E_Nome->Text()); };
    f->C_Ativo->OnClick = [&](TObject*) { trace.push_back(f->C_Ativo->Checked() ? "ativo" : "inativo"); };
    f->E_Nome->SetText("Frigorífico Boi Gordo");
    ui->Sync();
    QTest::mouseClick(Peer(f->B_Grava), Qt::LeftButton);
    QTest::mouseClick(Peer(f->C_Ativo), Qt::LeftButton);
    QTest::mouseClick(Peer(f->C_Ativo), Qt::LeftButton);
    EXPECT_EQ(trace, (std::vector<std::string>{"grava Frigorífico Boi Gordo", "ativo", "inativo"}));
    EXPECT_FALSE(Peer<QCheckBox>(f->C_Ativo)->isChecked());

    // A disabled control takes no click.
    f->B_Grava->SetEnabled(false);
    ui->Sync();
    EXPECT_FALSE(Peer(f->B_Grava)->isEnabled());
    QTest::mouseClick(Peer(f->B_Grava), Qt::LeftButton);
    EXPECT_EQ(trace.size(), 3u);
}

TEST_F(FormsTest, TypingThroughQtReachesTheModelWithItsHandlers) {
    TF_Cliente* f = Open();
    int changes = 0;
    f->E_Codigo->OnChange = [&](TObject*) { ++changes; };
    // Only digits in the code, as a screen's KeyPress handler does.
    f->E_Codigo->OnKeyPress = [](TObject*, char32_t& k) {
        if (k >= 32 && (k < U'0' || k > U'9')) k = 0;
    };
    f->E_Nome->CharCase = ecUpperCase;
    QTest::mouseClick(Peer(f->E_Codigo), Qt::LeftButton);
    EXPECT_EQ(f->ActiveControl(), f->E_Codigo);
    QTest::keyClicks(Peer(f->E_Codigo), "12a3");
    EXPECT_EQ(f->E_Codigo->Text(), "123");
    EXPECT_EQ(Peer<QLineEdit>(f->E_Codigo)->text(), "123");
    EXPECT_EQ(changes, 3);
    EXPECT_TRUE(f->E_Codigo->Modified);
    QTest::keyClick(Peer(f->E_Codigo), Qt::Key_Backspace);
    EXPECT_EQ(f->E_Codigo->Text(), "12");

    // Tab moves the model's focus (OnExit, OnEnter) and Qt's with it.
    f->E_Codigo->OnExit = [&](TObject*) { trace.push_back("exit codigo"); };
    f->E_Nome->OnEnter = [&](TObject*) { trace.push_back("enter nome"); };
    QTest::keyClick(Peer(f->E_Codigo), Qt::Key_Tab);
    EXPECT_EQ(f->ActiveControl(), f->E_Nome);
    EXPECT_EQ(QApplication::focusWidget(), Peer(f->E_Nome));
    EXPECT_EQ(trace, (std::vector<std::string>{"exit codigo", "enter nome"}));
    QTest::keyClicks(Peer(f->E_Nome), "boi gordo");
    EXPECT_EQ(f->E_Nome->Text(), "BOI GORDO");
    // Editing in the middle of the text, at Qt's caret.
    QTest::keyClick(Peer(f->E_Nome), Qt::Key_Home);
    TypeText(Peer(f->E_Nome), QStringLiteral("frigorífico "));
    EXPECT_EQ(f->E_Nome->Text(), "FRIGORÍFICO BOI GORDO");

    // A memo keeps its line breaks as CR LF.
    QTest::mouseClick(Peer(f->M_Obs), Qt::LeftButton);
    QTest::keyClicks(Peer(f->M_Obs), "linha 1");
    QTest::keyClick(Peer(f->M_Obs), Qt::Key_Return);
    QTest::keyClicks(Peer(f->M_Obs), "linha 2");
    EXPECT_EQ(f->M_Obs->Text(), "linha 1\r\nlinha 2");
    EXPECT_EQ(f->ActiveControl(), f->M_Obs);
}

// A numeric box entered by a click has all its text selected, in the
// widget as in the model: the digits typed replace the "0" an empty box
// shows. A plain edit keeps the caret the click put.
TEST_F(FormsTest, AClickIntoANumericBoxSelectsItsTextForTheDigitsTyped) {
    TF_Cliente* f = Open();
    auto* n = Make<TNumEdit>(f, f->P_Dados, "N_Categoria").Width(80).Get();
    n->SetDecimals(0);
    n->SetText("");
    f->E_Nome->SetText("BOI");
    ui->Sync();
    QTest::mouseClick(Peer(n), Qt::LeftButton);
    ASSERT_EQ(f->ActiveControl(), n);
    QTest::keyClicks(Peer(n), "9944001");
    EXPECT_EQ(Peer<QLineEdit>(n)->text(), "9944001");
    EXPECT_EQ(n->Text(), "9944001");
    // Clicked again while focused: the caret stays where the click put it.
    QTest::mouseClick(Peer(n), Qt::LeftButton, {}, QPoint(3, Peer(n)->height() / 2));
    QTest::keyClicks(Peer(n), "2");
    EXPECT_EQ(n->Text(), "29944001");

    QTest::mouseClick(Peer(f->E_Nome), Qt::LeftButton, {}, QPoint(Peer(f->E_Nome)->width() - 3, 5));
    ASSERT_EQ(f->ActiveControl(), f->E_Nome);
    QTest::keyClicks(Peer(f->E_Nome), " GORDO");
    EXPECT_EQ(f->E_Nome->Text(), "BOI GORDO");
}

// Keys typed into a numeric box on the screen go through the box's rules,
// at the caret the widget shows (moved by the arrow keys and Home too):
// refused characters beep, the minus toggles the sign, a second separator
// moves the caret, a full decimal part takes a digit inside it only.
TEST_F(FormsTest, KeysTypedIntoANumericBoxFollowItsRules) {
    TF_Cliente* f = Open();
    auto* n = Make<TNumEdit>(f, f->P_Dados, "N_Quantidade").Width(120).Get();
    ui->Sync();
    // '<' Left, '{' Shift+Left, '^' Home, '\b' Backspace; anything else
    // as typed.
    auto tecla = [&](char c) {
        switch (c) {
            case '<': return QTest::keyClick(Peer(n), Qt::Key_Left);
            case '{': return QTest::keyClick(Peer(n), Qt::Key_Left, Qt::ShiftModifier);
            case '^': return QTest::keyClick(Peer(n), Qt::Key_Home);
            case '\b': return QTest::keyClick(Peer(n), Qt::Key_Backspace);
            default: return QTest::keyClick(Peer(n), c);
        }
    };
    struct Caso {
        int decimais;
        const char* teclas;
        const char* texto;
        double valor;
        int bipes;
        int caret;
    } casos[] = {
        {0, "12a,5-", "-125", -125, 2, 4},
        {2, "1.234,565", "1,56", 1.56, 2, 4},
        {0, "12-", "-12", -12, 0, 3},
        {2, "12-", "-12", -12, 0, 3},
        {2, "12,00-", "-12,00", -12, 0, 6},
        {2, "12,00--", "12,00", 12, 0, 5},
        {2, "0-", "0", 0, 0, 1},
        {2, "12,34<<9", "12,93", 12.93, 0, 4},
        {2, "12,34^,9", "12,93", 12.93, 0, 4},
        {2, "12,34<\b", "12,4", 12.4, 0, 3},
        {2, "12,34{{9", "12,9", 12.9, 0, 4},
        {2, "5-^7", "-5", -5, 1, 0},
        {2, "5-^-", "5", 5, 0, 0},
        {2, "1234567,891", "1234567,89", 1234567.89, 1, 10},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.teclas);
        n->SetDecimals(c.decimais);
        n->SetValue(0);
        QTest::mouseClick(Peer(n), Qt::LeftButton);
        ASSERT_EQ(f->ActiveControl(), n);
        const int antes = n->BeepCount();
        for (const char* k = c.teclas; *k; ++k) tecla(*k);
        EXPECT_EQ(n->Text(), c.texto);
        EXPECT_EQ(Peer<QLineEdit>(n)->text().toStdString(), c.texto);
        EXPECT_NEAR(double(n->Value()), c.valor, 1e-9);
        EXPECT_EQ(n->BeepCount() - antes, c.bipes);
        EXPECT_EQ(n->SelStart(), c.caret);
        EXPECT_EQ(Peer<QLineEdit>(n)->cursorPosition(), c.caret);
        QTest::mouseClick(Peer(f->E_Nome), Qt::LeftButton);
        ASSERT_EQ(f->ActiveControl(), f->E_Nome);
    }
}

// Once left, a numeric box shows its value with thousands separators and
// all its decimals; while it is being edited, the text as typed.
TEST_F(FormsTest, ANumericBoxShowsItsValueFormattedOnceLeft) {
    TF_Cliente* f = Open();
    auto* n = Make<TNumEdit>(f, f->P_Dados, "N_Valor").Width(120).Get();
    ui->Sync();
    auto* w = Peer<QLineEdit>(n);
    QTest::mouseClick(w, Qt::LeftButton);
    QTest::keyClicks(w, "1234,5");
    EXPECT_EQ(w->text().toStdString(), "1234,5");
    QTest::mouseClick(Peer(f->E_Nome), Qt::LeftButton);
    ASSERT_EQ(f->ActiveControl(), f->E_Nome);
    EXPECT_EQ(w->text().toStdString(), "1.234,50");
    EXPECT_NEAR(double(n->Value()), 1234.5, 1e-9);
    // Back in the box: the plain value, all of it selected for the digits.
    QTest::mouseClick(w, Qt::LeftButton);
    EXPECT_EQ(w->text().toStdString(), "1234,50");
    EXPECT_EQ(w->selectedText().toStdString(), "1234,50");
    QTest::keyClick(w, Qt::Key_Tab);
    ASSERT_NE(f->ActiveControl(), n);

    struct Caso {
        long double valor;
        int decimais;
        bool separador;
        const char* mostrado;
    } casos[] = {{-1234567.891L, 2, true, "-1.234.567,89"}, {-1234567.891L, 2, false, "-1234567,89"},
                 {1234567.5L, 0, true, "1.234.568"},        {999, 3, true, "999,000"},
                 {0, 2, true, "0,00"}};
    for (const auto& c : casos) {
        n->SetDecimals(c.decimais);
        n->SetShowSeparator(c.separador);
        n->SetValue(c.valor);
        ui->Sync();
        EXPECT_EQ(w->text().toStdString(), c.mostrado);
    }
}

TEST_F(FormsTest, ModelChangesShowInTheWidgets) {
    TF_Cliente* f = Open();
    f->E_Nome->SetText("Açougue Central");
    f->L_Nome->SetCaption("Razão social:");
    // a font changed in place is the control's own, as in VCL
    f->L_Nome->Font.Style = {fsBold};
    f->L_Nome->Font.Color = clNavy;
    f->C_Ativo->SetChecked(true);
    f->CB_Tipo->SetItemIndex(0);
    f->StatusBar1->Panels[0].Text = "Modo: Alteração";
    f->E_Codigo->SetVisible(false);
    f->SetCaption("Clientes - Alteração");
    ui->Sync();
    EXPECT_EQ(Peer<QLineEdit>(f->E_Nome)->text(), "Açougue Central");
    // A locked edit in the button face colour shows greyed; open again, white.
    const QColor aberta = Peer<QLineEdit>(f->E_Nome)->palette().color(QPalette::Base);
    f->E_Nome->ParentColor = false;
    f->E_Nome->Color = clBtnFace;
    ui->Sync();
    EXPECT_EQ(Peer<QLineEdit>(f->E_Nome)->palette().color(QPalette::Base), QColor(0xF0, 0xF0, 0xF0));
    f->E_Nome->Color = clWindow;
    ui->Sync();
    EXPECT_EQ(Peer<QLineEdit>(f->E_Nome)->palette().color(QPalette::Base), aberta);
    EXPECT_EQ(Peer<QLabel>(f->L_Nome)->text(), "Razão social:");
    // a caption's lone carriage returns break its lines, as CR LF does
    f->L_Nome->SetCaption("Nosso-Número:\r Atual -> 52002\r\n Limite -> 52300");
    ui->Sync();
    EXPECT_EQ(Peer<QLabel>(f->L_Nome)->text(), "Nosso-Número:\n Atual -> 52002\n Limite -> 52300");
    f->L_Nome->SetCaption("Razão social:");
    ui->Sync();
    EXPECT_TRUE(Peer<QLabel>(f->L_Nome)->font().bold());
    EXPECT_EQ(Peer<QLabel>(f->L_Nome)->palette().color(QPalette::WindowText), QColor(0, 0, 128));
    EXPECT_TRUE(Peer<QCheckBox>(f->C_Ativo)->isChecked());
    EXPECT_EQ(Peer<QComboBox>(f->CB_Tipo)->currentText(), "Física");
    EXPECT_TRUE(Peer(f->E_Codigo)->isHidden());
    EXPECT_EQ(ui->Window(*f)->windowTitle(), "Clientes - Alteração");
    EXPECT_TRUE(Peer(f->StatusBar1)->findChildren<QLabel*>().front()->text() == "Modo: Alteração");
    // Hints of a form that shows them become tool tips; '&' stays Qt's mnemonic.
    EXPECT_EQ(Peer(f->B_Grava)->toolTip(), "Grava o registro");
    EXPECT_EQ(Peer<QPushButton>(f->B_OK)->text(), "&OK");
}

TEST_F(FormsTest, AlignAndTheFallbackLayoutNeverPileControls) {
    TF_Cliente* f = Open();
    QWidget* client = Peer(f->P_Dados)->parentWidget();
    QRect bar = Geometry(Peer(f->ToolBar1));
    QRect status = Geometry(Peer(f->StatusBar1));
    QRect buttons = Geometry(Peer(f->P_Botoes));
    QRect data = Geometry(Peer(f->P_Dados));
    EXPECT_EQ(bar.top(), 0);
    EXPECT_EQ(bar.width(), client->width());
    EXPECT_EQ(status.bottom(), client->height() - 1);
    EXPECT_EQ(buttons.bottom() + 1, status.top());
    EXPECT_EQ(data.top(), bar.bottom() + 1);
    EXPECT_EQ(data.bottom() + 1, buttons.top());
    // Designed coordinates are kept.
    EXPECT_EQ(Geometry(Peer(f->B_OK)), QRect(340, 8, 80, 25));
    // The fields had none: each gets a place of its own, labels beside
    // their editors.
    std::vector<TControl*> fields{f->L_Codigo, f->E_Codigo, f->L_Nome, f->E_Nome, f->L_Tipo,
                                  f->CB_Tipo,  f->C_Ativo,  f->L_Obs,  f->M_Obs};
    for (size_t i = 0; i < fields.size(); ++i)
        for (size_t j = i + 1; j < fields.size(); ++j)
            EXPECT_FALSE(Geometry(Peer(fields[i])).intersects(Geometry(Peer(fields[j]))))
                << fields[i]->Name() << " on " << fields[j]->Name();
    EXPECT_LE(std::abs(Geometry(Peer(f->L_Nome)).center().y() - Geometry(Peer(f->E_Nome)).center().y()), 2);
    EXPECT_LT(Geometry(Peer(f->E_Codigo)).top(), Geometry(Peer(f->E_Nome)).top());
    // Tool buttons in a row.
    EXPECT_EQ(Geometry(Peer(f->B_Novo)).top(), Geometry(Peer(f->B_Grava)).top());
    EXPECT_LT(Geometry(Peer(f->B_Novo)).right(), Geometry(Peer(f->B_Grava)).left());
}

TEST_F(FormsTest, ModalFormReturnsItsModalResult) {
    auto* f = CreateForm<TF_Cliente>(Application);
    qtfix::WhenModal([&](QWidget* w) {
        EXPECT_EQ(w, ui->Window(*f));
        QTest::keyClicks(Peer(f->E_Codigo), "77");
        QTest::mouseClick(Peer(f->B_OK), Qt::LeftButton);
    });
    EXPECT_EQ(f->ShowModal(), mrOk);
    EXPECT_EQ(f->E_Codigo->Text(), "77");
    EXPECT_FALSE(ui->Window(*f)->isVisible());

    // Escape clicks the Cancel button; the window's close button cancels.
    qtfix::WhenModal([&](QWidget*) { QTest::keyClick(Peer(f->E_Nome), Qt::Key_Escape); });
    EXPECT_EQ(f->ShowModal(), mrCancel);
    qtfix::WhenModal([&](QWidget* w) { w->close(); });
    EXPECT_EQ(f->ShowModal(), mrCancel);
}

TEST_F(FormsTest, MessageDialogIsAnsweredWithPortugueseButtons) {
    TF_Cliente* f = Open();
    QStringList texts;
    std::string shot = qtfix::OutputPath("message_dialog.png");
    qtfix::WhenModal([&](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->icon(), QMessageBox::Question);
        for (QAbstractButton* b : box->buttons()) texts << b->text();
        ui->SaveScreenshot(box, shot);
        for (QAbstractButton* b : box->buttons())
            if (b->text() == "&Não") QTest::mouseClick(b, Qt::LeftButton);
    });
    int answer = MessageDlg("Dados alterados. Deseja gravar o registro?", mtConfirmation, mbYesNoCancel);
    EXPECT_EQ(answer, mrNo);
    texts.sort();
    EXPECT_EQ(texts, (QStringList{"&Não", "&Sim", "Cancelar"}));
    EXPECT_TRUE(QFileInfo(QString::fromStdString(shot)).size() > 1000);

    // Escape answers Cancel; a one-button message closes with OK.
    qtfix::WhenModal([](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); });
    EXPECT_EQ(MessageDlg("Deseja excluir registro?", mtConfirmation, mbYesNoCancel), mrCancel);
    qtfix::WhenModal([](QWidget* w) { QTest::keyClick(w, Qt::Key_Return); });
    ShowMessage("Registro gravado.");
    (void)f;
}

// A save dialog asks before replacing a file only when the form says so:
// the export routines ask in their own words, and twice would be one too many.
TEST_F(FormsTest, SaveDialogAsksToReplaceOnlyWhenTold) {
    for (bool prompt : {false, true}) {
        bool asks = !prompt;
        qtfix::WhenModal([&](QWidget* w) {
            if (auto* d = qobject_cast<QFileDialog*>(w)) asks = !d->testOption(QFileDialog::DontConfirmOverwrite);
            QTest::keyClick(w, Qt::Key_Escape);
        });
        vcl::FileRequest req;
        req.kind = vcl::DialogKind::SaveFile;
        req.title = "Salvar";
        req.overwritePrompt = prompt;
        EXPECT_FALSE(ui->FileDialog(req));
        EXPECT_EQ(asks, prompt);
    }
}

// A file dialog lists a folder without opening its files: closing a
// descriptor of a database the process holds open would drop its locks.
TEST_F(FormsTest, FileDialogListsAFolderWithoutOpeningItsFiles) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const char* name : {"demo.db", "nota.xml", "retorno.ret"}) {
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("SQLite format 3");
    }
    int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    ASSERT_GE(inotify_add_watch(watch, dir.path().toLocal8Bit().constData(), IN_OPEN), 0);

    int listed = 0;
    qtfix::WhenModal([&](QWidget* w) {
        auto* model = w->findChild<QFileSystemModel*>();
        ASSERT_NE(model, nullptr);
        for (int i = 0; i < 150 && listed < 3; ++i) {
            QTest::qWait(20);
            listed = model->rowCount(model->index(dir.path()));
        }
        QTest::qWait(800);  // icons and types are fetched after the listing
        QTest::keyClick(w, Qt::Key_Escape);
    });
    vcl::FileRequest req;
    req.title = "Abrir";
    req.filter = "Todos (*.*)|*.*";
    req.initialDir = dir.path().toStdString();
    EXPECT_FALSE(ui->FileDialog(req));
    EXPECT_EQ(listed, 3);

    std::vector<std::string> opened;
    alignas(inotify_event) char buf[4096];
    for (ssize_t n; (n = read(watch, buf, sizeof buf)) > 0;)
        for (char* p = buf; p < buf + n;) {
            auto* ev = reinterpret_cast<inotify_event*>(p);
            if (ev->len > 0) opened.emplace_back(ev->name);  // the folder itself is read, not its files
            p += sizeof(inotify_event) + ev->len;
        }
    close(watch);
    EXPECT_TRUE(opened.empty()) << opened.front();
}

// Lines added in code to a memo on screen keep the last in sight, as a log
// follows its entries; a text set in code shows from its start.
TEST_F(FormsTest, MemoFollowsAddedLinesAndShowsSetTextFromItsStart) {
    TF_Cliente* f = Open();
    auto* memo = Peer<QPlainTextEdit>(f->M_Obs);
    ASSERT_TRUE(memo);
    for (int i = 1; i <= 30; ++i) {
        f->M_Obs->Lines.Add("entrada " + std::to_string(i));
        ui->Sync();
    }
    ASSERT_GT(memo->verticalScrollBar()->maximum(), 0);
    const QRect ultima = memo->cursorRect(QTextCursor(memo->document()->lastBlock()));
    EXPECT_TRUE(memo->viewport()->rect().contains(ultima.center()));
    std::string texto;
    for (int i = 1; i <= 30; ++i) texto += "linha " + std::to_string(i) + "\r\n";
    f->M_Obs->SetText(texto);
    ui->Sync();
    EXPECT_EQ(memo->verticalScrollBar()->value(), 0);
}

// A text put in code into an edit too narrow for it shows from its start,
// the edit, the masked edit and the currency editor alike; the text the
// clerk types keeps Qt's caret.
TEST_F(FormsTest, AnOverlongTextSetInCodeShowsFromItsStart) {
    TF_Cliente* f = Open();
    auto* valor = Make<TEdit>(f, f->P_Dados, "E_Valor").Width(40).Get();
    auto* cep = Make<TMaskEdit>(f, f->P_Dados, "E_Cep").Width(40).Get();
    auto* moeda = Make<TcxCurrencyEdit>(f, f->P_Dados, "E_Moeda").Width(40).Get();
    ui->Sync();
    valor->SetText("12345,67");
    cep->SetText("01310-100");
    moeda->SetValue(12345.67);
    ui->Sync();
    for (TControl* c : std::vector<TControl*>{valor, cep, moeda}) {
        SCOPED_TRACE(c->Name());
        auto* e = Peer<QLineEdit>(c);
        ASSERT_TRUE(e);
        ASSERT_GT(e->fontMetrics().horizontalAdvance(e->text()), e->width());
        EXPECT_EQ(e->cursorPosition(), 0);
        // the first character at the box's left edge, not scrolled away
        const QRect cursor = e->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        EXPECT_LT(std::abs(cursor.left()), 8);
    }

    // A change handler that rewrites the text as it is typed (upper case,
    // as screens do) leaves the caret where the clerk types.
    f->E_Nome->OnChange = [&](TObject*) { f->E_Nome->SetText(rtl::AnsiUpperCase(f->E_Nome->Text())); };
    QTest::mouseClick(Peer(f->E_Nome), Qt::LeftButton);
    ASSERT_EQ(f->ActiveControl(), f->E_Nome);
    QTest::keyClicks(Peer(f->E_Nome), "frigorifico boi gordo comercio de carnes ltda");
    EXPECT_EQ(f->E_Nome->Text(), "FRIGORIFICO BOI GORDO COMERCIO DE CARNES LTDA");
    EXPECT_EQ(Peer<QLineEdit>(f->E_Nome)->cursorPosition(), Peer<QLineEdit>(f->E_Nome)->text().size());
}

TEST_F(FormsTest, EditFormScreenshotIsSaved) {
    TF_Cliente* f = Open();
    f->E_Codigo->SetText("1024");
    f->E_Nome->SetText("Frigorífico Boi Gordo Ltda.");
    f->C_Ativo->SetChecked(true);
    f->M_Obs->Lines.Add("Cliente desde 2009.");
    f->M_Obs->Lines.Add("Entrega às segundas-feiras.");
    std::string shot = qtfix::OutputPath("edit_form.png");
    ASSERT_TRUE(ui->SaveScreenshot(ui->Window(*f), shot));
    EXPECT_TRUE(QFileInfo(QString::fromStdString(shot)).size() > 5000);
}

TEST_F(FormsTest, MenuShortcutAndMenuClickThroughQt) {
    TF_Cliente* f = Open();
    int saved = 0;
    f->Gravar1->OnClick = [&](TObject*) { ++saved; };
    QTest::mouseClick(Peer(f->E_Nome), Qt::LeftButton);
    QTest::keyClick(Peer(f->E_Nome), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(saved, 1);
    EXPECT_EQ(f->E_Nome->Text(), "");  // the shortcut typed nothing
    // The item's action in the menu bar clicks it too.
    QAction* gravar = nullptr;
    for (QAction* a : ui->Window(*f)->findChildren<QAction*>())
        if (a->text().startsWith("&Gravar")) gravar = a;
    ASSERT_NE(gravar, nullptr);
    EXPECT_TRUE(gravar->text().endsWith("Ctrl+S"));
    gravar->trigger();
    EXPECT_EQ(saved, 2);
}

TEST_F(FormsTest, UserPicksItemsAndPagesThroughQt) {
    auto* f = CreateForm<TForm>(Application);
    f->ClientWidth = 400;
    f->ClientHeight = 300;
    auto* pc = Make<TPageControl>(f, f, "PageControl1").Align(alClient).Get();
    auto* t1 = Make<TTabSheet>(f, pc, "TS_Geral").Caption("Geral").Get();
    auto* t2 = Make<TTabSheet>(f, pc, "TS_Fiscal").Caption("Fiscal").Get();
    auto* cb = Make<TComboBox>(f, t1, "CB_UF").Bounds(10, 10, 100, 23).Get();
    cb->Items.Add("PR");
    cb->Items.Add("SC");
    cb->OnChange = [&](TObject*) { trace.push_back("uf " + cb->Text()); };
    bool allow = false;
    pc->OnChanging = [&](TObject*, bool& ok) { ok = allow; };
    pc->OnChange = [&](TObject*) { trace.push_back("page " + pc->ActivePage()->Name()); };
    (void)t2;
    f->Show();
    Pump();
    auto* tabs = Peer<QTabWidget>(pc);
    ASSERT_NE(tabs, nullptr);
    EXPECT_EQ(tabs->tabText(1), "Fiscal");
    tabs->setCurrentIndex(1);  // as a click on the tab
    EXPECT_EQ(pc->ActivePageIndex(), 0);
    EXPECT_EQ(tabs->currentIndex(), 0);  // refused: back on the model's page
    allow = true;
    tabs->setCurrentIndex(1);
    EXPECT_EQ(pc->ActivePageIndex(), 1);
    tabs->setCurrentIndex(0);
    auto* combo = Peer<QComboBox>(cb);
    emit combo->activated(1);
    EXPECT_EQ(cb->ItemIndex(), 1);
    EXPECT_EQ(trace, (std::vector<std::string>{"page TS_Fiscal", "page TS_Geral", "uf SC"}));
}

// A sheet designed taller and wider than the window leaves it scrolls to
// its last field; its grid fills what shows when the fields fit.
TEST_F(FormsTest, ATabSheetScrollsToTheFieldsItsAreaCannotHold) {
    auto* f = CreateForm<TForm>(Application);
    f->ClientWidth = 400;
    f->ClientHeight = 200;
    auto* pc = Make<TPageControl>(f, f, "PageControl1").Align(alClient).Get();
    auto* campos = Make<TTabSheet>(f, pc, "TS_Campos").Caption("Campos").Get();
    auto* grade = Make<TTabSheet>(f, pc, "TS_Grade").Caption("Grade").Get();
    auto* ultimo = Make<TEdit>(f, campos, "E_Ultimo").Bounds(500, 300, 80, 21).Get();
    auto* lista = Make<TListBox>(f, grade, "L_Lista").Align(alClient).Get();
    f->Show();
    Pump();
    auto* area = Peer<QScrollArea>(campos);
    ASSERT_NE(area, nullptr);
    EXPECT_GE(area->widget()->height(), 321);
    EXPECT_GE(area->widget()->width(), 580);
    area->ensureWidgetVisible(Peer(ultimo));
    Pump();
    EXPECT_GT(area->verticalScrollBar()->value(), 0) << "the last field is reached by scrolling";
    pc->SetActivePage(grade);
    // The page is laid out when its show arrives; a loaded machine delivers it late.
    for (int i = 0; i < 50 && Peer(lista)->size() != Peer<QScrollArea>(grade)->viewport()->size(); ++i) Pump();
    EXPECT_EQ(Peer(lista)->size(), Peer<QScrollArea>(grade)->viewport()->size());
    EXPECT_EQ(Peer<QScrollArea>(grade)->verticalScrollBar()->maximum(), 0);
    f->Free();
}

// Captions given less room than their text in this system's fonts keep it
// whole: condensed while it stays readable, elided beyond that with the
// whole text as the tool tip; a caption's own hint stays its tool tip.
TEST_F(FormsTest, ACaptionNarrowerThanItsTextIsCondensedOrElidedNotCut) {
    auto* f = CreateForm<TForm>(Application);
    f->ClientWidth = 600;
    f->ClientHeight = 120;
    f->ShowHint = true;
    const std::string texto = "Valor Desoneração";
    std::vector<TEdit*> vizinhos;
    auto linha = [&](const char* nome, int y, const char* dica) {
        auto* l = Make<TLabel>(f, f, nome).Caption(texto).Pos(10, y).Get();
        l->Hint = dica;
        vizinhos.push_back(Make<TEdit>(f, f, std::string(nome) + "_Vizinho").Bounds(500, y, 80, 21).Get());
        return l;
    };
    auto* folgado = linha("L_Folgado", 4, "");
    auto* justo = linha("L_Justo", 34, "");
    auto* apertado = linha("L_Apertado", 64, "");
    auto* comDica = linha("L_ComDica", 94, "Valor do ICMS desonerado");
    f->Show();
    Pump();
    auto* l1 = Peer<QLabel>(folgado);
    auto* l2 = Peer<QLabel>(justo);
    auto* l3 = Peer<QLabel>(apertado);
    auto* l4 = Peer<QLabel>(comDica);
    ASSERT_TRUE(l1 && l2 && l3 && l4);
    // The neighbours moved in to the room the text needs in the font drawn.
    const int largura = QFontMetrics(l1->font()).horizontalAdvance(l1->text());
    vizinhos[1]->SetLeft(10 + largura * 9 / 10);
    vizinhos[2]->SetLeft(10 + largura / 2);
    vizinhos[3]->SetLeft(10 + largura / 2);
    ui->Sync();
    Pump();
    const int natural = l1->parentWidget()->font().stretch();
    EXPECT_EQ(l1->font().stretch(), natural) << "room enough: as designed";
    EXPECT_TRUE(l1->toolTip().isEmpty());
    EXPECT_NE(l2->font().stretch(), natural);
    EXPECT_LE(QFontMetrics(l2->font()).horizontalAdvance(l2->text()), l2->contentsRect().width()) << "condensed to fit";
    EXPECT_TRUE(l2->toolTip().isEmpty());
    EXPECT_EQ(l3->toolTip().toStdString(), texto) << "elided: the whole text on hovering";
    EXPECT_EQ(l4->toolTip().toStdString(), "Valor do ICMS desonerado");
    EXPECT_EQ(l2->text().toStdString(), texto) << "the model's text stays the widget's";
    f->Free();
}

// A caption broken into lines by CR LF keeps its lines without word wrap,
// as the designed label draws them: each is fitted to the room on its own,
// so a note whose lines fit is drawn whole; an auto-sized one grows a line
// a line. A line too wide for the room is the only one elided.
TEST_F(FormsTest, ACaptionOfSeveralLinesIsFittedLineByLine) {
    auto* f = CreateForm<TForm>(Application);
    f->ClientWidth = 520;
    f->ClientHeight = 250;
    const std::string nota = "Observação: Caso não deseje visualizar esta mensagem até que se atualize \r\n"
                             "a Faixa de números válidos, acesse o cadastro de Contas Correntes \r\n"
                             "e desmarque a opção de \"Exibir aviso de término da faixa\".";
    auto* fixo = Make<TLabel>(f, f, "lblObservacao").Bounds(10, 120, 500, 60).Caption(nota)
                     .Set(&TLabel::Alignment, taCenter).Set(&TLabel::AutoSize, false).Get();
    auto* auto3 = Make<TLabel>(f, f, "lblAuto").Caption("um\r\ndois\r\ntrês").Pos(10, 10).Get();
    auto* estreito = Make<TLabel>(f, f, "lblEstreito").Bounds(10, 200, 120, 40).Set(&TLabel::AutoSize, false)
                         .Caption("curta\r\numa linha muito mais longa do que a sua largura").Get();
    f->Show();
    Pump();
    auto* l = Peer<QLabel>(fixo);
    auto* a = Peer<QLabel>(auto3);
    auto* e = Peer<QLabel>(estreito);
    ASSERT_TRUE(l && a && e);
    const int natural = l->parentWidget()->font().stretch();
    EXPECT_TRUE(l->toolTip().isEmpty()) << "not elided";
    EXPECT_EQ(l->font().stretch(), natural) << "every line fits as designed";
    EXPECT_EQ(l->text().count('\n'), 2);
    const QFontMetrics fm(l->font());
    ASSERT_GE(l->contentsRect().height(), 3 * fm.height()) << "room for the three lines";
    for (const QString& linha : l->text().split('\n'))
        EXPECT_LE(fm.horizontalAdvance(linha), l->contentsRect().width()) << linha.toStdString();
    EXPECT_GE(a->height(), 3 * QFontMetrics(a->font()).height()) << "an auto-sized caption has room for its lines";
    EXPECT_LT(a->width(), QFontMetrics(a->font()).horizontalAdvance("umdois")) << "as wide as its widest line";
    EXPECT_EQ(e->toolTip().toStdString(), "curta\numa linha muito mais longa do que a sua largura");
    f->Free();
}

// A caption about half again as wide as its room (a rate over a narrow
// edit, its neighbour's caption close after it) is drawn whole: condensed
// and smaller, clear of its neighbour, and stays so when laid out again.
TEST_F(FormsTest, ACaptionHalfAgainItsRoomIsDrawnWholeClearOfItsNeighbour) {
    auto* f = CreateForm<TForm>(Application);
    f->ClientWidth = 400;
    f->ClientHeight = 60;
    auto* taxa = Make<TLabel>(f, f, "lblTaxa").Caption("% Desoneração").Pos(10, 4).Get();
    auto* vizinho = Make<TLabel>(f, f, "lblVizinho").Caption("Valor").Pos(300, 4).Get();
    f->Show();
    Pump();
    auto* l = Peer<QLabel>(taxa);
    auto* v = Peer<QLabel>(vizinho);
    ASSERT_TRUE(l && v);
    const QFont natural = l->font();
    const int need = QFontMetrics(natural).horizontalAdvance(l->text());
    vizinho->SetLeft(10 + need * 72 / 100);
    ui->Sync();
    Pump();
    // Wider by 40 % than the distance to its neighbour, by half again than
    // that distance short of a clear gap.
    const int room = v->x() - l->x() - 6;
    ASSERT_GE(need * 10, room * 15) << "about half again its room";
    auto whole = [&] {
        EXPECT_TRUE(l->toolTip().isEmpty()) << "not elided";
        const int drawn = QFontMetrics(l->font()).horizontalAdvance(l->text());
        EXPECT_LE(drawn, l->contentsRect().width());
        EXPECT_GE(v->x() - (l->x() + drawn), 6) << "a clear gap to the neighbour";
        EXPECT_TRUE(l->font().pixelSize() < natural.pixelSize() || l->font().stretch() < natural.stretch());
        EXPECT_GE(l->font().pixelSize() * 10, natural.pixelSize() * 8) << "still readable";
    };
    whole();
    const QFont fitted = l->font();
    l->resize(l->width(), l->height() + 1);
    ui->Sync();
    Pump();
    whole();
    EXPECT_EQ(l->font(), fitted) << "fitted from the font it was given, not from the fitted one";
    f->Free();
}

// An auto-sized label that shows its "&" as it stands is as wide as its
// text with the '&' in it: drawn whole, in the font a caption without one
// keeps.
TEST_F(FormsTest, AnAutoSizedLabelShowingItsAmpersandHasRoomForIt) {
    auto* f = CreateForm<TForm>(Application);
    f->ClientWidth = 400;
    f->ClientHeight = 60;
    auto* razao = Make<TLabel>(f, f, "lbRazao").Set(&TLabel::ShowAccelChar, false).Caption("AGRO && & CIA")
                      .Pos(10, 4).Get();
    auto* semE = Make<TLabel>(f, f, "lbSemE").Caption("AGRO E CIA").Pos(10, 30).Get();
    f->Show();
    Pump();
    auto* l = Peer<QLabel>(razao);
    auto* modelo = Peer<QLabel>(semE);
    ASSERT_TRUE(l && modelo);
    EXPECT_EQ(l->text(), "AGRO && & CIA");
    EXPECT_TRUE(l->toolTip().isEmpty()) << "not elided";
    EXPECT_EQ(l->font(), modelo->font()) << "not condensed";
    EXPECT_GE(l->contentsRect().width(), QFontMetrics(l->font()).horizontalAdvance(l->text()));
    f->Free();
}

// A check box's caption is fitted to its room as it shows: the '&' of its
// accelerator takes none, so a caption that just fits is not condensed.
TEST_F(FormsTest, ACheckBoxCaptionJustFittingItsRoomKeepsItsFont) {
    auto* f = CreateForm<TForm>(Application);
    f->ClientWidth = 400;
    f->ClientHeight = 60;
    auto* comE = Make<TCheckBox>(f, f, "ckComE").Caption("&Calcula ICMS ST").Bounds(10, 4, 300, 20).Get();
    auto* largo = Make<TCheckBox>(f, f, "ckLargo").Caption("Calcula ICMS ST").Bounds(10, 30, 300, 20).Get();
    f->Show();
    Pump();
    auto* b = Peer<QCheckBox>(comE);
    ASSERT_TRUE(b && Peer<QCheckBox>(largo));
    QStyleOptionButton o;
    o.initFrom(b);
    o.text = b->text();
    const int borda = b->width() - b->style()->subElementRect(QStyle::SE_CheckBoxContents, &o, b).width();
    // Room for the caption as it shows, with less to spare than the '&' is wide.
    const QFontMetrics fm(Peer<QCheckBox>(largo)->font());
    const int folga = fm.horizontalAdvance(QChar('&')) / 2;
    ASSERT_GT(folga, 1);
    comE->Width = borda + fm.horizontalAdvance(QStringLiteral("Calcula ICMS ST")) + folga;
    Pump();
    EXPECT_EQ(b->font(), Peer<QCheckBox>(largo)->font()) << "not condensed";
    EXPECT_TRUE(b->toolTip().isEmpty()) << "not elided";
    f->Free();
}

// A name with accented capitals keeps its characters and its accents
// whether it fits, is condensed or elided: the accents, which rise above the
// font's ascent, are drawn inside the caption, not cut by its top edge.
TEST_F(FormsTest, ACaptionKeepsItsAccentsAtEveryWidth) {
    auto* f = CreateForm<TForm>(Application);
    f->ClientWidth = 700;
    f->ClientHeight = 40;
    const std::string nome = "AGROSEMENTES D'ÁVILA & CIA <FILIAL> 10%_ SÃO JOÃO";
    auto* razao = Make<TLabel>(f, f, "DBText1").Caption(nome).Set(&TLabel::ShowAccelChar, false)
                      .Set(&TLabel::AutoSize, false).Bounds(10, 4, 600, 17).Get();
    f->Show();
    Pump();
    auto* l = Peer<QLabel>(razao);
    ASSERT_TRUE(l);
    const QFont natural = l->font();
    const int need = QFontMetrics(natural).horizontalAdvance(l->text());
    const struct {
        const char* caso;
        int share;  // of the room the text needs
        bool condensed, elided;
    } casos[] = {{"fits", 110, false, false}, {"condensed", 85, true, false}, {"elided", 50, false, true}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        razao->SetBounds(10, 4, need * c.share / 100, 17);
        ui->Sync();
        Pump();
        EXPECT_EQ(l->text().toStdString(), nome);
        EXPECT_EQ(!l->toolTip().isEmpty(), c.elided);
        EXPECT_EQ(l->font().stretch() < natural.stretch(), c.condensed);
        const QFontMetrics fm(l->font());
        const int accentTop = fm.tightBoundingRect(QString::fromUtf8("ÁÃ")).top();
        ASSERT_LT(accentTop, -fm.ascent()) << "the accents rise above the ascent";
        // Drawn from the top of the caption's contents: the accents' top
        // row inside the widget.
        const int baseline = l->contentsRect().top() + fm.ascent();
        EXPECT_GE(baseline + fm.tightBoundingRect(l->text()).top(), 0);
        EXPECT_LE(baseline + fm.descent(), l->height());
    }
    f->Free();
}

// Auto-sized check boxes in a row (the situations a list filters on), each
// text wider in this system's fonts than designed: each text ends further
// from the next box than it stands from its own, whole.
TEST_F(FormsTest, ACheckBoxTextKeepsClearOfTheNextBox) {
    auto* f = CreateForm<TForm>(Application);
    f->ClientWidth = 400;
    f->ClientHeight = 40;
    std::vector<TcxCheckBox*> caixas;
    int x = 10;
    for (const char* t : {"Denegados", "Encerrados", "Sem MDFe"}) {
        auto* cb = Make<TcxCheckBox>(f, f, std::string("cb") + t).Caption(t).Bounds(x, 4, 130, 21).FontStyle({fsBold}).Get();
        cb->Properties.Caption = t;
        caixas.push_back(cb);
        x += 90;
    }
    f->Show();
    Pump();
    for (size_t i = 0; i + 1 < caixas.size(); ++i) {
        auto* b = Peer<QCheckBox>(caixas[i]);
        auto* next = Peer<QCheckBox>(caixas[i + 1]);
        ASSERT_TRUE(b && next);
        QStyleOptionButton o;
        o.initFrom(b);
        o.text = b->text();
        const QRect box = b->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &o, b);
        const QRect text = b->style()->subElementRect(QStyle::SE_CheckBoxContents, &o, b);
        const int drawn = QFontMetrics(b->font()).horizontalAdvance(b->text());
        EXPECT_LE(drawn, text.width()) << b->text().toStdString() << ": whole";
        const int own = text.x() - box.right();
        const int toNext = next->x() - (b->x() + text.x() + drawn);
        EXPECT_GT(toNext, own) << b->text().toStdString() << " reads as the next box's";
    }
    f->Free();
}

// A form that sets its height in code before it opens again (a screen
// taller for the tabs of its record) opens at that height each time.
TEST_F(FormsTest, AFormOpensAtTheHeightSetInCodeSinceItLastOpened) {
    auto* f = CreateForm<TForm>(Application);
    f->Width = 800;
    f->Height = 515;
    auto* baixo = Make<TPanel>(f, f, "Baixo").Align(alClient).Get();
    std::vector<int> alturas;
    for (int altura : {515, 742, 515}) {
        f->Height = altura;
        f->Show();
        Pump();
        alturas.push_back(ui->Window(*f)->height());
        EXPECT_EQ(f->Height, altura);
        EXPECT_EQ(Peer(baixo)->height(), f->ClientHeight);
        f->Hide();
        Pump();
    }
    EXPECT_EQ(alturas[1] - alturas[0], 742 - 515);
    EXPECT_EQ(alturas[2], alturas[0]);
    f->Free();
}

// Width and Height take in the window's frame; a borderless window has
// none, so its controls have the whole of them.
TEST_F(FormsTest, ABorderlessFormOpensAtItsWholeSize) {
    const struct {
        TBorderStyle borda;
        int largura, altura;  // of the client area
    } casos[] = {{bsNone, 560, 120}, {bsSizeable, 544, 81}};
    for (const auto& c : casos) {
        SCOPED_TRACE(int(c.borda));
        auto* f = CreateForm<TForm>(Application);
        f->BorderStyle = c.borda;
        f->Width = 560;
        f->Height = 120;
        auto* b = Make<TButton>(f, f, "Botao").Caption("&Sim").Bounds(320, 72, 90, 28).Get();
        EXPECT_EQ(f->ClientArea().Width(), c.largura);
        EXPECT_EQ(f->ClientArea().Height(), c.altura);
        f->Show();
        Pump();
        QWidget* w = ui->Window(*f);
        EXPECT_EQ(w->width(), c.largura);
        EXPECT_EQ(w->height(), c.altura);
        EXPECT_EQ(f->Width, 560);
        EXPECT_EQ(f->Height, 120);
        EXPECT_EQ(bool(w->windowFlags() & Qt::FramelessWindowHint), c.borda == bsNone);
        if (c.borda == bsNone) {
            EXPECT_TRUE(w->rect().contains(QRect(Peer(b)->mapTo(w, QPoint(0, 0)), Peer(b)->size())));
        }
        f->Free();
    }
}

TEST_F(FormsTest, TimersCursorAndClipboard) {
    auto* f = CreateForm<TForm>(Application);
    auto* t = Make<TTimer>(f, "Timer1").Get();
    t->SetInterval(40);
    int fired = 0;
    t->OnTimer = [&](TObject*) { ++fired; };
    ui->SetRealTimeTimers(true);
    Pump(300);
    ui->SetRealTimeTimers(false);
    EXPECT_GE(fired, 3);

    Screen->SetCursor(crHourGlass);
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    Screen->SetCursor(crDefault);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    Clipboard()->SetAsText("NF-e 35240112345678000199550010000012341000012345");
    EXPECT_EQ(Clipboard()->AsText(), "NF-e 35240112345678000199550010000012341000012345");
}

TEST_F(FormsTest, AnIdleScreenIsReadAgainOnlyAfterSomethingRan) {
    // Reading every control again on each idle tick kept the event loop of a
    // large form too busy to take clicks on a slow build.
    auto* f = Open();
    auto* t = Make<TTimer>(f, "Timer1").Get();
    t->SetInterval(120);
    t->SetEnabled(false);
    int fired = 0;
    t->OnTimer = [&](TObject*) { f->L_Obs->SetCaption("Disparos: " + std::to_string(++fired)); };
    ui->SetRealTimeTimers(true);
    Pump(60);
    const uint64_t idle = ui->SyncCount();
    Pump(300);
    EXPECT_EQ(ui->SyncCount(), idle);
    // A due timer still runs, and what its handler changed shows.
    t->SetEnabled(true);
    Pump(400);
    ui->SetRealTimeTimers(false);
    ASSERT_GE(fired, 1);
    EXPECT_GT(ui->SyncCount(), idle);
    auto* label = Peer<QLabel>(f->L_Obs);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text().toStdString(), "Disparos: " + std::to_string(fired));
}

// A port that is open (a bar-code reader) is polled on every tick; a poll
// that read nothing leaves the screens as they stand, and what a reading
// changed shows.
TEST_F(FormsTest, AQuietInputSourceLeavesAnIdleScreenAsItStands) {
    auto* f = Open();
    std::string leitura;
    int polls = 0;
    Application->AddInputSource(this, [&] {
        ++polls;
        if (leitura.empty()) return false;
        f->L_Obs->SetCaption(leitura);
        leitura.clear();
        return true;
    });
    struct Remove {
        const void* dono;
        ~Remove() { Application->RemoveInputSource(dono); }
    } remove{this};
    ui->SetRealTimeTimers(true);
    Pump(60);
    const uint64_t idle = ui->SyncCount();
    const int before = polls;
    Pump(300);
    EXPECT_GT(polls, before) << "the source is still polled";
    EXPECT_EQ(ui->SyncCount(), idle);
    leitura = "23791234546789012345767890123457898760000100000";
    Pump(200);
    ui->SetRealTimeTimers(false);
    EXPECT_GT(ui->SyncCount(), idle);
    auto* label = Peer<QLabel>(f->L_Obs);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text().toStdString(), "23791234546789012345767890123457898760000100000");
}

TEST_F(FormsTest, InputBoxIsAnswered) {
    qtfix::WhenModal([](QWidget* w) {
        auto* edit = w->findChild<QLineEdit*>();
        ASSERT_NE(edit, nullptr);
        edit->selectAll();
        QTest::keyClicks(edit, "4405");
        QTest::keyClick(edit, Qt::Key_Return);
    });
    EXPECT_EQ(InputBox("Nota fiscal", "Número da nota:", "1"), "4405");
    qtfix::WhenModal([](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); });
    EXPECT_EQ(InputBox("Nota fiscal", "Número da nota:", "1"), "1");
}

TEST_F(FormsTest, ComboPicksOnScreenRunTheModelsEventsInOrder) {
    TForm* f = CreateForm<TForm>(nullptr);
    f->ClientWidth = 400;
    f->ClientHeight = 200;
    auto* c = Make<TComboBox>(f, f, "ComboPeriodo").Bounds(8, 8, 160, 23).TabStop(true).Get();
    for (const char* s : {"Hoje", "Ontem", "Periodo Personalizado"}) c->Items.Add(s);
    c->Style = csDropDownList;
    c->SetItemIndex(0);
    auto* hint = Make<TLabel>(f, f, "Dica").Caption("Faturadas").Pos(8, 60).Hint("Clique aqui|longo").ShowHint(true).Get();
    c->OnDropDown = [&](TObject*) { trace.push_back("dropdown"); };
    c->OnCloseUp = [&](TObject*) { trace.push_back("closeup " + c->Text()); };
    c->OnChange = [&](TObject*) { trace.push_back("change " + c->Text()); };
    f->Show();
    Pump();
    auto* b = Peer<QComboBox>(c);
    ASSERT_TRUE(b);
    ui->Window(*f)->activateWindow();
    Pump();
    b->showPopup();  // the arrow's click
    Pump();
    ASSERT_TRUE(c->DroppedDown());
    QAbstractItemView* list = b->view();
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Return);
    Pump();
    EXPECT_EQ(trace, (std::vector<std::string>{"dropdown", "closeup Ontem", "change Ontem"}));
    EXPECT_EQ(b->currentText(), "Ontem");

    // Opened and left with Escape: the list closes, the form stays.
    trace.clear();
    b->showPopup();
    Pump();
    QTest::keyClick(list, Qt::Key_Escape);
    Pump(50);
    EXPECT_EQ(trace, (std::vector<std::string>{"dropdown", "closeup Ontem"}));
    EXPECT_FALSE(c->DroppedDown());
    EXPECT_TRUE(f->Visible());

    // The keyboard on the closed box chooses without the list.
    trace.clear();
    b->setFocus();
    QTest::keyClick(b, Qt::Key_Down);
    Pump();
    EXPECT_EQ(trace, (std::vector<std::string>{"change Periodo Personalizado"}));
    EXPECT_EQ(b->currentText(), "Periodo Personalizado");
    // The whole caption fits the box it was designed in.
    EXPECT_GE(b->width(), b->fontMetrics().horizontalAdvance("Periodo Personalizado") + 20);

    // Hints are tooltips, the short part of the text.
    EXPECT_EQ(ui->Widget(hint)->toolTip(), "Clique aqui");
    EXPECT_GE(ui->Widget(hint)->width(), ui->Widget(hint)->fontMetrics().horizontalAdvance("Faturadas"));
    f->Free();
}

TEST_F(FormsTest, AMaximisedFormTakesTheScreenWithoutAWindowManager) {
    TForm* f = CreateForm<TForm>(nullptr);
    f->ClientWidth = 600;
    f->ClientHeight = 400;
    f->SetWindowState(wsMaximized);
    auto* left = Make<TPanel>(f, f, "Esquerda").Align(alLeft).Width(200).Get();
    int resized = 0;
    f->OnResize = [&](TObject*) {
        ++resized;
        left->Width = f->ClientWidth / 2;
    };
    f->Show();
    Pump();
    QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget* w = ui->Window(*f);
    EXPECT_EQ(w->width(), screen.width());
    EXPECT_GE(w->height(), screen.height() - 40);
    EXPECT_GE(resized, 1);
    EXPECT_EQ(ui->Widget(left)->width(), screen.width() / 2) << "the handler saw the maximised size";
    EXPECT_GT(w->minimumWidth(), 0) << "a sane minimum";
    f->Free();
}

// A maximised screen that sets its height in code (to fit its panels) keeps
// the screen, through the message that follows and the syncs after it; a
// normal window still takes the height it is given.
TEST_F(FormsTest, AMaximisedFormKeepsTheScreenWhenItsCodeSetsItsHeight) {
    QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    for (const bool maximizado : {true, false}) {
        SCOPED_TRACE(maximizado);
        TForm* f = CreateForm<TForm>(nullptr);
        f->ClientWidth = 600;
        f->ClientHeight = 400;
        if (maximizado) f->SetWindowState(wsMaximized);
        f->Show();
        Pump();
        QWidget* w = ui->Window(*f);
        const QSize antes = w->size();
        const int alturaAntes = f->Height;
        f->Height = 500;
        qtfix::WhenModal([](QWidget* m) { QTest::keyClick(m, Qt::Key_Return); });
        ShowMessage("Atenção! Informe a quantidade de pallets por pedido em Controle de Pallets!");
        Pump();
        if (maximizado) {
            EXPECT_EQ(w->size(), antes);
            EXPECT_EQ(w->width(), screen.width());
            EXPECT_EQ(f->Height, alturaAntes) << "the form reads the size its window has";
        } else {
            EXPECT_EQ(w->height(), 500 - 39);
            EXPECT_EQ(f->Height, 500);
        }
        f->Free();
    }
}

namespace {

// A screen opened and closed over and over keeps nothing drawn for it: what
// the style cached while painting its coloured widgets (each with a palette
// of its own, so never reused) goes with the form.
TEST_F(QtUiTest, AClosedScreenLeavesNothingInThePixmapCache) {
    for (int vez = 0; vez < 3; ++vez) {
        auto* f = CreateForm<TForm>(nullptr);
        f->SetCaption("Detalhe");
        f->ClientWidth = 300;
        f->ClientHeight = 120;
        auto* e = Make<TEdit>(f, f, "edtTravado").Bounds(8, 8, 120, 21).Get();
        e->Color = clBtnFace;
        Make<TButton>(f, f, "btnOk").Caption("Ok").Bounds(8, 40, 75, 25);
        f->Show();
        ui->Sync();
        Pump();
        ASSERT_NE(Peer(e), nullptr);
        Peer(e)->window()->grab();
        QPixmap marca(4, 4);
        ASSERT_TRUE(QPixmapCache::insert(QStringLiteral("detalhe-aberto"), marca));
        f->Free();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QPixmap achado;
        EXPECT_FALSE(QPixmapCache::find(QStringLiteral("detalhe-aberto"), &achado)) << vez;
    }
    // A form never shown has drawn nothing: the open windows keep theirs.
    QPixmap marca(4, 4);
    ASSERT_TRUE(QPixmapCache::insert(QStringLiteral("aberto"), marca));
    CreateForm<TForm>(nullptr)->Free();
    QPixmap achado;
    EXPECT_TRUE(QPixmapCache::find(QStringLiteral("aberto"), &achado));
}

// A result table as the registry checks write it: each line in its colour.
TEST_F(QtUiTest, RichEditLinesKeepTheirColours) {
    auto* f = CreateForm<TForm>(nullptr);
    f->SetCaption("Consulta Cliente Sefaz");
    f->ClientWidth = 640;
    f->ClientHeight = 160;
    auto* r = Make<TRichEdit>(f, f, "redtResultado").Align(alClient).FontName("Lucida Console").Get();
    r->WordWrap = false;
    const std::pair<const char*, TColor> linhas[] = {
        {"| PEDIDO | CLIENTE                       | SITUAÇÃO SEFAZ  |  BLOQUEADO |", clBlack},
        {"|     101|       1-BOI GORDO             | HABILITADO      |     NÃO    |", clGreen},
        {"|     102|       2-ACOUGUE               | BLOQUEADO       |     SIM    |", clRed}};
    for (auto [texto, cor] : linhas) {
        r->SelAttributes.Color = cor;
        r->AppendLine(texto);
    }
    f->Show();
    ui->Sync();
    Pump();
    auto* e = Peer<QPlainTextEdit>(r);
    ASSERT_NE(e, nullptr);
    QTextBlock b = e->document()->begin();
    for (auto [texto, cor] : linhas) {
        ASSERT_TRUE(b.isValid());
        EXPECT_EQ(b.text().toStdString(), texto);
        EXPECT_EQ(b.begin().fragment().charFormat().foreground().color(), QColor(cor & 0xFF, (cor >> 8) & 0xFF, (cor >> 16) & 0xFF));
        b = b.next();
    }
    EXPECT_TRUE(ui->SaveScreenshot(ui->Window(*f), qtfix::OutputPath("richedit.png")));
    f->Free();
}

// A log entry whose text breaks over screen lines (a socket error's two
// lines) is all in its colour, and the entries logged after it, before and
// after the log was shown, keep theirs: in a screen's progress log and in
// the point-of-sale strip, a data-aware rich edit, alike.
TEST_F(QtUiTest, RichEditEntryOverSeveralLinesKeepsTheNextEntriesColours) {
    struct Entrada {
        const char* texto;
        TColor cor;
        bool negrito;
    };
    const Entrada antes[] = {{"Enviando NF-e 9301", clBlack, false},
                             {"Erro Geração de Boleto: Socket Error # 10061\r\nConnection refused.", clRed, true},
                             {"Lote 1\nLote 2", clNavy, false}};
    const Entrada depois[] = {{"Integração PlugBoleto. Incluindo boletos, Aguarde...", clGreen, true},
                              {"Boleto com título nosso número 52005 foi incluído.", clGreen, false},
                              {"Boleto com título nosso número 52006 foi incluído.", clGreen, false}};
    // What the screen shows: one block per screen line, in its entry's look.
    const Entrada blocos[] = {{"Enviando NF-e 9301", clBlack, false},
                              {"Erro Geração de Boleto: Socket Error # 10061", clRed, true},
                              {"Connection refused.", clRed, true},
                              {"Lote 1", clNavy, false},
                              {"Lote 2", clNavy, false},
                              {"Integração PlugBoleto. Incluindo boletos, Aguarde...", clGreen, true},
                              {"Boleto com título nosso número 52005 foi incluído.", clGreen, false},
                              {"Boleto com título nosso número 52006 foi incluído.", clGreen, false}};
    auto caso = [&]<class Edit>(std::type_identity<Edit>, const char* nome) {
        SCOPED_TRACE(nome);
        auto* f = CreateForm<TForm>(nullptr);
        f->SetCaption("Progresso");
        f->ClientWidth = 640;
        f->ClientHeight = 200;
        // The box above takes the focus at show: the strip, entered, would
        // reload itself from the field it has none of.
        Make<TEdit>(f, f, "edtCupom").Align(alTop);
        auto* r = Make<Edit>(f, f, nome).Align(alClient).Get();
        auto registra = [r](const Entrada& e) {
            r->SelAttributes.Color = e.cor;
            r->SelAttributes.Style = e.negrito ? TFontStyles{fsBold} : TFontStyles{};
            r->AppendLine(e.texto);
        };
        for (const auto& e : antes) registra(e);
        f->Show();
        ui->Sync();
        Pump();
        for (const auto& e : depois) registra(e);
        ui->Sync();
        Pump();
        auto* e = Peer<QPlainTextEdit>(r);
        ASSERT_NE(e, nullptr);
        QTextBlock b = e->document()->begin();
        for (const auto& x : blocos) {
            ASSERT_TRUE(b.isValid()) << x.texto;
            EXPECT_EQ(b.text().toStdString(), x.texto);
            const QTextCharFormat cf = b.begin().fragment().charFormat();
            EXPECT_EQ(cf.foreground().color(), QColor(x.cor & 0xFF, (x.cor >> 8) & 0xFF, (x.cor >> 16) & 0xFF))
                << x.texto;
            EXPECT_EQ(cf.fontWeight() == QFont::Bold, x.negrito) << x.texto;
            b = b.next();
        }
        EXPECT_FALSE(b.isValid()) << "no block beyond the entries";
        f->Free();
    };
    caso(std::type_identity<TRichEdit>{}, "RichProgresso");
    caso(std::type_identity<TRxDBRichEdit>{}, "mmFita");
}

// The report designer as a person sees it: the bands and elements listed,
// the chosen element's properties, the template's text and the preview.
TEST_F(FormsTest, TheReportDesignerListsTheReportAndPreviewsIt) {
    rpt::TppReport report(nullptr);
    auto* topo = new rpt::TppHeaderBand(&report, &report);
    topo->Height = 40;
    rpt::NovoRotulo(&report, topo, 10, 10, 200, "NOTA FISCAL", 12);
    auto* linha = new rpt::TppDetailBand(&report, &report);
    rpt::NovoRotulo(&report, linha, 10, 0, 300, "CONTRAFILE BOVINO RESFRIADO");
    auto* d = new rpt::TDesigner(nullptr);
    d->SetCaption("Gerador de Relatórios");
    d->SetReport(&report);
    EXPECT_EQ(d->lstElementos->Items.Count(), 4);
    d->Show();
    Pump();
    d->lstElementos->SetItemIndex(1);
    d->lstElementos->OnClick(d->lstElementos);
    EXPECT_EQ(d->edtTexto->Text(), "NOTA FISCAL");
    d->Visualizar();
    Pump(100);
    const std::string shot = qtfix::OutputPath("report_designer.png");
    ASSERT_TRUE(ui->SaveScreenshot(ui->Window(*d), shot));
    EXPECT_GT(QFileInfo(QString::fromStdString(shot)).size(), 5000);
    d->Free();
}

}  // namespace

// The field a screen focuses while it shows is where the user's first key
// lands, whatever Qt would pick when the window comes up: a modal screen
// opened by a click on another, or a window shown.
TEST_F(FormsTest, TheFieldFocusedWhileShowingTakesTheFirstKey) {
    // As in the host: timers run by the clock, so an idle tick syncs nothing.
    ui->SetRealTimeTimers(true);
    TF_Cliente* lista = Open();
    for (bool modal : {true, false}) {
        SCOPED_TRACE(modal ? "modal" : "shown");
        auto* f = CreateForm<TF_Cliente>(Application);
        f->OnShow = [f](TObject*) { f->E_Nome->SetFocus(); };
        std::string typed;
        auto check = [&] {
            Pump(100);
            EXPECT_EQ(f->ActiveControl(), f->E_Nome);
            EXPECT_EQ(QApplication::focusWidget(), Peer(f->E_Nome));
            if (QWidget* w = QApplication::focusWidget()) QTest::keyClicks(w, "9980");
            typed = f->E_Nome->Text();
        };
        if (modal) {
            lista->B_Novo->OnClick = [f](TObject*) { f->ShowModal(); };
            qtfix::WhenModal([&](QWidget*) {
                check();
                QTest::mouseClick(Peer(f->B_OK), Qt::LeftButton);
            });
            QTest::mouseClick(Peer(lista->B_Novo), Qt::LeftButton);
        } else {
            f->Show();
            check();
        }
        EXPECT_EQ(typed, "9980");
        f->Free();
        Pump();
    }
    lista->Free();
}

// A dialog opened by a click: the window behind it shows what the click
// did before the dialog came up (a log cleared, a caption changed), not
// what it showed before the click, while the dialog waits for the user.
TEST_F(FormsTest, TheWindowBehindAModalShowsWhatTheClickDidBeforeIt) {
    ui->SetRealTimeTimers(true);
    TF_Cliente* lista = Open();
    lista->M_Obs->Lines.Add("linha anterior");
    ui->Sync();
    auto* f = CreateForm<TF_Cliente>(Application);
    lista->B_Novo->OnClick = [&](TObject*) {
        lista->M_Obs->Lines.Clear();
        lista->L_Obs->SetCaption("Aguardando");
        f->ShowModal();
    };
    QString memo = "?", rotulo;
    qtfix::WhenModal([&](QWidget*) {
        Pump(100);
        memo = Peer<QPlainTextEdit>(lista->M_Obs)->toPlainText();
        rotulo = Peer<QLabel>(lista->L_Obs)->text();
        QTest::mouseClick(Peer(f->B_Cancelar), Qt::LeftButton);
    });
    QTest::mouseClick(Peer(lista->B_Novo), Qt::LeftButton);
    ui->SetRealTimeTimers(false);
    EXPECT_EQ(memo, QString());
    EXPECT_EQ(rotulo, "Aguardando");
    f->Free();
    lista->Free();
    Pump();
}

// So does a message the click raises: the log the handler cleared first is
// empty behind it.
TEST_F(FormsTest, TheWindowBehindAMessageShowsWhatTheClickDidBeforeIt) {
    TF_Cliente* f = Open();
    f->M_Obs->Lines.Add("linha do envio anterior");
    ui->Sync();
    f->B_Novo->OnClick = [f](TObject*) {
        f->M_Obs->Lines.Clear();
        ShowMessage("Somente no modo Normal!");
    };
    QString memo = "?";
    qtfix::WhenModal([&](QWidget* w) {
        Pump(100);
        memo = Peer<QPlainTextEdit>(f->M_Obs)->toPlainText();
        QTest::keyClick(w, Qt::Key_Return);
    });
    QTest::mouseClick(Peer(f->B_Novo), Qt::LeftButton);
    EXPECT_EQ(memo, QString());
}

// A disabled button or field is drawn greyed whatever colour its font has
// (the screens' navy tool buttons), and in that colour again once enabled.
TEST_F(FormsTest, ADisabledControlIsGreyedWhateverItsFontColour) {
    TForm* f = CreateForm<TForm>(nullptr);
    f->ClientWidth = 300;
    f->ClientHeight = 120;
    auto* grava = Make<TSpeedButton>(f, f, "B_Grava").Caption("&Grava").Bounds(8, 8, 76, 26).Get();
    auto* valor = Make<TEdit>(f, f, "E_Valor").Bounds(8, 48, 120, 21).Get();
    valor->SetText("250,00");
    for (TControl* c : {static_cast<TControl*>(grava), static_cast<TControl*>(valor)}) {
        c->Font.Color = clNavy;
        c->ParentFont = false;
    }
    f->Show();
    Pump();
    const QColor navy(0, 0, 128);
    struct Caso {
        TControl* c;
        QPalette::ColorRole texto;
    };
    for (const Caso& k : {Caso{grava, QPalette::ButtonText}, Caso{valor, QPalette::Text}}) {
        SCOPED_TRACE(k.c->Name());
        QWidget* w = Peer(k.c);
        ASSERT_TRUE(w);
        EXPECT_EQ(w->palette().color(QPalette::Active, k.texto), navy);
        k.c->SetEnabled(false);
        ui->Sync();
        EXPECT_FALSE(w->isEnabled());
        EXPECT_EQ(w->palette().color(QPalette::Disabled, k.texto),
                  QApplication::palette(w).color(QPalette::Disabled, k.texto));
        // No navy pixel left on screen.
        QImage img = w->grab().toImage();
        int navyPixels = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if (QColor(img.pixel(x, y)) == navy) ++navyPixels;
        EXPECT_EQ(navyPixels, 0);
        k.c->SetEnabled(true);
        ui->Sync();
        EXPECT_EQ(w->palette().color(w->isActiveWindow() ? QPalette::Active : QPalette::Inactive, k.texto), navy);
    }
    f->Free();
}

// A group box's frame runs through the middle of its caption, as the
// screens were designed against: a row of captions placed just under it
// (Top 15, counted from the box's top) stands inside the frame, at its
// designed place.
TEST_F(FormsTest, AGroupBoxFrameStaysAboveTheCaptionsDesignedUnderItsTitle) {
    TForm* f = CreateForm<TForm>(nullptr);
    f->ClientWidth = 400;
    f->ClientHeight = 120;
    auto* g = Make<TGroupBox>(f, f, "gbCartaFrete").Caption("Carta Frete").Bounds(8, 8, 330, 82).Get();
    auto* l = Make<TLabel>(f, g, "lbl_Chave").Caption("Chave CTe").Pos(4, 15).Get();
    f->Show();
    Pump();
    QWidget* box = Peer(g);
    QWidget* label = Peer(l);
    ASSERT_TRUE(box && label);
    EXPECT_EQ(label->geometry().topLeft(), QPoint(4, 15));
    // Down the box's right side, clear of caption and label: the last row
    // in the upper half that is not the box's inside is its top line.
    const QImage img = box->grab().toImage();
    const int x = img.width() - 20;
    const QRgb inside = img.pixel(x, img.height() / 2);
    int frameTop = -1;
    for (int y = 0; y < img.height() / 2; ++y)
        if (img.pixel(x, y) != inside) frameTop = y;
    EXPECT_GE(frameTop, 0) << "a frame is drawn";
    EXPECT_LT(frameTop, label->y());
    f->Free();
}

// A box placed over the bevelled rows of a header beside it: the rows'
// lines stop at the box, whose figures and button show whole on its face.
TEST_F(FormsTest, AGroupBoxOverBevelledPanelsShowsItsOwnFace) {
    TForm* f = CreateForm<TForm>(nullptr);
    f->ClientWidth = 500;
    f->ClientHeight = 220;
    for (const char* nome : {"Panel_Agente", "Panel_Secao", "Panel_Categoria"})
        Make<TPanel>(f, f, nome).Align(alTop).Height(46);
    auto* g = Make<TGroupBox>(f, f, "gbSituacao").Caption("Situação").Bounds(260, 10, 230, 200).Get();
    f->Show();
    Pump();
    QWidget* box = Peer(g);
    ASSERT_TRUE(box);
    // What the window shows, siblings and all, where the box stands.
    QWidget* w = box->window();
    const QImage img = w->grab().toImage();
    const QPoint at = box->mapTo(w, QPoint(box->width() / 2, 0));
    const QRgb face = img.pixel(at.x(), at.y() + 30);
    // The panels' edges lie at 46, 92 and 138 in the form: 36, 82, 128 in the box.
    for (int y : {35, 36, 37, 45, 46, 47, 81, 82, 83, 91, 92, 93, 127, 128, 129})
        EXPECT_EQ(img.pixel(at.x(), at.y() + y), face) << "row " << y << " of the box";
    f->Free();
}

// A side panel widened in code (half its form, when a tab is entered): the
// containers inside it and what they hold take the new width in the same
// pass, as their own resize comes while the screen is being brought up to
// date.
TEST_F(FormsTest, AWidenedPanelsAlignedChildrenFillItsNewWidth) {
    TForm* f = CreateForm<TForm>(nullptr);
    f->ClientWidth = 800;
    f->ClientHeight = 300;
    auto* lado = Make<TPanel>(f, f, "P_Lado").Align(alLeft).Width(200).Get();
    auto* faixa = Make<TPanel>(f, lado, "P_Faixa").Align(alTop).Height(26).Get();
    auto* meio = Make<TPanel>(f, lado, "P_Meio").Align(alClient).Get();
    auto* dentro = Make<TPanel>(f, meio, "P_Dentro").Align(alClient).Get();
    f->Show();
    Pump();
    // Inside its parent's bevel.
    const auto cabe = [&] { return Peer(meio)->contentsRect().width(); };
    ASSERT_EQ(Geometry(Peer(dentro)).width(), cabe());
    lado->Width = 500;
    ui->Sync();
    EXPECT_EQ(Geometry(Peer(lado)).width(), 500);
    EXPECT_EQ(Geometry(Peer(faixa)).width(), Geometry(Peer(meio)).width());
    EXPECT_GT(Geometry(Peer(meio)).width(), 450);
    EXPECT_EQ(Geometry(Peer(dentro)).width(), cabe());
    f->Free();
}
// A status of two lines in a label laid out for them at the classic font's
// 13-pixel lines: both show whole, the second's descenders (ç, p) inside
// the label rather than cut at its bottom edge.
TEST_F(FormsTest, AWrappedCaptionAFewPixelsTallerThanItsLabelShowsWhole) {
    TForm* f = CreateForm<TForm>(nullptr);
    f->ClientWidth = 400;
    f->ClientHeight = 120;
    auto* l = Make<TLabel>(f, f, "lblScan").Caption("Status do serviço não consultado - SEFAZ em Operação").Get();
    l->AutoSize = false;
    l->WordWrap = true;
    l->SetBounds(10, 47, 230, 26);
    f->Show();
    Pump();
    QLabel* w = Peer<QLabel>(l);
    ASSERT_TRUE(w);
    const QFontMetrics fm = w->fontMetrics();
    const int need = fm.boundingRect(QRect(0, 0, w->width(), 1000), Qt::TextWordWrap, w->text()).height();
    ASSERT_GT(need, w->height()) << "the screen's font needs more than the label's height for two lines";
    const QImage img = w->grab().toImage();
    const QRgb paper = img.pixel(img.width() - 1, 0);
    std::vector<bool> ink(img.height(), false);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (img.pixel(x, y) != paper) ink[y] = true;
    EXPECT_FALSE(ink.back()) << "the second line is cut at the label's bottom edge";
    const int half = img.height() / 2;
    EXPECT_TRUE(std::count(ink.begin(), ink.begin() + half, true) > 4 &&
                std::count(ink.begin() + half, ink.end(), true) > 4)
        << "both lines show";
    f->Free();
}
