/*
 * Exercises form creation and destruction, timers, text translation, tab pages and value editors.
 * Forms are built through CreateForm and Make, and ui plays the user: it clicks, types, moves the
 * focus and advances the clock without real waiting. Handlers are mostly lambdas that capture the
 * test's locals by reference, so counters, flags and form pointers change while a ui call runs.
 * Where the order of events matters, handlers push words into the fixture's trace, which is
 * compared afterwards. Many checks hinge on focus, because leaving an editor is what takes or
 * refuses its text.
 */
#include "VclFixture.h"
#include "rtl/DateTime.h"
#include "rtl/Strings.h"
#include "vcl/SiLang.h"
#include "vcl/cxControls.h"

using namespace vcl;

// ---- two-phase creation ---------------------------------------------------------

namespace {
// The two forms show when OnCreate fires: seen records which components exist at that moment, and
// so whether the derived constructor had already run.
class TF_Base : public TForm {
    VCL_CLASS(TF_Base, TForm)
public:
    explicit TF_Base(TComponent* owner) : TForm(owner) {
        // The arguments are owner, parent and name, here the form in both roles. Components such
        // as the timers below are made with an owner and a name only.
        B_Sair = Make<TSpeedButton>(this, this, "B_Sair");
        OnCreate = Bind(this, &TF_Base::FormCreate);
    }
    TSpeedButton* B_Sair;
    std::vector<std::string> seen;
    void FormCreate(TObject*) {
        for (int i = 0; i < ComponentCount(); ++i) seen.push_back(Components(i)->Name());
    }
};
class TF_Derived : public TF_Base {
    VCL_CLASS(TF_Derived, TF_Base)
public:
    explicit TF_Derived(TComponent* owner) : TF_Base(owner) {
        B_Novo = Make<TSpeedButton>(this, this, "B_Novo");
        // This replaces the binding made in the base constructor, so a single handler is called
        // for the event.
        OnCreate = Bind(this, &TF_Derived::FormCreate);
    }
    TSpeedButton* B_Novo;
    bool own = false;
    void FormCreate(TObject* Sender) {
        // The base handler's binding is gone, so it runs only through this call; without it seen
        // would stay empty.
        Inherited::FormCreate(Sender);
        own = true;
        if (Tag == 99) throw rtl::Exception("falha na criação");
    }
};
}  // namespace

TEST_F(VclTest, CreationHandlersSeeTheDescendantsComponents) {
    TF_Derived* ref = nullptr;
    auto* f = CreateForm<TF_Derived>(Application, ref);
    EXPECT_EQ(ref, f);
    // The base handler collected both names, so the event waited for the whole constructor chain.
    // Fired from within TF_Base's constructor, it would have found B_Sair alone and never reached
    // the derived handler.
    EXPECT_EQ(f->seen, (std::vector<std::string>{"B_Sair", "B_Novo"}));
    EXPECT_TRUE(f->own);
    EXPECT_STREQ(f->ClassName(), "TF_Derived");
    EXPECT_TRUE(f->InheritsFrom("TF_Base"));
    EXPECT_EQ(Screen->FormCount(), 1);
    // Reset frees what the application owns.
}

// ---- release and mutual freeing ---------------------------------------------------

TEST_F(VclTest, ReleaseTakesEffectAfterTheHandlerReturns) {
    TForm* f = CreateForm<TForm>(nullptr);
    // Registers the local itself: when the form is destroyed, f becomes null. The checks below and
    // the lambda, which captures f by reference, rely on that.
    f->ClearOnFree(f);
    // Get() yields the plain pointer that auto* needs; a member of a declared pointer type can
    // take the result of Make directly.
    auto* b = Make<TButton>(f, f, "B_Fechar").Get();
    bool aliveAfterRelease = false;
    b->OnClick = [&](TObject*) {
        f->Release();
        Application->ProcessMessages();  // still inside the handler
        // The flag starts false, so it also proves that the handler ran. Pumping messages inside
        // the click must not carry out the release, or f would be null here and b gone.
        aliveAfterRelease = f != nullptr && b->Caption().empty();
    };
    f->Show();
    ui.Click(b);
    EXPECT_TRUE(aliveAfterRelease);
    EXPECT_EQ(f, nullptr);
    EXPECT_EQ(Screen->FormCount(), 0);
    EXPECT_EQ(Screen->ActiveForm(), nullptr);
}

