// The string grid: cells kept through resizing, the current cell inside
// the scrollable part, its looks and the user's clicks.
#include "VclFixture.h"
#include "vcl/Grids.h"

using namespace vcl;

TEST_F(VclTest, StringGridKeepsCellsAndClampsTheCurrentCell) {
    auto* form = CreateForm<TForm>(nullptr);
    auto* g = Make<TStringGrid>(form, form, "Grade").Get();
    EXPECT_EQ(g->ColCount(), 5);
    EXPECT_EQ(g->RowCount(), 5);
    EXPECT_EQ(g->Row(), 1);  // the first scrollable row
    g->SetCells(4, 4, "canto");
    g->SetCells(1, 1, "dentro");
    g->SetCells(5, 0, "fora");  // outside: no text taken
    EXPECT_EQ(g->Cells(5, 0), "");
    g->SetRow(4);
    g->SetRowCount(3);  // the last rows go, the current row with them
    EXPECT_EQ(g->Row(), 2);
    g->SetRowCount(6);
    EXPECT_EQ(g->Cells(4, 4), "");
    EXPECT_EQ(g->Cells(1, 1), "dentro");
    g->SetRowCount(1);  // no scrollable row left: no fixed row either
    EXPECT_EQ(g->FixedRows(), 0);
    EXPECT_EQ(g->Row(), 0);
    EXPECT_EQ(g->ColWidths(3), 64);
    g->SetColWidths(3, 120);
    g->DefaultColWidth = 50;
    EXPECT_EQ(g->ColWidths(3), 120);
    EXPECT_EQ(g->ColWidths(2), 50);
    delete form;
}

TEST_F(VclTest, StringGridLooksAndClicks) {
    auto* form = CreateForm<TForm>(nullptr);
    auto* g = Make<TStringGrid>(form, form, "Grade").Get();
    g->SetColCount(3);
    g->SetRowCount(4);
    g->SetFixedCols(0);
    g->OnClick = Tracer("click");
    form->Show();
    struct Caso {
        int col, row;
        TColor cor;
    };
    // Column 0 is no longer fixed; row 0 still is. The current cell (1, 1)
    // alone, then its whole row with goRowSelect.
    for (const Caso& c : {Caso{0, 0, clBtnFace}, {1, 1, clHighlight}, {0, 1, clWindow}, {1, 2, clWindow}})
        EXPECT_EQ(g->DrawCell(c.col, c.row).Color, c.cor) << c.col << "," << c.row;
    g->Options.Include(goRowSelect);
    EXPECT_EQ(g->DrawCell(2, 1).Color, clHighlight);
    EXPECT_EQ(g->DrawCell(2, 1).FontColor, clHighlightText);

    ASSERT_TRUE(ui.ClickGridCell(g, 3, 2));
    EXPECT_EQ(g->Row(), 3);
    EXPECT_EQ(g->Col(), 2);
    ASSERT_TRUE(ui.ClickGridCell(g, 0, 1));  // a title: only the click
    EXPECT_EQ(g->Row(), 3);
    EXPECT_EQ(trace, (std::vector<std::string>{"click", "click"}));
    g->SetEnabled(false);
    EXPECT_FALSE(ui.ClickGridCell(g, 2, 0));
    delete form;
}
