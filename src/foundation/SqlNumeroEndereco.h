#pragma once
#include <string>
// The SQL of an address's number as the fiscal layouts take it: the number
// is required there, and a register without one (or only blanks) goes as
// "SN". The macro serves statements written as literals, the function
// columns named at run time.
#define SQL_NUMERO_OU_SN(campo) "NVL(TRIM(" campo "), 'SN')"
namespace foundation {
inline std::string SqlNumeroOuSN(const std::string& campo) { return "NVL(TRIM(" + campo + "), 'SN')"; }
}  // namespace foundation
