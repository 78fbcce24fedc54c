#include "vcl/qt/Layout.h"

#include <algorithm>
#include <functional>

#include "vcl/ComCtrls.h"
#include "vcl/ExtCtrls.h"
#include "vcl/StdCtrls.h"
#include "vcl/cxControls.h"

namespace vcl::qt {

namespace {
constexpr int kMargin = 8;
constexpr int kGap = 6;
constexpr int kMaxLabelColumn = 220;

bool IsButtonLike(const TControl* c) {
    return dynamic_cast<const TCustomButton*>(c) || dynamic_cast<const TSpeedButton*>(c) ||
           dynamic_cast<const TToolButton*>(c);
}

bool IsLabel(const TControl* c) {
    return dynamic_cast<const TLabel*>(c) || dynamic_cast<const TcxLabel*>(c);
}

// A label followed by one of these shares its row: "Nome: [........]".
bool Pairable(const TControl* c) { return !IsLabel(c) && !IsButtonLike(c); }

// Room a framed container keeps for its caption above its children.
int CaptionInset(const TControl& c) {
    if (dynamic_cast<const TGroupBox*>(&c) || dynamic_cast<const TCustomRadioGroup*>(&c) ||
        dynamic_cast<const TcxGroupBox*>(&c))
        return 18;
    if (dynamic_cast<const TCustomPageControl*>(&c)) return 26;
    return 0;
}

Size OwnSize(const TControl& c, const MeasureFn& measure) {
    if (AutoSized(c)) {
        Size n = measure(c);
        return {n.w, c.Height > 0 ? std::max(c.Height, n.h) : n.h};
    }
    if (c.Width > 0 && c.Height > 0) return {c.Width, c.Height};
    Size n = NaturalSize(c, measure);
    return {c.Width > 0 ? c.Width : n.w, c.Height > 0 ? c.Height : n.h};
}

std::vector<TControl*> VisibleChildren(const TWinControl& parent) {
    std::vector<TControl*> out;
    for (int i = 0; i < parent.ControlCount(); ++i)
        if (parent.Controls(i)->Visible()) out.push_back(parent.Controls(i));
    return out;
}

bool Aligned(const TControl* c) { return c->Align != alNone && c->Align != alCustom; }

// Tool bars put their buttons in a row (wrapping when allowed) in the order
// of their left edges, as the buttons were laid out (container order where
// they share one), whatever their own coordinates.
void ArrangeToolBar(const TToolBar& bar, const std::vector<TControl*>& items, const Rect& r,
                    const MeasureFn& measure, std::vector<Placement>& out) {
    int x = r.x + 2;
    int y = r.y + 2;
    int rowH = bar.ButtonHeight;
    std::vector<TControl*> ordem = items;
    std::stable_sort(ordem.begin(), ordem.end(), [](const TControl* a, const TControl* b) { return a->Left < b->Left; });
    for (TControl* c : ordem) {
        auto* tb = dynamic_cast<const TToolButton*>(c);
        bool sep = tb && (tb->Style == tbsSeparator || tb->Style == tbsDivider);
        int w = c->Width > 0 ? c->Width : sep ? 8 : std::max(bar.ButtonWidth, measure(*c).w);
        int h = sep ? bar.ButtonHeight : c->Height > 0 ? c->Height : bar.ButtonHeight;
        if (bar.Wrapable && x > r.x + 2 && x + w > r.Right()) {
            x = r.x + 2;
            y += rowH;
        }
        rowH = std::max(rowH, h);
        out.push_back({c, {x, y, w, h}});
        x += w;
    }
}

// Controls with no coordinates, in container order: a label and the control
// after it on one row with the labels in a column, consecutive buttons in a
// row, anything else on a row of its own; all below the placed controls.
void ArrangeFlow(const std::vector<TControl*>& items, const Rect& r, int startY,
                 const MeasureFn& measure, std::vector<Placement>& out) {
    int x0 = r.x + kMargin;
    int right = r.w > 0 ? r.Right() - kMargin : x0 + 10000;
    int labelColumn = 0;
    for (size_t i = 0; i + 1 < items.size(); ++i)
        if (IsLabel(items[i]) && Pairable(items[i + 1]))
            labelColumn = std::max(labelColumn, OwnSize(*items[i], measure).w);
    labelColumn = std::min(labelColumn, kMaxLabelColumn);
    int y = startY;
    size_t i = 0;
    while (i < items.size()) {
        TControl* c = items[i];
        if (IsLabel(c) && i + 1 < items.size() && Pairable(items[i + 1])) {
            TControl* e = items[i + 1];
            Size ls = OwnSize(*c, measure);
            Size es = OwnSize(*e, measure);
            int ex = x0 + labelColumn + 2 * kGap;
            if (e->Width <= 0) es.w = std::max(40, std::min(es.w, right - ex));
            int rowH = std::max(ls.h, es.h);
            // Beside a tall editor (a memo) the label stays at its top line.
            int ly = es.h > 2 * ls.h ? y + 3 : y + (rowH - ls.h) / 2;
            out.push_back({c, {x0, ly, std::min(ls.w, labelColumn), ls.h}});
            out.push_back({e, {ex, y, es.w, es.h}});
            y += rowH + kGap;
            i += 2;
            continue;
        }
        if (IsButtonLike(c)) {
            int x = x0;
            int rowH = 0;
            while (i < items.size() && IsButtonLike(items[i])) {
                Size s = OwnSize(*items[i], measure);
                if (x > x0 && x + s.w > right) {
                    y += rowH + kGap;
                    x = x0;
                    rowH = 0;
                }
                out.push_back({items[i], {x, y, s.w, s.h}});
                x += s.w + kGap;
                rowH = std::max(rowH, s.h);
                ++i;
            }
            y += rowH + kGap;
            continue;
        }
        Size s = OwnSize(*c, measure);
        out.push_back({c, {x0, y, s.w, s.h}});
        y += s.h + kGap;
        ++i;
    }
}
// Two controls share a row when they overlap by half the lower one's
// height: a caption over its edit, taller in this system's fonts, only
// touches the edit's top and the lookup button beside it.
bool SameRow(const Rect& a, const Rect& b) {
    int overlap = std::min(a.Bottom(), b.Bottom()) - std::max(a.y, b.y);
    return overlap > 0 && 2 * overlap >= std::min(a.h, b.h);
}

// Every control keeps the place it was designed at: moving one to make room
// moves the rest of its row, past the captions and edits of the next. An
// auto-sized caption wider in this system's fonts than it was designed
// takes the free room up to the first control designed to start right of
// it on its row, short of it by a clear gap so that it never reads as the
// caption of that control; the renderer condenses or elides what does not
// fit there. Nor does it reach past the container's edge (`right`, below 0
// when the container has no edge of its own), where it would be cut off.
// A button designed over the start of the control to its right (a lookup
// button beside a code edit) moves left of it, the edit before the button
// giving up the room down to half its width.
void KeepApart(std::vector<Placement>& out, size_t first, int right) {
    constexpr int kCaptionGap = 6;
    constexpr int kCheckGap = 10;
    constexpr int kButtonGap = 2;
    auto rightOf = [&](size_t i, const std::function<bool(const Placement&)>& counts) {
        const Placement& a = out[i];
        int limit = -1;
        for (size_t j = first; j < out.size(); ++j) {
            const Placement& b = out[j];
            if (j == i || b.control->Left <= a.control->Left || !SameRow(a.rect, b.rect) || !counts(b)) continue;
            if (limit < 0 || b.rect.x < limit) limit = b.rect.x;
        }
        return limit;
    };
    for (size_t i = first; i < out.size(); ++i) {
        Placement& a = out[i];
        if (!IsButtonLike(a.control)) continue;
        int next = rightOf(i, [&](const Placement& b) { return b.rect.x < a.rect.Right() && !IsLabel(b.control); });
        if (next < 0) continue;
        int x = next - kButtonGap - a.rect.w;
        // The control it overlaps on its left once moved: an edit shrinks
        // for it, anything else keeps the button where it was designed.
        Placement* before = nullptr;
        bool blocked = false;
        for (size_t j = first; j < out.size(); ++j) {
            Placement& b = out[j];
            if (j == i || !SameRow(a.rect, b.rect) || b.rect.x >= a.rect.x || b.rect.Right() <= x) continue;
            if (IsLabel(b.control)) continue;  // a caption is fitted to the room below
            if (before || IsButtonLike(b.control) || b.rect.x >= x) blocked = true;
            before = &b;
        }
        if (blocked || x < 0) continue;
        if (before) {
            int w = x - kButtonGap - before->rect.x;
            if (2 * w < before->rect.w) continue;
            before->rect.w = w;
        }
        a.rect.x = x;
    }
    for (size_t i = first; i < out.size(); ++i) {
        Placement& a = out[i];
        if (!AutoSized(*a.control)) continue;
        // A check box's text stands further from the next box than from
        // its own, or it reads as that box's.
        const int gap = IsLabel(a.control) ? kCaptionGap : kCheckGap;
        int limit = rightOf(i, [](const Placement&) { return true; });
        if (limit >= 0 && a.rect.Right() > limit - gap) a.rect.w = std::max(limit - gap - a.rect.x, 8);
        // (one that starts past the edge stays whole: a scrolling page reaches it)
        if (right >= 0 && a.rect.x < right && a.rect.Right() > right) a.rect.w = std::max(right - a.rect.x, 8);
    }
}

// The children that are not aligned, within what the aligned ones left.
void ArrangeFree(const TWinControl& parent, const std::vector<TControl*>& free, const Rect& r,
                 const MeasureFn& measure, std::vector<Placement>& out) {
    if (auto* bar = dynamic_cast<const TToolBar*>(&parent)) {
        ArrangeToolBar(*bar, free, r, measure, out);
        return;
    }
    std::vector<TControl*> unplaced;
    int startY = r.y + kMargin + (r.y == 0 ? CaptionInset(parent) : 0);
    bool placed = false;
    size_t first = out.size();
    for (TControl* c : free) {
        if (Unplaced(*c)) {
            unplaced.push_back(c);
            continue;
        }
        Size s = OwnSize(*c, measure);
        Rect rc{c->Left, c->Top, s.w, s.h};
        out.push_back({c, rc});
        placed = true;
    }
    // A scroll box's children reach past its edge on purpose; a probe for
    // the natural size has no edge yet.
    const bool rolls = dynamic_cast<const TScrollBox*>(&parent) != nullptr;
    KeepApart(out, first, r.w > 0 && !rolls ? r.Right() : -1);
    for (size_t i = first; i < out.size(); ++i) startY = std::max(startY, out[i].rect.Bottom() + kGap);
    // A strip too low for the margins (a status panel) shows its row in
    // the middle rather than cut off.
    if (!placed && unplaced.size() == 1 && r.h > 0) {
        int h = OwnSize(*unplaced.front(), measure).h;
        if (r.h < h + 2 * kMargin) startY = r.y + std::max(0, (r.h - h) / 2);
    }
    ArrangeFlow(unplaced, r, startY, measure, out);
}
}  // namespace

bool Unplaced(const TControl& c) { return !Aligned(&c) && !c.Placed() && c.Left == 0 && c.Top == 0; }

bool AutoSized(const TControl& c) {
    if (Aligned(&c)) return false;
    if (auto* l = dynamic_cast<const TLabel*>(&c)) return l->AutoSize && !l->WordWrap;
    if (auto* l = dynamic_cast<const TcxLabel*>(&c)) return l->AutoSize && !l->Properties.WordWrap;
    if (auto* b = dynamic_cast<const TcxCustomCheckBox*>(&c)) return b->AutoSize;
    return false;
}

std::vector<Placement> ArrangeChildren(const TWinControl& parent, const Rect& client,
                                       const MeasureFn& measure) {
    std::vector<Placement> out;
    std::vector<TControl*> kids = VisibleChildren(parent);
    Rect r = client;
    auto tops = parent.AlignedChildren(alTop);
    auto bottoms = parent.AlignedChildren(alBottom);
    auto lefts = parent.AlignedChildren(alLeft);
    auto rights = parent.AlignedChildren(alRight);
    for (TControl* c : tops) {
        int h = OwnSize(*c, measure).h;
        out.push_back({c, {r.x, r.y, r.w, h}});
        r.y += h;
        r.h -= h;
    }
    for (TControl* c : bottoms) {
        int h = OwnSize(*c, measure).h;
        out.push_back({c, {r.x, r.Bottom() - h, r.w, h}});
        r.h -= h;
    }
    for (TControl* c : lefts) {
        int w = OwnSize(*c, measure).w;
        out.push_back({c, {r.x, r.y, w, r.h}});
        r.x += w;
        r.w -= w;
    }
    for (TControl* c : rights) {
        int w = OwnSize(*c, measure).w;
        out.push_back({c, {r.Right() - w, r.y, w, r.h}});
        r.w -= w;
    }
    for (TControl* c : parent.AlignedChildren(alClient)) out.push_back({c, r});

    std::vector<TControl*> free;
    for (TControl* c : kids)
        if (!Aligned(c)) free.push_back(c);
    ArrangeFree(parent, free, r, measure, out);
    return out;
}

Size NaturalSize(const TControl& c, const MeasureFn& measure) {
    Size own = measure(c);
    auto* w = dynamic_cast<const TWinControl*>(&c);
    if (!w || w->ControlCount() == 0 || dynamic_cast<const TCustomRadioGroup*>(&c)) return own;
    int inset = CaptionInset(c);
    if (auto* pc = dynamic_cast<const TCustomPageControl*>(&c)) {
        Size s{0, 0};
        for (int i = 0; i < pc->PageCount(); ++i) {
            Size p = NaturalSize(*pc->Pages(i), measure);
            s.w = std::max(s.w, p.w);
            s.h = std::max(s.h, p.h);
        }
        return {std::max(own.w, s.w + 4), std::max(own.h, s.h + inset)};
    }
    // Aligned children add up along their edge; the others need room for
    // their arrangement.
    int edgeH = 0;
    int edgeW = 0;
    int acrossW = 0;
    int acrossH = 0;
    Size client{0, 0};
    for (TControl* k : VisibleChildren(*w)) {
        if (!Aligned(k)) continue;
        Size s = OwnSize(*k, measure);
        switch (k->Align) {
            case alTop:
            case alBottom:
                edgeH += s.h;
                acrossW = std::max(acrossW, s.w);
                break;
            case alLeft:
            case alRight:
                edgeW += s.w;
                acrossH = std::max(acrossH, s.h);
                break;
            default: client = s; break;
        }
    }
    std::vector<TControl*> free;
    for (TControl* k : VisibleChildren(*w))
        if (!Aligned(k)) free.push_back(k);
    std::vector<Placement> probe;
    ArrangeFree(*w, free, Rect{}, measure, probe);
    int freeW = 0;
    int freeH = 0;
    for (const Placement& p : probe) {
        freeW = std::max(freeW, p.rect.Right() + kMargin);
        freeH = std::max(freeH, p.rect.Bottom() + kMargin);
    }
    int width = std::max({acrossW, edgeW + std::max(client.w, freeW), own.w});
    int height = std::max(edgeH + std::max({acrossH, client.h, freeH}), own.h);
    return {width, height};
}

Size FitToDesktop(Size window, bool sizeable, const Rect& desktop) {
    if (!sizeable) return window;
    return {std::min(window.w, desktop.w), std::min(window.h, desktop.h)};
}

Point CentredOnDesktop(const Rect& around, Size size, const Rect& desktop) {
    return {std::max(around.x + (around.w - size.w) / 2, desktop.x),
            std::max(around.y + (around.h - size.h) / 2, desktop.y)};
}

}  // namespace vcl::qt
