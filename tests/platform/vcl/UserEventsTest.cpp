// What a user's actions run, in the order the VCL runs it: combo boxes
// picked with the mouse and the keyboard (owner-drawn ones pick-only and
// drawn by their handler), Escape taken by an open list
// before the form's shortcut, hints shown where a control asks for them,
// alignment and anchors following a change of the window's size, and
// the rows of a list view picked and double-clicked.
#include "VclFixture.h"

using namespace vcl;

namespace {
class TF_Periodo : public TForm {
    VCL_CLASS(TF_Periodo, TForm)
public:
    explicit TF_Periodo(TComponent* owner) : TForm(owner) {
        SetName("F_Periodo");
        KeyPreview = true;
        Combo = Make<TComboBox>(this, this, "Combo").Bounds(8, 8, 150, 21).TabStop(true);
        for (const char* s : {"Hoje", "Ontem", "Esta Semana", "Periodo Personalizado"}) Combo->Items.Add(s);
        Combo->Style = csDropDownList;
        Combo->SetItemIndex(0);
        Edit = Make<TEdit>(this, this, "Edit").Bounds(8, 40, 100, 21);
        PopupMenu3 = Make<TPopupMenu>(this, "PopupMenu3");
        Sair1 = Make<TMenuItem>(this, PopupMenu3, "Sair1").Caption("&Sair").ShortCut("Esc");
        PopupMenu = PopupMenu3;
        Sair1->OnClick = [this](TObject*) { Close(); };
    }
    TComboBox* Combo;
    TEdit* Edit;
    TPopupMenu* PopupMenu3;
    TMenuItem* Sair1;
};
}  // namespace

class UserEventsTest : public VclTest {
protected:
    void SetUp() override {
        f = CreateForm<TF_Periodo>(nullptr);
        auto* c = f->Combo;
        c->OnDropDown = [this, c](TObject*) { trace.push_back("dropdown " + c->Text()); };
        c->OnCloseUp = [this, c](TObject*) { trace.push_back("closeup " + c->Text()); };
        c->OnClick = [this, c](TObject*) { trace.push_back("click " + c->Text()); };
        c->OnChange = [this, c](TObject*) { trace.push_back("change " + c->Text()); };
        f->Show();
        ui.Focus(c);
        trace.clear();
    }
    void TearDown() override {
        if (f) f->Free();
        VclTest::TearDown();
    }
    TF_Periodo* f = nullptr;
};

TEST_F(UserEventsTest, ComboChoicesRunTheirEventsInTheVclOrder) {
    // The mouse: the list opens, the item is the combo's when the list
    // closes, then click and change.
    ASSERT_TRUE(ui.Select(f->Combo, "Ontem"));
    EXPECT_EQ(trace, (std::vector<std::string>{"dropdown Hoje", "closeup Ontem", "click Ontem", "change Ontem"}));

    // The arrows on a closed list choose without opening it.
    trace.clear();
    ui.Press(VK_DOWN);
    ui.Press(VK_UP);
    ui.Press(VK_UP);
    ui.Press(VK_UP);  // already the first: nothing
    EXPECT_EQ(trace, (std::vector<std::string>{"click Esta Semana", "change Esta Semana", "click Ontem", "change Ontem",
                                               "click Hoje", "change Hoje"}));

    // The keyboard through the open list: Alt+Down, Down, Enter.
    trace.clear();
    ui.Press(VK_DOWN, TShiftState{ssAlt});
    EXPECT_TRUE(f->Combo->DroppedDown());
    ui.Press(VK_DOWN);
    ui.Press(VK_RETURN);
    EXPECT_FALSE(f->Combo->DroppedDown());
    EXPECT_EQ(trace, (std::vector<std::string>{"dropdown Hoje", "click Ontem", "change Ontem", "closeup Ontem"}));

    // F4 opens and shuts it; letters pick the next item with that letter.
    trace.clear();
    ui.Press(VK_F4);
    ui.Press(VK_F4);
    ui.Act([&] { f->DispatchChar(U'p'); });
    EXPECT_EQ(trace, (std::vector<std::string>{"dropdown Ontem", "closeup Ontem", "click Periodo Personalizado",
                                               "change Periodo Personalizado"}));
}

