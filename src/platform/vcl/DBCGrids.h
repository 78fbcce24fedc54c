#pragma once
// The control grid and the navigator over a data source. TDBCtrlGrid
// repeats one panel layout for each visible record: the current record's
// panel holds the live data-aware controls (the grid's children, placed in
// panel coordinates), the others show their records' values. TDBNavigator
// offers the dataset's moves and edits as buttons.
#include <string>
#include <vector>

#include "db/DataSource.h"
#include "vcl/Controls.h"
#include "vcl/GridCommon.h"
#include "vcl/Set.h"

namespace vcl {

enum TDBCtrlGridKey { gkNull, gkUp, gkDown, gkPageUp, gkPageDown, gkHome, gkEnd, gkInsert, gkAppend, gkDelete,
                      gkCancel };

class TDBCtrlGrid : public TWinControl {
    VCL_CLASS(TDBCtrlGrid, TWinControl)
public:
    explicit TDBCtrlGrid(TComponent* AOwner);
    db::TDataSource* DataSource() const { return link_.DataSource(); }
    void SetDataSource(db::TDataSource* ds);
    db::TDataSet* DataSet() const { return link_.DataSet(); }
    int RowCount = 3;       // panels shown at a time
    int PanelHeight = 72;   // the height of one panel
    bool AllowInsert = true;
    bool AllowDelete = true;

    // Records as the grid shows them: the first one in the window and the
    // current one's panel (-1 with no records).
    int TopRow() const { return top_; }
    int PanelIndex() const;
    int RecordCount() const;
    int Row() const;  // the current record, -1 when none
    // The text a child control shows for record `row` (its field's display
    // text; the control's caption for others).
    std::string CellText(int row, const TControl* control) const;

    // The user's moves: a key (from the grid or a control on its panel), a
    // click on the panel at `panel` (0 the top one), the scroll bar moved to
    // a record.
    bool DoKey(TDBCtrlGridKey key);
    void UserClickPanel(int panel);
    void UserScrollTo(int row);
    // Keys the grid takes from the controls on its panel before they do.
    bool ChildKey(Word& key, TShiftState shift, TWinControl* from) override;
    void KeyDown(Word& key, TShiftState shift) override;

private:
    void Moved();
    TGridDataLink link_;
    int top_ = 0;
};

enum TNavigateBtn { nbFirst, nbPrior, nbNext, nbLast, nbInsert, nbDelete, nbEdit, nbPost, nbCancel, nbRefresh };
using TButtonSet = TSet<TNavigateBtn>;
using TNavClickEvent = std::function<void(TObject* Sender, TNavigateBtn Button)>;

class TDBNavigator : public TCustomControl {
    VCL_CLASS(TDBNavigator, TCustomControl)
public:
    explicit TDBNavigator(TComponent* AOwner);
    db::TDataSource* DataSource() const { return link_.DataSource(); }
    void SetDataSource(db::TDataSource* ds);
    TButtonSet VisibleButtons{nbFirst, nbPrior, nbNext, nbLast, nbInsert, nbDelete, nbEdit, nbPost, nbCancel,
                              nbRefresh};
    bool ConfirmDelete = true;  // "Excluir registro?" before deleting
    TNavClickEvent BeforeAction;
    TNavClickEvent OnClick;

    // The visible buttons in the VCL's order, and whether one is enabled
    // for the dataset's state.
    std::vector<TNavigateBtn> Buttons() const;
    bool ButtonEnabled(TNavigateBtn b) const;
    static std::string ButtonHint(TNavigateBtn b);
    // As the user's click on a button: false when it is hidden or disabled.
    bool BtnClick(TNavigateBtn b);

private:
    TGridDataLink link_;
};

}  // namespace vcl
