// Accelerator letters and the focus through Qt, as a person at the keyboard
// meets them: the letters two controls share, a label's letter taking the
// focus to its box, and the focus leaving a page's field for its tabs.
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
