// Numbers to and from text: integer and float parsing, FloatToStr,
// FloatToStrF, CurrToStr and the FormatFloat masks.
//
// Floats are formatted from their shortest faithful decimal form: the double
// is first written with 15 significant digits (what Delphi's float-to-text
// conversion keeps of a Double) and that decimal text is then rounded half
// away from zero. So FormatFloat("0.00", 1.005) is "1,01", as a user reading
// "1.005" expects, not "1,00" from the binary value 1.00499999999999989.
#include <charconv>
#include "rtl/Messages.h"
#include <cmath>
#include <cstdio>
#include <limits>

#include "rtl/Exception.h"
#include "rtl/Strings.h"
#include "rtl/detail/Internal.h"

namespace rtl {

namespace detail {

// The StrTo functions of this unit raise their conversion errors here, so callers can catch one
// type, as StrToBoolDef does.
void ThrowConvert(const std::string& message) { throw EConvertError(message); }

// Splits v into sign, digits and exponent, read as 0.Digits times 10^Exponent: 1234.5 gives
// "12345" and 4, 0.05 gives "5" and -1. Zero, NaN and infinities leave the record as constructed,
// so formatters test SpecialText first.
DecimalRec ToDecimal(double v, int precision) {
    DecimalRec r;
    if (v == 0 || !std::isfinite(v)) return r;
    r.Negative = v < 0;
    if (precision < 1) precision = 1;
    if (precision > 17) precision = 17;
    // Fewer digits are rounded from the 15-digit text, half away from zero.
    const int written = precision < 15 ? 15 : precision;
    // "%.*e" as the C locale writes it, whatever the process's locale.
    char buf[64];
    *std::to_chars(buf, buf + sizeof buf - 1, std::fabs(v), std::chars_format::scientific, written - 1).ptr = '\0';
    std::string digits;
    const char* p = buf;
    for (; *p && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9') digits.push_back(*p);
    // The text has one digit before the point while the record has none, so the exponent goes up
    // by one: 1.2345e+03 is 0.12345 times 10^4.
    const int exp = (*p == 'e') ? std::atoi(p + 1) : 0;
    while (!digits.empty() && digits.back() == '0') digits.pop_back();
    r.Digits = digits;
    r.Exponent = exp + 1;
    if (r.Digits.empty()) r.Exponent = 0;
    // Does the rounding below 15 digits: 1.25 at precision 2 has the digits "125", and the 5 turns
    // them into "13", that is 1.3.
    RoundSignificant(r, precision);
    return r;
}

// Keeps the first keep digits, rounding half away from zero, as the sign plays no part. Asking for
// more digits than there are changes nothing.
void RoundSignificant(DecimalRec& r, int keep) {
    if (keep >= int(r.Digits.size())) return;
    // A negative count means the first digit lies at least one place beyond the rounding position,
    // so the value is below half a unit and becomes zero.
    if (keep < 0) {
        r.Digits.clear();
        r.Exponent = 0;
        return;
    }
    const bool up = r.Digits[size_t(keep)] >= '5';
    r.Digits.resize(size_t(keep));
    if (up) {
        // Carries through nines: 9.96 kept to two digits has "99" left, both turn to 0, a 1 goes
        // in front and the exponent rises, giving 10. With keep at 0 the loop is skipped and 0.5
        // becomes 1 by the same insertion.
        int i = keep - 1;
        while (i >= 0 && r.Digits[size_t(i)] == '9') {
            r.Digits[size_t(i)] = '0';
            --i;
        }
        if (i >= 0) {
            ++r.Digits[size_t(i)];
        } else {
            r.Digits.insert(r.Digits.begin(), '1');
            ++r.Exponent;
        }
    }
    while (!r.Digits.empty() && r.Digits.back() == '0') r.Digits.pop_back();
    // Zero has one form, no digits and exponent 0, which callers test with Digits.empty().
    if (r.Digits.empty()) r.Exponent = 0;
}

void RoundDecimals(DecimalRec& r, int decimals) {
    if (r.Digits.empty()) return;
    // Exponent counts the digits before the point, so adding decimals gives the digits to keep.
    // For 1.005 and 2 decimals that is 1 + 2 = 3 of "1005", giving 1.01. Negative decimals round
    // to the left of the point: 1250 at -2 becomes 1300.
    RoundSignificant(r, r.Exponent + decimals);
}

// Empty for a finite value, which tells callers to go on with normal formatting.
std::string SpecialText(double v) {
    if (std::isnan(v)) return "NAN";
    if (std::isinf(v)) return v < 0 ? "-INF" : "INF";
    return {};
}

// Pads with zeros when the digits end before the point: "12" with exponent 4 gives "1200". A value
// below 1 gives empty text, and callers choose whether to show a 0.
std::string IntegerDigits(const DecimalRec& r) {
    if (r.Exponent <= 0 || r.Digits.empty()) return {};
    std::string s = r.Digits.substr(0, size_t(r.Exponent));
    s.resize(size_t(r.Exponent), '0');
    return s;
}

std::string FractionDigits(const DecimalRec& r, int decimals) {
    std::string s;
    for (int k = 0; k < decimals; ++k) {
        // An index outside the digits stands for a zero: 0.05 with three decimals gives "050".
        // Further digits are cut, so callers round first.
        const int idx = r.Exponent + k;
        s.push_back(idx >= 0 && idx < int(r.Digits.size()) ? r.Digits[size_t(idx)] : '0');
    }
    return s;
}

std::string GroupThousands(const std::string& digits, char sep) {
    std::string out;
    const size_t n = digits.size();
    for (size_t i = 0; i < n; ++i) {
        out.push_back(digits[i]);
        // Counting the digits still to come places the separators from the right: 1234567 with "."
        // gives 1.234.567. The text must hold digits alone, as a sign would be counted.
        const size_t left = n - 1 - i;
        if (sep != '\0' && left > 0 && left % 3 == 0) out.push_back(sep);
    }
    return out;
}

namespace {

std::string ExponentText(int e, int minDigits, bool alwaysSign) {
    std::string s;
    if (e < 0)
        s.push_back('-');
    else if (alwaysSign)
        s.push_back('+');
    std::string d = std::to_string(e < 0 ? -e : e);
    if (int(d.size()) < minDigits) d.insert(0, size_t(minDigits) - d.size(), '0');
    return s + d;
}

}  // namespace

// Writes the shortest form, with no trailing zeros. expDigits is the least number of exponent
// digits and counts in scientific notation alone.
std::string FormatGeneral(double v, int precision, int expDigits, const TFormatSettings& fs) {
    if (auto sp = SpecialText(v); !sp.empty()) return sp;
    if (precision < 1 || precision > 15) precision = 15;
    DecimalRec r = ToDecimal(v, precision);
    if (r.Digits.empty()) return "0";
    std::string out = r.Negative ? "-" : "";
    // At precision 15, 1e15 has exponent 16 and becomes "1E15"; 0.00001 has exponent -4 and stays
    // fixed, and 0.000001 becomes "1E-6".
    if (r.Exponent > precision || r.Exponent < -4) {
        out.push_back(r.Digits[0]);
        if (r.Digits.size() > 1) {
            out.push_back(fs.DecimalSeparator);
            out += r.Digits.substr(1);
        }
        out += "E" + ExponentText(r.Exponent - 1, expDigits, false);
        return out;
    }
    const std::string ip = IntegerDigits(r);
    out += ip.empty() ? "0" : ip;
    // Digits left over after the integer part: 5 - 4 = 1 for 1234.5, and 1 + 1 = 2 for 0.05. Zero
    // or less means a whole number.
    const int decimals = int(r.Digits.size()) - r.Exponent;
    if (decimals > 0) {
        out.push_back(fs.DecimalSeparator);
        out += FractionDigits(r, decimals);
    }
    return out;
}

std::string FormatExponent(double v, int precision, int expDigits, const TFormatSettings& fs) {
    if (auto sp = SpecialText(v); !sp.empty()) return sp;
    if (precision < 1 || precision > 17) precision = 15;
    DecimalRec r = ToDecimal(v, precision);
    std::string digits = r.Digits;
    // Here trailing zeros are kept: 1234.5 at precision 7 and two exponent digits gives
    // "1,234500E+03" with a decimal comma. Precision is at least 1 by now, so digits[0] exists
    // even for zero.
    digits.resize(size_t(precision), '0');
    std::string out = r.Negative ? "-" : "";
    out.push_back(digits[0]);
    if (precision > 1) {
        out.push_back(fs.DecimalSeparator);
        out += digits.substr(1);
    }
    // Zero has exponent 0 in the record, and taking 1 off would print it as E-1.
    out += "E" + ExponentText(r.Digits.empty() ? 0 : r.Exponent - 1, expDigits, true);
    return out;
}

}  // namespace detail

using detail::DecimalRec;

namespace {

// Turns the record back into the nearest double by way of text such as "0.1005e1". from_chars
// ignores the locale, so the point is right whatever the separators in use.
double DecimalToDouble(const DecimalRec& r) {
    if (r.Digits.empty()) return 0.0;
    std::string s = "0." + r.Digits + "e" + std::to_string(r.Exponent);
    double d = 0;
    std::from_chars(s.data(), s.data() + s.size(), d);
    return r.Negative ? -d : d;
}

// Reads optional blanks, a sign, a "$" or "0x" prefix and digits up to the end; trailing blanks
// fail. wide chooses the 64-bit range over the 32-bit one, and out is set on success alone.
bool ParseInt(std::string_view s, int64_t& out, bool wide) {
    size_t i = 0;
    while (i < s.size() && s[i] == ' ') ++i;
    bool neg = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) neg = s[i++] == '-';
    bool hex = false;
    if (i < s.size() && s[i] == '$') {
        hex = true, ++i;
    } else if (i + 1 < s.size() && s[i] == '0' && (s[i + 1] == 'x' || s[i + 1] == 'X')) {
        hex = true, i += 2;
    }
    // Rejects empty text, a lone sign and a prefix without digits.
    if (i >= s.size()) return false;
    uint64_t v = 0;
    // A negative decimal may go one further than a positive one, to -2147483648 in the narrow
    // case. Hex may fill all the bits of the width.
    const uint64_t limit = hex ? (wide ? std::numeric_limits<uint64_t>::max() : 0xFFFFFFFFull)
                               : (wide ? uint64_t(std::numeric_limits<int64_t>::max()) + (neg ? 1 : 0)
                                       : uint64_t(std::numeric_limits<int32_t>::max()) + (neg ? 1 : 0));
    for (; i < s.size(); ++i) {
        const char c = s[i];
        int d;
        if (c >= '0' && c <= '9')
            d = c - '0';
        else if (hex && c >= 'a' && c <= 'f')
            d = c - 'a' + 10;
        else if (hex && c >= 'A' && c <= 'F')
            d = c - 'A' + 10;
        else
            return false;
        const unsigned base = hex ? 16 : 10;
        // Tests v * base + d against the limit without computing it, which could overflow. With
        // the limit 2147483647 and v at 214748364, a 7 passes and an 8 fails.
        if (v > (limit - unsigned(d)) / base) return false;
        v = v * base + unsigned(d);
    }
    // Narrow hex is read as a 32-bit pattern, so $FFFFFFFF is -1.
    if (hex && !wide) v = uint64_t(int64_t(int32_t(uint32_t(v))));
    // Negating while unsigned lets the lowest 64-bit value through, whose magnitude does not fit a
    // positive int64_t.
    out = neg ? int64_t(0 - v) : int64_t(v);
    return true;
}

// Checks the text and copies it into c with a plain point for from_chars. Blanks at both ends are
// allowed and thousand separators are not. out keeps its value on failure.
bool ParseFloat(std::string_view s, double& out, const TFormatSettings& fs) {
    size_t i = 0, n = s.size();
    while (i < n && s[i] == ' ') ++i;
    while (n > i && s[n - 1] == ' ') --n;
    std::string c;
    if (i < n && (s[i] == '+' || s[i] == '-')) {
        // A plus sign is dropped, as from_chars does not accept one in front of a number.
        if (s[i] == '-') c.push_back('-');
        ++i;
    }
    int digits = 0;
    while (i < n && s[i] >= '0' && s[i] <= '9') c.push_back(s[i++]), ++digits;
    if (i < n && s[i] == fs.DecimalSeparator) {
        ++i;
        c.push_back('.');
        while (i < n && s[i] >= '0' && s[i] <= '9') c.push_back(s[i++]), ++digits;
    }
    // Needs a digit on either side of the separator: ",5" and "5," pass, a lone "," does not.
    if (digits == 0) return false;
    if (i < n && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        c.push_back('e');
        if (i < n && (s[i] == '+' || s[i] == '-')) c.push_back(s[i++]);
        int ed = 0;
        while (i < n && s[i] >= '0' && s[i] <= '9') c.push_back(s[i++]), ++ed;
        if (ed == 0) return false;
    }
    if (i != n) return false;
    double d = 0;
    auto res = std::from_chars(c.data(), c.data() + c.size(), d);
    // A value beyond the range of a double, such as 1e400, fails instead of becoming infinity.
    if (res.ec != std::errc() || res.ptr != c.data() + c.size() || !std::isfinite(d)) return false;
    out = d;
    return true;
}

// Keeps the four decimals of a Delphi Currency, half away from zero: 1.00005 becomes 1.0001.
double RoundCurrency(double v) {
    DecimalRec r = detail::ToDecimal(v, 15);
    detail::RoundDecimals(r, 4);
    return DecimalToDouble(r);
}

}  // namespace

// ---- integers -------------------------------------------------------------------

std::string IntToStr(int64_t v) { return std::to_string(v); }

std::string IntToHex(int64_t v, int digits) {
    char buf[32];
    // A negative value shows its 64-bit pattern, so -1 gives sixteen F's. digits is a minimum and
    // cuts nothing off: 10 with 4 gives "000A".
    std::snprintf(buf, sizeof buf, "%llX", static_cast<unsigned long long>(v));
    std::string s = buf;
    if (digits > int(s.size())) s.insert(0, size_t(digits) - s.size(), '0');
    return s;
}

bool TryStrToInt64(std::string_view s, int64_t& out) { return ParseInt(s, out, true); }

bool TryStrToInt(std::string_view s, int& out) {
    int64_t v;
    if (!ParseInt(s, v, false)) return false;
    out = int(v);
    return true;
}

int64_t StrToInt64(std::string_view s) {
    int64_t v;
    if (!TryStrToInt64(s, v)) detail::ThrowConvert(msg::InvalidInteger(s));
    return v;
}

int StrToInt(std::string_view s) {
    int v;
    if (!TryStrToInt(s, v)) detail::ThrowConvert(msg::InvalidInteger(s));
    return v;
}

// def also covers numbers that are well formed but do not fit 32 bits.
int StrToIntDef(std::string_view s, int def) {
    int v;
    return TryStrToInt(s, v) ? v : def;
}

int64_t StrToInt64Def(std::string_view s, int64_t def) {
    int64_t v;
    return TryStrToInt64(s, v) ? v : def;
}

// ---- floats ----------------------------------------------------------------------

bool TryStrToFloat(std::string_view s, double& out, const TFormatSettings& fs) { return ParseFloat(s, out, fs); }

double StrToFloat(std::string_view s, const TFormatSettings& fs) {
    double v;
    if (!ParseFloat(s, v, fs)) detail::ThrowConvert(msg::InvalidFloat(s));
    return v;
}

double StrToFloatDef(std::string_view s, double def, const TFormatSettings& fs) {
    double v;
    return ParseFloat(s, v, fs) ? v : def;
}

// Accepts thousand separators where they part proper groups, drops them and leaves the rest to
// ParseFloat. With "." and "," the text "1.234.567,89" passes on as "1234567,89", while "12.34" is
// refused.
bool TryStrToFloatGrouped(std::string_view s, double& out, const TFormatSettings& fs) {
    const char sep = fs.ThousandSeparator;
    // Without a usable separator, or with none in the text, grouping has no meaning and the plain
    // rules apply.
    if (sep == '\0' || sep == fs.DecimalSeparator || s.find(sep) == std::string_view::npos)
        return ParseFloat(s, out, fs);
    size_t i = s.find_first_not_of(' ');
    // Reached when the separator is itself a blank and the text holds nothing else.
    if (i == std::string_view::npos) return false;
    s = s.substr(i, s.find_last_not_of(' ') - i + 1);
    // the whole digits, after a sign, in groups: 1 to 3 digits, then threes
    std::string t;
    i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) t.push_back(s[i++]);
    size_t run = 0;
    bool grouped = false;
    for (; i < s.size(); ++i) {
        const char c = s[i];
        if (c >= '0' && c <= '9') {
            t.push_back(c);
            ++run;
            continue;
        }
        if (c != sep) break;
        // At a separator the group just read must have 1 to 3 digits if it is the first and
        // exactly 3 after that, so "1234.567" fails.
        if (run == 0 || run > 3 || (grouped && run != 3)) return false;
        grouped = true;
        run = 0;
    }
    // The last group has no separator after it and is checked here.
    if (grouped && run != 3) return false;
    const std::string_view rest = s.substr(i);
    // Groups belong to the whole part; a separator among the decimals is an error.
    if (rest.find(sep) != std::string_view::npos) return false;
    t.append(rest);
    return ParseFloat(t, out, fs);
}

