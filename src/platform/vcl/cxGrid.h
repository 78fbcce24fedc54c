#pragma once
// DevExpress grids: TcxGrid with levels showing views; the DB table and
// banded table views over a data source, their columns, the data
// controller (records, focus, selection, filter, summaries), footer and
// group summaries, cell events, an in-place editor and the grid site, the
// control that has the focus while the grid is focused.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "vcl/GridCommon.h"
#include "vcl/Set.h"
#include "vcl/cxControls.h"

namespace vcl {

class TcxGrid;
class TcxGridLevel;
class TcxCustomGridTableView;
class TcxGridColumn;
class TcxGridSite;
class TcxDataSummaryItem;

using TcxCanvas = TCanvas;

// ---- records and cells --------------------------------------------------------

// A row of a view: the record (a dataset row) it shows. Values are read
// from the dataset without moving its cursor.
class TcxCustomGridRecord {
public:
    TcxCustomGridRecord(const TcxCustomGridTableView* view, int recordIndex, int index)
        : view_(view), recordIndex_(recordIndex), index_(index) {}
    int RecordIndex() const { return recordIndex_; }
    int Index() const { return index_; }  // row index
    bool Focused() const;
    bool Selected() const;
    bool IsData() const { return true; }
    rtl::Variant Values(int itemIndex) const;
    std::string DisplayTexts(int itemIndex) const;
    const TcxCustomGridTableView* GridView() const { return view_; }

private:
    const TcxCustomGridTableView* view_;
    int recordIndex_;
    int index_;
};

struct TcxGridTableDataCellViewInfo {
    TcxCustomGridRecord* GridRecord = nullptr;
    TcxGridColumn* Item = nullptr;
    rtl::Variant Value;
    std::string Text;
    bool Selected = false;
    bool Focused = false;
    // Where the cell stands in the view: columns side by side from their
    // widths, rows under the header row, one row height each.
    TRect Bounds;
};

// What lies under a point of the view, in the coordinates of the cells'
// Bounds: a data row's cell, or nothing (the header row, the indicator,
// the space past the last row or column).
struct TcxGridHitTest {
    int RowIndex = -1;
    TcxGridColumn* Column = nullptr;
    bool IsDataCell() const { return RowIndex >= 0 && Column != nullptr; }
};

// What a draw handler painted in a cell of its own, in the view's coordinates.
using TcxGridCellPainting = TGridCellPainting;

// ---- columns ------------------------------------------------------------------

enum TcxDataSortOrder { soNone, soAscending, soDescending };
enum TcxSummaryKind { skNone, skSum, skMin, skMax, skCount, skAverage };
// dcoImmediatePost: the value a cell is left with is posted with its row at
// once, so the row is written and summed without waiting for another row.
enum TcxDataControllerOption { dcoImmediatePost };
using TcxDataControllerOptions = TSet<TcxDataControllerOption>;
enum TcxSummaryPosition { spGroup, spFooter };

// Whether a column's cells show their editor's button: while the cell is
// edited (as the editor decides), never, or always. A memo column shown
// always gets an ellipsis that drops its whole text down (TcxMemoPopup).
enum TcxGridItemShowEditButtons { isebDefault, isebNever, isebAlways };

struct TcxGridColumnOptions {
    TcxGridItemShowEditButtons ShowEditButtons = isebDefault;
    bool Editing = true;
    bool Focusing = true;
    bool Filtering = true;
    bool Sorting = true;
    bool Grouping = true;
    bool Moving = true;
    bool HorzSizing = true;
};

struct TcxGridColumnSummary {
    TcxSummaryKind FooterKind = skNone;
    std::string FooterFormat;
    TcxSummaryKind GroupKind = skNone;
    std::string GroupFormat;
};

struct TcxGridItemDBDataBinding {
    std::string FieldName;
};

// The editor properties of one record's cell, chosen by the column's
// OnGetProperties (its own Properties when the handler leaves them).
using TcxGridGetPropertiesEvent = std::function<void(TcxGridColumn* Sender, TcxCustomGridRecord* ARecord,
                                                     TcxCustomEditProperties*& AProperties)>;

// The hint of one record's cell while the mouse rests on it: AHintText
// starts empty; a cell whose text stays empty shows no hint.
using TcxGridGetCellHintEvent =
    std::function<void(TcxGridColumn* Sender, TcxCustomGridRecord* ARecord, TcxGridTableDataCellViewInfo* ACellViewInfo,
                       std::string& AHintText, bool& AIsHintMultiLine)>;

class TcxGridColumn : public TComponent {
    VCL_CLASS(TcxGridColumn, TComponent)
public:
    explicit TcxGridColumn(TComponent* AOwner) : TComponent(AOwner) {}
    TcxGridGetPropertiesEvent OnGetProperties;
    TcxGridGetCellHintEvent OnGetCellHint;
    std::string Caption;  // empty: the field's display label
    // The header shows the empty Caption as it is, not the field's label.
    bool NoCaption = false;
    bool Visible = true;
    int Width = 64;
    TAlignment HeaderAlignmentHorz = taLeftJustify;
    TcxGridColumnOptions Options;
    TcxGridColumnSummary Summary;

