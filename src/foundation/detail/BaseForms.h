#pragma once
// Pieces the base forms share: the Enter-as-Tab rule, the flat navy tool
// buttons and the title-click rewrites of a grid's query.
#include <string>

#include "vcl/Controls.h"

namespace db {
class TDataSet;
class TQuery;
}
namespace vcl {
class TCustomForm;
class TBevel;
class TColumn;
class TPanel;
class TSpeedButton;
class TToolBar;
class TWinControl;
}  // namespace vcl

namespace foundation_detail {

// Which focused controls keep the Enter key on a given base.
struct EnterExceptions {
    bool Grid = true;         // TDBGrid: step to the next column (wrapping), key kept
    bool Memo = false;        // any memo receives the line break
    bool GridSite = false;    // the DevExpress grid site receives it (always when its view
                              // goes to the next cell on Enter)
    bool NoFocusNothing = false;  // nothing at all when no control has the focus
    bool QuietMove = false;   // an error raised by the move (a control's exit) is dropped
};

// Enter moves the focus to the next control in tab order (the key is
// swallowed) unless the focused control is one of the exceptions.
void EnterAsTab(vcl::TCustomForm* form, char32_t& Key, const EnterExceptions& ex);

// The next column of a data grid, from the last back to the first.
void GridNextColumn(vcl::TWinControl* grid);

// A data grid read row by row: the next shown column, and past the last one
// the first shown column of the next record. The grid's open dataset, or
// null when it has none.
void GridNextCell(vcl::TWinControl* grid);
db::TDataSet* GridDataSet(vcl::TWinControl* grid);

// The screen last shown by a plain or browse base, by its form name (the
// class name without its leading T when the form has none); empty when it
// was destroyed since. Destroying another form leaves it alone.
const std::string& NomeFormAtual();
void LembraFormAtual(const vcl::TCustomForm* form);
void EsqueceFormAtual(const vcl::TCustomForm* form);

// Whether a plain base form has been created in the module.
bool FormBaseCriado();
void MarcaFormBaseCriado();

// The font and placement of every base: "MS Sans Serif" 8 points, centred.
void FormLook(vcl::TCustomForm* form);

// The white tool strip across the top: a 37-high panel with a 5-high top
// strip, the tool bar and a bottom line.
void ToolStrip(vcl::TCustomForm* form, vcl::TPanel*& Panel_ToolBar, vcl::TPanel*& Panel_TopToolBar,
               vcl::TToolBar*& ToolBar1, vcl::TBevel*& Bevel_Panel, vcl::TWinControl* parent = nullptr);

// Flat, bold, navy: the look of every tool button of the bases.
void ToolButtonLook(vcl::TSpeedButton* b);

// A field name as the ORDER BY of the wrapped statement names it.
std::string QuoteColumn(const std::string& name);

// The query behind a column's field / behind the column's grid.
db::TQuery* QueryOfField(vcl::TColumn* Column);
db::TQuery* QueryOfGrid(vcl::TColumn* Column);

enum class Corte { Marcador, Linhas };  // cut at the first marker / by lines
struct Ordenacao {
    Corte corte = Corte::Marcador;
    bool alterna = false;          // toggle ASC/DESC on repeated clicks
    enum { NuncaWhere, SemWhere, SemOrderBy } where = NuncaWhere;  // when to add the WHERE marker
};
// Rewrites the query's ordering by the column and reopens it, with the
// hourglass cursor meanwhile; returns the quoted column.
std::string OrdenaQuery(db::TQuery* q, const std::string& fieldName, const Ordenacao& modo);
// The same for a clicked column: the query of the column's field, or of the
// grid's data source when `pelaGrade`; nothing without a field or query.
std::string OrdenaColuna(vcl::TColumn* Column, bool pelaGrade, const Ordenacao& modo);

}  // namespace foundation_detail
