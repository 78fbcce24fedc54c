#pragma once
// The platform's messages a user can meet, in Portuguese as the module's
// users run it. One place for each text, so every layer words it alike.
#include <string>
#include <string_view>

namespace rtl::msg {

inline std::string Quoted(std::string_view s) { return "'" + std::string(s) + "'"; }

// Conversions.
inline std::string InvalidInteger(std::string_view s) { return Quoted(s) + " não é um valor inteiro válido"; }
inline std::string InvalidFloat(std::string_view s) { return Quoted(s) + " não é um valor numérico válido"; }
inline std::string InvalidCurrency(std::string_view s) { return Quoted(s) + " não é um valor monetário válido"; }
inline std::string InvalidBoolean(std::string_view s) { return Quoted(s) + " não é um valor lógico válido"; }
inline std::string InvalidDate(std::string_view s) { return Quoted(s) + " não é uma data válida"; }
inline std::string InvalidTime(std::string_view s) { return Quoted(s) + " não é uma hora válida"; }
inline std::string InvalidDateTime(std::string_view s) { return Quoted(s) + " não é uma data e hora válida"; }
inline std::string InvalidDateEncode() { return "Argumento inválido para compor uma data"; }
inline std::string InvalidTimeEncode() { return "Argumento inválido para compor uma hora"; }
inline std::string InvalidFloatOp() { return "Operação de ponto flutuante inválida"; }
inline std::string ZeroDivide() { return "Divisão de ponto flutuante por zero"; }

// Lists.
inline std::string ListIndex(long long i) { return "Índice da lista fora dos limites (" + std::to_string(i) + ")"; }
inline std::string ListIndex() { return "Índice da lista fora dos limites"; }
inline std::string SortedList() { return "Operação não permitida em lista ordenada"; }
inline std::string ListDuplicates() { return "A lista não aceita valores repetidos"; }

// Data access; `label` is the field's display label.
inline std::string FieldRequired(std::string_view label) { return "O campo " + Quoted(label) + " precisa ter um valor"; }
inline std::string InvalidFieldValue(std::string_view label, std::string_view why) {
    return "Valor inválido para o campo " + Quoted(label) + ": " + std::string(why);
}
inline std::string FieldReadOnly(std::string_view label) { return "O campo " + Quoted(label) + " não pode ser alterado"; }
inline std::string NotEditing() { return "O conjunto de dados não está em edição ou inclusão"; }
inline std::string DataSetReadOnly() { return "Não é possível alterar um conjunto de dados somente leitura"; }
inline std::string DataSetClosed() { return "Não é possível executar esta operação com o conjunto de dados fechado"; }
inline std::string DataSetOpen() { return "Não é possível executar esta operação com o conjunto de dados aberto"; }
inline std::string DataSetEmpty() { return "Não é possível executar esta operação num conjunto de dados vazio"; }
inline std::string RecordNotFound() { return "Registro não encontrado"; }

// Controls.
inline std::string CannotFocus() { return "Não é possível dar o foco a uma janela desabilitada ou invisível"; }

}  // namespace rtl::msg
