// The data grids on screen: a QTableView over a table model that reads the
// grid's rows, captions and cell looks from the control model. Clicks,
// double clicks, title clicks and column resizing go back to the model as
// ScriptedUi delivers them; keys reach the grid through the form's dispatch
// like any other control's.
#include <QAbstractTableModel>
#include <QApplication>
#include <QHash>
#include <QGuiApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QHeaderView>
#include <QHBoxLayout>
#include <QToolButton>
#include <QPainter>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyleOption>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>
#include <optional>
#include <tuple>
#include <unordered_map>

#include "vcl/DBCGrids.h"
#include "vcl/DBGrids.h"
#include "vcl/Grids.h"
#include "vcl/cxDBEdit.h"
#include "vcl/cxGrid.h"
#include "vcl/cxVGrid.h"
#include "vcl/qt/Convert.h"
#include "vcl/qt/Renderer.h"

namespace vcl::qt {

QColor CellColor(TColor c, const QPalette& pal) {
    switch (c) {
        case clWindow: return pal.color(QPalette::Base);
        case clWindowText: return pal.color(QPalette::Text);
        case clHighlight: return pal.color(QPalette::Active, QPalette::Highlight);
        case clHighlightText: return pal.color(QPalette::Active, QPalette::HighlightedText);
        case clBtnFace: return pal.color(QPalette::Button);
        default: return ToQColor(c);
    }
}

void PaintCanvasText(QPainter& p, const TCanvasOp& op, QFont f, const QColor& color) {
    f.setBold(op.FontStyle.Contains(fsBold));
    f.setItalic(op.FontStyle.Contains(fsItalic));
    f.setUnderline(op.FontStyle.Contains(fsUnderline));
    f.setStrikeOut(op.FontStyle.Contains(fsStrikeOut));
    const QString text = PlainText(op.Text);
    p.save();
    p.setFont(f);
    p.setPen(color);
    p.translate(op.Rect.Left, op.Rect.Top);
    // Narrowed or widened as a whole: each character keeps its share of
    // the width, so a fixed-pitch text keeps its columns. Measured as the
    // device draws it.
    const qreal natural = QFontMetricsF(p.font(), p.device()).horizontalAdvance(text);
    if (op.Stretched && natural > 0 && op.Rect.Width() > 0) p.scale(op.Rect.Width() / natural, 1);
    p.drawText(QPoint(0, QFontMetrics(f).ascent()), text);
    p.restore();
}

void PaintCanvasOps(QPainter& p, const TCanvasOps& ops, const std::vector<QPixmap>& pixmaps, const QFont& font,
                    const QPalette& pal, const TRect* bounds, QSize shown) {
    for (size_t k = 0; k < ops.size(); ++k) {
        const TCanvasOp& op = ops[k];
        const QRect r(op.Rect.Left, op.Rect.Top, op.Rect.Width(), op.Rect.Height());
        switch (op.Kind) {
            case TCanvasOpKind::Fill:
                p.fillRect(bounds && op.Rect == *bounds ? QRect(QPoint(bounds->Left, bounds->Top), shown) : r,
                           CellColor(op.Color, pal));
                break;
            case TCanvasOpKind::Text: PaintCanvasText(p, op, font, CellColor(op.Color, pal)); break;
            case TCanvasOpKind::Image:
                if (k < pixmaps.size() && !pixmaps[k].isNull()) p.drawPixmap(r, pixmaps[k]);
                break;
        }
    }
}

namespace {

// Where `x` stands in `v`, -1 when not there.
template <class T>
int IndexIn(const std::vector<T>& v, const T& x) {
    auto it = std::find(v.begin(), v.end(), x);
    return it == v.end() ? -1 : int(it - v.begin());
}

// A cell as read from the model: its look and, when a handler painted it
// itself, what it drew (with its pictures decoded once).
struct GridCell {
    TGridCellLook look;
    std::optional<TcxGridCellPainting> painted;
    std::vector<QPixmap> pixmaps;  // one per operation of `painted`
    bool editButton = false;       // an always-shown button at its right end, an ellipsis
    bool dropDown = false;         // ... or the arrow that drops the cell's pick list
};

// Where a cell's always-shown edit button stands: its right end.
QRect EditButtonRect(const QRect& cell) {
    int w = std::min(TcxCustomGridTableView::EditButtonWidth, cell.width());
    return QRect(cell.right() - w + 1, cell.top() + 1, w, std::max(cell.height() - 2, 1));
}

// The pictures a handler drew in a cell, decoded once.
void DecodeImages(GridCell& cell) {
    if (!cell.painted) return;
    for (const TCanvasOp& op : cell.painted->Operations)
        cell.pixmaps.push_back(op.Kind == TCanvasOpKind::Image ? ToPixmap(op.Picture) : QPixmap());
}

// How a grid's text is drawn in the room it has: in its own font while that
// fits, condensed (see FitFont) when that makes it fit; only a text too long
// even for that is left to be elided. The same texts paint over and over,
// so each is measured once per font and room.
class FittedTexts {
public:
    struct Fit {
        bool whole = true;          // shown without an ellipsis
        std::optional<QFont> font;  // the condensed font, when it needs one
    };
    const Fit& For(const QFont& base, const QString& text, int room) const {
        static const Fit plain;
        if (text.isEmpty() || room <= 0) return plain;
        const QString key = base.key() + QChar(0x1F) + QString::number(room) + QChar(0x1F) + text;
        auto it = fits_.find(key);
        if (it != fits_.end()) return *it;
        // Bounded: a grid scrolled through many rows brings new texts.
        if (fits_.size() >= 4096) fits_.clear();
        Fit fit;
        if (DrawnWidth(base, text) > room) {
            QFont f;
            fit.whole = FitFont(base, text, room, f);
            if (fit.whole) fit.font = f;
        }
        return *fits_.insert(key, std::move(fit));
    }

private:
    mutable QHash<QString, Fit> fits_;
};

// Whether `now` differs from what the last sync showed, kept in `last`: the
// renderer syncs many times a second, and a grid painted anew each time
// leaves no time for the user.
template <class T>
bool Moved(std::optional<T>& last, T now) {
    if (last && *last == now) return false;
    last = std::move(now);
    return true;
}

struct GridColumnInfo {
    QString caption;
    int width = 64;
    Qt::Alignment align = Qt::AlignLeft;
    Qt::Alignment headerAlign = Qt::AlignLeft;
    bool check = false;  // cells show a check box
    int sort = 0;        // 1 ascending, 2 descending
    bool operator==(const GridColumnInfo&) const = default;
};

// What a grid peer reads from, and hands the user's actions to: one
// adapter per kind of grid in the model.
class GridAdapter {
public:
    virtual ~GridAdapter() = default;
    virtual db::TDataSet* DataSet() const = 0;
    // Whether the cells can be read now: the dataset open and not held.
    virtual bool Ready() const {
        db::TDataSet* ds = DataSet();
        return ds && ds->Active() && !ds->ControlsDisabled();
    }
    virtual int Rows() const = 0;
    // Visible columns, in the order shown.
    virtual std::vector<GridColumnInfo> Columns() = 0;
    virtual GridCell Cell(int row, int col) = 0;
    // The check box of a cell of a check column.
    virtual Qt::CheckState Check(int, int) { return Qt::Unchecked; }
    // Whether a check column's cell of that row holds a box at all.
    virtual bool HasCheck(int) const { return true; }
    virtual int CurrentRow() const = 0;
    virtual int CurrentColumn() const = 0;  // -1 when none
    virtual bool Titles() const = 0;
    virtual bool Indicator() const = 0;
    virtual bool Footer() const { return false; }
    virtual QString FooterText(int) const { return {}; }
    // The hint of a cell, shown while the mouse rests on it.
    virtual QString CellHint(int, int) const { return {}; }
    // A banded view's bands over its columns: the band of a shown column
    // (-1: none) and its caption.
    virtual int Band(int) const { return -1; }
    virtual QString BandCaption(int) const { return {}; }
    // How many leading shown columns stay in place while the others scroll.
    virtual int FrozenColumns() const { return 0; }
    // Whether the shown columns share the grid's width between them.
    virtual bool AutoWidth() const { return false; }
    virtual void Click(ScriptedUi& ui, int row, int col, TShiftState shift) = 0;
    // A press on a cell's always-shown edit button.
    virtual void ClickEditButton(ScriptedUi&, int, int) {}
    // The items a cell's drop-down button offers (none: no such button) and
    // the user's pick of one of them.
    virtual QStringList PickList(int, int) const { return {}; }
    virtual void Pick(ScriptedUi&, int, int, int) {}
    virtual void DblClick(ScriptedUi& ui, int row, int col) = 0;
    virtual void TitleClick(ScriptedUi&, int, TShiftState) {}
    virtual void Resized(int col, int width) = 0;
    // The mark in a row's indicator cell (a master row's expand button) and
    // a click on it.
    virtual QString RowMark(int) const { return {}; }
    virtual void RowMarkClick(ScriptedUi&, int) {}
    // The mouse moving onto another cell (row -1: onto none) and leaving
    // the grid, for a grid that follows the mouse.
    virtual bool TracksMouse() const { return false; }
    virtual void MouseOver(ScriptedUi&, int, int) {}
    virtual void MouseLeave(ScriptedUi&) {}
    // Moves whenever what the grid shows changed other than through its
    // dataset's data events: its own invalidation, expanded rows, texts.
    virtual uint64_t Changes() const { return 0; }
};

class DBGridAdapter : public GridAdapter {
public:
    explicit DBGridAdapter(TDBGrid* g) : g_(g) {}
    db::TDataSet* DataSet() const override { return g_->DataSet(); }
    int Rows() const override { return g_->RowCount(); }
    std::vector<GridColumnInfo> Columns() override {
        visible_.clear();
        std::vector<GridColumnInfo> out;
        for (int i = 0; i < g_->Columns.Count(); ++i) {
            TColumn* c = g_->Columns.Items(i);
            if (!c->Visible) continue;
            visible_.push_back(i);
            out.push_back({Q(c->Title.Caption()), c->Width, HAlign(c->Alignment), HAlign(c->Title.Alignment)});
        }
        return out;
    }
    GridCell Cell(int row, int col) override {
        GridCell cell;
        cell.look = g_->DrawCell(row, Model(col), &cell.painted);
        cell.editButton = cell.dropDown = !PickList(row, col).isEmpty();
        DecodeImages(cell);
        return cell;
    }
    // The selected cell's editor, when it can edit, drops its column's list.
    QStringList PickList(int row, int col) const override {
        QStringList out;
        if (row != g_->Row() || Model(col) < 0 || Model(col) != g_->SelectedIndex() || !g_->CanEditCell()) return out;
        for (int i = 0; i < g_->UserItemCount(); ++i) out << Q(g_->UserItemText(i));
        return out;
    }
    void Pick(ScriptedUi& ui, int row, int col, int index) override {
        if (index >= 0 && index < PickList(row, col).size()) ui.Select(g_, index);
    }
    int CurrentRow() const override { return g_->Row(); }
    int CurrentColumn() const override { return IndexIn(visible_, g_->SelectedIndex()); }
    bool Titles() const override { return g_->Options().Contains(dgTitles); }
    bool Indicator() const override { return g_->Options().Contains(dgIndicator); }
    bool Footer() const override { return g_->FooterRowCount > 0; }
    QString FooterText(int col) const override { return Q(g_->FooterText(Model(col))); }
    void Click(ScriptedUi& ui, int row, int col, TShiftState shift) override {
        ui.ClickGridCell(g_, row, Model(col), shift);
    }
    void DblClick(ScriptedUi& ui, int row, int col) override { ui.DblClickGridCell(g_, row, Model(col)); }
    void TitleClick(ScriptedUi& ui, int col, TShiftState) override { ui.ClickGridTitle(g_, Model(col)); }
    void Resized(int col, int width) override {
        if (TColumn* c = g_->Columns.Items(Model(col))) c->Width = width;
    }

private:
    int Model(int col) const { return col >= 0 && size_t(col) < visible_.size() ? visible_[size_t(col)] : -1; }
    TDBGrid* g_;
    std::vector<int> visible_;
};

// A table view; with detail levels, each expanded master row is followed
// by its detail rows under a caption line of the detail view's own, drawn
// in the detail view's columns, indented.
class CxViewAdapter : public GridAdapter {
public:
    explicit CxViewAdapter(TcxCustomGridTableView* v) : v_(v) {}
    db::TDataSet* DataSet() const override { return v_->DataSet(); }
    int Rows() const override {
        Build();
        return lines_.empty() ? (v_->Active() ? int(v_->RowRecords().size()) : 0) : int(lines_.size());
    }
    std::vector<GridColumnInfo> Columns() override {
        columns_ = v_->VisibleColumns();
        std::vector<GridColumnInfo> out;
        for (TcxGridColumn* c : columns_) {
            // As the view exports its columns: the editor role's alignment.
            Qt::Alignment al = Qt::AlignLeft;
            if (auto* p = c->PropertiesAs<TcxTextEditProperties>()) al = HAlign(p->Alignment);
            if (c->PropertiesAs<TcxCurrencyEditProperties>() || c->PropertiesAs<TcxCalcEditProperties>())
                al = Qt::AlignRight;
            bool check = c->IsCheckColumn();
            int sort = c->SortOrder() == soAscending ? 1 : c->SortOrder() == soDescending ? 2 : 0;
            QString caption = Q(c->HeaderCaption());
            out.push_back({caption, c->Width, check ? Qt::AlignHCenter : al,
                           HAlign(c->HeaderAlignmentHorz), check, sort});
        }
        return out;
    }
    Qt::CheckState Check(int row, int col) override {
        TcxGridColumn* c = Column(col);
        int m = Master(row);
        const std::vector<int>& recs = v_->RowRecords();
        if (!c || m < 0 || size_t(m) >= recs.size()) return Qt::Unchecked;
        switch (c->CheckStateOf(recs[size_t(m)])) {
            case cbChecked: return Qt::Checked;
            case cbGrayed: return Qt::PartiallyChecked;
            default: return Qt::Unchecked;
        }
    }
    bool HasCheck(int row) const override { return !DetailLine(row); }
    void TitleClick(ScriptedUi& ui, int col, TShiftState shift) override {
        ui.ClickGridTitle(v_, Column(col), shift);
    }
    GridCell Cell(int row, int col) override {
        GridCell cell;
        if (const Line* l = DetailLine(row)) {
            std::vector<TcxGridColumn*> dc = l->detail->VisibleColumns();
            const int first = FirstDetailColumn();
            const int i = col - first;
            if (i >= 0 && size_t(i) < dc.size()) {
                TcxGridColumn* c = dc[size_t(i)];
                cell.look.Text = (i == 0 ? "    " : "") + (l->record < 0 ? c->DisplayCaption() : c->DisplayTextOf(l->record));
            }
            cell.look.Color = clBtnFace;
            if (l->record < 0) cell.look.FontStyle = TFontStyles{fsBold};
            return cell;
        }
        cell.look = v_->DrawCell(Master(row), Column(col), &cell.painted);
        // A cell with a button of its own shows the button's glyph after its text.
        if (HasButton(Master(row), Column(col))) cell.look.Text += " \u2026";
        cell.editButton = v_->CellShowsMemoButton(Master(row), Column(col));
        DecodeImages(cell);
        return cell;
    }
    int CurrentRow() const override {
        int f = v_->FocusedRowIndex();
        Build();
        if (lines_.empty() || f < 0) return f;
        for (size_t i = 0; i < lines_.size(); ++i)
            if (!lines_[i].detail && lines_[i].master == f) return int(i);
        return -1;
    }
    int CurrentColumn() const override { return IndexIn(columns_, v_->FocusedColumn()); }
    bool AutoWidth() const override { return v_->OptionsView.ColumnAutoWidth; }
    bool Titles() const override { return true; }
    bool Indicator() const override { return v_->OptionsView.Indicator || !v_->DetailViews().empty(); }
    bool Footer() const override { return v_->OptionsView.Footer; }
    QString FooterText(int col) const override { return Q(v_->FooterText(Column(col))); }
    QString CellHint(int row, int col) const override {
        if (const Line* l = DetailLine(row)) {
            // a detail text cut by the master's narrower column shows whole
            std::vector<TcxGridColumn*> dc = l->detail->VisibleColumns();
            const int i = col - FirstDetailColumn();
            if (l->record < 0 || i < 0 || size_t(i) >= dc.size()) return {};
            return Q(dc[size_t(i)]->DisplayTextOf(l->record));
        }
        const int m = Master(row);
        if (m < 0) return {};
        // A cell that is a button (a click presses it) shows the button's hint
        // unless its column gives one of its own.
        std::string hint = v_->CellHint(m, Column(col));
        if (hint.empty() && HasButton(m, Column(col))) hint = v_->CellButtonHint(m, Column(col));
        return Q(hint);
    }
    int Band(int col) const override {
        auto* bv = dynamic_cast<TcxGridBandedTableView*>(v_);
        auto* c = dynamic_cast<TcxGridBandedColumn*>(Column(col));
        return bv && c && bv->Bands.Count() > 0 ? c->Position.BandIndex : -1;
    }
    QString BandCaption(int band) const override {
        auto* bv = dynamic_cast<TcxGridBandedTableView*>(v_);
        return bv && band >= 0 && band < bv->Bands.Count() ? Q(bv->Bands[band]->Caption) : QString();
    }
    // The columns of the leading bands fixed on the left.
    int FrozenColumns() const override {
        auto* bv = dynamic_cast<TcxGridBandedTableView*>(v_);
        if (!bv) return 0;
        int n = 0;
        while (size_t(n) < columns_.size()) {
            int b = Band(n);
            if (b < 0 || b >= bv->Bands.Count() || !bv->Bands[b]->FixedLeft) break;
            ++n;
        }
        return n;
    }
    // A click on a cell with a button of its own presses the button.
    void Click(ScriptedUi& ui, int row, int col, TShiftState shift) override {
        int m = Master(row);
        if (m < 0 || DetailLine(row)) return;
        if (TcxGridColumn* c = Column(col); HasButton(m, c) && shift == TShiftState{})
            ui.Act([this, m, c] { v_->UserClickCellButton(m, c); });
        else
            ui.ClickGridCell(v_, m, c, shift);
    }
    void ClickEditButton(ScriptedUi& ui, int row, int col) override {
        int m = Master(row);
        if (m < 0 || DetailLine(row)) return;
        TcxGridColumn* c = Column(col);
        ui.Act([this, m, c] { v_->UserClickCellButton(m, c); });
    }
    void DblClick(ScriptedUi& ui, int row, int col) override {
        if (int m = Master(row); m >= 0 && !DetailLine(row)) ui.DblClickGridCell(v_, m, Column(col));
    }
    bool TracksMouse() const override { return bool(v_->OnMouseMove) || bool(v_->OnMouseLeave); }
    // The view hears of the cell's corner in its own coordinates; a detail
    // line or no cell is a point off its cells.
    void MouseOver(ScriptedUi& ui, int row, int col) override {
        TRect b;
        if (int m = row < 0 ? -1 : Master(row); m >= 0 && !DetailLine(row)) b = v_->CellBounds(m, Column(col));
        const bool cell = b.Width() > 0;
        ui.Act([this, cell, b] { v_->UserMouseMove(cell ? b.Left : -1, cell ? b.Top : -1); });
    }
    void MouseLeave(ScriptedUi& ui) override {
        ui.Act([this] { v_->UserMouseLeave(); });
    }
    void Resized(int col, int width) override {
        if (TcxGridColumn* c = Column(col)) c->Width = width;
    }
    QString RowMark(int row) const override {
        if (lines_.empty() || DetailLine(row)) return {};
        int m = Master(row);
        if (!v_->HasExpandButton(m)) return {};
        return v_->Expanded(m) ? QStringLiteral("\u2212") : QStringLiteral("+");
    }
    void RowMarkClick(ScriptedUi& ui, int row) override {
        if (DetailLine(row)) return;
        int m = Master(row);
        ui.Act([this, m] { v_->UserToggleExpanded(m); });
    }
    // The detail rows come from the detail views and their datasets.
    uint64_t Changes() const override {
        uint64_t n = v_->Changes();
        for (TcxCustomGridTableView* d : v_->DetailViews()) {
            n += d->Changes();
            if (db::TDataSet* ds = d->DataSet()) n += ds->DataEventCount();
        }
        return n;
    }

private:
    struct Line {
        int master;
        TcxCustomGridTableView* detail;  // nullptr: the master row itself
        int record;                      // -1 on a detail: its caption line
    };
    // The master's leading check columns are sized for a box, not for
    // text: the detail's columns start after them.
    int FirstDetailColumn() const {
        int n = 0;
        while (size_t(n) < columns_.size() && columns_[size_t(n)]->IsCheckColumn()) ++n;
        return size_t(n) < columns_.size() ? n : 0;
    }
    // The rows shown, when the view has details; empty otherwise.
    void Build() const {
        lines_.clear();
        if (!v_->Active()) return;
        std::vector<TcxCustomGridTableView*> details = v_->DetailViews();
        if (details.empty()) return;
        int n = int(v_->RowRecords().size());
        for (int m = 0; m < n; ++m) {
            lines_.push_back({m, nullptr, -1});
            if (!v_->Expanded(m)) continue;
            for (TcxCustomGridTableView* d : details) {
                std::vector<int> recs = v_->DetailRecords(m, *d);
                if (recs.empty()) continue;
                lines_.push_back({m, d, -1});
                for (int r : recs) lines_.push_back({m, d, r});
            }
        }
    }
    bool HasButton(int m, TcxGridColumn* c) const {
        return m >= 0 && c && dynamic_cast<TcxButtonEditProperties*>(v_->CellProperties(m, c));
    }
    int Master(int row) const {
        if (lines_.empty()) return row;
        return row >= 0 && size_t(row) < lines_.size() ? lines_[size_t(row)].master : -1;
    }
    const Line* DetailLine(int row) const {
        if (row < 0 || size_t(row) >= lines_.size() || !lines_[size_t(row)].detail) return nullptr;
        return &lines_[size_t(row)];
    }
    TcxGridColumn* Column(int col) const {
        return col >= 0 && size_t(col) < columns_.size() ? columns_[size_t(col)] : nullptr;
    }
    TcxCustomGridTableView* v_;
    std::vector<TcxGridColumn*> columns_;
    mutable std::vector<Line> lines_;
};

// A vertical grid: one row per field, the caption on the button face.
class VerticalGridAdapter : public GridAdapter {
public:
    explicit VerticalGridAdapter(TcxDBVerticalGrid* g) : g_(g) {}
    db::TDataSet* DataSet() const override { return g_->DataSet(); }
    bool Ready() const override {
        db::TDataSet* ds = DataSet();
        return !ds || !ds->ControlsDisabled();
    }
    int Rows() const override { return int(g_->VisibleRows().size()); }
    std::vector<GridColumnInfo> Columns() override {
        return {{QString(), g_->OptionsView.RowHeaderWidth, Qt::AlignLeft, Qt::AlignLeft, false, 0},
                {QString(), std::max(g_->Width - g_->OptionsView.RowHeaderWidth - 4, 60), Qt::AlignLeft, Qt::AlignLeft,
                 false, 0}};
    }
    GridCell Cell(int row, int col) override {
        GridCell cell;
        std::vector<TcxDBEditorRow*> rows = g_->VisibleRows();
        if (row < 0 || size_t(row) >= rows.size()) return cell;
        if (col == 0) {
            cell.look.Text = rows[size_t(row)]->Properties.Caption;
            cell.look.Color = clBtnFace;
        } else {
            cell.look.Text = g_->DisplayText(rows[size_t(row)]);
        }
        return cell;
    }
    int CurrentRow() const override { return -1; }
    int CurrentColumn() const override { return -1; }
    bool Titles() const override { return false; }
    bool Indicator() const override { return false; }
    void Click(ScriptedUi& ui, int, int, TShiftState) override { ui.Focus(g_); }
    void DblClick(ScriptedUi&, int, int) override {}
    void Resized(int col, int width) override {
        if (col == 0) g_->OptionsView.RowHeaderWidth = width;
    }

private:
    TcxDBVerticalGrid* g_;
};

// A string grid holds its texts itself: every row shows, the fixed ones in
// the button face, without titles or indicator.
class StringGridAdapter : public GridAdapter {
public:
    explicit StringGridAdapter(TStringGrid* g) : g_(g) {}
    db::TDataSet* DataSet() const override { return nullptr; }
    bool Ready() const override { return true; }
    int Rows() const override { return g_->RowCount(); }
    std::vector<GridColumnInfo> Columns() override {
        std::vector<GridColumnInfo> out;
        for (int c = 0; c < g_->ColCount(); ++c) out.push_back({QString(), g_->ColWidths(c)});
        return out;
    }
    GridCell Cell(int row, int col) override { return GridCell{g_->DrawCell(col, row), {}, {}}; }
    uint64_t Changes() const override { return g_->Changes(); }
    int CurrentRow() const override { return g_->Row(); }
    int CurrentColumn() const override { return g_->Col(); }
    bool Titles() const override { return false; }
    bool Indicator() const override { return false; }
    void Click(ScriptedUi& ui, int row, int col, TShiftState) override { ui.ClickGridCell(g_, row, col); }
    void DblClick(ScriptedUi& ui, int row, int col) override {
        ui.ClickGridCell(g_, row, col);
        ui.DblClick(g_);
    }
    void Resized(int col, int width) override { g_->SetColWidths(col, width); }

private:
    TStringGrid* g_;
};

// The rows and columns as last read from the model; cells are read when Qt
// asks for them and kept until the next sync.
class GridModel : public QAbstractTableModel {
public:
    explicit GridModel(GridAdapter& a, QWidget* owner) : QAbstractTableModel(owner), a_(a), owner_(owner) {}