double StrToFloatGrouped(std::string_view s, const TFormatSettings& fs) {
    double v;
    if (!TryStrToFloatGrouped(s, v, fs)) detail::ThrowConvert(msg::InvalidFloat(s));
    return v;
}

// Does not accept thousand separators, unlike StrToFloatGrouped.
double StrToCurr(std::string_view s, const TFormatSettings& fs) { return RoundCurrency(StrToFloat(s, fs)); }

double StrToCurrDef(std::string_view s, double def, const TFormatSettings& fs) {
    double v;
    return ParseFloat(s, v, fs) ? RoundCurrency(v) : def;
}

std::string FloatToStr(double v, const TFormatSettings& fs) { return detail::FormatGeneral(v, 15, 0, fs); }

// Shows up to four decimals without trailing zeros, grouping, currency sign or scientific
// notation: 1234.5 gives "1234,5" with a decimal comma.
std::string CurrToStr(double v, const TFormatSettings& fs) {
    if (auto sp = detail::SpecialText(v); !sp.empty()) return sp;
    DecimalRec r = detail::ToDecimal(v, 15);
    detail::RoundDecimals(r, 4);
    // Catches values that round to nothing, so -0.00001 is "0" without a sign.
    if (r.Digits.empty()) return "0";
    std::string ip = detail::IntegerDigits(r);
    std::string out = r.Negative ? "-" : "";
    out += ip.empty() ? "0" : ip;
    const int decimals = int(r.Digits.size()) - r.Exponent;
    if (decimals > 0) out += fs.DecimalSeparator + detail::FractionDigits(r, decimals);
    return out;
}