TEST_F(VclTest, FormsFreeingEachOtherFromTheirHandlers) {
    TForm* a = CreateForm<TForm>(nullptr);
    TForm* b = CreateForm<TForm>(nullptr);
    a->ClearOnFree(a);
    b->ClearOnFree(b);
    auto* ba = Make<TButton>(a, a, "B").Get();
    // The chain starts with this editor losing the focus, so it has to be the focused control when
    // bb is clicked. It is the first control made on b, and b is the form shown last.
    auto* eb = Make<TEdit>(b, b, "E").Get();
    auto* bb = Make<TButton>(b, b, "B").Get();
    // b's exit handler frees a; a's destroy handler releases b; a's button
    // frees b outright, whose focused editor then is gone.
    eb->OnExit = [&](TObject*) { TComponent::FreeAndNil(a); };
    b->OnDestroy = [&](TObject*) { trace.push_back("b destroyed"); };
    a->OnDestroy = [&](TObject*) {
        trace.push_back("a destroyed");
        // The test for null means something only because ClearOnFree resets b; a plain pointer to
        // a destroyed form would still pass it. Release rather than Free is needed, as b is still
        // in the middle of its editor's exit event.
        if (b) b->Release();
    };
    ba->OnClick = [&](TObject*) { TComponent::FreeAndNil(b); };
    a->Show();
    b->Show();
    ui.Click(bb);  // leaving the editor frees a, which releases b
    EXPECT_EQ(a, nullptr);
    EXPECT_EQ(b, nullptr);
    // The order follows from the two ways of freeing: a goes at once inside the exit handler,
    // while b waits until the click has been dealt with.
    EXPECT_EQ(trace, (std::vector<std::string>{"a destroyed", "b destroyed"}));

    a = CreateForm<TForm>(nullptr);
    b = CreateForm<TForm>(a);  // owned: a frees it, its handlers see a alive
    // The earlier registrations belonged to forms that no longer exist, so the new forms need
    // their own.
    a->ClearOnFree(a);
    b->ClearOnFree(b);
    ba = Make<TButton>(a, a, "B").Get();
    // Here the owner is only marked for release when its owned form is freed directly. When a goes
    // later, b must already be off its list, or it would be freed twice.
    ba->OnClick = [&](TObject*) { a->Release(); TComponent::FreeAndNil(b); };
    a->Show();
    ui.Click(ba);
    EXPECT_EQ(a, nullptr);
    EXPECT_EQ(b, nullptr);
    EXPECT_EQ(Screen->FormCount(), 0);
}

// ---- timers -----------------------------------------------------------------