    // The editor role of the column: the properties of that editor.
    template <class P>
    P& SetPropertiesClass() {
        auto p = std::make_unique<P>();
        P& ref = *p;
        properties_ = std::move(p);
        return ref;
    }
    TcxCustomEditProperties* Properties() const { return properties_.get(); }
    template <class P>
    P* PropertiesAs() const { return dynamic_cast<P*>(properties_.get()); }

    TcxDataSortOrder SortOrder() const { return sortOrder_; }
    void SetSortOrder(TcxDataSortOrder o);
    // The column's place among the view's sorted columns, in the order they
    // were sorted (-1 when not sorted).
    int SortIndex() const { return sortIndex_; }
    int GroupIndex() const { return groupIndex_; }
    void SetGroupIndex(int i);

    TcxCustomGridTableView* GridView() const { return view_; }
    int Index() const;  // among the view's columns
    virtual std::string BoundFieldName() const { return ""; }
    db::TField* Field() const;
    std::string DisplayCaption() const;
    // The header as the grid draws it and exports it: a check column without
    // a caption of its own has a plain header, not its field's name.
    std::string HeaderCaption() const;
    // The value and text of the column for a dataset row.
    std::string DisplayTextOf(int recordIndex) const;
    rtl::Variant ValueOf(int recordIndex) const;  // Unassigned without a field or row
    // A column whose editor is a check box: the box's state for a dataset
    // row (cbGrayed for a value that is neither checked nor unchecked).
    bool IsCheckColumn() const;
    TCheckBoxState CheckStateOf(int recordIndex) const;
    // The text of a value as the column's editor shows it.
    std::string ValueText(const db::TField& f) const;
    // What the column's cells hold for a spreadsheet, and their display mask.
    TGridValueKind ValueKind(std::string& format) const;

