#include "vcl/cxGrid.h"

#include "rtl/Exception.h"

#include "vcl/MaskUtils.h"
#include "rtl/Messages.h"

#include <algorithm>
#include <map>

#include "rtl/Strings.h"
#include "vcl/DBCtrls.h"
#include "vcl/cxDBEdit.h"
#include "vcl/cxMemoPopup.h"

namespace vcl {

namespace {

constexpr int kIndicatorWidth = 12;

using db::CompareValues;  // Null first, numbers and dates by value, the rest as text

// SQL LIKE with '%' and '_', case-insensitive.
bool LikeMatch(std::string_view text, std::string_view pattern) {
    std::string t = rtl::AnsiUpperCase(text), p = rtl::AnsiUpperCase(pattern);
    std::vector<std::vector<bool>> m(t.size() + 1, std::vector<bool>(p.size() + 1, false));
    m[0][0] = true;
    for (size_t j = 1; j <= p.size(); ++j) m[0][j] = m[0][j - 1] && p[j - 1] == '%';
    for (size_t i = 1; i <= t.size(); ++i)
        for (size_t j = 1; j <= p.size(); ++j) {
            if (p[j - 1] == '%') m[i][j] = m[i][j - 1] || m[i - 1][j];
            else m[i][j] = m[i - 1][j - 1] && (p[j - 1] == '_' || p[j - 1] == t[i - 1]);
        }
    return m[t.size()][p.size()];
}

bool FilterMatch(const rtl::Variant& v, const TcxFilterCriteriaItem& item) {
    int c = CompareValues(v, item.Value);
    std::string text = rtl::AnsiUpperCase(rtl::VarToStr(v));
    std::string want = rtl::AnsiUpperCase(rtl::VarToStr(item.Value));
    switch (item.OperatorKind) {
        case foEqual: return c == 0;
        case foNotEqual: return c != 0;
        case foLess: return c < 0;
        case foLessEqual: return c <= 0;
        case foGreater: return c > 0;
        case foGreaterEqual: return c >= 0;
        case foLike: return LikeMatch(rtl::VarToStr(v), rtl::VarToStr(item.Value));
        case foNotLike: return !LikeMatch(rtl::VarToStr(v), rtl::VarToStr(item.Value));
        case foContains: return text.find(want) != std::string::npos;
        case foBeginsWith: return text.rfind(want, 0) == 0;
        case foEndsWith: return text.size() >= want.size() && text.compare(text.size() - want.size(), want.size(), want) == 0;
    }
    return false;
}


}  // namespace

// ---- records ---------------------------------------------------------------------

bool TcxCustomGridRecord::Focused() const { return view_->FocusedRowIndex() == index_ && index_ >= 0; }

bool TcxCustomGridRecord::Selected() const { return view_->RowSelected(index_); }

rtl::Variant TcxCustomGridRecord::Values(int itemIndex) const {
    return view_->DataController.Values(recordIndex_, itemIndex);
}

std::string TcxCustomGridRecord::DisplayTexts(int itemIndex) const {
    return view_->DataController.GetDisplayText(recordIndex_, itemIndex);
}

// ---- columns ----------------------------------------------------------------------

void TcxGridColumn::SetSortOrder(TcxDataSortOrder o) {
    if (o == soNone) {
        sortIndex_ = -1;
    } else if (sortOrder_ == soNone) {
        // Sorted last, after the columns already sorted.
        sortIndex_ = 0;
        if (view_)
            for (int i = 0; i < view_->ColumnCount(); ++i)
                if (view_->Columns(i) != this) sortIndex_ = std::max(sortIndex_, view_->Columns(i)->SortIndex() + 1);
    }
    sortOrder_ = o;
    if (view_) view_->Invalidate();
}

void TcxGridColumn::SetGroupIndex(int i) {
    groupIndex_ = i;
    if (view_) view_->Invalidate();
}

int TcxGridColumn::Index() const {
    if (!view_) return -1;
    for (int i = 0; i < view_->ColumnCount(); ++i)
        if (view_->Columns(i) == this) return i;
    return -1;
}

db::TField* TcxGridColumn::Field() const {
    if (!view_ || !view_->Active() || BoundFieldName().empty()) return nullptr;
    return view_->DataSet()->FindField(BoundFieldName());
}

std::string TcxGridColumn::DisplayCaption() const {
    if (!Caption.empty() || NoCaption) return Caption;
    if (db::TField* f = Field()) return f->DisplayLabel();
    return BoundFieldName();
}

std::string TcxGridColumn::HeaderCaption() const {
    return IsCheckColumn() && Caption.empty() ? std::string() : DisplayCaption();
}

std::string TcxGridColumn::ValueText(const db::TField& f) const {
    TcxCustomEditProperties* p = properties_.get();
    if (auto* c = dynamic_cast<TcxCurrencyEditProperties*>(p)) return cxNumberToText(c->DisplayFormat, f.Value());
    if (auto* c = dynamic_cast<TcxCalcEditProperties*>(p)) {
        if (f.IsNull()) return "";
        return c->DisplayFormat.empty() ? rtl::FloatToStr(f.AsFloat()) : cxNumberToText(c->DisplayFormat, f.Value());
    }
    if (auto* d = dynamic_cast<TcxDateEditProperties*>(p)) return cxDateToText(*d, f.Value());
    if (auto* m = dynamic_cast<TcxMaskEditProperties*>(p); m && !m->EditMask.empty())
        return FormatMaskText(m->EditMask, f.Text());
    if (auto* l = dynamic_cast<TcxLookupComboBoxProperties*>(p))
        return LookupText(l->ListSource ? l->ListSource->DataSet() : nullptr, l->KeyFieldNames, l->ListFields(),
                          l->ListFieldIndex, f.Value());
    return f.DisplayText();
}

TGridValueKind TcxGridColumn::ValueKind(std::string& format) const {
    format.clear();
    TcxCustomEditProperties* p = properties_.get();
    if (auto* c = dynamic_cast<TcxCurrencyEditProperties*>(p)) {
        format = c->DisplayFormat;
        return TGridValueKind::Number;
    }
    if (auto* c = dynamic_cast<TcxCalcEditProperties*>(p)) {
        format = c->DisplayFormat;
        return TGridValueKind::Number;
    }
    if (auto* d = dynamic_cast<TcxDateEditProperties*>(p)) {
        format = !d->DisplayFormat.empty() ? d->DisplayFormat : d->Kind == ckDateTime ? "c" : "ddddd";
        return TGridValueKind::DateTime;
    }
    // These show a text of their own rather than the value.
    if (auto* m = dynamic_cast<TcxMaskEditProperties*>(p); m && !m->EditMask.empty()) return TGridValueKind::Text;
    if (dynamic_cast<TcxLookupComboBoxProperties*>(p) || IsCheckColumn()) return TGridValueKind::Text;
    db::TField* f = Field();
    return f ? GridFieldKind(*f, format) : TGridValueKind::Text;
}

bool TcxGridColumn::IsCheckColumn() const { return PropertiesAs<TcxCheckBoxProperties>() != nullptr; }

TCheckBoxState TcxGridColumn::CheckStateOf(int recordIndex) const {
    auto* p = PropertiesAs<TcxCheckBoxProperties>();
    db::TField* f = Field();
    if (!p || !f) return cbUnchecked;
    auto view = view_->DataSet()->ViewRow(recordIndex);
    if (!view.Valid()) return cbUnchecked;
    rtl::Variant v = f->Value();
    if (v.IsNullOrEmpty()) return p->AllowGrayed ? cbGrayed : cbUnchecked;
    auto same = [&](const rtl::Variant& want) {
        try {
            if (want.Type() == rtl::VarType::Boolean) return v.AsBoolean() == want.AsBoolean();
            if (want.Type() == rtl::VarType::String) return rtl::SameText(v.AsString(), want.AsString());
            return v.AsFloat() == want.AsFloat();
        } catch (const rtl::Exception&) {
            return false;
        }
    };
    if (same(p->ValueChecked)) return cbChecked;
    if (same(p->ValueUnchecked)) return cbUnchecked;
    return p->AllowGrayed ? cbGrayed : cbUnchecked;
}

std::string TcxGridColumn::DisplayTextOf(int recordIndex) const {
    db::TField* f = Field();
    if (!f) return "";
    auto view = view_->DataSet()->ViewRow(recordIndex);
    if (!view.Valid()) return std::string();
    if (auto* p = PropertiesAs<TcxCheckBoxProperties>()) {
        const std::string& texto = CheckStateOf(recordIndex) == cbChecked ? p->DisplayChecked : p->DisplayUnchecked;
        if (!texto.empty()) return texto;
    }
    return ValueText(*f);
}

rtl::Variant TcxGridColumn::ValueOf(int recordIndex) const {
    db::TField* f = Field();
    if (!f) return {};
    auto view = view_->DataSet()->ViewRow(recordIndex);
    return view.Valid() ? f->Value() : rtl::Variant();
}

void TcxGridColumn::SetParentComponent(TComponent* parent) {
    if (auto* v = dynamic_cast<TcxCustomGridTableView*>(parent)) SetGridView(v);
}

void TcxGridColumn::SetGridView(TcxCustomGridTableView* v) {
    if (v == view_) return;
    if (view_) view_->RemoveColumn(this);
    view_ = nullptr;
    if (v) v->AddColumn(this);
}

void TcxGridColumn::BeforeDestruction() {
    if (view_) view_->RemoveColumn(this);
    Inherited::BeforeDestruction();
}

// ---- summaries --------------------------------------------------------------------

TcxDataSummaryItem* TcxDataSummaryItems::Add() {
    items_.push_back(std::make_unique<TcxDataSummaryItem>());
    return items_.back().get();
}

TcxDataSummaryItem* TcxDataSummaryItems::Add(TcxGridColumn* column, TcxSummaryKind kind, std::string format) {
    TcxDataSummaryItem* i = Add();
    i->Column = column;
    i->Kind = kind;
    i->Format = std::move(format);
    return i;
}

TcxDataSummaryItem* TcxDataSummaryItems::Items(int index) const {
    if (index < 0 || index >= Count())
        throw EInvalidOperation(rtl::msg::ListIndex(index));
    return items_[size_t(index)].get();
}

rtl::Variant TcxDataSummary::FooterSummaryValues(int index) const {
    TcxDataSummaryItem* i = FooterSummaryItems.Items(index);
    return view_->SummaryValue(i->Column, i->FieldName, i->Kind, view_->RowRecords());
}

std::string TcxDataSummary::FooterSummaryTexts(int index) const {
    TcxDataSummaryItem* i = FooterSummaryItems.Items(index);
    return view_->SummaryText(i, i->Column, i->Kind, i->Format, FooterSummaryValues(index), true);
}

// ---- filter -----------------------------------------------------------------------

void TcxFilterCriteriaItemList::AddItem(TcxGridColumn* column, TcxFilterOperatorKind op,
                                        const rtl::Variant& value, std::string displayValue) {
    items_.push_back({column, op, value, std::move(displayValue)});
}

void TcxDataFilterCriteria::SetActive(bool v) {
    active_ = v;
    Changed();
}

void TcxDataFilterCriteria::Changed() { view_->Invalidate(); }

// ---- data controller -----------------------------------------------------------------

TcxGridDBDataController::TcxGridDBDataController(TcxCustomGridTableView* v)
    : Summary(v), Filter(v), view_(v) {}

db::TDataSource* TcxGridDBDataController::DataSource() const { return view_->Link().DataSource(); }

void TcxGridDBDataController::SetDataSource(db::TDataSource* ds) {
    view_->Link().SetDataSource(ds);
    view_->Invalidate();
}

db::TDataSet* TcxGridDBDataController::DataSet() const { return view_->DataSet(); }

int TcxGridDBDataController::RecordCount() const {
    return view_->Active() ? view_->DataSet()->ViewRowCount() : 0;
}

int TcxGridDBDataController::RowCount() const { return int(view_->RowRecords().size()); }

int TcxGridDBDataController::FocusedRecordIndex() const {
    return view_->Active() ? view_->DataSet()->ViewCurrentRow() : -1;
}

void TcxGridDBDataController::SetFocusedRecordIndex(int recordIndex) {
    int row = GetRowIndexByRecordIndex(recordIndex);
    if (row >= 0) view_->FocusRow(row);
}

int TcxGridDBDataController::FocusedRowIndex() const { return view_->FocusedRowIndex(); }

void TcxGridDBDataController::SetFocusedRowIndex(int rowIndex) { view_->FocusRow(rowIndex); }

int TcxGridDBDataController::GetRowIndexByRecordIndex(int recordIndex) const {
    const std::vector<int>& rows = view_->RowRecords();
    auto it = std::find(rows.begin(), rows.end(), recordIndex);
    return it == rows.end() ? -1 : int(it - rows.begin());
}

int TcxGridDBDataController::GetRowRecordIndex(int rowIndex) const {
    const std::vector<int>& rows = view_->RowRecords();
    return rowIndex >= 0 && rowIndex < int(rows.size()) ? rows[size_t(rowIndex)] : -1;
}

rtl::Variant TcxGridDBDataController::Values(int recordIndex, int itemIndex) const {
    db::TField* f = view_->Columns(itemIndex)->Field();
    if (!f) return rtl::Null;
    auto v = view_->DataSet()->ViewRow(recordIndex);
    return v.Valid() ? f->Value() : rtl::Null;
}

std::string TcxGridDBDataController::GetDisplayText(int recordIndex, int itemIndex) const {
    return view_->Columns(itemIndex)->DisplayTextOf(recordIndex);
}

rtl::Variant TcxGridDBDataController::GetRecordId(int recordIndex) const {
    if (!view_->Active() || KeyFieldNames.empty()) return rtl::Null;
    db::TField* f = view_->DataSet()->FindField(KeyFieldNames);
    if (!f) return rtl::Null;
    auto v = view_->DataSet()->ViewRow(recordIndex);
    return v.Valid() ? f->Value() : rtl::Null;
}

bool TcxGridDBDataController::LocateByKey(const rtl::Variant& key) {
    if (!view_->Active() || KeyFieldNames.empty()) return false;
    return view_->DataSet()->Locate(KeyFieldNames, key);
}

int TcxGridDBDataController::GetSelectedCount() const { return view_->SelectedRecordCount(); }

int TcxGridDBDataController::GetSelectedRowIndex(int index) const {
    return view_->SelectedRecords(index).Index();
}

int TcxGridDBDataController::GetSelectedRecordIndex(int index) const {
    return view_->SelectedRecords(index).RecordIndex();
}

void TcxGridDBDataController::ChangeRowSelection(int rowIndex, bool selected) {
    int rec = GetRowRecordIndex(rowIndex);
    if (rec >= 0) view_->Selection().Select(view_->DataSet()->RowBookmark(rec), selected);
}

void TcxGridDBDataController::ClearSelection() { view_->Selection().Clear(); }

void TcxGridDBDataController::SelectAll() {
    view_->Selection().Clear();
    for (int r = 0; r < RowCount(); ++r) ChangeRowSelection(r, true);
}

// ---- views ----------------------------------------------------------------------------

void TcxCustomGridView::SetParentComponent(TComponent* parent) {
    if (auto* g = dynamic_cast<TcxGrid*>(parent)) SetGrid(g);
}

void TcxCustomGridView::SetGrid(TcxGrid* grid) {
    if (grid == grid_) return;
    if (grid_) {
        std::erase(grid_->views_, this);
        if (site_) site_->Free();
        site_ = nullptr;
    }
    grid_ = grid;
    if (!grid) return;
    grid->views_.push_back(this);
    site_ = new TcxGridSite(this, this);
    site_->SetParent(grid);
    grid->UpdateSites();
}

void TcxCustomGridView::BeforeDestruction() {
    SetGrid(nullptr);
    Inherited::BeforeDestruction();
}

TcxCustomGridTableView::TcxCustomGridTableView(TComponent* AOwner)
    : TcxCustomGridView(AOwner), DataController(this), selection_([this] { return DataSet(); }) {
    link_.OnChange = [this] { LinkChanged(); };
    link_.OnScroll = [this] { CheckFocusedRecord(); };
    link_.OnUpdateData = [this] {
        if (!editing_ || !editModified_ || !focusedColumn_) return;
        db::TField* f = focusedColumn_->Field();
        if (!f) return;
        if (!link_.Editing()) link_.Edit();
        TcxCustomEditProperties* p = focusedColumn_->Properties();
        // A refused value keeps the editor open on what was typed; the
        // exception stops the move or post that asked for the value.
        if (p && p->OnValidate) {
            rtl::Variant display = editText_;
            std::string errorText;
            bool error = false;
            p->OnValidate(this, display, errorText, error);
            if (error) throw EcxEditValidationError(errorText.empty() ? std::string("Valor inválido") : errorText);
            editText_ = rtl::VarToStr(display);
        }
        if (auto* c = dynamic_cast<TcxCurrencyEditProperties*>(p))
            f->SetValue(cxTextToNumber(editText_, c->MinValue, c->MaxValue));
        else if (dynamic_cast<TcxCalcEditProperties*>(p)) f->SetValue(cxTextToNumber(editText_));
        else if (auto* d = dynamic_cast<TcxDateEditProperties*>(p)) f->SetValue(cxTextToDate(*d, editText_));
        else if (auto* m = dynamic_cast<TcxMaskEditProperties*>(p); m && !m->EditMask.empty()) {
            TEditMask mask(m->EditMask);
            f->SetText(mask.Stored(mask.EditText(editText_)));
        } else f->SetText(editText_);
        editModified_ = false;
    };
}

TcxCustomGridTableView::~TcxCustomGridTableView() {
    for (TcxGridColumn* c : columns_) c->view_ = nullptr;
}

TcxGridColumn* TcxCustomGridTableView::Columns(int index) const {
    if (index < 0 || index >= ColumnCount())
        throw EInvalidOperation(rtl::msg::ListIndex(index));
    return columns_[size_t(index)];
}

TcxGridColumn* TcxCustomGridTableView::GetColumnByFieldName(std::string_view name) const {
    for (TcxGridColumn* c : columns_)
        if (rtl::SameText(c->BoundFieldName(), name)) return c;
    return nullptr;
}

std::vector<TcxGridColumn*> TcxCustomGridTableView::VisibleColumns() const {
    std::vector<TcxGridColumn*> out;
    for (TcxGridColumn* c : columns_)
        if (c->Visible) out.push_back(c);
    return out;
}

void TcxCustomGridTableView::AddColumn(TcxGridColumn* c) {
    columns_.push_back(c);
    c->view_ = this;
    if (!focusedColumn_) focusedColumn_ = c;
    Invalidate();
}

void TcxCustomGridTableView::RemoveColumn(TcxGridColumn* c) {
    std::erase(columns_, c);
    c->view_ = nullptr;
    if (focusedColumn_ == c) focusedColumn_ = columns_.empty() ? nullptr : columns_.front();
    Invalidate();
}

void TcxCustomGridTableView::Invalidate() {
    rowsValid_ = false;
    ++changes_;
}

void TcxCustomGridTableView::LinkChanged() {
    Invalidate();
    if (!Active()) expanded_.clear();  // a reopened dataset starts collapsed
    db::TDataSet* ds = DataSet();
    bool dsEditing = ds && Active() && (ds->State() == db::dsEdit || ds->State() == db::dsInsert);
    if (editing_ && !dsEditing && editModified_) {
        editing_ = false;
        editModified_ = false;
    }
    CheckFocusedRecord();
}

void TcxCustomGridTableView::CheckFocusedRecord() {
    db::TDataSet* ds = DataSet();
    int rec = ds && Active() ? ds->ViewCurrentRow() : -1;
    db::TBookmark b = rec >= 0 ? ds->RowBookmark(rec) : db::TBookmark{};
    if (rec == lastFocusedRecord_ && b == lastFocused_) return;
    int prev = lastFocusedRecord_;
    lastFocusedRecord_ = rec;
    lastFocused_ = b;
    editing_ = false;
    editModified_ = false;
    if (!OnFocusedRecordChanged) return;
    TcxCustomGridRecord prevRec(this, prev, prev >= 0 ? DataController.GetRowIndexByRecordIndex(prev) : -1);
    TcxCustomGridRecord newRec(this, rec, rec >= 0 ? DataController.GetRowIndexByRecordIndex(rec) : -1);
    OnFocusedRecordChanged(this, prev >= 0 ? &prevRec : nullptr, rec >= 0 ? &newRec : nullptr, false);
}

bool TcxCustomGridTableView::RecordPasses(int recordIndex) const {
    const TcxFilterCriteriaItemList& root = DataController.Filter.Root;
    if (!DataController.Filter.Active() || root.Count() == 0) return true;
    auto view = DataSet()->ViewRow(recordIndex);
    if (!view.Valid()) return true;  // the record being inserted
    bool any = false, all = true;
    for (int i = 0; i < root.Count(); ++i) {
        const TcxFilterCriteriaItem& item = root.Items(i);
        db::TField* f = item.Column ? item.Column->Field() : nullptr;
        bool ok = f && FilterMatch(f->Value(), item);
        any = any || ok;
        all = all && ok;
    }
    return root.BoolOperatorKind == fboAnd ? all : any;
}

const std::vector<int>& TcxCustomGridTableView::RowRecords() const {
    if (rowsValid_) return rows_;
    rows_.clear();
    db::TDataSet* ds = DataSet();
    if (ds && Active()) {
        const bool gridMode = DataController.DataModeController.GridMode;
        for (int r = 0, n = ds->ViewRowCount(); r < n; ++r)
            if (gridMode || RecordPasses(r)) rows_.push_back(r);
        if (gridMode) {
            rowsValid_ = true;
            return rows_;
        }
        // Grouping columns first (by group index), then the sorted ones.
        std::vector<std::pair<TcxGridColumn*, bool>> keys;
        std::vector<TcxGridColumn*> grouped;
        for (TcxGridColumn* c : columns_)
            if (c->GroupIndex() >= 0 && c->Field()) grouped.push_back(c);
        std::stable_sort(grouped.begin(), grouped.end(),
                         [](auto* a, auto* b) { return a->GroupIndex() < b->GroupIndex(); });
        for (TcxGridColumn* c : grouped) keys.push_back({c, c->SortOrder() == soDescending});
        for (TcxGridColumn* c : columns_)
            if (c->SortOrder() != soNone && c->GroupIndex() < 0 && c->Field())
                keys.push_back({c, c->SortOrder() == soDescending});
        if (!keys.empty()) {
            std::vector<std::vector<rtl::Variant>> values(size_t(ds->ViewRowCount()));
            for (int r : rows_) {
                auto view = ds->ViewRow(r);
                for (auto& k : keys) values[size_t(r)].push_back(k.first->Field()->Value());
            }
            std::stable_sort(rows_.begin(), rows_.end(), [&](int a, int b) {
                for (size_t i = 0; i < keys.size(); ++i) {
                    int c = CompareValues(values[size_t(a)][i], values[size_t(b)][i]);
                    if (c != 0) return keys[i].second ? c > 0 : c < 0;
                }
                return false;
            });
        }
    }
    rowsValid_ = true;
    return rows_;
}

TcxCustomGridRecord TcxCustomGridTableView::Record(int rowIndex) const {
    return TcxCustomGridRecord(this, DataController.GetRowRecordIndex(rowIndex), rowIndex);
}

std::vector<TcxGridGroupRow> TcxCustomGridTableView::GroupRows() const {
    std::vector<TcxGridGroupRow> groups;
    std::vector<TcxGridColumn*> grouped;
    for (TcxGridColumn* c : columns_)
        if (c->GroupIndex() >= 0) grouped.push_back(c);
    if (grouped.empty()) return groups;
    std::stable_sort(grouped.begin(), grouped.end(),
                     [](auto* a, auto* b) { return a->GroupIndex() < b->GroupIndex(); });
    const std::vector<int>& rows = RowRecords();
    for (int i = 0; i < int(rows.size()); ++i) {
        std::string text;
        for (TcxGridColumn* c : grouped) {
            if (!text.empty()) text += "; ";
            text += c->DisplayCaption() + " : " + c->DisplayTextOf(rows[size_t(i)]);
        }
        if (groups.empty() || groups.back().Text != text) groups.push_back({text, {}, {}});
        groups.back().Rows.push_back(i);
    }
    const TcxDataSummaryItems& items = DataController.Summary.DefaultGroupSummaryItems;
    for (TcxGridGroupRow& g : groups) {
        std::vector<int> recs;
        for (int r : g.Rows) recs.push_back(rows[size_t(r)]);
        for (int i = 0; i < items.Count(); ++i) {
            TcxDataSummaryItem* it = items.Items(i);
            rtl::Variant v = SummaryValue(it->Column, it->FieldName, it->Kind, recs);
            g.SummaryTexts.push_back(SummaryText(it, it->Column, it->Kind, it->Format, v, false));
        }
        for (TcxGridColumn* c : columns_)
            if (c->Summary.GroupKind != skNone) {
                rtl::Variant v = SummaryValue(c, "", c->Summary.GroupKind, recs);
                g.SummaryTexts.push_back(SummaryText(nullptr, c, c->Summary.GroupKind, c->Summary.GroupFormat, v, false));
            }
    }
    return groups;
}

namespace {
TGridAggregate AggregateOf(TcxSummaryKind kind) {
    switch (kind) {
        case skSum: return TGridAggregate::Sum;
        case skMin: return TGridAggregate::Min;
        case skMax: return TGridAggregate::Max;
        case skCount: return TGridAggregate::Count;
        case skAverage: return TGridAggregate::Average;
        default: return TGridAggregate::None;
    }
}
}  // namespace

rtl::Variant TcxCustomGridTableView::SummaryValue(const TcxGridColumn* column, std::string_view fieldName,
                                                  TcxSummaryKind kind, const std::vector<int>& rows) const {
    db::TDataSet* ds = DataSet();
    if (!ds || !Active() || kind == skNone) return rtl::Null;
    db::TField* f = column ? column->Field() : ds->FindField(fieldName);
    return GridAggregate(*ds, f, AggregateOf(kind), rows);
}

std::string TcxCustomGridTableView::SummaryText(TcxDataSummaryItem* item, const TcxGridColumn* column,
                                                TcxSummaryKind kind, const std::string& format,
                                                const rtl::Variant& v, bool footer) const {
    std::string text;
    auto* c = column ? column->PropertiesAs<TcxCurrencyEditProperties>() : nullptr;
    // Without a format of its own a currency column's summary reads as its cells.
    if (!v.IsNullOrEmpty() && format.empty() && kind != skCount && c) text = cxNumberToText(c->DisplayFormat, v);
    else text = GridAggregateText(v, AggregateOf(kind), format);
    if (item && item->OnGetText) item->OnGetText(item, v, footer, text);
    return text;
}

std::string TcxCustomGridTableView::FooterText(const TcxGridColumn* column) const {
    const TcxDataSummaryItems& items = DataController.Summary.FooterSummaryItems;
    for (int i = 0; i < items.Count(); ++i) {
        TcxDataSummaryItem* it = items.Items(i);
        bool mine = it->Column == column ||
                    (!it->Column && !it->FieldName.empty() && rtl::SameText(it->FieldName, column->BoundFieldName()));
        if (mine && it->Position == spFooter) return DataController.Summary.FooterSummaryTexts(i);
    }
    if (column->Summary.FooterKind != skNone) {
        rtl::Variant v = SummaryValue(column, "", column->Summary.FooterKind, RowRecords());
        return SummaryText(nullptr, column, column->Summary.FooterKind, column->Summary.FooterFormat, v, true);
    }
    return "";
}

int TcxCustomGridTableView::FocusedRowIndex() const {
    return DataController.GetRowIndexByRecordIndex(DataController.FocusedRecordIndex());
}

void TcxCustomGridTableView::SetFocusedColumn(TcxGridColumn* c) {
    if (c == focusedColumn_ || (c && c->GridView() != this)) return;
    PostEditor();
    editing_ = false;
    focusedColumn_ = c;
}

bool TcxCustomGridTableView::RowSelected(int rowIndex) const {
    if (rowIndex < 0) return false;
    if (!OptionsSelection.MultiSelect) return rowIndex == FocusedRowIndex();
    int rec = DataController.GetRowRecordIndex(rowIndex);
    return rec >= 0 && selection_.Selected(DataSet()->RowBookmark(rec));
}

int TcxCustomGridTableView::SelectedRecordCount() const {
    int n = 0;
    for (int r = 0, c = int(RowRecords().size()); r < c; ++r)
        if (RowSelected(r)) ++n;
    return n;
}

TcxCustomGridRecord TcxCustomGridTableView::SelectedRecords(int index) const {
    for (int r = 0, c = int(RowRecords().size()); r < c; ++r)
        if (RowSelected(r) && index-- == 0) return Record(r);
    throw EInvalidOperation(rtl::msg::ListIndex());
}

void TcxCustomGridTableView::FocusRow(int rowIndex) {
    const std::vector<int>& rows = RowRecords();
    if (rows.empty() || !Active()) return;
    rowIndex = std::clamp(rowIndex, 0, int(rows.size()) - 1);
    if (rowIndex == FocusedRowIndex()) return;
    db::TDataSet* ds = DataSet();
    db::TBookmark b = ds->RowBookmark(rows[size_t(rowIndex)]);
    ds->CheckBrowseMode();
    if (b.Valid() && ds->BookmarkValid(b)) ds->GotoBookmark(b);
}

TcxGridTableDataCellViewInfo TcxCustomGridTableView::CellInfo(TcxCustomGridRecord& rec, TcxGridColumn* column) const {
    TcxGridTableDataCellViewInfo info;
    info.GridRecord = &rec;
    info.Item = column;
    if (column) {
        info.Value = DataController.Values(rec.RecordIndex(), column->Index());
        info.Text = column->DisplayTextOf(rec.RecordIndex());
    }
    info.Selected = RowSelected(rec.Index());
    info.Focused = rec.Index() == FocusedRowIndex() && column == focusedColumn_;
    info.Bounds = CellBounds(rec.Index(), column);
    return info;
}

TRect TcxCustomGridTableView::CellBounds(int rowIndex, const TcxGridColumn* column) const {
    int left = OptionsView.Indicator ? kIndicatorWidth : 0;
    for (TcxGridColumn* c : VisibleColumns()) {
        if (c == column) {
            int top = RowHeight() * (rowIndex + 1);
            return TRect{left, top, left + c->Width, top + RowHeight()};
        }
        left += c->Width;
    }
    return {};
}

TcxGridHitTest TcxCustomGridTableView::GetHitTest(int x, int y) const {
    TcxGridHitTest hit;
    if (!Active() || y < RowHeight()) return hit;
    const int row = y / RowHeight() - 1;
    if (row >= DataController.RowCount()) return hit;
    int left = OptionsView.Indicator ? kIndicatorWidth : 0;
    if (x < left) return hit;
    for (TcxGridColumn* c : VisibleColumns()) {
        if (x < left + c->Width) {
            hit.RowIndex = row;
            hit.Column = c;
            break;
        }
        left += c->Width;
    }
    return hit;
}

void TcxCustomGridTableView::UserMouseMove(int x, int y, TShiftState shift) {
    if (OnMouseMove) OnMouseMove(this, shift, x, y);
}

void TcxCustomGridTableView::UserMouseLeave() {
    if (OnMouseLeave) OnMouseLeave(this);
}

int TcxCustomGridTableView::RowHeight() {
    static const int height = TCanvas().TextHeight("Wg") + 6;
    return height;
}

TGridCellLook TcxCustomGridTableView::DrawCell(int rowIndex, TcxGridColumn* column,
                                               std::optional<TcxGridCellPainting>* painted) {
    if (painted) painted->reset();
    TcxCustomGridRecord rec = Record(rowIndex);
    TcxGridTableDataCellViewInfo info = CellInfo(rec, column);
    if (editing_ && info.Focused) info.Text = editText_;
    TcxCanvas canvas;
    canvas.Brush.Color = clWindow;
    if (info.Selected) {
        canvas.Brush.Color = clHighlight;
        canvas.Font.Color = clHighlightText;
    }
    const bool underEditor = editing_ && info.Focused;
    if (OnCustomDrawCell) {
        auto view = DataSet()->ViewRow(rec.RecordIndex());
        bool done = false;
        OnCustomDrawCell(this, &canvas, &info, done);
        if (done && painted && !underEditor) *painted = TcxGridCellPainting{info.Bounds, canvas.Operations()};
    }
    TGridCellLook look{info.Text, canvas.Brush.Color, canvas.Font.Color, canvas.Font.Style};
    if (underEditor) GridEditorLook(look, editText_, editReplace_);
    return look;
}

std::string TcxCustomGridTableView::CellHint(int rowIndex, TcxGridColumn* column) const {
    if (!OptionsBehavior.CellHints || !column || !column->OnGetCellHint || !Active()) return "";
    if (rowIndex < 0 || rowIndex >= DataController.RowCount()) return "";
    TcxCustomGridRecord rec = Record(rowIndex);
    TcxGridTableDataCellViewInfo info = CellInfo(rec, column);
    auto view = DataSet()->ViewRow(rec.RecordIndex());
    std::string text;
    bool multiLine = false;
    column->OnGetCellHint(column, &rec, &info, text, multiLine);
    return text;
}

std::string TcxCustomGridTableView::CellButtonHint(int rowIndex, TcxGridColumn* column, int index) const {
    auto* p = dynamic_cast<TcxButtonEditProperties*>(CellProperties(rowIndex, column));
    return p ? p->ButtonHint(index) : std::string();
}

bool TcxCustomGridTableView::CanEditFocusedCell() const {
    if (!OptionsData.Editing || !Active() || !focusedColumn_ || !focusedColumn_->Options.Editing) return false;
    if (TcxCustomEditProperties* p = focusedColumn_->Properties(); p && p->ReadOnly) return false;
    db::TField* f = focusedColumn_->Field();
    db::TDataSet* ds = DataSet();
    if (!f || f->ReadOnly || f->FieldKind != db::fkData || !ds->CanModify()) return false;
    return ds->State() == db::dsEdit || ds->State() == db::dsInsert || DataController.DataSource()->AutoEdit;
}

void TcxCustomGridTableView::ShowEditor() {
    if (editing_ || !CanEditFocusedCell()) return;
    if (OnInitEdit) {
        try {
            OnInitEdit(this, focusedColumn_, nullptr);
        } catch (const rtl::EAbort&) {
            return;
        }
    }
    editing_ = true;
    editModified_ = false;
    editPosted_ = false;
    editBegan_ = false;
    editReplace_ = true;
    editText_ = focusedColumn_->Field()->Text();
}

void TcxCustomGridTableView::HideEditor(bool post) {
    if (!editing_) return;
    if (post) PostEditor();
    editing_ = false;
    editModified_ = false;
}

void TcxCustomGridTableView::PostEditor() {
    if (!editing_ || !editModified_) return;
    link_.UpdateRecordNow();
    if (!DataController.Options.Contains(dcoImmediatePost)) return;
    // The value is the row's now: a post the dataset refuses leaves it there
    // in edit, and a handler of the refusal that moves the focus does not
    // post it again.
    editModified_ = false;
    db::TDataSet* ds = DataSet();
    if (!ds || (ds->State() != db::dsEdit && ds->State() != db::dsInsert)) return;
    editPosted_ = true;
    ds->Post();
    editPosted_ = false;
}

std::vector<TcxGridColumn*> TcxCustomGridTableView::FocusableColumns() const {
    std::vector<TcxGridColumn*> cols = VisibleColumns();
    std::erase_if(cols, [this](TcxGridColumn* c) { return c != focusedColumn_ && !c->Options.Focusing; });
    return cols;
}

void TcxCustomGridTableView::MoveFocusedColumn(int step, bool wrap) {
    // A column that takes no focus is stepped over, also on the next row.
    std::vector<TcxGridColumn*> cols = FocusableColumns();
    if (cols.empty()) return;
    auto it = std::find(cols.begin(), cols.end(), focusedColumn_);
    int i = it == cols.end() ? 0 : int(it - cols.begin());
    int next = i + step;
    if (next >= 0 && next < int(cols.size())) {
        SetFocusedColumn(cols[size_t(next)]);
        return;
    }
    if (!wrap) return;
    int row = FocusedRowIndex() + (step > 0 ? 1 : -1);
    if (row < 0 || row >= DataController.RowCount()) return;
    HideEditor(true);
    FocusRow(row);
    SetFocusedColumn(step > 0 ? cols.front() : cols.back());
}

void TcxCustomGridTableView::PickRow(int rowIndex, TShiftState shift, int from) {
    if (!OptionsSelection.MultiSelect) return;
    int row = FocusedRowIndex();
    if (shift.Contains(ssCtrl)) {
        DataController.ChangeRowSelection(row, !RowSelected(row));
    } else if (shift.Contains(ssShift)) {
        int a = anchorRow_ >= 0 ? anchorRow_ : from;
        selection_.Clear();
        for (int r = std::min(a, row); r <= std::max(a, row); ++r) DataController.ChangeRowSelection(r, true);
    } else {
        selection_.Clear();
        DataController.ChangeRowSelection(row, true);
    }
    if (!shift.Contains(ssShift)) anchorRow_ = row;
}

bool TcxCustomGridTableView::ToggleFocusedCheck() {
    TcxGridColumn* c = focusedColumn_;
    auto* p = c ? c->PropertiesAs<TcxCheckBoxProperties>() : nullptr;
    if (!p || !CanEditFocusedCell()) return false;
    db::TDataSet* ds = DataSet();
    int rec = DataController.FocusedRecordIndex();
    if (rec < 0) return false;
    TCheckBoxState now = c->CheckStateOf(rec);
    if (!link_.Editing() && !link_.Edit()) return false;
    c->Field()->SetValue(now == cbChecked ? p->ValueUnchecked : p->ValueChecked);
    if (p->OnChange) p->OnChange(this);
    if (p->ImmediatePost && (ds->State() == db::dsEdit || ds->State() == db::dsInsert)) ds->Post();
    // The edit value has changed (and, immediately posted, reached the record).
    if (p->OnEditValueChanged) p->OnEditValueChanged(this);
    return true;
}

void TcxCustomGridTableView::UserClickHeader(TcxGridColumn* column, TShiftState shift) {
    if (!column || !OptionsCustomize.ColumnSorting || !column->Options.Sorting) return;
    HideEditor(true);
    if (shift.Contains(ssCtrl)) {
        column->SetSortOrder(soNone);
        if (DataController.OnSortingChanged) DataController.OnSortingChanged(this);
        return;
    }
    TcxDataSortOrder next = column->SortOrder() == soAscending ? soDescending : soAscending;
    if (!shift.Contains(ssShift))
        for (TcxGridColumn* other : columns_)
            if (other != column && other->SortOrder() != soNone) other->SetSortOrder(soNone);
    column->SetSortOrder(next);
    if (DataController.OnSortingChanged) DataController.OnSortingChanged(this);
}

TcxCustomEditProperties* TcxCustomGridTableView::CellProperties(int rowIndex, TcxGridColumn* column) const {
    if (!column) return nullptr;
    TcxCustomEditProperties* p = column->Properties();
    if (column->OnGetProperties && rowIndex >= 0 && rowIndex < DataController.RowCount()) {
        TcxCustomGridRecord rec = Record(rowIndex);
        column->OnGetProperties(column, &rec, p);
    }
    return p;
}

bool TcxCustomGridTableView::CellShowsMemoButton(int rowIndex, TcxGridColumn* column) const {
    return column && column->Options.ShowEditButtons == isebAlways &&
           dynamic_cast<TcxMemoProperties*>(CellProperties(rowIndex, column)) != nullptr;
}

bool TcxCustomGridTableView::UserClickCellButton(int rowIndex, TcxGridColumn* column, int index) {
    bool memo = index == 0 && CellShowsMemoButton(rowIndex, column);
    auto* p = dynamic_cast<TcxButtonEditProperties*>(CellProperties(rowIndex, column));
    if (!memo && (!p || index < 0 || index >= p->ButtonCount())) return false;
    TAliveToken alive = Alive();
    FocusRow(rowIndex);
    if (!alive) return false;
    SetFocusedColumn(column);
    if (memo) DropDownMemo(column);
    else if (p->OnButtonClick) p->OnButtonClick(this, index);
    return true;
}

void TcxCustomGridTableView::DropDownMemo(TcxGridColumn* column) {
    db::TField* f = column->Field();
    if (!f) return;
    bool editable = CanEditFocusedCell();
    std::unique_ptr<TcxMemoPopup, void (*)(TcxMemoPopup*)> popup(
        CreateForm<TcxMemoPopup>(nullptr, column->DisplayCaption(), f->AsString(), editable),
        [](TcxMemoPopup* m) { m->Free(); });
    TAliveToken alive = Alive();
    if (popup->ShowModal() != mrOk || !editable || !alive) return;
    // The text goes in as the in-place editor's would: through the
    // column's validation, left for the row's post.
    std::string text = popup->Memo->Text();
    ShowEditor();
    if (!editing_) return;
    if (!link_.Editing() && !link_.Edit()) {
        editing_ = false;
        return;
    }
    editText_ = text;
    editModified_ = true;
    HideEditor(true);
}

void TcxCustomGridTableView::UserClickCell(int rowIndex, TcxGridColumn* column, TShiftState shift) {
    TAliveToken alive = Alive();
    int from = FocusedRowIndex();
    FocusRow(rowIndex);
    if (!alive) return;
    if (column) SetFocusedColumn(column);
    PickRow(rowIndex, shift, from);
    // A check box in the cell toggles under the click.
    if (focusedColumn_ && focusedColumn_->IsCheckColumn() && !shift.Contains(ssCtrl) && !shift.Contains(ssShift)) {
        ToggleFocusedCheck();
        if (!alive) return;
    }
    if (!OnCellClick) return;
    TcxCustomGridRecord rec = Record(FocusedRowIndex());
    TcxGridTableDataCellViewInfo info = CellInfo(rec, column ? column : focusedColumn_);
    bool handled = false;
    OnCellClick(this, &info, mbLeft, shift, handled);
}

void TcxCustomGridTableView::UserDblClickCell(int rowIndex, TcxGridColumn* column) {
    TAliveToken alive = Alive();
    UserClickCell(rowIndex, column);
    if (!alive) return;
    if (OnCellDblClick) {
        TcxCustomGridRecord rec = Record(FocusedRowIndex());
        TcxGridTableDataCellViewInfo info = CellInfo(rec, column ? column : focusedColumn_);
        bool handled = false;
        OnCellDblClick(this, &info, mbLeft, TShiftState{ssDouble}, handled);
        if (!alive || handled) return;
    }
    if (OnDblClick) OnDblClick(this);
}

int TcxCustomGridTableView::BestFitWidth(TcxGridColumn* c) const {
    // Measured in the font the grid is drawn in: a fit in any other font
    // cuts the texts it was to show whole.
    const TControl* grade = Site() ? static_cast<const TControl*>(Site()) : Grid();
    const std::vector<int>& linhas = RowRecords();
    // A cell that shows a button (a lookup's, or a memo's shown always) has
    // its text drawn beside the button: those texts need the button's room.
    auto comBotao = [this](int row, TcxGridColumn* col) {
        return CellShowsMemoButton(row, col) || dynamic_cast<TcxButtonEditProperties*>(CellProperties(row, col));
    };
    std::vector<std::string> textos, textosComBotao;
    for (int i = 0; i < int(linhas.size()); ++i)
        (comBotao(i, c) ? textosComBotao : textos).push_back(c->DisplayTextOf(linhas[size_t(i)]));
    const int botao = comBotao(-1, c) || !textosComBotao.empty() ? EditButtonWidth : 0;
    return std::max({GridBestFitWidth(grade, c->DisplayCaption(), textos),
                     GridBestFitWidth(grade, c->DisplayCaption(), {}, botao),
                     GridBestFitWidth(grade, "", textosComBotao, botao)});
}

void TcxCustomGridTableView::ApplyBestFit() {
    for (TcxGridColumn* c : VisibleColumns()) c->Width = BestFitWidth(c);
    const TControl* grade = Site() ? static_cast<const TControl*>(Site()) : Grid();
    // A band is as wide as its columns: columns fitted narrower than the
    // band's caption give its last one the rest, or the caption is cut.
    if (auto* bv = dynamic_cast<TcxGridBandedTableView*>(this)) {
        for (int b = 0; b < bv->Bands.Count(); ++b) {
            const std::string& titulo = bv->Bands[b]->Caption;
            if (titulo.empty()) continue;
            std::map<int, std::pair<int, TcxGridColumn*>> linhas;  // row: width, last column
            for (TcxGridColumn* c : VisibleColumns()) {
                auto* bc = dynamic_cast<TcxGridBandedColumn*>(c);
                if (!bc || bc->Position.BandIndex != b) continue;
                auto& [largura, ultima] = linhas[bc->Position.RowIndex];
                largura += c->Width;
                ultima = c;
            }
            if (linhas.empty()) continue;
            auto larga = linhas.begin();
            for (auto it = linhas.begin(); it != linhas.end(); ++it)
                if (it->second.first > larga->second.first) larga = it;
            const int falta = GridBestFitWidth(grade, titulo, {}, 0) - larga->second.first;
            if (falta > 0) larga->second.second->Width += falta;
        }
    }
    Invalidate();
}

void TcxCustomGridTableView::SiteKeyDown(Word& key, TShiftState shift) {
    if (OnKeyDown) OnKeyDown(this, key, shift);
    if (key == 0 || !Active()) return;
    if (editing_ && GridEditorSelectsAll(key, shift)) {
        editReplace_ = true;
        key = 0;
        return;
    }
    bool ctrl = shift.Contains(ssCtrl);
    auto moveRows = [&](int to) {
        int from = FocusedRowIndex();
        HideEditor(true);
        FocusRow(to);
        if (OptionsSelection.MultiSelect) {
            if (shift.Contains(ssShift)) PickRow(FocusedRowIndex(), TShiftState{ssShift}, from);
            else PickRow(FocusedRowIndex(), {}, from);
        }
    };
    switch (key) {
        case VK_UP: moveRows(FocusedRowIndex() - 1); break;
        case VK_DOWN: moveRows(FocusedRowIndex() + 1); break;
        case VK_PRIOR: moveRows(FocusedRowIndex() - 10); break;
        case VK_NEXT: moveRows(FocusedRowIndex() + 10); break;
        case VK_HOME:
            if (ctrl) moveRows(0);
            else if (!editing_ && !VisibleColumns().empty()) SetFocusedColumn(VisibleColumns().front());
            break;
        case VK_END:
            if (ctrl) moveRows(DataController.RowCount() - 1);
            else if (!editing_ && !VisibleColumns().empty()) SetFocusedColumn(VisibleColumns().back());
            break;
        case VK_LEFT:
            if (!editing_) MoveFocusedColumn(-1, false);
            break;
        case VK_RIGHT:
            if (!editing_) MoveFocusedColumn(1, false);
            break;
        case VK_TAB:
            if (OptionsBehavior.FocusCellOnTab) {
                HideEditor(true);
                MoveFocusedColumn(shift.Contains(ssShift) ? -1 : 1, true);
            }
            break;
        case VK_RETURN:
            if (editing_) {
                HideEditor(true);
                if (OptionsBehavior.GoToNextCellOnEnter) MoveFocusedColumn(1, true);
            } else if (OptionsBehavior.GoToNextCellOnEnter) {
                MoveFocusedColumn(1, true);
            } else {
                ShowEditor();
            }
            break;
        case VK_F2: ShowEditor(); break;
        case VK_ESCAPE:
            if (editing_) {
                // Escape drops what the editor holds; a value of its own the
                // row took and the dataset refused to post goes with it, and
                // the cell shows its stored value again.
                const bool refused = editPosted_, began = editBegan_;
                HideEditor(false);
                if (refused && (DataSet()->State() == db::dsEdit || DataSet()->State() == db::dsInsert))
                    DataSet()->Cancel();
                else
                    GridDropTypedEdit(DataSet(), began);
            } else if (DataSet()->State() == db::dsEdit || DataSet()->State() == db::dsInsert) {
                DataSet()->Cancel();
            }
            break;
        default: break;
    }
}

void TcxCustomGridTableView::SiteKeyPress(char32_t key) {
    if (key < 32 && key != 8) return;  // Enter and Escape act in SiteKeyDown
    // A check-box cell takes no text: the space bar toggles it.
    if (focusedColumn_ && focusedColumn_->IsCheckColumn()) {
        if (key == U' ') ToggleFocusedCheck();
        return;
    }
    if (!editing_) {
        if (!OptionsBehavior.ImmediateEditor) return;
        ShowEditor();
        if (!editing_) return;
    }
    if (!link_.Editing()) {
        if (!link_.Edit()) {
            editing_ = false;
            return;
        }
        editBegan_ = true;
    }
    editText_ = GridEditorTyped(editText_, editReplace_, key);
    editReplace_ = false;
    editModified_ = true;
}

TGridTable TcxCustomGridTableView::ExportTable() const {
    TGridTable t;
    std::vector<TcxGridColumn*> cols = VisibleColumns();
    for (TcxGridColumn* c : cols) {
        t.Captions.push_back(c->HeaderCaption());
        TAlignment a = taLeftJustify;
        if (auto* p = c->PropertiesAs<TcxTextEditProperties>()) a = p->Alignment;
        if (c->PropertiesAs<TcxCurrencyEditProperties>() || c->PropertiesAs<TcxCalcEditProperties>()) a = taRightJustify;
        t.Alignments.push_back(a);
        std::string format;
        t.Kinds.push_back(c->ValueKind(format));
        t.Formats.push_back(std::move(format));
    }
    for (int rec : RowRecords()) {
        std::vector<std::string> row;
        std::vector<rtl::Variant> values;
        for (size_t i = 0; i < cols.size(); ++i) {
            row.push_back(cols[i]->DisplayTextOf(rec));
            values.push_back(t.Kinds[i] == TGridValueKind::Text ? rtl::Variant() : cols[i]->ValueOf(rec));
        }
        t.Rows.push_back(std::move(row));
        t.Values.push_back(std::move(values));
    }
    if (OptionsView.Footer)
        for (TcxGridColumn* c : cols) t.Footer.push_back(FooterText(c));
    return t;
}

TcxGridDBColumn* TcxGridDBTableView::Columns(int index) const {
    return dynamic_cast<TcxGridDBColumn*>(TcxCustomGridTableView::Columns(index));
}

TcxGridDBColumn* TcxGridDBTableView::CreateColumn() {
    auto* c = new TcxGridDBColumn(Owner() ? Owner() : this);
    c->SetGridView(this);
    return c;
}

TcxGridBand* TcxGridBands::Add() {
    items_.push_back(std::make_unique<TcxGridBand>());
    items_.back()->index_ = Count() - 1;
    return items_.back().get();
}

TcxGridBand* TcxGridBands::Items(int index) const {
    if (index < 0 || index >= Count())
        throw EInvalidOperation(rtl::msg::ListIndex(index));
    return items_[size_t(index)].get();
}

std::vector<TcxGridColumn*> TcxGridBandedTableView::VisibleColumns() const {
    std::vector<TcxGridBandedColumn*> cols;
    for (TcxGridColumn* c : TcxGridTableView::VisibleColumns()) {
        auto* b = dynamic_cast<TcxGridBandedColumn*>(c);
        if (!b) continue;
        int band = b->Position.BandIndex;
        if (Bands.Count() > 0 && (band < 0 || band >= Bands.Count() || !Bands.Items(band)->Visible)) continue;
        cols.push_back(b);
    }
    std::stable_sort(cols.begin(), cols.end(), [](auto* a, auto* b) {
        const auto &p = a->Position, &q = b->Position;
        if (p.BandIndex != q.BandIndex) return p.BandIndex < q.BandIndex;
        if (p.RowIndex != q.RowIndex) return p.RowIndex < q.RowIndex;
        return p.ColIndex < q.ColIndex;
    });
    return std::vector<TcxGridColumn*>(cols.begin(), cols.end());
}

TcxGridDBBandedColumn* TcxGridDBBandedTableView::Columns(int index) const {
    return dynamic_cast<TcxGridDBBandedColumn*>(TcxCustomGridTableView::Columns(index));
}

TcxGridDBBandedColumn* TcxGridDBBandedTableView::CreateColumn() {
    auto* c = new TcxGridDBBandedColumn(Owner() ? Owner() : this);
    c->SetGridView(this);
    return c;
}

// ---- site, levels, grid ---------------------------------------------------------------

TcxGridSite::TcxGridSite(TComponent* AOwner, TcxCustomGridView* view) : TCustomControl(AOwner), view_(view) {
    TabStop = true;
    Color = clWindow;
}

bool TcxGridSite::CanFocus() const {
    return Inherited::CanFocus() && view_->Grid() && view_->Grid()->ActiveView() == view_;
}

void TcxGridSite::KeyDown(Word& key, TShiftState shift) {
    Inherited::KeyDown(key, shift);
    if (key == 0) return;
    // The site and its cell editor are the grid to the user: the grid's
    // handler sees their keys before the view acts on them.
    if (TcxGrid* g = view_ ? view_->Grid() : nullptr; g && g->OnKeyDown) {
        TAliveToken alive = Alive();
        g->OnKeyDown(g, key, shift);
        if (!alive || key == 0) return;
    }
    if (auto* v = dynamic_cast<TcxCustomGridTableView*>(view_)) v->SiteKeyDown(key, shift);
}

void TcxGridSite::DefaultKeyPress(char32_t key) {
    if (auto* v = dynamic_cast<TcxCustomGridTableView*>(view_)) v->SiteKeyPress(key);
}

void TcxGridSite::UpdateRecord() {
    if (auto* v = dynamic_cast<TcxCustomGridTableView*>(view_)) v->PostEditor();
}

void TcxGridSite::DoExit() {
    if (auto* v = dynamic_cast<TcxCustomGridTableView*>(view_)) v->HideEditor(false);
    Inherited::DoExit();
}

void TcxGridSite::DblClick() {
    auto* v = dynamic_cast<TcxCustomGridTableView*>(view_);
    if (!Enabled() || !v) return;
    v->UserDblClickCell(v->FocusedRowIndex(), v->FocusedColumn());
}

bool TcxGridSite::WantsKey(Word key, TShiftState shift) const {
    auto* v = dynamic_cast<TcxCustomGridTableView*>(view_);
    if (!v) return false;
    if (key == VK_RETURN) return v->IsEditing() || v->OptionsBehavior.GoToNextCellOnEnter || v->CanEditFocusedCell();
    if (key == VK_ESCAPE) return v->IsEditing();
    if (key != VK_TAB || !v->OptionsBehavior.FocusCellOnTab) return false;
    // Tab leaves from the first or last cell it can reach, as it steps.
    const std::vector<TcxGridColumn*> cols = v->FocusableColumns();
    auto it = std::find(cols.begin(), cols.end(), v->FocusedColumn());
    const int column = it == cols.end() ? 0 : int(it - cols.begin());
    return !GridTabLeaves(!shift.Contains(ssShift), v->FocusedRowIndex(), v->DataController.RowCount(), column, 0,
                          int(cols.size()) - 1);
}

void TcxGridLevel::SetGridView(TcxCustomGridView* v) {
    if (v == view_) return;
    if (view_) view_->RemoveFreeNotification(this);
    view_ = v;
    if (v) v->FreeNotification(this);
    if (grid_) grid_->UpdateSites();
}

TcxGridLevel* TcxGridLevel::Add() {
    auto* l = new TcxGridLevel(Owner() ? Owner() : this);
    l->SetParentComponent(this);
    return l;
}

void TcxGridLevel::SetParentComponent(TComponent* parent) {
    if (auto* g = dynamic_cast<TcxGrid*>(parent)) {
        grid_ = g;
        g->levels_.push_back(this);
        g->UpdateSites();
    } else if (auto* l = dynamic_cast<TcxGridLevel*>(parent)) {
        parentLevel_ = l;
        grid_ = l->grid_;
        l->levels_.push_back(this);
    }
}

void TcxGridLevel::Notification(TComponent* c, TOperation op) {
    Inherited::Notification(c, op);
    if (op == opRemove && c == view_) view_ = nullptr;
}

void TcxGridLevel::BeforeDestruction() {
    if (view_) view_->RemoveFreeNotification(this);
    view_ = nullptr;
    if (parentLevel_) std::erase(parentLevel_->levels_, this);
    else if (grid_) {
        std::erase(grid_->levels_, this);
        if (grid_->activeLevel_ == this) grid_->activeLevel_ = nullptr;
        grid_->UpdateSites();
    }
    for (TcxGridLevel* l : levels_) l->parentLevel_ = nullptr, l->grid_ = nullptr;
    Inherited::BeforeDestruction();
}

TcxGrid::TcxGrid(TComponent* AOwner) : TCustomControl(AOwner) { Color = clWindow; }

void TcxGrid::BeforeDestruction() {
    for (TcxCustomGridView* v : views_) {
        v->grid_ = nullptr;
        v->site_ = nullptr;  // freed with the grid's children
    }
    views_.clear();
    for (TcxGridLevel* l : levels_) l->grid_ = nullptr;
    levels_.clear();
    Inherited::BeforeDestruction();
}

TcxGridLevel* TcxGrid::ActiveLevel() const {
    if (activeLevel_) return activeLevel_;
    for (TcxGridLevel* l : levels_)
        if (l->Visible) return l;
    return nullptr;
}

void TcxGrid::SetActiveLevel(TcxGridLevel* l) {
    activeLevel_ = l;
    UpdateSites();
}

TcxCustomGridView* TcxGrid::ActiveView() const {
    if (TcxGridLevel* l = ActiveLevel()) return l->GridView();
    return views_.empty() ? nullptr : views_.front();
}

void TcxGrid::UpdateSites() {
    TcxCustomGridView* active = ActiveView();
    for (TcxCustomGridView* v : views_)
        if (v->site_) v->site_->SetVisible(v == active);
}

void TcxGrid::SetFocus() {
    TcxCustomGridView* v = ActiveView();
    if (v && v->Site()) v->Site()->SetFocus();
    else Inherited::SetFocus();
}

TGridTable TcxGrid::ExportTable() const {
    auto* v = dynamic_cast<const TcxCustomGridTableView*>(ActiveView());
    return v ? v->ExportTable() : TGridTable{};
}

}  // namespace vcl

