#include "rtl/Html.h"

#include <libxml/HTMLparser.h>

#include "rtl/Strings.h"

namespace rtl {

namespace {

bool IsCharacter(unsigned long cp) { return cp > 0 && cp <= 0x10FFFF && !(cp >= 0xD800 && cp <= 0xDFFF); }

// The code point of the reference that starts at text[i] ('&'), and its
// length; 0 when it is not one.
unsigned long Reference(std::string_view text, size_t i, size_t& len) {
    size_t semi = text.find(';', i + 1);
    if (semi == std::string_view::npos || semi - i > 32) return 0;
    std::string_view body = text.substr(i + 1, semi - i - 1);
    len = semi - i + 1;
    if (body.size() >= 2 && body[0] == '#') {
        bool hex = body[1] == 'x' || body[1] == 'X';
        std::string_view digits = body.substr(hex ? 2 : 1);
        if (digits.empty() || digits.size() > 8) return 0;
        unsigned long cp = 0;
        for (char c : digits) {
            int d = (c >= '0' && c <= '9') ? c - '0'
                    : hex && (c >= 'a' && c <= 'f') ? c - 'a' + 10
                    : hex && (c >= 'A' && c <= 'F') ? c - 'A' + 10
                                                    : -1;
            if (d < 0) return 0;
            cp = cp * (hex ? 16 : 10) + unsigned(d);
        }
        return IsCharacter(cp) ? cp : 0;
    }
    if (body.empty()) return 0;
    std::string name(body);
    const htmlEntityDesc* e = htmlEntityLookup(reinterpret_cast<const xmlChar*>(name.c_str()));
    if (e) return e->value;
    if (name == "apos") return '\'';  // XML's, common in services' answers
    return 0;
}

}  // namespace

std::string HtmlDecode(std::string_view text) {
    std::string r;
    r.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        size_t len = 0;
        unsigned long cp = text[i] == '&' ? Reference(text, i, len) : 0;
        if (cp) {
            r += CharToUtf8(char32_t(cp));
            i += len;
        } else {
            r += text[i++];
        }
    }
    return r;
}

}  // namespace rtl