    void Refresh(int rows, std::vector<GridColumnInfo> cols, int current) {
        cache_.clear();
        if (rows != rows_ || cols.size() != cols_.size()) {
            beginResetModel();
            rows_ = rows;
            cols_ = std::move(cols);
            current_ = current;
            endResetModel();
            return;
        }
        bool headers = cols != cols_ || current != current_;
        cols_ = std::move(cols);
        current_ = current;
        if (rows_ > 0 && !cols_.empty()) emit dataChanged(index(0, 0), index(rows_ - 1, int(cols_.size()) - 1));
        if (headers) {
            emit headerDataChanged(Qt::Horizontal, 0, std::max(0, int(cols_.size()) - 1));
            if (rows_ > 0) emit headerDataChanged(Qt::Vertical, 0, rows_ - 1);
        }
    }
    const std::vector<GridColumnInfo>& Cols() const { return cols_; }
    void SetHeader(QWidget* h) { header_ = h; }
    // The rows' indicator marks, read by the peer at each sync (the header
    // may paint while the peer is being taken down).
    void SetMarks(std::vector<QString> marks) {
        if (marks == marks_) return;
        marks_ = std::move(marks);
        if (rows_ > 0) emit headerDataChanged(Qt::Vertical, 0, rows_ - 1);
    }