    void SetParentComponent(TComponent* parent) override;
    void SetGridView(TcxCustomGridTableView* v);

protected:
    void BeforeDestruction() override;

private:
    friend class TcxCustomGridTableView;
    TcxCustomGridTableView* view_ = nullptr;
    std::unique_ptr<TcxCustomEditProperties> properties_;
    TcxDataSortOrder sortOrder_ = soNone;
    int sortIndex_ = -1;
    int groupIndex_ = -1;
};

class TcxGridDBColumn : public TcxGridColumn {
    VCL_CLASS(TcxGridDBColumn, TcxGridColumn)
public:
    using TcxGridColumn::TcxGridColumn;
    TcxGridItemDBDataBinding DataBinding;
    std::string BoundFieldName() const override { return DataBinding.FieldName; }
};

struct TcxGridBandedColumnPosition {
    int BandIndex = 0;
    int ColIndex = 0;
    int RowIndex = 0;
};

class TcxGridBandedColumn : public TcxGridColumn {
    VCL_CLASS(TcxGridBandedColumn, TcxGridColumn)
public:
    using TcxGridColumn::TcxGridColumn;
    TcxGridBandedColumnPosition Position;
};

class TcxGridDBBandedColumn : public TcxGridBandedColumn {
    VCL_CLASS(TcxGridDBBandedColumn, TcxGridBandedColumn)
public:
    using TcxGridBandedColumn::TcxGridBandedColumn;
    TcxGridItemDBDataBinding DataBinding;
    std::string BoundFieldName() const override { return DataBinding.FieldName; }
};

// ---- summaries ------------------------------------------------------------------

using TcxSummaryGetTextEvent = std::function<void(TcxDataSummaryItem* Sender, const rtl::Variant& AValue,
                                                  bool AIsFooter, std::string& AText)>;

class TcxDataSummaryItem {
public:
    TcxGridColumn* Column = nullptr;
    std::string FieldName;  // used when no column is given
    TcxSummaryKind Kind = skNone;
    std::string Format;     // empty: the column's display format
    TcxSummaryPosition Position = spFooter;
    TcxSummaryGetTextEvent OnGetText;
};

class TcxDataSummaryItems {
public:
    TcxDataSummaryItem* Add();
    TcxDataSummaryItem* Add(TcxGridColumn* column, TcxSummaryKind kind, std::string format = "");
    int Count() const { return int(items_.size()); }
    TcxDataSummaryItem* Items(int index) const;
    void Clear() { items_.clear(); }

private:
    std::vector<std::unique_ptr<TcxDataSummaryItem>> items_;
};

class TcxDataSummary {
public:
    TcxDataSummaryItems FooterSummaryItems;
    TcxDataSummaryItems DefaultGroupSummaryItems;
    // Over the rows the view shows, as posted.
    rtl::Variant FooterSummaryValues(int index) const;
    std::string FooterSummaryTexts(int index) const;

private:
    friend class TcxCustomGridTableView;
    friend class TcxGridDBDataController;
    explicit TcxDataSummary(const TcxCustomGridTableView* v) : view_(v) {}
    const TcxCustomGridTableView* view_;
};

// ---- filter ---------------------------------------------------------------------

enum TcxFilterOperatorKind { foEqual, foNotEqual, foLess, foLessEqual, foGreater, foGreaterEqual, foLike,
                             foNotLike, foContains, foBeginsWith, foEndsWith };
enum TcxFilterBoolOperatorKind { fboAnd, fboOr };

struct TcxFilterCriteriaItem {
    TcxGridColumn* Column = nullptr;
    TcxFilterOperatorKind OperatorKind = foEqual;
    rtl::Variant Value;
    std::string DisplayValue;
};

class TcxFilterCriteriaItemList {
public:
    TcxFilterBoolOperatorKind BoolOperatorKind = fboAnd;
    void AddItem(TcxGridColumn* column, TcxFilterOperatorKind op, const rtl::Variant& value,
                 std::string displayValue = "");
    int Count() const { return int(items_.size()); }
    const TcxFilterCriteriaItem& Items(int i) const { return items_.at(size_t(i)); }
    void Clear() { items_.clear(); }

private:
    std::vector<TcxFilterCriteriaItem> items_;
};

class TcxDataFilterCriteria {
public:
    TcxFilterCriteriaItemList Root;
    bool Active() const { return active_; }
    void SetActive(bool v);
    void Clear() { Root.Clear(); Changed(); }
    void Changed();  // after editing Root while active

private:
    friend class TcxCustomGridTableView;
    friend class TcxGridDBDataController;
    explicit TcxDataFilterCriteria(TcxCustomGridTableView* v) : view_(v) {}
    TcxCustomGridTableView* view_;
    bool active_ = false;
};

// ---- data controller ----------------------------------------------------------------

// Records are the rows of the dataset (their index is their place there);
// rows are the records the view shows, filtered, sorted and grouped.
class TcxGridDBDataController {
public:
    // A detail level's view: its rows under a master row are those whose
    // DetailKeyFieldNames field equals the master row's MasterKeyFieldNames
    // field.
    std::string MasterKeyFieldNames;
    std::string DetailKeyFieldNames;
    // A master row (its record) expanded or collapsed.
    std::function<void(TcxGridDBDataController* Sender, int ARecordIndex)> OnDetailExpanded;
    std::function<void(TcxGridDBDataController* Sender, int ARecordIndex)> OnDetailCollapsed;
    db::TDataSource* DataSource() const;
    void SetDataSource(db::TDataSource* ds);
    db::TDataSet* DataSet() const;
    std::string KeyFieldNames;
    TcxDataControllerOptions Options;
    TcxDataSummary Summary;
    TcxDataFilterCriteria Filter;
    // Grid mode: the view shows the dataset's rows in the dataset's order and
    // leaves filtering and sorting to the dataset (a sort change only tells
    // OnSortingChanged); off, it loads every row and sorts them itself.
    struct {
        bool GridMode = false;
    } DataModeController;
    // After the user changed the sorting of the view's columns.
    TNotifyEvent OnSortingChanged;

