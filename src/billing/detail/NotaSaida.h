#pragma once
// What the outbound note form and its item form share: the company switches
// that change their rules, the word-search lookup, and sub-rows stored as
// soon as they are posted or deleted.
#include <initializer_list>
#include <string>
#include <utility>

#include "rtl/Variant.h"

namespace db {
class TDataSet;
class TField;
class TQuery;
}  // namespace db

namespace nota_saida_detail {

// The note being edited: the invoiced-notes screen's current note.
db::TQuery* Nota();
db::TField& CampoNota(const char* nome);
// Puts a dataset in browse mode into edit; one being edited stays so.
void EmEdicao(db::TDataSet& ds);

// The meat plants' lines of business, which use the alternative item,
// total and title rules.
bool FrigOuSoap(const std::string& ramo);
// The configured billing method ("METODO_B", "METODO_C", "METODO_D"...).
std::string CalculoFaturamento();

// The shared word-search lookup over `sql` (with the parameter WordSearch
// and the given others bound); the row's column `coluna`, Null when cancelled.
rtl::Variant Pesquisa(const std::string& sql, int coluna,
                      std::initializer_list<std::pair<const char*, rtl::Variant>> parametros = {});

// The word search over one table by its column `texto` (shown as `titulo`),
// in its order; the row's `codigo`, Null when cancelled.
rtl::Variant PesquisaTabela(const char* tabela, const char* texto, const char* titulo, const char* codigo);

// The discount types: the description the discount list shows and the code
// stored for it. The grid offers the first four to choose from.
struct TipoDesconto {
    const char* descricao;
    const char* tipo;
};
inline constexpr TipoDesconto kTiposDesconto[] = {{"Promocional", "PR"}, {"Especial", "ES"}, {"Concedido", "CO"},
                                                  {"Troca", "TR"},       {"Suframa", "SF"},  {"ICMS Dispensado", "IC"}};
inline constexpr int kTiposDescontoNaGrade = 4;

// A posted sub-row goes to the database at once.
void GravaNaHora(db::TDataSet& linhas);
// "Deseja excluir registro?"; Yes deletes the current row and stores the
// deletion at once. A deletion the database refuses leaves the row as it
// was, without a message. True when the user said Yes.
bool ExcluiNaHora(db::TDataSet& linhas);

}  // namespace nota_saida_detail
