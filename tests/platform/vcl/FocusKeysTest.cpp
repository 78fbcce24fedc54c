#include "VclFixture.h"

#include <functional>

#include "rtl/DateTime.h"
#include "vcl/cxControls.h"

using namespace vcl;

namespace {
// A small data-entry screen: two edits in a group box, a memo, a button,
// the exit button on a tool strip and an Escape menu item clicking it.
class TF_Entry : public TForm {
    VCL_CLASS(TF_Entry, TForm)
public:
    explicit TF_Entry(TComponent* owner) : TForm(owner) {
        SetName("F_Entry");
        KeyPreview = true;
        ToolBar1 = Make<TToolBar>(this, this, "ToolBar1");
        B_Sair = Make<TSpeedButton>(this, ToolBar1, "B_Sair").Caption("&Sair");
        Group = Make<TGroupBox>(this, this, "Group").Caption("Dados");
        E_Codigo = Make<TEdit>(this, Group, "E_Codigo");
        E_Nome = Make<TEdit>(this, Group, "E_Nome");
        M_Obs = Make<TMemo>(this, this, "M_Obs");
        B_Ok = Make<TButton>(this, this, "B_Ok").Caption("OK");
        PopupMenu3 = Make<TPopupMenu>(this, "PopupMenu3");
        Sair1 = Make<TMenuItem>(this, PopupMenu3, "Sair1").Caption("&Sair").ShortCut("Esc");
        PopupMenu = PopupMenu3;

        OnKeyPress = Bind(this, &TF_Entry::FormKeyPress);
        B_Sair->OnClick = Bind(this, &TF_Entry::B_SairClick);
        Sair1->OnClick = Bind(this, &TF_Entry::Sair1Click);
    }
    TToolBar* ToolBar1;
    TSpeedButton* B_Sair;
    TGroupBox* Group;
    TEdit* E_Codigo;
    TEdit* E_Nome;
    TMemo* M_Obs;
    TButton* B_Ok;
    TPopupMenu* PopupMenu3;
    TMenuItem* Sair1;
    bool enterInMemo = false;  // the newer bases let a memo take Enter

    void FormKeyPress(TObject*, char32_t& Key) {
        if (Key != 13) return;
        if (enterInMemo && ActiveControl() && ActiveControl()->InheritsFrom("TCustomMemo")) return;
        Key = 0;
        SelectNext(ActiveControl(), true, true);
    }
    void B_SairClick(TObject*) { Close(); }
    void Sair1Click(TObject*) { B_Sair->Click(); }
};
}  // namespace

class FocusTest : public VclTest {
protected:
    void SetUp() override {
        f = CreateForm<TF_Entry>(nullptr);
        for (TWinControl* c : {static_cast<TWinControl*>(f->Group), static_cast<TWinControl*>(f->E_Codigo),
                               static_cast<TWinControl*>(f->E_Nome), static_cast<TWinControl*>(f->M_Obs),
                               static_cast<TWinControl*>(f->B_Ok)}) {
            c->OnEnter = Tracer("enter " + c->Name());
            c->OnExit = Tracer("exit " + c->Name());
        }
    }
    void TearDown() override {
        if (f) f->Free();
        VclTest::TearDown();
    }
    TF_Entry* f = nullptr;
};

TEST_F(FocusTest, ShowEntersTheFirstControlAndMovesRunExitThenEnterAcrossContainers) {
    f->Show();
    EXPECT_EQ(f->ActiveControl(), f->E_Codigo);
    EXPECT_TRUE(f->E_Codigo->Focused());
    EXPECT_EQ(trace, (std::vector<std::string>{"enter Group", "enter E_Codigo"}));
    trace.clear();
    ASSERT_TRUE(ui.Focus(f->E_Nome));
    EXPECT_EQ(trace, (std::vector<std::string>{"exit E_Codigo", "enter E_Nome"}));
    trace.clear();
    ASSERT_TRUE(ui.Focus(f->M_Obs));
    EXPECT_EQ(trace, (std::vector<std::string>{"exit E_Nome", "exit Group", "enter M_Obs"}));
    trace.clear();
    f->SetActiveControl(nullptr);  // as a search button does, to post the editor
    EXPECT_EQ(trace, (std::vector<std::string>{"exit M_Obs"}));
    EXPECT_EQ(f->ActiveControl(), nullptr);
}

