#include "rtl/CodePage.h"

#include "rtl/detail/Internal.h"

namespace rtl {

namespace {

// CP1252 0x80..0x9F; 0 marks the five undefined bytes.
constexpr char32_t High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

char AnsiOf(char32_t cp) {
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return char(cp);
    for (int i = 0; i < 32; ++i)
        if (High[i] != 0 && High[i] == cp) return char(0x80 + i);
    return '?';
}

}  // namespace

std::string ToAnsi(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size();) {
        char32_t cp;
        bool ok;
        i += detail::DecodeAt(utf8, i, cp, ok);
        out.push_back(ok ? AnsiOf(cp) : '?');
    }
    return out;
}

std::string FromAnsi(std::string_view ansi) {
    std::string out;
    out.reserve(ansi.size() + ansi.size() / 4);
    for (char ch : ansi) {
        const auto b = static_cast<unsigned char>(ch);
        char32_t cp = b;
        if (b >= 0x80 && b <= 0x9F) cp = High[b - 0x80] ? High[b - 0x80] : 0xFFFD;
        detail::AppendUtf8(out, cp);
    }
    return out;
}

}  // namespace rtl
