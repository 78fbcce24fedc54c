/*
 * Writes coloured lines to a progress log and sets selection marks on a grid's records.
 * MarcaSelecao first takes the listed rows as bookmarks, then visits and posts each one, so its
 * own posts cannot disturb the walk.
 */
#include "foundation/U_Progresso.h"

#include <vector>

#include "db/Fields.h"
#include "db/Query.h"
#include "vcl/ComCtrls.h"
#include "vcl/Forms.h"
#include "vcl/cxGrid.h"

namespace U_Progresso {

void LinhaProgresso(vcl::TRichEdit* log, const std::string& texto, vcl::TColor cor) {
    log->SelAttributes.Color = cor;
    log->SelAttributes.Style = cor != kCorPasso ? vcl::TFontStyles{vcl::fsBold} : vcl::TFontStyles{};
    log->AppendLine(texto);
    if (log->CanFocus()) log->SetFocus();
    vcl::Application->ProcessMessages();
}

std::vector<db::TBookmark> LinhasListadas(vcl::TcxCustomGridTableView* view, db::TDataSet* ds) {
    std::vector<db::TBookmark> linhas;
    for (int rec : view->RowRecords()) linhas.push_back(ds->RowBookmark(rec));
    return linhas;
}

void MarcaSelecao(vcl::TcxCustomGridTableView* view, db::TDataSet* ds, TMarca modo, int limite,
                  bool zeraAlemDoLimite, const char* campo) {
    if (!ds->Active() || ds->IsEmpty()) return;
    const std::vector<db::TBookmark> linhas = LinhasListadas(view, ds);
    ds->DisableControls();
    try {
        int n = 0;
        for (const db::TBookmark& b : linhas) {
            // With limit 2 and five rows, n is 0 and 1 for the marked rows and the other three are
            // beyond it. The limit has no effect on Desmarca or Inverte.
            const bool alem = modo == TMarca::Seleciona && limite > 0 && n >= limite;
            ++n;
            if (alem && !zeraAlemDoLimite) continue;
            if (!ds->BookmarkValid(b)) continue;
            ds->GotoBookmark(b);
            db::TField& sel = ds->FieldByName(campo);
            // Inverting treats a null mark as unselected, so it becomes 1.
            int novo = modo == TMarca::Seleciona ? 1 : modo == TMarca::Desmarca ? 0
                                                                                : (!sel.IsNull() && sel.AsInteger() == 1 ? 0 : 1);
            if (alem) novo = 0;
            ds->Edit();
            sel.SetAsInteger(novo);
            ds->Post();
        }
    } catch (...) {
        // Controls are enabled again on failure too, or the grid would stay frozen.
        ds->EnableControls();
        throw;
    }
    ds->EnableControls();
    ds->First();
}

}  // namespace U_Progresso
