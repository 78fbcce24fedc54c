#include "VclFixture.h"
#include "vcl/cxControls.h"

using namespace vcl;

namespace {
// Records its own freeing, so the order can be checked.
class TProbe : public TComponent {
    VCL_CLASS(TProbe, TComponent)
public:
    TProbe(TComponent* owner, std::vector<std::string>* log) : TComponent(owner), log_(log) {}
    ~TProbe() override { log_->push_back(Name()); }
    TComponent* watched = nullptr;

protected:
    void Notification(TComponent* c, TOperation op) override {
        Inherited::Notification(c, op);
        if (op == opRemove && c == watched) watched = nullptr;
    }

private:
    std::vector<std::string>* log_;
};

TProbe* Probe(TComponent* owner, const char* name, std::vector<std::string>* log) {
    auto* p = new TProbe(owner, log);
    p->SetName(name);
    return p;
}
}  // namespace

TEST_F(VclTest, OwnerFreesInReverseCreationOrderAndFindsByName) {
    auto* owner = new TComponent(nullptr);
    Probe(owner, "First", &trace);
    auto* second = Probe(owner, "Second", &trace);
    Probe(second, "Child", &trace);
    Probe(owner, "Third", &trace);
    EXPECT_EQ(owner->ComponentCount(), 3);
    EXPECT_EQ(owner->Components(1), second);
    EXPECT_EQ(owner->FindComponent("sEcOnD"), second);
    EXPECT_EQ(owner->FindComponent("Child"), nullptr);  // owned one level down
    EXPECT_THROW(second->SetName("THIRD"), EComponentError);
    EXPECT_EQ(second->Name(), "Second");
    trace.clear();
    owner->Free();
    EXPECT_EQ(trace, (std::vector<std::string>{"Third", "Child", "Second", "First"}));
}

TEST_F(VclTest, FreeNotificationAndGlobalPointersAreCleared) {
    static TForm* F_Global = nullptr;
    auto* a = new TProbe(nullptr, &trace);
    auto* b = new TProbe(nullptr, &trace);
    a->watched = b;
    b->FreeNotification(a);
    F_Global = CreateForm<TForm>(nullptr);
    F_Global->ClearOnFree(F_Global);
    b->Free();
    EXPECT_EQ(a->watched, nullptr);
    F_Global->Free();
    EXPECT_EQ(F_Global, nullptr);
    a->Free();  // b is gone: no notification may reach it
}

TEST_F(VclTest, SiblingReferencesAreClearedWhenAPopupMenuGoes) {
    auto* f = CreateForm<TForm>(nullptr);
    auto* pm = Make<TPopupMenu>(f, "PopupMenu1").Get();
    auto* e = Make<TEdit>(f, f, "Edit1").Set(&TEdit::PopupMenu, pm).Get();
    pm->Free();
    EXPECT_EQ(e->PopupMenu, nullptr);
    f->Free();
}

TEST_F(VclTest, ParentFreesItsChildControlsWhoeverOwnsThem) {
    auto* owner = new TComponent(nullptr);
    auto* f = CreateForm<TForm>(nullptr);
    auto* panel = Make<TPanel>(f, f, "Panel1").Get();
    Make<TEdit>(owner, panel, "Edit1");
    EXPECT_EQ(panel->ControlCount(), 1);
    f->Free();
    EXPECT_EQ(owner->ComponentCount(), 0);
    owner->Free();
}

TEST_F(VclTest, ClassNamesAreExact) {
    TComponent owner(nullptr);
    auto* sb = new TSpeedButton(&owner);
    auto* cx = new TcxButton(&owner);
    auto* bb = new TBitBtn(&owner);
    auto* cxEdit = new TcxCurrencyEdit(&owner);
    EXPECT_STREQ(sb->ClassName(), "TSpeedButton");
    EXPECT_STREQ(cx->ClassName(), "TcxButton");
    EXPECT_STREQ(cxEdit->ClassName(), "TcxCurrencyEdit");
    EXPECT_FALSE(cx->InheritsFrom("TSpeedButton"));
    EXPECT_FALSE(cx->InheritsFrom("TButton"));
    EXPECT_TRUE(bb->InheritsFrom("tbutton"));
    EXPECT_TRUE(cxEdit->InheritsFrom("TcxCustomEdit"));
    EXPECT_TRUE(sb->InheritsFrom("TControl"));
    EXPECT_TRUE(sb->ClassNameIs("TSPEEDBUTTON"));
}

