#include "foundation/detail/TamanhoColuna.h"

#include "db/Fields.h"
#include "foundation/detail/Consulta.h"
#include "rtl/Strings.h"

namespace foundation_detail {

std::string CabeNoCampo(const db::TField& Campo, std::string_view Texto) {
    return Campo.Size() > 0 ? rtl::Copy(Texto, 1, Campo.Size()) : std::string(Texto);
}

std::string CabeNaColuna(std::string_view Tabela, std::string_view Coluna, std::string_view Texto) {
    if (Texto.empty()) return {};
    Consulta q;
    // No row is read: only the column's description.
    q.Linha("SELECT " + std::string(Coluna) + " FROM " + std::string(Tabela) + " WHERE 1 = 0");
    q.Open();
    return CabeNoCampo(q.FieldByName(Coluna), Texto);
}

}  // namespace foundation_detail
