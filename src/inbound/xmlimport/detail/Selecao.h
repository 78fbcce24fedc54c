#pragma once
// The tick column of a list edited in the dataset's cache (the queue and the
// XML export): every row set at once.
#include "db/DataSet.h"
#include "db/Fields.h"
#include "db/Query.h"

namespace inbound_detail {

// Sets the check of every row from the first to the last with the display
// frozen; the current row and the display come back also on failure.
template <class F>
void MarcaCadaLinha(db::TQuery& q, F novo, const char* campo = "check") {
    if (!q.Active()) return;
    const db::TBookmark marca = q.GetBookmark();
    q.DisableControls();
    try {
        for (q.First(); !q.Eof(); q.Next()) {
            const int valor = novo(q.FieldByName(campo).AsInteger() == 1);
            q.Edit();
            q.FieldByName(campo).SetAsInteger(valor);
            q.Post();
        }
    } catch (...) {
        if (q.State() != db::dsBrowse) q.Cancel();
        if (q.BookmarkValid(marca)) q.GotoBookmark(marca);
        q.EnableControls();
        throw;
    }
    if (q.BookmarkValid(marca)) q.GotoBookmark(marca);
    q.EnableControls();
}

}  // namespace inbound_detail
