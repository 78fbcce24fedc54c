#pragma once
// The grid controls' localizer: translations of their built-in texts (menus,
// filter dialogs, buttons) loaded from a localizer file, one section per
// language ("[Portuguese (Brazil)]"), one "ID=text" line per text. While a
// localizer is active, cxGetResourceString answers from its language.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "rtl/Classes.h"

namespace vcl {

class TcxLocalizer : public rtl::TComponent {
    VCL_CLASS(TcxLocalizer, rtl::TComponent)
public:
    explicit TcxLocalizer(rtl::TComponent* AOwner = nullptr);
    ~TcxLocalizer() override;

    // Replaces the languages by those of the file (UTF-8 or the Windows ANSI
    // code page); EFOpenError when the file cannot be read.
    void LoadFromFile(const std::string& fileName);
    int LanguageCount() const { return int(languages_.size()); }
    const std::string& LanguageName(int index) const { return languages_.at(size_t(index)).Name; }
    // 0-based; an index past the last language selects the last one.
    int LanguageIndex() const { return index_; }
    void SetLanguageIndex(int index);
    bool Active() const { return active_; }
    void SetActive(bool v);

    // The text of the selected language ("" when it has none).
    std::string Translate(std::string_view id) const;

    // The active localizer's text, else the control's built-in text.
    static std::string ResourceString(std::string_view id, std::string_view builtin);

private:
    struct Language {
        std::string Name;
        std::map<std::string, std::string, std::less<>> Texts;
    };
    std::vector<Language> languages_;
    int index_ = 0;
    bool active_ = false;
};

inline std::string cxGetResourceString(std::string_view id, std::string_view builtin) {
    return TcxLocalizer::ResourceString(id, builtin);
}

}  // namespace vcl