TEST_F(FocusTest, ExitHandlersSeeTheControlReceivingTheFocus) {
    // A "unless the focus goes to ..." rule asks the screen who comes next.
    std::vector<TWinControl*> vistos;
    for (TWinControl* c : {static_cast<TWinControl*>(f->E_Nome), static_cast<TWinControl*>(f->Group)})
        c->OnExit = [&](TObject*) {
            vistos.push_back(f->ActiveControl());
            vistos.push_back(Screen->ActiveControl());
        };
    f->Show();
    ASSERT_TRUE(ui.Focus(f->E_Nome));
    ASSERT_TRUE(ui.Focus(f->M_Obs));
    EXPECT_EQ(vistos, (std::vector<TWinControl*>{f->M_Obs, f->M_Obs, f->M_Obs, f->M_Obs}));
    EXPECT_EQ(f->ActiveControl(), f->M_Obs);
    // A refused exit keeps the focus, and the form reports it again.
    f->M_Obs->OnExit = [&](TObject*) { throw rtl::Exception("Informe a observação"); };
    EXPECT_TRUE(ui.Click(f->B_Ok));
    EXPECT_EQ(f->ActiveControl(), f->M_Obs);
}

TEST_F(FocusTest, AFailingExitKeepsTheFocusAndTheClick) {
    bool clicked = false;
    f->B_Ok->OnClick = [&](TObject*) { clicked = true; };
    f->E_Codigo->OnExit = [&](TObject*) {
        if (f->E_Codigo->Text().empty()) throw rtl::Exception("Informe o código");
    };
    f->Show();
    EXPECT_TRUE(ui.Click(f->B_Ok));  // a button takes the focus before its click
    EXPECT_FALSE(clicked);
    EXPECT_EQ(f->ActiveControl(), f->E_Codigo);
    ASSERT_NE(ui.Last(), nullptr);
    EXPECT_EQ(ui.Last()->text, "Informe o código.");
    ui.Type(f->E_Codigo, "12");
    EXPECT_TRUE(ui.Click(f->B_Ok));
    EXPECT_TRUE(clicked);
    EXPECT_EQ(f->ActiveControl(), f->B_Ok);
}

TEST_F(FocusTest, SpeedButtonsLeaveTheFocusWhereItIs) {
    f->Show();
    ui.Type(f->E_Nome, "x");
    trace.clear();
    f->B_Sair->OnClick = Tracer("click");
    ui.Click(f->B_Sair);
    EXPECT_EQ(trace, (std::vector<std::string>{"click"}));
    EXPECT_EQ(f->ActiveControl(), f->E_Nome);
}

namespace {
// The hook a data-aware editor uses: post the edited text before leaving.
class TPostingEdit : public TEdit {
    VCL_CLASS(TPostingEdit, TEdit)
public:
    using TEdit::TEdit;
    std::vector<std::string>* log = nullptr;
    std::string posted;
    void UpdateRecord() override {
        if (Text() == "bad") throw rtl::Exception("Valor inválido");
        posted = Text();
        log->push_back("post " + posted);
    }
};
}  // namespace

TEST_F(FocusTest, TheFocusedEditorPostsItsTextBeforeItsExitAndAFailureKeepsTheFocus) {
    auto* ed = Make<TPostingEdit>(f, f, "E_Posting").TabOrder(0).Get();
    ed->log = &trace;
    ed->OnExit = Tracer("exit E_Posting");
    f->Show();
    ASSERT_EQ(f->ActiveControl(), ed);
    ui.Type(ed, "bad");
    ui.Focus(f->E_Nome);
    EXPECT_EQ(f->ActiveControl(), ed);
    EXPECT_TRUE(ui.Shown("Valor inválido"));
    trace.clear();
    ed->SelectAll();
    ui.Type(ed, "ok");
    ui.Focus(f->E_Nome);
    EXPECT_EQ(trace, (std::vector<std::string>{"post ok", "exit E_Posting", "enter Group", "enter E_Nome"}));
    EXPECT_EQ(ed->posted, "ok");
}

