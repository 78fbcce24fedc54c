#pragma once
// Texts an outside party sends at a length of its own, stored in a column
// the database sizes: kept to the characters the column holds, as the
// database describes it, so that a plant whose column is wider keeps more.
#include <string>
#include <string_view>

namespace db {
class TField;
}

namespace foundation_detail {

// The text's first characters up to the field's size; whole when the field
// has no size.
std::string CabeNoCampo(const db::TField& Campo, std::string_view Texto);
// The text's first characters up to the size of `Coluna` of `Tabela`
// ("OWNER.TABLE"), both the caller's own names, as a query of the column
// describes it.
std::string CabeNaColuna(std::string_view Tabela, std::string_view Coluna, std::string_view Texto);

}  // namespace foundation_detail
