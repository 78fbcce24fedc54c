#pragma once
// Standard Base64 (RFC 4648 alphabet, "=" padding).
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace rtl {

// With lineLength > 0 the text is broken into lines of that many characters
// joined by CR LF (no break after the last line).
std::string EncodeBase64(std::span<const uint8_t> bytes, size_t lineLength = 0);

// Line breaks, spaces and tabs between the characters are skipped. Raises
// EConvertError on any other character outside the alphabet, on padding
// anywhere but at the end, or on a length that is no whole number of groups.
std::vector<uint8_t> DecodeBase64(std::string_view text);

}  // namespace rtl
