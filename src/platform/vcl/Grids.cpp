#include "vcl/Grids.h"

#include <algorithm>

namespace vcl {

TStringGrid::TStringGrid(TComponent* AOwner) : TCustomControl(AOwner) {
    Width = 320;
    Height = 120;
    TabStop = true;
    cells_.assign(size_t(rowCount_), std::vector<std::string>(size_t(colCount_)));
}

void TStringGrid::SetColCount(int n) {
    colCount_ = std::max(n, 1);
    fixedCols_ = std::min(fixedCols_, colCount_ - 1);
    for (auto& r : cells_) r.resize(size_t(colCount_));
    if (colWidths_.size() > size_t(colCount_)) colWidths_.resize(size_t(colCount_));
    ClampCurrent();
}

void TStringGrid::SetRowCount(int n) {
    rowCount_ = std::max(n, 1);
    fixedRows_ = std::min(fixedRows_, rowCount_ - 1);
    cells_.resize(size_t(rowCount_), std::vector<std::string>(size_t(colCount_)));
    ClampCurrent();
}

void TStringGrid::SetFixedCols(int n) {
    fixedCols_ = std::clamp(n, 0, colCount_ - 1);
    ClampCurrent();
}

void TStringGrid::SetFixedRows(int n) {
    fixedRows_ = std::clamp(n, 0, rowCount_ - 1);
    ClampCurrent();
}

int TStringGrid::ColWidths(int col) const {
    if (col < 0 || size_t(col) >= colWidths_.size() || colWidths_[size_t(col)] < 0) return DefaultColWidth;
    return colWidths_[size_t(col)];
}

void TStringGrid::SetColWidths(int col, int width) {
    if (col < 0 || col >= colCount_) return;
    if (colWidths_.size() <= size_t(col)) colWidths_.resize(size_t(col) + 1, -1);
    colWidths_[size_t(col)] = std::max(width, 0);
}

std::string TStringGrid::Cells(int col, int row) const {
    if (col < 0 || row < 0 || col >= colCount_ || row >= rowCount_) return {};
    return cells_[size_t(row)][size_t(col)];
}

void TStringGrid::SetCells(int col, int row, std::string text) {
    if (col < 0 || row < 0 || col >= colCount_ || row >= rowCount_) return;
    cells_[size_t(row)][size_t(col)] = std::move(text);
    ++changes_;
}

void TStringGrid::SetCol(int col) {
    col_ = col;
    ClampCurrent();
}

void TStringGrid::SetRow(int row) {
    row_ = row;
    ClampCurrent();
}

void TStringGrid::ClampCurrent() {
    col_ = std::clamp(col_, fixedCols_, colCount_ - 1);
    row_ = std::clamp(row_, fixedRows_, rowCount_ - 1);
}

TGridCellLook TStringGrid::DrawCell(int col, int row) const {
    TGridCellLook look;
    look.Text = Cells(col, row);
    if (col < fixedCols_ || row < fixedRows_) {
        look.Color = clBtnFace;
    } else if (row == row_ && (col == col_ || Options.Contains(goRowSelect))) {
        look.Color = clHighlight;
        look.FontColor = clHighlightText;
    }
    return look;
}

void TStringGrid::UserClickCell(int col, int row) {
    if (col >= fixedCols_ && row >= fixedRows_ && col < colCount_ && row < rowCount_) {
        col_ = col;
        row_ = row;
    }
    if (OnClick) OnClick(this);
}

}  // namespace vcl
