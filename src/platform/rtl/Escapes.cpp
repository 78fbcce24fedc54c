#include "rtl/Escapes.h"

namespace rtl {

std::string CsvField(std::string_view text, char separator) {
    const char especiais[] = {separator, '"', '\r', '\n', '\0'};
    if (text.find_first_of(especiais) == std::string_view::npos) return std::string(text);
    std::string r = "\"";
    for (char c : text) r += c == '"' ? std::string("\"\"") : std::string(1, c);
    return r + "\"";
}

}  // namespace rtl
