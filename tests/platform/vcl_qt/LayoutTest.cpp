// The arrangement itself needs no display.
#include <gtest/gtest.h>

#include "vcl/Builder.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"
#include "vcl/qt/Layout.h"

using namespace vcl;
using namespace vcl::qt;

namespace {
Size FixedMeasure(const TControl& c) {
    if (dynamic_cast<const TLabel*>(&c)) return {int(c.Caption().size()) * 6, 15};
    if (dynamic_cast<const TButton*>(&c)) return {75, 25};
    return {121, 23};
}

Rect Of(const std::vector<Placement>& v, const TControl* c) {
    for (auto& p : v)
        if (p.control == c) return p.rect;
    return {-1, -1, -1, -1};
}
}  // namespace

TEST(LayoutTest, AlignedChildrenShareTheClientAreaInVclOrder) {
    auto* f = new TForm(nullptr);
    auto* top = Make<TPanel>(f, f, "Top").Align(alTop).Height(30).Get();
    auto* bottom = Make<TPanel>(f, f, "Bottom").Align(alBottom).Height(20).Get();
    auto* left = Make<TPanel>(f, f, "Left").Align(alLeft).Width(50).Get();
    auto* client = Make<TPanel>(f, f, "Client").Align(alClient).Get();
    auto* right = Make<TPanel>(f, f, "Right").Align(alRight).Width(40).Get();
    auto v = ArrangeChildren(*f, {0, 0, 400, 300}, FixedMeasure);
    EXPECT_EQ(Of(v, top), (Rect{0, 0, 400, 30}));
    EXPECT_EQ(Of(v, bottom), (Rect{0, 280, 400, 20}));
    EXPECT_EQ(Of(v, left), (Rect{0, 30, 50, 250}));
    EXPECT_EQ(Of(v, right), (Rect{360, 30, 40, 250}));
    EXPECT_EQ(Of(v, client), (Rect{50, 30, 310, 250}));
    f->Free();
}

TEST(LayoutTest, UnplacedControlsFlowBelowThePlacedOnes) {
    auto* f = new TForm(nullptr);
    auto* placed = Make<TEdit>(f, f, "Placed").Bounds(10, 10, 200, 23).Get();
    auto* l1 = Make<TLabel>(f, f, "L1").Caption("Nome:").Get();
    auto* e1 = Make<TEdit>(f, f, "E1").Get();
    auto* l2 = Make<TLabel>(f, f, "L2").Caption("Endereço completo:").Get();
    auto* e2 = Make<TEdit>(f, f, "E2").Get();
    auto* b1 = Make<TButton>(f, f, "B1").Caption("OK").Get();
    auto* b2 = Make<TButton>(f, f, "B2").Caption("Cancelar").Get();
    auto* hidden = Make<TEdit>(f, f, "Hidden").Visible(false).Get();
    auto v = ArrangeChildren(*f, {0, 0, 400, 300}, FixedMeasure);
    EXPECT_EQ(Of(v, placed), (Rect{10, 10, 200, 23}));
    EXPECT_EQ(Of(v, hidden).x, -1);
    std::vector<TControl*> all{placed, l1, e1, l2, e2, b1, b2};
    for (size_t i = 0; i < all.size(); ++i)
        for (size_t j = i + 1; j < all.size(); ++j)
            EXPECT_FALSE(Of(v, all[i]).Intersects(Of(v, all[j]))) << all[i]->Name() << " / " << all[j]->Name();
    // Labels in a column, their editors beside them in another.
    EXPECT_GE(Of(v, l1).y, 33);
    EXPECT_EQ(Of(v, e1).x, Of(v, e2).x);
    EXPECT_GT(Of(v, e1).x, Of(v, l2).Right() - 1);
    EXPECT_EQ(Of(v, b1).y, Of(v, b2).y);
    EXPECT_GT(Of(v, b1).y, Of(v, e2).Bottom() - 1);
    // A form with no size of its own gets room for all of it.
    Size s = NaturalSize(*f, FixedMeasure);
    EXPECT_GE(s.w, Of(v, e2).Right());
    EXPECT_GE(s.h, Of(v, b2).Bottom());
    f->Free();
}

