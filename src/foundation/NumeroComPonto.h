#pragma once
// Numbers that the ERP's views already hand over as text with a point
// ("12.50"), read back as numbers whatever the session's decimal mark: the
// plant's session takes a comma, and a bare TO_NUMBER of such a text fails.
#include <string>

namespace foundation {

// The SQL expression of the number written in `Texto` with a decimal point;
// null for a null text.
inline std::string SqlNumeroComPonto(const std::string& Texto) {
    return "TO_NUMBER(" + Texto + ", '999999999999990D9999999999', 'NLS_NUMERIC_CHARACTERS=''.,''')";
}

}  // namespace foundation
