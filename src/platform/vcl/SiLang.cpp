#include "vcl/SiLang.h"

#include <algorithm>

namespace vcl {

const std::string& TsiTexts::In(int language) const {
    switch (language) {
        case 2: return es;
        case 3: return en;
        default: return pt;
    }
}

TsiLang::TsiLang(TComponent* AOwner) : TComponent(AOwner) {}

void TsiLang::AddString(std::string id, TsiTexts texts) {
    for (auto& [k, v] : strings_)
        if (detail::SameName(k, id)) {
            v = std::move(texts);
            return;
        }
    strings_.emplace_back(std::move(id), std::move(texts));
}

void TsiLang::AddProperty(std::string component, std::string prop, TsiTexts texts) {
    props_.push_back({std::move(component), std::move(prop), std::move(texts), false, ""});
    if (language_ != 1) Apply();
}

std::string TsiLang::GetText(std::string_view id) const {
    for (auto& [k, v] : strings_)
        if (detail::SameName(k, id)) return v.In(language_);
    return "";
}

std::string TsiLang::GetTextOrDefault(std::string_view id) const {
    for (auto& [k, v] : strings_)
        if (detail::SameName(k, id)) return v.In(language_).empty() ? v.pt : v.In(language_);
    return "";
}

void TsiLang::SetActiveLanguage(int language) {
    if (language < 1 || language > NumOfLanguages || language == language_) return;
    language_ = language;
    Apply();
    if (OnChangeLanguage) OnChangeLanguage(this);
}

void TsiLang::Apply() {
    TComponent* owner = Owner();
    if (!owner) return;
    for (Prop& p : props_) {
        TComponent* c = detail::SameName(owner->Name(), p.component) ? owner
                                                                      : owner->FindComponent(p.component);
        if (!c) continue;
        if (!p.captured) {
            p.captured = c->GetTextProp(p.prop, p.design);
            if (!p.captured) continue;
        }
        // A language with no text keeps the design-time (Portuguese) one.
        const std::string& t = p.texts.In(language_);
        const std::string& fallback = p.texts.pt.empty() ? p.design : p.texts.pt;
        c->SetTextProp(p.prop, t.empty() ? fallback : t);
    }
}

void TsiLang::Loaded() {
    if (language_ != 1) Apply();
}

void TsiLang::SetLangDispatcher(TsiLangDispatcher* d) {
    if (d == dispatcher_) return;
    if (dispatcher_) {
        std::erase(dispatcher_->langs_, this);
        RemoveFreeNotification(dispatcher_);
    }
    dispatcher_ = d;
    if (d) {
        d->langs_.push_back(this);
        FreeNotification(d);
        SetActiveLanguage(d->ActiveLanguage());
    }
}

void TsiLang::Notification(TComponent* c, TOperation op) {
    Inherited::Notification(c, op);
    if (op == opRemove && c == dispatcher_) dispatcher_ = nullptr;
}

TsiLangDispatcher::TsiLangDispatcher(TComponent* AOwner) : TComponent(AOwner) {}

void TsiLangDispatcher::SetActiveLanguage(int language) {
    if (language < 1 || language > NumOfLanguages || language == language_) return;
    language_ = language;
    auto langs = langs_;
    for (TsiLang* l : langs) l->SetActiveLanguage(language);
    if (OnChangeLanguage) OnChangeLanguage(this);
}

void TsiLangDispatcher::Notification(TComponent* c, TOperation op) {
    Inherited::Notification(c, op);
    if (op == opRemove) std::erase_if(langs_, [c](TsiLang* l) { return l == c; });
}

}  // namespace vcl
