#include "vcl/Keys.h"

#include "vcl/Classes.h"

namespace vcl {

namespace {
struct KeyName {
    Word key;
    const char* name;  // the name ShortCutToText writes
};
constexpr KeyName kNames[] = {
    {VK_BACK, "BkSp"},   {VK_TAB, "Tab"},     {VK_ESCAPE, "Esc"},   {VK_RETURN, "Enter"},
    {VK_SPACE, "Space"}, {VK_PRIOR, "PgUp"},  {VK_NEXT, "PgDn"},    {VK_END, "End"},
    {VK_HOME, "Home"},   {VK_LEFT, "Left"},   {VK_UP, "Up"},        {VK_RIGHT, "Right"},
    {VK_DOWN, "Down"},   {VK_INSERT, "Ins"},  {VK_DELETE, "Del"},
};
constexpr KeyName kAliases[] = {
    {VK_BACK, "Backspace"}, {VK_ESCAPE, "Escape"}, {VK_RETURN, "Return"}, {VK_PRIOR, "PageUp"},
    {VK_NEXT, "PageDown"},  {VK_INSERT, "Insert"}, {VK_DELETE, "Delete"},
};

Word KeyFromName(std::string_view s) {
    for (auto& k : kNames)
        if (detail::SameName(s, k.name)) return k.key;
    for (auto& k : kAliases)
        if (detail::SameName(s, k.name)) return k.key;
    if (s.size() == 1) {
        char c = s[0];
        if (c >= 'a' && c <= 'z') c = char(c - 32);
        if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return Word(c);
    }
    if (s.size() >= 2 && (s[0] == 'F' || s[0] == 'f')) {
        int n = 0;
        for (size_t i = 1; i < s.size(); ++i) {
            if (s[i] < '0' || s[i] > '9') return 0;
            n = n * 10 + (s[i] - '0');
        }
        if (n >= 1 && n <= 12) return Word(VK_F1 + n - 1);
    }
    return 0;
}
}  // namespace

TShortCut ShortCut(Word key, TShiftState shift) {
    if (key & 0xF000) return scNone;
    TShortCut sc = key;
    if (shift.Contains(ssShift)) sc |= scShift;
    if (shift.Contains(ssCtrl)) sc |= scCtrl;
    if (shift.Contains(ssAlt)) sc |= scAlt;
    return sc;
}

void ShortCutToKey(TShortCut sc, Word& key, TShiftState& shift) {
    key = Word(sc & 0x0FFF);
    shift = {};
    if (sc & scShift) shift.Include(ssShift);
    if (sc & scCtrl) shift.Include(ssCtrl);
    if (sc & scAlt) shift.Include(ssAlt);
}

TShortCut TextToShortCut(std::string_view text) {
    TShortCut mods = 0;
    for (;;) {
        auto plus = text.find('+');
        if (plus == std::string_view::npos || plus + 1 == text.size()) break;
        std::string_view mod = text.substr(0, plus);
        if (detail::SameName(mod, "Ctrl")) mods |= scCtrl;
        else if (detail::SameName(mod, "Shift")) mods |= scShift;
        else if (detail::SameName(mod, "Alt")) mods |= scAlt;
        else return scNone;
        text.remove_prefix(plus + 1);
    }
    Word key = KeyFromName(text);
    return key ? TShortCut(key | mods) : scNone;
}

std::string ShortCutToText(TShortCut sc) {
    Word key = Word(sc & 0x0FFF);
    std::string name;
    for (auto& k : kNames)
        if (k.key == key) name = k.name;
    if (name.empty()) {
        if ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9')) name = std::string(1, char(key));
        else if (key >= VK_F1 && key <= VK_F12) name = "F" + std::to_string(key - VK_F1 + 1);
        else return "";
    }
    std::string out;
    if (sc & scShift) out += "Shift+";
    if (sc & scCtrl) out += "Ctrl+";
    if (sc & scAlt) out += "Alt+";
    return out + name;
}

char32_t KeyToChar(Word key, TShiftState shift) {
    if (shift.Contains(ssCtrl) || shift.Contains(ssAlt)) return 0;
    bool up = shift.Contains(ssShift);
    if (key >= 'A' && key <= 'Z') return up ? char32_t(key) : char32_t(key + 32);
    if (key >= '0' && key <= '9' && !up) return char32_t(key);
    if (key >= VK_NUMPAD0 && key <= VK_NUMPAD0 + 9) return char32_t('0' + key - VK_NUMPAD0);
    switch (key) {
        case VK_SPACE: return U' ';
        case VK_RETURN: return 13;
        case VK_ESCAPE: return 27;
        case VK_BACK: return 8;
        case VK_TAB: return 9;
        case VK_MULTIPLY: return U'*';
        case VK_ADD: return U'+';
        case VK_SUBTRACT: return U'-';
        case VK_DIVIDE: return U'/';
        default: return 0;
    }
}

}  // namespace vcl
