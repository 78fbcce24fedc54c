// Delphi rounding.
//
// RoundTo rounds ties to even on the scaled value v * 10^-digit, computed in
// extended precision as Delphi's x87 code does; the binary value decides, so
// RoundTo(1.245, -2) is 1.25 (1.245 is stored as 1.24500000000000010658).
//
// SimpleRoundTo is the routine money goes through: Delphi scales, adds 0.5 and
// truncates, which on the binary value can turn 1.005 (stored as
// 1.00499999999999989) into 1.00. Here the value is first taken at its 15
// significant decimal digits (the number as written, "1.005") and that decimal
// is rounded half away from zero, so SimpleRoundTo(1.005, -2) = 1.01 and
// SimpleRoundTo(-2.675, -2) = -2.68.
#include "rtl/Math.h"
#include "rtl/Messages.h"

#include <charconv>
#include <cmath>
#include <string>

#include "rtl/Exception.h"
#include "rtl/detail/Internal.h"

namespace rtl {

namespace {

[[noreturn]] void InvalidOp() { throw EInvalidOp(msg::InvalidFloatOp()); }

int64_t ToInt64(long double v) {
    // 2^63 itself does not fit.
    if (!(v > -9223372036854775808.0L - 1.0L && v < 9223372036854775808.0L)) InvalidOp();
    if (v <= -9223372036854775808.0L) return INT64_MIN;
    return int64_t(v);
}

long double HalfEven(long double v) {
    const long double f = std::floor(v);
    const long double diff = v - f;
    if (diff < 0.5L) return f;
    if (diff > 0.5L) return f + 1;
    return std::fmod(f, 2.0L) == 0 ? f : f + 1;
}

long double Pow10(int n) {
    long double r = 1;
    for (int i = 0; i < n; ++i) r *= 10;
    return r;
}

}  // namespace

int64_t Round(double v) { return ToInt64(HalfEven(v)); }
int64_t Trunc(double v) { return ToInt64(std::trunc(static_cast<long double>(v))); }
double Frac(double v) { return v - std::trunc(v); }
double Int(double v) { return std::trunc(v); }
int64_t Ceil(double v) { return ToInt64(std::ceil(static_cast<long double>(v))); }
int64_t Floor(double v) { return ToInt64(std::floor(static_cast<long double>(v))); }

double RoundTo(double v, int digit) {
    if (!std::isfinite(v)) return v;
    if (digit < -20) digit = -20;
    if (digit > 20) digit = 20;
    if (digit == 0) return double(HalfEven(v));
    if (digit < 0) {
        const long double f = Pow10(-digit);
        return double(HalfEven(v * f) / f);
    }
    const long double f = Pow10(digit);
    return double(HalfEven(v / f) * f);
}

double SimpleRoundTo(double v, int digit) {
    if (!std::isfinite(v) || v == 0) return v;
    detail::DecimalRec r = detail::ToDecimal(v, 15);
    detail::RoundDecimals(r, -digit);
    if (r.Digits.empty()) return 0.0;
    const std::string s = "0." + r.Digits + "e" + std::to_string(r.Exponent);
    double d = 0;
    std::from_chars(s.data(), s.data() + s.size(), d);
    return r.Negative ? -d : d;
}

bool SameValue(double a, double b, double epsilon) {
    constexpr double resolution = 1e-12;
    if (epsilon == 0) epsilon = std::fmax(std::fmin(std::fabs(a), std::fabs(b)) * resolution, resolution);
    return a > b ? (a - b) <= epsilon : (b - a) <= epsilon;
}

bool IsZero(double v, double epsilon) {
    if (epsilon == 0) epsilon = 1e-12;
    return std::fabs(v) <= epsilon;
}

}  // namespace rtl
