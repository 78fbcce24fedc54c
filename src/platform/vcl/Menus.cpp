#include "vcl/Menus.h"

#include <algorithm>

#include "vcl/Forms.h"

namespace vcl {

namespace {
// The form whose focused control a click of the item leaves focused: the
// menu's owner, or the form of the frame that owns it.
TCustomForm* OwnerForm(const TComponent* c) {
    for (; c; c = c->Owner())
        if (auto* ctl = dynamic_cast<const TControl*>(c)) return GetParentForm(ctl);
    return nullptr;
}

std::string StripAmpersands(std::string_view s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '&') {
            if (i + 1 < s.size() && s[i + 1] == '&') out += s[++i];
            continue;
        }
        out += s[i];
    }
    return out;
}
}  // namespace

TMenuItem::TMenuItem(TComponent* AOwner) : TComponent(AOwner) {}

TMenuItem* TMenuItem::Items(int index) const {
    if (index < 0 || index >= Count())
        throw EComponentError("Menu index out of range (" + std::to_string(index) + ")");
    return items_[size_t(index)];
}

TMenu* TMenuItem::Menu() const {
    const TMenuItem* root = this;
    while (root->parent_) root = root->parent_;
    return root->menu_;
}

int TMenuItem::MenuIndex() const { return parent_ ? parent_->IndexOf(this) : -1; }

int TMenuItem::IndexOf(const TMenuItem* item) const {
    auto it = std::find(items_.begin(), items_.end(), item);
    return it == items_.end() ? -1 : int(it - items_.begin());
}

void TMenuItem::Add(TMenuItem* item) { Insert(Count(), item); }

void TMenuItem::Insert(int index, TMenuItem* item) {
    if (!item || item == this) return;
    for (TMenuItem* p = this; p; p = p->parent_)
        if (p == item) throw EInvalidOperation("Menu inserted twice");
    if (item->parent_) item->parent_->Remove(item);
    index = std::clamp(index, 0, Count());
    items_.insert(items_.begin() + index, item);
    item->parent_ = this;
}

void TMenuItem::Remove(TMenuItem* item) {
    auto it = std::find(items_.begin(), items_.end(), item);
    if (it == items_.end()) return;
    items_.erase(it);
    item->parent_ = nullptr;
}

void TMenuItem::Clear() {
    while (!items_.empty()) {
        TMenuItem* last = items_.back();
        if (last->Destroying()) Remove(last);
        else last->Free();
    }
}

TMenuItem* TMenuItem::Find(std::string_view caption) const {
    std::string want = StripAmpersands(caption);
    for (TMenuItem* i : items_)
        if (detail::SameName(StripAmpersands(i->caption_), want)) return i;
    return nullptr;
}

void TMenuItem::SetChecked(bool v) {
    if (v == checked_) return;
    checked_ = v;
    if (v && RadioItem && parent_) {
        for (TMenuItem* i : parent_->items_)
            if (i != this && i->RadioItem && i->GroupIndex == GroupIndex) i->checked_ = false;
    }
}

void TMenuItem::Click() {
    if (!enabled_) return;
    // A menu takes no focus, from the mouse or by its shortcut: the item
    // reads what the focused box shows, as a toolbar button does.
    PostFocusedEdit(OwnerForm(this));
    if (AutoCheck) SetChecked(!checked_);
    if (OnClick) OnClick(this);
}

bool TMenuItem::EnabledChain() const {
    for (const TMenuItem* i = this; i; i = i->parent_)
        if (!i->enabled_) return false;
    return true;
}

TMenuItem* TMenuItem::FindShortCut(TShortCut sc) {
    if (sc == scNone) return nullptr;
    for (TMenuItem* i : items_) {
        if (i->ShortCut == sc) return i;
        if (TMenuItem* sub = i->FindShortCut(sc)) return sub;
    }
    return nullptr;
}

void TMenuItem::SetParentComponent(TComponent* parent) {
    if (auto* m = dynamic_cast<TMenu*>(parent)) m->Items()->Add(this);
    else if (auto* i = dynamic_cast<TMenuItem*>(parent)) i->Add(this);
}

bool TMenuItem::GetTextProp(std::string_view prop, std::string& out) const {
    if (detail::SameName(prop, "Caption")) out = caption_;
    else if (detail::SameName(prop, "Hint")) out = Hint;
    else return false;
    return true;
}

bool TMenuItem::SetTextProp(std::string_view prop, const std::string& value) {
    if (detail::SameName(prop, "Caption")) caption_ = value;
    else if (detail::SameName(prop, "Hint")) Hint = value;
    else return false;
    return true;
}

void TMenuItem::BeforeDestruction() {
    Inherited::BeforeDestruction();
    Clear();
    if (parent_) parent_->Remove(this);
}

TMenu::TMenu(TComponent* AOwner) : TComponent(AOwner), items_(new TMenuItem(this)) {
    items_->menu_ = this;
}

bool TMenu::IsShortCut(TShortCut sc) {
    TMenuItem* item = items_->FindShortCut(sc);
    if (!item || !item->EnabledChain()) return false;
    item->Click();
    return true;
}

void TPopupMenu::Popup(int x, int y) {
    TAliveToken alive = Alive();
    if (OnPopup) OnPopup(this);
    if (alive) Application->Driver().ShowPopupMenu(*this, x, y);
}

}  // namespace vcl
