#pragma once
// Text as the exchange formats carry it.
#include <string>
#include <string_view>

namespace rtl {

// One field of a CSV record: in quotes, its own quotes doubled, when it holds
// the separator, a quote or a line break (so a reader keeps it whole); as it
// stands otherwise.
std::string CsvField(std::string_view text, char separator);

}  // namespace rtl
