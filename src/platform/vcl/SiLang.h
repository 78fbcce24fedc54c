#pragma once
// Translation components: a TsiLang per form holds the form's string table
// ("IDS_0", ...) and the captions and hints of its named components in
// language 1 Portuguese, 2 Spanish, 3 English; a TsiLangDispatcher switches
// every TsiLang registered with it.
#include <string>
#include <vector>

#include "vcl/Classes.h"

namespace vcl {

class TsiLangDispatcher;

struct TsiTexts {
    std::string pt;  // empty: the design-time text of the component
    std::string es;
    std::string en;
    const std::string& In(int language) const;
};

class TsiLang : public TComponent {
    VCL_CLASS(TsiLang, TComponent)
public:
    explicit TsiLang(TComponent* AOwner);
    int NumOfLanguages = 3;
    int ActiveLanguage() const { return language_; }
    // Applies the language to the owner's components; other values are ignored.
    void SetActiveLanguage(int language);
    TsiLangDispatcher* LangDispatcher() const { return dispatcher_; }
    // Joins the dispatcher and takes its language.
    void SetLangDispatcher(TsiLangDispatcher* d);
    TNotifyEvent OnChangeLanguage;

    void AddString(std::string id, TsiTexts texts);
    // Caption, Hint or another text property of a component of the owner
    // (or of the owner itself, by its name).
    void AddProperty(std::string component, std::string prop, TsiTexts texts);
    void AddCaption(std::string component, TsiTexts texts) {
        AddProperty(std::move(component), "Caption", std::move(texts));
    }
    void AddHint(std::string component, TsiTexts texts) {
        AddProperty(std::move(component), "Hint", std::move(texts));
    }
    // The string in the active language ("" when the id is unknown); the
    // Default variant falls back to the Portuguese text.
    std::string GetText(std::string_view id) const;
    std::string GetTextOrDefault(std::string_view id) const;

    void Loaded() override;

protected:
    void Notification(TComponent* c, TOperation op) override;

private:
    struct Prop {
        std::string component, prop;
        TsiTexts texts;
        bool captured = false;
        std::string design;
    };
    void Apply();
    int language_ = 1;
    TsiLangDispatcher* dispatcher_ = nullptr;
    std::vector<std::pair<std::string, TsiTexts>> strings_;
    std::vector<Prop> props_;
};

class TsiLangDispatcher : public TComponent {
    VCL_CLASS(TsiLangDispatcher, TComponent)
public:
    explicit TsiLangDispatcher(TComponent* AOwner);
    int NumOfLanguages = 3;
    int ActiveLanguage() const { return language_; }
    void SetActiveLanguage(int language);  // switches every registered TsiLang
    int LangCount() const { return int(langs_.size()); }
    TNotifyEvent OnChangeLanguage;

protected:
    void Notification(TComponent* c, TOperation op) override;

private:
    friend class TsiLang;
    int language_ = 1;
    std::vector<TsiLang*> langs_;
};

}  // namespace vcl
