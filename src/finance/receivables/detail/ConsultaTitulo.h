#pragma once
// The statements of the title query: its select with the criteria blocks
// and the ordering tag, and the update object's insert, modify and delete.
#include <string>

namespace db {
class TQuery;
class TSQLStrings;
class TUpdateSQL;
}  // namespace db

namespace receivables_detail {

// Fills the SQL of the browse's title query.
void ConsultaTitulos(db::TQuery& Query);
// Adds the inner joins of a title T that every statement showing it shares:
// its company EMP (one of the user's permitted companies), local company EL,
// commitment E and species ET; a title without one of them is not shown.
void JuncoesTitulo(db::TSQLStrings& Sql);
// Fills the insert, modify and delete statements of KORVA_FIN.TITULO_RECEBER.
void GravacaoTitulos(db::TUpdateSQL& Update);
// Puts the ordering tag back when an earlier open replaced it (keeping the
// tail of an outer select a filter wrapped around the query), then replaces
// it by the grid's column list when there is one.
void AjustaOrdenacao(db::TQuery& Query, const std::string& OrdenacaoCxGrid);

}  // namespace receivables_detail
