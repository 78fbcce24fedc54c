/*
 * Turns an edit mask into a list of slots and uses it to carry text between three forms: what was
 * typed, what the edit shows and what the field keeps. The constructor builds the slots once;
 * EditText, Stored and Format then walk them in step with the text, one character per slot, which
 * is why they work on UTF-32 and convert only on entry and exit. Stored relies on the layout
 * EditText produces, since it matches text to slots by position alone. The date functions use no
 * mask: they put separators into bare digits and leave the parsing to rtl.
 */
#include "db/MaskUtils.h"

#include <algorithm>
#include <cctype>

#include "rtl/Exception.h"
#include "rtl/FormatSettings.h"
#include "rtl/Messages.h"
#include "rtl/Strings.h"

namespace db {

namespace {

// Digits typed without separators, as the date mask fills them in: the
// short date format's fields in its order, when each has a fixed width
// (dd, mm, yy or yyyy).
bool DigitsToDateText(const std::string& t, std::string& out) {
    if (t.empty() || !std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; })) return false;
    const std::string& f = rtl::FormatSettings.ShortDateFormat;
    // Field widths in the format's own order: dd/mm/yyyy gives 2, 2 and 4, so "01012027" is cut
    // into 01, 01 and 2027.
    std::vector<size_t> widths;
    for (size_t i = 0; i < f.size();) {
        const char u = char(std::toupper(static_cast<unsigned char>(f[i])));
        if (u != 'D' && u != 'M' && u != 'Y') {
            ++i;
            continue;
        }
        size_t n = 0;
        while (i < f.size() && std::toupper(static_cast<unsigned char>(f[i])) == u) ++i, ++n;
        // A field such as d or mmm has no fixed number of digits, so there is no telling where to
        // cut and the text is refused.
        if (n != 2 && !(u == 'Y' && n == 4)) return false;
        widths.push_back(n);
    }
    if (widths.size() != 3) return false;
    size_t total = 0;
    for (size_t w : widths) total += w;
    // The length must match exactly: under dd/mm/yyyy six digits are refused rather than read as a
    // short year.
    if (t.size() != total) return false;
    out.clear();
    size_t at = 0;
    for (size_t w : widths) {
        // `at` is 0 only for the first field, so separators fall between fields and never in
        // front.
        if (at) out += rtl::FormatSettings.DateSeparator;
        out += t.substr(at, w);
        at += w;
    }
    return true;
}

bool Digit(char32_t c) { return c >= U'0' && c <= U'9'; }
// Letters of the texts the masks take: ASCII and the Latin-1 accented ones.
bool Letter(char32_t c) {
    // 0xD7 and 0xF7 are the multiplication and division signs, which sit in the middle of the
    // Latin-1 letters.
    return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') || (c >= 0xC0 && c <= 0xFF && c != 0xD7 && c != 0xF7);
}
char32_t Upper(char32_t c) {
    if (c >= U'a' && c <= U'z') return c - 32;
    // 0xDF and 0xFF are letters too, but their capitals are not 32 places below, so they stay as
    // they are.
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 32;
    return c;
}
char32_t Lower(char32_t c) {
    if (c >= U'A' && c <= U'Z') return c + 32;
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;
    return c;
}

}  // namespace

TEditMask::TEditMask(const std::string& editMask) {
    std::u32string m = rtl::ToU32(editMask);
    // The last two ';'-separated fields, when present, are the flags; a
    // literal ';' in the mask is written "\;".
    std::vector<size_t> seps;
    // An escaped character is stepped over together with its backslash, so "\;" never counts as a
    // separator.
    for (size_t i = 0; i < m.size(); ++i) {
        if (m[i] == U'\\') {
            ++i;
            continue;
        }
        if (m[i] == U';') seps.push_back(i);
    }
    std::u32string mask = m;
    if (seps.size() >= 2) {
        // With more than two separators only the last two divide the fields; the earlier ones stay
        // in the mask and become literals.
        size_t a = seps[seps.size() - 2], b = seps.back();
        mask = m.substr(0, a);
        std::u32string save = m.substr(a + 1, b - a - 1);
        std::u32string blank = m.substr(b + 1);
        // Only a field of exactly "0" turns the storing of literals off; an empty field or other
        // text leaves it on.
        saveLiterals_ = !(save.size() == 1 && save[0] == U'0');
        if (!blank.empty()) blank_ = blank[0];
    } else if (seps.size() == 1) {
        mask = m.substr(0, seps[0]);
        std::u32string save = m.substr(seps[0] + 1);
        saveLiterals_ = !(save.size() == 1 && save[0] == U'0');
    }
    // The case switch holds for the slots after it until the next switch: ">LL<>L" gives two
    // upper-case letters and one left as typed.
    int caso = 0;
    for (size_t i = 0; i < mask.size(); ++i) {
        char32_t c = mask[i];
        // A backslash at the very end has nothing to escape and falls through to become a literal
        // itself.
        if (c == U'\\' && i + 1 < mask.size()) {
            slots_.push_back({true, mask[++i], 0});
            continue;
        }
        if (c == U'>') {
            caso = 1;
            continue;
        }
        if (c == U'<') {
            // "<>" has to be recognised here as a pair; taken singly, its ">" would switch to
            // upper case.
            if (i + 1 < mask.size() && mask[i + 1] == U'>') {
                ++i;
                caso = 0;
            } else {
                caso = -1;
            }
            continue;
        }
        if (c == U'!') continue;
        const bool slot = c == U'0' || c == U'9' || c == U'#' || c == U'L' || c == U'l' || c == U'A' || c == U'a' ||
                          c == U'C' || c == U'c';
        slots_.push_back({!slot, c, caso});
    }
}

