/*
 * Parses a localizer file into one text map per language and answers lookups from the selected
 * one. ResourceString asks only the instance last made active and returns the built-in text when
 * that gives nothing. The destructor withdraws an active instance, so the shared pointer does not
 * dangle.
 */
#include "foundation/cxLocalizer.h"

#include "rtl/CodePage.h"
#include "rtl/Files.h"
#include "rtl/StringList.h"
#include "rtl/Strings.h"

namespace vcl {

namespace {

TcxLocalizer*& Ativo() {
    static TcxLocalizer* ativo = nullptr;
    return ativo;
}

// The text counts as UTF-8 when decoding and encoding it again gives the same bytes.
bool Utf8Valido(const std::string& s) { return rtl::FromU32(rtl::ToU32(s)) == s; }

}  // namespace

TcxLocalizer::TcxLocalizer(rtl::TComponent* AOwner) : rtl::TComponent(AOwner) {}

TcxLocalizer::~TcxLocalizer() {
    if (Ativo() == this) Ativo() = nullptr;
}

void TcxLocalizer::LoadFromFile(const std::string& fileName) {
    std::string texto = rtl::ReadFileText(fileName);
    // A byte order mark left in place would hide the "[" of a section on the first line.
    if (texto.rfind("\xEF\xBB\xBF", 0) == 0) texto.erase(0, 3);
    if (!Utf8Valido(texto)) texto = rtl::FromAnsi(texto);
    rtl::TStringList linhas;
    linhas.SetText(texto);
    std::vector<Language> lidas;
    for (int i = 0; i < linhas.Count(); ++i) {
        std::string l = rtl::Trim(linhas[i]);
        if (l.empty() || l[0] == ';') continue;
        if (l.front() == '[' && l.back() == ']') {
            lidas.push_back({l.substr(1, l.size() - 2), {}});
            continue;
        }
        size_t igual = l.find('=');
        // Entries before the first section are dropped. Only the first "=" splits, so "a=b=c"
        // stores "b=c" under "a"; a repeated id keeps its last text.
        if (lidas.empty() || igual == std::string::npos) continue;
        lidas.back().Texts[rtl::Trim(l.substr(0, igual))] = l.substr(igual + 1);
    }
    languages_ = std::move(lidas);
    SetLanguageIndex(index_);
}

void TcxLocalizer::SetLanguageIndex(int index) {
    if (index < 0) index = 0;
    // Without languages the index is kept as asked and limited after loading: 5 becomes 2 once a
    // file brings three languages.
    if (!languages_.empty() && index >= LanguageCount()) index = LanguageCount() - 1;
    index_ = index;
}

void TcxLocalizer::SetActive(bool v) {
    active_ = v;
    if (v)
        Ativo() = this;
    else if (Ativo() == this)
        Ativo() = nullptr;
}

std::string TcxLocalizer::Translate(std::string_view id) const {
    if (index_ >= LanguageCount()) return {};
    const auto& textos = languages_[size_t(index_)].Texts;
    auto it = textos.find(id);
    return it == textos.end() ? std::string() : it->second;
}

std::string TcxLocalizer::ResourceString(std::string_view id, std::string_view builtin) {
    if (TcxLocalizer* l = Ativo()) {
        std::string t = l->Translate(id);
        if (!t.empty()) return t;
    }
    return std::string(builtin);
}

}  // namespace vcl
