#pragma once
// Numbers to and from text as the C library writes and reads them in the "C"
// locale ('.' decimals), whatever LC_NUMERIC the process runs with. The Qt
// application adopts the user's locale on Unix, and on a pt_BR machine
// printf, strtod and std::stod would write and read ',' instead: SQL, fiscal
// texts and files need the point.
#include <locale.h>

#include <cstddef>
#include <string>
#include <string_view>

namespace rtl {

// printf's "%.*f", "%.*Lf", "%.*g" and "%.*e"; a negative precision is 6.
std::string CFixed(double v, int decimals);
std::string CFixed(long double v, int decimals);
std::string CGeneral(double v, int precision);
std::string CExponent(double v, int precision);

// strtod on decimal text (no hexadecimal): leading white space, a sign and
// the longest number after it, inf and nan. *used is how many characters were
// read, 0 for no number (which gives 0). Past a double's range it gives
// +-HUGE_VAL, or 0 for a value too small.
double CStrtod(std::string_view s, size_t* used = nullptr);

// std::stod: std::invalid_argument for no number, std::out_of_range past a
// double's range; *idx is how many characters were read.
double CStod(std::string_view s, size_t* idx = nullptr);

// While it lives, the calling thread's LC_NUMERIC is "C" (its other
// categories stay as they were): for a library that writes its numbers with
// printf itself, as libxlsxwriter does.
class CNumericScope {
public:
    CNumericScope();
    ~CNumericScope();
    CNumericScope(const CNumericScope&) = delete;
    CNumericScope& operator=(const CNumericScope&) = delete;

private:
    locale_t numeric_ = nullptr;
    locale_t previous_ = nullptr;
};

}  // namespace rtl