    int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : rows_; }
    int columnCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : int(cols_.size()); }

    QVariant data(const QModelIndex& i, int role) const override {
        if (!i.isValid()) return {};
        const GridColumnInfo& col = cols_[size_t(i.column())];
        if (role == Qt::TextAlignmentRole) return QVariant::fromValue(col.align | Qt::AlignVCenter);
        if (role == Qt::CheckStateRole) {
            if (!col.check || !a_.HasCheck(i.row()) || !Cell(i.row(), i.column())) return {};
            return QVariant::fromValue(a_.Check(i.row(), i.column()));
        }
        if (role == Qt::DisplayRole && col.check) return QString();
        if (role == Qt::ToolTipRole) {
            if (!a_.Ready() || i.row() >= a_.Rows()) return {};
            QString hint;
            try {
                hint = a_.CellHint(i.row(), i.column());
            } catch (...) {
                return {};
            }
            return hint.isEmpty() ? QVariant() : QVariant(hint);
        }
        if (role != Qt::DisplayRole && role != Qt::BackgroundRole && role != Qt::ForegroundRole && role != Qt::FontRole)
            return {};
        const GridCell* cell = Cell(i.row(), i.column());
        if (!cell) return {};
        const TGridCellLook* look = &cell->look;
        const QPalette& pal = owner_->palette();
        switch (role) {
            case Qt::DisplayRole: return PlainText(look->Text);
            case Qt::BackgroundRole: return CellColor(look->Color, pal);
            case Qt::ForegroundRole: return CellColor(look->FontColor, pal);
            default: {
                if (look->FontStyle.Empty()) return {};
                QFont f = owner_->font();
                f.setBold(look->FontStyle.Contains(fsBold));
                f.setItalic(look->FontStyle.Contains(fsItalic));
                f.setUnderline(look->FontStyle.Contains(fsUnderline));
                f.setStrikeOut(look->FontStyle.Contains(fsStrikeOut));
                return f;
            }
        }
    }

