#pragma once
// Small texts the peers make: random identifiers, times, forms, PDFs.
#include <map>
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