namespace {

// Fixed notation with `decimals` places; `negative` tells whether the rounded
// value is below zero (a value that rounds to zero carries no sign).
std::string FixedText(double v, int precision, int decimals, bool thousands, const TFormatSettings& fs,
                      bool& negative) {
    if (precision < 1 || precision > 15) precision = 15;
    if (decimals < 0) decimals = 0;
    if (decimals > 18) decimals = 18;
    DecimalRec r = detail::ToDecimal(v, precision);
    // A second rounding, after the one to precision digits, so a low precision can leave zeros in
    // the decimals.
    detail::RoundDecimals(r, decimals);
    negative = r.Negative && !r.Digits.empty();
    std::string ip = detail::IntegerDigits(r);
    if (ip.empty()) ip = "0";
    std::string out = thousands ? detail::GroupThousands(ip, fs.ThousandSeparator) : ip;
    if (decimals > 0) out += fs.DecimalSeparator + detail::FractionDigits(r, decimals);
    return out;
}

// Places the currency text and the sign around num, which comes without a sign. Codes not listed
// fall to the default: 2 gives "R$ 1,00" and 9 gives "-R$ 1,00" when the currency text is "R$".
std::string CurrencyText(const std::string& num, bool negative, const TFormatSettings& fs) {
    const std::string& c = fs.CurrencyString;
    if (!negative) {
        switch (fs.CurrencyFormat) {
            case 0: return c + num;
            case 1: return num + c;
            case 3: return num + " " + c;
            default: return c + " " + num;
        }
    }
    switch (fs.NegCurrFormat) {
        case 0: return "(" + c + num + ")";
        case 1: return "-" + c + num;
        case 2: return c + "-" + num;
        case 3: return c + num + "-";
        case 4: return "(" + num + c + ")";
        case 5: return "-" + num + c;
        case 6: return num + "-" + c;
        case 7: return num + c + "-";
        case 8: return "-" + num + " " + c;
        case 10: return num + " " + c + "-";
        case 11: return c + " " + num + "-";
        case 12: return c + " -" + num;
        case 13: return num + "- " + c;
        case 14: return "(" + c + " " + num + ")";
        case 15: return "(" + num + " " + c + ")";
        default: return "-" + c + " " + num;
    }
}

}  // namespace