    int RecordCount() const;
    int RowCount() const;
    int FocusedRecordIndex() const;
    void SetFocusedRecordIndex(int recordIndex);  // moves the dataset
    int FocusedRowIndex() const;
    void SetFocusedRowIndex(int rowIndex);
    int GetRowIndexByRecordIndex(int recordIndex) const;  // -1 when not shown
    int GetRowRecordIndex(int rowIndex) const;
    rtl::Variant Values(int recordIndex, int itemIndex) const;
    rtl::Variant GetValue(int recordIndex, int itemIndex) const { return Values(recordIndex, itemIndex); }
    std::string GetDisplayText(int recordIndex, int itemIndex) const;
    rtl::Variant GetRecordId(int recordIndex) const;  // the key field's value
    bool LocateByKey(const rtl::Variant& key);

    int GetSelectedCount() const;
    int GetSelectedRowIndex(int index) const;
    int GetSelectedRecordIndex(int index) const;
    void ChangeRowSelection(int rowIndex, bool selected);
    void ClearSelection();
    void SelectAll();
    void BeginUpdate() { ++updating_; }
    void EndUpdate() { --updating_; }

private:
    friend class TcxCustomGridTableView;
    explicit TcxGridDBDataController(TcxCustomGridTableView* v);
    TcxCustomGridTableView* view_;
    int updating_ = 0;
};

// ---- views --------------------------------------------------------------------------

struct TcxGridTableOptionsView {
    bool Footer = false;
    bool GroupByBox = true;
    bool GroupFooters = false;
    bool ColumnAutoWidth = false;
    bool Indicator = false;
    bool CellAutoHeight = false;
    // Master rows show their expand button even when no detail record is
    // known under them (a detail that follows the focused master row).
    bool ExpandButtonsForEmptyDetails = false;
};
struct TcxGridTableOptionsData {
    bool Editing = true;
    bool Inserting = true;
    bool Deleting = true;
    bool Appending = false;
    bool CancelOnExit = true;
};
struct TcxGridTableOptionsSelection {
    bool MultiSelect = false;
    bool CellSelect = true;
    bool InvertSelect = true;
    bool HideSelection = false;
};
struct TcxGridTableOptionsCustomize {
    bool ColumnSorting = true;  // a header click sorts by its column
    bool ColumnFiltering = true;
    bool ColumnMoving = true;
    bool ColumnHorzSizing = true;
};
struct TcxGridTableOptionsBehavior {
    bool GoToNextCellOnEnter = false;
    bool FocusCellOnTab = false;
    bool ImmediateEditor = true;
    bool IncSearch = false;
    bool AlwaysShowEditor = false;
    bool CellHints = false;  // cells show the hints their columns give
};

struct TcxGridGroupRow {
    std::string Text;               // the grouping columns' texts
    std::vector<int> Rows;          // row indexes of the group
    std::vector<std::string> SummaryTexts;  // DefaultGroupSummaryItems, then columns' GroupKind
};

using TcxGridCellClickEvent = std::function<void(TcxCustomGridTableView* Sender,
                                                 TcxGridTableDataCellViewInfo* ACellViewInfo,
                                                 TMouseButton AButton, TShiftState AShift, bool& AHandled)>;
using TcxGridCustomDrawCellEvent = std::function<void(TcxCustomGridTableView* Sender, TcxCanvas* ACanvas,
                                                      TcxGridTableDataCellViewInfo* AViewInfo, bool& ADone)>;
// The editor about to open on a cell. The grid has no in-place editor of
// its own (AEdit is null); a handler that aborts keeps the cell closed.
using TcxGridInitEditEvent =
    std::function<void(TcxCustomGridTableView* Sender, TcxGridColumn* AItem, TcxCustomEdit* AEdit)>;
using TcxGridFocusedRecordChangedEvent =
    std::function<void(TcxCustomGridTableView* Sender, TcxCustomGridRecord* APrevFocusedRecord,
                       TcxCustomGridRecord* AFocusedRecord, bool ANewItemRecordFocusingChanged)>;

class TcxCustomGridView : public TComponent {
    VCL_CLASS(TcxCustomGridView, TComponent)
public:
    using TComponent::TComponent;
    TcxGrid* Grid() const { return grid_; }
    TcxGridSite* Site() const { return site_; }
    void SetParentComponent(TComponent* parent) override;
    void SetGrid(TcxGrid* grid);

protected:
    void BeforeDestruction() override;

private:
    friend class TcxGrid;
    TcxGrid* grid_ = nullptr;
    TcxGridSite* site_ = nullptr;
};

class TcxCustomGridTableView : public TcxCustomGridView, public IGridExport {
    VCL_CLASS(TcxCustomGridTableView, TcxCustomGridView)
public:
    explicit TcxCustomGridTableView(TComponent* AOwner);
    ~TcxCustomGridTableView() override;

