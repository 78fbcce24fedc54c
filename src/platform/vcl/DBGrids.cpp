/*
 * Shows a dataset as rows and columns and lets the user move, select and edit in it. Columns come
 * from the dataset's visible fields until a caller adds its own, and they find their field by name
 * when asked. The data link reports changes and scrolling to LinkChanged, which brings columns,
 * selected column and editor back in step. Keys and clicks move the dataset's own cursor, so the
 * current row is asked of the dataset and not stored here. One cell at a time can be edited: its
 * text waits in editText_ and reaches the field through the link's OnUpdateData. Drawing, footers
 * and export read other rows through row views, without moving the cursor.
 */
#include "vcl/DBGrids.h"
#include "rtl/Messages.h"

#include <algorithm>

#include "rtl/Strings.h"
#include "vcl/Forms.h"
#include "vcl/MaskUtils.h"

namespace vcl {

namespace {
// The height of the cell a draw handler is handed (the grid's default rows).
constexpr int kAlturaLinhaPintada = 18;
// The rows a default column is fitted to: the first screens of the list,
// not every row of a long one.
constexpr int kLinhasMedidas = 500;
// What a grid keeps beside its columns: the indicator and a scroll bar.
constexpr int kMargemGrade = 40;

// Decides which default columns are right-aligned; a type not listed here keeps the column's own
// default alignment.
bool IsNumericField(const db::TField* f) {
    switch (f->DataType()) {
        case db::ftSmallint: case db::ftInteger: case db::ftLargeint: case db::ftFloat: case db::ftCurrency:
            return true;
        default: return false;
    }
}

}  // namespace

// ---- columns -------------------------------------------------------------------

std::string TColumnTitle::Caption() const {
    // The flag decides, not the text: with captionSet_ true even an empty caption_ is returned,
    // without falling back to the field's label.
    if (captionSet_) return caption_;
    if (db::TField* f = column_->Field()) return f->DisplayLabel();
    return column_->FieldName;
}

// Looked up by name on each call and never cached, so a column keeps no pointer to a field that
// goes away when the dataset closes. Callers must expect nullptr.
db::TField* TColumn::Field() const {
    db::TDataSet* ds = grid_->DataSet();
    return ds && ds->Active() && !FieldName.empty() ? ds->FindField(FieldName) : nullptr;
}

// Found by address, so the result follows the column's present place in the list; -1 when the grid
// no longer holds it.
int TColumn::Index() const {
    const auto& v = grid_->Columns.items_;
    for (size_t i = 0; i < v.size(); ++i)
        if (v[i].get() == this) return int(i);
    return -1;
}

// The first explicit column throws the default ones away, so pointers to those columns dangle
// afterwards. From then on BuildDefault leaves the list alone until Clear.
TColumn* TDBGridColumns::Add() {
    if (!customized_) {
        items_.clear();
        customized_ = true;
    }
    // The list owns the columns through unique_ptr, so a returned pointer stays good when the
    // vector grows.
    items_.push_back(std::make_unique<TColumn>(grid_));
    return items_.back().get();
}

TColumn* TDBGridColumns::Add(const std::string& fieldName, const std::string& caption, int width) {
    TColumn* c = Add();
    c->FieldName = fieldName;
    c->Title.SetCaption(caption);
    c->Width = width;
    return c;
}

TColumn* TDBGridColumns::Items(int index) const {
    if (index < 0 || index >= Count())
        throw EInvalidOperation(rtl::msg::ListIndex(index));
    return items_[size_t(index)].get();
}

// The order matters: customized_ must be false before BuildDefault, which otherwise returns at
// once, and with items_ and keptWidths_ already empty no former width is carried over.
void TDBGridColumns::Clear() {
    items_.clear();
    keptWidths_.clear();
    customized_ = false;
    BuildDefault();
}

void TDBGridColumns::RebuildColumns() { Clear(); }

void TDBGridColumns::BuildDefault() {
    if (customized_) return;
    std::vector<db::TField*> fields;
    db::TDataSet* ds = grid_->DataSet();
    if (ds && ds->Active())
        for (int i = 0; i < ds->FieldCount(); ++i)
            if (ds->Fields(i).Visible) fields.push_back(&ds->Fields(i));
    // Same names in the same order keep the existing columns, with their widths and the pointers
    // to them. LinkChanged comes here on each scroll, so this is the usual way out.
    bool same = fields.size() == items_.size();
    for (size_t i = 0; same && i < fields.size(); ++i) same = items_[i]->FieldName == fields[i]->FieldName();
    if (same) return;
    // The widths of the columns going away (fitted, or as the user dragged
    // them) come back when the dataset reopens with the same fields: a new
    // search keeps the list as the user had it.
    if (!items_.empty()) {
        // Filled when the dataset closes and the columns go. On reopening items_ is empty, so this
        // step is skipped and the stored widths survive: columns A at 120 and B at 60 return with
        // 120 and 60.
        keptWidths_.clear();
        for (const auto& c : items_) keptWidths_.push_back({c->FieldName, c->Width});
    }
    // All or nothing: one field added, missing or in another place makes the whole set of widths
    // unusable.
    bool kept = !fields.empty() && keptWidths_.size() == fields.size();
    for (size_t i = 0; kept && i < fields.size(); ++i) kept = keptWidths_[i].first == fields[i]->FieldName();
    items_.clear();
    for (size_t i = 0; i < fields.size(); ++i) {
        db::TField* f = fields[i];
        auto c = std::make_unique<TColumn>(grid_);
        c->FieldName = f->FieldName();
        if (IsNumericField(f)) c->Alignment = taRightJustify;
        // A width kept from before wins over the field's DisplayWidth, where 10 gives 70, and
        // measuring the texts is the last resort.
        if (kept) c->Width = keptWidths_[i].second;
        else if (f->DisplayWidth > 0) c->Width = f->DisplayWidth * 7;
        else c->Width = FittedWidth(*ds, *f);
        items_.push_back(std::move(c));
    }
}

// Measures the label and the texts of up to 500 rows. In a grid wider than 80 the result is capped
// at the grid's width less 40, so a grid of 600 gives at most 560; a narrower grid has no cap.
int TDBGridColumns::FittedWidth(const db::TDataSet& ds, db::TField& f) const {
    std::vector<std::string> textos;
    const int linhas = std::min(ds.ViewRowCount(), kLinhasMedidas);
    for (int r = 0; r < linhas; ++r) {
        // The view has to stay alive while DisplayText runs: it is what makes the field read row r
        // instead of the current one.
        auto view = ds.ViewRow(r);
        if (view.Valid()) textos.push_back(f.DisplayText());
    }
    int largura = GridBestFitWidth(grid_, f.DisplayLabel(), textos);
    // A long text keeps the other columns in sight: no column wider than the grid.
    if (grid_->Width > kMargemGrade * 2) largura = std::min(largura, grid_->Width - kMargemGrade);
    return largura;
}

// The room the other visible columns leave, but never less than the title needs: a grid of 600
// with 300 in other columns gives 260. The column is told from the others by address, so pass the
// grid's own object, not a copy.
int RemainingColumnWidth(const TColumn& c) {
    const TDBGrid* g = c.Grid();
    int outras = 0;
    for (int i = 0; i < g->Columns.Count(); ++i)
        if (g->Columns[i] != &c && g->Columns[i]->Visible) outras += g->Columns[i]->Width;
    return std::max(GridBestFitWidth(g, c.Title.Caption(), {}), g->Width - kMargemGrade - outras);
}

// ---- TDBGrid -------------------------------------------------------------------

TDBGrid::TDBGrid(TComponent* AOwner)
    : TCustomControl(AOwner), Columns(this), SelectedRows([this] { return DataSet(); }) {
    TabStop = true;
    Color = clWindow;
    link_.OnChange = [this] { LinkChanged(); };
    link_.OnScroll = [this] { LinkChanged(); };
    // Writes the editor's text into the selected field. It does nothing unless the editor is open
    // with typed text, so PostEditor and the link may both call for it.
    link_.OnUpdateData = [this] {
        if (!editing_ || !editModified_) return;
        db::TField* f = SelectedField();
        if (!f) return;
        if (!link_.Editing()) link_.Edit();
        if (f->EditMask.empty()) {
            f->SetText(editText_);
        } else {
            // With a mask the typed text is first fitted into it, then reduced to what the mask
            // stores.
            TEditMask m(f->EditMask);
            f->SetText(m.Stored(m.EditText(editText_)));
        }
        // Cleared last, so if SetText throws, the typed text is still pending.
        editModified_ = false;
    };
}

TDBGrid::~TDBGrid() = default;

void TDBGrid::SetOptions(TDBGridOptions options) {
    // Selected rows make no sense without multi-selection, so they are dropped when the option
    // goes.
    if (options_.Contains(dgMultiSelect) && !options.Contains(dgMultiSelect)) SelectedRows.Clear();
    options_ = options;
}

void TDBGrid::SetDataSource(db::TDataSource* ds) {
    link_.SetDataSource(ds);
    // Called directly as well, so that columns and selected column match the new source on return.
    LinkChanged();
}

void TDBGrid::LinkChanged() {
    // The columns come first, because the selected index is then clamped to their new count. With
    // no columns it becomes 0, which is why its users still compare it with Count.
    Columns.BuildDefault();
    if (selectedIndex_ >= Columns.Count()) selectedIndex_ = std::max(0, Columns.Count() - 1);
    db::TDataSet* ds = DataSet();
    bool dsEditing = ds && ds->Active() && (ds->State() == db::dsEdit || ds->State() == db::dsInsert);
    int row = Row();
    // The editor belongs to one cell of one row in edit.
    if (editing_ && (!dsEditing || row != anchorEditRow_)) {
        // Closes without writing: a text that should be kept must have been posted before the row
        // or state changed.
        editing_ = false;
        editModified_ = false;
    }
}

int TDBGrid::RowCount() const {
    db::TDataSet* ds = DataSet();
    return ds && link_.Active() ? ds->ViewRowCount() : 0;
}

// -1 without an active dataset, which matches no real row.
int TDBGrid::Row() const {
    db::TDataSet* ds = DataSet();
    return ds && link_.Active() ? ds->ViewCurrentRow() : -1;
}

db::TField* TDBGrid::SelectedField() const {
    if (selectedIndex_ < 0 || selectedIndex_ >= Columns.Count()) return nullptr;
    return Columns.Items(selectedIndex_)->Field();
}

// A null field, or one no column shows, leaves the selection as it is.
void TDBGrid::SetSelectedField(db::TField* f) {
    for (int i = 0; i < Columns.Count(); ++i)
        if (f && Columns.Items(i)->Field() == f) {
            SetSelectedIndex(i);
            return;
        }
}

void TDBGrid::SetSelectedIndex(int index) {
    if (Columns.Count() == 0) return;
    index = std::clamp(index, 0, Columns.Count() - 1);
    if (index == selectedIndex_) return;
    // Must run before selectedIndex_ changes: the write goes to SelectedField, so later the text
    // would land in the new column's field.
    PostEditor();
    editing_ = false;
    // The handler may destroy the grid; the token tells, and no member may be touched once it is
    // dead.
    TAliveToken alive = Alive();
    if (OnColExit) OnColExit(this);
    if (!alive) return;
    selectedIndex_ = index;
    if (OnColEnter) OnColEnter(this);
}

bool TDBGrid::CanEditCell() const {
    if (!options_.Contains(dgEditing) || ReadOnly || !link_.Active() || link_.ReadOnly) return false;
    if (selectedIndex_ < 0 || selectedIndex_ >= Columns.Count()) return false;
    TColumn* c = Columns.Items(selectedIndex_);
    db::TField* f = c->Field();
    if (c->ReadOnly || !f || f->ReadOnly || f->FieldKind != db::fkData) return false;
    db::TDataSet* ds = DataSet();
    // The dataset needs no null check here, since Field returned a field and does so only for an
    // active dataset.
    if (!ds->CanModify()) return false;
    // A dataset that is merely browsing can be edited only if the source may put it into edit by
    // itself.
    return ds->State() == db::dsEdit || ds->State() == db::dsInsert || DataSource()->AutoEdit;
}

void TDBGrid::SetEditorMode(bool v) {
    if (v == editing_) return;
    if (!v) {
        // Post while editing_ is still true, since both PostEditor and the link's handler ignore a
        // closed editor.
        PostEditor();
        editing_ = false;
        return;
    }
    // Refusal is silent, so callers look at editing_ afterwards.
    if (!CanEditCell()) return;
    editing_ = true;
    editModified_ = false;
    editBegan_ = false;
    // The text starts as if fully selected: the first typed key replaces it, later ones change it.
    editReplace_ = true;
    // LinkChanged compares this with the current row to close the editor when the cursor leaves.
    anchorEditRow_ = Row();
    db::TField* f = SelectedField();
    editText_ = !f ? std::string() : f->EditMask.empty() ? f->Text() : FormatMaskText(f->EditMask, f->Text());
}

void TDBGrid::PostEditor() {
    if (editing_ && editModified_) link_.UpdateRecordNow();
}

void TDBGrid::MoveToRow(int row) {
    db::TDataSet* ds = DataSet();
    if (!ds || !link_.Active()) return;
    int n = ds->ViewRowCount();
    if (n == 0) return;
    // Targets beyond the list stop at its ends: in 10 rows, a request for row 14 goes to 9 and one
    // for -3 to 0.
    row = std::clamp(row, 0, n - 1);
    if (row == Row()) return;
    // Taken before CheckBrowseMode, which may post the pending record and so reorder or shorten
    // the list. The bookmark still means the row that was asked for, where its number might not,
    // and it is checked again before use.
    db::TBookmark b = ds->RowBookmark(row);
    ds->CheckBrowseMode();
    if (b.Valid() && ds->BookmarkValid(b)) ds->GotoBookmark(b);
}

int TDBGrid::FirstVisibleColumn() const {
    for (int i = 0; i < Columns.Count(); ++i)
        if (Columns.Items(i)->Visible) return i;
    return -1;
}

int TDBGrid::LastVisibleColumn() const {
    for (int i = Columns.Count() - 1; i >= 0; --i)
        if (Columns.Items(i)->Visible) return i;
    return -1;
}

// Skips hidden columns and stays put when none is left on that side: with column 1 hidden, a step
// of 1 from 0 lands on 2. The step must not be 0, or the loop may never end.
void TDBGrid::MoveColumn(int step) {
    for (int i = selectedIndex_ + step; i >= 0 && i < Columns.Count(); i += step)
        if (Columns.Items(i)->Visible) {
            SetSelectedIndex(i);
            return;
        }
}

// Escape is claimed only while there is an editor to close, and Tab only with dgTabs and while
// there is a cell left to go to.
bool TDBGrid::WantsKey(Word key, TShiftState shift) const {
    if (key == VK_ESCAPE) return editing_;
    if (key != VK_TAB || !options_.Contains(dgTabs)) return false;
    return !GridTabLeaves(!shift.Contains(ssShift), Row(), RowCount(), selectedIndex_,
                          FirstVisibleColumn(), LastVisibleColumn());
}

void TDBGrid::KeyDown(Word& key, TShiftState shift) {
    Inherited::KeyDown(key, shift);
    if (key == 0 || !link_.Active()) return;
    if (editing_ && GridEditorSelectsAll(key, shift)) {
        // Nothing is changed yet; the next typed key will replace the whole text.
        editReplace_ = true;
        key = 0;
        return;
    }
    bool ctrl = shift.Contains(ssCtrl);
    bool multi = options_.Contains(dgMultiSelect);
    // With Shift the row left and the row reached are both selected, so Shift+Down from 3 selects
    // 3 and 4. Without it a multi-selection is cleared before moving.
    auto moveRows = [&](int to) {
        int from = Row();
        if (multi && shift.Contains(ssShift)) SelectedRows.SetCurrentRowSelected(true);
        else if (multi) SelectedRows.Clear();
        MoveToRow(to);
        if (multi && shift.Contains(ssShift) && Row() != from) SelectedRows.SetCurrentRowSelected(true);
    };
    db::TDataSet* ds = DataSet();
    switch (key) {
        case VK_UP: moveRows(Row() - 1); break;
        case VK_DOWN:
            // Down on the last row appends, as in an editable grid.
            if (Row() == RowCount() - 1 && options_.Contains(dgEditing) && !ReadOnly && ds->CanModify() &&
                DataSource()->AutoEdit && ds->State() != db::dsInsert) {
                // A row already being inserted is excluded above, so pressing Down again does not
                // append a second one.
                ds->Append();
            } else {
                moveRows(Row() + 1);
            }
            break;
        case VK_PRIOR: moveRows(Row() - 10); break;
        case VK_NEXT: moveRows(Row() + 10); break;
        case VK_HOME:
            if (ctrl) moveRows(0);
            else if (FirstVisibleColumn() >= 0) SetSelectedIndex(FirstVisibleColumn());
            break;
        case VK_END:
            if (ctrl) moveRows(RowCount() - 1);
            else if (LastVisibleColumn() >= 0) SetSelectedIndex(LastVisibleColumn());
            break;
        case VK_LEFT:
            // While the editor is open the arrow must not carry the selection to another cell.
            if (!editing_) MoveColumn(-1);
            break;
        case VK_RIGHT:
            if (!editing_) MoveColumn(1);
            break;
        case VK_TAB:
            // Tab runs through the visible cells in reading order: past the last column it goes to
            // the first of the next row, and with Shift the reverse. On the final cell nothing
            // moves.
            if (shift.Contains(ssShift)) {
                if (selectedIndex_ > FirstVisibleColumn()) MoveColumn(-1);
                else if (Row() > 0) {
                    MoveToRow(Row() - 1);
                    SetSelectedIndex(LastVisibleColumn());
                }
            } else if (selectedIndex_ < LastVisibleColumn()) {
                MoveColumn(1);
            } else if (Row() < RowCount() - 1) {
                MoveToRow(Row() + 1);
                SetSelectedIndex(FirstVisibleColumn());
            }
            break;
        case VK_F2: SetEditorMode(!editing_); break;
        case VK_INSERT:
            // Unlike Down on the last row, this does not ask for AutoEdit, as the user requests
            // the new row outright.
            if (options_.Contains(dgEditing) && !ReadOnly && ds->CanModify()) ds->Insert();
            break;
        default: return;
    }
}

void TDBGrid::DefaultKeyPress(char32_t key) {
    db::TDataSet* ds = DataSet();
    if (!ds || !link_.Active()) return;
    if (key == 27) {
        if (editing_) {
            // The flags fall first, so nothing the dataset does next can write the dropped text.
            // editBegan_ tells whether typing here put the dataset into edit; a further Escape
            // cancels a record still in edit.
            editing_ = false;
            editModified_ = false;
            GridDropTypedEdit(ds, editBegan_);
        } else if (ds->State() == db::dsEdit || ds->State() == db::dsInsert) {
            ds->Cancel();
        }
        return;
    }
    if (key == 13) {
        SetEditorMode(!editing_);
        return;
    }
    // Backspace is the one control character that counts as typing.
    if (key < 32 && key != 8) return;
    if (!editing_) SetEditorMode(true);
    if (!editing_) return;
    // Read before Edit, which changes the answer. Once editBegan_ is true, later keys leave it so.
    const bool began = !link_.Editing();
    if (!link_.Edit()) {
        editing_ = false;
        return;
    }
    editBegan_ = editBegan_ || began;
    editText_ = GridEditorTyped(editText_, editReplace_, key);
    editReplace_ = false;
    editModified_ = true;
}

void TDBGrid::DoExit() {
    editing_ = false;
    editModified_ = false;
    Inherited::DoExit();
}

std::string TDBGrid::CellText(int row, int column) const {
    db::TDataSet* ds = DataSet();
    if (!ds || !link_.Active() || column < 0 || column >= Columns.Count()) return "";
    // The edited cell shows the text as typed, before the field has it.
    if (editing_ && row == Row() && column == selectedIndex_) return editText_;
    db::TField* f = Columns.Items(column)->Field();
    if (!f) return "";
    auto view = ds->ViewRow(row);
    return view.Valid() ? f->DisplayText() : std::string();
}

rtl::Variant TDBGrid::CellValue(int row, int column) const {
    db::TDataSet* ds = DataSet();
    if (!ds || !link_.Active() || column < 0 || column >= Columns.Count()) return {};
    // The cell being edited shows the typed text, not yet a value.
    if (editing_ && row == Row() && column == selectedIndex_) return {};
    db::TField* f = Columns.Items(column)->Field();
    if (!f) return {};
    auto view = ds->ViewRow(row);
    return view.Valid() ? f->Value() : rtl::Variant();
}

// Takes the look from the canvas as it stands at the call, so colours a draw handler sets must be
// set before calling this. lookTaken_ tells DrawCell that the handler chose the default drawing.
void TDBGrid::DefaultDrawColumnCell(const TRect&, int, TColumn*, TGridDrawState) {
    lookTaken_ = true;
    look_.Color = Canvas.Brush.Color;
    look_.FontColor = Canvas.Font.Color;
    look_.FontStyle = Canvas.Font.Style;
}

TGridCellLook TDBGrid::DrawCell(int row, int column, std::optional<TGridCellPainting>* painted) {
    if (painted) painted->reset();
    TColumn* c = Columns.Items(column);
    look_ = TGridCellLook{};
    look_.Text = CellText(row, column);
    TGridDrawState state;
    bool current = row == Row();
    if (current && (column == selectedIndex_ || options_.Contains(dgRowSelect))) {
        if (Focused() || options_.Contains(dgAlwaysShowSelection)) state.Include(gdSelected);
        if (Focused()) state.Include(gdFocused);
    }
    db::TDataSet* ds = DataSet();
    if (options_.Contains(dgMultiSelect) && ds && SelectedRows.Selected(ds->RowBookmark(row)))
        state.Include(gdSelected);
    // Set before the handler runs, so it starts from the column's colours, or the highlight's, and
    // may change them.
    Canvas.Brush.Color = c->Color;
    Canvas.Font = c->Font;
    if (state.Contains(gdSelected)) {
        Canvas.Brush.Color = clHighlight;
        Canvas.Font.Color = clHighlightText;
    }
    lookTaken_ = false;
    const TRect celula{0, 0, c->Width, kAlturaLinhaPintada};
    // The canvas keeps adding to its operations; this mark separates the handler's own. With 12
    // before and 15 after, the last 3 belong to this cell.
    const size_t antes = Canvas.Operations().size();
    if (OnDrawColumnCell && ds) {
        // Keeps the fields reading this row while the handler runs; without it they would give the
        // current row's values.
        auto view = ds->ViewRow(row);
        OnDrawColumnCell(this, celula, column, c, state);
    }
    const TCanvasOps& ops = Canvas.Operations();
    const bool underEditor = editing_ && current && column == selectedIndex_;
    if (!lookTaken_ && painted && ops.size() > antes && !underEditor)
        *painted = TGridCellPainting{celula, TCanvasOps(ops.begin() + long(antes), ops.end())};
    // For cells whose handler did not ask for the default look, or that have no handler.
    if (!lookTaken_) DefaultDrawColumnCell(celula, column, c, state);
    // Comes last, so the editor's look prevails over the handler's.
    if (underEditor) GridEditorLook(look_, editText_, editReplace_);
    return look_;
}

void TDBGrid::UserClickCell(int row, int column, TShiftState shift) {
    if (!link_.Active()) return;
    // Moving the row or column can run handlers that destroy the grid, so the token is checked
    // after both.
    TAliveToken alive = Alive();
    int from = Row();
    MoveToRow(row);
    if (!alive) return;
    if (column >= 0 && column < Columns.Count()) SetSelectedIndex(column);
    if (!alive) return;
    if (options_.Contains(dgMultiSelect)) {
        if (shift.Contains(ssCtrl)) {
            SelectedRows.SetCurrentRowSelected(!SelectedRows.CurrentRowSelected());
        } else if (shift.Contains(ssShift)) {
            // Before any anchor is set, the range starts at the row that was current before the
            // click. The anchor stays through Shift clicks: from 2, a click on 5 selects 2 to 5,
            // and a next one on 0 selects 0 to 2.
            int a = anchorRow_ >= 0 ? anchorRow_ : from;
            // Uses the row actually reached, which may differ from the clicked number if leaving
            // the old record changed the list.
            int lo = std::min(a, Row()), hi = std::max(a, Row());
            SelectedRows.Clear();
            for (int r = lo; r <= hi; ++r) SelectedRows.Select(DataSet()->RowBookmark(r), true);
        } else {
            SelectedRows.Clear();
            SelectedRows.SetCurrentRowSelected(true);
        }
        if (!shift.Contains(ssShift)) anchorRow_ = Row();
    }
    if (OnCellClick && column >= 0 && column < Columns.Count()) OnCellClick(Columns.Items(column));
}

void TDBGrid::UserClickTitle(int column) {
    if (!options_.Contains(dgTitles) || column < 0 || column >= Columns.Count()) return;
    if (OnTitleClick) OnTitleClick(Columns.Items(column));
}

rtl::Variant TDBGrid::FooterValue(int column) const {
    if (column < 0 || column >= Columns.Count() || !link_.Active()) return rtl::Null;
    const TColumnFooter& ft = Columns.Items(column)->Footer;
    TGridAggregate kind = TGridAggregate::None;
    switch (ft.ValueType) {
        case fvtSum: kind = TGridAggregate::Sum; break;
        case fvtCount: kind = TGridAggregate::Count; break;
        case fvtAvg: kind = TGridAggregate::Average; break;
        case fvtMin: kind = TGridAggregate::Min; break;
        case fvtMax: kind = TGridAggregate::Max; break;
        case fvtStaticText: return ft.Value;
        case fvtNon: return rtl::Null;
    }
    db::TDataSet* ds = DataSet();
    // A footer may total another field than its column shows, by naming it.
    db::TField* f = ft.FieldName.empty() ? Columns.Items(column)->Field() : ds->FindField(ft.FieldName);
    // The aggregate runs over all rows of the view, listed as 0 to n - 1.
    std::vector<int> rows(size_t(std::max(0, ds->ViewRowCount())));
    for (size_t r = 0; r < rows.size(); ++r) rows[r] = int(r);
    return GridAggregate(*ds, f, kind, rows);
}

std::string TDBGrid::FooterText(int column) const {
    if (FooterRowCount <= 0 || column < 0 || column >= Columns.Count()) return "";
    const TColumnFooter& ft = Columns.Items(column)->Footer;
    // Answered before the dataset is involved, so fixed text shows even while it is closed.
    if (ft.ValueType == fvtStaticText) return ft.Value;
    rtl::Variant v = FooterValue(column);
    // A count never borrows the field's format; under a money column 12 rows should not read as an
    // amount.
    if (ft.ValueType == fvtCount) return GridAggregateText(v, TGridAggregate::Count, ft.DisplayFormat);
    std::string format = ft.DisplayFormat;
    if (format.empty()) {
        db::TDataSet* ds = DataSet();
        db::TField* f = ft.FieldName.empty() ? Columns.Items(column)->Field() : ds ? ds->FindField(ft.FieldName) : nullptr;
        if (auto* n = dynamic_cast<db::TNumericField*>(f)) format = n->DisplayFormat;
        else if (auto* d = dynamic_cast<db::TDateTimeField*>(f)) format = d->DisplayFormat;
    }
    // The other kinds share the Sum form of text, with the footer's format or else the field's.
    return GridAggregateText(v, TGridAggregate::Sum, format);
}

int TDBGrid::UserItemCount() const {
    if (selectedIndex_ < 0 || selectedIndex_ >= Columns.Count()) return 0;
    return Columns.Items(selectedIndex_)->PickList.Count();
}

// The index is not checked here; it must lie below UserItemCount.
std::string TDBGrid::UserItemText(int index) const {
    return Columns.Items(selectedIndex_)->PickList[index];
}

// A pick goes into the field at once, unlike typed text, which waits for PostEditor.
void TDBGrid::UserSelect(int index) {
    if (index < 0 || index >= UserItemCount()) return;
    // The drop-down belongs to the cell's editor.
    SetEditorMode(true);
    if (!editing_) return;
    db::TField* f = SelectedField();
    const bool began = !link_.Editing();
    if (!link_.Edit()) return;
    editBegan_ = editBegan_ || began;
    f->SetText(Columns.Items(selectedIndex_)->PickList[index]);
    // The editor shows the chosen text, already in the field.
    editText_ = f->Text();
    editModified_ = false;
    editReplace_ = true;
}

TGridTable TDBGrid::ExportTable() const {
    TGridTable t;
    std::vector<int> cols;
    for (int i = 0; i < Columns.Count(); ++i) {
        TColumn* c = Columns.Items(i);
        if (!c->Visible) continue;
        // Maps the table's positions to grid columns: with column 1 of three hidden it holds 0 and
        // 2, so Kinds[1] describes column 2.
        cols.push_back(i);
        t.Captions.push_back(c->Title.Caption());
        t.Alignments.push_back(c->Alignment);
        std::string format;
        db::TField* f = c->Field();
        t.Kinds.push_back(f ? GridFieldKind(*f, format) : TGridValueKind::Text);
        // Pushed after GridFieldKind, which is handed the string to fill; a column without a field
        // gets an empty format.
        t.Formats.push_back(std::move(format));
    }
    for (int r = 0, n = RowCount(); r < n; ++r) {
        std::vector<std::string> row;
        std::vector<rtl::Variant> values;
        for (size_t i = 0; i < cols.size(); ++i) {
            row.push_back(CellText(r, cols[i]));
            // Text columns get an empty value, as their content is already in the row's texts. So
            // does the cell being edited, whose typed text is exported.
            values.push_back(t.Kinds[i] == TGridValueKind::Text ? rtl::Variant() : CellValue(r, cols[i]));
        }
        t.Rows.push_back(std::move(row));
        t.Values.push_back(std::move(values));
    }
    if (FooterRowCount > 0)
        for (int c : cols) t.Footer.push_back(FooterText(c));
    return t;
}

}  // namespace vcl
