// Enabling, locking and laying out the controls of a nested container.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "foundation/U_KORVA.h"
#include "rtl/Exception.h"
#include "support/ErpFixture.h"
#include "vcl/Builder.h"
#include "vcl/ComCtrls.h"
#include "vcl/DBCtrls.h"
#include "vcl/ExtCtrls.h"
#include "vcl/StdCtrls.h"
#include "vcl/cxControls.h"

using namespace U_KORVA;
using namespace vcl;

namespace {

// Panel1 > (Edit1, Memo1, Button1, Label1, Panel2 > (CheckBox1, DateEdit1, cxText1, MaskEdit1)).
struct Painel {
    std::unique_ptr<TPanel> P = std::make_unique<TPanel>(nullptr);
    TEdit* Edit1 = Make<TEdit>(P.get(), P.get(), "Edit1");
    TMemo* Memo1 = Make<TMemo>(P.get(), P.get(), "Memo1");
    TButton* Button1 = Make<TButton>(P.get(), P.get(), "Button1");
    TLabel* Label1 = Make<TLabel>(P.get(), P.get(), "Label1");
    TPanel* Panel2 = Make<TPanel>(P.get(), P.get(), "Panel2");
    TCheckBox* CheckBox1 = Make<TCheckBox>(P.get(), Panel2, "CheckBox1");
    TcxDateEdit* DateEdit1 = Make<TcxDateEdit>(P.get(), Panel2, "DateEdit1");
    TcxTextEdit* cxText1 = Make<TcxTextEdit>(P.get(), Panel2, "cxText1");
    TMaskEdit* MaskEdit1 = Make<TMaskEdit>(P.get(), Panel2, "MaskEdit1");
};

TEST(Controls, HabilitaControlesReachesNestedControlsByClass) {
    Painel p;
    HabilitaControles(p.P.get(), false);
    EXPECT_TRUE(p.Edit1->ReadOnly);
    EXPECT_TRUE(p.Edit1->Enabled());  // plain edits only turn read-only
    EXPECT_FALSE(p.Memo1->Enabled());
    EXPECT_FALSE(p.Button1->Enabled());
    EXPECT_FALSE(p.CheckBox1->Enabled());
    EXPECT_FALSE(p.DateEdit1->Enabled());
    EXPECT_FALSE(p.MaskEdit1->Enabled());
    EXPECT_TRUE(p.cxText1->Enabled());  // not an input class of the list
    EXPECT_TRUE(p.Label1->Enabled());
    EXPECT_TRUE(p.Panel2->Enabled());

    HabilitaControles(p.P.get(), true);
    EXPECT_FALSE(p.Edit1->ReadOnly);
    EXPECT_TRUE(p.Memo1->Enabled());
    EXPECT_TRUE(p.CheckBox1->Enabled());
    EXPECT_TRUE(p.DateEdit1->Enabled());
}

TEST(Controls, DestravaControlesOpensOnlyWhatTravaControlesLocked) {
    Painel p;
    p.Edit1->ReadOnly = true;  // a key shown, never typed
    p.Button1->SetEnabled(false);
    const std::vector<vcl::TControl*> travados = TravaControles(p.P.get());
    EXPECT_FALSE(p.Memo1->Enabled());
    EXPECT_FALSE(p.CheckBox1->Enabled());
    EXPECT_TRUE(p.cxText1->Enabled());

    DestravaControles(travados);
    EXPECT_TRUE(p.Memo1->Enabled());
    EXPECT_TRUE(p.CheckBox1->Enabled());
    EXPECT_TRUE(p.DateEdit1->Enabled());
    EXPECT_TRUE(p.Edit1->ReadOnly);
    EXPECT_FALSE(p.Button1->Enabled());
}

TEST(Controls, HabilitaControlesMarcadosLeavesWhatWasDisabledBefore) {
    Painel p;
    p.MaskEdit1->SetEnabled(false);
    p.Button1->SetEnabled(false);
    HabilitaControlesMarcados(p.P.get(), false, 7);
    EXPECT_FALSE(p.Memo1->Enabled());
    EXPECT_EQ(p.Memo1->Tag, 7);
    EXPECT_EQ(p.MaskEdit1->Tag, 0);

    HabilitaControlesMarcados(p.P.get(), true, 7);
    EXPECT_TRUE(p.Memo1->Enabled());
    EXPECT_TRUE(p.CheckBox1->Enabled());
    EXPECT_FALSE(p.Edit1->ReadOnly);
    EXPECT_FALSE(p.MaskEdit1->Enabled());
    EXPECT_FALSE(p.Button1->Enabled());

    // Another mark re-enables nothing.
    HabilitaControlesMarcados(p.P.get(), false, 7);
    HabilitaControlesMarcados(p.P.get(), true, 8);
    EXPECT_FALSE(p.Memo1->Enabled());
}

TEST(Controls, HabilitaEdicaoControlesLocksAndUnlocksEditsAndButtons) {
    Painel p;
    // A sub-panel with a single child is handled as one control.
    TPanel* sozinho = Make<TPanel>(p.P.get(), p.P.get(), "PanelSozinho");
    TEdit* interno = Make<TEdit>(p.P.get(), sozinho, "EditInterno");
    p.Edit1->TabStop = true;
    p.Memo1->TabStop = true;
    interno->TabStop = true;

    HabilitaEdicaoControles(p.P.get(), 0);
    EXPECT_TRUE(p.Edit1->ReadOnly);
    EXPECT_FALSE(p.Edit1->TabStop);
    EXPECT_EQ(p.Edit1->Color, clMenu);
    EXPECT_TRUE(p.Memo1->ReadOnly);
    EXPECT_TRUE(p.Memo1->TabStop);  // a locked memo stays reachable with Tab
    EXPECT_TRUE(p.Memo1->Enabled());
    EXPECT_FALSE(p.Button1->Enabled());
    EXPECT_FALSE(p.CheckBox1->Enabled());
    EXPECT_TRUE(p.DateEdit1->ReadOnly());
    EXPECT_EQ(p.DateEdit1->Color, clMenu);
    EXPECT_FALSE(p.MaskEdit1->ReadOnly);  // not one of the exact classes
    EXPECT_FALSE(interno->ReadOnly);
    EXPECT_TRUE(interno->TabStop);

    p.Edit1->SetEnabled(false);
    HabilitaEdicaoControles(p.P.get(), 1);
    EXPECT_FALSE(p.Edit1->ReadOnly);
    EXPECT_TRUE(p.Edit1->Enabled());
    EXPECT_TRUE(p.Edit1->TabStop);
    EXPECT_EQ(p.Edit1->Color, clWhite);
    EXPECT_TRUE(p.Button1->Enabled());
    EXPECT_FALSE(p.DateEdit1->ReadOnly());
}

TEST(Controls, OrdenaBotoesToolBarPlacesByTagAndSkipsHidden) {
    TToolBar barra(nullptr);
    auto botao = [&](const char* nome, int tag, int largura) {
        TToolButton* b = Make<TToolButton>(&barra, &barra, nome);
        b->Tag = tag;
        b->Width = largura;
        b->Left = 500;
        return b;
    };
    TToolButton* b0 = botao("B0", 0, 30);
    TToolButton* b2 = botao("B2", 2, 50);
    TToolButton* b1 = botao("B1", 1, 40);
    TToolButton* oculto = botao("BOculto", 3, 99);
    TToolButton* b4 = botao("B4", 4, 10);
    TToolButton* fora = botao("BFora", 9, 10);
    oculto->SetVisible(false);

    OrdenaBotoesToolBar(&barra);
    EXPECT_EQ(b0->Left, 0);
    EXPECT_EQ(b1->Left, 30);
    EXPECT_EQ(b2->Left, 70);
    EXPECT_EQ(b4->Left, 120);
    EXPECT_EQ(oculto->Left, 500);
    EXPECT_EQ(fora->Left, 500);
}

class Deferral : public testsupport::ErpTest {};

TEST_F(Deferral, HabilitaDiferimentoFollowsTheTaxSituation) {
    Exec("INSERT INTO KORVA_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, DIFERIMENTO) VALUES ('051', 1)");
    Exec("INSERT INTO KORVA_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, DIFERIMENTO) VALUES ('000', 0)");
    TDBEdit edit(nullptr);

    HabilitaDiferimento("051", &edit, -1);
    EXPECT_TRUE(edit.Enabled());
    EXPECT_EQ(edit.Color, clWhite);
    HabilitaDiferimento("000", &edit, -1);
    EXPECT_FALSE(edit.Enabled());
    EXPECT_EQ(edit.Color, clMenu);
    HabilitaDiferimento("000", &edit, 1);  // a given deferral needs no lookup
    EXPECT_TRUE(edit.Enabled());
    EXPECT_THROW(HabilitaDiferimento("999", &edit, -1), rtl::Exception);
}

}  // namespace