// A close-up that refuses the pick and puts the old item back keeps it:
// the click and change that follow see that item, not the one picked.
TEST_F(UserEventsTest, AnItemPutBackOnCloseUpStaysTheCombos) {
    f->Combo->OnCloseUp = [this](TObject*) {
        trace.push_back("closeup " + f->Combo->Text());
        f->Combo->SetItemIndex(0);
    };
    ASSERT_TRUE(ui.Select(f->Combo, "Ontem"));
    EXPECT_EQ(f->Combo->Text(), "Hoje");
    EXPECT_EQ(trace, (std::vector<std::string>{"dropdown Hoje", "closeup Ontem", "click Hoje", "change Hoje"}));
}

TEST_F(UserEventsTest, TheFirstEscapeClosesAnOpenListNotTheForm) {
    ui.Press(VK_DOWN, TShiftState{ssAlt});
    ui.Press(VK_ESCAPE);
    EXPECT_TRUE(f->Visible()) << "the Escape shortcut ran while the list was open";
    EXPECT_FALSE(f->Combo->DroppedDown());
    EXPECT_EQ(trace.back(), "closeup Hoje");
    ui.Press(VK_ESCAPE);
    EXPECT_FALSE(f->Visible());
}

TEST_F(UserEventsTest, LeavingAnOpenListClosesIt) {
    ui.Press(VK_DOWN, TShiftState{ssAlt});
    ui.Focus(f->Edit);
    EXPECT_FALSE(f->Combo->DroppedDown());
    EXPECT_EQ(trace, (std::vector<std::string>{"dropdown Hoje", "closeup Hoje"}));
}

// The owner-drawn styles are pick-only lists, as csDropDownList: letters
// typed pick the next item that starts with them, never a text of their
// own, and the text is always the item chosen.
TEST_F(UserEventsTest, AnOwnerDrawnComboHasNoEditPart) {
    TComboBox* c = f->Combo;
    for (TComboBoxStyle style : {csDropDownList, csOwnerDrawFixed, csOwnerDrawVariable}) {
        SCOPED_TRACE(int(style));
        c->Style = style;
        c->SetItemIndex(0);
        ASSERT_TRUE(ui.Type(c, "XQZ"));
        EXPECT_EQ(c->Text(), "Hoje");
        ASSERT_TRUE(ui.Type(c, "e"));
        EXPECT_EQ(c->ItemIndex(), 2);
        EXPECT_EQ(c->Text(), "Esta Semana");
        ui.Press(VK_END);
        EXPECT_EQ(c->Text(), "Periodo Personalizado");
        c->SetText("Ontem");
        EXPECT_EQ(c->ItemIndex(), 1);
        c->SetText("Amanhã");  // no such item: none chosen
        EXPECT_EQ(c->ItemIndex(), -1);
        EXPECT_EQ(c->Text(), "");
    }
    // A box with an edit part keeps what is typed.
    c->Style = csDropDown;
    c->SetItemIndex(0);
    ASSERT_TRUE(ui.Type(c, "XQZ"));
    EXPECT_EQ(c->Text(), "HojeXQZ");
    EXPECT_EQ(c->ItemIndex(), -1);
}

// An item is drawn on the box's colours, the highlight's when selected:
// by OnDrawItem in an owner-drawn box, as its text on the filled rectangle
// otherwise.
TEST_F(UserEventsTest, AComboItemIsDrawnByOnDrawItemOnlyWhenOwnerDrawn) {
    TComboBox* c = f->Combo;
    struct Visto {
        int index;
        bool selecionado;
        TColor fundo, letra;
    };
    std::vector<Visto> vistos;
    c->OnDrawItem = [&](TWinControl* sender, int index, const TRect& r, TOwnerDrawState state) {
        EXPECT_EQ(sender, c);
        vistos.push_back({index, state.Contains(odSelected), c->Canvas.Brush.Color, c->Canvas.Font.Color});
        c->Canvas.Font.Color = clRed;
        c->Canvas.TextOut(r.Left, r.Top, c->Items[index]);
    };
    const TRect r{0, 0, 150, 18};
    struct Caso {
        TComboBoxStyle style;
        bool selecionado;
        TColor fundo, letra;
        bool peloEvento;
    };
    const Caso casos[] = {{csDropDownList, false, clWindow, clWindowText, false},
                          {csDropDownList, true, clHighlight, clHighlightText, false},
                          {csOwnerDrawFixed, false, clWindow, clWindowText, true},
                          {csOwnerDrawVariable, true, clHighlight, clHighlightText, true}};
    for (const Caso& k : casos) {
        SCOPED_TRACE(testing::Message() << int(k.style) << " " << k.selecionado);
        c->Style = k.style;
        vistos.clear();
        const TCanvasOps ops = c->DrawItem(1, r, k.selecionado ? TOwnerDrawState{odSelected} : TOwnerDrawState{});
        if (k.peloEvento) {
            ASSERT_EQ(vistos.size(), 1u);
            EXPECT_EQ(vistos[0].index, 1);
            EXPECT_EQ(vistos[0].selecionado, k.selecionado);
            EXPECT_EQ(vistos[0].fundo, k.fundo);
            EXPECT_EQ(vistos[0].letra, k.letra);
            ASSERT_EQ(ops.size(), 1u);
            EXPECT_EQ(ops[0].Color, clRed);
        } else {
            EXPECT_TRUE(vistos.empty());
            ASSERT_EQ(ops.size(), 2u);
            EXPECT_EQ(ops[0].Kind, TCanvasOpKind::Fill);
            EXPECT_EQ(ops[0].Rect, r);
            EXPECT_EQ(ops[0].Color, k.fundo);
            EXPECT_EQ(ops[1].Color, k.letra);
        }
        EXPECT_EQ(ops.back().Kind, TCanvasOpKind::Text);
        EXPECT_EQ(ops.back().Text, "Ontem");
        EXPECT_TRUE(c->Canvas.Operations().empty()) << "the next item starts on a clean canvas";
    }
}

