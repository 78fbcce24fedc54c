#pragma once
// HTML character references in text that services send as HTML-escaped
// (a registry's names and addresses).
#include <string>
#include <string_view>

namespace rtl {

// Named ("&amp;", "&ccedil;") and numeric ("&#231;", "&#xE7;") references
// replaced by their characters, in UTF-8. A reference that names nothing, or
// a code point that is no character, stays as written.
std::string HtmlDecode(std::string_view text);

}  // namespace rtl
