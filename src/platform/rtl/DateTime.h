#pragma once
// TDateTime: days since 1899-12-30 with the time of day as the fraction.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "rtl/FormatSettings.h"

namespace rtl {

// A double with its own type, so that a Variant can tell a date from a number
// while date arithmetic (Date() - 1, d2 - d1) stays plain double arithmetic.
struct TDateTime {
    double Value = 0.0;
    constexpr TDateTime() = default;
    constexpr TDateTime(double v) : Value(v) {}  // NOLINT: implicit as in Delphi
    constexpr operator double() const { return Value; }
};

// ---- the clock (tests fix it) -----------------------------------------------
using ClockFn = std::function<TDateTime()>;
void SetClock(ClockFn clock);   // empty function restores the system clock
void FixClock(TDateTime at);    // Now() always returns `at`
TDateTime Now();
TDateTime Date();
TDateTime Time();

// ---- encode / decode --------------------------------------------------------
TDateTime EncodeDate(int year, int month, int day);  // EConvertError on a bad date
TDateTime EncodeTime(int hour, int min, int sec, int msec);
bool TryEncodeDate(int year, int month, int day, TDateTime& out);
bool TryEncodeTime(int hour, int min, int sec, int msec, TDateTime& out);
TDateTime EncodeDateTime(int year, int month, int day, int hour, int min, int sec, int msec);
void DecodeDate(TDateTime dt, int& year, int& month, int& day);
void DecodeTime(TDateTime dt, int& hour, int& min, int& sec, int& msec);
void DecodeDateTime(TDateTime dt, int& year, int& month, int& day, int& hour, int& min, int& sec,
                    int& msec);

bool IsLeapYear(int year);
int DaysInAMonth(int year, int month);
int YearOf(TDateTime dt);
int MonthOf(TDateTime dt);
int DayOf(TDateTime dt);
int HourOf(TDateTime dt);
int MinuteOf(TDateTime dt);
int SecondOf(TDateTime dt);
TDateTime DateOf(TDateTime dt);
TDateTime TimeOf(TDateTime dt);
int DayOfWeek(TDateTime dt);  // 1 = Sunday ... 7 = Saturday

TDateTime IncDay(TDateTime dt, int days = 1);
TDateTime IncMonth(TDateTime dt, int months = 1);  // clamps the day to the month's end
TDateTime IncYear(TDateTime dt, int years = 1);
TDateTime IncHour(TDateTime dt, int64_t hours = 1);
TDateTime IncMinute(TDateTime dt, int64_t minutes = 1);
TDateTime IncSecond(TDateTime dt, int64_t seconds = 1);
int DaysBetween(TDateTime a, TDateTime b);  // whole days, always >= 0
int64_t MinutesBetween(TDateTime a, TDateTime b);
int64_t SecondsBetween(TDateTime a, TDateTime b);
TDateTime StartOfTheMonth(TDateTime dt);
TDateTime EndOfTheMonth(TDateTime dt);  // last day, 23:59:59.999
TDateTime StartOfTheYear(TDateTime dt);
TDateTime EndOfTheYear(TDateTime dt);

// ---- text -------------------------------------------------------------------
// d dd ddd dddd ddddd m mm mmm mmmm yy yyyy h hh n nn s ss z zzz am/pm a/p
// c t tt / : and literals in '' or "".
std::string FormatDateTime(std::string_view format, TDateTime dt,
                           const TFormatSettings& fs = FormatSettings);
std::string DateToStr(TDateTime dt, const TFormatSettings& fs = FormatSettings);
std::string TimeToStr(TDateTime dt, const TFormatSettings& fs = FormatSettings);
std::string DateTimeToStr(TDateTime dt, const TFormatSettings& fs = FormatSettings);
// Parse with the short date format's field order; EConvertError names the text.
TDateTime StrToDate(std::string_view s, const TFormatSettings& fs = FormatSettings);
TDateTime StrToDateTime(std::string_view s, const TFormatSettings& fs = FormatSettings);
TDateTime StrToTime(std::string_view s, const TFormatSettings& fs = FormatSettings);
TDateTime StrToDateDef(std::string_view s, TDateTime def, const TFormatSettings& fs = FormatSettings);
bool TryStrToDate(std::string_view s, TDateTime& out, const TFormatSettings& fs = FormatSettings);
bool TryStrToDateTime(std::string_view s, TDateTime& out, const TFormatSettings& fs = FormatSettings);

// ISO 8601 "yyyy-mm-ddThh:nn:ss" for files and peers.
std::string DateToISO8601(TDateTime dt);

}  // namespace rtl