    QVariant headerData(int section, Qt::Orientation o, int role) const override {
        if (o == Qt::Vertical) {
            if (role == Qt::DisplayRole) {
                QString mark = section >= 0 && size_t(section) < marks_.size() ? marks_[size_t(section)] : QString();
                return mark + (section == current_ ? QStringLiteral("\u25B6") : QString());
            }
            return {};
        }
        if (section < 0 || size_t(section) >= cols_.size()) return {};
        const GridColumnInfo& c = cols_[size_t(section)];
        if (role == Qt::DisplayRole || role == Qt::FontRole) {
            // A title longer than its column is condensed to fit it, and
            // ends in an ellipsis only when even that is too wide; the whole
            // title shows as the header's tooltip.
            const QFont font = header_ ? header_->font() : owner_->font();
            const int room = c.width - 10 - (c.sort ? 14 : 0);
            const FittedTexts::Fit& fit = titles_.For(font, c.caption, room);
            if (role == Qt::FontRole) return fit.font ? QVariant(*fit.font) : QVariant();
            return fit.whole ? c.caption : QFontMetrics(font).elidedText(c.caption, Qt::ElideRight, std::max(room, 8));
        }
        if (role == Qt::ToolTipRole) return c.caption;
        if (role == Qt::TextAlignmentRole)
            return QVariant::fromValue(cols_[size_t(section)].headerAlign | Qt::AlignVCenter);
        return {};
    }

