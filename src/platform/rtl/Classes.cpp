#include "rtl/Classes.h"
#include "rtl/Messages.h"

#include <algorithm>

namespace rtl {

namespace detail {
bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'a' && x <= 'z') x = char(x - 32);
        if (y >= 'a' && y <= 'z') y = char(y - 32);
        if (x != y) return false;
    }
    return true;
}
}  // namespace detail

TComponent::TComponent(TComponent* AOwner) : alive_(std::make_shared<char>(0)) {
    if (AOwner) AOwner->InsertComponent(this);
}

TComponent::~TComponent() { Teardown(); }

void TComponent::Free() {
    Teardown();
    delete this;
}

void TComponent::Teardown() {
    if (destroying_) return;
    destroying_ = true;
    alive_.reset();
    BeforeDestruction();
    // Peers forget this component before its owned components go.
    auto peers = std::move(freeNotifies_);
    freeNotifies_.clear();
    for (TComponent* p : peers) {
        auto& back = p->freeNotifies_;
        back.erase(std::remove(back.begin(), back.end(), this), back.end());
        p->Notification(this, opRemove);
    }
    auto callbacks = std::move(onFree_);
    onFree_.clear();
    for (auto& cb : callbacks) cb();
    DestroyComponents();
    if (owner_) owner_->RemoveComponent(this);
}

void TComponent::SetName(std::string name) {
    if (detail::SameName(name, name_) && name == name_) return;
    auto taken = [this](std::string_view n) {
        if (!owner_) return false;
        for (TComponent* c : owner_->components_)
            if (c != this && detail::SameName(c->name_, n)) return true;
        return false;
    };
    if (!name.empty() && taken(name)) {
        if (!RenamesOnConflict()) throw EComponentError("A component named " + name + " already exists");
        int i = 1;
        while (taken(name + "_" + std::to_string(i))) ++i;
        name += "_" + std::to_string(i);
    }
    name_ = std::move(name);
}

TComponent* TComponent::Components(int index) const {
    if (index < 0 || index >= ComponentCount())
        throw EComponentError(msg::ListIndex(index));
    return components_[size_t(index)];
}

int TComponent::ComponentIndex() const {
    if (!owner_) return -1;
    auto& v = owner_->components_;
    auto it = std::find(v.begin(), v.end(), this);
    return it == v.end() ? -1 : int(it - v.begin());
}

TComponent* TComponent::FindComponent(std::string_view name) const {
    if (name.empty()) return nullptr;
    for (TComponent* c : components_)
        if (detail::SameName(c->name_, name)) return c;
    return nullptr;
}

void TComponent::InsertComponent(TComponent* c) {
    if (c->owner_) c->owner_->RemoveComponent(c);
    if (!c->name_.empty() && FindComponent(c->name_))
        throw EComponentError("A component named " + c->name_ + " already exists");
    components_.push_back(c);
    c->owner_ = this;
    Notification(c, opInsert);
}

void TComponent::RemoveComponent(TComponent* c) {
    auto it = std::find(components_.begin(), components_.end(), c);
    if (it == components_.end()) return;
    components_.erase(it);
    c->owner_ = nullptr;
    // An owner being freed has nobody left to tell.
    if (!destroying_) Notification(c, opRemove);
}

void TComponent::DestroyComponents() {
    while (!components_.empty()) {
        TComponent* c = components_.back();
        if (c->destroying_) {
            // Being freed further up the stack: just let go of it.
            components_.pop_back();
            c->owner_ = nullptr;
            continue;
        }
        c->Free();
    }
}

void TComponent::FreeNotification(TComponent* peer) {
    if (!peer || peer == this) return;
    if (std::find(freeNotifies_.begin(), freeNotifies_.end(), peer) == freeNotifies_.end())
        freeNotifies_.push_back(peer);
    if (std::find(peer->freeNotifies_.begin(), peer->freeNotifies_.end(), this) ==
        peer->freeNotifies_.end())
        peer->freeNotifies_.push_back(this);
}

void TComponent::RemoveFreeNotification(TComponent* peer) {
    if (!peer) return;
    freeNotifies_.erase(std::remove(freeNotifies_.begin(), freeNotifies_.end(), peer),
                        freeNotifies_.end());
    peer->freeNotifies_.erase(
        std::remove(peer->freeNotifies_.begin(), peer->freeNotifies_.end(), this),
        peer->freeNotifies_.end());
}

void TComponent::Notification(TComponent* c, TOperation op) {
    if (op != opRemove || destroying_) return;
    // Copy: a notified component may free others.
    auto list = components_;
    for (TComponent* x : list)
        if (x != c && std::find(components_.begin(), components_.end(), x) != components_.end())
            x->Notification(c, op);
}

void TComponent::SetParentComponent(TComponent*) {}

bool TComponent::GetTextProp(std::string_view, std::string&) const { return false; }
bool TComponent::SetTextProp(std::string_view, const std::string&) { return false; }

}  // namespace rtl
