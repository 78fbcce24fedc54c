/*
 * Keeps the state behind tabbed pages, bars, pickers and list views, and decides which events run
 * when it changes. Parenting a sheet to a page control enrolls it. Key presses then go through
 * StepPage and UserSelectPage to SetActivePage, which shows one sheet and hides the rest. List
 * rows are owned by their list, which clears the view's selection before the selected row is
 * destroyed. Rich text attributes sit in a list parallel to the lines.
 */
#include "vcl/ComCtrls.h"
#include "rtl/Messages.h"

#include <algorithm>

#include "vcl/Forms.h"

namespace vcl {

// ---- page controls ---------------------------------------------------------------

TCustomPageControl::TCustomPageControl(TComponent* AOwner) : TWinControl(AOwner) { TabStop = true; }

bool TCustomPageControl::CanFocus() const {
    return Inherited::CanFocus() &&
           std::any_of(pages_.begin(), pages_.end(), [](const TCustomTabSheet* p) { return p->TabVisible(); });
}

TCustomTabSheet* TCustomPageControl::Pages(int index) const {
    if (index < 0 || index >= PageCount())
        throw EComponentError(rtl::msg::ListIndex(index));
    return pages_[size_t(index)];
}

TAlign TCustomPageControl::ChildAlign(const TControl* c) const {
    return dynamic_cast<const TCustomTabSheet*>(c) ? alClient : c->Align;
}

// Inactive sheets are hidden but still laid out, so a sheet already has its size when its tab is
// chosen.
bool TCustomPageControl::PlacesHidden(const TControl* c) const {
    return dynamic_cast<const TCustomTabSheet*>(c) != nullptr;
}

void TCustomPageControl::InsertControl(TControl* c) {
    Inherited::InsertControl(c);
    if (auto* sheet = dynamic_cast<TCustomTabSheet*>(c)) {
        pages_.push_back(sheet);
        // The first sheet with a visible tab becomes active on insertion, without OnShow or
        // OnChange.
        if (!active_ && sheet->TabVisible()) active_ = sheet;
        UpdateVisibility();
    }
}

void TCustomPageControl::RemoveControl(TControl* c) {
    if (auto* sheet = dynamic_cast<TCustomTabSheet*>(c)) {
        // The successor is sought while the sheet is still in pages_, since the search starts from
        // its position: with B active in A, B, C, C follows. A page control being destroyed picks
        // no successor.
        if (active_ == sheet) active_ = Destroying() ? nullptr : FindNextPage(sheet, true);
        // The search comes round to the sheet itself when it has the only visible tab; the pointer
        // must not outlive its removal.
        if (active_ == sheet) active_ = nullptr;
        pages_.erase(std::remove(pages_.begin(), pages_.end(), sheet), pages_.end());
    }
    Inherited::RemoveControl(c);
    UpdateVisibility();
}

void TCustomPageControl::UpdateVisibility() {
    for (TCustomTabSheet* p : pages_) p->TControl::SetVisible(p == active_);
}

int TCustomPageControl::ActivePageIndex() const {
    auto it = std::find(pages_.begin(), pages_.end(), active_);
    return it == pages_.end() ? -1 : int(it - pages_.begin());
}

// Null is accepted and leaves no sheet showing; a sheet of another page control is ignored.
// OnChanging and OnChange belong to UserSelectPage, but OnHide and OnShow run from here, after the
// switch, so they see the new active page.
void TCustomPageControl::SetActivePage(TCustomTabSheet* page) {
    if (page && page->PageControl() != this) return;
    if (page == active_) return;
    TCustomTabSheet* old = active_;
    active_ = page;
    UpdateVisibility();
    if (old && old->OnHide) old->OnHide(old);
    if (page && page->OnShow) page->OnShow(page);
}

// An index out of range clears the active page, where Pages would throw.
void TCustomPageControl::SetActivePageIndex(int index) {
    SetActivePage(index >= 0 && index < PageCount() ? pages_[size_t(index)] : nullptr);
}

// Walks the ring of sheets once, ending on current itself, so current is returned when its tab is
// the only visible one. With three sheets, forward from 2 gives (2 + 1) % 3 = 0 and backward from
// 0 gives (0 - 1 + 3) % 3 = 2.
TCustomTabSheet* TCustomPageControl::FindNextPage(TCustomTabSheet* current, bool goForward) const {
    int n = PageCount();
    if (n == 0) return nullptr;
    auto it = std::find(pages_.begin(), pages_.end(), current);
    // An unknown or null current starts one step outside, so the first sheet tried is 0 going
    // forward and n - 1 going back.
    int start = it == pages_.end() ? (goForward ? n - 1 : 0) : int(it - pages_.begin());
    int i = start;
    for (int step = 0; step < n; ++step) {
        i = goForward ? (i + 1) % n : (i - 1 + n) % n;
        if (pages_[size_t(i)]->TabVisible()) return pages_[size_t(i)];
    }
    return nullptr;
}

bool TCustomPageControl::UserSelectPage(TCustomTabSheet* page) {
    if (!page || page->PageControl() != this || !page->TabVisible() || !page->Enabled()) return false;
    if (page == active_) return true;
    // A handler may free this control, so the token is tested before members are used again.
    TAliveToken alive = Alive();
    bool allow = true;
    if (OnChanging) OnChanging(this, allow);
    if (!allow || !alive) return false;
    SetActivePage(page);
    if (alive && OnChange) OnChange(this);
    return true;
}

bool TCustomPageControl::StepPage(bool goForward, bool wrap) {
    TCustomTabSheet* next = FindNextPage(active_, goForward);
    if (!next || next == active_) return false;
    // An index that moves against the direction means the search wrapped: from sheet 2 of 0..2
    // forward to 0, the step is refused unless wrap is set.
    if (!wrap && active_ && (next->PageIndex() > active_->PageIndex()) != goForward) return false;
    // A disabled sheet stops the step instead of being skipped, and does so before the focus is
    // moved.
    if (!next->Enabled()) return false;
    // The focus leaves the page before it hides; a box that refuses its
    // text keeps the page.
    TCustomForm* f = GetParentForm(this);
    const bool inside = f && active_ && active_->ContainsControl(f->ActiveControl());
    TAliveToken alive = Alive();
    if (inside) {
        f->FocusControl(this);
        if (!alive || f->ActiveControl() != this) return true;
    }
    if (!UserSelectPage(next) || !alive) return true;
    // Handlers may have chosen another page, so the focus enters the new sheet only if it is still
    // active. Nested controls count, as checkParent is false.
    if (inside && active_ == next) {
        if (TWinControl* first = next->FindNextControl(nullptr, true, true, false); first && first->CanFocus())
            f->FocusControl(first);
    }
    return true;
}

void TCustomPageControl::KeyDown(Word& key, TShiftState shift) {
    // OnKeyDown runs first; a handler that zeroes the key prevents the step.
    Inherited::KeyDown(key, shift);
    const bool ctrl = shift.Contains(ssCtrl), alt = shift.Contains(ssAlt), sh = shift.Contains(ssShift);
    if ((key == VK_LEFT || key == VK_RIGHT) && !ctrl && !alt && !sh) {
        StepPage(key == VK_RIGHT, false);
        key = 0;
    } else if (key == VK_TAB && ctrl && !alt) {
        StepPage(!sh, true);
        key = 0;
    }
}

bool TCustomPageControl::ChildKey(Word& key, TShiftState shift, TWinControl*) {
    if (key != VK_TAB || !shift.Contains(ssCtrl) || shift.Contains(ssAlt)) return false;
    StepPage(!shift.Contains(ssShift), true);
    // The key is used up even when no step was possible, so it does not go on to mean something
    // else.
    key = 0;
    return true;
}

TCustomTabSheet::TCustomTabSheet(TComponent* AOwner) : TWinControl(AOwner) {
    Align = alClient;
}

TCustomPageControl* TCustomTabSheet::PageControl() const {
    return dynamic_cast<TCustomPageControl*>(Parent());
}

int TCustomTabSheet::PageIndex() const {
    TCustomPageControl* pc = PageControl();
    if (!pc) return -1;
    for (int i = 0; i < pc->PageCount(); ++i)
        if (pc->Pages(i) == this) return i;
    return -1;
}

void TCustomTabSheet::SetTabVisible(bool v) {
    if (v == tabVisible_) return;
    // Set before the search below, so that FindNextPage passes over this sheet and gives null when
    // no other tab is visible.
    tabVisible_ = v;
    TCustomPageControl* pc = PageControl();
    if (!pc) return;
    if (!v && pc->ActivePage() == this) pc->SetActivePage(pc->FindNextPage(this, true));
    else if (v && !pc->ActivePage()) pc->SetActivePage(this);
}

// ---- bars and pickers ---------------------------------------------------------

TToolBar::TToolBar(TComponent* AOwner) : TWinControl(AOwner) {
    Align = alTop;
    Height = 29;
}

void TToolButton::Click() {
    if (!Enabled() || Style == tbsSeparator || Style == tbsDivider) return;
    // The focused control posts its edit before OnClick runs, and Down has already flipped by
    // then.
    PostFocusedEdit(this);
    if (Style == tbsCheck) Down = !Down;
    DoClick();
}

TStatusBar::TStatusBar(TComponent* AOwner) : TWinControl(AOwner) {
    Align = alBottom;
    Height = 19;
}

// std::clamp needs its low bound not above its high one; with Max below Min the position becomes
// Min.
void TProgressBar::SetPosition(int p) { position_ = std::clamp(p, Min, std::max(Min, Max)); }

TDateTimePicker::TDateTimePicker(TComponent* AOwner) : TWinControl(AOwner) {
    TabStop = true;
    Color = clWindow;
}

void TDateTimePicker::SetDateTime(rtl::TDateTime v) {
    if (v.Value == value_.Value) return;
    value_ = v;
    if (OnChange) OnChange(this);
}

rtl::TDateTime TDateTimePicker::Date() const { return rtl::DateOf(value_); }
rtl::TDateTime TDateTimePicker::Time() const { return rtl::TimeOf(value_); }

void TDateTimePicker::SetDate(rtl::TDateTime v) {
    // The whole part is the day and the fraction the time: setting 101.75 over 100.25 gives
    // 101.25.
    SetDateTime(rtl::TDateTime(rtl::DateOf(v).Value + rtl::TimeOf(value_).Value));
}

void TDateTimePicker::SetTime(rtl::TDateTime v) {
    SetDateTime(rtl::TDateTime(rtl::DateOf(value_).Value + rtl::TimeOf(v).Value));
}

std::string TDateTimePicker::GetText() const {
    if (!Format.empty()) return rtl::FormatDateTime(Format, value_);
    return Kind == dtkTime ? rtl::TimeToStr(value_) : rtl::DateToStr(value_);
}

void TDateTimePicker::SetTextValue(std::string s) {
    if (Kind == dtkTime) SetTime(rtl::StrToTime(s));
    else SetDate(rtl::StrToDate(s));
}

// ---- list views -----------------------------------------------------------------

int TListItem::Index() const { return owner_->Items.IndexOf(this); }

TListItem* TListItems::Add() {
    // Each row has its own allocation, so pointers handed out stay valid while the vector grows.
    items_.push_back(std::unique_ptr<TListItem>(new TListItem(owner_)));
    return items_.back().get();
}

// Compares addresses without following item, so null or another list's row gives -1.
int TListItems::IndexOf(const TListItem* item) const {
    for (size_t i = 0; i < items_.size(); ++i)
        if (items_[i].get() == item) return int(i);
    return -1;
}

void TListItems::Delete(int i) {
    if (i < 0 || i >= Count()) return;
    if (owner_->selected_ == items_[size_t(i)].get()) owner_->selected_ = nullptr;
    items_.erase(items_.begin() + i);
}

void TListItems::Clear() {
    owner_->selected_ = nullptr;
    items_.clear();
}

TListView::TListView(TComponent* AOwner) : TWinControl(AOwner) {
    TabStop = true;
    Color = clWindow;
}

TListItem* TListView::Selected() const {
    const int i = Items.IndexOf(selected_);
    return i < 0 ? nullptr : Items[i];
}

void TListView::SetSelected(TListItem* item) { selected_ = Items.IndexOf(item) < 0 ? nullptr : item; }

int TListView::ItemIndex() const { return Items.IndexOf(selected_); }

void TListView::UserSelect(int index) {
    if (index < 0 || index >= Items.Count()) return;
    TListItem* antes = Selected();
    SetSelected(Items[index]);
    // The selection has already moved when the old row's event and then the new row's run. Picking
    // the selected row again runs only OnClick.
    if (antes != Items[index]) {
        if (antes && OnSelectItem) OnSelectItem(this, antes, false);
        if (OnSelectItem) OnSelectItem(this, Items[index], true);
    }
    DoClick();
}

}  // namespace vcl

namespace vcl {

void TLineAttributes::Append(rtl::TStringList& lines, std::string text) {
    int i = lines.Count();
    if (attrs_.size() > size_t(i)) attrs_.resize(size_t(i));
    // Brings the records level with the lines before adding one: with 5 lines and 3 records, two
    // blank records are added and the new one lands at index 5, where its line goes.
    attrs_.resize(size_t(i), {std::string(), TTextAttributes{}});
    attrs_.emplace_back(text, SelAttributes);
    lines.Add(std::move(text));
}

TTextAttributes TLineAttributes::At(const rtl::TStringList& lines, int i) const {
    // The stored text must still equal the line. After an insertion above, a line is compared with
    // its neighbour's record and gets the defaults if the texts differ.
    if (i < 0 || size_t(i) >= attrs_.size() || i >= lines.Count() || attrs_[size_t(i)].first != lines[i]) return {};
    return attrs_[size_t(i)].second;
}

}  // namespace vcl