// digits means decimals for the fixed, number and currency formats, but exponent digits for the
// general and exponent ones.
std::string FloatToStrF(double v, TFloatFormat format, int precision, int digits, const TFormatSettings& fs) {
    if (auto sp = detail::SpecialText(v); !sp.empty()) return sp;
    switch (format) {
        case TFloatFormat::ffGeneral: return detail::FormatGeneral(v, precision, digits, fs);
        case TFloatFormat::ffExponent: return detail::FormatExponent(v, precision, digits, fs);
        default: break;
    }
    const int p = (precision < 1 || precision > 15) ? 15 : precision;
    // A whole part longer than the precision cannot be shown faithfully in fixed form: 123456 at
    // precision 3 comes out as "1,23E5".
    if (detail::ToDecimal(v, p).Exponent > p) return detail::FormatGeneral(v, p, 0, fs);
    bool negative = false;
    const std::string num = FixedText(v, p, digits, format != TFloatFormat::ffFixed, fs, negative);
    if (format == TFloatFormat::ffCurrency) return CurrencyText(num, negative, fs);
    return negative ? "-" + num : num;
}

// ---- FormatFloat masks ----------------------------------------------------------------

namespace {

// Splits at semicolons outside quotes. There is at least one section, and empty ones are kept,
// since FormatFloat tells the sections apart by position. The views point into mask, which must
// outlive them.
std::vector<std::string_view> SplitSections(std::string_view mask) {
    std::vector<std::string_view> out;
    size_t start = 0;
    char quote = 0;
    for (size_t i = 0; i < mask.size(); ++i) {
        const char c = mask[i];
        if (quote) {
            if (c == quote) quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == ';') {
            out.push_back(mask.substr(start, i - start));
            start = i + 1;
        }
    }
    out.push_back(mask.substr(start));
    return out;
}

// What ApplySection must know about a section before writing its first character.
struct MaskInfo {
    int IntPlaces = 0;      // '0' and '#' before the decimal point
    int MinInt = 0;         // from the first '0' to the point
    int DecPlaces = 0;      // placeholders after the point
    int MinDec = 0;         // up to the last '0' after the point
    bool Thousands = false;
    bool Scientific = false;
    int ExpDigits = 0;
};

// Example: "#,##0.00" gives IntPlaces 4, MinInt 1, DecPlaces 2, MinDec 2 and Thousands.
MaskInfo ScanMask(std::string_view m) {
    MaskInfo mi;
    bool point = false;
    int firstZero = -1;
    for (size_t i = 0; i < m.size(); ++i) {
        const char c = m[i];
        if (c == '"' || c == '\'') {
            // Quoted text is skipped, so placeholders inside it do not count. An unclosed quote
            // runs to the end, as in ApplySection.
            const size_t e = m.find(c, i + 1);
            i = e == std::string_view::npos ? m.size() : e;
        } else if (c == '0' || c == '#') {
            if (!point) {
                // From the first 0 on, a # also forces a digit: "0##" has MinInt 3.
                if (c == '0' && firstZero < 0) firstZero = mi.IntPlaces;
                ++mi.IntPlaces;
            } else {
                ++mi.DecPlaces;
                if (c == '0') mi.MinDec = mi.DecPlaces;
            }
        } else if (c == '.') {
            point = true;
        } else if (c == ',') {
            mi.Thousands = true;
        } else if ((c == 'E' || c == 'e') && i + 1 < m.size() && (m[i + 1] == '+' || m[i + 1] == '-')) {
            mi.Scientific = true;
            i += 2;
            while (i < m.size() && m[i] == '0') ++mi.ExpDigits, ++i;
            --i;
            if (mi.ExpDigits > 4) mi.ExpDigits = 4;
            // The rest of the mask holds literals only.
            for (size_t k = i + 1; k < m.size(); ++k) {
                if (m[k] == '"' || m[k] == '\'') {
                    const size_t e = m.find(m[k], k + 1);
                    k = e == std::string_view::npos ? m.size() : e;
                }
            }
            // Stops here so that characters after the exponent do not change the counts.
            break;
        }
    }
    if (firstZero >= 0) mi.MinInt = mi.IntPlaces - firstZero;
    return mi;
}

// Writes |v| through one section of a mask.
std::string ApplySection(std::string_view m, const MaskInfo& mi, const DecimalRec& r, const TFormatSettings& fs) {
    std::string intDigits, frac;
    std::string expText;
    if (mi.Scientific) {
        // Example: 1234.5 through "0.00E+00" has 3 places, so the digits become "123", the
        // exponent 4 - 1 = 3, and the result "1,23E+03".
        const int places = mi.IntPlaces + mi.DecPlaces;
        DecimalRec s = r;
        detail::RoundSignificant(s, places < 1 ? 1 : places);
        // The mask decides how many digits stand before the point, and the exponent gives way by
        // that number.
        const int e = s.Digits.empty() ? 0 : s.Exponent - mi.IntPlaces;
        std::string all = s.Digits;
        all.resize(size_t(places), '0');
        intDigits = all.substr(0, size_t(mi.IntPlaces));
        frac = all.substr(size_t(mi.IntPlaces));
        expText = std::to_string(e < 0 ? -e : e);
        const int minExp = mi.ExpDigits < 1 ? 1 : mi.ExpDigits;
        if (int(expText.size()) < minExp) expText.insert(0, size_t(minExp) - expText.size(), '0');
        if (e < 0) expText.insert(0, "-");
    } else {
        intDigits = detail::IntegerDigits(r);
        // Pads on the left to the zeros asked for: 5 through "000" gives "005".
        if (int(intDigits.size()) < mi.MinInt) intDigits.insert(0, size_t(mi.MinInt) - intDigits.size(), '0');
        frac = detail::FractionDigits(r, mi.DecPlaces);
    }
    while (int(frac.size()) > mi.MinDec && frac.back() == '0') frac.pop_back();

    std::string out;
    const int n = int(intDigits.size()), p = mi.IntPlaces;
    // Writes one integer digit and the separator due after it. Grouping follows the digits still
    // to come, so where the comma stands in the mask does not matter.
    auto emitDigit = [&](int j) {
        out.push_back(intDigits[size_t(j)]);
        const int left = n - 1 - j;
        if (mi.Thousands && !mi.Scientific && fs.ThousandSeparator != '\0' && left > 0 && left % 3 == 0) out.push_back(fs.ThousandSeparator);
    };
    // k counts the integer placeholders passed and d the decimal ones.
    int k = 0, d = 0;
    bool point = false, intDone = false;
    // Without a placeholder before the point the integer digits would be lost: 12.5 through ".00"
    // gives "12,50".
    auto finishInt = [&] {
        if (!intDone && p == 0)
            for (int j = 0; j < n; ++j) emitDigit(j);
        intDone = true;
    };
    for (size_t i = 0; i < m.size(); ++i) {
        const char c = m[i];
        if (c == '"' || c == '\'') {
            const size_t e = m.find(c, i + 1);
            const size_t end = e == std::string_view::npos ? m.size() : e;
            out.append(m.substr(i + 1, end - i - 1));
            i = end;
        } else if ((c == '0' || c == '#') && !point) {
            // Lines digits and placeholders up from the right. For 5 through "#,##0", p is 4 and n
            // is 1, so last runs -3, -2, -1, 0 and the fourth placeholder writes the digit.
            const int last = k - (p - n);
            // The first placeholder also takes the digits there is no room for: 123 through "0"
            // writes all three at once.
            const int first = k == 0 ? 0 : last;
            for (int j = first < 0 ? 0 : first; j <= last && j < n; ++j) emitDigit(j);
            ++k;
        } else if (c == '0' || c == '#') {
            // Trailing zeros trimmed from frac leave their placeholders silent.
            if (d < int(frac.size())) out.push_back(frac[size_t(d)]);
            ++d;
        } else if (c == '.') {
            if (!point) {
                finishInt();
                point = true;
                // With no decimals left the separator goes too: 5 through "0.##" is "5".
                if (!frac.empty()) out.push_back(fs.DecimalSeparator);
            }
        } else if (c == ',') {
            // a flag, not a character of the output
        } else if ((c == 'E' || c == 'e') && mi.Scientific && i + 1 < m.size() && (m[i + 1] == '+' || m[i + 1] == '-')) {
            finishInt();
            out.push_back(c);
            // "E+" shows a plus on a positive exponent, "E-" shows a sign on a negative one alone.
            if (m[i + 1] == '+' && expText[0] != '-') out.push_back('+');
            out += expText;
            i += 2;
            while (i < m.size() && m[i] == '0') ++i;
            --i;
        } else {
            out.push_back(c);
        }
    }
    return out;
}

}  // namespace

