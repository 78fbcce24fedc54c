#pragma once
// The query a shared routine runs its one statement on: ownerless, bound to
// the module's connection, freed when the routine returns (also on failure).
#include <string>
#include <string_view>

#include "db/Query.h"

namespace foundation_detail {

class Consulta : public db::TQuery {
public:
    explicit Consulta(std::string banco = "Data_Base") : db::TQuery(nullptr) { SetDatabaseName(std::move(banco)); }
    Consulta& Linha(std::string_view texto) {
        SQL().Add(std::string(texto));
        return *this;
    }
};

}  // namespace foundation_detail