TEST(Hints, ShowWhereTheControlOrTheParentItFollowsAsks) {
    TForm* f = CreateForm<TForm>(nullptr);
    auto* panel = Make<TPanel>(f, f, "Panel").Get();
    auto* own = Make<TLabel>(f, panel, "Own").Hint("Clique aqui").ShowHint(true).Get();
    auto* follows = Make<TLabel>(f, panel, "Follows").Hint("Herdada").Get();
    auto* none = Make<TLabel>(f, panel, "None").ShowHint(true).Get();
    EXPECT_FALSE(own->ParentShowHint) << "setting ShowHint stops following the parent";
    EXPECT_TRUE(ShowsHint(own));
    EXPECT_FALSE(ShowsHint(follows));  // the form shows no hints
    panel->ShowHint = true;
    panel->ParentShowHint = false;
    EXPECT_TRUE(ShowsHint(follows));
    EXPECT_FALSE(ShowsHint(none)) << "no hint text";
    Application->ShowHint = false;
    EXPECT_FALSE(ShowsHint(own));
    Application->ShowHint = true;
    f->Free();
}

TEST(Alignment, AlignedAndAnchoredControlsFollowTheWindow) {
    TForm* f = CreateForm<TForm>(nullptr);
    f->ClientWidth = 800;
    f->ClientHeight = 600;
    auto* top = Make<TPanel>(f, f, "Top").Align(alTop).Height(40).Get();
    auto* bottom = Make<TPanel>(f, f, "Bottom").Align(alBottom).Height(30).Get();
    auto* body = Make<TPanel>(f, f, "Body").Align(alClient).Set(&TPanel::BevelOuter, bvNone).Get();
    auto* left = Make<TPanel>(body, body, "Left").Align(alLeft).Width(400).Get();
    auto* right = Make<TPanel>(body, body, "Right").Align(alClient).Get();
    auto* pages = Make<TPageControl>(f, right, "Pages").Align(alClient).Get();
    auto* first = Make<TTabSheet>(f, pages, "First").Get();
    auto* second = Make<TTabSheet>(f, pages, "Second").Get();
    auto* inSecond = Make<TPanel>(f, second, "InSecond").Align(alClient).Get();
    auto* ok = Make<TButton>(f, top, "Ok").Bounds(700, 8, 90, 25).Get();
    ok->Anchors = TAnchors{akTop, akRight};
    auto* wide = Make<TEdit>(f, top, "Wide").Bounds(8, 8, 600, 21).Get();
    wide->Anchors = TAnchors{akLeft, akTop, akRight};
    auto* aviso = Make<TLabel>(f, top, "Aviso").Bounds(610, 8, 80, 20).Visible(false).Get();
    aviso->Anchors = TAnchors{akLeft, akTop, akRight};
    f->Realign();
    EXPECT_EQ(body->Top, 40);
    EXPECT_EQ(body->Height, 530);
    EXPECT_EQ(bottom->Top, 570);
    EXPECT_EQ(right->Left, 400);
    EXPECT_EQ(right->Width, 400);

    // Maximised: the handler that halves the body reads the new widths.
    f->ClientWidth = 1600;
    f->ClientHeight = 1000;
    f->OnResize = [&](TObject*) { left->Width = body->Width / 2; };
    f->Realign();
    f->OnResize(f);
    f->Realign();
    EXPECT_EQ(top->Width, 1600);
    EXPECT_EQ(left->Width, 800);
    EXPECT_EQ(right->Left, 800);
    EXPECT_EQ(right->Width, 800);
    EXPECT_EQ(ok->Left, 1500) << "anchored right: the distance to the edge is kept";
    EXPECT_EQ(wide->Width, 1400) << "anchored left and right: it grows";
    EXPECT_EQ(aviso->Width, 880) << "hidden, it follows its anchors all the same";
    EXPECT_EQ(first->Width, right->Width - 2 - 4);
    EXPECT_EQ(second->Width, first->Width) << "a hidden sheet is placed too";
    EXPECT_EQ(inSecond->Width, second->Width);
    (void)pages;
    f->Free();
}

