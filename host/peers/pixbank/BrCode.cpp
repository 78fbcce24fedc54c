// The dynamic BR Code of a PIX location: the EMV QR Code merchant-presented
// payload of the PIX arrangement, with its CRC16.
#include <cstdio>
#include <string>

#include "PixBank.h"
#include "rtl/CodePage.h"

namespace pixbank {

namespace {

std::string Field(const char* id, const std::string& value) {
    char len[3];
    std::snprintf(len, sizeof len, "%02zu", value.size());
    return id + std::string(len) + value;
}

// Upper-case ASCII without accents, as the payload carries names and cities.
std::string Plain(const std::string& utf8, size_t max) {
    static const char* from = "\xC0\xC1\xC2\xC3\xC4\xC7\xC8\xC9\xCA\xCB\xCC\xCD\xCE\xCF\xD1\xD2\xD3\xD4\xD5\xD6\xD9\xDA\xDB\xDC"
                              "\xE0\xE1\xE2\xE3\xE4\xE7\xE8\xE9\xEA\xEB\xEC\xED\xEE\xEF\xF1\xF2\xF3\xF4\xF5\xF6\xF9\xFA\xFB\xFC";
    static const char* to = "AAAAACEEEEIIIINOOOOOUUUUAAAAACEEEEIIIINOOOOOUUUU";
    std::string out;
    for (char c : rtl::ToAnsi(utf8)) {
        if (const char* p = std::char_traits<char>::find(from, 48, c)) c = to[p - from];
        if (c < ' ' || c > '~') c = ' ';
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        out += c;
    }
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out.substr(0, max);
}

unsigned Crc16(const std::string& s) {
    unsigned crc = 0xFFFF;
    for (unsigned char c : s) {
        crc ^= static_cast<unsigned>(c) << 8;
        for (int i = 0; i < 8; ++i) crc = (crc & 0x8000) ? ((crc << 1) ^ 0x1021) & 0xFFFF : (crc << 1) & 0xFFFF;
    }
    return crc;
}

}  // namespace

std::string DynamicBrCode(const std::string& location, const std::string& name, const std::string& city) {
    std::string payload = Field("00", "01") + Field("01", "12") +
                          Field("26", Field("00", "br.gov.bcb.pix") + Field("25", location)) + Field("52", "0000") +
                          Field("53", "986") + Field("58", "BR") + Field("59", Plain(name, 25)) +
                          Field("60", Plain(city, 15)) + Field("62", Field("05", "***")) + "6304";
    char crc[5];
    std::snprintf(crc, sizeof crc, "%04X", Crc16(payload));
    return payload + crc;
}

}  // namespace pixbank
