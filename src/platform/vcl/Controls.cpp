/*
 * Builds the control tree and runs what depends on it: parenting, destruction, tab order, focus,
 * layout and hints. SetParent is the way in and out of a parent, through the virtual RemoveControl
 * and InsertControl, which keep the child list, the tab list and the child's parent pointer in
 * step. Realign lays out a container and then its children from those lists, remembering the last
 * client size so that anchored controls move by the difference. Focus requests climb to the parent
 * form, which holds the active control.
 */
#include "vcl/Controls.h"
#include "rtl/Messages.h"

#include <algorithm>

#include "vcl/Forms.h"
#include "vcl/Menus.h"

namespace vcl {

// ---- TControl ---------------------------------------------------------------

TControl::TControl(TComponent* AOwner) : TComponent(AOwner) {}

// Both checks throw before anything changes, so a refused move leaves the old parent in place.
// Walking up from the new parent finds any cycle. Null only detaches.
void TControl::SetParent(TWinControl* parent) {
    if (parent == parent_) return;
    if (parent == this) throw EInvalidOperation("A control cannot have itself as its parent");
    for (TWinControl* p = parent; p; p = p->Parent())
        if (p == this) throw EInvalidOperation("A control cannot have one of its children as parent");
    if (parent_) parent_->RemoveControl(this);
    if (parent) parent->InsertControl(this);
}

void TControl::SetParentComponent(TComponent* parent) {
    if (auto* w = dynamic_cast<TWinControl*>(parent)) SetParent(w);
}

bool TControl::Showing() const {
    for (const TControl* c = this; c; c = c->parent_)
        if (!c->visible_) return false;
    return true;
}

bool TControl::EnabledChain() const {
    for (const TControl* c = this; c; c = c->parent_)
        if (!c->enabled_) return false;
    return true;
}

// Also marks the control as positioned. Writing Left or Top directly does not, and Realign treats
// the two cases differently.
void TControl::SetBounds(int left, int top, int width, int height) {
    Left = left;
    Top = top;
    Width = width;
    Height = height;
    placed_ = true;
}

void TControl::SetLeft(int left) {
    Left = left;
    placed_ = true;
}

void TControl::SetTop(int top) {
    Top = top;
    placed_ = true;
}

void TControl::SetTextValue(std::string s) {
    if (s == text_) return;
    text_ = std::move(s);
    TextChanged();
}

// Tests Enabled and then hands over to DoClick, which does not test it; overrides that do their
// own checks call DoClick directly.
void TControl::Click() {
    if (!Enabled()) return;
    DoClick();
}

void TControl::DoClick() {
    if (OnClick) OnClick(this);
}

void TControl::DblClick() {
    if (Enabled() && OnDblClick) OnDblClick(this);
}

void TControl::MouseDown(TMouseButton b, TShiftState s, int x, int y) {
    if (Enabled() && OnMouseDown) OnMouseDown(this, b, s, x, y);
}

void TControl::MouseUp(TMouseButton b, TShiftState s, int x, int y) {
    if (Enabled() && OnMouseUp) OnMouseUp(this, b, s, x, y);
}

// Caption and Text name the same value, read through the virtual GetText, so a date picker answers
// with its formatted date. False means the property is unknown and out is untouched.
bool TControl::GetTextProp(std::string_view prop, std::string& out) const {
    if (detail::SameName(prop, "Caption") || detail::SameName(prop, "Text")) {
        out = GetText();
        return true;
    }
    if (detail::SameName(prop, "Hint")) {
        out = Hint;
        return true;
    }
    return false;
}

bool TControl::SetTextProp(std::string_view prop, const std::string& value) {
    if (detail::SameName(prop, "Caption") || detail::SameName(prop, "Text")) {
        SetTextValue(value);
        return true;
    }
    if (detail::SameName(prop, "Hint")) {
        Hint = value;
        return true;
    }
    return false;
}

void TControl::Notification(TComponent* c, TOperation op) {
    Inherited::Notification(c, op);
    // The menu is going away, so the pointer to it must go first.
    if (op == opRemove && c == PopupMenu) PopupMenu = nullptr;
}

void TControl::BeforeDestruction() {
    Inherited::BeforeDestruction();
    // The form is found by climbing the parents, so it has to be told before the control is
    // detached.
    if (TCustomForm* f = GetParentForm(this)) f->ControlRemoved(this);
    if (parent_) parent_->RemoveControl(this);
}

// ---- TWinControl ------------------------------------------------------------

TWinControl::TWinControl(TComponent* AOwner) : TControl(AOwner) {}

TControl* TWinControl::Controls(int index) const {
    if (index < 0 || index >= ControlCount())
        throw EComponentError("Control index out of bounds (" + std::to_string(index) + ")");
    return controls_[size_t(index)];
}

void TWinControl::InsertControl(TControl* c) {
    controls_.push_back(c);
    c->parent_ = this;
    // Only windowed children enter the tab order; graphic controls are in controls_ alone.
    if (auto* w = dynamic_cast<TWinControl*>(c)) tabList_.push_back(w);
}

void TWinControl::RemoveControl(TControl* c) {
    if (TCustomForm* f = GetParentForm(this)) f->ControlRemoved(c);
    controls_.erase(std::remove(controls_.begin(), controls_.end(), c), controls_.end());
    if (auto* w = dynamic_cast<TWinControl*>(c))
        tabList_.erase(std::remove(tabList_.begin(), tabList_.end(), w), tabList_.end());
    c->parent_ = nullptr;
}

void TWinControl::BeforeDestruction() {
    // This detaches the container from its own parent before its children are freed.
    Inherited::BeforeDestruction();
    // A container frees its child controls, last first, whoever owns them.
    while (!controls_.empty()) {
        TControl* c = controls_.back();
        // A child already being destroyed is only unlinked, not freed a second time. For the
        // others the loop relies on Free to reach RemoveControl through BeforeDestruction, which
        // shortens the list.
        if (c->Destroying()) {
            RemoveControl(c);
            continue;
        }
        c->Free();
    }
}

int TWinControl::TabOrder() const {
    if (!Parent()) return -1;
    auto& v = Parent()->tabList_;
    auto it = std::find(v.begin(), v.end(), this);
    return it == v.end() ? -1 : int(it - v.begin());
}

void TWinControl::SetTabOrder(int order) {
    if (!Parent()) return;
    auto& v = Parent()->tabList_;
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
    // The position counts the siblings without this control: moving A to 1 in A, B, C gives B, A,
    // C. A negative or too large order puts it last.
    size_t pos = order < 0 ? v.size() : std::min(size_t(order), v.size());
    v.insert(v.begin() + long(pos), this);
}

// Depth first: each control comes before its own children, which come before its next sibling.
void TWinControl::GetTabOrderList(std::vector<TWinControl*>& out) const {
    for (TWinControl* w : tabList_) {
        out.push_back(w);
        w->GetTabOrderList(out);
    }
}

// Goes once round the flattened tab order of all descendants; checkParent limits the result to
// direct children. Current itself is not returned, so null means no other control qualifies.
TWinControl* TWinControl::FindNextControl(TWinControl* current, bool goForward,
                                          bool checkTabStop, bool checkParent) const {
    std::vector<TWinControl*> list;
    GetTabOrderList(list);
    int n = int(list.size());
    if (n == 0) return nullptr;
    int start = -1;
    for (int i = 0; i < n; ++i)
        if (list[size_t(i)] == current) start = i;
    // An unknown current starts so that the first one tried is the first in the list going
    // forward, or the last going back.
    if (start < 0) start = goForward ? n - 1 : 0;
    int i = start;
    for (int step = 0; step < n; ++step) {
        i = goForward ? (i + 1) % n : (i - 1 + n) % n;
        TWinControl* c = list[size_t(i)];
        if (c == current) continue;
        if (!c->CanFocus()) continue;
        if (checkTabStop && !c->TabStop) continue;
        if (checkParent && c->Parent() != this) continue;
        return c;
    }
    return nullptr;
}

void TWinControl::SelectNext(TWinControl* current, bool goForward, bool checkTabStop) {
    TWinControl* next = FindNextControl(current, goForward, checkTabStop, false);
    if (next) next->SetFocus();
}

// One hidden or disabled ancestor, the form included, is enough to refuse the focus.
bool TWinControl::CanFocus() const {
    TCustomForm* f = GetParentForm(this);
    if (!f) return false;
    for (const TControl* c = this; c; c = c->Parent())
        if (!c->Visible() || !c->Enabled()) return false;
    return true;
}

void TWinControl::SetFocus() {
    TCustomForm* f = GetParentForm(this);
    // For the form itself this means coming to the front, with no test of CanFocus.
    if (f == this) {
        f->BringToFront();
        return;
    }
    if (!f || !CanFocus()) throw EInvalidOperation(rtl::msg::CannotFocus());
    f->FocusControl(this);
}

bool TWinControl::Focused() const {
    TCustomForm* f = GetParentForm(this);
    return f && f->Visible() && f->ActiveControl() == this;
}

bool TWinControl::ContainsControl(const TControl* c) const {
    for (; c; c = c->Parent())
        if (c == this) return true;
    return false;
}

void TWinControl::DoEnter() {
    if (OnEnter) OnEnter(this);
}

void TWinControl::DoExit() {
    if (OnExit) OnExit(this);
}

void TWinControl::KeyDown(Word& key, TShiftState shift) {
    if (OnKeyDown) OnKeyDown(this, key, shift);
}

void TWinControl::KeyUp(Word& key, TShiftState shift) {
    if (OnKeyUp) OnKeyUp(this, key, shift);
}

void TWinControl::KeyPress(char32_t& key) {
    if (OnKeyPress) OnKeyPress(this, key);
}

std::vector<TControl*> TWinControl::AlignedChildren(TAlign a) const {
    std::vector<TControl*> v;
    for (TControl* c : controls_)
        // A container that places a child itself (a page control its
        // sheets) places the hidden ones too.
        if ((c->Visible() || PlacesHidden(c)) && ChildAlign(c) == a) v.push_back(c);
    // Strips are placed from their edge inward, so bottom and right sort descending. The sort is
    // stable: equal positions keep insertion order.
    auto by = [&](auto less) { std::stable_sort(v.begin(), v.end(), less); };
    if (a == alTop) by([](auto* x, auto* y) { return x->Top < y->Top; });
    if (a == alBottom) by([](auto* x, auto* y) { return x->Top > y->Top; });
    if (a == alLeft) by([](auto* x, auto* y) { return x->Left < y->Left; });
    if (a == alRight) by([](auto* x, auto* y) { return x->Left > y->Left; });
    return v;
}

// Top and bottom strips take the full width first, then left and right share the height left over,
// and alClient gets the rest. In a 200 by 100 client at 0, 0, a top strip of 20 and a left one of
// 50 leave 150 by 80 at 50, 20.
void TWinControl::Realign() {
    TRect r = ClientArea();
    int cw = std::max(r.Width(), 0);
    int ch = std::max(r.Height(), 0);
    // A negative alignW_ means no size has been recorded yet, so the first pass moves no anchored
    // child.
    int dw = alignW_ >= 0 ? cw - alignW_ : 0;
    int dh = alignH_ >= 0 ? ch - alignH_ : 0;
    alignW_ = cw;
    alignH_ = ch;
    auto tops = AlignedChildren(alTop);
    auto bottoms = AlignedChildren(alBottom);
    auto lefts = AlignedChildren(alLeft);
    auto rights = AlignedChildren(alRight);
    // A container placed for the first time keeps its designed client size
    // as the base its anchored children follow.
    auto place = [](TControl* c, int left, int top, int width, int height) {
        if (auto* wc = dynamic_cast<TWinControl*>(c); wc && wc->alignW_ < 0 && c->Width > 0 && c->Height > 0) {
            TRect a = wc->ClientArea();
            // Taken before SetBounds below: a panel designed 100 wide inside and stretched to 160
            // then finds a difference of 60 in its own Realign.
            wc->alignW_ = std::max(a.Width(), 0);
            wc->alignH_ = std::max(a.Height(), 0);
        }
        // Following the parent's edges is no position of the form's own: a
        // control never positioned stays one the renderer arranges.
        const bool placed = c->placed_;
        c->SetBounds(left, top, width, height);
        c->placed_ = placed;
    };
    int x = r.Left, y = r.Top, w = cw, h = ch;
    for (TControl* c : tops) {
        place(c, x, y, w, c->Height);
        y += c->Height;
        h -= c->Height;
    }
    // A hidden top strip the form never positioned keeps its place in the
    // order it was made in (a designed form stores that place as its top),
    // so that shown later it opens under the strips made before it rather
    // than above them all.
    int after = r.Top;
    for (TControl* c : controls_) {
        if (ChildAlign(c) != alTop) continue;
        // With a shown strip 30 high at the top, a hidden one made after it gets Top 30. A later
        // strip also at 30 still comes after it, thanks to the stable sort.
        if (c->Visible() || PlacesHidden(c)) after = c->Top + c->Height;
        else if (!c->placed_) c->Top = after;
    }
    for (TControl* c : bottoms) {
        // Works up from the lower edge: with y 20 and h 80, a strip 20 high lands at 80. Here h
        // may fall below zero; it is clamped where it becomes a size.
        place(c, x, y + h - c->Height, w, c->Height);
        h -= c->Height;
    }
    for (TControl* c : lefts) {
        place(c, x, y, c->Width, std::max(h, 0));
        x += c->Width;
        w -= c->Width;
    }
    for (TControl* c : rights) {
        place(c, x + w - c->Width, y, c->Width, std::max(h, 0));
        w -= c->Width;
    }
    // Several alClient children all get the same rectangle, which is how the sheets of a page
    // control lie over each other.
    for (TControl* c : AlignedChildren(alClient)) place(c, x, y, std::max(w, 0), std::max(h, 0));
    if (dw || dh) {
        // Hidden ones too: shown later, they stand where their anchors hold them.
        for (TControl* c : controls_) {
            TAlign a = ChildAlign(c);
            if (a != alNone && a != alCustom) continue;
            const TAnchors& an = c->Anchors;
            int left = c->Left, top = c->Top, width = c->Width, height = c->Height;
            // Both side anchors stretch and akRight alone moves: with dw 40, a control at 10 that
            // is 100 wide becomes 140 wide, or moves to 50. Without akRight it stays. Height works
            // the same way.
            if (an.Contains(akRight)) {
                if (an.Contains(akLeft)) width = std::max(width + dw, 0);
                else left += dw;
            }
            if (an.Contains(akBottom)) {
                if (an.Contains(akTop)) height = std::max(height + dh, 0);
                else top += dh;
            }
            place(c, left, top, width, height);
        }
    }
    // Hidden controls too: they show in their places when shown.
    for (TControl* c : controls_)
        if (auto* wc = dynamic_cast<TWinControl*>(c)) wc->Realign();
}

bool ShowsHint(const TControl* c) {
    if (!c || c->Hint.empty() || !Application->ShowHint) return false;
    // The text must be the control's own, but whether it shows is decided by the nearest control
    // upward that does not follow its parent, or by the topmost one.
    for (; c; c = c->Parent())
        if (!c->ParentShowHint || !c->Parent()) return c->ShowHint;
    return false;
}

// A form counts as its own parent form, and the nearest one wins; null when the chain holds none.
TCustomForm* GetParentForm(const TControl* c) {
    while (c) {
        if (auto* f = dynamic_cast<const TCustomForm*>(c)) return const_cast<TCustomForm*>(f);
        c = c->Parent();
    }
    return nullptr;
}

// Lets the active control store its pending edit before another control's click is handled.
// Nothing happens without a form or an active control, or when c is the active control.
void PostFocusedEdit(const TControl* c) {
    TCustomForm* f = GetParentForm(c);
    if (TWinControl* w = f ? f->ActiveControl() : nullptr; w && w != c) w->UpdateRecord();
}

// ---- text on screen ----------------------------------------------------------

namespace {
TScreenTextMeasure& ScreenMeasure() {
    static TScreenTextMeasure measure;
    return measure;
}
}  // namespace

void SetScreenTextMeasure(TScreenTextMeasure measure) { ScreenMeasure() = std::move(measure); }

int ScreenTextWidth(const TControl* control, const std::string& text) {
    // An empty function counts as not set, and the width then comes from a plain canvas, in the
    // control's font if there is a control.
    if (const TScreenTextMeasure& m = ScreenMeasure()) return m(control, text);
    TCanvas canvas;
    if (control) canvas.Font = control->Font;
    return canvas.TextWidth(text);
}

}  // namespace vcl
