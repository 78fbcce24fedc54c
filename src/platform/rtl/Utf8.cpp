// Character-level UTF-8 and the letter tables behind the accent-aware
// routines (Latin-1 Supplement, Latin Extended-A, basic Greek and Cyrillic).
#include "rtl/Character.h"
#include "rtl/Strings.h"
#include "rtl/detail/Internal.h"

namespace rtl::detail {

size_t DecodeAt(std::string_view s, size_t i, char32_t& cp, bool& ok) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    ok = true;
    if (b0 < 0x80) {
        cp = b0;
        return 1;
    }
    size_t len;
    char32_t min;
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        len = 2, min = 0x80, cp = b0 & 0x1F;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        len = 3, min = 0x800, cp = b0 & 0x0F;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        len = 4, min = 0x10000, cp = b0 & 0x07;
    } else {
        ok = false;
        cp = 0xFFFD;
        return 1;
    }
    if (i + len > s.size()) {
        ok = false;
        cp = 0xFFFD;
        return 1;
    }
    for (size_t k = 1; k < len; ++k) {
        const auto b = static_cast<unsigned char>(s[i + k]);
        if ((b & 0xC0) != 0x80) {
            ok = false;
            cp = 0xFFFD;
            return 1;
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ok = false;
        cp = 0xFFFD;
        return 1;
    }
    return len;
}

size_t SkipChars(std::string_view s, size_t from, int64_t n) {
    size_t i = from;
    while (n > 0 && i < s.size()) {
        i += CharLen(s, i);
        --n;
    }
    return i < s.size() ? i : s.size();
}

int CountChars(std::string_view s, size_t byteEnd) {
    int n = 0;
    for (size_t i = 0; i < byteEnd && i < s.size(); i += CharLen(s, i)) ++n;
    return n;
}

