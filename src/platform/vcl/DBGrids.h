#pragma once
// The data grid: one row per record of the data source's dataset, one
// column per field (or per persistent column), the current row following
// the dataset's cursor, an in-place editor for the selected cell and,
// with dgMultiSelect, a list of selected rows.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "rtl/StringList.h"
#include "vcl/GridCommon.h"

namespace vcl {

class TDBGrid;
class TColumn;

enum TDBGridOption { dgEditing, dgAlwaysShowEditor, dgTitles, dgIndicator, dgColumnResize, dgColLines,
                     dgRowLines, dgTabs, dgRowSelect, dgAlwaysShowSelection, dgConfirmDelete,
                     dgCancelOnExit, dgMultiSelect };
using TDBGridOptions = TSet<TDBGridOption>;
enum TGridDrawStateItem { gdSelected, gdFocused, gdFixed };
using TGridDrawState = TSet<TGridDrawStateItem>;

class TColumnTitle {
public:
    // The caption set, else the field's display label, else the field name.
    std::string Caption() const;
    void SetCaption(std::string s) {
        caption_ = std::move(s);
        captionSet_ = true;
    }
    TAlignment Alignment = taLeftJustify;
    TColor Color = clBtnFace;
    TFont Font;

private:
    friend class TColumn;
    explicit TColumnTitle(const TColumn* c) : column_(c) {}
    const TColumn* column_;
    std::string caption_;
    bool captionSet_ = false;
};

// What a column shows in the grid's footer rows.
enum TFooterValueType { fvtNon, fvtSum, fvtCount, fvtAvg, fvtMin, fvtMax, fvtStaticText };

struct TColumnFooter {
    TFooterValueType ValueType = fvtNon;
    std::string FieldName;      // empty: the column's own field
    std::string DisplayFormat;  // empty: the field's display format
    std::string Value;          // the text of fvtStaticText
};

class TColumn {
public:
    explicit TColumn(TDBGrid* grid) : Title(this), grid_(grid) {}
    TColumn(const TColumn&) = delete;
    TColumn& operator=(const TColumn&) = delete;
    std::string FieldName;
    TColumnTitle Title;
    TAlignment Alignment = taLeftJustify;
    int Width = 64;
    bool Visible = true;
    bool ReadOnly = false;
    TColor Color = clWindow;
    TFont Font;
    TColumnFooter Footer;
    // Texts the cell's editor offers in a drop-down; choosing one writes it
    // into the field (see TDBGrid::UserSelect).
    rtl::TStringList PickList;
    db::TField* Field() const;  // nullptr while the grid's dataset lacks it
    TDBGrid* Grid() const { return grid_; }
    int Index() const;

private:
    TDBGrid* grid_;
};

// The width left to column `c` by the other visible columns of its grid,
// within the room the columns share (the grid less its row marks, frame and
// a vertical scroll bar), never less than its title needs: a description
// column takes what the figures beside it leave.
int RemainingColumnWidth(const TColumn& c);

enum TDBGridColumnsState { csDefault, csCustomized };

// Persistent columns when any were added; else one default column per
// visible field, rebuilt when the dataset opens or changes its fields, as
// wide as its title and the texts of the first rows need (within the
// grid's width), or as wide as it was when the same fields come back.
class TDBGridColumns {
public:
    explicit TDBGridColumns(TDBGrid* grid) : grid_(grid) {}
    TColumn* Add();
    // A column of the field with its title's caption and its width.
    TColumn* Add(const std::string& fieldName, const std::string& caption, int width);
    int Count() const { return int(items_.size()); }
    TColumn* Items(int index) const;
    TColumn* operator[](int index) const { return Items(index); }
    void Clear();
    TDBGridColumnsState State() const { return customized_ ? csCustomized : csDefault; }
    void RebuildColumns();  // back to the default columns

private:
    friend class TDBGrid;
    friend class TColumn;
    void BuildDefault();
    int FittedWidth(const db::TDataSet& ds, db::TField& f) const;
    TDBGrid* grid_;
    std::vector<std::unique_ptr<TColumn>> items_;
    std::vector<std::pair<std::string, int>> keptWidths_;  // field name, width
    bool customized_ = false;
};

using TDBGridClickEvent = std::function<void(TColumn* Column)>;
using TDrawColumnCellEvent = std::function<void(TObject* Sender, const TRect& Rect, int DataCol,
                                                TColumn* Column, TGridDrawState State)>;

// Its items are the pick list of the selected column.
class TDBGrid : public TCustomControl, public IGridExport, public IUserItems {
    VCL_CLASS(TDBGrid, TCustomControl)
public:
    explicit TDBGrid(TComponent* AOwner);
    ~TDBGrid() override;

