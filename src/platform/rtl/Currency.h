#pragma once
// Delphi's Currency: a 64-bit count of ten-thousandths. Sums, differences
// and whole multiples are exact. A floating value becomes Currency rounded
// to the nearest ten-thousandth with ties to even, as the FPU store that
// Delphi compiles the assignment to; products and quotients of two
// Currency values round the same way (computed exactly, not in extended).
#include <compare>
#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>

#include "rtl/Exception.h"
#include "rtl/FormatSettings.h"

namespace rtl {

RTL_EXCEPTION_CLASS(EZeroDivide, Exception);

class Currency {
public:
    static constexpr int64_t Scale = 10000;

    constexpr Currency() = default;
    // Whole numbers, exact; out of range raises EInvalidOp as Delphi's FPU store.
    template <std::integral T>
    Currency(T v) : raw_(FromWhole(static_cast<long double>(v))) {}  // NOLINT: implicit as in Delphi
    template <std::floating_point T>
    Currency(T v) : raw_(FromFloat(static_cast<long double>(v))) {}  // NOLINT
    static constexpr Currency FromRaw(int64_t raw) {
        Currency c;
        c.raw_ = raw;
        return c;
    }

    constexpr int64_t Raw() const { return raw_; }
    // The nearest double; exact in its first 15 digits, which is every
    // amount below 10^11 with its four decimals.
    double ToDouble() const { return double(raw_) / double(Scale); }
    explicit operator double() const { return ToDouble(); }

    constexpr Currency operator-() const { return FromRaw(-raw_); }
    Currency& operator+=(Currency o);
    Currency& operator-=(Currency o);
    friend Currency operator+(Currency a, Currency b) { return a += b; }
    friend Currency operator-(Currency a, Currency b) { return a -= b; }
    friend Currency operator*(Currency a, Currency b);
    friend Currency operator/(Currency a, Currency b);  // EZeroDivide for zero
    // With a plain number the product is taken in extended precision and
    // then stored, as Delphi evaluates Currency * Double.
    friend Currency operator*(Currency a, long double b);
    friend Currency operator*(long double a, Currency b) { return b * a; }
    friend Currency operator/(Currency a, long double b);

    constexpr bool operator==(const Currency&) const = default;
    constexpr auto operator<=>(const Currency&) const = default;

private:
    static int64_t FromWhole(long double v);
    static int64_t FromFloat(long double v);
    int64_t raw_ = 0;
};

// Delphi's Round and Trunc of a Currency: ties to even, toward zero.
int64_t Round(Currency c);
int64_t Trunc(Currency c);

// Text forms through the Float routines (exact below 10^11).
std::string CurrToStr(Currency c, const TFormatSettings& fs = FormatSettings);
std::string FormatCurr(std::string_view mask, Currency c, const TFormatSettings& fs = FormatSettings);

}  // namespace rtl
