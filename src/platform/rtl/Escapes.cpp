#include "rtl/Escapes.h"

namespace rtl {

std::string CsvField(std::string_view text, char separator) {
    const char especiais[] = {separator, '"', '\r', '\n', '\0'};
    if (text.find_first_of(especiais) == std::string_view::npos) return std::string(text);
    std::string r = "\"";
    for (char c : text) r += c == '"' ? std::string("\"\"") : std::string(1, c);
    return r + "\"";
}

std::string XmlEscape(std::string_view text, bool quote, bool crReference) {
    std::string r;
    r.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '&': r += "&amp;"; break;
            case '<': r += "&lt;"; break;
            case '>': r += "&gt;"; break;
            case '"': r += quote ? "&quot;" : "\""; break;
            case '\r': r += crReference ? "&#13;" : "\r"; break;
            default:
                if (static_cast<unsigned char>(c) >= 0x20 || c == '\t' || c == '\n') r += c;
        }
    }
    return r;
}

}  // namespace rtl
