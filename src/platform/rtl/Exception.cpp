#include "rtl/Exception.h"

#include "rtl/FormatSettings.h"

namespace rtl {

void Abort() { throw EAbort(); }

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
