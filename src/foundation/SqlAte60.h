#pragma once
// The SQL of a name, street or town as the fiscal layouts take it: the
// registers hold longer texts than their 60 characters, which the schemas
// and the SAT refuse.
#define SQL_ATE_60(campo) "SUBSTR(" campo ", 1, 60)"
