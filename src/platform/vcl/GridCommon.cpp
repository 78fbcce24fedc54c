#include "vcl/GridCommon.h"
#include "rtl/Messages.h"

#include <algorithm>
#include <cmath>

#include "oraemu/Decimal.h"
#include "rtl/Strings.h"
#include "vcl/Keys.h"

namespace vcl {

namespace {
// A cell's text and a title keep a few pixels from the lines on either side.
constexpr int kGridCellMargins = 12;
}  // namespace

int GridBestFitWidth(const TControl* grid, const std::string& caption, const std::vector<std::string>& texts,
                     int extra) {
    int largura = ScreenTextWidth(grid, caption);
    for (const std::string& t : texts)
        if (!t.empty()) largura = std::max(largura, ScreenTextWidth(grid, t));
    return largura + kGridCellMargins + extra;
}

bool GridTabLeaves(bool forward, int row, int rowCount, int column, int firstColumn, int lastColumn) {
    if (rowCount <= 0 || firstColumn < 0 || lastColumn < 0) return true;
    return forward ? row >= rowCount - 1 && column >= lastColumn : row <= 0 && column <= firstColumn;
}

std::vector<int> GridSharedWidths(const std::vector<int>& widths, int room) {
    if (widths.empty() || room <= 0) return widths;
    long total = 0;
    for (int w : widths) total += std::max(w, 1);
    std::vector<int> out;
    int usado = 0;
    for (size_t i = 0; i + 1 < widths.size(); ++i) {
        out.push_back(int(long(std::max(widths[i], 1)) * room / total));
        usado += out.back();
    }
    out.push_back(std::max(room - usado, 1));
    return out;
}

TGridValueKind GridFieldKind(const db::TField& f, std::string& format) {
    format.clear();
    if (f.OnGetText) return TGridValueKind::Text;
    if (auto* n = dynamic_cast<const db::TNumericField*>(&f)) {
        format = n->DisplayFormat;
        auto* fl = dynamic_cast<const db::TFloatField*>(&f);
        if (format.empty() && fl && fl->Currency) format = ",0.00";
        return TGridValueKind::Number;
    }
    if (auto* d = dynamic_cast<const db::TDateTimeField*>(&f)) {
        format = d->DisplayFormat;
        if (format.empty()) format = f.DataType() == db::ftDate ? "ddddd" : f.DataType() == db::ftTime ? "tt" : "c";
        return TGridValueKind::DateTime;
    }
    return TGridValueKind::Text;
}

void GridDropTypedEdit(db::TDataSet* ds, bool typingBeganEdit) {
    if (typingBeganEdit && ds && ds->State() == db::dsEdit && !ds->Modified()) ds->Cancel();
}

std::string GridEditorTyped(const std::string& text, bool replace, char32_t key) {
    std::string s = replace ? std::string() : text;
    if (key == 8) {
        int n = rtl::Length(s);
        return n > 0 ? rtl::Copy(s, 1, n - 1) : s;
    }
    return s + rtl::CharToUtf8(key);
}

int GridCaptionWidth(const TControl* grid, const std::string& caption, int width) {
    return std::max(width, GridBestFitWidth(grid, caption, {}));
}

bool GridEditorSelectsAll(Word key, TShiftState shift) {
    const bool ctrl = shift.Contains(ssCtrl), sh = shift.Contains(ssShift), alt = shift.Contains(ssAlt);
    if (alt) return false;
    return (ctrl && !sh && key == 'A') || (sh && !ctrl && key == VK_HOME);
}

void GridEditorLook(TGridCellLook& look, const std::string& text, bool allSelected) {
    const bool marked = allSelected && !text.empty();
    look.Text = text;
    look.Color = marked ? clHighlight : clWindow;
    look.FontColor = marked ? clHighlightText : clWindowText;
}

rtl::Variant GridAggregate(const db::TDataSet& ds, const db::TField* f, TGridAggregate kind,
                           const std::vector<int>& rows) {
    if (!ds.Active() || kind == TGridAggregate::None) return rtl::Null;
    int count = 0, valued = 0;
    double sum = 0;
    // The sum shown adds as decimals, so that 0.1 + 0.2 reads as the 0.3 a
    // caller compares it with; a value with no decimal (inf, NaN) leaves it
    // to the plain double sum.
    oraemu::Decimal exact;
    bool decimal = true;
    rtl::Variant best = rtl::Null;
    for (int r : rows) {
        auto view = ds.ViewRow(r, true);
        if (!view.Valid()) continue;
        ++count;
        if (!f) continue;
        rtl::Variant v = f->Value();
        if (v.IsNullOrEmpty()) continue;
        ++valued;
        if (kind == TGridAggregate::Sum || kind == TGridAggregate::Average) {
            const double d = v.AsFloat();
            sum += d;
            decimal = decimal && std::isfinite(d);
            if (kind == TGridAggregate::Sum && decimal) exact = exact + oraemu::Decimal::Of(d);
        }
        if (kind == TGridAggregate::Min && (best.IsNullOrEmpty() || db::CompareValues(v, best) < 0)) best = v;
        if (kind == TGridAggregate::Max && (best.IsNullOrEmpty() || db::CompareValues(v, best) > 0)) best = v;
    }
    switch (kind) {
        case TGridAggregate::Count: return int64_t(count);
        case TGridAggregate::Sum: return valued ? rtl::Variant(decimal ? exact.ToDouble() : sum) : rtl::Null;
        case TGridAggregate::Average: return valued ? rtl::Variant(sum / valued) : rtl::Null;
        case TGridAggregate::Min: case TGridAggregate::Max: return best;
        default: return rtl::Null;
    }
}

std::string GridAggregateText(const rtl::Variant& v, TGridAggregate kind, const std::string& format) {
    if (v.IsNullOrEmpty()) return "";
    if (!format.empty() && v.IsNumeric()) return rtl::FormatFloat(format, v.AsFloat());
    if (!format.empty() && v.Type() == rtl::VarType::DateTime) return rtl::FormatDateTime(format, v.AsDateTime());
    if (kind == TGridAggregate::Count) return rtl::VarToStr(v);
    if (v.IsNumeric()) return rtl::FloatToStr(v.AsFloat());
    return rtl::VarToStr(v);
}

std::vector<int> TBookmarkList::Rows() const {
    std::vector<int> rows;
    db::TDataSet* ds = dataSet_();
    if (!ds || !ds->Active() || marks_.empty()) return rows;
    for (int r = 0, n = ds->ViewRowCount(); r < n; ++r) {
        db::TBookmark b = ds->RowBookmark(r);
        if (b.Valid() && std::find(marks_.begin(), marks_.end(), b) != marks_.end()) rows.push_back(r);
    }
    return rows;
}

std::vector<db::TBookmark> TBookmarkList::Sorted() const {
    std::vector<db::TBookmark> out;
    db::TDataSet* ds = dataSet_();
    for (int r : Rows()) out.push_back(ds->RowBookmark(r));
    return out;
}

db::TBookmark TBookmarkList::Items(int index) const {
    std::vector<db::TBookmark> s = Sorted();
    if (index < 0 || index >= int(s.size()))
        throw EInvalidOperation(rtl::msg::ListIndex(index));
    return s[size_t(index)];
}

int TBookmarkList::IndexOf(const db::TBookmark& b) const {
    std::vector<db::TBookmark> s = Sorted();
    auto it = std::find(s.begin(), s.end(), b);
    return it == s.end() ? -1 : int(it - s.begin());
}

bool TBookmarkList::Selected(const db::TBookmark& b) const {
    return b.Valid() && std::find(marks_.begin(), marks_.end(), b) != marks_.end();
}

void TBookmarkList::Select(const db::TBookmark& b, bool selected) {
    if (!b.Valid()) return;
    std::erase(marks_, b);
    if (selected) marks_.push_back(b);
}

bool TBookmarkList::CurrentRowSelected() const {
    db::TDataSet* ds = dataSet_();
    return ds && ds->Active() && Selected(ds->RowBookmark(ds->ViewCurrentRow()));
}

void TBookmarkList::SetCurrentRowSelected(bool selected) {
    db::TDataSet* ds = dataSet_();
    if (ds && ds->Active()) Select(ds->RowBookmark(ds->ViewCurrentRow()), selected);
}

void TBookmarkList::SelectAll() {
    marks_.clear();
    db::TDataSet* ds = dataSet_();
    if (!ds || !ds->Active()) return;
    for (int r = 0, n = ds->ViewRowCount(); r < n; ++r)
        if (db::TBookmark b = ds->RowBookmark(r); b.Valid()) marks_.push_back(b);
}

}  // namespace vcl