    // Whether the cell shows an always-shown edit button.
    bool EditButton(const QModelIndex& i) const {
        const GridCell* cell = i.isValid() ? Cell(i.row(), i.column()) : nullptr;
        return cell && cell->editButton;
    }
    bool DropDown(const QModelIndex& i) const {
        const GridCell* cell = i.isValid() ? Cell(i.row(), i.column()) : nullptr;
        return cell && cell->dropDown;
    }
    // The cell when a handler painted it itself, else nullptr.
    const GridCell* Painted(const QModelIndex& i) const {
        const GridCell* cell = i.isValid() ? Cell(i.row(), i.column()) : nullptr;
        return cell && cell->painted ? cell : nullptr;
    }

private:
    const GridCell* Cell(int row, int col) const {
        qint64 key = qint64(row) * 4096 + col;
        auto it = cache_.find(key);
        if (it != cache_.end()) return &it->second;
        // Painting may come while a handler works (ProcessMessages): rows
        // the dataset no longer has are left blank.
        if (!a_.Ready() || row >= a_.Rows()) return nullptr;
        GridCell cell;
        try {
            cell = a_.Cell(row, col);
        } catch (...) {
            return nullptr;
        }
        return &cache_.emplace(key, std::move(cell)).first->second;
    }

    GridAdapter& a_;
    QWidget* owner_;
    QWidget* header_ = nullptr;
    int rows_ = 0;
    int current_ = -1;
    std::vector<GridColumnInfo> cols_;
    std::vector<QString> marks_;
    mutable std::unordered_map<qint64, GridCell> cache_;
    FittedTexts titles_;
};

// Cells a handler painted itself show what it drew, moved from the view's
// coordinates to the cell's place on screen; the others paint as usual.
class GridDelegate : public QStyledItemDelegate {
public:
    GridDelegate(const GridModel& model, QWidget* owner) : QStyledItemDelegate(owner), model_(model), owner_(owner) {}

    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        PaintCell(p, option, index);
        if (!model_.EditButton(index)) return;
        QStyleOptionButton b;
        b.initFrom(owner_);
        b.rect = EditButtonRect(option.rect);
        b.text = model_.DropDown(index) ? QStringLiteral("\u25BE") : QStringLiteral("\u2026");
        b.state = QStyle::State_Enabled | QStyle::State_Raised;
        owner_->style()->drawControl(QStyle::CE_PushButton, &b, p, owner_);
    }

protected:
    // A text wider than its cell is drawn condensed when that fits it.
    void initStyleOption(QStyleOptionViewItem* o, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(o, index);
        if (!o->features.testFlag(QStyleOptionViewItem::HasDisplay) || o->rect.isEmpty()) return;
        const QWidget* w = o->widget;
        const QStyle* s = w ? w->style() : QApplication::style();
        // The room the style lays the text out in.
        const int margin = s->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, w) + 1;
        const int room = s->subElementRect(QStyle::SE_ItemViewItemText, o, w).width() - 2 * margin;
        const FittedTexts::Fit& fit = cells_.For(o->font, o->text, room);
        if (!fit.font) return;
        o->font = *fit.font;
        o->fontMetrics = QFontMetrics(*fit.font);
    }

private:
    void PaintCell(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const {
        const GridCell* cell = model_.Painted(index);
        if (!cell) {
            QStyledItemDelegate::paint(p, option, index);
            return;
        }
        const TRect& b = cell->painted->Bounds;
        p->save();
        p->setClipRect(option.rect);
        p->translate(option.rect.left() - b.Left, option.rect.top() - b.Top);
        // The model's rectangle is the cell's; on screen the cell may be taller.
        PaintCanvasOps(*p, cell->painted->Operations, cell->pixmaps, owner_->font(), owner_->palette(), &b,
                       option.rect.size());
        p->restore();
    }

    const GridModel& model_;
    QWidget* owner_;
    FittedTexts cells_;
};

// A strip of cells along the table's columns: the footer summaries under
// them, the bands over their headers. Each cell spans shown columns
// first..last and follows their widths and the horizontal scroll.
class ColumnStrip : public QWidget {
public:
    struct Cell {
        int first, last;
        QString text;
        Qt::Alignment align;
        bool operator==(const Cell&) const = default;
    };
    ColumnStrip(QTableView* table, QWidget* parent) : QWidget(parent), table_(table) {
        setFixedHeight(fontMetrics().height() + 8);
    }
    void SetCells(std::vector<Cell> cells, int frozen) {
        if (cells == cells_ && frozen == frozen_) return;
        cells_ = std::move(cells);
        frozen_ = frozen;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), palette().color(QPalette::Button));
        QHeaderView* h = table_->horizontalHeader();
        int x0 = table_->viewport()->x();
        // The frozen columns stand from the left edge; the others scroll
        // under them.
        int fixedWidth = 0;
        for (int i = 0; i < frozen_; ++i)
            if (!h->isSectionHidden(i)) fixedWidth += h->sectionSize(i);
        for (const Cell& c : cells_) {
            int w = 0;
            for (int i = c.first; i <= c.last; ++i)
                if (!h->isSectionHidden(i)) w += h->sectionSize(i);
            if (w == 0) continue;
            int x = x0 + h->sectionViewportPosition(c.first);
            p.setClipping(false);
            if (c.first < frozen_) {
                x = x0;
                for (int i = 0; i < c.first; ++i)
                    if (!h->isSectionHidden(i)) x += h->sectionSize(i);
            } else if (frozen_ > 0) {
                p.setClipRect(QRect(x0 + fixedWidth, 0, width(), height()));
            }
            QRect r(x, 1, w, height() - 2);
            p.setPen(palette().color(QPalette::Mid));
            p.drawRect(r.adjusted(0, 0, -1, -1));
            if (c.text.isEmpty()) continue;
            p.setPen(palette().color(QPalette::ButtonText));
            const QRect text = r.adjusted(4, 0, -4, 0);
            const FittedTexts::Fit& fit = fits_.For(font(), c.text, text.width());
            p.setFont(fit.font ? *fit.font : font());
            p.drawText(text, int(c.align | Qt::AlignVCenter),
                       fit.whole ? c.text : fontMetrics().elidedText(c.text, Qt::ElideRight, text.width()));
        }
    }

private:
    QTableView* table_;
    FittedTexts fits_;
    std::vector<Cell> cells_;
    int frozen_ = 0;
};

// A double click on a cell goes to the model whatever the view made of
// the press before it.
class GridTable : public QTableView {
public:
    using QTableView::QTableView;
    std::function<void(const QModelIndex&)> onDblClick;
    // The cell under the mouse changed (invalid: none), and the mouse left.
    std::function<void(const QModelIndex&)> onHover;
    std::function<void()> onLeave;
    QPoint pressPos;  // of the last press, in the viewport

protected:
    void mouseMoveEvent(QMouseEvent* e) override {
        QModelIndex i = indexAt(e->position().toPoint());
        if (i != QModelIndex(hovered_)) {
            hovered_ = i;
            if (onHover) onHover(i);
        }
        QTableView::mouseMoveEvent(e);
    }
    void leaveEvent(QEvent* e) override {
        hovered_ = QPersistentModelIndex();
        if (onLeave) onLeave();
        QTableView::leaveEvent(e);
    }
    void mousePressEvent(QMouseEvent* e) override {
        pressPos = e->position().toPoint();
        QTableView::mousePressEvent(e);
    }
    void mouseDoubleClickEvent(QMouseEvent* e) override {
        QModelIndex i = indexAt(e->position().toPoint());
        if (e->button() == Qt::LeftButton && i.isValid() && onDblClick) onDblClick(i);
        e->accept();
    }

private:
    QPersistentModelIndex hovered_;
};

