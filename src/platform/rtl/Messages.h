/*
 * Builds the wording of errors as finished strings and raises nothing itself. The caller hands the
 * text to the exception it throws, as StrToInt does with InvalidInteger through ThrowConvert.
 * Names, labels and text typed by the user pass through Quoted, so they stand apart from the
 * sentence around them, while reasons and type names are joined in as they come. The functions
 * keep no state and each result owns its characters, so the string_view arguments need to last
 * only for the call.
 */
#pragma once
// The platform's messages a user can meet, in Portuguese as the module's
// users run it. One place for each text, so every layer words it alike.
#include <string>
#include <string_view>

namespace rtl::msg {

// Quotes inside s are left as they are: the result is for reading, not for parsing or for SQL. An
// empty s gives '' and so still shows in the message.
inline std::string Quoted(std::string_view s) { return "'" + std::string(s) + "'"; }

// Conversions.
inline std::string InvalidInteger(std::string_view s) { return Quoted(s) + " não é um valor inteiro válido"; }
inline std::string InvalidFloat(std::string_view s) { return Quoted(s) + " não é um valor numérico válido"; }
inline std::string InvalidCurrency(std::string_view s) { return Quoted(s) + " não é um valor monetário válido"; }
inline std::string InvalidBoolean(std::string_view s) { return Quoted(s) + " não é um valor lógico válido"; }
inline std::string InvalidDate(std::string_view s) { return Quoted(s) + " não é uma data válida"; }
inline std::string InvalidTime(std::string_view s) { return Quoted(s) + " não é uma hora válida"; }
inline std::string InvalidDateTime(std::string_view s) { return Quoted(s) + " não é uma data e hora válida"; }
// Takes no text because composing a date starts from numbers, not from something typed that could
// be quoted back.
inline std::string InvalidDateEncode() { return "Argumento inválido para compor uma data"; }
inline std::string InvalidTimeEncode() { return "Argumento inválido para compor uma hora"; }
inline std::string InvalidFloatOp() { return "Operação de ponto flutuante inválida"; }
inline std::string ZeroDivide() { return "Divisão de ponto flutuante por zero"; }

// Lists.
inline std::string ListIndex(long long i) { return "Índice da lista fora dos limites (" + std::to_string(i) + ")"; }
// For callers that have no index to show; the overload above adds it in parentheses.
inline std::string ListIndex() { return "Índice da lista fora dos limites"; }
inline std::string SortedList() { return "Operação não permitida em lista ordenada"; }
inline std::string ListDuplicates() { return "A lista não aceita valores repetidos"; }

// Data access; `label` is the field's display label.
inline std::string FieldRequired(std::string_view label) { return "O campo " + Quoted(label) + " precisa ter um valor"; }
// The reason follows the colon unchanged, so another message of this header can serve as why, such
// as InvalidFloat's.
inline std::string InvalidFieldValue(std::string_view label, std::string_view why) {
    // A string_view cannot be joined to a std::string with + directly, hence the explicit
    // conversion.
    return "Valor inválido para o campo " + Quoted(label) + ": " + std::string(why);
}
inline std::string FieldReadOnly(std::string_view label) { return "O campo " + Quoted(label) + " não pode ser alterado"; }
inline std::string NotEditing() { return "O conjunto de dados não está em edição ou inclusão"; }
inline std::string DataSetReadOnly() { return "Não é possível alterar um conjunto de dados somente leitura"; }
inline std::string DataSetClosed() { return "Não é possível executar esta operação com o conjunto de dados fechado"; }
inline std::string DataSetOpen() { return "Não é possível executar esta operação com o conjunto de dados aberto"; }
inline std::string DataSetEmpty() { return "Não é possível executar esta operação num conjunto de dados vazio"; }
inline std::string RecordNotFound() { return "Registro não encontrado"; }
// Takes the field's name, where FieldRequired and FieldReadOnly take the display label.
inline std::string FieldNotFound(std::string_view name) { return "Campo " + Quoted(name) + " não encontrado"; }
// The order is the expected type, then the actual one. Both are plain text of the same kind, so
// swapped arguments compile and give a misleading message.
inline std::string FieldTypeMismatch(std::string_view name, std::string_view expected, std::string_view actual) {
    return "Tipo incompatível para o campo " + Quoted(name) + ", esperado: " + std::string(expected) +
           " encontrado: " + std::string(actual);
}
inline std::string FieldIndex() { return "Índice de campo fora dos limites"; }
// Names the field, since there is no dataset that could be named in its place.
inline std::string FieldWithoutDataSet(std::string_view name) {
    return "O campo " + Quoted(name) + " não pertence a um conjunto de dados";
}
inline std::string KeyValuesCount() { return "O número de valores não corresponde ao número de campos-chave"; }
// The general failure text; RecordChangedByAnotherUser opens with the same words and adds the
// cause.
inline std::string UpdateFailed() { return "Falha ao gravar a alteração"; }
// An update or delete that found no row: another station removed it or
// changed its key since it was read.
inline std::string RecordChangedByAnotherUser() {
    return "Falha ao gravar a alteração: o registro foi excluído ou alterado por outro usuário";
}
inline std::string NotCachedUpdates() { return "O conjunto de dados não está em modo de alterações em cache"; }
inline std::string NoDataPacket() { return "Faltam o provedor ou o pacote de dados"; }
// The whole ordering text is quoted, not just the direction word that was refused.
inline std::string InvalidSortDirection(std::string_view ordem) {
    return "Direção de ordenação inválida em " + Quoted(ordem);
}
// The expression is quoted and the reason follows the colon, as in InvalidFieldValue.
inline std::string InvalidFilter(std::string_view expr, std::string_view why) {
    return "Expressão de filtro inválida " + Quoted(expr) + ": " + std::string(why);
}
inline std::string ParamNotFound(std::string_view name) { return "Parâmetro " + Quoted(name) + " não encontrado"; }
// The parameter exists but has no value; ParamNotFound is for a name that matches none.
inline std::string ParamWithoutValue(std::string_view name) { return "Sem valor para o parâmetro " + Quoted(name); }
inline std::string NoSqlStatement() { return "Nenhuma instrução SQL informada"; }
inline std::string CursorFailed() { return "Erro ao criar o cursor da consulta"; }
inline std::string UpdateWithoutDataSet() { return "O objeto de atualização não tem conjunto de dados"; }
inline std::string NoStoredProcName() { return "Falta o nome do procedimento armazenado"; }
inline std::string DatabaseNotFound(std::string_view name) {
    return "Banco de dados " + Quoted(name) + " não encontrado";
}
// For operations that need the database disconnected; DatabaseNotConnected is the opposite case.
inline std::string DatabaseOpen() {
    return "Não é possível executar esta operação com o banco de dados conectado";
}
inline std::string CannotConnect(std::string_view name) {
    return "Não foi possível conectar ao banco de dados " + Quoted(name);
}
inline std::string DatabaseNotConnected(std::string_view name) {
    return "O banco de dados " + Quoted(name) + " não está conectado";
}
inline std::string InvalidSavepoint(std::string_view name) {
    return "Nome de ponto de salvamento inválido " + Quoted(name);
}

// Controls.
inline std::string CannotFocus() { return "Não é possível dar o foco a uma janela desabilitada ou invisível"; }

}  // namespace rtl::msg