    db::TDataSource* DataSource() const { return link_.DataSource(); }
    void SetDataSource(db::TDataSource* ds);
    db::TDataSet* DataSet() const { return link_.DataSet(); }
    TDBGridColumns Columns;
    TDBGridOptions Options() const { return options_; }
    // Taking dgMultiSelect away clears SelectedRows: a single-selection
    // grid holds no selected rows.
    void SetOptions(TDBGridOptions options);
    bool ReadOnly = false;
    bool DefaultDrawing = true;
    TColor FixedColor = clBtnFace;
    TFont TitleFont;
    TCanvas Canvas;
    TBookmarkList SelectedRows;
    // Footer rows under the data rows (0: none); each column's Footer says
    // what it shows there, over every row of the dataset as posted.
    int FooterRowCount = 0;
    rtl::Variant FooterValue(int column) const;
    std::string FooterText(int column) const;

    // The selected column (an index into Columns); changing it posts the
    // editor and runs OnColExit, then OnColEnter.
    int SelectedIndex() const { return selectedIndex_; }
    void SetSelectedIndex(int index);
    db::TField* SelectedField() const;
    void SetSelectedField(db::TField* f);

    // Rows as the dataset shows them; the current row is its cursor.
    int RowCount() const;
    int Row() const;
    std::string CellText(int row, int column) const;
    // The field's value behind a cell; Unassigned without one.
    rtl::Variant CellValue(int row, int column) const;
    // The look of a cell after OnDrawColumnCell (the dataset reads that row
    // while the handler runs, without scrolling). A handler that drew the
    // cell on the canvas without the default drawing leaves what it drew in
    // `painted` (when given), in a cell whose top left corner is (0, 0).
    TGridCellLook DrawCell(int row, int column, std::optional<TGridCellPainting>* painted = nullptr);
    // Records the canvas as the cell's look, as the default drawing paints it.
    void DefaultDrawColumnCell(const TRect& Rect, int DataCol, TColumn* Column, TGridDrawState State);

    // In-place editor of the selected cell.
    bool EditorMode() const { return editing_; }
    void SetEditorMode(bool v);  // showing it needs an editable cell
    const std::string& EditorText() const { return editText_; }
    bool CanEditCell() const;

    // As a person's mouse: click a cell (Ctrl / Shift pick rows of a
    // multi-select grid), click a title.
    void UserClickCell(int row, int column, TShiftState shift = {});
    void UserClickTitle(int column);

    TDBGridClickEvent OnTitleClick;
    TDBGridClickEvent OnCellClick;
    TDBGridClickEvent OnEditButtonClick;
    TDrawColumnCellEvent OnDrawColumnCell;
    TNotifyEvent OnColEnter;
    TNotifyEvent OnColExit;

    void KeyDown(Word& key, TShiftState shift) override;
    void DefaultKeyPress(char32_t key) override;
    bool WantsKey(Word key, TShiftState shift) const override;
    void UpdateRecord() override { PostEditor(); }
    void DoExit() override;
    bool FocusOnClick() const override { return true; }

    TGridTable ExportTable() const override;

    int UserItemCount() const override;
    std::string UserItemText(int index) const override;
    // As the clerk's choice in the selected cell's drop-down: the row goes
    // into edit and the field takes the item's text, as the VCL's list
    // does; nothing when the cell cannot be edited.
    void UserSelect(int index) override;

private:
    friend class TDBGridColumns;
    friend class TColumn;
    void LinkChanged();
    void PostEditor();
    void MoveToRow(int row);
    void MoveColumn(int step);
    int FirstVisibleColumn() const;
    int LastVisibleColumn() const;
    TGridDataLink link_;
    TDBGridOptions options_{dgEditing, dgTitles, dgIndicator, dgColumnResize, dgColLines, dgRowLines,
                            dgTabs, dgConfirmDelete, dgCancelOnExit};
    int selectedIndex_ = 0;
    bool editing_ = false;
    std::string editText_;
    bool editReplace_ = false;  // the next typed character replaces the text
    bool editModified_ = false;
    bool editBegan_ = false;  // the open editor's typing put the row into edit
    int anchorEditRow_ = -1;    // the row the editor was opened on
    int anchorRow_ = -1;        // start of a Shift range
    bool lookTaken_ = false;
    TGridCellLook look_;
};

}  // namespace vcl
