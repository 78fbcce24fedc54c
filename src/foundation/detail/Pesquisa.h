#pragma once
// What the lookup dialogs and the filter builders share: quoting of column
// names and typed values, the search predicate, the WHERE block between the
// markers and the ordering after the ORDER BY marker.
#include <string>
#include <string_view>

namespace rtl {
class TStringList;
}

namespace foundation_detail {

inline constexpr std::string_view MarcadorWhere = "/* Clausula WHERE */";
inline constexpr std::string_view MarcadorOrderBy = "/* Clausula ORDER BY */";

// A typed value as a text literal: 'D''Avila'.
std::string Literal(std::string_view valor);

// Index of the last line holding `marcador`, -1 when none. With
// `primeiraAusente`, a marker on the first line counts as absent.
int UltimaLinhaCom(const rtl::TStringList& linhas, std::string_view marcador, bool primeiraAusente = false);

// The right-hand side of a lookup search: LIKE '%X%' for "Contendo", LIKE
// 'X%' for "Iniciado", LIKE '%X' for "Finalizado", else the operator and the
// literal; always followed by a blank.
std::string Predicado(std::string_view operador, std::string_view valor);

// The typed value in the case the search's buttons chose: upper case
// ("Maiúsculas") or lower case ("Minúsculas"), accented letters included as
// the database's UPPER and LOWER turn them, else as typed.
std::string NaCaixa(std::string_view valor, bool maiusculas, bool minusculas);

// Replaces the previous search condition (from the WHERE marker up to the
// ORDER BY marker) by the WHERE marker and `linhaWhere`.
void SubstituiCondicao(rtl::TStringList& sql, const std::string& linhaWhere);

// The hourglass cursor while it lives; the default one afterwards.
class CursorAmpulheta {
public:
    CursorAmpulheta();
    ~CursorAmpulheta();
    CursorAmpulheta(const CursorAmpulheta&) = delete;
    CursorAmpulheta& operator=(const CursorAmpulheta&) = delete;
};

}  // namespace foundation_detail

namespace foundation_detail {

// Whether a typed criterion stays one condition of the statement it is put
// into: balanced parentheses, closed literals and quoted names, and no
// statement separator, comment or clause keyword outside them.
bool CriterioSeguro(std::string_view criterio);

}  // namespace foundation_detail