class GridPeer : public Peer {
public:
    GridPeer(Renderer& r, TControl* c, std::unique_ptr<GridAdapter> a) : Peer(r, c), a_(std::move(a)) {
        auto* box = new QFrame();
        box->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
        auto* lay = new QVBoxLayout(box);
        lay->setContentsMargins(1, 1, 1, 1);
        lay->setSpacing(0);
        table_ = new GridTable(box);
        table_->setFrameStyle(QFrame::NoFrame);
        model_ = new GridModel(*a_, table_);
        table_->setModel(model_);
        table_->setItemDelegate(new GridDelegate(*model_, table_));
        // The model selects and edits; the view shows what it says.
        table_->setSelectionMode(QAbstractItemView::NoSelection);
        table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
        table_->setTabKeyNavigation(false);
        table_->setWordWrap(false);
        table_->horizontalHeader()->setHighlightSections(false);
        table_->horizontalHeader()->setSectionsClickable(true);
        table_->horizontalHeader()->setStretchLastSection(false);
        table_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 6);
        table_->verticalHeader()->setFixedWidth(16);
        bands_ = new ColumnStrip(table_, box);
        bands_->hide();
        lay->addWidget(bands_);
        lay->addWidget(table_, 1);
        footer_ = new ColumnStrip(table_, box);
        footer_->hide();
        lay->addWidget(footer_);
        box->setFocusProxy(table_);
        Init(box);
        QHeaderView* h = table_->horizontalHeader();
        model_->SetHeader(h);
        Wire(table_);
        // The frozen columns: a second view of the same model over the
        // table's left edge, following its rows.
        frozen_ = new GridTable(table_);
        frozen_->setModel(model_);
        frozen_->setItemDelegate(new GridDelegate(*model_, frozen_));
        frozen_->setFocusPolicy(Qt::NoFocus);
        frozen_->setFrameStyle(QFrame::NoFrame);
        frozen_->setSelectionMode(QAbstractItemView::NoSelection);
        frozen_->setEditTriggers(QAbstractItemView::NoEditTriggers);
        frozen_->setWordWrap(false);
        frozen_->verticalHeader()->hide();
        frozen_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        frozen_->verticalHeader()->setDefaultSectionSize(table_->verticalHeader()->defaultSectionSize());
        frozen_->horizontalHeader()->setHighlightSections(false);
        frozen_->horizontalHeader()->setSectionsClickable(true);
        frozen_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        frozen_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        frozen_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        frozen_->hide();
        Wire(frozen_);
        Connect(table_->verticalScrollBar(), &QScrollBar::valueChanged,
                [this](int v) { frozen_->verticalScrollBar()->setValue(v); });
        Connect(h, &QHeaderView::sectionResized, [this](int col, int, int size) {
            footer_->update();
            bands_->update();
            if (applying_ || Syncing() || !Live()) return;
            r_.Act([this, col, size] { a_->Resized(col, size); });
        });
        Connect(table_->horizontalScrollBar(), &QScrollBar::valueChanged, [this](int) {
            footer_->update();
            bands_->update();
        });
        // The cells move with the viewport when the row marks widen (the
        // expand buttons of the first rows shown), after the strips painted.
        stripsFollow_ = new ResizeWatcher(table_->viewport(), [this] {
            footer_->update();
            bands_->update();
        }, true);
        // On the press: a sync between press and release (a slow screen
        // refreshing) would make the header forget the press.
        Connect(table_->verticalHeader(), &QHeaderView::sectionPressed, [this](int row) {
            if (Syncing() || !Live()) return;
            r_.User([this, row](ScriptedUi& ui) { a_->RowMarkClick(ui, row); });
        });
        // Columns sharing the width follow the room the table gets: its
        // layout settles after the sync that first showed it (a window
        // opening), or later (the window resized), with no sync to follow
        // while the screen stays idle.
        resized_ = new ResizeWatcher(table_->viewport(), [this] {
            if (!shown_ || !shown_->autoWidth || shown_->viewport == table_->viewport()->size()) return;
            QTimer::singleShot(0, resized_, [this] {
                if (Live() && !Syncing()) SyncProps();
            });
        });
    }
    // The widget goes later than the peer: nothing may call back here.
    ~GridPeer() override {
        delete resized_.data();
        delete stripsFollow_.data();
    }
    bool ClicksBySignal() const override { return true; }
    bool OwnDblClick() const override { return true; }

private:
    // A view's clicks, double clicks and title clicks go to the model.
    void Wire(GridTable* t) {
        Connect(t, &QTableView::pressed, [this, t](const QModelIndex& i) {
            if (Syncing() || !Live() || !i.isValid()) return;
            TShiftState s = ShiftOf(QGuiApplication::keyboardModifiers());
            int row = i.row(), col = i.column();
            // The edit button takes the press on itself; the rest of the cell is an ordinary click.
            if (model_->EditButton(i) && EditButtonRect(t->visualRect(i)).contains(t->pressPos)) {
                if (model_->DropDown(i)) DropPickList(t, i);
                else r_.User([this, row, col](ScriptedUi& ui) { a_->ClickEditButton(ui, row, col); });
            } else {
                r_.User([this, row, col, s](ScriptedUi& ui) { a_->Click(ui, row, col, s); });
            }
        });
        t->viewport()->setMouseTracking(true);
        t->onHover = [this](const QModelIndex& i) {
            if (Syncing() || !Live() || !a_->TracksMouse()) return;
            int row = i.isValid() ? i.row() : -1, col = i.isValid() ? i.column() : -1;
            r_.User([this, row, col](ScriptedUi& ui) { a_->MouseOver(ui, row, col); });
        };
        t->onLeave = [this] {
            if (Syncing() || !Live() || !a_->TracksMouse()) return;
            r_.User([this](ScriptedUi& ui) { a_->MouseLeave(ui); });
        };
        t->onDblClick = [this](const QModelIndex& i) {
            if (Syncing() || !Live() || !i.isValid()) return;
            int row = i.row(), col = i.column();
            r_.User([this, row, col](ScriptedUi& ui) { a_->DblClick(ui, row, col); });
        };
        Connect(t->horizontalHeader(), &QHeaderView::sectionClicked, [this](int col) {
            if (Syncing() || !Live()) return;
            TShiftState s = ShiftOf(QGuiApplication::keyboardModifiers());
            r_.User([this, col, s](ScriptedUi& ui) { a_->TitleClick(ui, col, s); });
        });
    }
    // The cell's pick list drops under it; the item chosen goes to the model.
    void DropPickList(GridTable* t, const QModelIndex& i) {
        const int row = i.row(), col = i.column();
        const QStringList items = a_->PickList(row, col);
        if (items.isEmpty()) return;
        QMenu list(t);
        for (const QString& item : items) list.addAction(item);
        TAliveToken alive = control_->Alive();
        QPointer<GridTable> view(t);
        QAction* chosen = list.exec(t->viewport()->mapToGlobal(t->visualRect(i).bottomLeft()));
        if (!chosen || !alive || !view || !Live()) return;
        const int index = int(list.actions().indexOf(chosen));
        r_.User([this, row, col, index](ScriptedUi& ui) { a_->Pick(ui, row, col, index); });
    }
    // The frozen view over the first `n` shown columns, as wide as they are.
    void SyncFrozen(const std::vector<GridColumnInfo>& cols, int n, const QModelIndex& current) {
        n = std::min(n, int(cols.size()));
        if (n <= 0) {
            if (!frozen_->isHidden()) frozen_->hide();
            return;
        }
        int w = 0;
        for (int i = 0; i < int(cols.size()); ++i) {
            frozen_->setColumnHidden(i, i >= n);
            if (i < n) {
                int size = table_->horizontalHeader()->sectionSize(i);
                if (frozen_->horizontalHeader()->sectionSize(i) != size) frozen_->horizontalHeader()->resizeSection(i, size);
                w += size;
            }
        }
        QHeaderView* fh = frozen_->horizontalHeader();
        if (fh->isHidden() == a_->Titles()) fh->setVisible(a_->Titles());
        QHeaderView* v = table_->verticalHeader();
        // Beside the row marks even before the window first shows (the
        // header is not "visible" then, only not hidden).
        QRect g(v->isHidden() ? 0 : v->width(), 0, w,
                table_->viewport()->height() + (table_->horizontalHeader()->isVisible() ? table_->horizontalHeader()->height() : 0));
        if (frozen_->geometry() != g) frozen_->setGeometry(g);
        if (frozen_->currentIndex() != current) frozen_->selectionModel()->setCurrentIndex(current, QItemSelectionModel::NoUpdate);
        frozen_->verticalScrollBar()->setValue(table_->verticalScrollBar()->value());
        if (frozen_->isHidden()) frozen_->show();
        frozen_->viewport()->update();
    }

