#pragma once
// The builder a form's constructor uses, one statement per component:
//   B_Novo = Make<TSpeedButton>(this, ToolBar1, "B_Novo")
//                .Caption("&Novo").Hint("Cria um novo registro").Size(67, 26)
//                .Set(&TSpeedButton::Flat, true).FontStyle({fsBold}).FontColor(clNavy);
// Methods exist for the properties a class has; Set and With reach the rest.
#include <string>
#include <utility>

#include "vcl/Classes.h"
#include "vcl/Controls.h"

namespace vcl {

template <class T>
class Builder {
public:
    explicit Builder(T* obj) : obj_(obj) {}
    operator T*() const { return obj_; }  // NOLINT: assigns to the component's field
    T* operator->() const { return obj_; }
    T* Get() const { return obj_; }

    template <class C, class M, class V>
        requires std::derived_from<T, C>
    Builder& Set(M C::*member, V&& v) {
        obj_->*member = std::forward<V>(v);
        return *this;
    }
    template <class F>
    Builder& With(F&& fn) {
        fn(*obj_);
        return *this;
    }

    Builder& Caption(std::string s) requires requires(T& t) { t.SetCaption(s); } {
        obj_->SetCaption(std::move(s));
        return *this;
    }
    Builder& Text(std::string s) requires requires(T& t) { t.SetText(s); } {
        obj_->SetText(std::move(s));
        return *this;
    }
    Builder& Hint(std::string s) requires requires(T& t) { t.Hint = s; } {
        obj_->Hint = std::move(s);
        return *this;
    }
    Builder& ShowHint(bool v) requires requires(T& t) { t.ShowHint = v; } {
        obj_->ShowHint = v;
        // As the property's setter: a control's own ShowHint no longer
        // follows its parent.
        if constexpr (requires(T& t) { t.ParentShowHint = false; }) obj_->ParentShowHint = false;
        return *this;
    }
    Builder& Enabled(bool v) requires requires(T& t) { t.SetEnabled(v); } {
        obj_->SetEnabled(v);
        return *this;
    }
    Builder& Visible(bool v) requires requires(T& t) { t.SetVisible(v); } {
        obj_->SetVisible(v);
        return *this;
    }
    Builder& Tag(intptr_t v) {
        obj_->Tag = v;
        return *this;
    }
    Builder& Bounds(int l, int t, int w, int h) requires std::derived_from<T, TControl> {
        obj_->SetBounds(l, t, w, h);
        return *this;
    }
    Builder& Pos(int l, int t) requires std::derived_from<T, TControl> {
        obj_->SetLeft(l);
        obj_->SetTop(t);
        return *this;
    }
    Builder& Size(int w, int h) requires std::derived_from<T, TControl> {
        obj_->Width = w;
        obj_->Height = h;
        return *this;
    }
    Builder& Width(int w) requires std::derived_from<T, TControl> {
        obj_->Width = w;
        return *this;
    }
    Builder& Height(int h) requires std::derived_from<T, TControl> {
        obj_->Height = h;
        return *this;
    }
    Builder& Align(TAlign a) requires std::derived_from<T, TControl> {
        obj_->Align = a;
        return *this;
    }
    Builder& Anchors(TAnchors a) requires std::derived_from<T, TControl> {
        obj_->Anchors = a;
        return *this;
    }
    Builder& Color(TColor c) requires requires(T& t) { t.Color = c; } {
        obj_->Color = c;
        if constexpr (requires { obj_->ParentColor = false; }) obj_->ParentColor = false;
        return *this;
    }
    Builder& FontName(std::string n) requires std::derived_from<T, TControl> {
        obj_->Font.Name = std::move(n);
        obj_->ParentFont = false;
        return *this;
    }
    Builder& FontHeight(int h) requires std::derived_from<T, TControl> {
        obj_->Font.SetHeight(h);
        obj_->ParentFont = false;
        return *this;
    }
    Builder& FontSize(int pt) requires std::derived_from<T, TControl> {
        obj_->Font.SetSize(pt);
        obj_->ParentFont = false;
        return *this;
    }
    Builder& FontStyle(TFontStyles s) requires std::derived_from<T, TControl> {
        obj_->Font.Style = s;
        obj_->ParentFont = false;
        return *this;
    }
    Builder& FontColor(TColor c) requires std::derived_from<T, TControl> {
        obj_->Font.Color = c;
        obj_->ParentFont = false;
        return *this;
    }
    Builder& TabOrder(int n) requires std::derived_from<T, TWinControl> {
        obj_->SetTabOrder(n);
        return *this;
    }
    Builder& TabStop(bool v) requires std::derived_from<T, TWinControl> {
        obj_->TabStop = v;
        return *this;
    }
    Builder& ReadOnly(bool v) requires requires(T& t) { t.ReadOnly = v; } {
        obj_->ReadOnly = v;
        return *this;
    }
    Builder& ShortCut(std::string_view text) requires requires(T& t) { t.ShortCut = TShortCut(); } {
        obj_->ShortCut = TextToShortCut(text);
        return *this;
    }
    Builder& Cursor(TCursor c) requires std::derived_from<T, TControl> {
        obj_->Cursor = c;
        return *this;
    }

private:
    T* obj_;
};

// A component owned by `owner`, placed in `parent` (a container for a
// control, a menu or menu item for a menu item), with its name.
template <class T>
Builder<T> Make(TComponent* owner, TComponent* parent, std::string name) {
    T* obj = new T(owner);
    try {
        obj->SetName(std::move(name));
        if (parent) obj->SetParentComponent(parent);
    } catch (...) {
        obj->Free();
        throw;
    }
    return Builder<T>(obj);
}
// A component with no parent (datasets, menus, timers, dialogs).
template <class T>
Builder<T> Make(TComponent* owner, std::string name) {
    return Make<T>(owner, nullptr, std::move(name));
}

}  // namespace vcl
