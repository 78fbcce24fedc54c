#pragma once
// What the integration and document screens share: the progress log's line
// (black and plain for a step, bold for any other colour) and the selection
// marks (SEL) of a grid's rows.
#include <string>
#include <vector>

#include "db/DataSet.h"
#include "vcl/Graphics.h"

namespace vcl {
class TRichEdit;
class TcxCustomGridTableView;
}  // namespace vcl

namespace U_Progresso {

inline constexpr vcl::TColor kCorPasso = 0;        // black: a step
inline constexpr vcl::TColor kCorSucesso = 32768;  // green
inline constexpr vcl::TColor kCorErro = 255;       // red

// Appends the line, gives the log the focus when it can take it and lets
// pending window messages run, so the screen repaints during long runs.
void LinhaProgresso(vcl::TRichEdit* log, const std::string& texto, vcl::TColor cor);

// The grid's rows in display order as bookmarks of `ds`, taken before any
// mark is posted (a post may re-sort the view). One per row, so a record
// listed twice under the same key is still reached on each of its rows.
std::vector<db::TBookmark> LinhasListadas(vcl::TcxCustomGridTableView* view, db::TDataSet* ds);

// The selection marks over the grid's rows in display order, each row's
// record posted. Selecting with a `limite` above 0 marks only
// the first `limite` rows; the rows after it get 0 when `zeraAlemDoLimite`,
// else keep their mark. `campo` holds the mark (1 or 0).
enum class TMarca { Seleciona, Desmarca, Inverte };
void MarcaSelecao(vcl::TcxCustomGridTableView* view, db::TDataSet* ds, TMarca modo, int limite = 0,
                  bool zeraAlemDoLimite = true, const char* campo = "SEL");

}  // namespace U_Progresso
