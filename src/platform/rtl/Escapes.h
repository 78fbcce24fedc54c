#pragma once
// Text as the exchange formats carry it: CSV fields and XML text.
#include <string>
#include <string_view>

namespace rtl {

// One field of a CSV record: in quotes, its own quotes doubled, when it holds
// the separator, a quote or a line break (so a reader keeps it whole); as it
// stands otherwise.
std::string CsvField(std::string_view text, char separator);

// Text for XML character data or a quoted attribute value: "&", "<" and ">"
// as references, '"' too when `quote`, a carriage return as "&#13;" when
// `crReference` (a parser would fold a bare one into a line feed). The other
// control characters below a blank are no XML characters, not even as
// references, and are left out; tab and line feed stay.
std::string XmlEscape(std::string_view text, bool quote, bool crReference = false);

}  // namespace rtl
