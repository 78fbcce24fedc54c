// Accelerator letters and the focus through Qt, as a person at the keyboard
// meets them: the letters two controls share, a label's letter taking the
// focus to its box, a group box's to its first control, and the focus
// leaving a page's field for its tabs.
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>

#include "QtFixture.h"

using namespace vcl;

namespace {

class KeyboardQtTest : public QtUiTest {
protected:
    TForm* f = nullptr;
    void TearDown() override {
        if (f) f->Free();
        QtUiTest::TearDown();
    }
    // Shown and given the keyboard (no window manager activates it here).
    void Show() {
        f->Show();
        Pump();
        QWidget* janela = ui->Window(*f);
        janela->activateWindow();
        Pump(50);
        ASSERT_TRUE(QTest::qWaitFor([&] { return janela->isActiveWindow(); }, 3000));
    }
    // The control focused once the window's own activation has settled (it
    // may hand the focus to its first field a moment after being shown).
    void Foca(TWinControl* c) {
        ASSERT_TRUE(QTest::qWaitFor([&] {
            c->SetFocus();
            Pump();
            return QApplication::focusWidget() == Peer(c) || Peer(c)->isAncestorOf(QApplication::focusWidget());
        }, 3000));
    }
    // The focus moves of the key before settle before the next one is sent
    // (no window manager hurries them here).
    static void Key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
        Pump();
        QWidget* w = QApplication::focusWidget();
        ASSERT_NE(w, nullptr);
        QTest::keyClick(w, k, m);
        Pump(80);
    }
};

TEST_F(KeyboardQtTest, ALetterTwoButtonsShareClicksTheFirstAndALabelsLetterFocusesItsBox) {
    f = CreateForm<TForm>(Application);
    f->SetCaption("Letras");
    f->ClientWidth = 500;
    f->ClientHeight = 200;
    auto* barra = Make<TToolBar>(f, f, "ToolBar1").Get();
    auto* novo = Make<TSpeedButton>(f, barra, "B_Novo").Caption("&Novo").Size(70, 26).Get();
    auto* nota = Make<TSpeedButton>(f, barra, "B_Nota").Caption("Imprime &Nota").Size(90, 26).Get();
    auto* dados = Make<TSpeedButton>(f, barra, "B_Dados").Caption("&Dados").Size(70, 26).Get();
    auto* painel = Make<TPanel>(f, f, "Panel1").Align(alClient).Get();
    auto* lCampo = Make<TLabel>(f, painel, "lbCampo").Caption("&Campo").Pos(8, 4).Get();
    auto* campo = Make<TComboBox>(f, painel, "ComboCampo").Bounds(8, 20, 120, 21).Get();
    campo->Style = csDropDownList;
    auto* lTexto = Make<TLabel>(f, painel, "lbTexto").Caption("Con&teúdo").Pos(140, 4).Get();
    auto* texto = Make<TEdit>(f, painel, "Edit1").Bounds(140, 20, 120, 21).Get();
    auto* lFechado = Make<TLabel>(f, painel, "lbFechado").Caption("&Desativado").Pos(280, 4).Get();
    auto* fechado = Make<TEdit>(f, painel, "Edit2").Bounds(280, 20, 120, 21).Get();
    fechado->SetEnabled(false);
    lCampo->FocusControl = campo;
    lTexto->FocusControl = texto;
    lFechado->FocusControl = fechado;
    std::vector<std::string> cliques;
    for (TSpeedButton* b : {novo, nota, dados})
        b->OnClick = [&cliques, b](TObject*) { cliques.push_back(b->Name()); };
    Show();
    texto->SetFocus();
    Pump();

    // The label shows its letter underlined: its "&" is kept for its box.
    auto* qCampo = Peer<QLabel>(lCampo);
    ASSERT_NE(qCampo, nullptr);
    EXPECT_EQ(qCampo->text(), "&Campo");
    EXPECT_EQ(qCampo->buddy(), Peer(campo));

    struct Caso {
        Qt::Key letra;
        TWinControl* foco;          // where the focus goes
        std::vector<std::string> clicados;
    } casos[] = {
        {Qt::Key_C, campo, {}},
        {Qt::Key_T, texto, {}},
        {Qt::Key_N, texto, {"B_Novo"}},   // shared: the first of the two
        {Qt::Key_D, texto, {"B_Dados"}},  // the label's box is disabled: the button's
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(QKeySequence(c.letra).toString().toStdString());
        cliques.clear();
        texto->SetFocus();
        Pump();
        Key(c.letra, Qt::AltModifier);
        EXPECT_EQ(f->ActiveControl(), c.foco);
        EXPECT_EQ(QApplication::focusWidget(), Peer(c.foco));
        EXPECT_EQ(cliques, c.clicados);
    }
}