// Buttons that take no focus post the focused box's text before their click,
// which reads what the box shows; a refused text shows its message and stops
// the click (a check button stays as it was), the box back to its value.
TEST_F(FocusTest, ButtonsThatTakeNoFocusPostTheFocusedTextBeforeTheirClick) {
    auto* data = Make<TcxDateEdit>(f, f, "cxData").TabOrder(0).Get();
    auto* ed = Make<TPostingEdit>(f, f, "E_Posting").Get();
    ed->log = &trace;
    auto* filtro = Make<TToolButton>(f, f->ToolBar1, "B_Filtro").Get();
    filtro->Style = tbsCheck;
    std::vector<std::string> lidos;
    auto le = [&](TObject*) { lidos.push_back(data->Text() + " " + rtl::DateToStr(data->Date()) + " " + ed->posted); };
    f->B_Sair->OnClick = le;
    filtro->OnClick = le;
    f->Show();
    for (TControl* botao : {static_cast<TControl*>(f->B_Sair), static_cast<TControl*>(filtro)}) {
        SCOPED_TRACE(botao->Name());
        data->SetDate(rtl::EncodeDate(2026, 12, 18));
        ed->SetText("");
        lidos.clear();
        ui.ClearLog();
        ui.Type(data, "02112026");
        ui.Click(botao);
        EXPECT_EQ(lidos, std::vector<std::string>{"02/11/2026 02/11/2026 "});
        EXPECT_EQ(f->ActiveControl(), data);
        const bool down = filtro->Down;

        ui.Type(data, "x");
        ui.Click(botao);
        EXPECT_EQ(ui.Texts(), std::vector<std::string>{"'02/11/2026x' não é uma data válida."});
        EXPECT_EQ(lidos.size(), 1u);
        EXPECT_EQ(filtro->Down, down);
        EXPECT_EQ(data->Text(), "02/11/2026");
        EXPECT_EQ(f->ActiveControl(), data);
        ui.Type(data, "01122026");  // over the whole date
        ui.Click(botao);
        ASSERT_EQ(lidos.size(), 2u);
        EXPECT_EQ(lidos[1], "01/12/2026 01/12/2026 ");

        // A data-aware edit's text goes to its field the same way.
        ui.ClearLog();
        ui.Type(ed, "bad");
        ui.Click(botao);
        EXPECT_TRUE(ui.Shown("Valor inválido"));
        EXPECT_EQ(lidos.size(), 2u);
        ed->SelectAll();
        ui.Type(ed, "ok");
        ui.Click(botao);
        ASSERT_EQ(lidos.size(), 3u);
        EXPECT_EQ(lidos[2], "01/12/2026 01/12/2026 ok");
    }
}

// A menu item, clicked or reached by its shortcut, and a function key that
// the form (previewing keys) or the box itself handles, read the date typed
// in the focused box the same way; a refused date shows its message and the
// item or key handler does not run.
TEST_F(FocusTest, MenuItemsShortcutsAndHandledFunctionKeysPostTheFocusedTextFirst) {
    auto* data = Make<TcxDateEdit>(f, f, "cxData").TabOrder(0).Get();
    auto* localiza = Make<TMenuItem>(f, f->PopupMenu3, "Localiza1").Caption("&Localiza").ShortCut("Ctrl+L").Get();
    std::vector<std::string> lidos;
    auto le = [&] { lidos.push_back(rtl::DateToStr(data->Date())); };
    localiza->OnClick = [&](TObject*) { le(); };
    f->OnKeyDown = [&](TObject*, Word& key, TShiftState) {
        if (key == VK_F3) le();
    };
    data->OnKeyDown = [&](TObject*, Word& key, TShiftState) {
        if (key == VK_F6) le();
    };
    f->Show();
    const std::vector<std::pair<const char*, std::function<void()>>> modos = {
        {"click", [&] { ui.ClickMenu(localiza); }},
        {"shortcut", [&] { ui.Press(f, "Ctrl+L"); }},
        {"form's F3", [&] { ui.Press(f, VK_F3); }},
        {"box's F6", [&] { ui.Press(f, VK_F6); }},
    };
    for (const auto& [modo, aciona] : modos) {
        SCOPED_TRACE(modo);
        data->SetDate(rtl::EncodeDate(2026, 12, 18));
        lidos.clear();
        ui.ClearLog();
        ui.Type(data, "02112026");
        aciona();
        EXPECT_EQ(lidos, std::vector<std::string>{"02/11/2026"});
        EXPECT_EQ(f->ActiveControl(), data);

        ui.Type(data, "x");
        aciona();
        EXPECT_EQ(ui.Texts(), std::vector<std::string>{"'02/11/2026x' não é uma data válida."});
        EXPECT_EQ(lidos.size(), 1u);
        EXPECT_EQ(data->Text(), "02/11/2026");
        EXPECT_EQ(f->ActiveControl(), data);
    }
}

