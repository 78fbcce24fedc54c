// Canvases keep what handlers draw; a grid view gives each cell its bounds
// and hands on what a handler painted itself.
#include <optional>

#include "VclFixture.h"
#include "db/DataSource.h"
#include "db/MemTable.h"
#include "vcl/cxGrid.h"

using namespace vcl;

namespace {

TPicture Dot() {
    TPicture p;
    p.Data = {0x89, 'P', 'N', 'G'};
    return p;
}

TEST(CanvasTest, RecordsFillsTextsAndImagesInOrder) {
    TCanvas c;
    c.Brush.Color = clYellow;
    c.FillRect(TRect{10, 20, 110, 39});
    c.Font.Color = clRed;
    c.Font.Style.Include(fsBold);
    c.TextOut(30, 22, "São 12");  // six characters, seven bytes
    TImageList images(nullptr);
    images.Width = 20;
    images.Height = 18;
    images.Add(Dot());
    images.Draw(&c, 88, 21, 0);
    images.Draw(&c, 0, 0, 1);   // not in the list
    images.Draw(&c, 0, 0, -1);

    const TCanvasOps& ops = c.Operations();
    ASSERT_EQ(ops.size(), 3u);
    EXPECT_EQ(ops[0].Kind, TCanvasOpKind::Fill);
    EXPECT_EQ(ops[0].Rect, (TRect{10, 20, 110, 39}));
    EXPECT_EQ(ops[0].Color, clYellow);
    EXPECT_EQ(ops[1].Kind, TCanvasOpKind::Text);
    EXPECT_EQ(ops[1].Text, "São 12");
    EXPECT_EQ(ops[1].Color, clRed);
    EXPECT_TRUE(ops[1].FontStyle.Contains(fsBold));
    EXPECT_EQ(ops[1].Rect, (TRect{30, 22, 30 + 6 * 6, 22 + 13}));
    EXPECT_EQ(ops[2].Kind, TCanvasOpKind::Image);
    EXPECT_EQ(ops[2].Rect, (TRect{88, 21, 108, 39}));
    EXPECT_EQ(ops[2].Picture.Data, Dot().Data);
}

TEST(CanvasTest, TextMeasureFollowsTheFontHeight) {
    TCanvas c;
    EXPECT_EQ(c.TextWidth(""), 0);
    EXPECT_EQ(c.TextWidth("123"), 18);
    EXPECT_EQ(c.TextHeight("123"), 13);
    c.Font.SetHeight(-22);
    EXPECT_EQ(c.TextWidth("123"), 36);
    EXPECT_EQ(c.TextHeight("x"), 24);
}

class CellPaintTest : public VclTest {
protected:
    void SetUp() override {
        form = CreateForm<TForm>(nullptr);
        table = Make<db::TMemTable>(form, "T_Item");
        table->FieldDefs().Add("CODIGO", db::ftInteger);
        table->FieldDefs().Add("QTDE", db::ftInteger);
        table->CreateDataSet();
        for (int i = 1; i <= 3; ++i) table->AppendRecord({rtl::Variant(int64_t(i)), rtl::Variant(int64_t(i * 10))});
        ds = Make<db::TDataSource>(form, "DS_Item");
        ds->SetDataSet(table);
        auto* grid = Make<TcxGrid>(form, form, "cxGrid1").Get();
        view = Make<TcxGridDBTableView>(form, grid, "cxGrid1DBTableView1").Get();
        Make<TcxGridLevel>(form, grid, "cxGrid1Level1").Get()->SetGridView(view);
        view->DataController.SetDataSource(ds);
        codigo = Column("CODIGO", 60);
        oculta = Column("CODIGO", 30);
        oculta->Visible = false;
        qtde = Column("QTDE", 100);
    }
    void TearDown() override {
        form->Free();
        VclTest::TearDown();
    }
    TcxGridDBColumn* Column(const char* field, int width) {
        TcxGridDBColumn* c = view->CreateColumn();
        c->DataBinding.FieldName = field;
        c->Width = width;
        return c;
    }