TEST_F(VclTest, TimersRunOnTheClockTheTestAdvances) {
    auto* owner = CreateForm<TForm>(Application);
    auto* t = Make<TTimer>(owner, "Timer1").Get();
    t->SetInterval(60000);
    int ticks = 0;
    t->OnTimer = [&](TObject*) { ++ticks; };
    ui.AdvanceTimers(59999);
    EXPECT_EQ(ticks, 0);
    ui.AdvanceTimers(1);
    EXPECT_EQ(ticks, 1);
    // One long advance delivers every tick that falls due within it: 120000 / 60000 = 2, which
    // takes the count from 1 to 3.
    ui.AdvanceTimers(120000);
    EXPECT_EQ(ticks, 3);
    // A handler that stops the timer while it works and restarts it after.
    t->OnTimer = [&](TObject*) {
        t->SetEnabled(false);
        ++ticks;
        t->SetEnabled(true);
    };
    // Half an interval passes and is then lost: disabling drops it, and the 600000 that follow
    // bring no tick.
    ui.AdvanceTimers(30000);
    t->SetEnabled(false);
    ui.AdvanceTimers(600000);
    EXPECT_EQ(ticks, 3);
    t->SetEnabled(true);
    ui.AdvanceTimers(60000);
    EXPECT_EQ(ticks, 4);
    // The tick came at the very end of the advance, a full interval after enabling. Had the
    // earlier 30000 counted, it would have come halfway, and the next one would be due in 30000.
    EXPECT_EQ(t->DueAt(), Application->TickCount() + 60000);
    // A timer may free itself; an error in it reaches the application.
    auto* once = Make<TTimer>(owner, "Timer2").Get();
    once->SetInterval(10);
    once->OnTimer = [&](TObject*) {
        // After this call the handler uses neither the timer nor a captured variable; it only
        // throws. With an interval of 10, an advance of 100 would reach a surviving timer again.
        once->Free();
        throw rtl::Exception("timer falhou");
    };
    ui.AdvanceTimers(100);
    EXPECT_EQ(owner->FindComponent("Timer2"), nullptr);
    EXPECT_TRUE(ui.Shown("timer falhou"));
}

// ---- translation --------------------------------------------------------------

namespace {
class TF_Lang : public TForm {
    VCL_CLASS(TF_Lang, TForm)
public:
    TF_Lang(TComponent* owner, TsiLangDispatcher* d) : TForm(owner) {
        SetName("F_Lang");
        SetCaption("Exclusão");
        B_Novo = Make<TSpeedButton>(this, this, "B_Novo").Caption("&Novo").Hint("Gravar e inserir");
        Sair1 = Make<TMenuItem>(this, Make<TPopupMenu>(this, "PopupMenu1").Get(), "Sair1").Caption("&Sair");
        siLang = Make<TsiLang>(this, "siLang_F_Lang");
        // The position in the list is the language number, counted from 1: with language 2 active,
        // GetText returns the second entry, "Desea borrar el registro?".
        siLang->AddString("IDS_0", {"Deseja excluir registro?", "Desea borrar el registro?", "Do you delete record?"});
        siLang->AddCaption("B_Novo", {"", "&Nuevo", "&New"});
        siLang->AddHint("B_Novo", {"", "", "Save and insert"});
        siLang->AddCaption("Sair1", {"", "&Salir", "E&xit"});
        siLang->AddCaption("F_Lang", {"", "Borrado", "Deletion"});
        // Linked last, when the components hold their design texts and the translations are
        // registered, so that a language already active finds everything in place.
        siLang->SetLangDispatcher(d);
    }
    TSpeedButton* B_Novo;
    TMenuItem* Sair1;
    TsiLang* siLang;
};
}  // namespace

TEST_F(VclTest, TheDispatcherSwitchesTheTextsOfEveryRegisteredForm) {
    auto* d = Make<TsiLangDispatcher>(Application, "siLangDispatcher1").Get();
    // The second argument goes on to the form's constructor, unlike ref in the creation test,
    // which receives the finished form.
    auto* a = CreateForm<TF_Lang>(Application, d);
    d->SetActiveLanguage(3);
    EXPECT_EQ(a->B_Novo->Caption(), "&New");
    EXPECT_EQ(a->B_Novo->Hint, "Save and insert");
    EXPECT_EQ(a->Sair1->Caption(), "E&xit");
    EXPECT_EQ(a->Caption(), "Deletion");
    EXPECT_EQ(a->siLang->GetTextOrDefault("IDS_0"), "Do you delete record?");
    // A form made while English is active comes up in English.
    auto* b = CreateForm<TF_Lang>(Application, d);
    EXPECT_EQ(b->Name(), "F_Lang_1");  // a second instance of the screen
    EXPECT_EQ(b->B_Novo->Caption(), "&New");
    d->SetActiveLanguage(2);
    EXPECT_EQ(b->B_Novo->Caption(), "&Nuevo");
    EXPECT_EQ(a->B_Novo->Hint, "Gravar e inserir");  // no Spanish hint: the design one
    EXPECT_EQ(a->siLang->GetText("IDS_0"), "Desea borrar el registro?");
    d->SetActiveLanguage(1);
    // The design texts have to survive two switches, through English and Spanish, to come back
    // here.
    EXPECT_EQ(a->B_Novo->Caption(), "&Novo");
    EXPECT_EQ(b->Caption(), "Exclusão");
    EXPECT_EQ(a->siLang->GetText("IDS_0"), "Deseja excluir registro?");
    d->SetActiveLanguage(4);  // not a language: ignored
    EXPECT_EQ(d->ActiveLanguage(), 1);
    b->Free();
    // LangCount counts the linked TsiLang components, not the languages: two forms were linked and
    // b has been freed, which leaves one.
    EXPECT_EQ(d->LangCount(), 1);
    d->Free();
    EXPECT_EQ(a->siLang->LangDispatcher(), nullptr);
}