TEST(LayoutTest, AutoSizedCaptionsTakeTheRoomToTheirNeighbourAndMoveNothing) {
    auto* f = new TForm(nullptr);
    // Designed for narrower fonts: each caption 90 apart with a width of 60.
    auto* a = Make<TLabel>(f, f, "A").Caption("Denegados-Denegados").Bounds(10, 4, 60, 15).Get();
    auto* b = Make<TLabel>(f, f, "B").Caption("Encerrados").Bounds(100, 4, 60, 15).Get();
    auto* value = Make<TEdit>(f, f, "Value").Bounds(160, 2, 80, 23).Get();
    auto* free = Make<TLabel>(f, f, "Free").Caption("Sem vizinho à direita").Bounds(300, 4, 30, 15).Get();
    auto* below = Make<TEdit>(f, f, "Below").Bounds(10, 40, 80, 23).Get();
    auto* fixed = Make<TLabel>(f, f, "Fixed").Caption("Cortado no fim").Bounds(10, 80, 30, 15).Get();
    fixed->AutoSize = false;
    auto v = ArrangeChildren(*f, {0, 0, 600, 300}, FixedMeasure);
    EXPECT_EQ(Of(v, a).x, 10);
    EXPECT_GT(Of(v, a).w, 60) << "the free room up to its neighbour";
    EXPECT_LE(Of(v, a).Right(), 100);
    EXPECT_EQ(Of(v, b).x, 100);
    EXPECT_EQ(Of(v, value), (Rect{160, 2, 80, 23}));
    EXPECT_FALSE(Of(v, a).Intersects(Of(v, b)));
    EXPECT_FALSE(Of(v, b).Intersects(Of(v, value)));
    EXPECT_EQ(Of(v, free), (Rect{300, 4, int(free->Caption().size()) * 6, 15})) << "nothing beside it: its whole text";
    EXPECT_EQ(Of(v, below), (Rect{10, 40, 80, 23})) << "another row stays";
    EXPECT_EQ(Of(v, fixed).w, 30) << "AutoSize off keeps the designed width";
    f->Free();
}

// A caption near the container's right edge with a text longer there than
// its room (a service status beside the mode box): it keeps its place and
// ends at the edge, for the renderer to condense, rather than run past it
// cut off. A scroll box's content may reach past its edge.
TEST(LayoutTest, AutoSizedCaptionsStopAtTheContainersEdge) {
    auto* f = new TForm(nullptr);
    auto* painel = Make<TPanel>(f, f, "Painel").Align(alTop).Height(60).Get();
    auto* status = Make<TLabel>(f, painel, "Status")
                       .Caption("Status do serviço não consultado - SEFAZ em Operação")
                       .Pos(300, 4)
                       .Get();
    auto* curto = Make<TLabel>(f, painel, "Curto").Caption("Homologação").Pos(300, 24).Get();
    auto* rolo = Make<TScrollBox>(f, f, "Rolo").Align(alClient).Get();
    auto* rolado = Make<TLabel>(f, rolo, "Rolado").Caption("Status do serviço não consultado").Pos(300, 4).Get();
    auto v = ArrangeChildren(*painel, {0, 0, 400, 60}, FixedMeasure);
    EXPECT_EQ(Of(v, status), (Rect{300, 4, 100, 15}));
    EXPECT_EQ(Of(v, curto), (Rect{300, 24, int(curto->Caption().size()) * 6, 15})) << "what fits keeps its text's width";
    auto r = ArrangeChildren(*rolo, {0, 0, 400, 200}, FixedMeasure);
    EXPECT_EQ(Of(r, rolado).w, int(rolado->Caption().size()) * 6);
    // A container sized to its content still makes room for the whole text.
    EXPECT_GE(NaturalSize(*painel, FixedMeasure).w, 300 + int(status->Caption().size()) * 6);
    f->Free();
}