TEST_F(FocusTest, EnterMovesToTheNextControlThroughKeyPreview) {
    f->Show();
    ui.Type(f->E_Codigo, "1");
    ui.Press(f, VK_RETURN);
    EXPECT_EQ(f->ActiveControl(), f->E_Nome);
    ui.Press(f, VK_RETURN);
    EXPECT_EQ(f->ActiveControl(), f->M_Obs);
    ui.Press(f, VK_RETURN);  // the memo gets no line break: the form took Enter
    EXPECT_EQ(f->ActiveControl(), f->B_Ok);
    EXPECT_EQ(f->M_Obs->Text(), "");
    f->B_Ok->OnClick = Tracer("click B_Ok");
    trace.clear();
    ui.Press(f, VK_RETURN);  // a focused button takes Enter as a click
    EXPECT_EQ(trace, (std::vector<std::string>{"click B_Ok"}));
    ui.Press(f, VK_TAB);  // wraps to the first control
    EXPECT_EQ(f->ActiveControl(), f->E_Codigo);
    EXPECT_EQ(f->E_Codigo->Text(), "1");

    f->enterInMemo = true;
    ui.Type(f->M_Obs, "a");
    ui.Press(f, VK_RETURN);
    EXPECT_EQ(f->ActiveControl(), f->M_Obs);
    EXPECT_EQ(f->M_Obs->Text(), "a\r\n");
    EXPECT_EQ(f->M_Obs->Lines.Count(), 1);
}

TEST_F(FocusTest, TabSkipsWhatCannotTakeTheFocus) {
    f->E_Nome->SetEnabled(false);
    f->M_Obs->TabStop = false;
    f->Show();
    ui.Press(f, VK_TAB);
    EXPECT_EQ(f->ActiveControl(), f->B_Ok);
    ui.Press(f, VK_TAB, {ssShift});
    EXPECT_EQ(f->ActiveControl(), f->E_Codigo);
    f->Group->SetVisible(false);
    EXPECT_FALSE(f->E_Codigo->CanFocus());
    EXPECT_THROW(f->E_Codigo->SetFocus(), EInvalidOperation);
    EXPECT_FALSE(ui.Type(f->E_Codigo, "x"));
}

TEST_F(FocusTest, EscapeClicksTheExitButtonThroughTheMenuShortCut) {
    bool rebound = false;
    // A descendant rebinds the exit button and calls the inherited handler.
    f->B_Sair->OnClick = [&](TObject* s) {
        rebound = true;
        f->B_SairClick(s);
    };
    f->Show();
    ui.Type(f->E_Codigo, "x");
    ui.Press(f, "Esc");
    EXPECT_TRUE(rebound);
    EXPECT_FALSE(f->Visible());
}

TEST_F(FocusTest, DisabledMenuItemsAndKeysSwallowedByThePreview) {
    int clicks = 0;
    f->B_Sair->OnClick = [&](TObject*) { ++clicks; };
    f->Show();
    f->Sair1->SetEnabled(false);
    ui.Press(f, VK_ESCAPE);
    EXPECT_EQ(clicks, 0);
    f->Sair1->SetEnabled(true);
    f->Sair1->SetVisible(false);  // a hidden item's shortcut still works
    ui.Press(f, VK_ESCAPE);
    EXPECT_EQ(clicks, 1);

    std::vector<std::string> keys;
    f->OnKeyDown = [&](TObject*, Word& k, TShiftState) {
        keys.push_back("form " + std::to_string(k));
        if (k == VK_F3) k = 0;
    };
    f->E_Codigo->OnKeyDown = [&](TObject*, Word& k, TShiftState) { keys.push_back("edit " + std::to_string(k)); };
    ui.Focus(f->E_Codigo);
    ui.Press(f, VK_F3);
    ui.Press(f, VK_F4);
    EXPECT_EQ(keys, (std::vector<std::string>{"form 114", "form 115", "edit 115"}));
}