    TcxGridDBDataController DataController;
    TcxGridTableOptionsView OptionsView;
    TcxGridTableOptionsData OptionsData;
    TcxGridTableOptionsSelection OptionsSelection;
    TcxGridTableOptionsBehavior OptionsBehavior;
    TcxGridTableOptionsCustomize OptionsCustomize;

    int ColumnCount() const { return int(columns_.size()); }
    TcxGridColumn* Columns(int index) const;
    TcxGridColumn* GetColumnByFieldName(std::string_view name) const;
    // Visible columns in the order they are shown.
    virtual std::vector<TcxGridColumn*> VisibleColumns() const;
    // The visible columns the keys step through: those that take the focus,
    // and the focused one.
    std::vector<TcxGridColumn*> FocusableColumns() const;

    // Rows shown: filtered by the data controller's filter, sorted by the
    // columns' sort order, grouped by their group index.
    const std::vector<int>& RowRecords() const;
    TcxCustomGridRecord Record(int rowIndex) const;
    std::vector<TcxGridGroupRow> GroupRows() const;

    // Focus and selection (Controller in the original API).
    int FocusedRowIndex() const;
    TcxGridColumn* FocusedColumn() const { return focusedColumn_; }
    void SetFocusedColumn(TcxGridColumn* c);
    int SelectedRecordCount() const;
    TcxCustomGridRecord SelectedRecords(int index) const;
    bool RowSelected(int rowIndex) const;

    // Footer text of a column (its own Summary.FooterKind or the first
    // footer item of that column); "" when none.
    std::string FooterText(const TcxGridColumn* column) const;
    rtl::Variant SummaryValue(const TcxGridColumn* column, std::string_view fieldName, TcxSummaryKind kind,
                              const std::vector<int>& rows) const;
    std::string SummaryText(TcxDataSummaryItem* item, const TcxGridColumn* column, TcxSummaryKind kind,
                            const std::string& format, const rtl::Variant& v, bool footer) const;