public:

protected:
    bool FillsBase() const override { return true; }
    void SyncProps() override {
        db::TDataSet* ds = a_->DataSet();
        // A dataset whose controls are disabled is not shown moving.
        if (ds && ds->ControlsDisabled()) return;
        std::vector<GridColumnInfo> cols = a_->Columns();
        int rows = a_->Rows();
        int current = a_->CurrentRow();
        // Every cell is read and painted anew only when something it may
        // show moved.
        Shown now{ds,
                  ds && ds->Active(),
                  ds ? ds->DataEventCount() : 0,
                  a_->Changes(),
                  r_.Acts(),
                  rows,
                  current,
                  a_->CurrentColumn(),
                  a_->Titles(),
                  a_->Indicator(),
                  a_->Footer(),
                  a_->AutoWidth(),
                  table_->viewport()->size(),
                  cols};
        if (!Moved(shown_, std::move(now))) return;
        if (a_->AutoWidth()) {
            std::vector<int> widths;
            for (const GridColumnInfo& c : cols) widths.push_back(c.width);
            widths = GridSharedWidths(widths, table_->viewport()->width());
            for (size_t i = 0; i < cols.size(); ++i) cols[i].width = widths[i];
        }
        model_->Refresh(rows, cols, current);
        applying_ = true;
        QHeaderView* h = table_->horizontalHeader();
        for (size_t i = 0; i < cols.size(); ++i)
            if (h->sectionSize(int(i)) != cols[i].width) h->resizeSection(int(i), std::max(cols[i].width, 8));
        applying_ = false;
        if (h->isHidden() == a_->Titles()) h->setVisible(a_->Titles());
        // The sort mark on the column the rows are sorted by.
        int sorted = -1;
        for (size_t i = 0; i < cols.size() && sorted < 0; ++i)
            if (cols[i].sort) sorted = int(i);
        if (h->isSortIndicatorShown() != (sorted >= 0)) h->setSortIndicatorShown(sorted >= 0);
        if (sorted >= 0) {
            Qt::SortOrder o = cols[size_t(sorted)].sort == 1 ? Qt::AscendingOrder : Qt::DescendingOrder;
            if (h->sortIndicatorSection() != sorted || h->sortIndicatorOrder() != o) {
                QSignalBlocker block(h);
                h->setSortIndicator(sorted, o);
            }
        }
        QHeaderView* v = table_->verticalHeader();
        if (v->isHidden() == a_->Indicator()) v->setVisible(a_->Indicator());
        // Room for the expand buttons of master rows beside the row mark.
        std::vector<QString> marks;
        bool anyMark = false;
        for (int i = 0; i < rows; ++i) {
            marks.push_back(a_->RowMark(i));
            anyMark = anyMark || !marks.back().isEmpty();
        }
        model_->SetMarks(anyMark ? std::move(marks) : std::vector<QString>());
        if (v->width() != (anyMark ? 30 : 16)) v->setFixedWidth(anyMark ? 30 : 16);
        int col = a_->CurrentColumn();
        QModelIndex want = current >= 0 && !cols.empty() ? model_->index(current, std::max(col, 0)) : QModelIndex();
        if (table_->currentIndex() != want) {
            table_->selectionModel()->setCurrentIndex(want, QItemSelectionModel::NoUpdate);
            if (want.isValid()) table_->scrollTo(want);
        }
        bool footer = a_->Footer();
        if (footer_->isHidden() == footer) footer_->setVisible(footer);
        if (footer) {
            std::vector<ColumnStrip::Cell> texts;
            for (size_t i = 0; i < cols.size(); ++i)
                texts.push_back({int(i), int(i), a_->FooterText(int(i)), cols[i].align});
            footer_->SetCells(std::move(texts), a_->FrozenColumns());
        }
        // Consecutive columns of one band share its caption.
        std::vector<ColumnStrip::Cell> bands;
        for (size_t i = 0; i < cols.size(); ++i) {
            int b = a_->Band(int(i));
            if (b < 0) continue;
            if (!bands.empty() && bands.back().last == int(i) - 1 && a_->Band(bands.back().first) == b)
                bands.back().last = int(i);
            else
                bands.push_back({int(i), int(i), a_->BandCaption(b), Qt::AlignHCenter});
        }
        bool banded = !bands.empty();
        if (bands_->isHidden() == banded) bands_->setVisible(banded);
        if (banded) bands_->SetCells(std::move(bands), a_->FrozenColumns());
        SyncFrozen(cols, a_->FrozenColumns(), want);
        table_->viewport()->update();
    }

private:
    std::unique_ptr<GridAdapter> a_;
    GridTable* table_ = nullptr;
    GridModel* model_ = nullptr;
    ColumnStrip* footer_ = nullptr;
    ColumnStrip* bands_ = nullptr;
    GridTable* frozen_ = nullptr;
    bool applying_ = false;
    QPointer<ResizeWatcher> resized_;
    QPointer<ResizeWatcher> stripsFollow_;
    // What the last sync showed.
    struct Shown {
        const db::TDataSet* dataSet;
        bool active;
        uint64_t dataEvents, changes, acts;
        int rows, current, currentColumn;
        bool titles, indicator, footer, autoWidth;
        QSize viewport;
        std::vector<GridColumnInfo> cols;
        bool operator==(const Shown&) const = default;
    };
    std::optional<Shown> shown_;
};

// The DevExpress grid: the site of its active view fills it.
class CxGridPeer : public Peer {
public:
    CxGridPeer(Renderer& r, TControl* c) : Peer(r, c) { Init(new QWidget()); }

protected:
    QWidget* ChildHost() const override { return widget_; }
    void Layout() override {
        QRect g = widget_->rect();
        for (auto& k : children_)
            if (k->Widget() && k->Widget()->geometry() != g) k->Widget()->setGeometry(g);
    }
};

