#pragma once
// Small texts the peers make: random identifiers, times, forms, PDFs.
#include <ctime>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace peer {

std::string RandomHex(int bytes);             // lower-case
std::string RandomAlnum(int length);          // A-Z and 0-9
std::string IsoNow();                         // UTC, "2024-05-01T12:34:56.789Z"
std::string LocalNow(const char* format);      // local time through strftime
std::string Today();                          // local date, "2024-05-01"
std::string UtcStamp(std::string_view format);  // strftime of the UTC now
// The tax services stamp their documents in Brasília time: the schemas take
// only the Brazilian offsets, whatever zone the machine runs in.
constexpr int kBrasiliaMinutes = -180;
// The moment as a fiscal date-time in the offset's own clock:
// "2024-05-01T09:34:56-03:00".
std::string FiscalStamp(std::time_t moment, int offsetMinutes = kBrasiliaMinutes);
std::string BrasiliaNow();  // FiscalStamp of now
// "-03:00", "+01:30" (and "Z") as minutes east of UTC; nullopt otherwise.
std::optional<int> ParseOffset(std::string_view text);
double UnixNow();
// %XX escapes and '+' as a blank.
std::string UrlDecode(std::string_view s);
// An application/x-www-form-urlencoded body as name -> value.
std::map<std::string, std::string> DecodeForm(std::string_view body);
std::string OnlyDigits(std::string_view s);
// A CPF (11 digits) or CNPJ (14) whose two check digits hold.
bool ValidCpfCnpj(std::string_view digits);
// A PDF of text pages, each a list of lines; the lines are UTF-8 and are
// drawn in Helvetica with the Windows ANSI encoding.
std::string TextPdf(const std::vector<std::vector<std::string>>& pages);

}  // namespace peer
