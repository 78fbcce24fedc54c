#pragma once
// Exact decimal numbers as Oracle's NUMBER computes them: a coefficient of at
// most 38 digits times a power of ten. SQLite keeps numbers as doubles; the
// engine reads every double as the shortest decimal that converts back to it
// (the decimal it was written from, for up to 15 significant digits), computes
// exactly in decimal, and stores the result as its nearest double, so that
// 0.1 + 0.2 equals a stored 0.3 and a sum of items equals its stored total.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace oraemu {

class Decimal {
public:
    Decimal() = default;
    static Decimal Of(int64_t v);
    // The shortest decimal that reads back as `v`; v must be finite.
    static Decimal Of(double v);
    // Plain decimal text ("-12.50", ".5", "1e-3", "+7"); nullopt when it is not one.
    static std::optional<Decimal> Parse(std::string_view text);

    double ToDouble() const;  // the nearest double
    // The value as an integer when it is one and fits.
    std::optional<int64_t> ToInt64() const;

    int Sign() const { return coef_ > 0 ? 1 : coef_ < 0 ? -1 : 0; }
    bool IsZero() const { return coef_ == 0; }
    bool IsInteger() const;
    // Digits left of the point (0 when |value| < 1).
    int IntegerDigits() const;

    // Half away from zero at `places` decimals (negative: tens, hundreds...).
    Decimal Round(int places) const;
    // Half to the even neighbour at `places` decimals: an exact tie, as
    // 0.125 at two, goes to the even last digit (0.12).
    Decimal RoundHalfEven(int places) const;
    Decimal Trunc(int places) const;
    Decimal Negated() const;
    Decimal Abs() const { return coef_ < 0 ? Negated() : *this; }

    friend Decimal operator+(const Decimal& a, const Decimal& b);
    friend Decimal operator-(const Decimal& a, const Decimal& b) { return a + b.Negated(); }
    friend Decimal operator*(const Decimal& a, const Decimal& b);
    // To 38 significant digits, rounded half away from zero; b must not be 0.
    static Decimal Divide(const Decimal& a, const Decimal& b);
    // a - b * TRUNC(a / b), Oracle's MOD; a when b is 0.
    static Decimal Mod(const Decimal& a, const Decimal& b);
    // b raised to a whole exponent (negative: 1 / b^-n).
    static Decimal PowerInt(const Decimal& b, int64_t n);
    friend int Compare(const Decimal& a, const Decimal& b);
    friend bool operator==(const Decimal& a, const Decimal& b) { return Compare(a, b) == 0; }

    // Oracle's text of a number without a format model: "12", "-1.5", ".25",
    // scientific beyond 40 characters; `point` is the decimal character.
    std::string Text(char point = '.') const;
    // The absolute value with exactly `decimals` decimals, no sign: "1234.50",
    // "0.05"; the value is rounded half away from zero first.
    std::string Fixed(int decimals) const;

private:
    __int128 coef_ = 0;
    int exp_ = 0;
    Decimal(__int128 c, int e) : coef_(c), exp_(e) {}
    void Strip();  // drops trailing zeros of the coefficient
    static Decimal Make(__int128 c, int e);  // bounded to 38 digits, rounding
};

// Decimal digits ("12", "007") as an integer; nullopt when the text is not
// only digits or does not fit 64 bits. Numbers read from statement text go
// through here, so that no size or bound can overflow.
std::optional<int64_t> ParseInt64(std::string_view digits);

}  // namespace oraemu