// A control grid: each record's panel drawn under the others, the current
// one holding the live controls (placed there by Layout), the other panels
// showing their records' texts where those controls stand.
class CtrlGridWidget : public QFrame {
public:
    explicit CtrlGridWidget(TDBCtrlGrid* g) : g_(g) {
        setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
        bar = new QScrollBar(Qt::Vertical, this);
    }
    QScrollBar* bar;
    std::function<void(int)> onPanelClick;
    void Place() {
        int w = bar->sizeHint().width();
        bar->setGeometry(width() - w - frameWidth(), frameWidth(), w, height() - 2 * frameWidth());
    }

protected:
    void resizeEvent(QResizeEvent* e) override {
        QFrame::resizeEvent(e);
        Place();
    }
    void mousePressEvent(QMouseEvent* e) override {
        if (e->button() == Qt::LeftButton && onPanelClick && g_->PanelHeight > 0)
            onPanelClick(int(e->position().y()) / g_->PanelHeight);
    }
    void paintEvent(QPaintEvent* e) override {
        QFrame::paintEvent(e);
        QPainter p(this);
        int h = std::max(g_->PanelHeight, 1);
        int right = bar->x();
        int current = g_->PanelIndex();
        for (int i = 0; i < std::max(g_->RowCount, 1); ++i) {
            int row = g_->TopRow() + i;
            QRect panel(frameWidth(), i * h, right - frameWidth(), h);
            if (row >= g_->RecordCount()) break;
            if (i == current) {
                p.fillRect(panel, palette().color(QPalette::Midlight));
            }
            p.setPen(palette().color(QPalette::Mid));
            p.drawLine(panel.bottomLeft(), panel.bottomRight());
            if (i == current) continue;
            for (int k = 0; k < g_->ControlCount(); ++k) {
                TControl* c = g_->Controls(k);
                if (!c->Visible() || !dynamic_cast<TFieldBinding*>(c)) continue;
                QRect r(c->Left, i * h + c->Top, c->Width, c->Height);
                p.fillRect(r, palette().color(QPalette::Base));
                p.setPen(palette().color(QPalette::Mid));
                p.drawRect(r.adjusted(0, 0, -1, -1));
                p.setPen(palette().color(QPalette::Text));
                p.drawText(r.adjusted(4, 0, -4, 0), Qt::AlignVCenter | Qt::AlignLeft,
                           PlainText(g_->CellText(row, c)));
            }
        }
    }

private:
    TDBCtrlGrid* g_;
};

class CtrlGridPeer : public Peer {
public:
    CtrlGridPeer(Renderer& r, TDBCtrlGrid* g) : Peer(r, g), g_(g) {
        auto* w = new CtrlGridWidget(g);
        Init(w);
        w->onPanelClick = [this](int panel) {
            if (!Syncing() && Live()) r_.User([this, panel](ScriptedUi& ui) { ui.ClickPanel(g_, panel); });
        };
        Connect(w->bar, &QScrollBar::valueChanged, [this](int v) {
            if (!Syncing() && Live() && v != g_->Row()) r_.Act([this, v] { g_->UserScrollTo(v); });
        });
    }
    bool ClicksBySignal() const override { return true; }

protected:
    QWidget* ChildHost() const override { return widget_; }
    void SyncProps() override {
        auto* w = static_cast<CtrlGridWidget*>(widget_.data());
        QSignalBlocker block(w->bar);
        int n = g_->RecordCount();
        if (w->bar->maximum() != std::max(n - 1, 0)) w->bar->setRange(0, std::max(n - 1, 0));
        if (w->bar->pageStep() != g_->RowCount) w->bar->setPageStep(std::max(g_->RowCount, 1));
        if (w->bar->value() != std::max(g_->Row(), 0)) w->bar->setValue(std::max(g_->Row(), 0));
        w->Place();
        // The panels show the records' texts where the controls stand.
        db::TDataSet* ds = g_->DataSet();
        if (Moved(shown_, Shown{ds, ds ? ds->DataEventCount() : 0, r_.Acts(), n, g_->Row(), g_->TopRow(),
                                g_->PanelIndex(), g_->PanelHeight, g_->RowCount, w->size()}))
            w->update();
    }
    // The live controls stand in the current record's panel.
    void Layout() override {
        int dy = std::max(g_->PanelIndex(), 0) * g_->PanelHeight;
        for (auto& k : children_) {
            TControl* c = k->Control();
            if (!k->Widget()) continue;
            QRect want(c->Left, c->Top + dy, std::max(c->Width, 8), std::max(c->Height, 8));
            if (k->Widget()->geometry() != want) k->Widget()->setGeometry(want);
        }
        static_cast<CtrlGridWidget*>(widget_.data())->bar->raise();
    }

private:
    using Shown = std::tuple<const db::TDataSet*, uint64_t, uint64_t, int, int, int, int, int, int, QSize>;
    TDBCtrlGrid* g_;
    std::optional<Shown> shown_;
};

// A navigator: a tool button for each visible button, enabled as the
// dataset allows.
class NavigatorPeer : public Peer {
public:
    NavigatorPeer(Renderer& r, TDBNavigator* n) : Peer(r, n), n_(n) {
        auto* w = new QWidget();
        auto* lay = new QHBoxLayout(w);
        lay->setContentsMargins(0, 0, 0, 0);
        lay->setSpacing(0);
        Init(w);
    }
    bool ClicksBySignal() const override { return true; }

protected:
    void SyncProps() override {
        std::vector<TNavigateBtn> want = n_->Buttons();
        if (want != shown_) {
            for (QToolButton* b : buttons_) delete b;
            buttons_.clear();
            for (TNavigateBtn nb : want) {
                auto* b = new QToolButton(widget_);
                b->setText(Symbol(nb));
                b->setToolTip(Q(TDBNavigator::ButtonHint(nb)));
                b->setFocusPolicy(Qt::NoFocus);
                b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
                widget_->layout()->addWidget(b);
                QObject::connect(b, &QToolButton::clicked, b, [this, nb] {
                    if (Live()) r_.User([this, nb](ScriptedUi& ui) { ui.ClickNavigator(n_, int(nb)); });
                });
                buttons_.push_back(b);
            }
            shown_ = want;
        }
        for (size_t i = 0; i < buttons_.size(); ++i) {
            bool on = n_->ButtonEnabled(shown_[i]);
            if (buttons_[i]->isEnabled() != on) buttons_[i]->setEnabled(on);
        }
    }

private:
    static QString Symbol(TNavigateBtn b) {
        switch (b) {
            case nbFirst: return QStringLiteral("|\u25C0");
            case nbPrior: return QStringLiteral("\u25C0");
            case nbNext: return QStringLiteral("\u25B6");
            case nbLast: return QStringLiteral("\u25B6|");
            case nbInsert: return QStringLiteral("+");
            case nbDelete: return QStringLiteral("\u2212");
            case nbEdit: return QStringLiteral("\u25B2");
            case nbPost: return QStringLiteral("\u2713");
            case nbCancel: return QStringLiteral("\u2715");
            case nbRefresh: return QStringLiteral("\u21BB");
        }
        return {};
    }
    TDBNavigator* n_;
    std::vector<TNavigateBtn> shown_;
    std::vector<QToolButton*> buttons_;
};

}  // namespace

std::unique_ptr<Peer> MakeGridPeer(Renderer& r, TControl* c) {
    if (auto* g = dynamic_cast<TDBCtrlGrid*>(c)) return std::make_unique<CtrlGridPeer>(r, g);
    if (auto* n = dynamic_cast<TDBNavigator*>(c)) return std::make_unique<NavigatorPeer>(r, n);
    if (auto* g = dynamic_cast<TDBGrid*>(c)) return std::make_unique<GridPeer>(r, c, std::make_unique<DBGridAdapter>(g));
    if (auto* g = dynamic_cast<TStringGrid*>(c))
        return std::make_unique<GridPeer>(r, c, std::make_unique<StringGridAdapter>(g));
    if (auto* s = dynamic_cast<TcxGridSite*>(c)) {
        if (auto* v = dynamic_cast<TcxCustomGridTableView*>(s->GridView()))
            return std::make_unique<GridPeer>(r, c, std::make_unique<CxViewAdapter>(v));
        return nullptr;
    }
    if (dynamic_cast<TcxGrid*>(c)) return std::make_unique<CxGridPeer>(r, c);
    if (auto* g = dynamic_cast<TcxDBVerticalGrid*>(c))
        return std::make_unique<GridPeer>(r, c, std::make_unique<VerticalGridAdapter>(g));
    return nullptr;
}

}  // namespace vcl::qt
