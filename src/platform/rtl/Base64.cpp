#include "rtl/Base64.h"

#include "rtl/Exception.h"

namespace rtl {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int DigitOf(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

[[noreturn]] void Bad(const std::string& why) { throw EConvertError("Invalid Base64 text: " + why); }

}  // namespace

std::string EncodeBase64(std::span<const uint8_t> bytes, size_t lineLength) {
    std::string out;
    size_t chars = (bytes.size() + 2) / 3 * 4;
    out.reserve(chars + (lineLength ? chars / lineLength * 2 : 0));
    size_t column = 0;
    auto put = [&](char c) {
        if (lineLength && column == lineLength) {
            out += "\r\n";
            column = 0;
        }
        out += c;
        ++column;
    };
    for (size_t i = 0; i < bytes.size(); i += 3) {
        size_t left = bytes.size() - i;
        uint32_t n = uint32_t(bytes[i]) << 16;
        if (left > 1) n |= uint32_t(bytes[i + 1]) << 8;
        if (left > 2) n |= bytes[i + 2];
        put(kAlphabet[(n >> 18) & 63]);
        put(kAlphabet[(n >> 12) & 63]);
        put(left > 1 ? kAlphabet[(n >> 6) & 63] : '=');
        put(left > 2 ? kAlphabet[n & 63] : '=');
    }
    return out;
}

std::vector<uint8_t> DecodeBase64(std::string_view text) {
    std::vector<uint8_t> out;
    out.reserve(text.size() / 4 * 3);
    uint32_t group = 0;
    int digits = 0;   // of the current group of four, padding included
    int padding = 0;  // "=" seen so far; only more "=" may follow
    for (char c : text) {
        if (c == '\r' || c == '\n' || c == ' ' || c == '\t') continue;
        if (c == '=') {
            // Padding stands only for the last one or two digits of a group.
            if (digits < 2) Bad("misplaced padding");
            ++padding;
        } else {
            int d = DigitOf(c);
            if (d < 0) Bad("unexpected character");
            if (padding) Bad("data after padding");
            group |= uint32_t(d) << (18 - 6 * digits);
        }
        if (++digits == 4) {
            out.push_back(uint8_t(group >> 16));
            if (padding < 2) out.push_back(uint8_t(group >> 8));
            if (padding < 1) out.push_back(uint8_t(group));
            group = 0;
            digits = 0;
            if (padding) padding = 3;  // the text must end here
        }
    }
    if (digits) Bad("incomplete group");
    return out;
}

}  // namespace rtl
