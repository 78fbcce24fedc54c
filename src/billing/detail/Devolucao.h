#pragma once
// What the return-of-goods screens share: one-off statements with bound
// values, the Yes/No question and the reading of possibly empty values.
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

#include "rtl/Variant.h"

namespace db {
class TQuery;
}

namespace devolucao_detail {

// The line break of the messages.
inline constexpr char kCR[] = "\r";

using Valores = std::initializer_list<std::pair<const char*, rtl::Variant>>;

// A query on "Data_Base" with the statement's lines and the values bound.
std::unique_ptr<db::TQuery> Consulta(std::initializer_list<std::string> linhas, Valores valores = {});
// The first column of the first row; Null without rows.
rtl::Variant Valor(std::initializer_list<std::string> linhas, Valores valores = {});
bool Existe(std::initializer_list<std::string> linhas, Valores valores = {});
void Executa(std::initializer_list<std::string> linhas, Valores valores = {});
// Closes the query, binds the values and opens it.
void Reabre(db::TQuery& q, Valores valores);

// Runs `trabalho` as one unit of work on "Data_Base": in a transaction of its
// own, committed at its end, when none is open; inside an open one behind a
// savepoint, so that a failure undoes the step alone and that one decides
// the rest. An error escaping `trabalho` goes on.
void EmTransacaoPropria(const std::function<void()>& trabalho);

// A question with Yes and No; true for Yes.
bool Pergunta(const std::string& texto);
// Null and blank text count 0.
double Num(const rtl::Variant& v);
// The order's sales-team code as the text it is (codes such as "SUL" or
// "05" are not numbers); "0" when none is given.
std::string CodigoEquipe(const rtl::Variant& v);

}  // namespace devolucao_detail
