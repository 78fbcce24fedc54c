// Controls a form puts at Left 0, Top 0 sit there; only controls the form
// never positioned are arranged by the renderer. Screens design buttons,
// captions and panels at their container's origin: the inbound note's
// access-key panel, the order's delivery strip.
#include <QWidget>

#include "QtFixture.h"

using namespace vcl;

namespace {

// The access key as the inbound note designs it: its caption and the
// consultation buttons at their panels' origins, the result icon on a
// disabled panel of its own.
struct TF_Chave : TForm {
    explicit TF_Chave(TComponent* o) : TForm(o) {
        SetName("F_Chave");
        SetCaption("Chave de acesso");
        ClientWidth = 420;
        ClientHeight = 60;
        Panel25 = Make<TPanel>(this, this, "Panel25").Bounds(8, 8, 384, 40);
        Rotulo = Make<TLabel>(this, Panel25, "lbl_Chave").Caption("Chave de acesso").Pos(0, 0);
        Chave = Make<TEdit>(this, Panel25, "Chave").Bounds(0, 15, 300, 21);
        Chave->SetText("35261211444777000161550010099160031099160035");
        Consulta = Make<TPanel>(this, Panel25, "PnConsultaChaveAcesso").Bounds(302, 14, 78, 24);
        Lupa = Make<TSpeedButton>(this, Consulta, "SBConsultaSEFAZ").Caption("?").Bounds(0, 0, 24, 24);
        Sincroniza = Make<TSpeedButton>(this, Consulta, "SBSinconizaSEFAZ").Caption("S").Bounds(26, 0, 24, 24);
        Resultado = Make<TPanel>(this, Consulta, "pnResultadoSefaz").Bounds(52, 0, 24, 24).Enabled(false);
        Ok = Make<TSpeedButton>(this, Resultado, "SBResultadoSefazOk").Caption("V").Bounds(0, 0, 24, 24);
    }
    TPanel *Panel25, *Consulta, *Resultado;
    TLabel* Rotulo;
    TEdit* Chave;
    TSpeedButton *Lupa, *Sincroniza, *Ok;
};

// The order's delivery strip: the loading order's panel at the strip's
// origin, the customer's order beside it.
struct TF_Entrega : TForm {
    explicit TF_Entrega(TComponent* o) : TForm(o) {
        SetName("F_Entrega");
        SetCaption("Local de entrega");
        ClientWidth = 360;
        ClientHeight = 80;
        Topo = Make<TPanel>(this, this, "pnlEntregaTopo").Align(alTop).Height(46);
        Ordem = Make<TPanel>(this, Topo, "pnlOrdem").Bounds(0, 0, 80, 46);
        Make<TLabel>(this, Ordem, "lbl_Ordem").Caption("Ordem").Pos(8, 2);
        Make<TEdit>(this, Ordem, "DBOrdemCarregamento").Bounds(8, 18, 60, 21);
        Make<TLabel>(this, Topo, "lbl_Pedido").Caption("Pedido Cliente").Pos(90, 2);
        Pedido = Make<TEdit>(this, Topo, "DBEdit12").Bounds(90, 18, 120, 21);
    }
    TPanel *Topo, *Ordem;
    TEdit* Pedido;
};

}  // namespace

class PlacedAtOriginQt : public QtUiTest {};

// Each control of the two screens sits on screen where the form designed
// it, relative to its own panel; the screenshots show the key's caption
// above it and the magnifier, the synchronise button and the tick beside it.
TEST_F(PlacedAtOriginQt, TheKeyPanelAndTheDeliveryStripShowEachControlAtItsPlace) {
    auto* chave = CreateForm<TF_Chave>(Application);
    chave->Show();
    auto* entrega = CreateForm<TF_Entrega>(Application);
    entrega->Left = 460;
    entrega->Show();
    Pump(50);
    struct Caso {
        TControl* c;
        QRect onde;
    };
    const std::vector<Caso> casos{
        {chave->Rotulo, QRect(0, 0, 0, 0)},  // its size is its text's
        {chave->Chave, QRect(0, 15, 300, 21)},
        {chave->Consulta, QRect(302, 14, 78, 24)},
        {chave->Lupa, QRect(0, 0, 24, 24)},
        {chave->Sincroniza, QRect(26, 0, 24, 24)},
        {chave->Resultado, QRect(52, 0, 24, 24)},
        {chave->Ok, QRect(0, 0, 24, 24)},
        {entrega->Ordem, QRect(0, 0, 80, 46)},
        {entrega->Pedido, QRect(90, 18, 120, 21)},
    };
    for (const Caso& k : casos) {
        QWidget* w = Peer(k.c);
        ASSERT_NE(w, nullptr) << k.c->Name();
        EXPECT_TRUE(w->isVisible()) << k.c->Name();
        if (k.onde.isEmpty()) EXPECT_EQ(w->geometry().topLeft(), k.onde.topLeft()) << k.c->Name();
        else EXPECT_EQ(w->geometry(), k.onde) << k.c->Name();
        EXPECT_EQ(w->parentWidget(), Peer(k.c->Parent())) << k.c->Name();
    }
    EXPECT_GE(Peer(chave->Rotulo)->width(), 60) << "the caption is drawn whole";
    EXPECT_TRUE(Peer(chave->Consulta)->rect().contains(Peer(chave->Resultado)->geometry()));
    EXPECT_TRUE(ui->SaveScreenshot(ui->Window(*chave), qtfix::OutputPath("chave_acesso_na_origem.png")));
    EXPECT_TRUE(ui->SaveScreenshot(ui->Window(*entrega), qtfix::OutputPath("entrega_na_origem.png")));
}