namespace vcl {

namespace {

TcxGridLevel* LevelOf(TcxGridLevel* l, const TcxCustomGridView* v) {
    if (l->GridView() == v) return l;
    for (int i = 0; i < l->Count(); ++i)
        if (TcxGridLevel* f = LevelOf(l->Items(i), v)) return f;
    return nullptr;
}

TcxGridLevel* LevelOf(const TcxCustomGridView* v) {
    if (!v->Grid()) return nullptr;
    for (int i = 0; i < v->Grid()->LevelCount(); ++i)
        if (TcxGridLevel* f = LevelOf(v->Grid()->Levels(i), v)) return f;
    return nullptr;
}

TcxGridLevel* ParentLevel(TcxGridLevel* l, TcxGridLevel* of) {
    for (int i = 0; i < l->Count(); ++i) {
        if (l->Items(i) == of) return l;
        if (TcxGridLevel* p = ParentLevel(l->Items(i), of)) return p;
    }
    return nullptr;
}

}  // namespace

std::vector<TcxCustomGridTableView*> TcxCustomGridTableView::DetailViews() const {
    std::vector<TcxCustomGridTableView*> out;
    if (TcxGridLevel* l = LevelOf(this))
        for (int i = 0; i < l->Count(); ++i)
            if (auto* v = dynamic_cast<TcxCustomGridTableView*>(l->Items(i)->GridView()); v && l->Items(i)->Visible)
                out.push_back(v);
    return out;
}

TcxCustomGridTableView* TcxCustomGridTableView::MasterView() const {
    TcxGridLevel* l = LevelOf(this);
    if (!l || !Grid()) return nullptr;
    for (int i = 0; i < Grid()->LevelCount(); ++i)
        if (TcxGridLevel* p = ParentLevel(Grid()->Levels(i), l)) return dynamic_cast<TcxCustomGridTableView*>(p->GridView());
    return nullptr;
}

std::vector<int> TcxCustomGridTableView::DetailRecords(int rowIndex, const TcxCustomGridTableView& detail) const {
    std::vector<int> out;
    const std::vector<int>& rows = RowRecords();
    db::TDataSet* master = DataSet();
    db::TDataSet* ds = detail.DataSet();
    if (rowIndex < 0 || size_t(rowIndex) >= rows.size() || !master || !ds || !detail.Active()) return out;
    db::TField* mk = master->FindField(detail.DataController.MasterKeyFieldNames);
    db::TField* dk = ds->FindField(detail.DataController.DetailKeyFieldNames);
    if (!mk || !dk) return out;
    rtl::Variant key;
    {
        auto v = master->ViewRow(rows[size_t(rowIndex)]);
        if (!v.Valid()) return out;
        key = mk->Value();
    }
    if (key.IsNullOrEmpty()) return out;
    for (int r : detail.RowRecords()) {
        auto v = ds->ViewRow(r);
        if (v.Valid() && !dk->Value().IsNullOrEmpty() && dk->Value() == key) out.push_back(r);
    }
    return out;
}

bool TcxCustomGridTableView::HasDetails(int rowIndex) const {
    for (TcxCustomGridTableView* d : DetailViews())
        if (!DetailRecords(rowIndex, *d).empty()) return true;
    return false;
}

bool TcxCustomGridTableView::HasExpandButton(int rowIndex) const {
    if (OptionsView.ExpandButtonsForEmptyDetails)
        return !DetailViews().empty() && rowIndex >= 0 && size_t(rowIndex) < RowRecords().size();
    return HasDetails(rowIndex);
}

bool TcxCustomGridTableView::Expanded(int rowIndex) const {
    int rec = DataController.GetRowRecordIndex(rowIndex);
    return rec >= 0 && std::find(expanded_.begin(), expanded_.end(), rec) != expanded_.end();
}

void TcxCustomGridTableView::Expand(int rowIndex, bool recursive) {
    if (!HasExpandButton(rowIndex)) return;
    int rec = DataController.GetRowRecordIndex(rowIndex);
    if (!Expanded(rowIndex)) {
        expanded_.push_back(rec);
        ++changes_;
        if (DataController.OnDetailExpanded) DataController.OnDetailExpanded(&DataController, rec);
    }
    if (recursive)
        for (TcxCustomGridTableView* d : DetailViews()) d->ExpandAll(true);
}

void TcxCustomGridTableView::Collapse(int rowIndex, bool recursive) {
    int rec = DataController.GetRowRecordIndex(rowIndex);
    if (rec >= 0 && Expanded(rowIndex)) {
        std::erase(expanded_, rec);
        ++changes_;
        if (DataController.OnDetailCollapsed) DataController.OnDetailCollapsed(&DataController, rec);
    }
    if (recursive)
        for (TcxCustomGridTableView* d : DetailViews()) d->CollapseAll(true);
}

void TcxCustomGridTableView::ExpandAll(bool recursive) {
    for (int i = 0; i < int(RowRecords().size()); ++i) Expand(i, recursive);
}

void TcxCustomGridTableView::CollapseAll(bool recursive) {
    for (int i = 0; i < int(RowRecords().size()); ++i) Collapse(i, recursive);
}

void TcxCustomGridTableView::UserToggleExpanded(int rowIndex) {
    Application->Dispatch([this, rowIndex] {
        if (rowIndex < 0 || size_t(rowIndex) >= RowRecords().size()) return;
        // The row is found again by its record once focused: the scroll's
        // handlers may refresh what the view shows.
        int rec = DataController.GetRowRecordIndex(rowIndex);
        TAliveToken alive = Alive();
        if (FocusedRowIndex() != rowIndex) FocusRow(rowIndex);
        if (!alive) return;
        int row = DataController.GetRowIndexByRecordIndex(rec);
        if (row < 0) return;
        if (Expanded(row)) Collapse(row);
        else Expand(row);
    });
}

}  // namespace vcl