std::string FormatFloat(std::string_view mask, double v, const TFormatSettings& fs) {
    if (auto sp = detail::SpecialText(v); !sp.empty()) return sp;
    if (mask.empty()) return FloatToStr(v, fs);
    const auto sections = SplitSections(mask);
    size_t idx = 0;
    // The second section serves negative values and brings its own sign: -1.5 through
    // "0.00;(0.00)" is "(1,50)". An empty section falls back to the first.
    if (v < 0 && sections.size() >= 2 && !sections[1].empty()) idx = 1;
    if (v == 0 && sections.size() >= 3 && !sections[2].empty()) idx = 2;
    MaskInfo mi = ScanMask(sections[idx]);
    DecimalRec r = detail::ToDecimal(v, 15);
    if (!mi.Scientific) {
        // More than 18 integer digits are too many for a mask, and the general form is used.
        if (r.Exponent > 18) return FloatToStr(v, fs);
        detail::RoundDecimals(r, mi.DecPlaces);
    }
    if (r.Digits.empty() && idx != 2) {
        // Rounded to zero: the zero section, or the first one without a sign.
        idx = (sections.size() >= 3 && !sections[2].empty()) ? 2 : 0;
        mi = ScanMask(sections[idx]);
        // A fresh record drops the old sign: -0.001 through "0.00;(0.00)" ends up in the first
        // section as "0,00".
        r = DecimalRec{};
    }
    const bool sign = r.Negative && !r.Digits.empty() && idx == 0;
    return (sign ? "-" : "") + ApplySection(sections[idx], mi, r, fs);
}

std::string FormatCurr(std::string_view mask, double v, const TFormatSettings& fs) {
    // Rounding to four decimals first can change the result: 0.00495 becomes 0.005 and then "0,01"
    // through "0.00", where FormatFloat alone gives "0,00".
    return FormatFloat(mask, RoundCurrency(v), fs);
}

// ---- booleans --------------------------------------------------------------------

bool StrToBool(std::string_view s) {
    if (SameText(s, "True")) return true;
    if (SameText(s, "False")) return false;
    double d;
    // Any number other than zero is true, so the "-1" and "0" of BoolToStr read back. The
    // separator is that of the global FormatSettings.
    if (ParseFloat(s, d, FormatSettings)) return d != 0;
    detail::ThrowConvert(msg::InvalidBoolean(s));
}

bool StrToBoolDef(std::string_view s, bool def) {
    try {
        // Goes through the exception of StrToBool, so text that does not convert costs a throw.
        return StrToBool(s);
    } catch (const EConvertError&) {
        return def;
    }
}

std::string BoolToStr(bool b, bool useBoolStrs) {
    if (useBoolStrs) return b ? "True" : "False";
    return b ? "-1" : "0";
}

}  // namespace rtl