    TForm* form = nullptr;
    db::TMemTable* table = nullptr;
    db::TDataSource* ds = nullptr;
    TcxGridDBTableView* view = nullptr;
    TcxGridDBColumn* codigo = nullptr;
    TcxGridDBColumn* oculta = nullptr;
    TcxGridDBColumn* qtde = nullptr;
};

TEST_F(CellPaintTest, CellsKnowTheirBoundsFromWidthsAndRowHeight) {
    std::vector<TRect> seen;
    view->OnCustomDrawCell = [&](TcxCustomGridTableView*, TcxCanvas*, TcxGridTableDataCellViewInfo* info, bool&) {
        seen.push_back(info->Bounds);
    };
    const int h = TcxCustomGridTableView::RowHeight();
    EXPECT_EQ(h, 19);
    view->DrawCell(0, codigo);
    view->DrawCell(2, qtde);
    view->OptionsView.Indicator = true;
    view->DrawCell(2, qtde);
    view->DrawCell(1, oculta);  // not shown: no place
    EXPECT_EQ(seen, (std::vector<TRect>{{0, h, 60, 2 * h},
                                        {60, 3 * h, 160, 4 * h},
                                        {72, 3 * h, 172, 4 * h},
                                        {}}));
}

TEST_F(CellPaintTest, WhatAHandlerPaintsItselfIsHandedOn) {
    view->OnCustomDrawCell = [&](TcxCustomGridTableView*, TcxCanvas* canvas, TcxGridTableDataCellViewInfo* info,
                                 bool& done) {
        canvas->FillRect(info->Bounds);
        if (info->Item != qtde) return;
        canvas->Font.Color = clRed;
        canvas->TextOut(info->Bounds.Left + 2, info->Bounds.Top + 2, info->Text);
        done = true;
    };
    std::optional<TcxGridCellPainting> painted;
    TGridCellLook look = view->DrawCell(1, qtde, &painted);
    EXPECT_EQ(look.Text, "20");
    EXPECT_EQ(look.FontColor, clRed);
    ASSERT_TRUE(painted);
    const int h = TcxCustomGridTableView::RowHeight();
    EXPECT_EQ(painted->Bounds, (TRect{60, 2 * h, 160, 3 * h}));
    ASSERT_EQ(painted->Operations.size(), 2u);
    EXPECT_EQ(painted->Operations[0].Rect, painted->Bounds);
    EXPECT_EQ(painted->Operations[0].Color, clWindow);
    EXPECT_EQ(painted->Operations[1].Text, "20");
    EXPECT_EQ(painted->Operations[1].Rect.Left, 62);

    // Left to the default drawing: nothing handed on, the look as before.
    look = view->DrawCell(1, codigo, &painted);
    EXPECT_FALSE(painted);
    EXPECT_EQ(look.Text, "2");
    EXPECT_EQ(look.FontColor, clWindowText);
}

}  // namespace

// The HLS scale of the run time: 0..240, the hue of a grey undefined (160).
TEST(ColorHLS, ConvertsBothWaysOnTheRunTimeScale) {
    struct Case {
        TColor Rgb;
        int H, L, S;
    };
    for (const Case& c : {Case{clRed, 0, 120, 240}, Case{clWhite, 160, 240, 0}, Case{clBlack, 160, 0, 0},
                          Case{clYellow, 40, 120, 240}, Case{TColor(0x80FF80), 80, 180, 240}}) {
        int h, l, s;
        ColorRGBToHLS(c.Rgb, h, l, s);
        EXPECT_EQ(h, c.H) << std::hex << c.Rgb;
        EXPECT_EQ(l, c.L) << std::hex << c.Rgb;
        EXPECT_EQ(s, c.S) << std::hex << c.Rgb;
        EXPECT_EQ(ColorHLSToRGB(h, l, s), c.Rgb) << std::hex << c.Rgb;
    }
    // A luminance past the scale is white, not a wrapped colour.
    EXPECT_EQ(ColorHLSToRGB(40, 255, 240), clWhite);
}
