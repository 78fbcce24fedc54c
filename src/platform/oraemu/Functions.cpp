// Oracle's SQL functions over SQLite values. Strings are UTF-8 and the
// functions count characters; a function whose text result is empty returns
// NULL, as '' is NULL in Oracle.
#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <type_traits>
#include <cstring>
#include <limits>
#include <map>
#include <vector>

#include "oraemu/EngineImpl.h"
#include "rtl/Character.h"
#include "rtl/DateTime.h"
#include "rtl/Strings.h"

namespace oraemu {

namespace {

using Ctx = sqlite3_context;
using Val = sqlite3_value;

Engine::Impl& ImplOf(Ctx* c) { return *static_cast<Engine::Impl*>(sqlite3_user_data(c)); }

bool IsNull(Val* v) { return sqlite3_value_type(v) == SQLITE_NULL; }
bool AnyNull(int n, Val** v) {
    for (int i = 0; i < n; ++i)
        if (IsNull(v[i])) return true;
    return false;
}

std::string Text(Ctx* c, Val* v) {
    switch (sqlite3_value_type(v)) {
        case SQLITE_INTEGER:
            return std::to_string(sqlite3_value_int64(v));
        case SQLITE_FLOAT:
            return NumberToText(sqlite3_value_double(v), ImplOf(c).CurrentNls());
        case SQLITE_NULL:
            return "";
        default: {
            const char* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
            return std::string(p ? p : "", size_t(sqlite3_value_bytes(v)));
        }
    }
}

// A number argument as Oracle reads it: text is converted (ORA-01722 when it
// is not a number).
Decimal Dec(Ctx* c, Val* v) {
    switch (sqlite3_value_type(v)) {
        case SQLITE_INTEGER:
            return Decimal::Of(int64_t(sqlite3_value_int64(v)));
        case SQLITE_FLOAT: {
            double d = sqlite3_value_double(v);
            if (!std::isfinite(d)) throw EOracleError(1426, "numeric overflow");
            return Decimal::Of(d);
        }
        case SQLITE_BLOB:
            throw EOracleError(932, "inconsistent datatypes: expected NUMBER got BINARY");
        default:
            return TextToDecimal(Text(c, v), ImplOf(c).CurrentNls());
    }
}

double Num(Ctx* c, Val* v) {
    switch (sqlite3_value_type(v)) {
        case SQLITE_INTEGER:
            return double(sqlite3_value_int64(v));
        case SQLITE_FLOAT:
            return sqlite3_value_double(v);
        default:
            return Dec(c, v).ToDouble();
    }
}

// A whole-number argument (a position, width, count, code or number of
// places), truncated; ORA-01428 when no 64-bit integer holds it.
int64_t Int(Ctx* c, Val* v) {
    if (sqlite3_value_type(v) == SQLITE_INTEGER) return sqlite3_value_int64(v);
    double d = std::trunc(Num(c, v));
    if (!(d >= -0x1p63 && d < 0x1p63)) {
        std::string text = std::isnan(d) ? "Nan" : std::isinf(d) ? (d < 0 ? "-Inf" : "Inf") : Text(c, v);
        throw EOracleError(1428, "argument '" + text + "' is out of range");
    }
    return int64_t(d);
}

// The longest text a function gives, in bytes: PL/SQL's limit, since blocks
// evaluate their expressions through SQL here.
constexpr size_t kMaxText = 32767;

[[noreturn]] void TooLong() { throw EOracleError(6502, "PL/SQL: numeric or value error: character string buffer too small"); }

// A date argument: a serial, or text in the session's date format, read as
// Oracle's DATE, to the whole second (a date-time bound with its
// milliseconds read in a second's last half as the next second).
double DateArg(Ctx* c, Val* v) {
    int t = sqlite3_value_type(v);
    if (t == SQLITE_INTEGER || t == SQLITE_FLOAT) return WholeSecond(sqlite3_value_double(v));
    Nls nls = ImplOf(c).CurrentNls();
    return ParseDate(Text(c, v), nls.DateFormat, nls);
}

void ResultText(Ctx* c, const std::string& s) {
    if (s.empty()) sqlite3_result_null(c);
    else sqlite3_result_text(c, s.data(), int(s.size()), SQLITE_TRANSIENT);
}

// An argument handed back as the result. A text is copied into the
// result's own buffer, which SQLite keeps from row to row, where
// sqlite3_result_value allocates a new one each time.
void ResultArg(Ctx* c, Val* v) {
    if (sqlite3_value_type(v) != SQLITE_TEXT) return sqlite3_result_value(c, v);
    const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
    if (!p) return sqlite3_result_error_nomem(c);
    sqlite3_result_text(c, p, sqlite3_value_bytes(v), SQLITE_TRANSIENT);
}

void ResultNum(Ctx* c, double v) {
    if (std::isnan(v) || std::isinf(v)) throw EOracleError(1426, "numeric overflow");
    if (v == std::floor(v) && std::fabs(v) < 9.0e15) sqlite3_result_int64(c, int64_t(v));
    else sqlite3_result_double(c, v);
}

// Whole numbers go back as integers, the rest as their nearest double.
void ResultDec(Ctx* c, const Decimal& d) {
    if (auto i = d.ToInt64()) return sqlite3_result_int64(c, *i);
    double v = d.ToDouble();
    if (std::isinf(v)) throw EOracleError(1426, "numeric overflow");
    sqlite3_result_double(c, v);
}

std::u32string U(Ctx* c, Val* v) { return rtl::ToU32(Text(c, v)); }

// ---- functions ---------------------------------------------------------------

void Concat(Ctx* c, int n, Val** v) {
    std::string r;
    for (int i = 0; i < n; ++i) {
        r += Text(c, v[i]);
        if (r.size() > kMaxText) throw EOracleError(1489, "result of string concatenation is too long");
    }
    ResultText(c, r);
}

// A number that fits the short way: N / 10^K with N below 2^53, read from a
// double as the fewest decimals that give it back (see Decimal::Of).
struct Small {
    int64_t N;
    int K;
};

constexpr int64_t kPow10[] = {1,
                              10,
                              100,
                              1000,
                              10000,
                              100000,
                              1000000,
                              10000000,
                              100000000,
                              1000000000,
                              10000000000,
                              100000000000,
                              1000000000000,
                              10000000000000,
                              100000000000000,
                              1000000000000000,
                              10000000000000000,
                              100000000000000000,
                              1000000000000000000};
constexpr double kPow10d[] = {1e0, 1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,
                              1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18};
constexpr int64_t kInt53Limit = int64_t(1) << 53;

bool SmallOf(Val* v, Small& out) {
    int t = sqlite3_value_type(v);
    if (t == SQLITE_INTEGER) {
        out = {sqlite3_value_int64(v), 0};
        return true;
    }
    if (t != SQLITE_FLOAT) return false;
    double d = sqlite3_value_double(v);
    if (std::trunc(d) == d) {
        if (!(std::fabs(d) < double(kInt53Limit))) return false;
        out = {int64_t(d), 0};
        return true;
    }
    if (!(std::fabs(d) < 1e15)) return false;
    for (int k = 1; k <= 15; ++k) {
        // the nearest integer by a cast: a wrong one on a tie only fails the test below
        double m = d * kPow10d[k];
        int64_t n = int64_t(m < 0 ? m - 0.5 : m + 0.5);
        if (n <= -kInt53Limit || n >= kInt53Limit) return false;
        if (double(n) / kPow10d[k] == d) {
            out = {n, k};
            return true;
        }
    }
    return false;
}

// N / 10^K as a result: whole numbers as integers, else the nearest double
// (one correctly rounded division). False when it does not fit the short way.
bool ResultSmall(Ctx* c, int64_t n, int k) {
    if (k == 0) {
        sqlite3_result_int64(c, n);
        return true;
    }
    if (k > 18 || n <= -kInt53Limit || n >= kInt53Limit) return false;
    if (n % kPow10[k] == 0) sqlite3_result_int64(c, n / kPow10[k]);
    else sqlite3_result_double(c, double(n) / kPow10d[k]);
    return true;
}

// Both at the scale of the one with more decimals; false on overflow.
bool Align(Small& a, Small& b) {
    if (a.K == b.K) return true;
    Small& lo = a.K < b.K ? a : b;
    int k = std::max(a.K, b.K);
    if (__builtin_mul_overflow(lo.N, kPow10[k - lo.K], &lo.N)) return false;
    lo.K = k;
    return true;
}

// + - * / on numbers, exactly in decimal. Operands that fit in 53 bits with
// few decimals (amounts, quantities, rates) take the short way in integers;
// the rest go through Decimal.
template <char Op>
void Arith(Ctx* c, int, Val** v) {
    if (AnyNull(2, v)) return sqlite3_result_null(c);
    Small a, b;
    if (SmallOf(v[0], a) && SmallOf(v[1], b)) {
        int64_t r = 0;
        switch (Op) {
            case '+':
            case '-':
                if (Align(a, b) && !(Op == '+' ? __builtin_add_overflow(a.N, b.N, &r)
                                               : __builtin_sub_overflow(a.N, b.N, &r)) &&
                    ResultSmall(c, r, a.K))
                    return;
                break;
            case '*':
                if (!__builtin_mul_overflow(a.N, b.N, &r) && ResultSmall(c, r, a.K + b.K)) return;
                break;
            default:
                if (b.N == 0) throw EOracleError(1476, "divisor is equal to zero");
                // (a.N / 10^a.K) / (b.N / 10^b.K) as a quotient of two integers
                if (Align(a, b) && a.N > -kInt53Limit && a.N < kInt53Limit && b.N > -kInt53Limit && b.N < kInt53Limit) {
                    if (a.N % b.N == 0) sqlite3_result_int64(c, a.N / b.N);
                    else sqlite3_result_double(c, double(a.N) / double(b.N));
                    return;
                }
                break;
        }
    }
    Decimal x = Dec(c, v[0]), y = Dec(c, v[1]);
    switch (Op) {
        case '+': return ResultDec(c, x + y);
        case '-': return ResultDec(c, x - y);
        case '*': return ResultDec(c, x * y);
        default:
            if (y.IsZero()) throw EOracleError(1476, "divisor is equal to zero");
            return ResultDec(c, Decimal::Divide(x, y));
    }
}

// SUM and AVG, also as window functions: an exact decimal total, kept as
// a scaled integer while it fits. SQLite's aggregate memory is only 8-byte
// aligned, so a Decimal total is copied in and out.
struct SumState {
    int64_t Count;
    bool Big;  // the total is in Total, not in N / 10^K
    int K;
    int64_t N;
    unsigned char Total[sizeof(Decimal)];
};
static_assert(std::is_trivially_copyable_v<Decimal>);

Decimal TotalOf(const SumState& st) {
    if (!st.Big) return Decimal::Divide(Decimal::Of(st.N), Decimal::Of(kPow10[st.K]));
    Decimal d;
    std::memcpy(static_cast<void*>(&d), st.Total, sizeof d);
    return d;
}

template <int Sign>
void SumStep(Ctx* c, int, Val** v) {
    if (IsNull(v[0])) return;
    auto* st = static_cast<SumState*>(sqlite3_aggregate_context(c, int(sizeof(SumState))));
    if (!st) throw EOracleError(4030, "out of process memory");
    st->Count += Sign;
    Small x;
    if (!st->Big && SmallOf(v[0], x)) {
        Small acc{st->N, st->K};
        if (Align(acc, x) && !(Sign > 0 ? __builtin_add_overflow(acc.N, x.N, &acc.N)
                                        : __builtin_sub_overflow(acc.N, x.N, &acc.N))) {
            st->N = acc.N;
            st->K = acc.K;
            return;
        }
    }
    Decimal d = Dec(c, v[0]);
    Decimal total = Sign > 0 ? TotalOf(*st) + d : TotalOf(*st) - d;
    st->Big = true;
    std::memcpy(st->Total, static_cast<const void*>(&total), sizeof total);
}

template <bool Avg>
void SumValue(Ctx* c) {
    auto* st = static_cast<SumState*>(sqlite3_aggregate_context(c, 0));
    if (!st || st->Count == 0) return sqlite3_result_null(c);
    if (!Avg) {
        if (!st->Big && ResultSmall(c, st->N, st->K)) return;
        return ResultDec(c, TotalOf(*st));
    }
    ResultDec(c, Decimal::Divide(TotalOf(*st), Decimal::Of(st->Count)));
}

// ora_put_number(v, p, s, 'column'): a value written into NUMBER(p,s)
// (p 0: NUMBER without precision): rounded half away from zero to the scale,
// ORA-01438 when its integer part needs more than p - s digits.
void PutNumber(Ctx* c, int, Val** v) {
    if (IsNull(v[0])) return sqlite3_result_null(c);
    int p = sqlite3_value_int(v[1]), s = sqlite3_value_int(v[2]);
    Small x;
    // a value already at the scale and within the digits passes as it is
    if (SmallOf(v[0], x) &&
        (p == 0 || (x.K <= s && p >= s && p - s + x.K <= 18 && x.N > -kPow10[p - s + x.K] &&
                    x.N < kPow10[p - s + x.K])) &&
        ResultSmall(c, x.N, x.K))
        return;
    Decimal d = Dec(c, v[0]);
    if (p > 0) {
        d = d.Round(s);
        bool tooLarge = p >= s ? d.IntegerDigits() > p - s
                               : Compare(d.Abs(), Decimal::PowerInt(Decimal::Of(int64_t(10)), p - s)) >= 0;
        if (tooLarge) throw EOracleError(1438, "value larger than specified precision allowed for this column");
    }
    ResultDec(c, d);
}

// ora_put_text(v, n, 'column'): a value written into VARCHAR2(n) or CHAR(n);
// numbers become Oracle's text of them; ORA-12899 beyond n characters.
void PutText(Ctx* c, int, Val** v) {
    int t = sqlite3_value_type(v[0]);
    if (t == SQLITE_NULL || t == SQLITE_BLOB) return sqlite3_result_value(c, v[0]);
    int64_t n = sqlite3_value_int64(v[1]);
    // a text of no more bytes than the column's characters fits as it is
    // (a character is one byte or more), without copying it to count them
    if (t == SQLITE_TEXT && sqlite3_value_bytes(v[0]) <= n) return ResultArg(c, v[0]);
    std::string s = Text(c, v[0]);
    int64_t len = rtl::Length(s);
    if (len > n)
        throw EOracleError(12899, "value too large for column " + Text(c, v[2]) + " (actual: " + std::to_string(len) +
                                      ", maximum: " + std::to_string(n) + ")");
    if (t == SQLITE_TEXT) return ResultArg(c, v[0]);
    ResultText(c, s);
}

void DateIn(Ctx* c, int, Val** v) {
    if (IsNull(v[0])) return sqlite3_result_null(c);
    sqlite3_result_double(c, DateArg(c, v[0]));
}

// ora_days(a, b [, k, over]): date a - date b in days, from their whole
// seconds, so that two hours are 7200 seconds of a day and not the binary
// difference of two serials near 45000 (1.99999999988 hours); with k, those
// days times k (over 0) or over k (over 1), in decimal from the seconds.
void DaysBetween(Ctx* c, int n, Val** v) {
    if (AnyNull(n > 2 ? 3 : 2, v)) return sqlite3_result_null(c);
    const double a = DateArg(c, v[0]), b = DateArg(c, v[1]);
    const int64_t secs = std::llround(a * 86400.0) - std::llround(b * 86400.0);
    if (n < 4) return sqlite3_result_double(c, double(secs) / 86400.0);
    const Decimal k = Dec(c, v[2]), day = Decimal::Of(int64_t(86400));
    if (sqlite3_value_int(v[3]) == 0) return ResultDec(c, Decimal::Divide(Decimal::Of(secs) * k, day));
    if (k.IsZero()) throw EOracleError(1476, "divisor is equal to zero");
    ResultDec(c, Decimal::Divide(Decimal::Of(secs), k * day));
}

bool LooksLikeDateFormat(const std::string& f) {
    std::string u = rtl::UpperCase(f);
    for (const char* e : {"Y", "DD", "MM", "MON", "HH", "MI", "SS", "DY", "DAY", "RR", "Q", "WW"})
        if (u.find(e) != std::string::npos) return true;
    return false;
}

Nls NlsWith(Ctx* c, int n, Val** v, int idx) {
    Nls nls = ImplOf(c).CurrentNls();
    if (idx < n && !IsNull(v[idx])) {
        std::string p = rtl::UpperCase(Text(c, v[idx]));
        if (p.find("PORTUGUESE") != std::string::npos) nls.Portuguese = true;
        else if (p.find("ENGLISH") != std::string::npos || p.find("AMERICAN") != std::string::npos)
            nls.Portuguese = false;
        size_t k = p.find("NLS_NUMERIC_CHARACTERS");
        if (k != std::string::npos) {
            size_t q = p.find('\'', k);
            if (q != std::string::npos && q + 2 < p.size()) {
                nls.Decimal = p[q + 1];
                nls.Group = p[q + 2];
            }
        }
    }
    return nls;
}

// ora_to_char(x [, fmt [, nls [, kind]]]): kind 1 date, 2 number, 0 decide
void ToChar(Ctx* c, int n, Val** v) {
    if (IsNull(v[0])) return sqlite3_result_null(c);
    int kind = n > 3 ? sqlite3_value_int(v[3]) : (n > 1 ? 8 : 0);
    bool fmtGiven = kind & 8;
    kind &= 7;
    if (fmtGiven && IsNull(v[1])) return sqlite3_result_null(c);
    bool hasFmt = fmtGiven;
    std::string fmt = hasFmt ? Text(c, v[1]) : "";
    int t = sqlite3_value_type(v[0]);
    bool numeric = t == SQLITE_INTEGER || t == SQLITE_FLOAT;
    // a code or a whole number without a format reads no session setting
    if (kind != 1 && !hasFmt && t != SQLITE_FLOAT)
        return ResultText(c, t == SQLITE_INTEGER ? std::to_string(sqlite3_value_int64(v[0])) : Text(c, v[0]));
    Nls nls = NlsWith(c, n, v, 2);
    if (kind == 0 && numeric && hasFmt && LooksLikeDateFormat(fmt)) kind = 1;
    if (kind == 1) {
        return ResultText(c, FormatDate(DateArg(c, v[0]), hasFmt ? fmt : nls.DateFormat, nls));
    }
    if (!hasFmt) return ResultText(c, NumberToText(sqlite3_value_double(v[0]), nls));
    ResultText(c, FormatNumber(Dec(c, v[0]), fmt, nls));
}

void ToDate(Ctx* c, int n, Val** v) {
    if (IsNull(v[0]) || (n > 1 && IsNull(v[1]))) return sqlite3_result_null(c);
    int t = sqlite3_value_type(v[0]);
    if ((t == SQLITE_INTEGER || t == SQLITE_FLOAT) && n == 1)
        return sqlite3_result_double(c, WholeSecond(sqlite3_value_double(v[0])));
    Nls nls = NlsWith(c, n, v, 2);
    std::string fmt = n > 1 ? Text(c, v[1]) : nls.DateFormat;
    sqlite3_result_double(c, ParseDate(rtl::Trim(Text(c, v[0])), fmt, nls));
}

void ToNumber(Ctx* c, int n, Val** v) {
    if (IsNull(v[0])) return sqlite3_result_null(c);
    int t = sqlite3_value_type(v[0]);
    if (t == SQLITE_INTEGER || t == SQLITE_FLOAT) return sqlite3_result_value(c, v[0]);
    if (n == 1 && t == SQLITE_TEXT) {
        // most often a code column of digits compared with a number: a
        // whole number of up to 15 digits is read as it is, without formats
        const unsigned char* text = sqlite3_value_text(v[0]);
        const int len = sqlite3_value_bytes(v[0]);
        if (text && len > 0 && len <= 15) {
            int64_t whole = 0;
            int i = 0;
            for (; i < len && text[i] >= '0' && text[i] <= '9'; ++i) whole = whole * 10 + (text[i] - '0');
            if (i == len) return sqlite3_result_int64(c, whole);
        }
    }
    Nls nls = NlsWith(c, n, v, 2);
    ResultNum(c, ParseNumber(Text(c, v[0]), n > 1 && !IsNull(v[1]) ? Text(c, v[1]) : "", nls));
}

double TruncDate(double d, const std::string& fmtIn) {
    std::string f = rtl::UpperCase(fmtIn);
    int y, mo, dd, h, mi, s;
    SplitSerial(d, y, mo, dd, h, mi, s);
    if (f.empty() || f == "DD" || f == "DDD" || f == "J") return std::floor(d);
    if (f == "MM" || f == "MON" || f == "MONTH" || f == "RM") return MakeSerial(y, mo, 1, 0, 0, 0);
    if (f == "YYYY" || f == "YYY" || f == "YY" || f == "Y" || f == "YEAR" || f == "SYYYY" || f == "RRRR" || f == "RR")
        return MakeSerial(y, 1, 1, 0, 0, 0);
    if (f == "Q") return MakeSerial(y, (mo - 1) / 3 * 3 + 1, 1, 0, 0, 0);
    if (f == "HH" || f == "HH24" || f == "HH12") return MakeSerial(y, mo, dd, h, 0, 0);
    if (f == "MI") return MakeSerial(y, mo, dd, h, mi, 0);
    if (f == "D" || f == "DY" || f == "DAY") {
        double day = std::floor(d);
        return day - (rtl::DayOfWeek(rtl::TDateTime(day)) - 1);
    }
    throw EOracleError(1898, "too many precision specifiers");
}

double RoundDate(double d, const std::string& fmtIn) {
    std::string f = rtl::UpperCase(fmtIn);
    int y, mo, dd, h, mi, s;
    SplitSerial(d, y, mo, dd, h, mi, s);
    if (f.empty() || f == "DD" || f == "DDD" || f == "J") return std::floor(d + 0.5);
    if (f == "MM" || f == "MON" || f == "MONTH") {
        double start = MakeSerial(y, mo, 1, 0, 0, 0);
        return dd >= 16 ? rtl::IncMonth(rtl::TDateTime(start), 1).Value : start;
    }
    if (f == "YYYY" || f == "YYY" || f == "YY" || f == "Y" || f == "YEAR" || f == "RRRR" || f == "RR")
        return MakeSerial(mo >= 7 ? y + 1 : y, 1, 1, 0, 0, 0);
    if (f == "HH" || f == "HH24") return MakeSerial(y, mo, dd, h, 0, 0) + (mi >= 30 ? 1.0 / 24 : 0);
    if (f == "MI") return MakeSerial(y, mo, dd, h, mi, 0) + (s >= 30 ? 1.0 / 1440 : 0);
    throw EOracleError(1898, "too many precision specifiers");
}

// ora_trunc(x, fmt, kind) / ora_round(x, fmt, kind): kind 1 date, 2 number,
// 0 decide; plus 8 when a second argument was written (a NULL one makes
// the result NULL).
template <bool IsRound>
void TruncRound(Ctx* c, int, Val** v) {
    if (IsNull(v[0])) return sqlite3_result_null(c);
    int kind = sqlite3_value_int(v[2]);
    bool argWritten = kind & 8;
    kind &= 7;
    bool hasArg = !IsNull(v[1]);
    if (argWritten && !hasArg) return sqlite3_result_null(c);
    int t1 = sqlite3_value_type(v[1]);
    bool textArg = hasArg && t1 == SQLITE_TEXT;
    if (kind == 1 || (kind == 0 && textArg)) {
        double d = DateArg(c, v[0]);
        std::string f = hasArg ? Text(c, v[1]) : "";
        sqlite3_result_double(c, IsRound ? RoundDate(d, f) : TruncDate(d, f));
        return;
    }
    if (kind == 0 && sqlite3_value_type(v[0]) == SQLITE_TEXT) {
        // a date written as text in a parameter
        double d;
        try {
            d = Num(c, v[0]);
        } catch (const EOracleError&) {
            d = DateArg(c, v[0]);
            sqlite3_result_double(c, IsRound ? RoundDate(d, "") : TruncDate(d, ""));
            return;
        }
        (void)d;
    }
    int64_t places = hasArg ? Int(c, v[1]) : 0;
    places = std::clamp<int64_t>(places, -130, 130);
    // An amount of few decimals to a scale of its own (the most common
    // call) in integers, half away from zero as the decimal rounds
    if (Small a; places >= 0 && SmallOf(v[0], a) && a.N != INT64_MIN) {
        const int drop = a.K - int(places);
        if (drop <= 0 && ResultSmall(c, a.N, a.K)) return;
        if (drop > 0 && drop <= 18) {
            const int64_t unit = kPow10[drop];
            const int64_t abs = a.N < 0 ? -a.N : a.N;
            int64_t q = abs / unit;
            if (IsRound && abs % unit >= unit / 2) ++q;
            if (ResultSmall(c, a.N < 0 ? -q : q, int(places))) return;
        }
    }
    Decimal x = Dec(c, v[0]);
    ResultDec(c, IsRound ? x.Round(int(places)) : x.Trunc(int(places)));
}

// What SUBSTR takes of a text of len characters: the first one (from 0) and
// how many; false when nothing (a Null).
bool SubstrPart(Ctx* c, int n, Val** v, int64_t len, int64_t& from, int64_t& count) {
    int64_t pos = Int(c, v[1]);
    if (pos == 0) pos = 1;
    if (pos < 0) pos = len + pos + 1;
    if (pos < 1 || pos > len) return false;
    count = n > 2 ? Int(c, v[2]) : len;
    if (count < 1) return false;
    from = pos - 1;
    count = std::min(count, len - from);
    return true;
}

void Substr(Ctx* c, int n, Val** v) {
    if (AnyNull(n, v)) return sqlite3_result_null(c);
    int64_t from = 0, count = 0;
    if (sqlite3_value_type(v[0]) == SQLITE_TEXT) {
        // a text of single-byte characters (codes, CSTs) is cut by its bytes
        const char* p = reinterpret_cast<const char*>(sqlite3_value_text(v[0]));
        const int64_t len = sqlite3_value_bytes(v[0]);
        if (p && std::all_of(p, p + len, [](char ch) { return static_cast<unsigned char>(ch) < 0x80; })) {
            if (!SubstrPart(c, n, v, len, from, count)) return sqlite3_result_null(c);
            return sqlite3_result_text(c, p + from, int(count), SQLITE_TRANSIENT);
        }
    }
    std::u32string s = U(c, v[0]);
    if (!SubstrPart(c, n, v, int64_t(s.size()), from, count)) return sqlite3_result_null(c);
    ResultText(c, rtl::FromU32(s.substr(size_t(from), size_t(count))));
}

void Instr(Ctx* c, int n, Val** v) {
    if (AnyNull(n, v)) return sqlite3_result_null(c);
    std::u32string s = U(c, v[0]), sub = U(c, v[1]);
    int64_t start = n > 2 ? Int(c, v[2]) : 1;
    int64_t occ = n > 3 ? Int(c, v[3]) : 1;
    if (occ < 1) throw EOracleError(1428, "argument '" + std::to_string(occ) + "' is out of range");
    if (start == 0 || sub.empty()) return sqlite3_result_int64(c, 0);
    int64_t len = int64_t(s.size());
    if (start > 0) {
        size_t p = size_t(start - 1);
        for (;;) {
            p = s.find(sub, p);
            if (p == std::u32string::npos) return sqlite3_result_int64(c, 0);
            if (--occ == 0) return sqlite3_result_int64(c, int64_t(p) + 1);
            ++p;
        }
    }
    int64_t p = len + start;  // backwards from this index
    while (p >= 0) {
        size_t f = s.rfind(sub, size_t(p));
        if (f == std::u32string::npos) break;
        if (--occ == 0) return sqlite3_result_int64(c, int64_t(f) + 1);
        p = int64_t(f) - 1;
    }
    sqlite3_result_int64(c, 0);
}

void Length(Ctx* c, int, Val** v) {
    if (IsNull(v[0])) return sqlite3_result_null(c);
    sqlite3_result_int64(c, int64_t(U(c, v[0]).size()));
}

void LengthB(Ctx* c, int, Val** v) {
    if (IsNull(v[0])) return sqlite3_result_null(c);
    sqlite3_result_int64(c, int64_t(Text(c, v[0]).size()));
}

void Upper(Ctx* c, int, Val** v) {
    if (IsNull(v[0])) return sqlite3_result_null(c);
    ResultText(c, rtl::AnsiUpperCase(Text(c, v[0])));
}

void Lower(Ctx* c, int, Val** v) {
    if (IsNull(v[0])) return sqlite3_result_null(c);
    ResultText(c, rtl::AnsiLowerCase(Text(c, v[0])));
}

void Initcap(Ctx* c, int, Val** v) {
    if (IsNull(v[0])) return sqlite3_result_null(c);
    std::u32string s = rtl::ToU32(rtl::AnsiLowerCase(Text(c, v[0])));
    bool start = true;
    for (auto& ch : s) {
        const bool alnum = rtl::IsLetterOrDigit(ch);
        if (alnum && start) {
            std::string up = rtl::AnsiUpperCase(rtl::FromU32(std::u32string(1, ch)));
            std::u32string u = rtl::ToU32(up);
            if (u.size() == 1) ch = u[0];
        }
        start = !alnum;
    }
    ResultText(c, rtl::FromU32(s));
}

template <bool Left>
void Pad(Ctx* c, int n, Val** v) {
    if (AnyNull(n, v)) return sqlite3_result_null(c);
    std::u32string s = U(c, v[0]);
    int64_t width = Int(c, v[1]);
    std::u32string pad = n > 2 ? U(c, v[2]) : U" ";
    if (width <= 0 || pad.empty()) return sqlite3_result_null(c);
    if (int64_t(s.size()) >= width) return ResultText(c, rtl::FromU32(s.substr(0, size_t(width))));
    if (width > int64_t(kMaxText)) TooLong();
    std::u32string fill;
    fill.reserve(size_t(width) - s.size());
    while (int64_t(fill.size() + s.size()) < width) fill += pad[fill.size() % pad.size()];
    std::string r = rtl::FromU32(Left ? fill + s : s + fill);
    if (r.size() > kMaxText) TooLong();
    ResultText(c, r);
}

std::u32string TrimSet(const std::u32string& s, const std::u32string& set, bool left, bool right) {
    size_t b = 0, e = s.size();
    if (left)
        while (b < e && set.find(s[b]) != std::u32string::npos) ++b;
    if (right)
        while (e > b && set.find(s[e - 1]) != std::u32string::npos) --e;
    return s.substr(b, e - b);
}

template <bool Left>
void LRTrim(Ctx* c, int n, Val** v) {
    if (AnyNull(n, v)) return sqlite3_result_null(c);
    std::u32string set = n > 1 ? U(c, v[1]) : U" ";
    ResultText(c, rtl::FromU32(TrimSet(U(c, v[0]), set, Left, !Left)));
}

void Trim(Ctx* c, int, Val** v) {
    if (IsNull(v[0]) || IsNull(v[1])) return sqlite3_result_null(c);
    std::u32string set = U(c, v[1]);
    if (set.size() != 1) throw EOracleError(30001, "trim set should have only one character");
    std::string mode = Text(c, v[2]);
    ResultText(c, rtl::FromU32(TrimSet(U(c, v[0]), set, mode != "TRAILING", mode != "LEADING")));
}

void Replace(Ctx* c, int n, Val** v) {
    if (IsNull(v[0])) return sqlite3_result_null(c);
    std::string s = Text(c, v[0]);
    if (IsNull(v[1])) return ResultText(c, s);
    std::string from = Text(c, v[1]);
    std::string to = n > 2 ? Text(c, v[2]) : "";
    std::string r;
    size_t p = 0;
    for (;;) {
        size_t f = s.find(from, p);
        if (f == std::string::npos) break;
        r += s.substr(p, f - p) + to;
        if (r.size() > kMaxText) TooLong();
        p = f + from.size();
    }
    r += s.substr(p);
    ResultText(c, r);
}

void Translate(Ctx* c, int n, Val** v) {
    if (AnyNull(n, v)) return sqlite3_result_null(c);
    std::u32string s = U(c, v[0]), from = U(c, v[1]), to = U(c, v[2]);
    std::u32string r;
    for (char32_t ch : s) {
        size_t k = from.find(ch);
        if (k == std::u32string::npos) r += ch;
        else if (k < to.size()) r += to[k];
    }
    ResultText(c, rtl::FromU32(r));
}

void Chr(Ctx* c, int, Val** v) {
    if (IsNull(v[0])) return sqlite3_result_null(c);
    int64_t code = Int(c, v[0]);
    if (code < 0 || code > 0x10FFFF) throw EOracleError(1428, "argument '" + std::to_string(code) + "' is out of range");
    std::string s = code < 0x80 ? std::string(1, char(code)) : rtl::CharToUtf8(char32_t(code));
    if (code == 0) return sqlite3_result_text(c, "\0", 1, SQLITE_TRANSIENT);
    ResultText(c, s);
}

// HEXTORAW(text): the bytes the hexadecimal digits spell (a RAW or BLOB
// value); ORA-01465 for any other character or an odd count.
void HexToRaw(Ctx* c, int, Val** v) {
    if (IsNull(v[0])) return sqlite3_result_null(c);
    const std::string s = Text(c, v[0]);
    auto digito = [](char ch) -> int {
        if (ch >= '0' && ch <= '9') return ch - '0';
        if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
        if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
        return -1;
    };
    if (s.size() % 2 != 0) throw EOracleError(1465, "invalid hex number");
    std::vector<unsigned char> bytes;
    bytes.reserve(s.size() / 2);
    for (size_t i = 0; i < s.size(); i += 2) {
        const int hi = digito(s[i]), lo = digito(s[i + 1]);
        if (hi < 0 || lo < 0) throw EOracleError(1465, "invalid hex number");
        bytes.push_back(static_cast<unsigned char>(hi * 16 + lo));
    }
    if (bytes.empty()) return sqlite3_result_null(c);
    sqlite3_result_blob(c, bytes.data(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
}

void Ascii(Ctx* c, int, Val** v) {
    if (IsNull(v[0])) return sqlite3_result_null(c);
    std::u32string s = U(c, v[0]);
    if (s.empty()) return sqlite3_result_null(c);
    sqlite3_result_int64(c, int64_t(s[0]));
}

double AddMonths(double d, int64_t n) {
    int y, mo, dd, h, mi, s;
    SplitSerial(d, y, mo, dd, h, mi, s);
    double timePart = d - std::floor(d);
    bool lastDay = dd == rtl::DaysInAMonth(y, mo);
    // years 1 to 9999 span fewer than 120 000 months: beyond that no result is a date
    constexpr int64_t kMonths = 120000;
    if (n <= -kMonths || n >= kMonths) DateOutOfRange();
    int64_t total = int64_t(y) * 12 + (mo - 1) + n;
    if (total < 12 || total >= 10000 * 12) DateOutOfRange();
    int ny = int(total / 12), nm = int(total % 12) + 1;
    int maxd = rtl::DaysInAMonth(ny, nm);
    int nd = lastDay ? maxd : std::min(dd, maxd);
    return rtl::EncodeDate(ny, nm, nd).Value + timePart;
}

void AddMonthsFn(Ctx* c, int, Val** v) {
    if (AnyNull(2, v)) return sqlite3_result_null(c);
    sqlite3_result_double(c, AddMonths(DateArg(c, v[0]), Int(c, v[1])));
}

void LastDay(Ctx* c, int, Val** v) {
    if (IsNull(v[0])) return sqlite3_result_null(c);
    double d = DateArg(c, v[0]);
    int y, mo, dd, h, mi, s;
    SplitSerial(d, y, mo, dd, h, mi, s);
    sqlite3_result_double(c, d + (rtl::DaysInAMonth(y, mo) - dd));
}

void MonthsBetween(Ctx* c, int, Val** v) {
    if (AnyNull(2, v)) return sqlite3_result_null(c);
    double a = DateArg(c, v[0]), b = DateArg(c, v[1]);
    int y1, m1, d1, h1, mi1, s1, y2, m2, d2, h2, mi2, s2;
    SplitSerial(a, y1, m1, d1, h1, mi1, s1);
    SplitSerial(b, y2, m2, d2, h2, mi2, s2);
    double months = (y1 - y2) * 12.0 + (m1 - m2);
    bool last1 = d1 == rtl::DaysInAMonth(y1, m1), last2 = d2 == rtl::DaysInAMonth(y2, m2);
    if (d1 == d2 || (last1 && last2)) return ResultNum(c, months);
    double secs1 = h1 * 3600 + mi1 * 60 + s1, secs2 = h2 * 3600 + mi2 * 60 + s2;
    ResultNum(c, months + ((d1 - d2) + (secs1 - secs2) / 86400.0) / 31.0);
}

void NextDay(Ctx* c, int, Val** v) {
    if (AnyNull(2, v)) return sqlite3_result_null(c);
    double d = DateArg(c, v[0]);
    std::string name = rtl::AnsiUpperCase(rtl::Trim(Text(c, v[1])));
    static const char* const en[] = {"SUNDAY", "MONDAY", "TUESDAY", "WEDNESDAY", "THURSDAY", "FRIDAY", "SATURDAY"};
    static const char* const pt[] = {"DOMINGO", "SEGUNDA", "TERÇA", "QUARTA", "QUINTA", "SEXTA", "SÁBADO"};
    int target = 0;
    for (int i = 0; i < 7 && !target; ++i) {
        std::string e = en[i], p = pt[i];
        if (name.size() >= 3 && (e.rfind(name, 0) == 0 || p.rfind(name.substr(0, std::min(name.size(), p.size())), 0) == 0 ||
                                 name.rfind(p, 0) == 0))
            target = i + 1;
    }
    if (!target) throw EOracleError(1846, "not a valid day of the week");
    double day = std::floor(d);
    int dow = rtl::DayOfWeek(rtl::TDateTime(day));
    int ahead = (target - dow + 7) % 7;
    if (ahead == 0) ahead = 7;
    sqlite3_result_double(c, d + ahead);
}

// Compares as Oracle does after converting to the first argument's kind.
int CompareVals(Ctx* c, Val* a, Val* b) {
    int ta = sqlite3_value_type(a);
    if (ta == SQLITE_INTEGER || ta == SQLITE_FLOAT) return Compare(Dec(c, a), Dec(c, b));
    return Text(c, a).compare(Text(c, b));
}

template <bool Greatest>
void GreatestLeast(Ctx* c, int n, Val** v) {
    if (AnyNull(n, v)) return sqlite3_result_null(c);
    int best = 0;
    for (int i = 1; i < n; ++i) {
        int cmp = CompareVals(c, v[i], v[best]);
        if (Greatest ? cmp > 0 : cmp < 0) best = i;
    }
    int ta = sqlite3_value_type(v[0]);
    if ((ta == SQLITE_INTEGER || ta == SQLITE_FLOAT) && sqlite3_value_type(v[best]) == SQLITE_TEXT)
        return ResultDec(c, Dec(c, v[best]));
    ResultArg(c, v[best]);
}

void Mod(Ctx* c, int, Val** v) {
    if (AnyNull(2, v)) return sqlite3_result_null(c);
    ResultDec(c, Decimal::Mod(Dec(c, v[0]), Dec(c, v[1])));
}

void AbsFn(Ctx* c, int, Val** v) {
    if (IsNull(v[0])) return sqlite3_result_null(c);
    ResultDec(c, Dec(c, v[0]).Abs());
}

template <double (*F)(double)>
void Math1(Ctx* c, int, Val** v) {
    if (IsNull(v[0])) return sqlite3_result_null(c);
    ResultNum(c, F(Num(c, v[0])));
}
double Sign(double x) { return x > 0 ? 1 : x < 0 ? -1 : 0; }
double SqrtChecked(double x) {
    if (x < 0) throw EOracleError(1428, "argument '" + NumberToText(x, Nls()) + "' is out of range");
    return std::sqrt(x);
}
double LnChecked(double x) {
    if (x <= 0) throw EOracleError(1428, "argument '" + NumberToText(x, Nls()) + "' is out of range");
    return std::log(x);
}
double Ceil(double x) { return std::ceil(x); }
double Floor(double x) { return std::floor(x); }
double Exp(double x) { return std::exp(x); }

void Power(Ctx* c, int, Val** v) {
    if (AnyNull(2, v)) return sqlite3_result_null(c);
    Decimal e = Dec(c, v[1]);
    // whole exponents multiply exactly: POWER(1.1, 2) is 1.21
    if (e.IsInteger() && Compare(e.Abs(), Decimal::Of(int64_t(1000))) < 0) {
        Decimal b = Dec(c, v[0]);
        if (b.IsZero() && e.Sign() < 0) throw EOracleError(1428, "argument '0' is out of range");
        return ResultDec(c, Decimal::PowerInt(b, *e.ToInt64()));
    }
    double base = Num(c, v[0]);
    if (base < 0) throw EOracleError(1428, "argument '" + NumberToText(base, Nls()) + "' is out of range");
    ResultNum(c, std::pow(base, e.ToDouble()));
}

void Extract(Ctx* c, int, Val** v) {
    if (IsNull(v[1])) return sqlite3_result_null(c);
    int y, mo, d, h, mi, s;
    SplitSerial(DateArg(c, v[1]), y, mo, d, h, mi, s);
    std::string f = Text(c, v[0]);
    int r = f == "YEAR" ? y : f == "MONTH" ? mo : f == "DAY" ? d : f == "HOUR" ? h : f == "MINUTE" ? mi : f == "SECOND" ? s : -1;
    if (r < 0) throw EOracleError(1741, "invalid EXTRACT field");
    sqlite3_result_int64(c, r);
}

// Oracle's clock reads whole seconds: with the fraction, a date written in a
// second's last half printed as the next second (23:59:59.6 as the next day).
void Sysdate(Ctx* c, int, Val**) { sqlite3_result_double(c, WholeSecond(rtl::Now().Value)); }
void User(Ctx* c, int, Val**) { ResultText(c, ImplOf(c).Sess.User); }
void Uid(Ctx* c, int, Val**) {
    if (ImplOf(c).Sess.UserId) return sqlite3_result_int64(c, ImplOf(c).Sess.UserId);
    int64_t h = 0;
    for (char ch : ImplOf(c).Sess.User) h = (h * 31 + static_cast<unsigned char>(ch)) % 100000;
    sqlite3_result_int64(c, h);
}

std::string HostName() {
    char buf[256] = {};
    if (gethostname(buf, sizeof buf - 1) != 0) return "localhost";
    return buf;
}

std::string OsUser() {
    if (const passwd* pw = getpwuid(geteuid()); pw && pw->pw_name) return pw->pw_name;
    const char* env = std::getenv("USER");
    return env ? env : "";
}

// A database file's name without its folder and extension; an in-memory
// database is "MEMORY".
std::string DatabaseName(const std::string& server) {
    if (server.rfind("file:", 0) == 0 && (server.find("vfs=memdb") != std::string::npos ||
                                          server.find("mode=memory") != std::string::npos))
        return "MEMORY";
    std::string path = server.substr(0, server.find('?'));
    if (path.rfind("file:", 0) == 0) path.erase(0, 5);
    return std::filesystem::path(path).stem().string();
}

// SYS_CONTEXT('USERENV', key [, length]): what the session knows of itself.
// The database server and the client are this machine; the database is
// named after its file. Another namespace is a context nobody set: Null.
void SysContext(Ctx* c, int n, Val** v) {
    if (n < 2 || n > 3) throw EOracleError(909, "invalid number of arguments");
    const std::string space = rtl::UpperCase(Text(c, v[0]));
    const std::string key = rtl::UpperCase(Text(c, v[1]));
    int64_t length = 256;
    if (n == 3 && !IsNull(v[2])) length = std::clamp<int64_t>(sqlite3_value_int64(v[2]), 1, 4000);
    if (space != "USERENV") return sqlite3_result_null(c);
    Engine::Impl& m = ImplOf(c);
    std::string value;
    if (key == "SESSION_USER") value = m.Sess.User;
    else if (key == "SERVER_HOST" || key == "HOST") value = HostName();
    else if (key == "OS_USER") value = OsUser();
    else if (key == "DB_NAME") value = DatabaseName(m.Server);
    else throw EOracleError(2003, "invalid USERENV parameter");
    if (rtl::Length(value) > length) value = rtl::Copy(value, 1, int(length));
    ResultText(c, value);
}

void NextVal(Ctx* c, int, Val** v) {
    // the sequence's name as SQLite holds it: no copy per value
    if (sqlite3_value_type(v[0]) == SQLITE_TEXT) {
        const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(v[0]));
        return sqlite3_result_int64(c, ImplOf(c).NextVal(std::string_view(p, size_t(sqlite3_value_bytes(v[0])))));
    }
    sqlite3_result_int64(c, ImplOf(c).NextVal(Text(c, v[0])));
}
// ROWNUM as the rows come, counted in the statement's own run: the count
// lives with the call's constant argument, which SQLite drops when the
// statement ends or is reset, so every run starts again at 1. A count SQLite
// could not keep is refused rather than started again.
void Rownum(Ctx* c, int, Val**) {
    auto* n = static_cast<int64_t*>(sqlite3_get_auxdata(c, 0));
    if (!n) {
        n = static_cast<int64_t*>(sqlite3_malloc64(sizeof(int64_t)));
        if (!n) return sqlite3_result_error_nomem(c);
        *n = 0;
        sqlite3_set_auxdata(c, 0, n, sqlite3_free);
        if (sqlite3_get_auxdata(c, 0) != n) return sqlite3_result_error(c, "ROWNUM count lost", -1);
    }
    sqlite3_result_int64(c, ++*n);
}
void CurrValFn(Ctx* c, int, Val** v) { sqlite3_result_int64(c, ImplOf(c).CurrValOf(Text(c, v[0]))); }

// The routine a call names, kept with the statement while its name is the
// same constant and no routine was registered since (entries are never
// removed from the registry, so the pointer stays valid).
struct CalledRoutine {
    const Routine* R;
    uint64_t Version;
};

void Call(Ctx* c, int n, Val** v) {
    const uint64_t version = RoutineRegistryVersion();
    const Routine* r = nullptr;
    if (auto* kept = static_cast<CalledRoutine*>(sqlite3_get_auxdata(c, 0)); kept && kept->Version == version) {
        r = kept->R;
    } else {
        std::string name = Text(c, v[0]);
        r = FindRoutine(name);
        if (!r) throw EOracleError(904, "\"" + name + "\": invalid identifier");
        if (r->Kind != RoutineKind::Function)
            throw EOracleError(904, "\"" + name + "\": invalid identifier");
        sqlite3_set_auxdata(c, 0, new CalledRoutine{r, version}, [](void* p) { delete static_cast<CalledRoutine*>(p); });
    }
    RoutineArgs args;
    for (int i = 1; i < n; ++i) args.push_back({"", ToVariant(v[i]), false});
    ResultVariant(c, r->Fn(*ImplOf(c).Self, args));
}

// ora_call_link(link, name, args...): a function of the linked database,
// run on that database's own session.
void CallLink(Ctx* c, int n, Val** v) {
    std::string link = Text(c, v[0]);
    std::string name = Text(c, v[1]);
    const Routine* r = FindRoutine(name);
    if (!r || r->Kind != RoutineKind::Function) throw EOracleError(904, "\"" + name + "\": invalid identifier");
    RoutineArgs args;
    for (int i = 2; i < n; ++i) args.push_back({"", ToVariant(v[i]), false});
    Engine& remote = ImplOf(c).LinkSession(link);
    ResultVariant(c, r->Fn(remote, args));
}

// COUNT(DISTINCT x) as a window function: the values of the frame and how
// often each is in it.
struct DistinctState {
    std::map<std::string, int64_t>* Seen;
};

std::string DistinctKey(Ctx* c, Val* v) {
    switch (sqlite3_value_type(v)) {
        case SQLITE_INTEGER:
        case SQLITE_FLOAT:
            return "n" + Dec(c, v).Text();
        case SQLITE_BLOB:
            return "b" + std::string(static_cast<const char*>(sqlite3_value_blob(v)), size_t(sqlite3_value_bytes(v)));
        default:
            return "t" + Text(c, v);
    }
}

template <int Sign>
void DistinctStep(Ctx* c, int, Val** v) {
    if (IsNull(v[0])) return;
    auto* st = static_cast<DistinctState*>(sqlite3_aggregate_context(c, int(sizeof(DistinctState))));
    if (!st) throw EOracleError(4030, "out of process memory");
    if (!st->Seen) st->Seen = new std::map<std::string, int64_t>();
    std::string key = DistinctKey(c, v[0]);
    if (Sign > 0) {
        ++(*st->Seen)[key];
    } else if (auto it = st->Seen->find(key); it != st->Seen->end() && --it->second == 0) {
        st->Seen->erase(it);
    }
}

void DistinctValue(Ctx* c) {
    auto* st = static_cast<DistinctState*>(sqlite3_aggregate_context(c, 0));
    sqlite3_result_int64(c, st && st->Seen ? int64_t(st->Seen->size()) : 0);
}

void DistinctFinal(Ctx* c) {
    DistinctValue(c);
    auto* st = static_cast<DistinctState*>(sqlite3_aggregate_context(c, 0));
    if (st) {
        delete st->Seen;
        st->Seen = nullptr;
    }
}

using SqlFn = void (*)(Ctx*, int, Val**);
using SqlFinal = void (*)(Ctx*);

template <SqlFn F>
void Guarded(Ctx* c, int n, Val** v) {
    try {
        F(c, n, v);
    } catch (...) {
        ImplOf(c).Pending = std::current_exception();
        sqlite3_result_error(c, "oraemu function error", -1);
    }
}

template <SqlFinal F>
void GuardedFinal(Ctx* c) {
    try {
        F(c);
    } catch (...) {
        ImplOf(c).Pending = std::current_exception();
        sqlite3_result_error(c, "oraemu function error", -1);
    }
}

}  // namespace

rtl::Variant ToVariant(sqlite3_value* v) {
    switch (sqlite3_value_type(v)) {
        case SQLITE_INTEGER:
            return rtl::Variant(static_cast<long long>(sqlite3_value_int64(v)));
        case SQLITE_FLOAT:
            return rtl::Variant(sqlite3_value_double(v));
        case SQLITE_TEXT:
            return rtl::Variant(std::string(reinterpret_cast<const char*>(sqlite3_value_text(v)),
                                            size_t(sqlite3_value_bytes(v))));
        case SQLITE_BLOB: {
            const auto* p = static_cast<const uint8_t*>(sqlite3_value_blob(v));
            return rtl::Variant(rtl::Bytes(p, p + sqlite3_value_bytes(v)));
        }
        default:
            return rtl::Null;
    }
}

void ResultVariant(sqlite3_context* c, const rtl::Variant& r) {
    switch (r.Type()) {
        case rtl::VarType::Empty:
        case rtl::VarType::Null:
            return sqlite3_result_null(c);
        case rtl::VarType::Integer:
            return sqlite3_result_int64(c, r.AsInteger());
        case rtl::VarType::Boolean:
            return sqlite3_result_int64(c, r.AsBoolean() ? 1 : 0);
        case rtl::VarType::Double:
        case rtl::VarType::DateTime:
            return sqlite3_result_double(c, r.AsFloat());
        case rtl::VarType::String:
            return ResultText(c, r.AsString());
        case rtl::VarType::Bytes: {
            rtl::Bytes b = r.AsBytes();
            if (b.empty()) return sqlite3_result_null(c);
            return sqlite3_result_blob(c, b.data(), int(b.size()), SQLITE_TRANSIENT);
        }
    }
}

void RegisterFunctions(Engine::Impl& impl) {
    struct Def {
        const char* Name;
        int Args;
        bool Deterministic;
        SqlFn Fn;
    };
    static const Def defs[] = {
        {"ora_concat", -1, true, Guarded<Concat>},
        {"ora_add", 2, true, Guarded<Arith<'+'>>},
        {"ora_sub", 2, true, Guarded<Arith<'-'>>},
        {"ora_mul", 2, true, Guarded<Arith<'*'>>},
        {"ora_div", 2, true, Guarded<Arith<'/'>>},
        {"ora_date_in", 1, true, Guarded<DateIn>},
        {"ora_days", -1, true, Guarded<DaysBetween>},
        {"ora_put_number", 4, true, Guarded<PutNumber>},
        {"ora_put_text", 3, true, Guarded<PutText>},
        {"ora_to_char", -1, true, Guarded<ToChar>},
        {"ora_to_date", -1, true, Guarded<ToDate>},
        {"ora_to_number", -1, true, Guarded<ToNumber>},
        {"ora_trunc", 3, true, Guarded<TruncRound<false>>},
        {"ora_round", 3, true, Guarded<TruncRound<true>>},
        {"ora_substr", -1, true, Guarded<Substr>},
        {"ora_instr", -1, true, Guarded<Instr>},
        {"ora_length", 1, true, Guarded<Length>},
        {"ora_lengthb", 1, true, Guarded<LengthB>},
        {"ora_upper", 1, true, Guarded<Upper>},
        {"ora_lower", 1, true, Guarded<Lower>},
        {"ora_initcap", 1, true, Guarded<Initcap>},
        {"ora_lpad", -1, true, Guarded<Pad<true>>},
        {"ora_rpad", -1, true, Guarded<Pad<false>>},
        {"ora_ltrim", -1, true, Guarded<LRTrim<true>>},
        {"ora_rtrim", -1, true, Guarded<LRTrim<false>>},
        {"ora_trim", 3, true, Guarded<Trim>},
        {"ora_replace", -1, true, Guarded<Replace>},
        {"ora_translate", 3, true, Guarded<Translate>},
        {"ora_chr", 1, true, Guarded<Chr>},
        {"ora_ascii", 1, true, Guarded<Ascii>},
        {"ora_hextoraw", 1, true, Guarded<HexToRaw>},
        {"ora_add_months", 2, true, Guarded<AddMonthsFn>},
        {"ora_last_day", 1, true, Guarded<LastDay>},
        {"ora_months_between", 2, true, Guarded<MonthsBetween>},
        {"ora_next_day", 2, true, Guarded<NextDay>},
        {"ora_greatest", -1, true, Guarded<GreatestLeast<true>>},
        {"ora_least", -1, true, Guarded<GreatestLeast<false>>},
        {"ora_mod", 2, true, Guarded<Mod>},
        {"ora_abs", 1, true, Guarded<AbsFn>},
        {"ora_ceil", 1, true, Guarded<Math1<Ceil>>},
        {"ora_floor", 1, true, Guarded<Math1<Floor>>},
        {"ora_sign", 1, true, Guarded<Math1<Sign>>},
        {"ora_sqrt", 1, true, Guarded<Math1<SqrtChecked>>},
        {"ora_exp", 1, true, Guarded<Math1<Exp>>},
        {"ora_ln", 1, true, Guarded<Math1<LnChecked>>},
        {"ora_power", 2, true, Guarded<Power>},
        {"ora_extract", 2, true, Guarded<Extract>},
        // constant within one execution, as SYSDATE is within a statement
        {"ora_sysdate", 0, true, Guarded<Sysdate>},
        {"ora_user", 0, true, Guarded<User>},
        {"ora_uid", 0, true, Guarded<Uid>},
        {"ora_sys_context", -1, true, Guarded<SysContext>},
        {"ora_nextval", 1, false, Guarded<NextVal>},
        {"ora_currval", 1, false, Guarded<CurrValFn>},
        {"ora_rownum", 1, false, Guarded<Rownum>},
        {"ora_call", -1, false, Guarded<Call>},
        {"ora_call_link", -1, false, Guarded<CallLink>},
    };
    for (const Def& d : defs) {
        int flags = SQLITE_UTF8 | (d.Deterministic ? SQLITE_DETERMINISTIC : 0);
        sqlite3_create_function_v2(impl.Db, d.Name, d.Args, flags, &impl, d.Fn, nullptr, nullptr, nullptr);
    }
    // aggregates that are window functions too
    struct Agg {
        const char* Name;
        SqlFn Step, Inverse;
        SqlFinal Value, Final;
    };
    static const Agg aggs[] = {
        {"ora_sum", Guarded<SumStep<1>>, Guarded<SumStep<-1>>, GuardedFinal<SumValue<false>>,
         GuardedFinal<SumValue<false>>},
        {"ora_avg", Guarded<SumStep<1>>, Guarded<SumStep<-1>>, GuardedFinal<SumValue<true>>,
         GuardedFinal<SumValue<true>>},
        {"ora_count_distinct", Guarded<DistinctStep<1>>, Guarded<DistinctStep<-1>>, GuardedFinal<DistinctValue>,
         GuardedFinal<DistinctFinal>},
    };
    for (const Agg& a : aggs)
        sqlite3_create_window_function(impl.Db, a.Name, 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, &impl, a.Step,
                                       a.Final, a.Value, a.Inverse, nullptr);
    RegisterTriggerFunctions(impl);
}

}  // namespace oraemu