// Placed at the origin by each of the ways a form positions a control, or
// never positioned at all; following the parent's resize is no position.
TEST(LayoutTest, OnlyAControlNeverPositionedIsArrangedNotOneAtTheOrigin) {
    auto* f = new TForm(nullptr);
    f->Width = 400;
    f->Height = 300;
    auto* ao_lado = Make<TEdit>(f, f, "AoLado").Bounds(200, 10, 100, 23).Get();
    auto* bounds = Make<TButton>(f, f, "Bounds").Bounds(0, 0, 60, 25).Get();
    auto* pos = Make<TLabel>(f, f, "Pos").Caption("Topo").Pos(0, 0).Get();
    auto* setters = Make<TEdit>(f, f, "Setters").Get();
    setters->SetLeft(0);
    setters->SetTop(0);
    auto* livre = Make<TEdit>(f, f, "Livre").Get();
    auto* ancorado = Make<TEdit>(f, f, "Ancorado").Anchors({akLeft, akTop, akRight}).Get();
    f->Realign();
    f->Width = 500;  // the anchored control follows the new width
    f->Realign();
    auto v = ArrangeChildren(*f, {0, 0, 500, 300}, FixedMeasure);
    EXPECT_EQ(Of(v, bounds), (Rect{0, 0, 60, 25}));
    EXPECT_EQ(Of(v, pos), (Rect{0, 0, 24, 15}));
    EXPECT_EQ(Of(v, setters).x, 0);
    EXPECT_EQ(Of(v, setters).y, 0);
    EXPECT_EQ(Of(v, ao_lado), (Rect{200, 10, 100, 23}));
    for (TControl* c : {static_cast<TControl*>(livre), static_cast<TControl*>(ancorado)}) {
        EXPECT_FALSE(c->Placed()) << c->Name();
        EXPECT_GE(Of(v, c).y, 33) << c->Name() << " flows below the placed controls";
    }
    EXPECT_FALSE(Of(v, livre).Intersects(Of(v, ancorado)));
    f->Free();
}

namespace {
// Captions 7 pixels a letter and 19 high, as this system's fonts draw the
// captions designed 13 high: one over its edit reaches into the edit's row.
Size TallCaptions(const TControl& c) {
    if (dynamic_cast<const TLabel*>(&c)) return {int(c.Caption().size()) * 7, 19};
    return FixedMeasure(c);
}
}  // namespace

// A caption over its edit leaves the lookup button beside the edit where it
// was designed, clear of the next edit; a caption wider than designed on its
// own row pushes its edit, and the edit pushes its lookup button on.
TEST(LayoutTest, ControlsPushedAlongARowPushTheirNeighboursAndCaptionsAboveARowPushNothing) {
    auto* f = new TForm(nullptr);
    Make<TLabel>(f, f, "LblCst").Caption("CST ICMS").Pos(82, 2);
    auto* cst = Make<TEdit>(f, f, "Cst").Bounds(82, 17, 40, 21).Get();
    auto* lupaCst = Make<TSpeedButton>(f, f, "LupaCst").Caption("...").Bounds(124, 17, 22, 21).Get();
    Make<TLabel>(f, f, "LblBase").Caption("Base").Pos(152, 2);
    auto* base = Make<TEdit>(f, f, "Base").Bounds(152, 17, 80, 21).Get();
    auto* tabela = Make<TLabel>(f, f, "LblTabela").Caption("Tabela").Pos(4, 68).Get();
    auto* codigo = Make<TEdit>(f, f, "Tabela").Bounds(44, 64, 60, 21).Get();
    auto* lupaTabela = Make<TSpeedButton>(f, f, "LupaTabela").Caption("...").Bounds(106, 64, 22, 21).Get();
    auto v = ArrangeChildren(*f, {0, 0, 600, 300}, TallCaptions);
    EXPECT_EQ(Of(v, cst), (Rect{82, 17, 40, 21}));
    EXPECT_EQ(Of(v, lupaCst), (Rect{124, 17, 22, 21}));
    EXPECT_EQ(Of(v, base), (Rect{152, 17, 80, 21}));
    std::vector<TControl*> linha{tabela, codigo, lupaTabela};
    for (size_t i = 0; i < linha.size(); ++i)
        for (size_t j = i + 1; j < linha.size(); ++j)
            EXPECT_FALSE(Of(v, linha[i]).Intersects(Of(v, linha[j]))) << linha[i]->Name() << " / " << linha[j]->Name();
    EXPECT_EQ(Of(v, lupaTabela).w, 22);
    f->Free();
}