// ---- pages and DevExpress editors ------------------------------------------------

TEST_F(VclTest, UserTabChangesAskOnChangingAndCodeChangesRunNothing) {
    auto* f = CreateForm<TForm>(Application);
    auto* pc = Make<TPageControl>(f, f, "pgcPrincipal").Get();
    auto* t1 = Make<TTabSheet>(f, pc, "tbsExpedicao").Caption(" Expedição ").Get();
    auto* t2 = Make<TTabSheet>(f, pc, "tbsRomaneio").Caption(" Romaneio ").Get();
    auto* e2 = Make<TEdit>(f, t2, "E_Placa").Get();
    f->Show();
    EXPECT_EQ(pc->ActivePage(), t1);
    EXPECT_FALSE(e2->CanFocus());  // on a page not shown
    // The OnChanging handler reads this by reference at each attempt, so the test can refuse the
    // first change and grant the second.
    bool allow = false;
    pc->OnChanging = [&](TObject*, bool& a) { a = allow; };
    pc->OnChange = Tracer("change");
    EXPECT_FALSE(ui.SelectPage(pc, t2));
    EXPECT_EQ(pc->ActivePage(), t1);
    allow = true;
    EXPECT_TRUE(ui.SelectPage(pc, t2));
    EXPECT_TRUE(e2->CanFocus());
    // A single entry covers both attempts: the refused one must not have run OnChange.
    EXPECT_EQ(trace, (std::vector<std::string>{"change"}));
    pc->SetActivePage(t1);
    EXPECT_EQ(trace.size(), 1u);
    // Hiding the tab of the active page hands the activity to the other page that is still
    // visible.
    t1->SetTabVisible(false);
    EXPECT_EQ(pc->ActivePage(), t2);
}

TEST_F(VclTest, DevExpressEditorsKeepTypedValues) {
    auto* f = CreateForm<TForm>(Application);
    auto* cur = Make<TcxCurrencyEdit>(f, f, "edtValor").Get();
    auto* dt = Make<TcxDateEdit>(f, f, "edtData").Get();
    auto* cb = Make<TcxComboBox>(f, f, "cbTipo").Get();
    auto* chk = Make<TcxCheckBox>(f, f, "chkAtivo").Get();
    cb->Properties.Items.SetText("CIF\nFOB");
    int changes = 0;
    cur->Properties.OnChange = [&](TObject*) { ++changes; };
    f->Show();
    ui.Type(cur, "1234,5");
    // One change for each key: "1234,5" has six characters.
    EXPECT_EQ(changes, 6);
    EXPECT_EQ(cur->Text(), "1234,5");
    EXPECT_TRUE(cur->EditValue().IsNull());  // posted when the editor is left
    ui.Focus(dt);
    EXPECT_DOUBLE_EQ(cur->Value(), 1234.5);
    EXPECT_EQ(cur->Text(), "1.234,50");
    ui.Type(cur, "abc");
    ui.Focus(dt);
    EXPECT_EQ(f->ActiveControl(), cur);  // an invalid number keeps the focus
    EXPECT_TRUE(ui.Shown("não é um valor numérico válido"));
    // Choosing an item needs the focus, which the currency edit still holds because of "abc".
    EXPECT_FALSE(ui.Select(cb, "FOB"));
    // Replacing the bad text frees the focus again; otherwise the second choice of "FOB" below
    // would fail like the first.
    cur->SetText("");
    EXPECT_TRUE(cur->EditValue().IsNull());
    EXPECT_TRUE(dt->EditValue().IsNull());
    EXPECT_EQ(dt->Date().Value, NullDate);
    dt->SetText("15/03/2024");
    EXPECT_EQ(dt->Date(), rtl::EncodeDate(2024, 3, 15));
    ui.Select(cb, "FOB");
    // Items count from 0, so of "CIF" and "FOB" the second has index 1.
    EXPECT_EQ(cb->ItemIndex(), 1);
    ui.Click(chk);
    EXPECT_TRUE(chk->Checked());
    EXPECT_EQ(f->ActiveControl(), chk);
}

