/*
 * Keeps a vertical grid's list of rows and turns the current record's fields into text. Grid and
 * rows point at each other, rows_ one way and grid_ the other, and both destruction paths cut the
 * link so neither side is left with a dangling pointer. Text is looked up by field name on
 * request, so nothing is cached here.
 */
#include "vcl/cxVGrid.h"

#include <algorithm>

#include "db/DataSet.h"
#include "db/DataSource.h"
#include "db/Fields.h"
#include "rtl/DateTime.h"
#include "rtl/Strings.h"

namespace vcl {

void TcxDBEditorRow::SetParentComponent(TComponent* parent) {
    auto* g = dynamic_cast<TcxDBVerticalGrid*>(parent);
    if (!g) {
        TComponent::SetParentComponent(parent);
        return;
    }
    // Leaving the old grid first keeps a row from being listed twice; attaching it again to the
    // same grid moves it to the end.
    if (grid_) std::erase(grid_->rows_, this);
    grid_ = g;
    g->rows_.push_back(this);
}

void TcxDBEditorRow::BeforeDestruction() {
    if (grid_) std::erase(grid_->rows_, this);
    grid_ = nullptr;
    TComponent::BeforeDestruction();
}

TcxDBVerticalGrid::TcxDBVerticalGrid(TComponent* AOwner) : TCustomControl(AOwner) { TabStop = true; }

void TcxDBVerticalGrid::BeforeDestruction() {
    // Rows made by Add normally belong to the grid's owner and can outlive the grid, so they must
    // forget it before it goes.
    for (TcxDBEditorRow* r : rows_) r->grid_ = nullptr;
    rows_.clear();
    link_.SetDataSource(nullptr);
    TCustomControl::BeforeDestruction();
}

TcxDBEditorRow* TcxDBVerticalGrid::Add(std::string caption, std::string fieldName) {
    auto* r = new TcxDBEditorRow(Owner() ? Owner() : this);
    r->Properties.Caption = std::move(caption);
    r->Properties.DataBinding.FieldName = std::move(fieldName);
    r->SetParentComponent(this);
    return r;
}

std::vector<TcxDBEditorRow*> TcxDBVerticalGrid::VisibleRows() const {
    std::vector<TcxDBEditorRow*> out;
    for (TcxDBEditorRow* r : rows_)
        if (r->Visible) out.push_back(r);
    return out;
}

std::string TcxDBVerticalGrid::DisplayText(const TcxDBEditorRow* row) const {
    db::TDataSet* ds = DataSet();
    if (!row || !ds || !ds->Active() || ds->IsEmpty()) return {};
    db::TField* f = ds->FindField(row->Properties.DataBinding.FieldName);
    if (!f) return {};
    const std::string& formato = row->Properties.DisplayFormat;
    // A null value skips the mask, and a mask on a field neither numeric nor date-time is ignored
    // below.
    if (formato.empty() || f->IsNull()) return f->DisplayText();
    if (dynamic_cast<db::TNumericField*>(f)) return rtl::FormatFloat(formato, f->AsFloat());
    if (dynamic_cast<db::TDateTimeField*>(f)) return rtl::FormatDateTime(formato, f->AsDateTime());
    return f->DisplayText();
}

}  // namespace vcl
