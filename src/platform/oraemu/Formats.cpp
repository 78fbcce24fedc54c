// Oracle date and number format models.
#include "oraemu/Formats.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "oraemu/Engine.h"
#include "rtl/CNumbers.h"
#include "rtl/DateTime.h"
#include "rtl/Strings.h"

namespace oraemu {

namespace {

const char* const kMonthsEn[] = {"JANUARY", "FEBRUARY", "MARCH",     "APRIL",   "MAY",      "JUNE",
                                 "JULY",    "AUGUST",   "SEPTEMBER", "OCTOBER", "NOVEMBER", "DECEMBER"};
const char* const kMonthsPt[] = {"JANEIRO", "FEVEREIRO", "MARÇO",    "ABRIL",   "MAIO",     "JUNHO",
                                 "JULHO",   "AGOSTO",    "SETEMBRO", "OUTUBRO", "NOVEMBRO", "DEZEMBRO"};
const char* const kMonAbbrPt[] = {"JAN", "FEV", "MAR", "ABR", "MAI", "JUN",
                                  "JUL", "AGO", "SET", "OUT", "NOV", "DEZ"};
const char* const kDaysEn[] = {"SUNDAY", "MONDAY", "TUESDAY", "WEDNESDAY", "THURSDAY", "FRIDAY", "SATURDAY"};
const char* const kDaysPt[] = {"DOMINGO",      "SEGUNDA-FEIRA", "TERÇA-FEIRA", "QUARTA-FEIRA",
                               "QUINTA-FEIRA", "SEXTA-FEIRA",   "SÁBADO"};
const char* const kDyEn[] = {"SUN", "MON", "TUE", "WED", "THU", "FRI", "SAT"};
const char* const kDyPt[] = {"DOM", "SEG", "TER", "QUA", "QUI", "SEX", "SÁB"};

std::string MonthName(int m, bool pt) { return pt ? kMonthsPt[m - 1] : kMonthsEn[m - 1]; }
std::string MonAbbr(int m, bool pt) { return pt ? kMonAbbrPt[m - 1] : std::string(kMonthsEn[m - 1]).substr(0, 3); }
std::string DayName(int dow, bool pt) { return pt ? kDaysPt[dow - 1] : kDaysEn[dow - 1]; }
std::string DyName(int dow, bool pt) { return pt ? kDyPt[dow - 1] : kDyEn[dow - 1]; }

int MaxLen(const char* const* names, int n) {
    int m = 0;
    for (int i = 0; i < n; ++i) m = std::max(m, rtl::Length(names[i]));
    return m;
}

// Applies the case of the format element to a name: MONTH, Month, month.
std::string CaseLike(const std::string& upperName, std::string_view elem) {
    bool firstUpper = std::isupper(static_cast<unsigned char>(elem[0]));
    bool secondUpper = elem.size() > 1 && std::isupper(static_cast<unsigned char>(elem[1]));
    if (firstUpper && secondUpper) return upperName;
    std::string lower = rtl::AnsiLowerCase(upperName);
    if (!firstUpper) return lower;
    std::u32string u = rtl::ToU32(lower);
    std::string first = rtl::AnsiUpperCase(rtl::FromU32(u.substr(0, 1)));
    return first + rtl::FromU32(u.substr(1));
}

std::string PadName(const std::string& s, int width, bool fm) {
    if (fm) return s;
    int n = rtl::Length(s);
    return n < width ? s + std::string(size_t(width - n), ' ') : s;
}

std::string Num(long long v, int width, bool fm) {
    char buf[32];
    if (fm) snprintf(buf, sizeof buf, "%lld", v);
    else snprintf(buf, sizeof buf, "%0*lld", width, v);
    return buf;
}

// The date format elements, longest first so that prefixes do not win.
const char* const kElems[] = {"SSSSS", "MONTH", "HH24", "HH12", "YYYY", "RRRR", "A.M.", "P.M.", "DAY", "DDD", "YYY",
                              "MON",   "FM",    "FX",   "YY",   "RR",   "MM",   "DD",   "DY",   "HH",  "MI",  "SS",
                              "AM",    "PM",    "WW",   "IW",   "Y",    "D",    "Q",    "W",    "J"};

// Reads the element at `i` (case-insensitive); empty when none.
std::string ElemAt(std::string_view fmt, size_t i) {
    for (const char* e : kElems) {
        size_t n = std::char_traits<char>::length(e);
        if (i + n > fmt.size()) continue;
        bool ok = true;
        for (size_t k = 0; k < n && ok; ++k)
            ok = std::toupper(static_cast<unsigned char>(fmt[i + k])) == e[k];
        if (ok) return e;
    }
    return "";
}

[[noreturn]] void BadFormat() { throw EOracleError(1821, "date format not recognized"); }

int CurrentYear() {
    int y, m, d;
    rtl::DecodeDate(rtl::Now(), y, m, d);
    return y;
}

}  // namespace

void DateOutOfRange() { throw EOracleError(1841, "(full) year must be between -4713 and +9999, and not be 0"); }

double CheckedDate(double serial) {
    static const double first = rtl::EncodeDate(1, 1, 1).Value, last = rtl::EncodeDate(9999, 12, 31).Value + 1;
    if (!(serial >= first && serial < last)) DateOutOfRange();
    return serial;
}

double WholeSecond(double serial) {
    if (!std::isfinite(serial)) return serial;
    // half a millisecond: no clock's milliseconds reach the next second, and
    // a second computed a binary hair below itself stays that second
    constexpr double kSlack = 0.0005;
    double days = std::floor(serial);
    double secs = std::floor((serial - days) * 86400.0 + kSlack);
    if (secs >= 86400) {
        days += 1;
        secs -= 86400;
    }
    return days + secs / 86400.0;
}

void SplitSerial(double serial, int& y, int& mo, int& d, int& h, int& mi, int& s) {
    CheckedDate(serial);
    double days = std::floor(serial);
    long long secs = std::llround((serial - days) * 86400.0);
    if (secs >= 86400) {
        days += 1;
        secs -= 86400;
    }
    rtl::DecodeDate(rtl::TDateTime(days), y, mo, d);
    h = int(secs / 3600);
    mi = int(secs / 60 % 60);
    s = int(secs % 60);
}

double MakeSerial(int y, int mo, int d, int h, int mi, int s) {
    return rtl::EncodeDate(y, mo, d).Value + (h * 3600 + mi * 60 + s) / 86400.0;
}

std::string FormatDate(double serial, std::string_view fmt, const Nls& nls) {
    int y, mo, d, h, mi, s;
    SplitSerial(serial, y, mo, d, h, mi, s);
    rtl::TDateTime day(std::floor(serial));
    int dow = rtl::DayOfWeek(day);
    int doy = int(day.Value - rtl::EncodeDate(y, 1, 1).Value) + 1;
    bool pt = nls.Portuguese;
    bool fm = false;
    std::string out;
    size_t i = 0;
    while (i < fmt.size()) {
        char c = fmt[i];
        if (c == '"') {
            size_t e = fmt.find('"', i + 1);
            if (e == std::string_view::npos) BadFormat();
            out += fmt.substr(i + 1, e - i - 1);
            i = e + 1;
            continue;
        }
        std::string el = ElemAt(fmt, i);
        if (el.empty()) {
            if (std::isalnum(static_cast<unsigned char>(c))) BadFormat();
            out += c;
            ++i;
            continue;
        }
        std::string_view src = fmt.substr(i, el.size());
        i += el.size();
        if (el == "FM") fm = !fm;
        else if (el == "FX") {
        } else if (el == "YYYY" || el == "RRRR") out += Num(y, 4, fm);
        else if (el == "YYY") out += Num(y % 1000, 3, fm);
        else if (el == "YY" || el == "RR") out += Num(y % 100, 2, fm);
        else if (el == "Y") out += Num(y % 10, 1, fm);
        else if (el == "MM") out += Num(mo, 2, fm);
        else if (el == "MONTH")
            out += PadName(CaseLike(MonthName(mo, pt), src), MaxLen(pt ? kMonthsPt : kMonthsEn, 12), fm);
        else if (el == "MON") out += CaseLike(MonAbbr(mo, pt), src);
        else if (el == "DD") out += Num(d, 2, fm);
        else if (el == "DDD") out += Num(doy, 3, fm);
        else if (el == "D") out += Num(dow, 1, fm);
        else if (el == "DAY") out += PadName(CaseLike(DayName(dow, pt), src), MaxLen(pt ? kDaysPt : kDaysEn, 7), fm);
        else if (el == "DY") out += CaseLike(DyName(dow, pt), src);
        else if (el == "HH24") out += Num(h, 2, fm);
        else if (el == "HH" || el == "HH12") out += Num(h % 12 == 0 ? 12 : h % 12, 2, fm);
        else if (el == "MI") out += Num(mi, 2, fm);
        else if (el == "SS") out += Num(s, 2, fm);
        else if (el == "SSSSS") out += Num(h * 3600 + mi * 60 + s, 5, fm);
        else if (el == "AM" || el == "PM") out += CaseLike(h < 12 ? "AM" : "PM", src);
        else if (el == "A.M." || el == "P.M.") out += CaseLike(h < 12 ? "A.M." : "P.M.", src);
        else if (el == "Q") out += Num((mo - 1) / 3 + 1, 1, fm);
        else if (el == "WW") out += Num((doy - 1) / 7 + 1, 2, fm);
        else if (el == "W") out += Num((d - 1) / 7 + 1, 1, fm);
        else if (el == "IW") {
            // ISO week: the week holding the Thursday of this date
            int isoDow = (dow + 5) % 7 + 1;  // 1 = Monday
            double thursday = day.Value - isoDow + 4;
            int ty, tm, td;
            rtl::DecodeDate(rtl::TDateTime(thursday), ty, tm, td);
            int week = int((thursday - rtl::EncodeDate(ty, 1, 1).Value) / 7) + 1;
            out += Num(week, 2, fm);
        } else if (el == "J")
            out += Num((long long)std::floor(serial) + 2415019, 7, fm);
        else
            BadFormat();
    }
    return out;
}

double ParseDate(std::string_view text, std::string_view fmt, const Nls& nls) {
    int y = -1, mo = -1, d = -1, h = 0, mi = 0, s = 0;
    bool pm = false, hasAmPm = false;
    size_t i = 0, k = 0;
    auto skipBlanks = [&] {
        while (k < text.size() && text[k] == ' ') ++k;
    };
    auto number = [&](int maxDigits) {
        skipBlanks();
        bool neg = false;
        if (k < text.size() && text[k] == '-' && maxDigits >= 4) {
            neg = true;
            ++k;
        }
        size_t b = k;
        while (k < text.size() && k - b < size_t(maxDigits) && std::isdigit(static_cast<unsigned char>(text[k]))) ++k;
        if (k == b) throw EOracleError(1858, "a non-numeric character was found where a numeric was expected");
        int v = std::atoi(std::string(text.substr(b, k - b)).c_str());
        return neg ? -v : v;
    };
    auto name = [&](auto&& candidates) {
        skipBlanks();
        std::string rest = rtl::AnsiUpperCase(text.substr(k));
        int best = -1;
        size_t bestLen = 0;
        for (auto& [value, n] : candidates) {
            if (n.size() > bestLen && rest.compare(0, n.size(), n) == 0) {
                best = value;
                bestLen = n.size();
            }
        }
        if (best < 0) return -1;
        k += bestLen;
        return best;
    };
    while (i < fmt.size()) {
        if (k >= text.size()) break;  // Oracle lets the text end before the model
        char c = fmt[i];
        if (c == '"') {
            size_t e = fmt.find('"', i + 1);
            if (e == std::string_view::npos) BadFormat();
            size_t n = e - i - 1;
            if (text.substr(k, n) != fmt.substr(i + 1, n))
                throw EOracleError(1861, "literal does not match format string");
            k += n;
            i = e + 1;
            continue;
        }
        std::string el = ElemAt(fmt, i);
        if (el.empty()) {
            if (std::isalnum(static_cast<unsigned char>(c))) BadFormat();
            // punctuation in the model matches any punctuation or blank of the text
            ++i;
            if (k < text.size() && !std::isalnum(static_cast<unsigned char>(text[k]))) ++k;
            continue;
        }
        i += el.size();
        if (el == "FM" || el == "FX") continue;
        if (el == "YYYY" || el == "RRRR" || el == "SYYYY") y = number(4);
        else if (el == "YY" || el == "RR") {
            size_t b = k;
            int v = number(el == "RR" ? 4 : 2);
            skipBlanks();
            if (k - b > 2) y = v;
            else if (el == "YY") y = CurrentYear() / 100 * 100 + v;
            else {
                int cy = CurrentYear(), cc = cy / 100, cyy = cy % 100;
                if (cyy < 50) y = (v < 50 ? cc : cc - 1) * 100 + v;
                else y = (v < 50 ? cc + 1 : cc) * 100 + v;
            }
        } else if (el == "YYY") y = CurrentYear() / 1000 * 1000 + number(3);
        else if (el == "Y") y = CurrentYear() / 10 * 10 + number(1);
        else if (el == "MM") mo = number(2);
        else if (el == "MONTH" || el == "MON") {
            std::vector<std::pair<int, std::string>> c2;
            for (int m = 1; m <= 12; ++m) {
                c2.push_back({m, MonthName(m, false)});
                c2.push_back({m, MonthName(m, true)});
                c2.push_back({m, MonAbbr(m, false)});
                c2.push_back({m, MonAbbr(m, true)});
            }
            mo = name(c2);
            if (mo < 0) throw EOracleError(1843, "not a valid month");
        } else if (el == "DD") d = number(2);
        else if (el == "DDD") {
            int doy = number(3);
            if (y < 0) y = CurrentYear();
            double v = rtl::EncodeDate(y, 1, 1).Value + doy - 1;
            int yy;
            rtl::DecodeDate(rtl::TDateTime(v), yy, mo, d);
        } else if (el == "DAY" || el == "DY") {
            std::vector<std::pair<int, std::string>> c2;
            for (int w = 1; w <= 7; ++w) {
                c2.push_back({w, DayName(w, false)});
                c2.push_back({w, DayName(w, true)});
                c2.push_back({w, DyName(w, false)});
                c2.push_back({w, DyName(w, true)});
            }
            if (name(c2) < 0) throw EOracleError(1846, "not a valid day of the week");
        } else if (el == "D") number(1);
        else if (el == "HH24") h = number(2);
        else if (el == "HH" || el == "HH12") {
            h = number(2);
            hasAmPm = true;
            if (h < 1 || h > 12) throw EOracleError(1849, "hour must be between 1 and 12");
        } else if (el == "MI") mi = number(2);
        else if (el == "SS") s = number(2);
        else if (el == "SSSSS") {
            int v = number(5);
            h = v / 3600;
            mi = v / 60 % 60;
            s = v % 60;
        } else if (el == "AM" || el == "PM" || el == "A.M." || el == "P.M.") {
            std::vector<std::pair<int, std::string>> c2 = {{0, "A.M."}, {1, "P.M."}, {0, "AM"}, {1, "PM"}};
            int v = name(c2);
            if (v < 0) throw EOracleError(1855, "AM/A.M. or PM/P.M. required");
            pm = v == 1;
        } else
            BadFormat();
    }
    // the rest of a model the text did not reach must still be one
    for (size_t j = i; j < fmt.size();) {
        if (fmt[j] == '"') {
            size_t e = fmt.find('"', j + 1);
            if (e == std::string_view::npos) BadFormat();
            j = e + 1;
            continue;
        }
        std::string el = ElemAt(fmt, j);
        if (el.empty() && std::isalnum(static_cast<unsigned char>(fmt[j]))) BadFormat();
        j += el.empty() ? 1 : el.size();
    }
    skipBlanks();
    if (k < text.size())
        throw EOracleError(1830, "date format picture ends before converting entire input string");
    if (hasAmPm) h = h % 12 + (pm ? 12 : 0);
    int cy, cm, cd;
    rtl::DecodeDate(rtl::Now(), cy, cm, cd);
    if (y < 0) y = cy;
    if (mo < 0) mo = cm;
    if (d < 0) d = 1;
    if (y == 0 || y < -4712 || y > 9999) DateOutOfRange();
    if (mo < 1 || mo > 12) throw EOracleError(1843, "not a valid month");
    if (d < 1 || d > 31) throw EOracleError(1847, "day of month must be between 1 and last day of month");
    if (d > rtl::DaysInAMonth(y, mo)) throw EOracleError(1839, "date not valid for month specified");
    if (h < 0 || h > 23) throw EOracleError(1850, "hour must be between 0 and 23");
    if (mi < 0 || mi > 59) throw EOracleError(1851, "minutes must be between 0 and 59");
    if (s < 0 || s > 59) throw EOracleError(1852, "seconds must be between 0 and 59");
    return MakeSerial(y, mo, d, h, mi, s);
}

std::string NumberToText(double v, const Nls& nls) {
    if (!std::isfinite(v)) return v != v ? "Nan" : v < 0 ? "-~" : "~";
    return Decimal::Of(v).Text(nls.Decimal);
}

Decimal TextToDecimal(std::string_view textIn, const Nls& nls) {
    std::string text = rtl::Trim(textIn);
    for (char& c : text) {
        if (c == nls.Decimal) c = '.';
        else if (c == '.') c = ',';  // only the session's decimal character is one
    }
    auto d = Decimal::Parse(text);
    if (!d) throw EOracleError(1722, "invalid number");
    return *d;
}

std::string FormatNumber(const Decimal& v, std::string_view fmtIn, const Nls& nls) {
    std::string fmt = rtl::UpperCase(fmtIn);
    bool fm = false;
    if (fmt.rfind("FM", 0) == 0) {
        fm = true;
        fmt.erase(0, 2);
    }
    // A leading 'L': the local currency symbol right before the digits.
    if (fmt.rfind('L', 0) == 0) {
        std::string corpo = FormatNumber(v, std::string(fm ? "FM" : "") + fmt.substr(1), nls);
        if (corpo.find('#') != std::string::npos) return std::string(corpo.size() + nls.Currency.size(), '#');
        const size_t b = corpo.find_first_not_of(' ');
        const size_t at = b == std::string::npos ? corpo.size() : (corpo[b] == '-' ? b + 1 : b);
        corpo.insert(at, nls.Currency);
        return corpo;
    }
    size_t dp = fmt.find_first_of(".D");
    std::string intFmt = dp == std::string::npos ? fmt : fmt.substr(0, dp);
    std::string decFmt = dp == std::string::npos ? "" : fmt.substr(dp + 1);
    char decChar = dp == std::string::npos ? '.' : (fmt[dp] == 'D' ? nls.Decimal : '.');
    for (char c : intFmt)
        if (c != '9' && c != '0' && c != ',' && c != 'G') throw EOracleError(1481, "invalid number format model");
    for (char c : decFmt)
        if (c != '9' && c != '0') throw EOracleError(1481, "invalid number format model");
    int nDec = int(decFmt.size());
    int nInt = 0;
    for (char c : intFmt) nInt += (c == '9' || c == '0');
    std::string digits = v.Fixed(nDec);
    std::string intDigits = digits.substr(0, digits.find('.'));
    std::string decDigits = nDec ? digits.substr(digits.find('.') + 1) : "";
    bool negative = v.Sign() < 0 && (intDigits.find_first_not_of('0') != std::string::npos ||
                              decDigits.find_first_not_of('0') != std::string::npos);
    if (intDigits == "0") intDigits.clear();
    if (int(intDigits.size()) > nInt) return std::string(fmt.size() + 1 + (dp == std::string::npos ? 0 : 0), '#');
    // the position (from the right, among digit places) from which zeros show
    int forced = 0;
    {
        int place = nInt;
        for (char c : intFmt) {
            if (c == '9' || c == '0') {
                if (c == '0') {
                    forced = place;
                    break;
                }
                --place;
            }
        }
    }
    if (intDigits.empty() && forced == 0 && nDec == 0) forced = 1;
    std::string body;
    int place = 0;  // digit places consumed from the right
    for (int idx = int(intFmt.size()) - 1; idx >= 0; --idx) {
        char c = intFmt[size_t(idx)];
        if (c == '9' || c == '0') {
            ++place;
            if (place <= int(intDigits.size())) body.insert(body.begin(), intDigits[intDigits.size() - size_t(place)]);
            else if (place <= forced) body.insert(body.begin(), '0');
            else body.insert(body.begin(), ' ');
        } else {
            bool digitLeft = int(intDigits.size()) > place || forced > place;
            body.insert(body.begin(), digitLeft ? (c == 'G' ? nls.Group : ',') : ' ');
        }
    }
    if (dp != std::string::npos) {
        std::string dec = decDigits;
        if (fm) {
            // FM drops the trailing zeros that 9 places would show
            int lastZero = -1;
            for (int idx = 0; idx < nDec; ++idx)
                if (decFmt[size_t(idx)] == '0') lastZero = idx;
            while (int(dec.size()) > lastZero + 1 && !dec.empty() && dec.back() == '0') dec.pop_back();
        }
        body += decChar;
        body += dec;
    }
    std::string out = " " + body;
    size_t first = out.find_first_not_of(' ');
    if (first == std::string::npos) first = out.size();
    if (negative) out[first - 1] = '-';
    if (fm) {
        size_t b = out.find_first_not_of(' ');
        out = b == std::string::npos ? "" : out.substr(b);
        while (!out.empty() && out.back() == ' ') out.pop_back();
    }
    return out;
}

double ParseNumber(std::string_view textIn, std::string_view fmtIn, const Nls& nls) {
    std::string text = rtl::Trim(textIn);
    std::string fmt = rtl::UpperCase(fmtIn);
    char dec = nls.Decimal, grp = nls.Group;
    if (!fmt.empty()) {
        if (fmt.find('D') == std::string::npos && fmt.find('.') != std::string::npos) dec = '.';
        if (fmt.find('G') == std::string::npos) grp = fmt.find(',') != std::string::npos ? ',' : 0;
        if (dec == grp) grp = 0;
    } else {
        grp = 0;
    }
    std::string clean;
    for (char c : text) {
        if (grp && c == grp) continue;
        if (c == dec) clean += '.';
        else if (std::isdigit(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == 'e' || c == 'E')
            clean += c;
        else if (!fmt.empty() && c == '$')
            continue;
        else
            throw EOracleError(1722, "invalid number");
    }
    if (clean.empty() || clean == "." || clean == "+" || clean == "-") throw EOracleError(1722, "invalid number");
    size_t used = 0;
    double v = rtl::CStrtod(clean, &used);
    if (used != clean.size()) throw EOracleError(1722, "invalid number");
    return v;
}

}  // namespace oraemu