void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(char(cp));
    } else if (cp < 0x800) {
        out.push_back(char(0xC0 | (cp >> 6)));
        out.push_back(char(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        if (cp >= 0xD800 && cp <= 0xDFFF) cp = 0xFFFD;
        out.push_back(char(0xE0 | (cp >> 12)));
        out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(char(0x80 | (cp & 0x3F)));
    } else if (cp <= 0x10FFFF) {
        out.push_back(char(0xF0 | (cp >> 18)));
        out.push_back(char(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(char(0x80 | (cp & 0x3F)));
    } else {
        AppendUtf8(out, 0xFFFD);
    }
}

char32_t UpperChar(char32_t c) {
    if (c < 0x80) return (c >= 'a' && c <= 'z') ? c - 32 : c;
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 32;
    if (c == 0xFF) return 0x178;
    if (c == 0x131) return 'I';
    if (c == 0x17F) return 'S';
    if (c >= 0x100 && c <= 0x137) return (c & 1) ? c - 1 : c;
    if (c >= 0x139 && c <= 0x148) return (c & 1) ? c : c - 1;
    if (c >= 0x14A && c <= 0x177) return (c & 1) ? c - 1 : c;
    if (c >= 0x179 && c <= 0x17E) return (c & 1) ? c : c - 1;
    if (c == 0x3C2) return 0x3A3;
    if (c >= 0x3B1 && c <= 0x3C9) return c - 32;
    if (c >= 0x430 && c <= 0x44F) return c - 32;
    if (c >= 0x450 && c <= 0x45F) return c - 80;
    return c;
}

char32_t LowerChar(char32_t c) {
    if (c < 0x80) return (c >= 'A' && c <= 'Z') ? c + 32 : c;
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;
    if (c == 0x178) return 0xFF;
    if (c == 0x130) return 'i';
    if (c >= 0x100 && c <= 0x137) return (c & 1) ? c : c + 1;
    if (c >= 0x139 && c <= 0x148) return (c & 1) ? c + 1 : c;
    if (c >= 0x14A && c <= 0x177) return (c & 1) ? c : c + 1;
    if (c >= 0x179 && c <= 0x17E) return (c & 1) ? c + 1 : c;
    if (c >= 0x391 && c <= 0x3A9 && c != 0x3A2) return c + 32;
    if (c >= 0x410 && c <= 0x42F) return c + 32;
    if (c >= 0x400 && c <= 0x40F) return c + 80;
    return c;
}

char32_t BaseChar(char32_t c) {
    // '*' keeps the (lower-case) letter itself.
    static constexpr std::string_view latin1 =  // U+00C0..U+00FF
        "aaaaaa*ceeeeiiii*nooooo**uuuuy**"
        "aaaaaa*ceeeeiiii*nooooo**uuuuy*y";
    static constexpr std::string_view extA =  // U+0100..U+017F
        "aaaaaaccccccccdd"
        "ddeeeeeeeeeegggg"
        "gggghhhhiiiiiiii"
        "ii**jjkk*lllllll"
        "lllnnnnnnn**oooo"
        "oo**rrrrrrssssss"
        "ssttttttuuuuuuuu"
        "uuuuwwyyyzzzzzzs";
    static_assert(latin1.size() == 64 && extA.size() == 128);
    c = LowerChar(c);
    if (c >= 0xC0 && c <= 0xFF) {
        const char b = latin1[c - 0xC0];
        return b == '*' ? c : char32_t(b);
    }
    if (c >= 0x100 && c <= 0x17F) {
        const char b = extA[c - 0x100];
        return b == '*' ? c : char32_t(b);
    }
    return c;
}

}  // namespace rtl::detail

namespace rtl {

char32_t LetterWithoutAccent(char32_t c) {
    auto in = [c](char32_t from, char32_t to) { return c >= from && c <= to; };
    if (in(U'\u00C0', U'\u00C4')) return U'A';
    if (c == U'\u00C7') return U'C';
    if (in(U'\u00C8', U'\u00CB')) return U'E';
    if (in(U'\u00CC', U'\u00CF')) return U'I';
    if (c == U'\u00D1') return U'N';
    if (in(U'\u00D2', U'\u00D6')) return U'O';
    if (in(U'\u00D9', U'\u00DC')) return U'U';
    if (in(U'\u00E0', U'\u00E4')) return U'a';
    if (c == U'\u00E7') return U'c';
    if (in(U'\u00E8', U'\u00EB')) return U'e';
    if (in(U'\u00EC', U'\u00EF')) return U'i';
    if (c == U'\u00F1') return U'n';
    if (in(U'\u00F2', U'\u00F6')) return U'o';
    if (in(U'\u00F9', U'\u00FC')) return U'u';
    return c;
}

bool IsLetterOrDigit(char32_t c) {
    auto in = [c](char32_t from, char32_t to) { return c >= from && c <= to; };
    if (c < 0x80) return in(U'0', U'9') || in(U'a', U'z') || in(U'A', U'Z');
    // Latin-1: ª µ º and the accented letters; the rest are signs
    if (c < 0xC0) return c == 0xAA || c == 0xB5 || c == 0xBA;
    if (c <= 0xFF) return c != 0xD7 && c != 0xF7;
    // the modifier signs among the modifier letters (ˆ ˇ ˘ ˙ ˚ ˛ ˜ ˝ ...)
    if (in(0x2C2, 0x2C5) || in(0x2D2, 0x2DF) || in(0x2E5, 0x2EB) || c == 0x2ED || in(0x2EF, 0x2FF)) return false;
    // Greek's and Cyrillic's own punctuation and signs
    if (c == 0x375 || c == 0x37E || c == 0x384 || c == 0x385 || c == 0x387 || c == 0x3F6 || c == 0x482)
        return false;
    // the blocks of punctuation and symbols: general punctuation (’ – “ …),
    // super- and subscripts, currency, letterlike and number forms, arrows,
    // mathematical and technical signs, shapes, dingbats; the supplemental
    // and CJK punctuation; surrogates and private use; the vertical, small
    // and full-width forms of punctuation; the specials (U+FFFD); emoji
    if (in(0x2000, 0x2BFF) || in(0x2E00, 0x2E7F) || in(0x3000, 0x303F) || in(0xD800, 0xF8FF) ||
        in(0xFE10, 0xFE1F) || in(0xFE30, 0xFE6F) || in(0xFF01, 0xFF0F) || in(0xFF1A, 0xFF20) ||
        in(0xFF3B, 0xFF40) || in(0xFF5B, 0xFF65) || in(0xFFE0, 0xFFFF) || in(0x1F000, 0x1FBFF))
        return false;
    return true;
}

std::string RemoveAccents(std::string_view s) {
    std::u32string chars = ToU32(s);
    for (char32_t& c : chars) c = LetterWithoutAccent(c);
    return FromU32(chars);
}

}  // namespace rtl
