/*
 * Gives forms their shared behaviour: the remembered current form name, Enter acting as Tab, a
 * common look and tool strip, and sorting a query by a grid column. EnterAsTab either leaves the
 * key to the focused control, steps a grid's column or moves the focus. OrdenaColuna finds the
 * query behind a column and passes it to OrdenaQuery, which rewrites the SQL and reopens it. The
 * form name and the base-created flag live in function statics, not in each form.
 */
#include "foundation/detail/BaseForms.h"

#include "db/Query.h"
#include "db/DataSource.h"
#include "db/Fields.h"
#include "rtl/Strings.h"
#include "vcl/DBGrids.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"
#include "vcl/Builder.h"
#include "vcl/ComCtrls.h"
#include "vcl/ExtCtrls.h"
#include "vcl/cxGrid.h"

namespace foundation_detail {

namespace {
// These markers are SQL comments that OrdenaQuery leaves in the statement and searches for on the
// next sort, so their text must stay identical in both uses.
const char* const kOrderMarker = "/* Clausula ORDER BY */";
const char* const kWhereMarker = "/* Clausula WHERE */";

std::string& FormAtual() {
    // Never destroyed: forms the application still owns at exit are
    // destroyed after the function statics, and each forgets itself here.
    static std::string* nome = new std::string;
    return *nome;
}
bool& BaseCriado() {
    static bool criado = false;
    return criado;
}

// A form without a Name is known by its class name less the leading T: TF_Cliente gives F_Cliente.
std::string NomeDoForm(const vcl::TCustomForm* form) {
    if (!form->Name().empty()) return form->Name();
    std::string classe = form->ClassName();
    return classe.size() > 1 && classe[0] == 'T' ? classe.substr(1) : classe;
}
}  // namespace

const std::string& NomeFormAtual() { return FormAtual(); }

void LembraFormAtual(const vcl::TCustomForm* form) {
    if (form) FormAtual() = NomeDoForm(form);
}

// Clears the name only while it is still this form's, so an older form going away does not erase
// one remembered later.
void EsqueceFormAtual(const vcl::TCustomForm* form) {
    if (form && FormAtual() == NomeDoForm(form)) FormAtual().clear();
}

bool FormBaseCriado() { return BaseCriado(); }
void MarcaFormBaseCriado() { BaseCriado() = true; }

// Wraps from the last column to the first and stays on the same record: with four columns, index 3
// goes to 0.
void GridNextColumn(vcl::TWinControl* control) {
    auto* grid = dynamic_cast<vcl::TDBGrid*>(control);
    if (!grid) return;
    int count = grid->Columns.Count();
    if (count == 0) return;
    int next = grid->SelectedIndex() + 1;
    grid->SetSelectedIndex(next < count ? next : 0);
}

// A closed dataset also gives nullptr, so callers can move the result without checking Active.
db::TDataSet* GridDataSet(vcl::TWinControl* control) {
    auto* grid = dynamic_cast<vcl::TDBGrid*>(control);
    db::TDataSet* ds = grid && grid->DataSource() ? grid->DataSource()->DataSet() : nullptr;
    return ds && ds->Active() ? ds : nullptr;
}

// Walks visible columns, then records. With columns 0 to 3 and 1 hidden, 0 goes to 2, while 3
// moves to the next record and back to 0.
void GridNextCell(vcl::TWinControl* control) {
    auto* grid = dynamic_cast<vcl::TDBGrid*>(control);
    if (!grid) return;
    int next = -1, first = -1;
    for (int i = 0; i < grid->Columns.Count(); ++i) {
        if (!grid->Columns[i]->Visible) continue;
        if (first < 0) first = i;
        if (i > grid->SelectedIndex()) {
            next = i;
            break;
        }
    }
    if (first < 0) return;
    if (next >= 0) {
        grid->SetSelectedIndex(next);
        return;
    }
    if (db::TDataSet* ds = GridDataSet(grid)) ds->Next();
    grid->SetSelectedIndex(first);
}

// Key stays 13 on each early return and becomes 0 only when the focus is to move. The exceptions
// are tested in order, before the key is consumed.
void EnterAsTab(vcl::TCustomForm* form, char32_t& Key, const EnterExceptions& ex) {
    if (Key != 13) return;
    vcl::TWinControl* active = form->ActiveControl();
    if (!active && ex.NoFocusNothing) return;
    if (ex.Grid && dynamic_cast<vcl::TDBGrid*>(active)) {
        GridNextColumn(active);
        return;
    }
    if (ex.Memo && dynamic_cast<vcl::TCustomMemo*>(active)) return;
    if (auto* site = dynamic_cast<vcl::TcxGridSite*>(active)) {
        // a grid that walks its cells on Enter has used the key already
        auto* v = dynamic_cast<vcl::TcxCustomGridTableView*>(site->GridView());
        if (ex.GridSite || (v && v->OptionsBehavior.GoToNextCellOnEnter)) return;
    }
    // Cleared before SelectNext, so the key is already consumed if an exit handler raises.
    Key = 0;
    // Without QuietMove an exception from the exit handler reaches the caller.
    if (!ex.QuietMove) {
        form->SelectNext(active, true, true);
        return;
    }
    try {
        form->SelectNext(active, true, true);
    } catch (const std::exception&) {
        // the focus stays where the exit refused to let it go
    }
}

void FormLook(vcl::TCustomForm* form) {
    form->Font.Name = "MS Sans Serif";
    form->Font.SetHeight(-11);
    form->Position = vcl::poScreenCenter;
}

void ToolStrip(vcl::TCustomForm* form, vcl::TPanel*& Panel_ToolBar, vcl::TPanel*& Panel_TopToolBar,
               vcl::TToolBar*& ToolBar1, vcl::TBevel*& Bevel_Panel, vcl::TWinControl* parent) {
    using namespace vcl;
    // This panel is made first because the other three controls take it as their parent; a null
    // parent argument puts the strip on the form itself.
    Panel_ToolBar = Make<TPanel>(form, parent ? parent : form, "Panel_ToolBar")
                        .Align(alTop).Height(37).Color(clWhite).Set(&TPanel::BevelOuter, bvNone);
    Panel_TopToolBar = Make<TPanel>(form, Panel_ToolBar, "Panel_TopToolBar")
                           .Align(alTop).Height(5).Color(clWhite).Set(&TPanel::BevelOuter, bvNone);
    ToolBar1 = Make<TToolBar>(form, Panel_ToolBar, "ToolBar1")
                   .Align(alTop).Height(30).Color(clWhite)
                   .Set(&TToolBar::ButtonHeight, 26).Set(&TToolBar::ButtonWidth, 70).Set(&TToolBar::Flat, false);
    Bevel_Panel = Make<TBevel>(form, Panel_ToolBar, "Bevel_Panel")
                      .Align(alBottom).Height(3).Set(&TBevel::Shape, bsBottomLine);
}

void ToolButtonLook(vcl::TSpeedButton* b) {
    b->Flat = true;
    b->Font.Style = {vcl::fsBold};
    b->Font.Color = vcl::clNavy;
    b->ParentFont = false;
}

// Doubles embedded quotes so the name stays one quoted identifier: A"B becomes "A""B".
std::string QuoteColumn(const std::string& name) {
    return "\"" + rtl::StringReplace(name, "\"", "\"\"", rtl::rfReplaceAll) + "\"";
}

db::TQuery* QueryOfField(vcl::TColumn* Column) {
    db::TField* f = Column ? Column->Field() : nullptr;
    return f ? dynamic_cast<db::TQuery*>(f->DataSet()) : nullptr;
}

// Goes through the grid's data source, so unlike QueryOfField it needs no bound field; a dataset
// that is not a TQuery gives nullptr.
db::TQuery* QueryOfGrid(vcl::TColumn* Column) {
    if (!Column || !Column->Grid() || !Column->Grid()->DataSource()) return nullptr;
    return dynamic_cast<db::TQuery*>(Column->Grid()->DataSource()->DataSet());
}

// Returns the quoted column that was sorted, or an empty string when there is no query.
std::string OrdenaQuery(db::TQuery* q, const std::string& fieldName, const Ordenacao& modo) {
    if (!q) return {};
    // The destructor restores the cursor even when reopening the query raises.
    struct CursorBack {
        ~CursorBack() { vcl::Screen->SetCursor(vcl::crDefault); }
    } cursorBack;
    vcl::Screen->SetCursor(vcl::crHourGlass);
    const std::string coluna = QuoteColumn(fieldName);
    std::string direcao;
    if (modo.alterna) {
        // The direction is read back from the current SQL: the first sort on a column is ASC, the
        // second DESC, the third ASC again. Another column does not match and starts at ASC.
        direcao = rtl::Pos("ORDER BY " + coluna + " ASC /* ORDER ASC */", q->SQL().Text()) > 0
                      ? " DESC /* ORDER DESC */"
                      : " ASC /* ORDER ASC */";
    }
    rtl::TStringList sql;
    sql.Assign(q->SQL());
    if (modo.corte == Corte::Marcador) {
        std::string text = sql.Text();
        int p = rtl::Pos(kOrderMarker, text);
        // Positions are 1-based, so a marker at 21 keeps the first 20 characters. Without a marker
        // the whole statement becomes a subquery, and the new ORDER BY applies to its result
        // columns.
        if (p > 0) sql.SetText(rtl::Copy(text, 1, p - 1));
        else sql.SetText("SELECT * FROM (" + text + ") X");
    } else {
        int found = -1;
        for (int i = sql.Count() - 1; i >= 1; --i)
            if (rtl::Pos(kOrderMarker, sql[i]) > 0) {
                found = i;
                break;
            }
        if (found >= 1)
            while (sql.Count() > found) sql.Delete(sql.Count() - 1);
        // SemOrderBy adds the WHERE marker only when no order marker was found in the lines;
        // SemWhere adds it whenever the text lacks it.
        bool addWhere = (modo.where == Ordenacao::SemOrderBy && found < 1) ||
                        (modo.where == Ordenacao::SemWhere && rtl::Pos(kWhereMarker, sql.Text()) == 0);
        if (addWhere) sql.Add(kWhereMarker);
    }
    // The marker goes back in ahead of the new clause, so the next sort can cut there instead of
    // stacking a second ORDER BY.
    sql.Add(kOrderMarker);
    sql.Add("ORDER BY " + coluna + direcao);
    q->Close();
    q->SQL().Assign(sql);
    q->Open();
    return coluna;
}

}  // namespace foundation_detail

namespace foundation_detail {

std::string OrdenaColuna(vcl::TColumn* Column, bool pelaGrade, const Ordenacao& modo) {
    db::TField* f = Column ? Column->Field() : nullptr;
    db::TQuery* q = pelaGrade ? QueryOfGrid(Column) : QueryOfField(Column);
    // The field is required even when the query comes from the grid, because it supplies the name
    // to sort by.
    if (!f || !q) return {};
    return OrdenaQuery(q, f->FieldName(), modo);
}

}  // namespace foundation_detail
