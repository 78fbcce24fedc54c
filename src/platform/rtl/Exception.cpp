#include "rtl/Exception.h"

#include <cstdio>
#include <exception>
#include <mutex>

#include "rtl/FormatSettings.h"

namespace rtl {

void Abort() { throw EAbort(); }

void RunAll(std::initializer_list<std::function<void()>> steps) {
    std::exception_ptr first;
    for (const auto& step : steps) {
        try {
            step();
        } catch (...) {
            if (!first) first = std::current_exception();
        }
    }
    if (first) std::rethrow_exception(first);
}

namespace {
std::mutex& ReporterMutex() {
    static std::mutex m;
    return m;
}
TProblemReporter& Reporter() {
    static TProblemReporter r;
    return r;
}
}  // namespace

void SetProblemReporter(TProblemReporter reporter) {
    std::lock_guard<std::mutex> lock(ReporterMutex());
    Reporter() = std::move(reporter);
}

void ReportProblem(const std::string& text) {
    TProblemReporter r;
    {
        std::lock_guard<std::mutex> lock(ReporterMutex());
        r = Reporter();
    }
    if (r) r(text);
    else std::fprintf(stderr, "%s\n", text.c_str());
}

TFormatSettings FormatSettings;

TFormatSettings InvariantFormatSettings() {
    TFormatSettings fs;
    fs.DecimalSeparator = '.';
    fs.ThousandSeparator = '\0';  // none: grouping is left out
    fs.DateSeparator = '/';
    fs.TimeSeparator = ':';
    fs.ShortDateFormat = "mm/dd/yyyy";
    fs.LongDateFormat = "dddd, dd mmmmm yyyy";
    fs.ShortTimeFormat = "hh:nn";
    fs.LongTimeFormat = "hh:nn:ss";
    fs.CurrencyString = "\xC2\xA4";
    fs.CurrencyFormat = 0;
    fs.NegCurrFormat = 0;
    const char* shortMonths[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                   "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const char* longMonths[12] = {"January", "February", "March",     "April",   "May",      "June",
                                  "July",    "August",   "September", "October", "November", "December"};
    const char* shortDays[7] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    const char* longDays[7] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
    for (int i = 0; i < 12; ++i) fs.ShortMonthNames[i] = shortMonths[i], fs.LongMonthNames[i] = longMonths[i];
    for (int i = 0; i < 7; ++i) fs.ShortDayNames[i] = shortDays[i], fs.LongDayNames[i] = longDays[i];
    return fs;
}

}  // namespace rtl
