#pragma once
// What the data grids share: the selected rows as bookmarks, the cell look a
// draw handler leaves, and the export hook that gives a grid's visible rows
// and columns as a table of display texts and of the values behind them.
#include <functional>
#include <string>
#include <vector>

#include "db/DataSource.h"
#include "vcl/Controls.h"

namespace vcl {

// What a column's cells hold for a spreadsheet: numbers and dates keep
// their value, anything else goes as the text shown.
enum class TGridValueKind { Text, Number, DateTime };

// The rows and columns a grid shows, as the person sees them, and the
// values the grid holds behind the texts.
struct TGridTable {
    std::vector<std::string> Captions;            // visible columns, in order
    std::vector<TAlignment> Alignments;           // of the same columns
    std::vector<TGridValueKind> Kinds;            // of the same columns
    // Display masks of the same columns: FormatFloat for numbers,
    // FormatDateTime for dates; "" shows a number as it reads.
    std::vector<std::string> Formats;
    std::vector<std::vector<std::string>> Rows;   // every row (collapsed groups too)
    // The cells' values, row by row as Rows; Unassigned where only the
    // text stands (a cell being edited, a text column).
    std::vector<std::vector<rtl::Variant>> Values;
    std::vector<std::string> Footer;              // footer texts; empty when none
};

// The kind and display mask of a column that shows a field by the field's
// own text. A field with an OnGetText handler shows that handler's text.
TGridValueKind GridFieldKind(const db::TField& f, std::string& format);

// The grid export of the foundation reads grids through this.
class IGridExport {
public:
    virtual ~IGridExport() = default;
    virtual TGridTable ExportTable() const = 0;
};

// The width a column needs to show its title and the texts of its cells
// whole, measured in the grid's screen font, with the cell's margins (and
// the room of a button drawn at the cell's right end).
int GridBestFitWidth(const TControl* grid, const std::string& caption, const std::vector<std::string>& texts,
                     int extra = 0);
// A column's given width, widened where its caption would not show whole.
int GridCaptionWidth(const TControl* grid, const std::string& caption, int width);

// Column widths scaled to fill `room` in their proportions, the last one
// taking what rounding leaves: a view whose columns share its width. Widths
// below 1 count as 1; with no room the widths stay.
std::vector<int> GridSharedWidths(const std::vector<int>& widths, int room);

// Whether Tab (Shift+Tab when not `forward`) leaves a grid that moves from
// cell to cell with it: past the last cell of the last row, before the
// first of the first, or with no cell at all the focus goes on to the next
// control, so that the keyboard is never held in the grid.
bool GridTabLeaves(bool forward, int row, int rowCount, int column, int firstColumn, int lastColumn);

// The colours and style a cell is drawn in after the draw handlers.
struct TGridCellLook {
    std::string Text;
    TColor Color = clWindow;
    TColor FontColor = clWindowText;
    TFontStyles FontStyle;
};

// What a draw handler painted in a cell of its own: the cell's bounds and
// the operations, in the grid's coordinates.
struct TGridCellPainting {
    TRect Bounds;
    TCanvasOps Operations;
};

// The grids' data link: every notification goes to a callback.
class TGridDataLink : public db::TDataLink {
public:
    std::function<void()> OnChange;            // activation, data, layout
    std::function<void()> OnScroll;            // the current record moved
    std::function<void(db::TField*)> OnRecordChange;
    std::function<void()> OnUpdateData;        // post the in-place editor
    void UpdateRecordNow() { UpdateRecord(); }

protected:
    void ActiveChanged() override { Fire(OnChange); }
    void DataSetChanged() override { Fire(OnChange); }
    void LayoutChanged() override { Fire(OnChange); }
    void DataSetScrolled(int) override { Fire(OnScroll); }
    void RecordChanged(db::TField* f) override {
        if (OnRecordChange) OnRecordChange(f);
    }
    void UpdateData() override { Fire(OnUpdateData); }
    void EditingChanged() override { Fire(OnChange); }

private:
    static void Fire(const std::function<void()>& f) {
        if (f) f();
    }
};

// What a footer or group summary computes over a grid's rows.
enum class TGridAggregate { None, Sum, Min, Max, Count, Average };

// The aggregate of a field over rows of the dataset's view (ViewRow
// numbers), as posted: a record being inserted counts for nothing, empty
// values count only for Count. Null when there is nothing to sum, average
// or compare.
rtl::Variant GridAggregate(const db::TDataSet& ds, const db::TField* field, TGridAggregate kind,
                           const std::vector<int>& rows);
// The text of such a value: by `format` when given (numbers and dates),
// a count as a whole number, else as the value reads.
std::string GridAggregateText(const rtl::Variant& v, TGridAggregate kind, const std::string& format);

// A key typed into a grid's in-place editor: a first character replaces
// the text, Backspace takes the last character off.
std::string GridEditorTyped(const std::string& text, bool replace, char32_t key);
// Escape dropped the text of a grid's in-place editor. An edit of the row
// that the typing began, and that took no value since, holds nothing: it is
// cancelled, so that the row no longer counts as changed.
void GridDropTypedEdit(db::TDataSet* ds, bool typingBeganEdit);
// Whether a key selects the in-place editor's whole text, so that the next
// character typed replaces it: Ctrl+A as in any line edit, and Shift+Home,
// which selects back to the start from the caret at the text's end.
bool GridEditorSelectsAll(Word key, TShiftState shift);
// The cell under a grid's in-place editor shows the editor: its text on the
// window's colours, highlighted while the text is all selected (the next
// character replaces it), as a line edit draws its selection.
void GridEditorLook(TGridCellLook& look, const std::string& text, bool allSelected);

// Selected rows of a multi-select grid, kept as bookmarks and given in the
// dataset's row order; rows deleted since are dropped.
class TBookmarkList {
public:
    explicit TBookmarkList(std::function<db::TDataSet*()> dataSet) : dataSet_(std::move(dataSet)) {}
    int Count() const { return int(Sorted().size()); }
    db::TBookmark Items(int index) const;
    db::TBookmark operator[](int index) const { return Items(index); }
    int IndexOf(const db::TBookmark& b) const;
    bool Selected(const db::TBookmark& b) const;
    void Select(const db::TBookmark& b, bool selected);
    bool CurrentRowSelected() const;
    void SetCurrentRowSelected(bool selected);
    void Clear() { marks_.clear(); }
    void SelectAll();
    void Refresh() { marks_ = Sorted(); }
    // Rows (ViewRow numbers) of the selection, in order.
    std::vector<int> Rows() const;

private:
    std::vector<db::TBookmark> Sorted() const;
    std::function<db::TDataSet*()> dataSet_;
    std::vector<db::TBookmark> marks_;
};

}  // namespace vcl
