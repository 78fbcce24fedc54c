#include "oraemu/Decimal.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace oraemu {

namespace {

using U128 = unsigned __int128;
using I128 = __int128;

constexpr int kMaxDigits = 38;

struct Pow10Table {
    U128 V[kMaxDigits + 1];
    constexpr Pow10Table() : V() {
        V[0] = 1;
        for (int i = 1; i <= kMaxDigits; ++i) V[i] = V[i - 1] * 10;
    }
};
constexpr Pow10Table kP10;

constexpr double kP10d[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                            1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr double kTwo53 = 9007199254740992.0;

U128 AbsOf(I128 v) { return v < 0 ? U128(0) - U128(v) : U128(v); }
I128 Signed(U128 v, bool negative) { return negative ? -I128(v) : I128(v); }

int DigitsOf(U128 v) {
    int n = 1;
    while (n <= kMaxDigits && v >= kP10.V[n]) ++n;
    return n;
}

// v / 10^d rounded half away from zero.
U128 DropDigits(U128 v, int d) {
    if (d <= 0) return v;
    if (d > kMaxDigits) return 0;
    U128 q = v / kP10.V[d], r = v % kP10.V[d];
    if (r >= kP10.V[d] / 2) ++q;
    return q;
}

std::string DigitText(U128 v) {
    if (v == 0) return "0";
    char buf[48];
    int n = 0;
    while (v > 0) {
        buf[n++] = char('0' + int(v % 10));
        v /= 10;
    }
    std::string s(size_t(n), '0');
    for (int i = 0; i < n; ++i) s[size_t(i)] = buf[n - 1 - i];
    return s;
}

}  // namespace

Decimal Decimal::Make(I128 c, int e) {
    U128 a = AbsOf(c);
    bool neg = c < 0;
    while (a >= kP10.V[kMaxDigits]) {
        a = DropDigits(a, 1);
        ++e;
    }
    return Decimal(Signed(a, neg), e);
}

void Decimal::Strip() {
    if (coef_ == 0) {
        exp_ = 0;
        return;
    }
    while (coef_ % 10 == 0) {
        coef_ /= 10;
        ++exp_;
    }
}

Decimal Decimal::Of(int64_t v) { return Decimal(I128(v), 0); }

Decimal Decimal::Of(double v) {
    if (v == 0) return Decimal();
    if (std::trunc(v) == v && std::fabs(v) < 9.2e18) return Decimal(I128(int64_t(v)), 0);
    // The fewest decimals k at which some integer n reads back as v: n / 10^k
    // is one correctly rounded division, so the test is exact.
    for (int k = 1; k <= 22 && std::fabs(v) < 1e15; ++k) {
        // the nearest integer by a cast: a wrong one on a tie only fails the test
        double m = v * kP10d[k];
        double r = double(int64_t(m < 0 ? m - 0.5 : m + 0.5));
        if (std::fabs(r) >= kTwo53) break;
        if (r / kP10d[k] == v) return Decimal(I128(int64_t(r)), -k);
    }
    char buf[40];
    auto res = std::to_chars(buf, buf + sizeof buf, v);
    return *Parse(std::string_view(buf, size_t(res.ptr - buf)));
}

std::optional<Decimal> Decimal::Parse(std::string_view s) {
    size_t i = 0;
    bool neg = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) neg = s[i++] == '-';
    U128 c = 0;
    int digits = 0, e = 0;
    bool any = false, roundUp = false, dropped = false;
    auto digit = [&](int d, bool afterPoint) {
        any = true;
        if (digits == 0 && d == 0) {
            if (afterPoint) --e;
            return;
        }
        if (digits < kMaxDigits) {
            c = c * 10 + U128(d);
            ++digits;
            if (afterPoint) --e;
        } else {
            if (!dropped) roundUp = d >= 5;
            dropped = true;
            if (!afterPoint) ++e;
        }
    };
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') digit(s[i++] - '0', false);
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') digit(s[i++] - '0', true);
    }
    if (!any) return std::nullopt;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        bool eneg = false;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) eneg = s[i++] == '-';
        if (i >= s.size()) return std::nullopt;
        int x = 0;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
            if (x < 100000) x = x * 10 + (s[i] - '0');
            ++i;
        }
        e += eneg ? -x : x;
    }
    if (i != s.size()) return std::nullopt;
    if (roundUp) ++c;
    return Make(Signed(c, neg), e);
}

double Decimal::ToDouble() const {
    if (coef_ == 0) return 0;
    if (coef_ > -I128(kTwo53) && coef_ < I128(kTwo53)) {
        int64_t c = int64_t(coef_);
        int e = exp_;
        while (e < 0 && c % 10 == 0) {
            c /= 10;
            ++e;
        }
        if (e >= -22 && e <= 22) return e >= 0 ? double(c) * kP10d[e] : double(c) / kP10d[-e];
    }
    I128 c = coef_;
    int e = exp_;
    while (e < 0 && c % 10 == 0) {
        c /= 10;
        ++e;
    }
    U128 a = AbsOf(c);
    if (a < U128(kTwo53) && e >= -22 && e <= 22) {
        double m = double(int64_t(c));
        return e >= 0 ? m * kP10d[e] : m / kP10d[-e];
    }
    std::string t = (c < 0 ? "-" : "") + DigitText(a) + "e" + std::to_string(e);
    double v = 0;
    auto res = std::from_chars(t.data(), t.data() + t.size(), v);
    if (res.ec == std::errc::result_out_of_range) return c < 0 ? -HUGE_VAL : HUGE_VAL;
    return v;
}

