#pragma once
// Oracle format models: dates (TO_CHAR/TO_DATE) and numbers (TO_CHAR/TO_NUMBER).
#include <string>
#include <string_view>

#include "oraemu/Decimal.h"

namespace oraemu {

// The session's NLS settings that format models read.
struct Nls {
    std::string DateFormat = "DD/MM/YYYY";
    char Decimal = '.';
    char Group = ',';
    bool Portuguese = false;  // NLS_DATE_LANGUAGE
    std::string Currency = "$";  // NLS_CURRENCY, the 'L' of a number format
};

// Days since 1899-12-30 with the time as the fraction (TDateTime).
std::string FormatDate(double serial, std::string_view fmt, const Nls& nls);
// Raises the ORA-018xx error Oracle gives for text that does not fit.
double ParseDate(std::string_view text, std::string_view fmt, const Nls& nls);

std::string FormatNumber(const Decimal& v, std::string_view fmt, const Nls& nls);
// ORA-01722 when the text is not a number.
double ParseNumber(std::string_view text, std::string_view fmt, const Nls& nls);
// Text converted to a number as Oracle converts it implicitly (blanks around
// it allowed, the session's decimal character); ORA-01722 when it is not one.
Decimal TextToDecimal(std::string_view text, const Nls& nls);
// TO_CHAR(n) without a model: 1.5 -> "1.5", 0.5 -> ".5", 2 -> "2".
std::string NumberToText(double v, const Nls& nls);

// Splits a serial into its civil parts (the time rounded to the second);
// ORA-01841 for a serial outside the years 1 to 9999.
void SplitSerial(double serial, int& y, int& mo, int& d, int& h, int& mi, int& s);
// ORA-01841, for a date computed beyond the years a date can hold.
[[noreturn]] void DateOutOfRange();
// The serial when it is a date of the years 1 to 9999; ORA-01841 otherwise.
double CheckedDate(double serial);
double MakeSerial(int y, int mo, int d, int h, int mi, int s);
// The serial cut to its whole second, as Oracle's DATE holds a date-time.
double WholeSecond(double serial);

}  // namespace oraemu
