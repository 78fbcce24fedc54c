#include "rtl/Currency.h"
#include "rtl/Messages.h"

#include <cmath>

#include "rtl/Strings.h"

namespace rtl {

namespace {

[[noreturn]] void Overflow() { throw EInvalidOp(msg::InvalidFloatOp()); }

constexpr long double kLimit = 9223372036854775808.0L;  // 2^63

int64_t RawOf(long double units) {
    if (!std::isfinite(units)) Overflow();
    long double f = std::floor(units);
    const long double diff = units - f;
    if (diff > 0.5L || (diff == 0.5L && std::fmod(f, 2.0L) != 0)) f += 1;
    if (f < -kLimit || f >= kLimit) Overflow();
    return int64_t(f);
}

// q = n / d rounded to the nearest, ties to even.
int64_t DivideHalfEven(__int128 n, __int128 d) {
    if (d < 0) n = -n, d = -d;
    __int128 q = n / d;
    __int128 r = n % d;
    if (r < 0) r = -r;
    const __int128 twice = 2 * r;
    if (twice > d || (twice == d && (q % 2 != 0))) q += n < 0 ? -1 : 1;
    if (q < INT64_MIN || q > INT64_MAX) Overflow();
    return int64_t(q);
}

}  // namespace

int64_t Currency::FromWhole(long double v) { return RawOf(v * Scale); }
int64_t Currency::FromFloat(long double v) { return RawOf(v * Scale); }

Currency& Currency::operator+=(Currency o) {
    if (__builtin_add_overflow(raw_, o.raw_, &raw_)) Overflow();
    return *this;
}

Currency& Currency::operator-=(Currency o) {
    if (__builtin_sub_overflow(raw_, o.raw_, &raw_)) Overflow();
    return *this;
}

Currency operator*(Currency a, Currency b) {
    return Currency::FromRaw(DivideHalfEven(__int128(a.raw_) * b.raw_, Currency::Scale));
}

Currency operator/(Currency a, Currency b) {
    if (b.raw_ == 0) throw EZeroDivide(msg::ZeroDivide());
    return Currency::FromRaw(DivideHalfEven(__int128(a.raw_) * Currency::Scale, b.raw_));
}

Currency operator*(Currency a, long double b) { return Currency::FromRaw(RawOf(static_cast<long double>(a.raw_) * b)); }

Currency operator/(Currency a, long double b) {
    if (b == 0) throw EZeroDivide(msg::ZeroDivide());
    return Currency::FromRaw(RawOf(static_cast<long double>(a.raw_) / b));
}

int64_t Round(Currency c) { return DivideHalfEven(c.Raw(), Currency::Scale); }
int64_t Trunc(Currency c) { return c.Raw() / Currency::Scale; }

std::string CurrToStr(Currency c, const TFormatSettings& fs) { return CurrToStr(c.ToDouble(), fs); }

std::string FormatCurr(std::string_view mask, Currency c, const TFormatSettings& fs) {
    return FormatCurr(mask, c.ToDouble(), fs);
}

}  // namespace rtl