std::optional<int64_t> Decimal::ToInt64() const {
    if (!IsInteger()) return std::nullopt;
    Decimal d = *this;
    d.Strip();
    if (d.exp_ > 18) return std::nullopt;
    U128 a = AbsOf(d.coef_) * kP10.V[d.exp_];
    if (a > U128(INT64_MAX)) return std::nullopt;
    return int64_t(Signed(a, d.coef_ < 0));
}

bool Decimal::IsInteger() const {
    if (exp_ >= 0 || coef_ == 0) return true;
    if (-exp_ > kMaxDigits) return false;
    if (-exp_ <= 18 && coef_ > -I128(INT64_MAX) && coef_ < I128(INT64_MAX))
        return int64_t(coef_) % int64_t(kP10.V[-exp_]) == 0;
    return AbsOf(coef_) % kP10.V[-exp_] == 0;
}

int Decimal::IntegerDigits() const {
    if (coef_ == 0) return 0;
    return std::max(0, DigitsOf(AbsOf(coef_)) + exp_);
}

Decimal Decimal::Negated() const { return Decimal(-coef_, exp_); }

Decimal Decimal::Round(int places) const {
    int d = -places - exp_;  // digits to drop
    if (d <= 0 || coef_ == 0) return *this;
    return Make(Signed(DropDigits(AbsOf(coef_), d), coef_ < 0), -places);
}

Decimal Decimal::RoundHalfEven(int places) const {
    int d = -places - exp_;
    if (d <= 0 || coef_ == 0) return *this;
    if (d > kMaxDigits) return Decimal();  // below half a unit of the last place
    const U128 a = AbsOf(coef_), unidade = kP10.V[d];
    U128 q = a / unidade;
    const U128 r = a % unidade, metade = unidade / 2;
    if (r > metade || (r == metade && (q & 1) != 0)) ++q;
    return Make(Signed(q, coef_ < 0), -places);
}

Decimal Decimal::Trunc(int places) const {
    int d = -places - exp_;
    if (d <= 0 || coef_ == 0) return *this;
    U128 a = d > kMaxDigits ? 0 : AbsOf(coef_) / kP10.V[d];
    return Decimal(Signed(a, coef_ < 0), -places);
}

Decimal operator+(const Decimal& a, const Decimal& b) {
    if (a.coef_ == 0) return b;
    if (b.coef_ == 0) return a;
    if (a.exp_ == b.exp_ && AbsOf(a.coef_) < kP10.V[kMaxDigits - 1] && AbsOf(b.coef_) < kP10.V[kMaxDigits - 1])
        return Decimal::Make(a.coef_ + b.coef_, a.exp_);
    // Align on the smaller exponent, unless that would need more than 38
    // digits: then the smaller operand loses its digits beyond them.
    int top = std::max(DigitsOf(AbsOf(a.coef_)) + a.exp_, DigitsOf(AbsOf(b.coef_)) + b.exp_);
    int target = std::max(std::min(a.exp_, b.exp_), top - (kMaxDigits - 1));
    auto scaled = [&](const Decimal& x) {
        U128 m = AbsOf(x.coef_);
        m = x.exp_ >= target ? m * kP10.V[x.exp_ - target] : DropDigits(m, target - x.exp_);
        return Signed(m, x.coef_ < 0);
    };
    return Decimal::Make(scaled(a) + scaled(b), target);
}

Decimal operator*(const Decimal& a, const Decimal& b) {
    if (a.coef_ == 0 || b.coef_ == 0) return Decimal();
    U128 x = AbsOf(a.coef_), y = AbsOf(b.coef_);
    bool neg = (a.coef_ < 0) != (b.coef_ < 0);
    int e = a.exp_ + b.exp_;
    if (DigitsOf(x) + DigitsOf(y) <= kMaxDigits) return Decimal::Make(Signed(x * y, neg), e);
    // The full product in four 64-bit limbs, then divided by ten until it
    // fits in 38 digits, rounding on the last digit dropped.
    uint64_t xl[2] = {uint64_t(x), uint64_t(x >> 64)}, yl[2] = {uint64_t(y), uint64_t(y >> 64)};
    uint64_t p[4] = {0, 0, 0, 0};
    for (int i = 0; i < 2; ++i) {
        U128 carry = 0;
        for (int j = 0; j < 2; ++j) {
            U128 t = U128(xl[i]) * yl[j] + p[i + j] + carry;
            p[i + j] = uint64_t(t);
            carry = t >> 64;
        }
        p[i + 2] = uint64_t(carry);
    }
    auto fits = [&] { return p[3] == 0 && p[2] == 0 && (U128(p[1]) << 64 | p[0]) < kP10.V[kMaxDigits]; };
    int last = 0;
    while (!fits()) {
        U128 rem = 0;
        for (int i = 3; i >= 0; --i) {
            U128 cur = (rem << 64) | p[i];
            p[i] = uint64_t(cur / 10);
            rem = cur % 10;
        }
        last = int(rem);
        ++e;
    }
    U128 q = U128(p[1]) << 64 | p[0];
    if (last >= 5) ++q;
    return Decimal::Make(Signed(q, neg), e);
}

