#pragma once
// Windows-1252 at the boundaries that speak it (files, peers); UTF-8 inside.
#include <string>
#include <string_view>

namespace rtl {

std::string ToAnsi(std::string_view utf8);    // characters outside CP1252 become '?'
std::string FromAnsi(std::string_view ansi);  // every byte maps (undefined ones to U+FFFD)

}  // namespace rtl
