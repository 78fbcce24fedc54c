#pragma once
// TObject and TComponent: class names, ownership, names, free notification.
// They sit in the runtime layer because datasets are components too.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "rtl/Exception.h"

namespace rtl {

class EComponentError : public rtl::Exception {
public:
    using rtl::Exception::Exception;
    const char* ClassName() const noexcept override { return "EComponentError"; }
};
class EInvalidOperation : public rtl::Exception {
public:
    using rtl::Exception::Exception;
    const char* ClassName() const noexcept override { return "EInvalidOperation"; }
};

// Gives a class its platform class name and the chain InheritsFrom walks;
// `Inherited` names the base so a handler can call the inherited one.
#define VCL_CLASS(Name, Base)                                                       \
public:                                                                              \
    using Inherited = Base;                                                          \
    static constexpr const char* StaticClassName() { return #Name; }                 \
    const char* ClassName() const override { return #Name; }                         \
    bool InheritsFrom(std::string_view n) const override {                           \
        return ::rtl::detail::SameName(n, #Name) || Base::InheritsFrom(n);           \
    }                                                                                \
                                                                                     \
private:

namespace detail {
bool SameName(std::string_view a, std::string_view b);  // ASCII case-insensitive
}

class TObject {
public:
    virtual ~TObject() = default;
    static constexpr const char* StaticClassName() { return "TObject"; }
    virtual const char* ClassName() const { return "TObject"; }
    // By platform class name, case-insensitively as Delphi's.
    virtual bool InheritsFrom(std::string_view className) const {
        return detail::SameName(className, "TObject");
    }
    bool ClassNameIs(std::string_view name) const { return detail::SameName(name, ClassName()); }
    template <class T>
    bool Is() const { return dynamic_cast<const T*>(this) != nullptr; }
};

using TNotifyEvent = std::function<void(TObject* Sender)>;

enum TOperation { opInsert, opRemove };

// Binds a member function as an event handler: Bind(this, &TF_X::B_NovoClick).
template <class C, class R, class... A>
auto Bind(C* obj, R (C::*method)(A...)) {
    return [obj, method](A... args) -> R { return (obj->*method)(std::forward<A>(args)...); };
}

// Tells whether a component still lives (not freed, not being freed).
class TAliveToken {
public:
    TAliveToken() = default;
    explicit TAliveToken(std::weak_ptr<char> w) : w_(std::move(w)) {}
    explicit operator bool() const { return !w_.expired(); }

private:
    std::weak_ptr<char> w_;
};

class TComponent : public TObject {
    VCL_CLASS(TComponent, TObject)
public:
    explicit TComponent(TComponent* AOwner);
    ~TComponent() override;
    TComponent(const TComponent&) = delete;
    TComponent& operator=(const TComponent&) = delete;

    TComponent* Owner() const { return owner_; }
    const std::string& Name() const { return name_; }
    // Unique among the owner's components (case-insensitive); EComponentError.
    void SetName(std::string name);
    intptr_t Tag = 0;

    int ComponentCount() const { return int(components_.size()); }
    TComponent* Components(int index) const;  // creation order
    int ComponentIndex() const;
    TComponent* FindComponent(std::string_view name) const;  // case-insensitive
    template <class T>
    T* Find(std::string_view name) const { return dynamic_cast<T*>(FindComponent(name)); }

    void InsertComponent(TComponent* c);
    void RemoveComponent(TComponent* c);
    // Frees the owned components, last created first.
    void DestroyComponents();

    // Frees the component: the class's teardown runs while the whole object
    // still exists, then it is deleted. Safe on nullptr through FreeAndNil.
    void Free();
    template <class T>
    static void FreeAndNil(T*& p) {
        T* q = p;
        p = nullptr;
        if (q) q->Free();
    }

    // `peer` receives Notification(this, opRemove) when this is freed.
    void FreeNotification(TComponent* peer);
    void RemoveFreeNotification(TComponent* peer);
    // Clears `ref` when this component is freed (global instance pointers).
    template <class T>
    void ClearOnFree(T*& ref) {
        T** slot = &ref;
        onFree_.push_back([slot, this] {
            if (*slot && static_cast<TComponent*>(*slot) == this) *slot = nullptr;
        });
    }

    bool Destroying() const { return destroying_; }
    TAliveToken Alive() const { return TAliveToken(alive_); }

    // Called on every component of a form or data module after its
    // constructor and before its creation handler, as after reading a form.
    virtual void Loaded() {}
    // Attaches to a parent of its kind (a control to a container, a menu item
    // to a menu); the builder uses it.
    virtual void SetParentComponent(TComponent* parent);
    // Whether a name taken by a sibling becomes Name_1, Name_2... (forms, as
    // when a second instance of a screen is made) instead of an error.
    virtual bool RenamesOnConflict() const { return false; }
    // Texts that translation reaches by property name ("Caption", "Hint").
    virtual bool GetTextProp(std::string_view prop, std::string& out) const;
    virtual bool SetTextProp(std::string_view prop, const std::string& value);

protected:
    // Receives the insertion and removal of owned components and the
    // removal of free-notification peers; the default passes a removal on
    // to the owned components, as references between siblings need.
    virtual void Notification(TComponent* c, TOperation op);
    // Runs first in Free, while the whole object exists: forms fire OnDestroy
    // here and containers free their children.
    virtual void BeforeDestruction() {}
    // The teardown Free runs; destructors of containers call it for objects
    // deleted without Free, so their children never outlive them.
    void Teardown();

private:
    TComponent* owner_ = nullptr;
    std::string name_;
    std::vector<TComponent*> components_;
    std::vector<TComponent*> freeNotifies_;
    std::vector<std::function<void()>> onFree_;
    std::shared_ptr<char> alive_;
    bool destroying_ = false;
};

// Frees a component created for one action when the scope ends, whatever
// happens inside it (the "try ... finally Free" of the screens).
template <class T>
class TFreeOnExit {
public:
    explicit TFreeOnExit(T* p) : p_(p) {}
    ~TFreeOnExit() {
        if (p_) p_->Free();
    }
    TFreeOnExit(const TFreeOnExit&) = delete;
    TFreeOnExit& operator=(const TFreeOnExit&) = delete;
    T* operator->() const { return p_; }
    T* Get() const { return p_; }

private:
    T* p_;
};

}  // namespace rtl
