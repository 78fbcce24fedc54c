#pragma once
// The SQL of an address's number as the fiscal layouts take it: the number
// is required there, and a register without one (or only blanks) goes as
// "SN".
#define SQL_NUMERO_OU_SN(campo) "NVL(TRIM(" campo "), 'SN')"
