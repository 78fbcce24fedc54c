#pragma once
// Delphi string routines over UTF-8 std::string. Lengths and indexes count
// characters (code points), 1-based as in Delphi; out-of-range indexes are
// clamped the way Delphi clamps them, never an error.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "rtl/FormatSettings.h"

namespace rtl {

class Variant;

// ---- characters -----------------------------------------------------------
std::u32string ToU32(std::string_view s);      // invalid bytes become U+FFFD
std::string FromU32(std::u32string_view s);
// The Latin-1 accented letters as their plain letters (Á -> A, ç -> c);
// every other character as it is.
char32_t LetterWithoutAccent(char32_t c);
std::string RemoveAccents(std::string_view s);
std::string CharToUtf8(char32_t c);
int Length(std::string_view s);                // characters
std::string CharAt(std::string_view s, int index);  // 1-based, "" when out of range

// ---- copy, search, edit ---------------------------------------------------
std::string Copy(std::string_view s, int index, int count);
std::string Copy(std::string_view s, int index);  // to the end
int Pos(std::string_view sub, std::string_view s);  // 0 when absent
int PosEx(std::string_view sub, std::string_view s, int offset = 1);
void Delete(std::string& s, int index, int count);
void Insert(std::string_view sub, std::string& s, int index);
std::string LeftStr(std::string_view s, int count);
std::string RightStr(std::string_view s, int count);
std::string MidStr(std::string_view s, int start, int count);
std::string StringOfChar(std::string_view ch, int count);
std::string DupeString(std::string_view s, int count);
std::string ReverseString(std::string_view s);

std::string Trim(std::string_view s);       // drops leading/trailing chars <= ' '
std::string TrimLeft(std::string_view s);
std::string TrimRight(std::string_view s);

std::string UpperCase(std::string_view s);      // ASCII letters only
std::string LowerCase(std::string_view s);
std::string AnsiUpperCase(std::string_view s);  // accent-aware (á -> Á)
std::string AnsiLowerCase(std::string_view s);

int CompareStr(std::string_view a, std::string_view b);
int CompareText(std::string_view a, std::string_view b);  // ASCII case-insensitive
bool SameText(std::string_view a, std::string_view b);
int AnsiCompareText(std::string_view a, std::string_view b);
bool AnsiSameText(std::string_view a, std::string_view b);
// Accent-aware ordering that also tells case apart (lower before upper).
int AnsiCompareStr(std::string_view a, std::string_view b);
bool AnsiSameStr(std::string_view a, std::string_view b);
bool StartsText(std::string_view sub, std::string_view s);  // case-insensitive
bool EndsText(std::string_view sub, std::string_view s);
bool ContainsText(std::string_view s, std::string_view sub);

enum TReplaceFlag : unsigned { rfNone = 0, rfReplaceAll = 1, rfIgnoreCase = 2 };
std::string StringReplace(std::string_view s, std::string_view oldPattern,
                          std::string_view newPattern, unsigned flags);

std::string QuotedStr(std::string_view s);                     // 'it''s'
std::string AnsiQuotedStr(std::string_view s, char quote);
std::string AnsiDequotedStr(std::string_view s, char quote);

// Padding by characters (fixed-width files and text prints).
std::string PadLeft(std::string_view s, int width, std::string_view fill = " ");
std::string PadRight(std::string_view s, int width, std::string_view fill = " ");

// Word wrap by characters: a line is broken after the last blank or tab
// that keeps it within MaxCol characters (the blank stays at its end), the
// blanks and tabs that would start the next line are dropped, a word longer
// than MaxCol is not cut, and no break falls inside a pair of single or
// double quotes (after an unpaired quote, none at all). Line breaks already
// in the text are ordinary characters here. WrapText joins the lines with
// BreakStr; an empty text gives no line.
std::vector<std::string> WrapTextLines(std::string_view Line, int MaxCol);
std::string WrapText(std::string_view Line, std::string_view BreakStr, int MaxCol);

// Digit test used by the document and check-digit routines.
bool IsDigits(std::string_view s);  // true for a non-empty all-digit text

// ---- numbers to and from text ---------------------------------------------
std::string IntToStr(int64_t v);
std::string IntToHex(int64_t v, int digits);
int StrToInt(std::string_view s);                 // EConvertError names the text
int64_t StrToInt64(std::string_view s);
int StrToIntDef(std::string_view s, int def);
int64_t StrToInt64Def(std::string_view s, int64_t def);
bool TryStrToInt(std::string_view s, int& out);
bool TryStrToInt64(std::string_view s, int64_t& out);

double StrToFloat(std::string_view s, const TFormatSettings& fs = FormatSettings);
double StrToFloatDef(std::string_view s, double def, const TFormatSettings& fs = FormatSettings);
bool TryStrToFloat(std::string_view s, double& out, const TFormatSettings& fs = FormatSettings);
// As TryStrToFloat/StrToFloat, also taking the settings' thousands separator
// where it groups the whole digits in threes ("1.234.567,8"), as a "#,0.00"
// format writes them; a separator anywhere else leaves the text no number.
bool TryStrToFloatGrouped(std::string_view s, double& out, const TFormatSettings& fs = FormatSettings);
double StrToFloatGrouped(std::string_view s, const TFormatSettings& fs = FormatSettings);
double StrToCurr(std::string_view s, const TFormatSettings& fs = FormatSettings);
double StrToCurrDef(std::string_view s, double def, const TFormatSettings& fs = FormatSettings);

std::string FloatToStr(double v, const TFormatSettings& fs = FormatSettings);  // 15 significant digits
std::string CurrToStr(double v, const TFormatSettings& fs = FormatSettings);   // up to 4 decimals
// Delphi masks: '0' '#' '.' ',' 'E+' sections ';' and literals in quotes.
std::string FormatFloat(std::string_view mask, double v, const TFormatSettings& fs = FormatSettings);
std::string FormatCurr(std::string_view mask, double v, const TFormatSettings& fs = FormatSettings);

enum class TFloatFormat { ffGeneral, ffExponent, ffFixed, ffNumber, ffCurrency };
std::string FloatToStrF(double v, TFloatFormat format, int precision, int digits,
                        const TFormatSettings& fs = FormatSettings);

// Delphi Format: %s %d %u %f %n %m %x %e %g with index, '-', width, '.prec'
// and '*'. A mismatch raises EConvertError naming the format.
std::string Format(std::string_view fmt, const std::vector<Variant>& args,
                   const TFormatSettings& fs = FormatSettings);

bool StrToBool(std::string_view s);  // "True"/"False"/"-1"/"0"... EConvertError otherwise
bool StrToBoolDef(std::string_view s, bool def);
std::string BoolToStr(bool b, bool useBoolStrs = false);  // "-1"/"0" or "True"/"False"

}  // namespace rtl