// A caption's "&" underlines its letter on a label with or without a box and
// on a group box; "&&" shows one '&', and a label not showing its letter
// shows its text as it stands. Each label is drawn as Qt draws a label with
// a buddy and the caption that shows the same.
TEST_F(KeyboardQtTest, ACaptionsAmpersandIsDrawnAsItsUnderlinedLetterOnLabelsAndGroupBoxes) {
    f = CreateForm<TForm>(Application);
    f->ClientWidth = 640;
    f->ClientHeight = 200;
    auto* caixa = Make<TEdit>(f, f, "Edit1").Bounds(8, 170, 100, 21).Get();
    const struct {
        const char* caption;
        bool showAccel;
        QString qtText;       // the widget's text
        QKeySequence letra;   // its underlined letter (empty: none)
        const char* modelo;   // Qt's own caption drawn the same with a buddy
    } casos[] = {
        {"&Obs", true, "&Obs", QKeySequence(Qt::ALT | Qt::Key_O), "&Obs"},
        {"&Características dos Volumes", true, "&Características dos Volumes", QKeySequence(Qt::ALT | Qt::Key_C),
         "&Características dos Volumes"},
        {"A&&B", true, "A&&B", QKeySequence(), "A&&B"},
        {"&Obs", false, "&Obs", QKeySequence(), "&&Obs"},
    };
    struct Linha {
        TLabel* semCaixa;
        TLabel* comCaixa;
        TLabel* modelo;  // drawn by Qt: a buddy and the caption in Qt's form
        TGroupBox* grupo;
    };
    std::vector<Linha> linhas;
    int y = 8;
    for (const auto& c : casos) {
        auto rotulo = [&](const std::string& nome, int x, const std::string& caption, bool accel) {
            auto* l = Make<TLabel>(f, f, nome).Get();
            l->AutoSize = false;
            l->ShowAccelChar = accel;
            l->SetBounds(x, y, 190, 16);
            l->SetCaption(caption);
            return l;
        };
        const std::string n = std::to_string(linhas.size());
        Linha l{rotulo("lbSem" + n, 8, c.caption, c.showAccel), rotulo("lbCom" + n, 200, c.caption, c.showAccel),
                rotulo("lbModelo" + n, 400, c.modelo, true), nullptr};
        l.comCaixa->FocusControl = caixa;
        l.modelo->FocusControl = caixa;
        if (c.showAccel)
            l.grupo = Make<TGroupBox>(f, f, "gb" + n).Caption(c.caption)
                          .Bounds(8 + 150 * int(linhas.size()), 110, 140, 50).Get();
        linhas.push_back(l);
        y += 24;
    }
    Show();
    for (size_t i = 0; i < linhas.size(); ++i) {
        const auto& c = casos[i];
        SCOPED_TRACE(std::string(c.caption) + (c.showAccel ? "" : " (ShowAccelChar false)"));
        auto* sem = Peer<QLabel>(linhas[i].semCaixa);
        auto* com = Peer<QLabel>(linhas[i].comCaixa);
        auto* modelo = Peer<QLabel>(linhas[i].modelo);
        ASSERT_TRUE(sem && com && modelo);
        EXPECT_EQ(sem->text(), c.qtText);
        EXPECT_EQ(com->text(), c.qtText);
        if (c.showAccel) {
            EXPECT_EQ(QKeySequence::mnemonic(sem->text()), c.letra);
        }
        EXPECT_EQ(sem->buddy(), nullptr);  // no box: the letter does nothing
        EXPECT_EQ(com->buddy(), c.showAccel ? Peer(caixa) : nullptr);
        ASSERT_NE(modelo->buddy(), nullptr);
        const QImage desenho = modelo->grab().toImage();
        EXPECT_EQ(sem->grab().toImage(), desenho);
        EXPECT_EQ(com->grab().toImage(), desenho);
        if (auto* g = linhas[i].grupo) {
            auto* qg = Peer<QGroupBox>(g);
            ASSERT_NE(qg, nullptr);
            EXPECT_EQ(qg->title(), c.qtText);
            EXPECT_EQ(QKeySequence::mnemonic(qg->title()), c.letra);
        }
    }
}

