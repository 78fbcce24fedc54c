#pragma once
// Helpers shared by the rtl sources; not part of the public interface.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "rtl/FormatSettings.h"

namespace rtl::detail {

// ---- UTF-8 ------------------------------------------------------------------
// Decodes the character starting at s[i]. Returns its length in bytes (at
// least 1); a byte that does not start a well-formed sequence is one
// character of its own and yields ok = false.
size_t DecodeAt(std::string_view s, size_t i, char32_t& cp, bool& ok);
inline size_t CharLen(std::string_view s, size_t i) {
    char32_t cp;
    bool ok;
    return DecodeAt(s, i, cp, ok);
}
// Byte offset reached by skipping n characters from byte offset `from`.
size_t SkipChars(std::string_view s, size_t from, int64_t n);
// Number of characters in s[0, byteEnd).
int CountChars(std::string_view s, size_t byteEnd);
void AppendUtf8(std::string& out, char32_t cp);

char32_t UpperChar(char32_t c);
char32_t LowerChar(char32_t c);
// The letter without its accent, case folded (for linguistic ordering).
char32_t BaseChar(char32_t c);

// Maps every character of s through f; bad bytes are kept as they are.
template <class F>
std::string MapChars(std::string_view s, F f) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        char32_t cp;
        bool ok;
        size_t n = DecodeAt(s, i, cp, ok);
        if (ok)
            AppendUtf8(out, f(cp));
        else
            out.append(s.substr(i, n));
        i += n;
    }
    return out;
}

// ---- decimal digits of a double ----------------------------------------------
// value = 0.d1d2d3... * 10^Exponent; Digits holds no leading or trailing zeros
// ("" for zero).
struct DecimalRec {
    bool Negative = false;
    int Exponent = 0;
    std::string Digits;
};
// Special values (NaN, infinities) are the caller's business.
DecimalRec ToDecimal(double v, int precision = 15);
// Keeps `decimals` digits after the decimal point, half away from zero.
void RoundDecimals(DecimalRec& r, int decimals);
// Keeps `count` significant digits, half away from zero.
void RoundSignificant(DecimalRec& r, int count);
// "NAN", "INF", "-INF", or "" for a finite value.
std::string SpecialText(double v);

// Digits of the integer part ("" when below one) and of the fraction padded
// to `decimals`.
std::string IntegerDigits(const DecimalRec& r);
std::string FractionDigits(const DecimalRec& r, int decimals);
std::string GroupThousands(const std::string& digits, char sep);

std::string FormatGeneral(double v, int precision, int expDigits, const TFormatSettings& fs);
std::string FormatExponent(double v, int precision, int expDigits, const TFormatSettings& fs);

[[noreturn]] void ThrowConvert(const std::string& message);

}  // namespace rtl::detail
