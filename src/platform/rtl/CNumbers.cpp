#include "rtl/CNumbers.h"

#include <charconv>
#include <cmath>
#include <stdexcept>
#include <system_error>

namespace rtl {

namespace {

template <class F>
std::string ToChars(F v, std::chars_format format, int precision) {
    if (precision < 0) precision = 6;
    std::string out(64, '\0');
    for (;;) {
        const auto r = std::to_chars(out.data(), out.data() + out.size(), v, format, precision);
        if (r.ec == std::errc()) {
            out.resize(size_t(r.ptr - out.data()));
            return out;
        }
        out.resize(out.size() * 2);
    }
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Whether a number read past a double's range is too large rather than too
// small: the power of ten of its first significant digit, with the exponent.
bool TooLarge(std::string_view t) {
    long long order = 0;
    bool significant = false;
    size_t i = 0;
    for (; i < t.size() && IsDigit(t[i]); ++i)
        if (significant || t[i] != '0') significant = true, ++order;
    if (i < t.size() && t[i] == '.')
        for (++i; i < t.size() && IsDigit(t[i]); ++i)
            if (!significant) {
                if (t[i] == '0') --order;
                else significant = true;
            }
    long long exponent = 0;
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        const bool negative = i < t.size() && t[i] == '-';
        if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
        for (; i < t.size() && IsDigit(t[i]); ++i)
            if (exponent < 1'000'000'000) exponent = exponent * 10 + (t[i] - '0');
        if (negative) exponent = -exponent;
    }
    return order + exponent > 0;
}

struct Read {
    double Value = 0;
    size_t Used = 0;
    bool OutOfRange = false;
};

Read Parse(std::string_view s) {
    size_t i = 0;
    while (i < s.size() && (s[i] == ' ' || (s[i] >= '\t' && s[i] <= '\r'))) ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    // from_chars takes a '-' of its own: one sign only, as strtod.
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) return {};
    const char* begin = s.data() + i;
    double v = 0;
    const auto r = std::from_chars(begin, s.data() + s.size(), v, std::chars_format::general);
    if (r.ec == std::errc::invalid_argument) return {};
    Read out{v, size_t(r.ptr - s.data()), false};
    if (r.ec == std::errc::result_out_of_range) {
        out.OutOfRange = true;
        out.Value = TooLarge(std::string_view(begin, size_t(r.ptr - begin))) ? HUGE_VAL : 0.0;
    }
    if (negative) out.Value = -out.Value;
    return out;
}

}  // namespace

std::string CFixed(double v, int decimals) { return ToChars(v, std::chars_format::fixed, decimals); }
std::string CFixed(long double v, int decimals) { return ToChars(v, std::chars_format::fixed, decimals); }
std::string CGeneral(double v, int precision) { return ToChars(v, std::chars_format::general, precision); }
std::string CExponent(double v, int precision) { return ToChars(v, std::chars_format::scientific, precision); }

double CStrtod(std::string_view s, size_t* used) {
    const Read r = Parse(s);
    if (used) *used = r.Used;
    return r.Value;
}

double CStod(std::string_view s, size_t* idx) {
    const Read r = Parse(s);
    if (r.Used == 0) throw std::invalid_argument("stod");
    if (r.OutOfRange) throw std::out_of_range("stod");
    if (idx) *idx = r.Used;
    return r.Value;
}

CNumericScope::CNumericScope() {
    locale_t base = duplocale(uselocale(locale_t(0)));
    if (!base) return;
    numeric_ = newlocale(LC_NUMERIC_MASK, "C", base);  // takes base over when it succeeds
    if (!numeric_) {
        freelocale(base);
        return;
    }
    previous_ = uselocale(numeric_);
}

CNumericScope::~CNumericScope() {
    if (!numeric_) return;
    uselocale(previous_);
    freelocale(numeric_);
}

}  // namespace rtl
