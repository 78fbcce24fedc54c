#include "freight/cargosystem/Parameters.h"

namespace cargosystem {

const net::TypeInfo& StreamBodyInfo() {
    static const net::ScalarTypeInfo info("StreamBody");
    return info;
}

std::string EncodeStreamBody(const std::vector<uint8_t>& bytes) {
    static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    static constexpr size_t kLine = 76;
    std::string out;
    size_t chars = (bytes.size() + 2) / 3 * 4;
    out.reserve(chars + chars / kLine * 2);
    size_t column = 0;
    auto put = [&](char c) {
        if (column == kLine) {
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

}  // namespace cargosystem
