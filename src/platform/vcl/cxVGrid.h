#pragma once
// The DevExpress vertical grid over a data source: one row per field of the
// current record, its caption on the left and the field's display text on
// the right. The module shows it read-only (OptionsData.Editing off).
#include <string>
#include <vector>

#include "vcl/Controls.h"
#include "vcl/GridCommon.h"

namespace vcl {

class TcxDBVerticalGrid;

struct TcxDBEditorRowProperties {
    std::string Caption;
    std::string Hint;
    // The row editor's own display format, which stands before the field's:
    // a FormatFloat mask for a number, a FormatDateTime mask for a date;
    // empty shows the field's display text.
    std::string DisplayFormat;
    struct {
        std::string FieldName;
    } DataBinding;
};

class TcxDBEditorRow : public TComponent {
    VCL_CLASS(TcxDBEditorRow, TComponent)
public:
    using TComponent::TComponent;
    TcxDBEditorRowProperties Properties;
    bool Visible = true;
    TcxDBVerticalGrid* VerticalGrid() const { return grid_; }
    // Attaches the row to a grid, after its other rows.
    void SetParentComponent(TComponent* parent) override;

protected:
    void BeforeDestruction() override;

private:
    friend class TcxDBVerticalGrid;
    TcxDBVerticalGrid* grid_ = nullptr;
};

struct TcxvgOptionsData {
    bool Editing = true;
    bool Inserting = true;
    bool Deleting = true;
};
struct TcxvgOptionsView {
    int RowHeaderWidth = 150;
};

class TcxDBVerticalGrid : public TCustomControl {
    VCL_CLASS(TcxDBVerticalGrid, TCustomControl)
public:
    explicit TcxDBVerticalGrid(TComponent* AOwner);
    TcxvgOptionsData OptionsData;
    TcxvgOptionsView OptionsView;
    db::TDataSource* DataSource() const { return link_.DataSource(); }
    void SetDataSource(db::TDataSource* ds) { link_.SetDataSource(ds); }
    db::TDataSet* DataSet() const { return link_.DataSet(); }

    // A new row owned by the grid's owner, last.
    TcxDBEditorRow* Add(std::string caption, std::string fieldName);
    int RowCount() const { return int(rows_.size()); }
    TcxDBEditorRow* Rows(int index) const { return rows_.at(size_t(index)); }
    std::vector<TcxDBEditorRow*> VisibleRows() const;
    // The current record's text of the row's field (through the row's
    // display format when it has one); "" with no record, no such field, a
    // null value or the dataset closed.
    std::string DisplayText(const TcxDBEditorRow* row) const;
    bool ReadOnly() const { return !OptionsData.Editing; }

protected:
    void BeforeDestruction() override;

private:
    friend class TcxDBEditorRow;
    TGridDataLink link_;
    std::vector<TcxDBEditorRow*> rows_;
};

}  // namespace vcl