// Expects a slot that is not a literal. Upper and lower mask letters accept the same characters;
// whether a position may stay blank is not decided here.
bool TEditMask::Accepts(const Slot& s, char32_t c) const {
    switch (s.Ch) {
        case U'0':
        case U'9': return Digit(c);
        case U'#': return Digit(c) || c == U'+' || c == U'-';
        case U'L':
        case U'l': return Letter(c);
        case U'A':
        case U'a': return Letter(c) || Digit(c);
        // The blank character marks an unfilled position, so it can't also count as content.
        default: return c != blank_;  // C, c
    }
}

// Under "99/99", "12x3" becomes "12/3_": the slash is supplied, x is dropped because the third
// digit position refuses it, and the last position runs out of text.
std::string TEditMask::EditText(const std::string& typed) const {
    std::u32string t = rtl::ToU32(typed), out;
    size_t k = 0;
    for (const Slot& s : slots_) {
        if (s.Literal) {
            out += s.Ch;
            if (k < t.size() && t[k] == s.Ch) ++k;  // typed over
            continue;
        }
        while (k < t.size() && !Accepts(s, t[k]) && t[k] != blank_) ++k;
        // A typed blank uses up its position. This keeps an edit text stable when it is passed
        // through again: "1_/__" under "99/99" comes back unchanged instead of closing the gap.
        if (k >= t.size() || t[k] == blank_) {
            out += blank_;
            if (k < t.size()) ++k;
            continue;
        }
        char32_t c = t[k++];
        out += s.Case > 0 ? Upper(c) : s.Case < 0 ? Lower(c) : c;
    }
    return rtl::FromU32(out);
}

// Expects text laid out slot by slot, as EditText returns it. Under "000.000;0;_" the text
// "123.45_" is kept as "12345"; with literals stored it is "123.45". Characters past the last slot
// count as content.
std::string TEditMask::Stored(const std::string& editText) const {
    std::u32string t = rtl::ToU32(editText), out;
    for (size_t i = 0; i < t.size(); ++i) {
        const bool literal = i < slots_.size() && slots_[i].Literal;
        if (literal && !saveLiterals_) continue;
        if (!literal && t[i] == blank_) {
            // With literals stored, an inner blank becomes a space so that the characters after it
            // keep their positions; without them the gap is closed.
            if (saveLiterals_) out += U' ';
            continue;
        }
        out += t[i];
    }
    while (!out.empty() && out.back() == U' ') out.pop_back();
    // A text of literals and blanks only holds nothing.
    bool algum = false;
    // With literals stored, "__/__/____" would otherwise be kept as "  /  /" after the trimming.
    for (size_t i = 0; i < t.size() && !algum; ++i)
        algum = !(i < slots_.size() && slots_[i].Literal) && t[i] != blank_ && t[i] != U' ';
    return algum ? rtl::FromU32(out) : std::string();
}

std::string TEditMask::Format(const std::string& stored) const {
    // An empty value shows as nothing, not as a row of blank characters and literals.
    if (stored.empty()) return "";
    if (saveLiterals_) return EditText(stored);
    std::u32string v = rtl::ToU32(stored), out;
    // A value kept with its punctuation (a CNPJ typed elsewhere) is already
    // what the edit shows; laid over the positions it would shift them.
    if (v.size() == slots_.size()) {
        // Same length and each literal in its place means already formatted: "12.345" under
        // "00.000;0" takes this way out.
        bool formatado = true;
        for (size_t i = 0; i < v.size() && formatado; ++i)
            formatado = !slots_[i].Literal || v[i] == slots_[i].Ch;
        if (formatado) return EditText(stored);
    }
    // A digit-only mask shows the digits whatever else the value holds.
    bool digitos = true;
    for (const Slot& s : slots_) digitos = digitos && (s.Literal || s.Ch == U'0' || s.Ch == U'9');
    // "12-345" under "00.000;0" fails the test above because of its dash, is reduced to "12345"
    // here and shows as "12.345".
    if (digitos) std::erase_if(v, [](char32_t c) { return !Digit(c); });
    // Otherwise the value holds only the positions' characters.
    size_t k = 0;
    for (const Slot& s : slots_) {
        if (s.Literal) {
            out += s.Ch;
        } else {
            // Characters go in without Accepts or the case switch. A short value leaves blanks
            // ("123" under "00.000;0" gives "12.3__"), and what exceeds the slots is dropped.
            out += k < v.size() ? v[k] : blank_;
            ++k;
        }
    }
    return rtl::FromU32(out);
}

std::string FormatMaskText(const std::string& editMask, const std::string& value) {
    TEditMask m(editMask);
    // A mask without slots, be it empty or only "!", leaves the value untouched.
    return m.Empty() ? value : m.Format(value);
}

bool TryTypedDate(const std::string& text, rtl::TDateTime& out) {
    std::string separated;
    // Text that is not bare digits of the right length goes to the parser as it stands.
    return rtl::TryStrToDate(DigitsToDateText(text, separated) ? separated : text, out);
}

rtl::TDateTime TypedDate(const std::string& text) {
    std::string separated;
    if (!DigitsToDateText(text, separated)) return rtl::StrToDate(text);
    rtl::TDateTime d;
    // The separated form is tried without raising so that the error can quote the text as it was
    // typed.
    if (!rtl::TryStrToDate(separated, d)) throw rtl::EConvertError(rtl::msg::InvalidDate(text));
    return d;
}

}  // namespace db