// A date edit's text is its value: digits alone fill the short date format,
// a text that is no date is refused on leaving, the box back to the date.
TEST_F(VclTest, DateEditShowsNoDateThatIsNotItsValue) {
    struct Caso {
        const char* texto;
        double data;  // 0: refused
    };
    // The refused entries sit just beside accepted ones: 2027 has no 29 February while 2028 has,
    // seven or nine digits are not the eight of ddmmyyyy, and one letter after a full date spoils
    // it. "3/1/2027" is 3 January, day first.
    const Caso casos[] = {
        {"01012027", rtl::EncodeDate(2027, 1, 1).Value}, {" 29022028 ", rtl::EncodeDate(2028, 2, 29).Value},
        {"3/1/2027", rtl::EncodeDate(2027, 1, 3).Value}, {"29022027", 0}, {"0101202", 0}, {"010120270", 0},
        {"01/01/2027x", 0},
    };
    auto* f = CreateForm<TForm>(Application);
    auto* dt = Make<TcxDateEdit>(f, f, "edtData").Get();
    auto* outro = Make<TcxTextEdit>(f, f, "edtOutro").Get();
    int mudancas = 0;
    dt->Properties.OnChange = [&](TObject*) { ++mudancas; };
    f->Show();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        // Each case starts from the same known date, which a refusal has to restore.
        dt->SetDate(rtl::EncodeDate(2026, 12, 18));
        ui.ClearLog();
        ui.Type(dt, c.texto);
        ui.Focus(outro);
        if (c.data) {
            EXPECT_EQ(dt->Date().Value, c.data);
            EXPECT_EQ(f->ActiveControl(), outro);
            EXPECT_TRUE(ui.Texts().empty());
            continue;
        }
        // The log was cleared for this case, so the comparison also proves that the message
        // appeared once. It quotes the text trimmed.
        EXPECT_EQ(ui.Texts(), std::vector<std::string>{"'" + rtl::Trim(c.texto) + "' não é uma data válida."});
        EXPECT_EQ(dt->Date(), rtl::EncodeDate(2026, 12, 18));
        EXPECT_EQ(dt->Text(), "18/12/2026");
        EXPECT_EQ(f->ActiveControl(), dt);
        // The next keys type anew over the whole text.
        mudancas = 0;
        // Were the keys added to the restored "18/12/2026" instead of replacing it, the result
        // would be no date and the checks below would fail.
        ui.Type(dt, "02012027");
        ui.Focus(outro);
        EXPECT_EQ(dt->Date(), rtl::EncodeDate(2027, 1, 2));
        EXPECT_EQ(mudancas, 9);  // eight keys and the date taken
    }
    // A date and time edit reads no digits alone.
    dt->Properties.Kind = ckDateTime;
    ui.ClearLog();
    ui.Type(dt, "01012027");
    ui.Focus(outro);
    EXPECT_TRUE(ui.Shown("'01012027' não é uma data e hora válida"));
}