    // The look of a cell after OnCustomDrawCell. When the handler painted
    // the cell itself (ADone), `painted` (if given) receives what it drew,
    // to be shown instead of the look; otherwise it is left empty.
    TGridCellLook DrawCell(int rowIndex, TcxGridColumn* column,
                           std::optional<TcxGridCellPainting>* painted = nullptr);
    // The hint of a row's cell as the mouse resting on it shows it: the
    // column's OnGetCellHint when the view shows cell hints, else "".
    std::string CellHint(int rowIndex, TcxGridColumn* column) const;
    // The hint of button `index` of a row's cell whose properties are a
    // button editor's, as the mouse resting on the button shows it; "" when
    // the cell shows no such button.
    std::string CellButtonHint(int rowIndex, TcxGridColumn* column, int index = 0) const;
    // The height of a data row (and of the header row), from the font.
    static int RowHeight();
    // Where a row's cell stands (empty for a column not shown), and what
    // lies under a point.
    TRect CellBounds(int rowIndex, const TcxGridColumn* column) const;
    TcxGridHitTest GetHitTest(int x, int y) const;

    // Every visible column as wide as its widest text (its caption or a
    // shown row's), as the view's best fit; a cell that shows a button (a
    // lookup's, or a memo's shown always) has room for it beside the text.
    void ApplyBestFit();
    // The width best fit gives one column.
    int BestFitWidth(TcxGridColumn* column) const;
    static constexpr int EditButtonWidth = 18;  // an always-shown edit button

    // In-place editor of the focused cell.
    bool IsEditing() const { return editing_; }
    const std::string& EditingText() const { return editText_; }
    bool CanEditFocusedCell() const;
    void ShowEditor();
    void HideEditor(bool post = true);

    // As a person: click a cell (Ctrl / Shift pick rows when multi-select),
    // double-click it, press keys on the site.
    void UserClickCell(int rowIndex, TcxGridColumn* column, TShiftState shift = {});
    void UserDblClickCell(int rowIndex, TcxGridColumn* column);
    // As the mouse moving over the view to a point (the cells' Bounds
    // coordinates), and leaving it: they run OnMouseMove and OnMouseLeave.
    void UserMouseMove(int x, int y, TShiftState shift = {});
    void UserMouseLeave();
    // A click on a column header: sorts by it when sorting is on (ascending
    // first, then the other way), alone or, with Shift, after the columns
    // already sorted; Ctrl removes the column's sorting.
    void UserClickHeader(TcxGridColumn* column, TShiftState shift = {});
    // The focused check-box cell toggled, as a click or the space bar do;
    // false when the cell cannot be edited.
    bool ToggleFocusedCheck();
    // The editor properties of a row's cell (OnGetProperties of the column).
    TcxCustomEditProperties* CellProperties(int rowIndex, TcxGridColumn* column) const;
    // As the user's click on button `index` of a row's cell whose properties
    // are a button editor's: focuses the row and runs OnButtonClick; false
    // when the cell shows no button. On a memo cell's always-shown ellipsis
    // (CellShowsMemoButton) it focuses the cell and drops its whole text
    // down in a TcxMemoPopup, shown modally: to read, or, when the cell can
    // be edited, changed and handed to the field with "OK" as typed text.
    bool UserClickCellButton(int rowIndex, TcxGridColumn* column, int index = 0);
    // Whether a row's cell is a memo whose column shows its edit button
    // always.
    bool CellShowsMemoButton(int rowIndex, TcxGridColumn* column) const;
    void SiteKeyDown(Word& key, TShiftState shift);
    void SiteKeyPress(char32_t key);

    TcxGridCellClickEvent OnCellClick;
    TcxGridCellClickEvent OnCellDblClick;
    TcxGridCustomDrawCellEvent OnCustomDrawCell;
    TcxGridInitEditEvent OnInitEdit;
    TcxGridFocusedRecordChangedEvent OnFocusedRecordChanged;
    TKeyEvent OnKeyDown;
    TNotifyEvent OnDblClick;
    TMouseMoveEvent OnMouseMove;  // Sender: the view
    TNotifyEvent OnMouseLeave;