TEST_F(FocusTest, TypingHonoursCharCaseMaxLengthAndSelection) {
    f->E_Codigo->CharCase = ecUpperCase;
    f->E_Codigo->MaxLength = 4;
    int changes = 0;
    f->E_Codigo->OnChange = [&](TObject*) { ++changes; };
    f->Show();
    ui.Type(f->E_Codigo, "ação!x");
    EXPECT_EQ(f->E_Codigo->Text(), "AÇÃO");
    EXPECT_EQ(f->E_Codigo->SelStart(), 4);  // the caret after the last typed character
    EXPECT_EQ(changes, 4);
    ui.Press(f, VK_BACK);
    EXPECT_EQ(f->E_Codigo->Text(), "AÇÃ");
    ui.Focus(f->E_Nome);
    ui.Type(f->E_Codigo, "z");  // entering selects all: typing replaces
    EXPECT_EQ(f->E_Codigo->Text(), "Z");
    // Text set in code puts the caret at the start; a caret set past the end stops there.
    f->M_Obs->SetText("ab\r\ncd");
    EXPECT_EQ(f->M_Obs->SelStart(), 0);
    f->M_Obs->SetSelStart(99);
    EXPECT_EQ(f->M_Obs->SelStart(), 6);
    // A memo's line break is CR LF, two characters of its limit.
    f->enterInMemo = true;
    f->M_Obs->MaxLength = 5;
    f->M_Obs->SetText("");
    ui.Type(f->M_Obs, "abcdef");
    ui.Press(f, VK_RETURN);
    EXPECT_EQ(f->M_Obs->Text(), "abcde");
    ui.Press(f, VK_BACK);
    ui.Press(f, VK_BACK);
    ui.Press(f, VK_RETURN);
    EXPECT_EQ(f->M_Obs->Text(), "abc\r\n");
}

TEST_F(FocusTest, DefaultAndCancelButtons) {
    auto* dlg = CreateForm<TForm>(nullptr);
    auto* ed = Make<TEdit>(dlg, dlg, "Edit1").Get();
    auto* ok = Make<TButton>(dlg, dlg, "B_Ok").Set(&TButton::Default, true).Set(&TButton::ModalResult, mrOk).Get();
    Make<TButton>(dlg, dlg, "B_Cancel").Set(&TButton::Cancel, true).Set(&TButton::ModalResult, mrCancel);
    ui.OnModal("TForm", [&](TCustomForm& d) {
        ui.Type(ed, "abc");
        ui.Press(&d, VK_RETURN);
    });
    EXPECT_EQ(dlg->ShowModal(), mrOk);
    ui.OnModal("TForm", [&](TCustomForm& d) { ui.Press(&d, VK_ESCAPE); });
    EXPECT_EQ(dlg->ShowModal(), mrCancel);  // the latest script of a form wins
    EXPECT_EQ(ed->Text(), "abc");
    (void)ok;
    dlg->Free();
}

// A page control whose tabs are all hidden shows nothing to hold the focus:
// Tab passes it by, as it passes the fields of the pages not shown.
TEST_F(FocusTest, TabPassesAPageControlWithoutTabsAndThePagesNotShown) {
    auto* paginas = Make<TPageControl>(f, f, "PageControl1").Get();
    auto* p1 = Make<TTabSheet>(f, paginas, "TabSheet1").Caption("Um").Get();
    auto* p2 = Make<TTabSheet>(f, paginas, "TabSheet2").Caption("Dois").Get();
    auto* naPrimeira = Make<TEdit>(f, p1, "Edit1").Get();
    Make<TEdit>(f, p2, "Edit2");
    f->Show();
    paginas->SetActivePage(p1);
    ASSERT_TRUE(ui.Focus(f->B_Ok));
    ui.Press(f, VK_TAB);
    EXPECT_EQ(f->ActiveControl(), paginas);
    ui.Press(f, VK_TAB);
    EXPECT_EQ(f->ActiveControl(), naPrimeira);  // not the second page's field
    for (TTabSheet* p : {p1, p2}) p->SetTabVisible(false);
    EXPECT_FALSE(paginas->CanFocus());
    ASSERT_TRUE(ui.Focus(f->B_Ok));
    ui.Press(f, VK_TAB);
    EXPECT_EQ(f->ActiveControl(), f->E_Codigo);
}

