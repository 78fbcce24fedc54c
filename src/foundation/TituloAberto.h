#pragma once
// What makes a receivable title open, for every screen that asks whether a
// customer owes it or whether a note's titles are settled.
#include <string>

namespace foundation {

// The SQL condition of an open receivable title, `Titulo` its alias: not
// settled and not cancelled with its document, which leaves DATA_BAIXA
// empty. Such a title gets no slip and no bank number, and is no debt.
inline std::string SqlTituloAberto(const std::string& Titulo) {
    return Titulo + ".DATA_BAIXA IS NULL AND NVL(" + Titulo + ".SITUACAO, ' ') <> 'C'";
}

}  // namespace foundation
