#pragma once
// Rows of the stand-ins read with SELECT * and written back column by
// column, so that columns other subjects add to a table are copied too.
#include <string>
#include <vector>

#include "oraemu/Engine.h"

namespace erpdb::routines {

// A row read with SELECT *, by column name.
struct Linha {
    const oraemu::ColumnList* colunas = nullptr;
    std::vector<rtl::Variant> valores;
    int Indice(const std::string& nome) const;
    rtl::Variant Valor(const std::string& nome) const;
    void Define(const std::string& nome, const rtl::Variant& v);
};

// Inserts the row into `tabela`.
void Insere(oraemu::Engine& engine, const std::string& tabela, const Linha& l);

// A key above every stored one, from the sequence when it is free.
rtl::Variant ChaveLivre(oraemu::Engine& engine, const std::string& sequencia, const std::string& tabela,
                        const std::string& coluna);

}  // namespace erpdb::routines