TEST_F(VclTest, BuilderPlacesComponentsAndMenuItems) {
    auto* f = CreateForm<TForm>(nullptr);
    auto* tb = Make<TToolBar>(f, f, "ToolBar1").Height(30).Color(clWhite).Get();
    TSpeedButton* b = Make<TSpeedButton>(f, tb, "B_Sair")
                          .Caption("&Sair").Hint("Fechar a tela").Size(65, 26)
                          .Set(&TSpeedButton::Flat, true).FontStyle({fsBold}).FontColor(clNavy);
    auto* pm = Make<TPopupMenu>(f, "PopupMenu3").Get();
    TMenuItem* sair = Make<TMenuItem>(f, pm, "Sair1").Caption("&Sair").ShortCut("Esc");
    EXPECT_EQ(b->Parent(), tb);
    EXPECT_EQ(b->Caption(), "&Sair");
    EXPECT_TRUE(b->Flat);
    EXPECT_TRUE(b->Font.Style.Contains(fsBold));
    EXPECT_EQ(sair->Parent(), pm->Items());
    EXPECT_EQ(sair->ShortCut, VK_ESCAPE);
    EXPECT_EQ(f->FindComponent("B_Sair"), b);
    EXPECT_THROW(Make<TEdit>(f, f, "b_sair"), EComponentError);
    EXPECT_EQ(f->ComponentCount(), 4);
    f->Free();
}

TEST(VclShortCuts, TextAndShortCutsRoundTrip) {
    struct Case {
        const char* text;
        TShortCut sc;
        const char* back;
    } cases[] = {
        {"Ctrl+S", TShortCut(scCtrl | 'S'), "Ctrl+S"},
        {"Alt+Enter", TShortCut(scAlt | VK_RETURN), "Alt+Enter"},
        {"Esc", VK_ESCAPE, "Esc"},
        {"escape", VK_ESCAPE, "Esc"},
        {"F3", VK_F3, "F3"},
        {"Ctrl+Del", TShortCut(scCtrl | VK_DELETE), "Ctrl+Del"},
        {"Insert", VK_INSERT, "Ins"},
        {"Shift+Ctrl+F12", TShortCut(scShift | scCtrl | VK_F12), "Shift+Ctrl+F12"},
        {"Ctrl+", scNone, ""},
        {"Hyper+S", scNone, ""},
        {"F13", scNone, ""},
    };
    for (auto& c : cases) {
        EXPECT_EQ(TextToShortCut(c.text), c.sc) << c.text;
        EXPECT_EQ(ShortCutToText(c.sc), c.back) << c.text;
    }
    EXPECT_EQ(ShortCut('S', {ssCtrl}), TextToShortCut("Ctrl+S"));
}

// A currency editor takes its text's thousands separators only between
// groups of three whole digits; one elsewhere is no number, not a value
// with the separator dropped.
TEST(VclCxNumbers, ThousandsSeparatorsOnlyBetweenGroups) {
    EXPECT_DOUBLE_EQ(cxTextToNumber("1.234,5").AsFloat(), 1234.5);
    EXPECT_DOUBLE_EQ(cxTextToNumber(" -1.234.567 ").AsFloat(), -1234567);
    EXPECT_DOUBLE_EQ(cxTextToNumber("1.234,5", 0, 1000).AsFloat(), 1000);
    EXPECT_TRUE(cxTextToNumber(" ").IsNull());
    for (const char* bad : {"12.34,5", "1.2345", "1,2,3", "abc"})
        EXPECT_THROW(cxTextToNumber(bad), rtl::EConvertError) << bad;
}

TEST(VclFont, SizeAndHeightAgreeAt96Dpi) {
    TFont f;
    EXPECT_EQ(f.Height(), -11);
    EXPECT_EQ(f.Size(), 8);
    f.SetSize(10);
    EXPECT_EQ(f.Height(), -13);
}
