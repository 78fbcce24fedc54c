#pragma once
// The string grid: a table of texts the code fills cell by cell, its first
// rows and columns fixed (titles), with a current cell the user moves by
// clicking.
#include <cstdint>
#include <string>
#include <vector>

#include "vcl/Controls.h"
#include "vcl/GridCommon.h"
#include "vcl/Set.h"
#include "vcl/StdCtrls.h"

namespace vcl {

enum TGridOption {
    goFixedVertLine,
    goFixedHorzLine,
    goVertLine,
    goHorzLine,
    goRangeSelect,
    goDrawFocusSelected,
    goRowSizing,
    goColSizing,
    goEditing,
    goTabs,
    goRowSelect,
    goThumbTracking
};
using TGridOptions = TSet<TGridOption>;

class TStringGrid : public TCustomControl {
    VCL_CLASS(TStringGrid, TCustomControl)
public:
    explicit TStringGrid(TComponent* AOwner);

    // Growing keeps the cells' texts, shrinking drops those outside; the
    // current cell stays inside the scrollable part.
    int ColCount() const { return colCount_; }
    void SetColCount(int n);
    int RowCount() const { return rowCount_; }
    void SetRowCount(int n);
    int FixedCols() const { return fixedCols_; }
    void SetFixedCols(int n);
    int FixedRows() const { return fixedRows_; }
    void SetFixedRows(int n);

    int DefaultColWidth = 64;
    int DefaultRowHeight = 24;
    // A column's width, DefaultColWidth until one is set.
    int ColWidths(int col) const;
    void SetColWidths(int col, int width);

    // Outside the grid a cell reads empty and takes no text.
    std::string Cells(int col, int row) const;
    void SetCells(int col, int row, std::string text);
    // Moves at every text written: a screen that sees it unmoved shows the
    // texts it read.
    uint64_t Changes() const { return changes_; }

    TGridOptions Options{goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goRangeSelect};
    TScrollStyle ScrollBars = ssBoth;

    int Col() const { return col_; }
    int Row() const { return row_; }
    void SetCol(int col);
    void SetRow(int row);

    // How a cell draws: fixed cells in the button face, the current cell
    // (the current row with goRowSelect) highlighted.
    TGridCellLook DrawCell(int col, int row) const;
    // As the user's click: a scrollable cell becomes the current one, then
    // OnClick runs; a fixed cell only runs OnClick.
    void UserClickCell(int col, int row);

private:
    void ClampCurrent();
    int colCount_ = 5, rowCount_ = 5, fixedCols_ = 1, fixedRows_ = 1;
    int col_ = 1, row_ = 1;
    std::vector<std::vector<std::string>> cells_;  // [row][col]
    std::vector<int> colWidths_;
    uint64_t changes_ = 0;
};

}  // namespace vcl