// Tab enters a radio group and the arrow keys move its choice round the
// enabled items, each move clicking the group; Space checks the first item
// of a group with none checked.
TEST_F(FocusTest, ArrowKeysMoveARadioGroupsChoice) {
    auto* tipo = Make<TRadioGroup>(f, f, "RGPTIPO").Caption("Tipo Documento").Get();
    for (const char* t : {"NF-e", "CTe", "Pasta"}) tipo->Items.Add(t);
    std::vector<int> cliques;
    tipo->OnClick = [&](TObject*) { cliques.push_back(tipo->ItemIndex()); };
    f->Show();
    ASSERT_TRUE(ui.Focus(f->B_Ok));
    ui.Press(f, VK_TAB);
    ASSERT_EQ(f->ActiveControl(), tipo);
    ui.Press(f, VK_SPACE);
    EXPECT_EQ(tipo->ItemIndex(), 0);
    const struct {
        Word key;
        int index;
    } casos[] = {{VK_RIGHT, 1}, {VK_DOWN, 2}, {VK_DOWN, 0}, {VK_LEFT, 2}, {VK_UP, 1}, {VK_SPACE, 1}};
    for (const auto& c : casos) {
        ui.Press(f, c.key);
        EXPECT_EQ(tipo->ItemIndex(), c.index) << c.key;
    }
    EXPECT_EQ(cliques, (std::vector<int>{0, 1, 2, 0, 2, 1}));
    tipo->SetItemEnabled(2, false);  // a disabled button is passed over
    ui.Press(f, VK_DOWN);
    EXPECT_EQ(tipo->ItemIndex(), 0);
    ui.Press(f, VK_UP);
    EXPECT_EQ(tipo->ItemIndex(), 1);
    EXPECT_EQ(f->ActiveControl(), tipo);
}

// The keyboard reaches every tab: the arrows on the focused tabs (not past
// the last), Ctrl+Tab and Ctrl+Shift+Tab from a field inside (round, the
// field of the page shown taking the focus), each as a click: a refusal
// keeps the page, hidden tabs are passed by.
TEST_F(FocusTest, TheKeyboardChangesThePageAsAClickOnItsTab) {
    auto* paginas = Make<TPageControl>(f, f, "PageControl1").Get();
    std::vector<TTabSheet*> p;
    std::vector<TEdit*> campos;
    for (const char* nome : {"Um", "Dois", "Tres", "Quatro"}) {
        p.push_back(Make<TTabSheet>(f, paginas, std::string("ts") + nome).Caption(nome).Get());
        campos.push_back(Make<TEdit>(f, p.back(), std::string("E_") + nome).Get());
    }
    p[2]->SetTabVisible(false);
    std::vector<std::string> eventos;
    bool recusa = false;
    paginas->OnChanging = [&](TObject*, bool& allow) {
        eventos.push_back("changing " + paginas->ActivePage()->Caption());
        allow = !recusa;
    };
    paginas->OnChange = [&](TObject*) { eventos.push_back("change " + paginas->ActivePage()->Caption()); };
    f->Show();
    paginas->SetActivePage(p[0]);
    ASSERT_TRUE(ui.Focus(paginas));
    struct Passo {
        const char* tecla;
        const char* pagina;
    };
    for (const Passo& passo : {Passo{"Left", "Um"}, Passo{"Right", "Dois"}, Passo{"Right", "Quatro"},
                               Passo{"Right", "Quatro"}, Passo{"Left", "Dois"}}) {
        SCOPED_TRACE(passo.tecla);
        ui.Press(f, passo.tecla);
        EXPECT_EQ(paginas->ActivePage()->Caption(), passo.pagina);
        EXPECT_EQ(f->ActiveControl(), paginas);
    }
    EXPECT_EQ(eventos, (std::vector<std::string>{"changing Um", "change Dois", "changing Dois", "change Quatro",
                                                 "changing Quatro", "change Dois"}));
    ASSERT_TRUE(ui.Focus(campos[1]));
    for (const Passo& passo : {Passo{"Ctrl+Tab", "Quatro"}, Passo{"Ctrl+Tab", "Um"}, Passo{"Ctrl+Shift+Tab", "Quatro"}}) {
        SCOPED_TRACE(passo.tecla);
        ui.Press(f, passo.tecla);
        EXPECT_EQ(paginas->ActivePage()->Caption(), passo.pagina);
        EXPECT_EQ(f->ActiveControl(), campos[paginas->ActivePageIndex()]);
    }
    recusa = true;
    eventos.clear();
    ui.Press(f, "Ctrl+Tab");
    EXPECT_EQ(paginas->ActivePage(), p[3]);
    EXPECT_EQ(eventos, std::vector<std::string>{"changing Quatro"});
}