// Captions over their edits, each wider in this system's fonts than the
// room to the next one: the first one wider pushed the others along their
// row until a caption stood over the next column's edit.
TEST(LayoutTest, CaptionsWiderThanDesignedStayOverTheirOwnEdits) {
    auto* f = new TForm(nullptr);
    struct Campo {
        const char* rotulo;
        int x, w;
    };
    std::vector<std::pair<TControl*, TControl*>> campos;
    for (const Campo& c : {Campo{"% Diferido", 428, 50}, Campo{"% Desoneração", 482, 60},
                           Campo{"Valor Desoneração", 546, 80}, Campo{"ICMS Destacado NF-e", 630, 90}}) {
        auto* l = Make<TLabel>(f, f, std::string("Lbl") + std::to_string(c.x)).Caption(c.rotulo).Pos(c.x, 2).Get();
        auto* e = Make<TEdit>(f, f, std::string("Edt") + std::to_string(c.x)).Bounds(c.x, 17, c.w, 21).Get();
        campos.emplace_back(l, e);
    }
    auto v = ArrangeChildren(*f, {0, 0, 800, 300}, TallCaptions);
    for (size_t i = 0; i < campos.size(); ++i) {
        auto [l, e] = campos[i];
        SCOPED_TRACE(l->Caption());
        EXPECT_EQ(Of(v, l).x, l->Left);
        EXPECT_EQ(Of(v, e), (Rect{e->Left, 17, e->Width, 21}));
        if (i + 1 < campos.size()) {
            EXPECT_LT(Of(v, l).Right(), Of(v, campos[i + 1].first).x);
            EXPECT_FALSE(Of(v, l).Intersects(Of(v, campos[i + 1].second)));
        }
    }
    f->Free();
}

// A lookup button designed over the start of the edit after it (the bank
// code's "..." beside the branch) moves clear of it; the code edit before
// it gives up the room.
TEST(LayoutTest, AButtonBesideAnEditDoesNotCoverIt) {
    auto* f = new TForm(nullptr);
    auto* banco = Make<TEdit>(f, f, "Banco").Bounds(4, 114, 90, 21).Get();
    auto* lupa = Make<TSpeedButton>(f, f, "Lupa").Caption("...").Bounds(96, 114, 22, 21).Get();
    auto* agencia = Make<TEdit>(f, f, "Agencia").Bounds(100, 114, 40, 21).Get();
    auto* digito = Make<TEdit>(f, f, "Digito").Bounds(146, 114, 40, 21).Get();
    // A button over a wide control it cannot get out of keeps its place.
    auto* grade = Make<TPanel>(f, f, "Grade").Bounds(4, 200, 300, 100).Get();
    auto* sobre = Make<TSpeedButton>(f, f, "Sobre").Caption("...").Bounds(280, 200, 22, 21).Get();
    auto v = ArrangeChildren(*f, {0, 0, 600, 400}, TallCaptions);
    EXPECT_EQ(Of(v, agencia), (Rect{100, 114, 40, 21}));
    EXPECT_EQ(Of(v, digito), (Rect{146, 114, 40, 21}));
    EXPECT_EQ(Of(v, lupa).w, 22);
    EXPECT_EQ(Of(v, banco).x, 4);
    std::vector<TControl*> linha{banco, lupa, agencia, digito};
    for (size_t i = 0; i < linha.size(); ++i)
        for (size_t j = i + 1; j < linha.size(); ++j)
            EXPECT_FALSE(Of(v, linha[i]).Intersects(Of(v, linha[j]))) << linha[i]->Name() << " / " << linha[j]->Name();
    EXPECT_EQ(Of(v, grade), (Rect{4, 200, 300, 100}));
    EXPECT_EQ(Of(v, sobre), (Rect{280, 200, 22, 21}));
    f->Free();
}