// Strips at the top shown after the form was laid out open where they were
// made: under the strips made before them, above the ones made after; one
// the form placed itself keeps its own top.
TEST(Alignment, AHiddenTopStripShownLaterOpensInTheOrderItWasMade) {
    TForm* f = CreateForm<TForm>(nullptr);
    f->ClientWidth = 800;
    f->ClientHeight = 600;
    auto* tools = Make<TPanel>(f, f, "Tools").Align(alTop).Height(37).Get();
    auto* header = Make<TPanel>(f, f, "Header").Align(alTop).Height(220).Get();
    auto* strip = Make<TPanel>(f, f, "Strip").Align(alTop).Height(95).Visible(false).Get();
    auto* notes = Make<TPanel>(f, f, "Notes").Align(alTop).Height(30).Get();
    auto* alert = Make<TPanel>(f, f, "Alert").Align(alTop).Height(24).Visible(false).Get();
    auto* body = Make<TPanel>(f, f, "Body").Align(alClient).Get();
    f->Realign();
    EXPECT_EQ(notes->Top, 257);
    strip->SetVisible(true);
    f->Realign();
    EXPECT_EQ(tools->Top, 0);
    EXPECT_EQ(header->Top, 37);
    EXPECT_EQ(strip->Top, 257);
    EXPECT_EQ(notes->Top, 352);
    EXPECT_EQ(body->Top, 382);
    strip->SetVisible(false);
    f->Realign();
    alert->SetTop(5);  // the form puts this one between the tools and the header
    f->Realign();
    EXPECT_EQ(alert->Top, 5);
    alert->SetVisible(true);
    f->Realign();
    EXPECT_EQ(alert->Top, 37);
    EXPECT_EQ(header->Top, 61);
    EXPECT_EQ(notes->Top, 281);
    f->Free();
}

// A list view in report style: the user's pick selects the row and runs
// OnSelectItem (the old row first) and OnClick; a double click sees the
// selected row; deleting the selected row leaves none selected.
TEST_F(UserEventsTest, ListViewPicksAndDoubleClicksRows) {
    auto* lv = Make<TListView>(f, f, "lvAnexos").Bounds(8, 70, 300, 100).Get();
    lv->ViewStyle = vsReport;
    lv->Columns = {{"Arquivo", 200}, {"Tamanho", 80}};
    for (const char* nome : {"a.pdf", "b.pdf"}) {
        TListItem* item = lv->Items.Add();
        item->Caption = nome;
        item->SubItems.Add("1 Kb");
    }
    lv->OnSelectItem = [this](TObject*, TListItem* item, bool selected) {
        trace.push_back((selected ? "select " : "leave ") + item->Caption);
    };
    lv->OnClick = Tracer("click");
    lv->OnDblClick = [this, lv](TObject*) { trace.push_back("dblclick " + lv->Selected()->Caption); };
    EXPECT_EQ(lv->Selected(), nullptr);
    ASSERT_TRUE(ui.Select(lv, "a.pdf"));
    ASSERT_TRUE(ui.Select(lv, 1));
    ASSERT_TRUE(ui.DblClick(lv));
    EXPECT_EQ(trace, (std::vector<std::string>{"select a.pdf", "click", "leave a.pdf", "select b.pdf", "click",
                                               "dblclick b.pdf"}));
    EXPECT_EQ(lv->ItemIndex(), 1);
    lv->Items.Delete(1);
    EXPECT_EQ(lv->Selected(), nullptr);
    EXPECT_EQ(lv->Items.Count(), 1);
    EXPECT_EQ(lv->Items[0]->SubItems[0], "1 Kb");
}