    TGridTable ExportTable() const override;

    // ---- master and detail levels ------------------------------------------
    // The views of the levels below this view's level, and the view above.
    std::vector<TcxCustomGridTableView*> DetailViews() const;
    TcxCustomGridTableView* MasterView() const;
    // The detail view's records (dataset order) under a row of this view.
    std::vector<int> DetailRecords(int rowIndex, const TcxCustomGridTableView& detail) const;
    bool HasDetails(int rowIndex) const;  // some detail view has records under it
    // Whether the row shows an expand button: it has details, or the view
    // shows the buttons for empty details too.
    bool HasExpandButton(int rowIndex) const;
    bool Expanded(int rowIndex) const;
    // Expanding a row without an expand button does nothing; `recursive`
    // also expands (collapses) the detail views' rows.
    void Expand(int rowIndex, bool recursive = false);
    void Collapse(int rowIndex, bool recursive = false);
    void ExpandAll(bool recursive = false);
    void CollapseAll(bool recursive = true);  // the view data's Collapse
    // As the user's click on a row's expand button: the row is focused
    // first (its dataset scrolls there), then expanded or collapsed.
    void UserToggleExpanded(int rowIndex);

    // Internals used by the data controller, filter and columns.
    void Invalidate();
    // Moves at every invalidation and expand or collapse: a screen that
    // sees it unmoved has nothing new to show from the view itself.
    uint64_t Changes() const { return changes_; }
    void AddColumn(TcxGridColumn* c);
    void RemoveColumn(TcxGridColumn* c);
    db::TDataSet* DataSet() const { return link_.DataSet(); }
    bool Active() const { return link_.Active(); }
    TGridDataLink& Link() { return link_; }
    TBookmarkList& Selection() { return selection_; }
    const TBookmarkList& Selection() const { return selection_; }
    void FocusRow(int rowIndex);
    void PostEditor();

private:
    void LinkChanged();
    void CheckFocusedRecord();
    bool RecordPasses(int recordIndex) const;
    void MoveFocusedColumn(int step, bool wrap);
    void PickRow(int rowIndex, TShiftState shift, int from);
    void DropDownMemo(TcxGridColumn* column);
    TcxGridTableDataCellViewInfo CellInfo(TcxCustomGridRecord& rec, TcxGridColumn* column) const;
    std::vector<TcxGridColumn*> columns_;
    TGridDataLink link_;
    TBookmarkList selection_;
    mutable std::vector<int> rows_;
    mutable bool rowsValid_ = false;
    TcxGridColumn* focusedColumn_ = nullptr;
    db::TBookmark lastFocused_;
    int lastFocusedRecord_ = -1;
    bool editing_ = false;
    bool editModified_ = false;
    bool editPosted_ = false;  // the open editor's value went into the row and its post was refused
    bool editBegan_ = false;   // the open editor's typing put the row into edit
    bool editReplace_ = false;
    std::string editText_;
    int anchorRow_ = -1;
    bool lookTaken_ = false;
    std::vector<int> expanded_;  // records of expanded master rows
    uint64_t changes_ = 0;
};

class TcxGridTableView : public TcxCustomGridTableView {
    VCL_CLASS(TcxGridTableView, TcxCustomGridTableView)
public:
    using TcxCustomGridTableView::TcxCustomGridTableView;
};

class TcxGridDBTableView : public TcxGridTableView {
    VCL_CLASS(TcxGridDBTableView, TcxGridTableView)
public:
    using TcxGridTableView::TcxGridTableView;
    TcxGridDBColumn* Columns(int index) const;
    // A column owned by the view's owner.
    TcxGridDBColumn* CreateColumn();
};

class TcxGridBand {
public:
    std::string Caption;
    bool Visible = true;
    int Width = 0;
    bool FixedLeft = false;
    int Index() const { return index_; }

private:
    friend class TcxGridBands;
    int index_ = 0;
};

class TcxGridBands {
public:
    TcxGridBand* Add();
    int Count() const { return int(items_.size()); }
    TcxGridBand* Items(int index) const;
    TcxGridBand* operator[](int index) const { return Items(index); }

private:
    std::vector<std::unique_ptr<TcxGridBand>> items_;
};

class TcxGridBandedTableView : public TcxGridTableView {
    VCL_CLASS(TcxGridBandedTableView, TcxGridTableView)
public:
    using TcxGridTableView::TcxGridTableView;
    TcxGridBands Bands;
    // By band, then row and column position within it; columns of hidden
    // bands are not shown.
    std::vector<TcxGridColumn*> VisibleColumns() const override;
};

class TcxGridDBBandedTableView : public TcxGridBandedTableView {
    VCL_CLASS(TcxGridDBBandedTableView, TcxGridBandedTableView)
public:
    using TcxGridBandedTableView::TcxGridBandedTableView;
    TcxGridDBBandedColumn* Columns(int index) const;
    TcxGridDBBandedColumn* CreateColumn();
};

// ---- the grid -----------------------------------------------------------------------

// Has the focus while the grid is focused; its keys go to its view.
class TcxGridSite : public TCustomControl {
    VCL_CLASS(TcxGridSite, TCustomControl)
public:
    TcxGridSite(TComponent* AOwner, TcxCustomGridView* view);
    TcxCustomGridView* GridView() const { return view_; }
    bool CanFocus() const override;
    void KeyDown(Word& key, TShiftState shift) override;
    void DefaultKeyPress(char32_t key) override;
    void UpdateRecord() override;
    void DoExit() override;
    void DblClick() override;
    bool WantsKey(Word key, TShiftState shift) const override;
    bool FocusOnClick() const override { return true; }

private:
    friend class TcxCustomGridView;
    TcxCustomGridView* view_;
};

class TcxGridLevel : public TComponent {
    VCL_CLASS(TcxGridLevel, TComponent)
public:
    using TComponent::TComponent;
    std::string Caption;
    bool Visible = true;
    TcxCustomGridView* GridView() const { return view_; }
    void SetGridView(TcxCustomGridView* v);
    TcxGrid* Grid() const { return grid_; }
    int Count() const { return int(levels_.size()); }
    TcxGridLevel* Items(int index) const { return levels_.at(size_t(index)); }
    // A child level owned by this level's owner.
    TcxGridLevel* Add();
    void SetParentComponent(TComponent* parent) override;

protected:
    void Notification(TComponent* c, TOperation op) override;
    void BeforeDestruction() override;

private:
    friend class TcxGrid;
    TcxCustomGridView* view_ = nullptr;
    TcxGrid* grid_ = nullptr;
    TcxGridLevel* parentLevel_ = nullptr;
    std::vector<TcxGridLevel*> levels_;
};

class TcxGrid : public TCustomControl, public IGridExport {
    VCL_CLASS(TcxGrid, TCustomControl)
public:
    explicit TcxGrid(TComponent* AOwner);
    int LevelCount() const { return int(levels_.size()); }
    TcxGridLevel* Levels(int index) const { return levels_.at(size_t(index)); }
    TcxGridLevel* ActiveLevel() const;
    void SetActiveLevel(TcxGridLevel* l);
    TcxCustomGridView* ActiveView() const;
    TcxCustomGridView* FocusedView() const { return ActiveView(); }
    int ViewCount() const { return int(views_.size()); }
    TcxCustomGridView* Views(int index) const { return views_.at(size_t(index)); }
    void SetFocus() override;  // to the active view's site
    TGridTable ExportTable() const override;  // of the active view

protected:
    void BeforeDestruction() override;

private:
    friend class TcxCustomGridView;
    friend class TcxGridLevel;
    void UpdateSites();
    std::vector<TcxGridLevel*> levels_;
    std::vector<TcxCustomGridView*> views_;
    TcxGridLevel* activeLevel_ = nullptr;
};

}  // namespace vcl