// A group box's letter focuses its first control in tab order. A letter a
// button shares goes to the first of the two in the form's order; a group
// with nothing to focus passes it on; a radio group takes the focus itself.
TEST_F(KeyboardQtTest, AGroupBoxsLetterFocusesItsFirstControlInTabOrder) {
    f = CreateForm<TForm>(Application);
    f->SetCaption("Volumes");
    f->ClientWidth = 600;
    f->ClientHeight = 260;
    auto* fora = Make<TEdit>(f, f, "Edit0").Bounds(8, 8, 100, 21).Get();
    auto* volumes = Make<TGroupBox>(f, f, "GroupBox1").Caption("&Características dos Volumes")
                        .Bounds(8, 40, 280, 60).Get();
    Make<TEdit>(f, volumes, "EdQuantidade").Bounds(8, 24, 100, 21).Get();
    auto* especie = Make<TEdit>(f, volumes, "EdEspecie").Bounds(120, 24, 100, 21).TabOrder(0).Get();
    auto* obs = Make<TButton>(f, f, "B_Obs").Caption("&Obs").Bounds(300, 8, 75, 25).Get();
    auto* corpo = Make<TGroupBox>(f, f, "GroupBox2").Caption("&Observação Corpo").Bounds(300, 40, 280, 60).Get();
    Make<TEdit>(f, corpo, "EdCorpo").Bounds(8, 24, 100, 21);
    auto* transporte = Make<TGroupBox>(f, f, "GroupBox3").Caption("&Transporte").Bounds(8, 110, 280, 60).Get();
    auto* placa = Make<TEdit>(f, transporte, "EdPlaca").Bounds(8, 24, 100, 21).Get();
    auto* tabela = Make<TButton>(f, f, "B_Tabela").Caption("&Tabela").Bounds(300, 110, 75, 25).Get();
    auto* vazio = Make<TGroupBox>(f, f, "GroupBox4").Caption("&Vazio").Bounds(8, 180, 140, 60).Get();
    Make<TEdit>(f, vazio, "EdFechado").Bounds(8, 24, 100, 21).Get()->SetEnabled(false);
    auto* tipo = Make<TRadioGroup>(f, f, "RGPTIPO").Caption("Tipo &Documento").Bounds(160, 180, 240, 50).Get();
    for (const char* t : {"NF-e", "CTe"}) tipo->Items.Add(t);
    tipo->SetItemIndex(0);
    std::vector<std::string> cliques;
    for (TButton* b : {obs, tabela}) b->OnClick = [&cliques, b](TObject*) { cliques.push_back(b->Name()); };
    Show();

    struct Caso {
        Qt::Key letra;
        TWinControl* foco;
        std::vector<std::string> clicados;
    } casos[] = {
        {Qt::Key_C, especie, {}},
        {Qt::Key_O, obs, {"B_Obs"}},     // the button comes first: clicked
        {Qt::Key_T, placa, {}},          // the group comes first
        {Qt::Key_V, fora, {}},           // nothing in it can take the focus
        {Qt::Key_D, tipo, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(QKeySequence(c.letra).toString().toStdString());
        cliques.clear();
        Foca(fora);
        Key(c.letra, Qt::AltModifier);
        EXPECT_EQ(f->ActiveControl(), c.foco);
        EXPECT_TRUE(QApplication::focusWidget() == Peer(c.foco) ||
                    Peer(c.foco)->isAncestorOf(QApplication::focusWidget()));
        EXPECT_EQ(cliques, c.clicados);
    }
}

TEST_F(KeyboardQtTest, ShiftTabFromAPagesFirstFieldTakesTheQtFocusToTheTabs) {
    f = CreateForm<TForm>(Application);
    f->ClientWidth = 400;
    f->ClientHeight = 200;
    Make<TEdit>(f, f, "Edit0").Bounds(8, 8, 100, 21);
    auto* paginas = Make<TPageControl>(f, f, "PageControl1").Bounds(8, 40, 380, 150).Get();
    auto* pagina = Make<TTabSheet>(f, paginas, "TabSheet1").Caption("Um").Get();
    auto* campo = Make<TEdit>(f, pagina, "Edit1").Bounds(8, 8, 100, 21).Get();
    Show();
    Foca(campo);
    ASSERT_EQ(QApplication::focusWidget(), Peer(campo));
    Key(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(f->ActiveControl(), paginas);
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    EXPECT_NE(QApplication::focusWidget(), Peer(campo));
    EXPECT_TRUE(Peer(paginas)->isAncestorOf(QApplication::focusWidget()) ||
                QApplication::focusWidget() == Peer(paginas));
    Key(Qt::Key_Tab);
    EXPECT_EQ(f->ActiveControl(), campo);
    EXPECT_EQ(QApplication::focusWidget(), Peer(campo));
}

// Tab enters a radio group on its checked button and the arrow keys move the
// choice there, the focus with it, each move clicking the group.
TEST_F(KeyboardQtTest, TabEntersARadioGroupOnItsCheckedButtonAndTheArrowsMoveTheChoice) {
    f = CreateForm<TForm>(Application);
    f->ClientWidth = 400;
    f->ClientHeight = 200;
    auto* campo = Make<TEdit>(f, f, "Edit0").Bounds(8, 8, 100, 21).Get();
    auto* tipo = Make<TRadioGroup>(f, f, "RGPTIPO").Caption("Tipo Documento").Bounds(8, 40, 240, 40).Get();
    for (const char* t : {"NF-e", "CTe", "Pasta"}) tipo->Items.Add(t);
    tipo->Columns = 3;
    tipo->SetItemIndex(1);
    int cliques = 0;
    tipo->OnClick = [&](TObject*) { ++cliques; };
    Show();
    campo->SetFocus();
    Pump();
    auto botao = [&](int i) {
        auto radios = Peer(tipo)->findChildren<QRadioButton*>();
        return i < radios.size() ? radios[i] : nullptr;
    };
    Key(Qt::Key_Tab);
    ASSERT_EQ(f->ActiveControl(), tipo);
    EXPECT_EQ(QApplication::focusWidget(), botao(1));
    const struct {
        Qt::Key tecla;
        int indice;
    } casos[] = {{Qt::Key_Right, 2}, {Qt::Key_Down, 0}, {Qt::Key_Left, 2}, {Qt::Key_Up, 1}, {Qt::Key_Space, 1}};
    for (const auto& c : casos) {
        SCOPED_TRACE(QKeySequence(c.tecla).toString().toStdString());
        Key(c.tecla);
        EXPECT_EQ(tipo->ItemIndex(), c.indice);
        ASSERT_NE(botao(c.indice), nullptr);
        EXPECT_TRUE(botao(c.indice)->isChecked());
        EXPECT_EQ(QApplication::focusWidget(), botao(c.indice));
    }
    EXPECT_EQ(cliques, 4);
}

// The tabs' keys through Qt: the arrows with the tabs focused, Ctrl+Tab and
// Ctrl+Shift+Tab from a page's field, the tab widget showing the page.
TEST_F(KeyboardQtTest, TheArrowsOnTheTabsAndCtrlTabFromAFieldChangeThePage) {
    f = CreateForm<TForm>(Application);
    f->ClientWidth = 400;
    f->ClientHeight = 200;
    auto* paginas = Make<TPageControl>(f, f, "PageControl1").Bounds(8, 40, 380, 150).Get();
    std::vector<TEdit*> campos;
    for (const char* nome : {"Um", "Dois"}) {
        auto* p = Make<TTabSheet>(f, paginas, std::string("ts") + nome).Caption(nome).Get();
        campos.push_back(Make<TEdit>(f, p, std::string("E_") + nome).Bounds(8, 8, 100, 21).Get());
    }
    int trocas = 0;
    paginas->OnChange = [&](TObject*) { ++trocas; };
    Show();
    auto* abas = Peer(paginas)->findChild<QTabWidget*>();
    if (!abas) abas = qobject_cast<QTabWidget*>(Peer(paginas));
    ASSERT_NE(abas, nullptr);
    Foca(paginas);
    ASSERT_TRUE(QApplication::focusWidget() == abas || abas->isAncestorOf(QApplication::focusWidget()));
    Key(Qt::Key_Right);
    EXPECT_EQ(paginas->ActivePageIndex(), 1);
    EXPECT_EQ(abas->currentIndex(), 1);
    Key(Qt::Key_Left);
    EXPECT_EQ(paginas->ActivePageIndex(), 0);
    EXPECT_EQ(abas->currentIndex(), 0);
    Foca(campos[0]);
    Key(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(paginas->ActivePageIndex(), 1);
    EXPECT_EQ(abas->currentIndex(), 1);
    EXPECT_EQ(f->ActiveControl(), campos[1]);
    EXPECT_EQ(QApplication::focusWidget(), Peer(campos[1]));
    Key(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(paginas->ActivePageIndex(), 0);
    EXPECT_EQ(abas->currentIndex(), 0);
    EXPECT_EQ(trocas, 4);
}

}  // namespace
