// TDateTime arithmetic, the replaceable clock, and date/time text.
#include "rtl/DateTime.h"
#include "rtl/Messages.h"

#include <cmath>
#include <cstdio>
#include <ctime>
#include <mutex>

#include "rtl/Exception.h"
#include "rtl/Strings.h"

namespace rtl {

namespace {

constexpr int64_t MSecsPerDay = 86400000;
constexpr int64_t UnixDateDelta = 25569;  // 1970-01-01 as a TDateTime

// Days since 1970-01-01 of a proleptic Gregorian date.
int64_t DaysFromCivil(int64_t y, int m, int d) {
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

void CivilFromDays(int64_t z, int& y, int& m, int& d) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    d = int(doy - (153 * mp + 2) / 5 + 1);
    m = int(mp < 10 ? mp + 3 : mp - 9);
    y = int(yoe + era * 400 + (m <= 2));
}

// The value as whole milliseconds; the time of day of a negative date counts
// forward from its midnight, as Delphi's.
struct Stamp {
    int64_t Day;   // days since 1899-12-30
    int64_t MSec;  // 0 .. MSecsPerDay-1
};

Stamp ToStamp(double dt) {
    const double total = std::round(dt * double(MSecsPerDay));
    const int64_t ms = std::isfinite(total) && std::fabs(total) < 9e18 ? int64_t(total) : 0;
    Stamp s;
    s.Day = ms / MSecsPerDay;
    s.MSec = (ms < 0 ? -ms : ms) % MSecsPerDay;
    return s;
}

double FromStamp(int64_t day, int64_t msec) {
    const double t = double(msec) / double(MSecsPerDay);
    return day >= 0 ? double(day) + t : double(day) - t;
}

// Whole milliseconds on a linear scale (negative dates made linear).
int64_t LinearMSecs(double dt) {
    const Stamp s = ToStamp(dt);
    return s.Day * MSecsPerDay + s.MSec;
}

TDateTime SystemNow() {
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    tm t{};
    const time_t secs = ts.tv_sec;
    localtime_r(&secs, &t);
    return EncodeDateTime(t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min,
                          t.tm_sec > 59 ? 59 : t.tm_sec, int(ts.tv_nsec / 1000000));
}

std::mutex& ClockMutex() {
    static std::mutex m;
    return m;
}

ClockFn& Clock() {
    static ClockFn c;
    return c;
}

}  // namespace

// ---- the clock -------------------------------------------------------------------

void SetClock(ClockFn clock) {
    std::lock_guard<std::mutex> lock(ClockMutex());
    Clock() = std::move(clock);
}

void FixClock(TDateTime at) {
    SetClock([at] { return at; });
}

TDateTime Now() {
    ClockFn c;
    {
        std::lock_guard<std::mutex> lock(ClockMutex());
        c = Clock();
    }
    return c ? c() : SystemNow();
}

TDateTime Date() { return DateOf(Now()); }
TDateTime Time() { return TimeOf(Now()); }

// ---- encode / decode -----------------------------------------------------------

bool IsLeapYear(int year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

int DaysInAMonth(int year, int month) {
    static constexpr int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

bool TryEncodeDate(int year, int month, int day, TDateTime& out) {
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInAMonth(year, month))
        return false;
    out = double(DaysFromCivil(year, month, day) + UnixDateDelta);
    return true;
}

bool TryEncodeTime(int hour, int min, int sec, int msec, TDateTime& out) {
    if (hour < 0 || hour > 23 || min < 0 || min > 59 || sec < 0 || sec > 59 || msec < 0 || msec > 999)
        return false;
    out = double(((int64_t(hour) * 60 + min) * 60 + sec) * 1000 + msec) / double(MSecsPerDay);
    return true;
}

TDateTime EncodeDate(int year, int month, int day) {
    TDateTime d;
    if (!TryEncodeDate(year, month, day, d)) throw EConvertError(msg::InvalidDateEncode());
    return d;
}

TDateTime EncodeTime(int hour, int min, int sec, int msec) {
    TDateTime t;
    if (!TryEncodeTime(hour, min, sec, msec, t)) throw EConvertError(msg::InvalidTimeEncode());
    return t;
}

TDateTime EncodeDateTime(int year, int month, int day, int hour, int min, int sec, int msec) {
    const double d = EncodeDate(year, month, day);
    const double t = EncodeTime(hour, min, sec, msec);
    return d >= 0 ? d + t : d - t;
}

void DecodeDate(TDateTime dt, int& year, int& month, int& day) {
    CivilFromDays(ToStamp(dt).Day - UnixDateDelta, year, month, day);
}

void DecodeTime(TDateTime dt, int& hour, int& min, int& sec, int& msec) {
    int64_t ms = ToStamp(dt).MSec;
    msec = int(ms % 1000);
    ms /= 1000;
    sec = int(ms % 60);
    ms /= 60;
    min = int(ms % 60);
    hour = int(ms / 60);
}

void DecodeDateTime(TDateTime dt, int& year, int& month, int& day, int& hour, int& min, int& sec, int& msec) {
    DecodeDate(dt, year, month, day);
    DecodeTime(dt, hour, min, sec, msec);
}

int YearOf(TDateTime dt) {
    int y, m, d;
    DecodeDate(dt, y, m, d);
    return y;
}
int MonthOf(TDateTime dt) {
    int y, m, d;
    DecodeDate(dt, y, m, d);
    return m;
}
int DayOf(TDateTime dt) {
    int y, m, d;
    DecodeDate(dt, y, m, d);
    return d;
}
int HourOf(TDateTime dt) {
    int h, n, s, z;
    DecodeTime(dt, h, n, s, z);
    return h;
}
int MinuteOf(TDateTime dt) {
    int h, n, s, z;
    DecodeTime(dt, h, n, s, z);
    return n;
}
int SecondOf(TDateTime dt) {
    int h, n, s, z;
    DecodeTime(dt, h, n, s, z);
    return s;
}

TDateTime DateOf(TDateTime dt) { return double(ToStamp(dt).Day); }
TDateTime TimeOf(TDateTime dt) { return double(ToStamp(dt).MSec) / double(MSecsPerDay); }

int DayOfWeek(TDateTime dt) {
    const int64_t d = ToStamp(dt).Day;  // day 0 was a Saturday
    return int(((d % 7) + 7 + 6) % 7) + 1;
}

TDateTime IncDay(TDateTime dt, int days) {
    const Stamp s = ToStamp(dt);
    return FromStamp(s.Day + days, s.MSec);
}

TDateTime IncMonth(TDateTime dt, int months) {
    int y, m, d;
    DecodeDate(dt, y, m, d);
    int64_t total = int64_t(y) * 12 + (m - 1) + months;
    int ny = int(total / 12), nm = int(total % 12) + 1;
    if (nm < 1) nm += 12, --ny;
    if (d > DaysInAMonth(ny, nm)) d = DaysInAMonth(ny, nm);
    TDateTime nd;
    if (!TryEncodeDate(ny, nm, d, nd)) throw EConvertError(msg::InvalidDateEncode());
    return FromStamp(int64_t(nd.Value), ToStamp(dt).MSec);
}

TDateTime IncYear(TDateTime dt, int years) { return IncMonth(dt, years * 12); }

namespace {
TDateTime AddMSecs(TDateTime dt, int64_t ms) {
    const int64_t lin = LinearMSecs(dt) + ms;
    int64_t day = lin / MSecsPerDay, rem = lin % MSecsPerDay;
    if (rem < 0) rem += MSecsPerDay, --day;
    // Back to Delphi's form: a negative date keeps its time counted forward.
    if (day < 0) return double(day) - double(rem) / double(MSecsPerDay);
    return double(day) + double(rem) / double(MSecsPerDay);
}
int64_t SpanMSecs(TDateTime a, TDateTime b) {
    const int64_t d = LinearMSecs(a) - LinearMSecs(b);
    return d < 0 ? -d : d;
}
}  // namespace

TDateTime IncHour(TDateTime dt, int64_t hours) { return AddMSecs(dt, hours * 3600000); }
TDateTime IncMinute(TDateTime dt, int64_t minutes) { return AddMSecs(dt, minutes * 60000); }
TDateTime IncSecond(TDateTime dt, int64_t seconds) { return AddMSecs(dt, seconds * 1000); }
int DaysBetween(TDateTime a, TDateTime b) { return int(SpanMSecs(a, b) / MSecsPerDay); }
int64_t MinutesBetween(TDateTime a, TDateTime b) { return SpanMSecs(a, b) / 60000; }
int64_t SecondsBetween(TDateTime a, TDateTime b) { return SpanMSecs(a, b) / 1000; }

TDateTime StartOfTheMonth(TDateTime dt) {
    int y, m, d;
    DecodeDate(dt, y, m, d);
    return EncodeDate(y, m, 1);
}

TDateTime EndOfTheMonth(TDateTime dt) {
    int y, m, d;
    DecodeDate(dt, y, m, d);
    return EncodeDateTime(y, m, DaysInAMonth(y, m), 23, 59, 59, 999);
}

TDateTime StartOfTheYear(TDateTime dt) { return EncodeDate(YearOf(dt), 1, 1); }
TDateTime EndOfTheYear(TDateTime dt) { return EncodeDateTime(YearOf(dt), 12, 31, 23, 59, 59, 999); }

// ---- text ---------------------------------------------------------------------------

namespace {

char Up(char c) { return (c >= 'a' && c <= 'z') ? char(c - 32) : c; }

bool StartsNoCase(std::string_view s, size_t i, std::string_view w) {
    if (i + w.size() > s.size()) return false;
    for (size_t k = 0; k < w.size(); ++k)
        if (Up(s[i + k]) != Up(w[k])) return false;
    return true;
}

// True when an am/pm marker follows somewhere after position i.
bool HasAmPm(std::string_view f, size_t i) {
    char quote = 0;
    for (; i < f.size(); ++i) {
        const char c = f[i];
        if (quote) {
            if (c == quote) quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (StartsNoCase(f, i, "am/pm") || StartsNoCase(f, i, "a/p") || StartsNoCase(f, i, "ampm")) {
            return true;
        }
    }
    return false;
}

std::string Num(int v, int width) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%0*d", width, v);
    return buf;
}

void FormatInto(std::string& out, std::string_view f, TDateTime dt, const TFormatSettings& fs, int depth) {
    int y, mo, d, h, mi, s, ms;
    DecodeDateTime(dt, y, mo, d, h, mi, s, ms);
    char last = 0;
    for (size_t i = 0; i < f.size();) {
        const char c = f[i];
        const char u = Up(c);
        if (c == '"' || c == '\'') {
            const size_t e = f.find(c, i + 1);
            const size_t end = e == std::string_view::npos ? f.size() : e;
            out.append(f.substr(i + 1, end - i - 1));
            i = end + 1;
            continue;
        }
        size_t count = 1;
        if (u == 'D' || u == 'M' || u == 'Y' || u == 'H' || u == 'N' || u == 'S' || u == 'Z' || u == 'T') {
            while (i + count < f.size() && Up(f[i + count]) == u) ++count;
        }
        switch (u) {
            case 'D':
                if (count == 1)
                    out += std::to_string(d);
                else if (count == 2)
                    out += Num(d, 2);
                else if (count == 3)
                    out += fs.ShortDayNames[DayOfWeek(dt) - 1];
                else if (count == 4)
                    out += fs.LongDayNames[DayOfWeek(dt) - 1];
                else if (depth < 2)
                    FormatInto(out, count == 5 ? fs.ShortDateFormat : fs.LongDateFormat, dt, fs, depth + 1);
                break;
            case 'M':
                if (last == 'H') {
                    out += count == 1 ? std::to_string(mi) : Num(mi, 2);
                } else if (count == 1) {
                    out += std::to_string(mo);
                } else if (count == 2) {
                    out += Num(mo, 2);
                } else if (count == 3) {
                    out += fs.ShortMonthNames[mo - 1];
                } else {
                    out += fs.LongMonthNames[mo - 1];
                }
                break;
            case 'Y':
                out += count <= 2 ? Num(y % 100, 2) : Num(y, 4);
                break;
            case 'H': {
                int hh = h;
                if (HasAmPm(f, i + count)) {
                    hh = h % 12;
                    if (hh == 0) hh = 12;
                }
                out += count == 1 ? std::to_string(hh) : Num(hh, 2);
                break;
            }
            case 'N':
                out += count == 1 ? std::to_string(mi) : Num(mi, 2);
                break;
            case 'S':
                out += count == 1 ? std::to_string(s) : Num(s, 2);
                break;
            case 'Z':
                out += count == 1 ? std::to_string(ms) : Num(ms, 3);
                break;
            case 'T':
                if (depth < 2) FormatInto(out, count == 1 ? fs.ShortTimeFormat : fs.LongTimeFormat, dt, fs, depth + 1);
                break;
            case 'C':
                if (depth < 2) {
                    FormatInto(out, fs.ShortDateFormat, dt, fs, depth + 1);
                    if (h || mi || s || ms) {
                        out.push_back(' ');
                        FormatInto(out, fs.LongTimeFormat, dt, fs, depth + 1);
                    }
                }
                break;
            case 'A':
                if (StartsNoCase(f, i, "am/pm")) {
                    out.append(f.substr(h >= 12 ? i + 3 : i, 2));
                    count = 5;
                } else if (StartsNoCase(f, i, "a/p")) {
                    out.append(f.substr(h >= 12 ? i + 2 : i, 1));
                    count = 3;
                } else if (StartsNoCase(f, i, "ampm")) {
                    out += h >= 12 ? fs.TimePMString : fs.TimeAMString;
                    count = 4;
                } else {
                    out.push_back(c);
                }
                break;
            case '/':
                out.push_back(fs.DateSeparator);
                break;
            case ':':
                out.push_back(fs.TimeSeparator);
                break;
            default:
                out.push_back(c);
                break;
        }
        if (u >= 'A' && u <= 'Z') last = u;
        i += count;
    }
}

// ---- parsing -------------------------------------------------------------------

struct Scanner {
    std::string_view s;
    size_t i = 0;

    void Blanks() {
        while (i < s.size() && s[i] == ' ') ++i;
    }
    bool Char(char c) {
        Blanks();
        if (i < s.size() && s[i] == c) {
            ++i;
            return true;
        }
        return false;
    }
    bool Number(int& v, int& digits) {
        Blanks();
        v = 0;
        digits = 0;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
            if (digits < 9) v = v * 10 + (s[i] - '0');
            ++digits, ++i;
        }
        return digits > 0 && digits <= 9;
    }
    bool Word(std::string_view w) {
        Blanks();
        if (!w.empty() && StartsNoCase(s, i, w)) {
            i += w.size();
            return true;
        }
        return false;
    }
    bool AtEnd() {
        Blanks();
        return i >= s.size();
    }
};

bool ScanDate(Scanner& sc, TDateTime& out, const TFormatSettings& fs) {
    // Field order from the short date format: the first of d, m, y decides.
    char order = 'D';
    for (char c : fs.ShortDateFormat) {
        const char u = Up(c);
        if (u == 'D' || u == 'M' || u == 'Y') {
            order = u;
            break;
        }
    }
    int n1, n2, n3 = 0, l1, l2, l3 = 0;
    if (!sc.Number(n1, l1) || !sc.Char(fs.DateSeparator) || !sc.Number(n2, l2)) return false;
    const bool three = sc.Char(fs.DateSeparator);
    if (three && !sc.Number(n3, l3)) return false;
    int y, m, d, yl;
    const int thisYear = YearOf(Now());
    if (!three) {
        y = thisYear, yl = 4;
        if (order == 'M') {
            m = n1, d = n2;
        } else if (order == 'Y') {
            m = n1, d = n2;
        } else {
            d = n1, m = n2;
        }
    } else if (order == 'M') {
        m = n1, d = n2, y = n3, yl = l3;
    } else if (order == 'Y') {
        y = n1, yl = l1, m = n2, d = n3;
    } else {
        d = n1, m = n2, y = n3, yl = l3;
    }
    if (yl <= 2) {
        // A two-digit year lands in the hundred years that start
        // TwoDigitYearCenturyWindow years before this one.
        const int pivot = thisYear - fs.TwoDigitYearCenturyWindow;
        y += pivot / 100 * 100;
        if (fs.TwoDigitYearCenturyWindow > 0 && y < pivot) y += 100;
    }
    return TryEncodeDate(y, m, d, out);
}

bool ScanTime(Scanner& sc, TDateTime& out, const TFormatSettings& fs) {
    int h, m = 0, s = 0, ms = 0, l;
    if (!sc.Number(h, l)) return false;
    if (sc.Char(fs.TimeSeparator)) {
        if (!sc.Number(m, l)) return false;
        if (sc.Char(fs.TimeSeparator)) {
            if (!sc.Number(s, l)) return false;
            if (sc.Char(fs.DecimalSeparator) || sc.Char('.')) {
                if (!sc.Number(ms, l)) return false;
            }
        }
    }
    int base = -1;
    if (sc.Word(fs.TimeAMString) || sc.Word("AM"))
        base = 0;
    else if (sc.Word(fs.TimePMString) || sc.Word("PM"))
        base = 12;
    if (base >= 0) {
        if (h == 0 || h > 12) return false;
        if (h == 12) h = 0;
        h += base;
    }
    return TryEncodeTime(h, m, s, ms, out);
}

}  // namespace

std::string FormatDateTime(std::string_view format, TDateTime dt, const TFormatSettings& fs) {
    std::string out;
    FormatInto(out, format.empty() ? std::string_view("c") : format, dt, fs, 0);
    return out;
}

std::string DateToStr(TDateTime dt, const TFormatSettings& fs) { return FormatDateTime("ddddd", dt, fs); }
std::string TimeToStr(TDateTime dt, const TFormatSettings& fs) { return FormatDateTime("tt", dt, fs); }
std::string DateTimeToStr(TDateTime dt, const TFormatSettings& fs) { return FormatDateTime("c", dt, fs); }

bool TryStrToDate(std::string_view s, TDateTime& out, const TFormatSettings& fs) {
    Scanner sc{s};
    TDateTime d;
    if (!ScanDate(sc, d, fs) || !sc.AtEnd()) return false;
    out = d;
    return true;
}

bool TryStrToDateTime(std::string_view s, TDateTime& out, const TFormatSettings& fs) {
    Scanner sc{s};
    TDateTime d, t = 0.0;
    if (ScanDate(sc, d, fs)) {
        if (!sc.AtEnd() && !ScanTime(sc, t, fs)) return false;
    } else {
        sc = Scanner{s};
        d = 0.0;
        if (!ScanTime(sc, t, fs)) return false;
    }
    if (!sc.AtEnd()) return false;
    out = d >= 0 ? d + t : d - t;
    return true;
}

TDateTime StrToDate(std::string_view s, const TFormatSettings& fs) {
    TDateTime d;
    if (!TryStrToDate(s, d, fs)) throw EConvertError(msg::InvalidDate(s));
    return d;
}

TDateTime StrToDateTime(std::string_view s, const TFormatSettings& fs) {
    TDateTime d;
    if (!TryStrToDateTime(s, d, fs)) throw EConvertError(msg::InvalidDateTime(s));
    return d;
}

TDateTime StrToTime(std::string_view s, const TFormatSettings& fs) {
    Scanner sc{s};
    TDateTime t;
    if (!ScanTime(sc, t, fs) || !sc.AtEnd()) throw EConvertError(msg::InvalidTime(s));
    return t;
}

TDateTime StrToDateDef(std::string_view s, TDateTime def, const TFormatSettings& fs) {
    TDateTime d;
    return TryStrToDate(s, d, fs) ? d : def;
}

std::string DateToISO8601(TDateTime dt) {
    int y, mo, d, h, mi, s, ms;
    DecodeDateTime(dt, y, mo, d, h, mi, s, ms);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d", y, mo, d, h, mi, s);
    return buf;
}

}  // namespace rtl