Decimal Decimal::Divide(const Decimal& a, const Decimal& b) {
    if (a.coef_ == 0) return Decimal();
    U128 n = AbsOf(a.coef_), d = AbsOf(b.coef_);
    int e = a.exp_ - b.exp_;
    int dd = DigitsOf(d);
    if (dd > 36) {  // so that the remainder times ten never overflows
        d = DropDigits(d, dd - 36);
        e -= dd - 36;
    }
    int s = kMaxDigits - DigitsOf(n);
    n *= kP10.V[s];
    e -= s;
    U128 q = n / d, r = n % d;
    while (r != 0 && DigitsOf(q) < kMaxDigits) {
        int t = std::min(kMaxDigits - DigitsOf(q), kMaxDigits - DigitsOf(r));
        if (t <= 0) break;
        U128 rr = r * kP10.V[t];
        q = q * kP10.V[t] + rr / d;
        r = rr % d;
        e -= t;
    }
    if (r != 0 && (r * 10) / d >= 5) ++q;
    Decimal out = Make(Signed(q, (a.coef_ < 0) != (b.coef_ < 0)), e);
    out.Strip();
    return out;
}

Decimal Decimal::Mod(const Decimal& a, const Decimal& b) {
    if (b.coef_ == 0) return a;
    if (a.coef_ == 0) return Decimal();
    int e = std::min(a.exp_, b.exp_);
    int da = DigitsOf(AbsOf(a.coef_)) + a.exp_ - e, db = DigitsOf(AbsOf(b.coef_)) + b.exp_ - e;
    if (da <= kMaxDigits && db <= kMaxDigits) {
        U128 x = AbsOf(a.coef_) * kP10.V[a.exp_ - e], y = AbsOf(b.coef_) * kP10.V[b.exp_ - e];
        return Make(Signed(x % y, a.coef_ < 0), e);
    }
    return a - b * Divide(a, b).Trunc(0);
}

Decimal Decimal::PowerInt(const Decimal& base, int64_t n) {
    if (n < 0) return Divide(Of(int64_t(1)), PowerInt(base, -n));
    Decimal result = Of(int64_t(1)), b = base;
    while (n > 0) {
        if (n & 1) result = result * b;
        n >>= 1;
        if (n > 0) b = b * b;
        if (result.exp_ > 400 || result.exp_ < -400) break;  // far beyond NUMBER's range
    }
    return result;
}

int Compare(const Decimal& a, const Decimal& b) { return (a - b).Sign(); }

std::string Decimal::Text(char point) const {
    Decimal d = *this;
    d.Strip();
    if (d.coef_ == 0) return "0";
    std::string digits = DigitText(AbsOf(d.coef_));
    std::string s;
    int len = int(digits.size());
    if (d.exp_ >= 0) {
        s = digits + std::string(size_t(d.exp_), '0');
    } else {
        int pos = len + d.exp_;
        if (pos > 0) s = digits.substr(0, size_t(pos)) + point + digits.substr(size_t(pos));
        else s = std::string(1, point) + std::string(size_t(-pos), '0') + digits;
    }
    if (s.size() + (d.coef_ < 0 ? 1 : 0) > 40) {
        // too long for Oracle's 40 characters: mantissa and exponent
        int e10 = len - 1 + d.exp_;
        s = digits.substr(0, 1);
        if (len > 1) s += point + digits.substr(1);
        char buf[16];
        snprintf(buf, sizeof buf, "E%c%02d", e10 < 0 ? '-' : '+', e10 < 0 ? -e10 : e10);
        s += buf;
    }
    return (d.coef_ < 0 ? "-" : "") + s;
}

std::string Decimal::Fixed(int decimals) const {
    Decimal r = Abs().Round(decimals);
    std::string digits = DigitText(AbsOf(r.coef_));
    int e = r.exp_;
    if (e > -decimals) {
        // fewer decimals than asked: pad the coefficient
        digits += std::string(size_t(e + decimals), '0');
        e = -decimals;
    }
    if (decimals <= 0) return digits;
    if (int(digits.size()) <= decimals) digits.insert(0, size_t(decimals + 1 - int(digits.size())), '0');
    return digits.substr(0, digits.size() - size_t(decimals)) + "." + digits.substr(digits.size() - size_t(decimals));
}

std::optional<int64_t> ParseInt64(std::string_view digits) {
    int64_t v = 0;
    if (digits.empty()) return std::nullopt;
    auto res = std::from_chars(digits.data(), digits.data() + digits.size(), v);
    if (res.ec != std::errc() || res.ptr != digits.data() + digits.size()) return std::nullopt;
    return v;
}

}  // namespace oraemu