// A combo box keeps the width it was designed with whatever its items need
// (the list drops down wider): grown, it would run past its group's edge
// and hide its arrow.
TEST(LayoutTest, AComboBoxKeepsItsDesignedWidthWhateverItsItems) {
    auto* f = new TForm(nullptr);
    auto* grupo = Make<TGroupBox>(f, f, "Grupo").Caption("Motivo").Bounds(838, 60, 155, 50).Get();
    auto* estreito = Make<TComboBox>(f, grupo, "Estreito").Bounds(6, 20, 143, 21).Get();
    auto* largo = Make<TComboBox>(f, f, "Largo").Bounds(8, 8, 160, 23).Get();
    auto wide = [](const TControl& c) {
        return dynamic_cast<const TComboBox*>(&c) ? Size{400, 23} : FixedMeasure(c);
    };
    EXPECT_EQ(Of(ArrangeChildren(*grupo, {2, 15, 151, 33}, wide), estreito), (Rect{6, 20, 143, 21}));
    EXPECT_EQ(Of(ArrangeChildren(*f, {0, 0, 1000, 200}, wide), largo), (Rect{8, 8, 160, 23}));
    f->Free();
}

// A plant's small monitor: a screen designed wider than the desktop opens
// with its title bar and left-hand fields on it, never at a negative place.
TEST(LayoutTest, AFormCentredOnASmallDesktopKeepsItsTopLeftOnIt) {
    struct Case {
        const char* what;
        Rect desktop;
        Rect around;  // the screen, or the owner window it centres on
        Size window;
        bool sizeable;
        Size opens;
        Point at;
    };
    const Rect small{0, 0, 1024, 768};
    const Rect wide{0, 0, 1366, 768};
    const Rect belowBar{0, 30, 1024, 738};
    const Case cases[] = {
        {"item detail on 1024", small, small, {1164, 476}, true, {1024, 476}, {0, 146}},
        {"inbound list on 1024", small, small, {1264, 681}, true, {1024, 681}, {0, 43}},
        {"inbound list on 1366", wide, wide, {1264, 681}, true, {1264, 681}, {51, 43}},
        {"order detail one line taller", small, small, {1000, 769}, true, {1000, 768}, {12, 0}},
        {"a dialog keeps its size", small, small, {1100, 800}, false, {1100, 800}, {0, 0}},
        {"over a small owner window", small, {100, 50, 400, 300}, {800, 600}, true, {800, 600}, {0, 0}},
        {"a desktop below a task bar", belowBar, belowBar, {900, 760}, false, {900, 760}, {62, 30}},
        {"a form that fits is centred", small, small, {640, 480}, true, {640, 480}, {192, 144}},
    };
    for (const Case& c : cases) {
        Size s = FitToDesktop(c.window, c.sizeable, c.desktop);
        EXPECT_EQ(s.w, c.opens.w) << c.what;
        EXPECT_EQ(s.h, c.opens.h) << c.what;
        EXPECT_EQ(CentredOnDesktop(c.around, s, c.desktop), c.at) << c.what;
    }
}
